/*
 * Compares the groups of one course between the local timetable and a target database, and records
 * each group's differences as text. A caller sizes the lists with setGrpCnt, names each group with
 * setGrpName, then calls doSynchronizeCourseGroup. That method points the sync globals at the
 * target and marks each group "Local" or "Both". For each "Both" group it fills the slot, staff,
 * room, course-group and program differences. Every statement goes through run, which stores it in
 * gSQL and reads either the local data or the sync source.
 */
#include "exchange/clsSynchoSlot.h"

#include "common/LoginState.h"
#include "common/OneBased.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"
#include "platform/SqlNames.h"

namespace
{
constexpr char kSource[] = "clsSynchoSlot";

// The rows of one course and one group, matched by code and name: the group's slots.
QString groupSlots()
{
    // The inner joins match a group only if it has at least one slot of a subject, so a group with
    // no slots counts as absent.
    return " from Grp inner join Slot_Grp on Grp.Grp_ID = Slot_Grp.Grp_ID inner join Slot_Sbj on "
           "Slot_Grp.SbjSlot_ID = Slot_Sbj.SbjSlot_ID inner join qeltest.dbo.subject crs on "
           "Slot_Sbj.Sbj_ID = crs.Sbj_ID";
}

QString groupWhere(const QString& crsCode, const QString& grpName)
{
    // Both values are quoted with quoteSql, not inserted as raw text.
    return " where crs.Sbj_Code = " + modMain::quoteSql(crsCode) +
           " and Grp.Grp = " + modMain::quoteSql(grpName);
}

// The group's course group. The link table is joined on the course group and may lack rows: a side
// whose link table is empty still has its course-group values compared.
QString courseGroupRows(const QString& crsCode, const QString& grpName)
{
    return groupSlots() +
           " inner join aCourseGroup on aCourseGroup.cgCrsId = crs.Sbj_ID and aCourseGroup.cgGrpId = "
           "Grp.Grp_ID left join aCrsGrpSlotSbj on aCrsGrpSlotSbj.cgsscgId = aCourseGroup.cgId" +
           groupWhere(crsCode, grpName);
}

// One statement on the current timetable (local) or on the target.
RowSet run(bool local, const QString& statement)
{
    // run(false, ...) reads the target set by doSynchronizeCourseGroup through gSyncServer and
    // gSyncDB, so those must be set first.
    gSQL = statement;
    return local ? ModData::getRecordset(gSQL) : modMain::getRecordsetSyncSource(gSQL);
}

QStringList firstColumn(bool local, const QString& statement, bool trimmed)
{
    QStringList values;
    for (RowSet r = run(local, statement); !r.eof(); r.moveNext())
        values << (trimmed ? r.field(0).toString().trimmed() : r.field(0).toString());
    return values;
}

// The values of `from` that no value of `in` equals exactly (letter case counts), in order.
QStringList missingIn(const QStringList& from, const QStringList& in)
{
    // Duplicates in from are kept, and order follows from. For example, from [A, B, b] and in [B]
    // give [A, b].
    QStringList missing;
    for (const QString& value : from)
        if (!in.contains(value, Qt::CaseSensitive))
            missing << value;
    return missing;
}

// "current <> target" when the two differ; NULL reads as empty text.
void setWhenDifferent(QString& difference, const QString& current, const QString& target)
{
    // Equal values leave difference unchanged, which after setGrpCnt is empty. Unequal values
    // give, for example, "40 <> 35".
    if (current != target)
        difference = current + " <> " + target;
}
} // namespace

void clsSynchoSlot::setGrpCnt(qint16 count)
{
    m_grpCnt = count;
    // Negative counts clamp list sizes to zero, and m_grpCnt keeps the negative value, so the loop
    // in doSynchronizeCourseGroup does not run.
    const int size = qMax<int>(count, 0);
    // Every list is rebuilt empty, so group names set before this call are lost. setGrpName must
    // come after it.
    for (QVector<QString>* list : {&m_grpName, &m_grpExist, &m_slotDifference, &m_roomDifference,
                                   &m_staffDifference, &m_maxStudDifference, &m_modeOfStudyDifference,
                                   &m_grpStatusDifference, &m_programDifference, &m_openRegDifference})
        *list = QVector<QString>(size);
}

QString clsSynchoSlot::getgrpName(qint16 i) const
{
    return oneBased(m_grpName, i, kSource);
}
QString clsSynchoSlot::getgrpExist(qint16 i) const
{
    return oneBased(m_grpExist, i, kSource);
}
QString clsSynchoSlot::getslotDifference(qint16 i) const
{
    return oneBased(m_slotDifference, i, kSource);
}
QString clsSynchoSlot::getroomDifference(qint16 i) const
{
    return oneBased(m_roomDifference, i, kSource);
}
QString clsSynchoSlot::getstaffDifference(qint16 i) const
{
    return oneBased(m_staffDifference, i, kSource);
}
QString clsSynchoSlot::getmaxStudDifference(qint16 i) const
{
    return oneBased(m_maxStudDifference, i, kSource);
}
QString clsSynchoSlot::getmodeOfStudyDifference(qint16 i) const
{
    return oneBased(m_modeOfStudyDifference, i, kSource);
}
QString clsSynchoSlot::getgrpStatusDifference(qint16 i) const
{
    return oneBased(m_grpStatusDifference, i, kSource);
}
QString clsSynchoSlot::getopenRegDifference(qint16 i) const
{
    return oneBased(m_openRegDifference, i, kSource);
}
QString clsSynchoSlot::getprogramDifference(qint16 i) const
{
    return oneBased(m_programDifference, i, kSource);
}

void clsSynchoSlot::setGrpName(qint16 i, const QString& grpName)
{
    oneBased(m_grpName, i, kSource) = grpName;
}

void clsSynchoSlot::doSynchronizeCourseGroup(const QString& remoteHost, const QString& remoteDB,
                                             const QString& remoteCourse)
{
    // The database name comes from the target's catalogue and goes into a connection string.
    SqlNames::checkDatabaseName(remoteDB);
    // These globals stay set after the call, and every later target read uses them.
    gSyncServer = remoteHost;
    gSyncDB = remoteDB;
    for (qint16 i = 1; i <= m_grpCnt; ++i) {
        const QString grp = m_grpName[i - 1];
        // Existence is checked only on the target. A group missing there is marked "Local", and
        // none of its differences are computed.
        if (!isGrpExistInDB(remoteCourse, grp, false)) {
            m_grpExist[i - 1] = "Local";
            continue;
        }
        m_grpExist[i - 1] = "Both";
        setSlotDifference(remoteCourse, grp, i);
        setStaffDifference(remoteCourse, grp, i);
        setRoomDifference(remoteCourse, grp, i);
        setCrsGrpDifference(remoteCourse, grp, i);
    }
}

bool clsSynchoSlot::isGrpExistInDB(const QString& crsCode, const QString& grpName, bool local) const
{
    return !run(local, "select Grp.Grp" + groupSlots() + groupWhere(crsCode, grpName)).eof();
}

void clsSynchoSlot::setSlotDifference(const QString& crsCode, const QString& grpName, qint16 i)
{
    // The statement is the same on both sides, and the order makes each side's list read by day
    // and then time.
    const QString sql = "select Slot_Sbj.DayIndex, Slot_Sbj.StartIndex, Slot_Sbj.EndIndex" + groupSlots() +
                        groupWhere(crsCode, grpName) +
                        " order by Slot_Sbj.DayIndex, Slot_Sbj.StartIndex, Slot_Sbj.EndIndex";
    struct Slot {
        qint16 day, start, end;
        bool operator==(const Slot&) const = default;
    };
    auto slotsOn = [&](bool local) {
        QVector<Slot> list;
        for (RowSet r = run(local, sql); !r.eof(); r.moveNext())
            list.append({qint16(r.field(0).toInt()), qint16(r.field(1).toInt()), qint16(r.field(2).toInt())});
        return list;
    };
    const QVector<Slot> current = slotsOn(true);
    const QVector<Slot> target = slotsOn(false);
    QStringList unmatched;
    // Only local slots that the target lacks are reported. For example, day 2 from 3 to 5 becomes
    // "2;3:5", and several slots are joined by commas.
    for (const Slot& s : current)
        if (!target.contains(s))
            unmatched << QString("%1;%2:%3").arg(s.day).arg(s.start).arg(s.end);
    m_slotDifference[i - 1] = unmatched.join(',');
}

void clsSynchoSlot::setStaffDifference(const QString& crsCode, const QString& grpName, qint16 i)
{
    const QString sql = "select Staff.Staff_No" + groupSlots() +
                        " inner join Slot_Staff on Slot_Sbj.SbjSlot_ID = Slot_Staff.SbjSlot_ID inner join "
                        "Staff on Slot_Staff.Staff_ID = Staff.Staff_ID" +
                        groupWhere(crsCode, grpName) + " group by Staff.Staff_No";
    // Staff numbers are trimmed on both sides before comparing, so padding alone is not a
    // difference.
    m_staffDifference[i - 1] =
        missingIn(firstColumn(true, sql, true), firstColumn(false, sql, true)).join(',');
}

void clsSynchoSlot::setRoomDifference(const QString& crsCode, const QString& grpName, qint16 i)
{
    const QString sql = "select Room.Room" + groupSlots() +
                        " inner join Slot_Room on Slot_Sbj.SbjSlot_ID = Slot_Room.SbjSlot_ID inner join "
                        "Room on Slot_Room.Room_ID = Room.Room_ID" +
                        groupWhere(crsCode, grpName) + " group by Room.Room";
    m_roomDifference[i - 1] =
        missingIn(firstColumn(true, sql, true), firstColumn(false, sql, true)).join(',');
}

void clsSynchoSlot::setCrsGrpDifference(const QString& crsCode, const QString& grpName, qint16 i)
{
    // Grouping gives one row per distinct combination of values, and only the first row of each
    // side is compared.
    const QString values = "select aCourseGroup.cgMaxStud, aCourseGroup.cgGrpStatus, aCourseGroup.cgOpenReg, "
                           "aCourseGroup.cgModeOfStudy" +
                           courseGroupRows(crsCode, grpName) +
                           " group by aCourseGroup.cgMaxStud, aCourseGroup.cgGrpStatus, "
                           "aCourseGroup.cgOpenReg, aCourseGroup.cgModeOfStudy";
    const RowSet current = run(true, values);
    const RowSet target = run(false, values);
    // If either side has no course group, the four differences keep their earlier values.
    if (!current.eof() && !target.eof()) {
        setWhenDifferent(m_maxStudDifference[i - 1], current.text("cgMaxStud"), target.text("cgMaxStud"));
        // Status and mode of study are trimmed; maximum students and open registration are
        // compared as text, untrimmed.
        setWhenDifferent(m_grpStatusDifference[i - 1], current.text("cgGrpStatus").trimmed(),
                         target.text("cgGrpStatus").trimmed());
        setWhenDifferent(m_openRegDifference[i - 1], current.text("cgOpenReg"), target.text("cgOpenReg"));
        setWhenDifferent(m_modeOfStudyDifference[i - 1], current.text("cgModeOfStudy").trimmed(),
                         target.text("cgModeOfStudy").trimmed());
    }

    const QString programs =
        "select aProgram.prgProgram from aCrsGrpProg inner join aProgram on aCrsGrpProg.cgpPrgId = "
        "aProgram.prgId where aCrsGrpProg.cgpcgId in (select aCourseGroup.cgId" +
        courseGroupRows(crsCode, grpName) + " group by aCourseGroup.cgId)";
    // Program codes as stored, padding and all.
    const QStringList here = firstColumn(true, programs, false);
    const QStringList there = firstColumn(false, programs, false);
    QString& difference = m_programDifference[i - 1];
    // "All" stands for a side with no programs. For example, local [P1] against an empty target
    // gives "P1 <> All". If both sides are empty, the difference is left unchanged.
    if (!here.isEmpty() && there.isEmpty())
        difference = here.join(',') + " <> All";
    else if (here.isEmpty() && !there.isEmpty())
        difference = "All <> " + there.join(',');
    else if (!here.isEmpty())
        difference = missingIn(here, there).join(',') + " <> " + missingIn(there, here).join(',');
}
