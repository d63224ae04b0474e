/*
 * Holds the faculty-branch's announcements in memory as one-based entries read from its own table,
 * and writes one entry back. setDataAnnouncement replaces the entries with the rows read, while
 * each setter cuts the list to a single entry, which saveDataAnnouncement checks under a table
 * lock and then updates or inserts. Removal deletes by id, and each save or removal then sets the
 * faculty's flag in the central aFaculty table. Every statement is built in the shared gSQL before
 * it runs.
 */
#include "administration/clsAnnouncement.h"

#include "common/InstallationSettings.h"
#include "common/LoginState.h"
#include "common/Numbers.h"
#include "common/OneBased.h"
#include "dataaccess/ModData.h"
#include "dataaccess/TableLocks.h"
#include "dataaccess/modMain.h"
#include "platform/SqlNames.h"

QString clsAnnouncement::table()
{
    // The code becomes part of a table name.
    const QString name = "aAnnouncement_" + gFacultyBranchCode;
    // The name is checked with the database-name rule because it is joined into statements without
    // quoting.
    SqlNames::checkDatabaseName(name);
    return name;
}

qint16 clsAnnouncement::getanId(int dataIndex) const
{
    // dataIndex 1 reads m_entries[0], so valid indexes run from 1 to anCnt.
    return oneBased(m_entries, dataIndex, "clsAnnouncement").id;
}

QString clsAnnouncement::getanTitle(int dataIndex) const
{
    return oneBased(m_entries, dataIndex, "clsAnnouncement").title;
}

QString clsAnnouncement::getanAnnouncement(int dataIndex) const
{
    return oneBased(m_entries, dataIndex, "clsAnnouncement").text;
}

QString clsAnnouncement::getanDate(int dataIndex) const
{
    return oneBased(m_entries, dataIndex, "clsAnnouncement").date;
}

clsAnnouncement::Entry& clsAnnouncement::single()
{
    // Keeps the first entry and drops the rest; after loading five announcements, setanTitle keeps
    // the first one's id, text and date and replaces only its title.
    m_entries.resize(1);
    return m_entries[0];
}

void clsAnnouncement::setanId(qint16 i_anId)
{
    single().id = i_anId;
}

void clsAnnouncement::setanTitle(const QString& i_anTitle)
{
    single().title = i_anTitle;
}

void clsAnnouncement::setanAnnouncement(const QString& i_anAnnouncement)
{
    single().text = i_anAnnouncement;
}

void clsAnnouncement::setDataAnnouncement(qint16 i_anId)
{
    gSQL = "select anId, anTitle, anAnnouncement, anDate from " + table();
    // An id of 0 reads every row; 7 adds "where anId = 7".
    if (i_anId != 0)
        gSQL += " where anId = " + QString::number(i_anId);
    QVector<Entry> loaded;
    for (RowSet rows = modMain::getRecordsetFacultyData(gSQL); !rows.eof(); rows.moveNext())
        loaded << Entry{Numbers::toInt16(rows.text("anId")), rows.text("anTitle").trimmed(),
                        rows.text("anAnnouncement").trimmed(), rows.text("anDate").trimmed()};
    // The rows are gathered apart first, so a read that throws leaves the previous entries in
    // place.
    m_entries = loaded;
    m_anCnt = qint16(m_entries.size());
}

qint16 clsAnnouncement::saveDataAnnouncement()
{
    // The title check, the id drawn as maximum plus one and the insert as one step of the
    // faculty's announcements: two users saving at the same moment never take the same id.
    const TableLockHold lock(installation().serverAddress, gFacultyDataDB, {table()});
    // A duplicate title returns 2 before anything is written, and the lock is released as the
    // function returns.
    const qint16 code = doCheckAnnouncement();
    if (code != 0)
        return code;
    doSaveAnnouncement();
    return 0;
}

qint16 clsAnnouncement::doCheckAnnouncement()
{
    return isTitleExist() ? 2 : 0;
}

bool clsAnnouncement::isTitleExist()
{
    const Entry& e = single();
    // The entry's own id is left out, so an update that keeps its title does not clash with
    // itself.
    gSQL = "select anId from " + table() + " where anTitle = " + modMain::quoteSql(e.title.trimmed()) +
           " and anId <> " + QString::number(e.id);
    return !modMain::getRecordsetFacultyData(gSQL).eof();
}

qint16 clsAnnouncement::getNewAnnouncementId()
{
    gSQL = "select max(anId) as maxId from " + table();
    RowSet rows = modMain::getRecordsetFacultyData(gSQL);
    // An empty table gives NULL for max, and the first id is 1; a maximum of 7 gives 8.
    if (rows.eof() || rows.isNull("maxId"))
        return 1;
    return Numbers::toInt16(QString::number(rows.field("maxId").toInt() + 1));
}

void clsAnnouncement::doSaveAnnouncement()
{
    Entry& e = single();
    const QString title = modMain::quoteSql(e.title.trimmed());
    const QString text = modMain::quoteSql(e.text.trimmed());
    if (e.id != 0) {
        gSQL = "update " + table() + " set anAnnouncement = " + text + ", anTitle = " + title +
               " where anId = " + QString::number(e.id);
    } else {
        // The new id is stored back into the entry, so saving the same entry again updates its row
        // instead of inserting a second one.
        e.id = getNewAnnouncementId();
        gSQL = "insert into " + table() + " (anId, anTitle, anAnnouncement) values (" +
               QString::number(e.id) + ", " + title + ", " + text + ")";
    }
    modMain::getRecordsetFacultyData(gSQL);
    setFacultyFlag();
}

void clsAnnouncement::doRemoveAnnouncement(qint16 i_anId)
{
    gSQL = "delete from " + table() + " where anId = " + QString::number(i_anId);
    modMain::getRecordsetFacultyData(gSQL);
    setFacultyFlag();
}

void clsAnnouncement::setFacultyFlag()
{
    // The faculty row is matched by the faculty-branch code in faName.
    gSQL = "update aFaculty set faCreateAnnounceFile = 1 where faName = " +
           modMain::quoteSql(gFacultyBranchCode);
    modMain::getRecordsetCentral(gSQL);
}

// Code 2 comes from the title check; any other code gives an empty string.
QString clsAnnouncement::getErrMsg(qint16 errNum)
{
    switch (errNum) {
    case 1:
        return "Please fill both title and announcement.";
    case 2:
        return "The title of the announcement is already exist in the database. Please change the title.";
    default:
        return {};
    }
}
