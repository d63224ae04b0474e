/*
 * Loads the central messages for the login's faculty-branch and records which ones the user has
 * read. The constructor looks up the branch's faculty id once. setDataMessageUser then loads the
 * messages, newest first, and asks for each one's read mark. The getters read those rows by a
 * one-based index. Every query is built in the shared gSQL string, so each call overwrites
 * whatever it held.
 */
#include "administration/clsMessage.h"

#include "common/LoginState.h"
#include "common/Numbers.h"
#include "common/OneBased.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"

clsMessage::clsMessage()
{
    setFacultyId();
}

const clsMessage::Message& clsMessage::message(int dataIndex) const
{
    // oneBased maps index 1 to the first loaded message, and every getter below goes through it,
    // so msCnt bounds the index.
    return oneBased(m_messages, dataIndex, "clsMessage");
}

qint32 clsMessage::getmsId(int dataIndex) const
{
    return message(dataIndex).id;
}

QString clsMessage::getmsMsgTitle(int dataIndex) const
{
    return message(dataIndex).title;
}

QString clsMessage::getmsMessage(int dataIndex) const
{
    return message(dataIndex).text;
}

qint16 clsMessage::getmsLengthView(int dataIndex) const
{
    return message(dataIndex).lengthView;
}

QString clsMessage::getmsDateCreated(int dataIndex) const
{
    return message(dataIndex).dateCreated;
}

qint16 clsMessage::getmsViewStatus(int dataIndex) const
{
    return message(dataIndex).viewStatus;
}

void clsMessage::setFacultyId()
{
    // When no row matches, m_faId keeps its initial 0, and the message, read-mark and insert
    // queries then all use 0.
    gSQL = "select faId from aFaculty where faName = " + modMain::quoteSql(gFacultyBranchCode);
    RowSet rows = modMain::getRecordsetCentral(gSQL);
    if (!rows.eof())
        m_faId = rows.field("faId").toInt();
}

void clsMessage::setDataMessageUser()
{
    // The count is reset before the query, so a load that finds no message reports a count of 0.
    m_msCnt = 0;
    gSQL = "select msId, msMsgTitle, msMessage, msLengthView, msDateCreated from aMessage inner join "
           "aMessageFaculty on msId = mfmsId where mffaId = " +
           QString::number(m_faId) + " order by msId desc";
    RowSet rows = modMain::getRecordsetCentral(gSQL);
    if (rows.eof())
        return;
    QVector<Message> loaded;
    // msLengthView is read as a double and rounded into 16 bits; viewStatus starts at 0 and is
    // filled in by the next pass.
    for (; !rows.eof(); rows.moveNext())
        loaded << Message{
            rows.field("msId").toInt(), rows.text("msMsgTitle"),
            rows.text("msMessage"),     Numbers::roundToInt16(rows.field("msLengthView").toDouble()),
            rows.text("msDateCreated"), 0};
    // The read marks need statements of their own: asked once the message rows are in.
    for (Message& m : loaded)
        m.viewStatus = isMessageRead(m.id) ? 1 : 0;
    // The rows replace the earlier load only once every read mark is in, so a failing query leaves
    // m_messages as it was.
    m_messages = loaded;
    m_msCnt = qint32(m_messages.size());
}

QString clsMessage::getMsgByMsgId(qint32 i_msgId)
{
    gSQL = "select msMessage from aMessage where msId = " + QString::number(i_msgId);
    RowSet rows = modMain::getRecordsetCentral(gSQL);
    return rows.eof() ? QString() : rows.text("msMessage");
}

bool clsMessage::isMessageRead(qint32 msgId)
{
    // A row in aMessageUser for this message, faculty and user is the read mark; any such row
    // counts, however many there are.
    gSQL = "select mumsId from aMessageUser where mumsId = " + QString::number(msgId) +
           " and mufaId = " + QString::number(m_faId) + " and muusId = " + QString::number(gUserId);
    return !modMain::getRecordsetCentral(gSQL).eof();
}

bool clsMessage::isUserHasUnviewedMsg()
{
    gSQL = "getstfPrivilege " + QString::number(gUserId);
    ModData::getRecordset(gSQL);
    return false;
}

void clsMessage::doMarkUserReadThisMessage(qint32 i_msId)
{
    // Inserts the read mark that isMessageRead looks for, with this object's faculty id and the
    // login's user id.
    gSQL = "insert into aMessageUser (mumsId, mufaId, muusId) values (" + QString::number(i_msId) + ", " +
           QString::number(m_faId) + ", " + QString::number(gUserId) + ")";
    modMain::getRecordsetCentral(gSQL);
}
