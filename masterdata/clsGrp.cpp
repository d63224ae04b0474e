/*
 * Reads student groups from the timetable database's Grp table. setDataGrp fills the parallel name
 * and id vectors that the 1-based getters read. The name and id lookups and the rename test each
 * run their own query and leave that list alone. The rename permission is read from the central
 * faculty row. fillCourseGroupList builds a fresh clsGrp on each call, so a refill never sees an
 * earlier load.
 */
#include "masterdata/clsGrp.h"

#include "common/LoginState.h"
#include "common/OneBased.h"
#include "dataaccess/TimetableQuery.h"
#include "dataaccess/modMain.h"

namespace
{
constexpr const char* kSource = "clsGrp";
} // namespace

QString clsGrp::getGrp(qint32 dataIndex) const
{
    return oneBased(m_grp, dataIndex, kSource);
}

qint32 clsGrp::getgrpId(qint32 dataIndex) const
{
    return oneBased(m_grpId, dataIndex, kSource);
}

void clsGrp::setDataGrp(qint32 i_crsId)
{
    // Cleared before the query, so a raising statement leaves an empty list with count 0 rather
    // than the previous load.
    m_grpCnt = 0;
    m_grp.clear();
    m_grpId.clear();
    // For course id 0 the faculty condition is the whole where clause. Otherwise it is appended to
    // the join's where, so only groups with a course-group row for that course come back.
    RowSet rows =
        i_crsId == 0
            ? timetableQuery("select Grp_ID, Grp from Grp" + modMain::campusFacultyWhere() + " order by Grp")
            : timetableQuery(
                  "select Grp.Grp_ID, Grp.Grp from Grp inner join aCourseGroup on aCourseGroup.cgGrpId = "
                  "Grp.Grp_ID where aCourseGroup.cgCrsId = " +
                  QString::number(i_crsId) + modMain::campusFacultyFilter("Grp") + " order by Grp.Grp");
    for (; !rows.eof(); rows.moveNext()) {
        m_grp << rows.text("Grp");
        m_grpId << rows.field("Grp_ID").toInt();
    }
    m_grpCnt = qint32(m_grp.size());
}

qint32 clsGrp::getgrpIdForGrp(const QString& i_grp) const
{
    const RowSet rows = timetableQuery("select Grp_ID from Grp where Grp = " + modMain::quoteSql(i_grp) +
                                       modMain::campusFacultyFilter());
    return rows.eof() ? 0 : rows.field("Grp_ID").toInt();
}

QString clsGrp::getGrpForgrpId(qint32 i_grpId) const
{
    // Unlike the lookup by name, this query has no campus or faculty condition, so any group id
    // resolves.
    const RowSet rows = timetableQuery("select Grp from Grp where Grp_ID = " + QString::number(i_grpId));
    return rows.eof() ? QString() : rows.text("Grp");
}

bool clsGrp::isGrpNameChanged(qint32 i_grpId, const QString& i_newgrpName) const
{
    if (i_grpId == 0)
        return false;
    const RowSet rows = timetableQuery("select Grp from Grp where Grp_ID = " + QString::number(i_grpId));
    if (rows.eof())
        return false;
    // Only the stored name is trimmed. Stored "G1 " against new "G1" is no change, but stored "G1"
    // against new "G1 " is a change.
    return rows.text("Grp").trimmed() != i_newgrpName;
}

bool clsGrp::isGrpNameChangeAllowed() const
{
    gSQL = "select faGrpUpdate from aFaculty where faName=" + modMain::quoteSql(gFacultyBranchCode);
    const RowSet rows = modMain::getRecordsetCentral(gSQL);
    return !rows.eof() && rows.field("faGrpUpdate").toInt() == 1;
}

void fillCourseGroupList(ListControl list, qint32 crsId, const QString& lastEntry)
{
    clsGrp groups;
    groups.setDataGrp(crsId);
    list.beginFill();
    list.clear();
    for (qint32 i = 1; i <= groups.grpCnt(); ++i)
        list.addItem(groups.getGrp(i), groups.getgrpId(i));
    if (!lastEntry.isEmpty())
        list.addItem(lastEntry, 0);
    list.endFill();
}
