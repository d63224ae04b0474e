#include "editing/clsClashInfo.h"

#include "common/LoginState.h"
#include "common/OneBased.h"
#include "dataaccess/ModData.h"
#include "dataaccess/TableLocks.h"
#include "dataaccess/TimetableQuery.h"
#include "dataaccess/TimetableTransaction.h"
#include "dataaccess/modMain.h"
#include "editing/aModInsertSlot.h"
#include "masterdata/clsGrp.h"

namespace
{
QString number(qint64 value)
{
    return QString::number(value);
}

// The register joined to its two courses and two groups; rows whose course or group is gone drop out.
const QString kJoinedRegister = QStringLiteral(
    "select ci.ciId, s1.sbj_Code as crsCode1, g1.grp as grp1, s2.sbj_Code as crsCode2, g2.grp as grp2 "
    "from aClashInfo ci, Grp g1, Grp g2, qeltest.dbo.subject s1, qeltest.dbo.subject s2 "
    "where g1.grp_id = ci.cigrpId1 and g2.grp_id = ci.cigrpId2 and s1.sbj_id = ci.ciCrsId1 "
    "and s2.sbj_id = ci.cicrsId2");

// One slot's day and period range; the end period is exclusive.
struct SlotTime {
    int day, start, end;
};

// The slots of a course taught to a group of that name, of any campus or faculty.
QVector<SlotTime> courseGroupSlots(const QString& crsCode, const QString& grp)
{
    QVector<SlotTime> times;
    RowSet rows = timetableQuery(
        "select s.DayIndex, s.StartIndex, s.EndIndex from Slot_Sbj s, qeltest.dbo.subject sb, Slot_Grp sg, "
        "Grp g where sb.Sbj_ID = s.Sbj_ID and sb.sbj_code = " +
        modMain::quoteSql(crsCode) +
        " and sg.SbjSlot_ID = s.SbjSlot_ID and g.Grp_ID = sg.Grp_ID and g.grp = " + modMain::quoteSql(grp) +
        " order by s.DayIndex, s.StartIndex, s.EndIndex");
    for (; !rows.eof(); rows.moveNext())
        times << SlotTime{rows.field("DayIndex").toInt(), rows.field("StartIndex").toInt(),
                          rows.field("EndIndex").toInt()};
    return times;
}

// Each starts before the other ends: slots that only touch do not overlap.
bool overlaps(const SlotTime& a, const SlotTime& b)
{
    return a.day == b.day && (a.start == b.start || (a.start < b.start && b.start < a.end) ||
                              (b.start < a.start && a.start < b.end));
}
} // namespace

const clsClashInfo::Entry& clsClashInfo::entry(qint32 i) const
{
    return oneBased(m_entries, i, "clsClashInfo");
}

qint32 clsClashInfo::getciId(qint32 i) const
{
    return entry(i).id;
}

QString clsClashInfo::getcrsCodeClash1(qint32 i) const
{
    return entry(i).crsCode1;
}

QString clsClashInfo::getgrpClash1(qint32 i) const
{
    return entry(i).grp1;
}

QString clsClashInfo::getcrsCodeClash2(qint32 i) const
{
    return entry(i).crsCode2;
}

QString clsClashInfo::getgrpClash2(qint32 i) const
{
    return entry(i).grp2;
}

void clsClashInfo::setDataClashInfo()
{
    QVector<Entry> loaded;
    RowSet rows = timetableQuery(kJoinedRegister + " order by crsCode1, grp1, crsCode2, grp2");
    for (; !rows.eof(); rows.moveNext())
        loaded << Entry{qint32(rows.field("ciId").toLongLong()), rows.text("crsCode1").trimmed(),
                        rows.text("grp1").trimmed(), rows.text("crsCode2").trimmed(),
                        rows.text("grp2").trimmed()};
    m_entries = loaded;
    m_ciCnt = qint32(m_entries.size());

    // Rows that no longer join are deleted by the same test as the load, in one statement: a pair
    // another user marks meanwhile joins and stays.
    timetableQuery("delete from aClashInfo where ciId not in (select ciId from (" + kJoinedRegister +
                   ") joined)");
}

bool clsClashInfo::isGrpClash(const QString& crsCode1, const QString& grp1, const QString& crsCode2,
                              const QString& grp2)
{
    const QVector<SlotTime> first = courseGroupSlots(crsCode1, grp1);
    const QVector<SlotTime> second = courseGroupSlots(crsCode2, grp2);
    for (const SlotTime& a : first)
        for (const SlotTime& b : second)
            if (overlaps(a, b))
                return true;
    return false;
}

bool clsClashInfo::isClashRecorded(const QString& crsCode1, const QString& grp1, const QString& crsCode2,
                                   const QString& grp2)
{
    const auto pair = [](const QString& c1, const QString& g1, const QString& c2, const QString& g2) {
        return "(s1.sbj_Code = " + modMain::quoteSql(c1) + " and g1.grp = " + modMain::quoteSql(g1) +
               " and s2.sbj_Code = " + modMain::quoteSql(c2) + " and g2.grp = " + modMain::quoteSql(g2) + ")";
    };
    return !timetableQuery(kJoinedRegister + " and (" + pair(crsCode1, grp1, crsCode2, grp2) + " or " +
                           pair(crsCode2, grp2, crsCode1, grp1) + ")")
                .eof();
}

qint32 clsClashInfo::getNewciId()
{
    return modMain::nextId("aClashInfo", "ciId", "maxciId");
}

void clsClashInfo::doMarkClash(const QString& crsCode1, const QString& grp1, const QString& crsCode2,
                               const QString& grp2)
{
    using aModInsertSlot::Member;
    // The test, the ids and the insert under the register's lock and the slot locks that every
    // removal of a course or group takes: two users marking at once neither draw the same id nor
    // add the same pair twice, and a course or group another user removed meanwhile is refused in
    // words instead of being stored as id 0.
    TimetableTransaction transaction(aModInsertSlot::slotLocks() << QStringLiteral("aClashInfo"));
    if (isClashRecorded(crsCode1, grp1, crsCode2, grp2))
        return;
    const qint32 crsId1 = aModInsertSlot::storedMemberId(Member::Course, crsCode1);
    const qint32 grpId1 = aModInsertSlot::storedMemberId(Member::Group, grp1);
    const qint32 crsId2 = aModInsertSlot::storedMemberId(Member::Course, crsCode2);
    const qint32 grpId2 = aModInsertSlot::storedMemberId(Member::Group, grp2);
    const qint32 ciId = getNewciId();
    timetableQuery("insert into aClashInfo (ciId, ciCrsId1, cigrpId1, cicrsId2, cigrpId2) values (" +
                   number(ciId) + ", " + number(crsId1) + ", " + number(grpId1) + ", " + number(crsId2) +
                   ", " + number(grpId2) + ")");
    transaction.commit();

    if (gCentralTriggerOn)
        doLogClashChange(crsCode1, grp1, grpId1, crsCode2, grp2, grpId2, 1, ciId);
}

void clsClashInfo::doRemoveClash(qint32 ciId, const QString& crsCode1, const QString& grp1,
                                 const QString& crsCode2, const QString& grp2)
{
    const clsGrp groups;
    const qint32 grpId1 = groups.getgrpIdForGrp(grp1);
    const qint32 grpId2 = groups.getgrpIdForGrp(grp2);
    timetableQuery("delete from aClashInfo where ciId = " + number(ciId));
    if (gCentralTriggerOn)
        doLogClashChange(crsCode1, grp1, grpId1, crsCode2, grp2, grpId2, 0, ciId);
}

void clsClashInfo::doLogClashChange(const QString& crsCode1, const QString& grp1, qint32 grpId1,
                                    const QString& crsCode2, const QString& grp2, qint32 grpId2,
                                    qint32 action, qint32 ciId)
{
    const QString code = facultyTableCode();
    // The row stays up to its request flag: another user's pending-transfer check waits for it.
    const TableLockHold changeTables = changeTablesLock();
    gSQL = "insert into aChanges_ClashInfo_" + code +
           " (chciId, chcicrsCode1, chcigrpId1, chcigrp1, chcicrsCode2, chcigrpId2, chcigrp2, chciAction) "
           "values (" +
           number(ciId) + ", " + modMain::quoteSql(crsCode1) + ", " + number(grpId1) + ", " +
           modMain::quoteSql(grp1) + ", " + modMain::quoteSql(crsCode2) + ", " + number(grpId2) + ", " +
           modMain::quoteSql(grp2) + ", " + number(action) + ")";
    modMain::getRecordsetFacultyData(gSQL);
    gSQL = "Update aFaculty Set faRequestUpdate=1 Where faName=" + modMain::quoteSql(code);
    modMain::getRecordsetCentral(gSQL);
}
