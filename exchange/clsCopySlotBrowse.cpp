// The browse half of the slot import: the source's connections and its lists.
#include "common/InstallationSettings.h"
#include "common/OneBased.h"
#include "dataaccess/ModData.h"
#include "dataaccess/ModDataPing.h"
#include "dataaccess/modMain.h"
#include "exchange/clsCopySlot.h"
#include "platform/Connection.h"
#include "platform/ConnectionString.h"

namespace
{
// Passed to every oneBased call in this file, together with the list and the 1-based index.
constexpr char kSource[] = "clsCopySlot";

QString number(qint64 value)
{
    return QString::number(value);
}

// One statement on its own connection to a database of the source server, as the application login.
RowSet runOnSource(const QString& server, const QString& database, const QString& statement)
{
    // A new Connection is opened for each call, so every source statement gets a session of its
    // own. It uses the source server and the given database, logged in with the installation's
    // application login and password rather than the user's.
    const InstallationSettings& s = installation();
    Connection c;
    // The import's reads take its long timeout.
    c.setReadTimeout(ModData::readTimeout());
    c.open(ConnectionString::build(server, s.appLogin, database, s.appPassword));
    // gSQL is shared state: after this call it holds the source statement, not the last statement
    // run on the timetable.
    gSQL = statement;
    return c.execute(gSQL);
}

// A loader's rows into its lists: the count is 0 and the lists stay as they were without a row.
template <typename Fill> qint32 loadRows(const RowSet& rows, Fill fill)
{
    // A closed or empty row set returns 0 without calling fill, so the loader's vectors keep their
    // old elements. Otherwise fill receives recordCount and its return value becomes the count.
    // For example, 3 rows give fill(3), which sizes each list to 3 and returns 3.
    if (!rows.isOpen() || rows.eof())
        return 0;
    return fill(rows.recordCount());
}
} // namespace

void clsCopySlot::setGrp(int dataIndex, const QString& grp, int maxGrpCnt)
{
    // With maxGrpCnt >= 1, dataIndex and grp are ignored. Both lists are replaced by maxGrpCnt
    // default elements (empty names, id 0). m_grpCnt is left alone; the caller sets it with
    // setGrpCnt. For example, setGrp(0, "", 5) followed by setGrp(2, "A", 0) leaves "A" in
    // m_grp[1].
    if (maxGrpCnt >= 1) {
        m_grp = QVector<QString>(maxGrpCnt);
        m_grpId = QVector<qint32>(maxGrpCnt);
        return;
    }
    // dataIndex is 1-based, so the name goes into element dataIndex - 1.
    oneBased(m_grp, dataIndex, kSource);
    m_grp[dataIndex - 1] = grp;
}

void clsCopySlot::setgrpId(int dataIndex, qint32 grpId)
{
    // Like setGrp, this writes the 1-based element dataIndex - 1 and never resizes the list.
    oneBased(m_grpId, dataIndex, kSource);
    m_grpId[dataIndex - 1] = grpId;
}

QString clsCopySlot::getsemName(int i) const
{
    // Each getter passes its 1-based index to oneBased and returns the element that oneBased gives
    // back.
    return oneBased(m_semName, i, kSource);
}
QString clsCopySlot::getdbName(int i) const
{
    return oneBased(m_dbName, i, kSource);
}
QString clsCopySlot::getcrsCode(int i) const
{
    return oneBased(m_crsCode, i, kSource);
}
qint32 clsCopySlot::getcrsId(int i) const
{
    return oneBased(m_crsId, i, kSource);
}
QString clsCopySlot::getGrp(int i) const
{
    return oneBased(m_grp, i, kSource);
}
qint32 clsCopySlot::getgrpId(int i) const
{
    return oneBased(m_grpId, i, kSource);
}
QString clsCopySlot::getstaffString(int i) const
{
    return oneBased(m_staffString, i, kSource);
}
QString clsCopySlot::getgrpString(int i) const
{
    return oneBased(m_grpString, i, kSource);
}
QString clsCopySlot::getRoomString(int i) const
{
    return oneBased(m_roomString, i, kSource);
}
QString clsCopySlot::getslotString(int i) const
{
    return oneBased(m_slotString, i, kSource);
}
qint32 clsCopySlot::getslotsbjId(int i) const
{
    return oneBased(m_slotsbjId, i, kSource);
}

qint32 clsCopySlot::pingSourceServer(const QString& server)
{
    // The port after the comma is the database server's; the echo goes to the host.
    QString roundTrip;
    bool echoMatches = false;
    // 32 is the echo's payload size and 200 is the timeout in milliseconds. roundTrip and
    // echoMatches are out-values that are thrown away. For example, "host , 1433" pings "host".
    qint32 packetSize = 32;
    return ModData::pingServer(server.section(',', 0, 0).trimmed(), roundTrip, echoMatches, packetSize, 200);
}

void clsCopySlot::doLoadLstOfSemester()
{
    // The semesters are read from the installation's catalogue database on the source server, so
    // only sourceSvr needs to be set. Each row pairs a timetable's name with the database that
    // holds it.
    const RowSet rows = openSourceManagerRecordset("select ttName, ttDBName from atimetable");
    m_semCnt = 0;
    m_semCnt = loadRows(rows, [&](qint32 count) {
        m_semName = QVector<QString>(count);
        m_dbName = QVector<QString>(count);
        // This copy is the one that moves. The loop writes one element per row from index 0, so it
        // relies on recordCount matching the number of rows walked.
        RowSet r = rows;
        for (qint32 i = 0; !r.eof(); r.moveNext(), ++i) {
            m_semName[i] = r.text("ttName");
            m_dbName[i] = r.text("ttDBName");
        }
        return count;
    });
}

void clsCopySlot::doLoadLstOfCourse()
{
    // The course codes and source course ids, ordered by code. The source Sbj_ID listed here is
    // what a caller sets as curcrsId for the slot queries and the import.
    const RowSet rows =
        openSourceRecordset("select Sbj_Code, Sbj_ID from qeltest.dbo.subject order by Sbj_Code");
    m_crsCnt = 0;
    m_crsCnt = loadRows(rows, [&](qint32 count) {
        m_crsCode = QVector<QString>(count);
        m_crsId = QVector<qint32>(count);
        RowSet r = rows;
        for (qint32 i = 0; !r.eof(); r.moveNext(), ++i) {
            m_crsCode[i] = r.text("Sbj_Code");
            m_crsId[i] = r.field("Sbj_ID").toInt();
        }
        return count;
    });
}

void clsCopySlot::doLoadLstOfGrpForCourse()
{
    // Only groups with a course group of the course: a slot's group without one is not offered.
    const RowSet rows = openSourceRecordset(
        "select Grp.Grp_ID, Grp.Grp from Slot_Sbj inner join Slot_Grp on Slot_Sbj.SbjSlot_ID = "
        "Slot_Grp.SbjSlot_ID inner join qeltest.dbo.subject crs on Slot_Sbj.Sbj_ID = crs.Sbj_ID "
        "inner join Grp on Slot_Grp.Grp_ID = Grp.Grp_ID inner join aCourseGroup on "
        "aCourseGroup.cgCrsId = crs.Sbj_ID and aCourseGroup.cgGrpId = Grp.Grp_ID where crs.Sbj_Code = " +
        modMain::quoteSql(m_curCourse) + " group by Grp.Grp_ID, Grp.Grp order by Grp.Grp");
    m_grpCnt = 0;
    m_grpCnt = loadRows(rows, [&](qint32 count) {
        m_grp = QVector<QString>(count);
        m_grpId = QVector<qint32>(count);
        RowSet r = rows;
        for (qint32 i = 0; !r.eof(); r.moveNext(), ++i) {
            m_grpId[i] = r.field("Grp_ID").toInt();
            m_grp[i] = r.text("Grp");
        }
        return count;
    });
}

void clsCopySlot::loadLstOfSlotForCourseAndGrp(qint32 grpId, const bool& slotsbjIdOnly)
{
    // The slots of the source course id curcrsId that carry grpId, ordered by day, start and end.
    const RowSet rows = openSourceRecordset(
        "select Slot_Sbj.SbjSlot_ID, Slot_Sbj.DayIndex, Slot_Sbj.StartIndex, Slot_Sbj.EndIndex from "
        "Slot_Sbj inner join Slot_Grp on Slot_Sbj.SbjSlot_ID = Slot_Grp.SbjSlot_ID where Slot_Sbj.Sbj_ID = " +
        number(m_curcrsId) + " and Slot_Grp.Grp_ID = " + number(grpId) +
        " order by Slot_Sbj.DayIndex, Slot_Sbj.StartIndex, Slot_Sbj.EndIndex");
    m_slotCnt = 0;
    m_slotCnt = loadRows(rows, [&](qint32 count) {
        m_staffString = QVector<QString>(count);
        m_grpString = QVector<QString>(count);
        m_roomString = QVector<QString>(count);
        m_slotString = QVector<QString>(count);
        m_slotsbjId = QVector<qint32>(count);
        RowSet r = rows;
        for (qint32 i = 0; !r.eof(); r.moveNext(), ++i) {
            const qint32 slotId = r.field("SbjSlot_ID").toInt();
            // With slotsbjIdOnly, the four text lists are still sized to count but keep empty
            // strings. Without it, each slot runs three more source statements, each on its own
            // connection: N slots cost 3N + 1 connections.
            if (!slotsbjIdOnly) {
                m_staffString[i] = getSourceSlotStaffList(slotId);
                m_grpString[i] = getSourceSlotGrpList(slotId);
                m_roomString[i] = getSourceSlotRoomList(slotId);
                // The label reads "day name(start label - end label)", with the day and time
                // indexes turned into text by modMain's helpers.
                m_slotString[i] = modMain::getDayName(r.field("DayIndex").toInt()) + "(" +
                                  modMain::getSlotTimeLabel(r.field("StartIndex").toInt()) + " - " +
                                  modMain::getSlotTimeLabel(r.field("EndIndex").toInt()) + ")";
            }
            m_slotsbjId[i] = slotId;
        }
        return count;
    });
}

RowSet clsCopySlot::openSourceRecordset(const QString& statement) const
{
    return runOnSource(m_sourceSvr, m_sourceDB, statement);
}

RowSet clsCopySlot::openSourceManagerRecordset(const QString& statement) const
{
    // Manager statements go to the catalogue database named in the installation settings instead
    // of sourceDB.
    return runOnSource(m_sourceSvr, installation().catalogueDb, statement);
}

QString clsCopySlot::joinedFirstColumn(const QString& statement, const QString& column) const
{
    // The column named by the caller is read from every row, despite the function's name. The
    // values are joined by ", ": rooms A and B give "A, B". A failed or empty result gives an
    // empty string.
    QStringList values;
    for (RowSet rows = openSourceRecordset(statement); rows.isOpen() && !rows.eof(); rows.moveNext())
        values << rows.text(column);
    return values.join(", ");
}

QString clsCopySlot::getSourceSlotStaffList(qint32 slotId) const
{
    // Staff are listed by Staff_Num, the same key that getLocalStaffId uses to find or copy them
    // during the import.
    return joinedFirstColumn("select Staff.Staff_Num from Staff inner join Slot_Staff on Staff.Staff_ID = "
                             "Slot_Staff.Staff_ID where Slot_Staff.SbjSlot_ID = " +
                                 number(slotId),
                             "Staff_Num");
}

QString clsCopySlot::getSourceSlotGrpList(qint32 slotId) const
{
    return joinedFirstColumn("select Grp.Grp from Grp inner join Slot_Grp on Grp.Grp_ID = Slot_Grp.Grp_ID "
                             "where Slot_Grp.SbjSlot_ID = " +
                                 number(slotId),
                             "Grp");
}

QString clsCopySlot::getSourceSlotRoomList(qint32 slotId) const
{
    return joinedFirstColumn("select Room.Room from Room inner join Slot_Room on Room.Room_ID = "
                             "Slot_Room.Room_ID where Slot_Room.SbjSlot_ID = " +
                                 number(slotId),
                             "Room");
}
