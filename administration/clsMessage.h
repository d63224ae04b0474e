#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

// The central messages addressed to the login's faculty-branch (reference database), newest first,
// each with a mark whether the logged-in user has read it; and the record that he has read one.
// Ids and the count are 32-bit: the central side numbers its messages without a bound.
class clsMessage
{
public:
    // Finds the faculty-branch's row id (0 when the code has no row).
    clsMessage();

    qint32 msCnt() const { return m_msCnt; }
    void setmsCnt(qint32 count) { m_msCnt = count; }
    qint32 facultyId() const { return m_faId; }

    // Message dataIndex, 1 to msCnt.
    qint32 getmsId(int dataIndex) const;
    QString getmsMsgTitle(int dataIndex) const;
    QString getmsMessage(int dataIndex) const;
    qint16 getmsLengthView(int dataIndex) const;
    QString getmsDateCreated(int dataIndex) const;
    // 1 when the user has read it, else 0.
    qint16 getmsViewStatus(int dataIndex) const;

    // The text of a message, read afresh; empty when there is none.
    QString getMsgByMsgId(qint32 i_msgId);
    void setDataMessageUser();
    // Asks the timetable database for the user's privilege and answers False whatever it says.
    bool isUserHasUnviewedMsg();
    void doMarkUserReadThisMessage(qint32 i_msId);

private:
    struct Message {
        qint32 id;
        QString title;
        QString text;
        qint16 lengthView;
        QString dateCreated;
        qint16 viewStatus;
    };

    bool isMessageRead(qint32 msgId);
    void setFacultyId();
    const Message& message(int dataIndex) const;

    qint32 m_faId = 0;
    qint32 m_msCnt = 0;
    QVector<Message> m_messages;
};
