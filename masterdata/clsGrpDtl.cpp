/*
 * Holds the course groups of one course as a vector of Group records, addressed 1-based by every
 * caller. setGrpDtl replaces the vector from one grouped query and loads each group's programs. A
 * save is built by hand in a fixed order: setgrpCnt first, since it replaces all groups with empty
 * ones. Then setsmaxProgCnt sizes every group's program arrays, setcgpProgCnt shrinks one group's
 * arrays, and the per-position setters fill them. The program limit comes from the constructor's
 * full program list.
 */
#include "masterdata/clsGrpDtl.h"

#include "common/LoginState.h"
#include "common/OneBased.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"
#include "masterdata/clsProgram.h"
#include "platform/QelError.h"

namespace
{
const char* const kSource = "clsGrpDtl";

} // namespace

clsGrpDtl::clsGrpDtl()
{
    clsProgram programs;
    // This count bounds every count passed to setcgpProgCnt until setsmaxProgCnt replaces it.
    programs.setLstOfProgram(0, 0, QString());
    m_maxProgCnt = programs.prgCnt();
}

void clsGrpDtl::setgrpCnt(qint32 count)
{
    // A negative count gives no groups. Each new group has default values and no saved maximum.
    m_groups = QVector<Group>(qMax(0, count));
}

const clsGrpDtl::Group& clsGrpDtl::group(int index) const
{
    return oneBased(m_groups, index, kSource);
}

clsGrpDtl::Group& clsGrpDtl::group(int index)
{
    // The result is discarded; the element is then returned by reference so callers can change it.
    oneBased(m_groups, index, kSource);
    return m_groups[index - 1];
}

qint32 clsGrpDtl::getcgIdForCrsGrp(const QString& i_crsCode, const QString& i_grp)
{
    gSQL = "select cgId from aCourseGroup, Grp, qeltest.dbo.subject where cgGrpId = Grp.Grp_ID and "
           "cgCrsId = qeltest.dbo.subject.Sbj_ID and Sbj_Code = " +
           modMain::quoteSql(i_crsCode) + " and Grp = " + modMain::quoteSql(i_grp) +
           modMain::campusFacultyFilter("Grp");
    RowSet rows = ModData::getRecordset(gSQL);
    return rows.eof() ? 0 : rows.field("cgId").toInt();
}

void clsGrpDtl::setGrpDtl(const QString& i_crsCode, const QString& i_grp)
{
    // The inner joins with Slot_Sbj and Slot_Grp keep only groups that have at least one slot.
    // ContHrs adds up the slot lengths: slots 2 to 4 and 6 to 7 give 2 + 1 = 3. An empty group
    // name adds no group condition.
    gSQL =
        "select cgId, Grp, Grp.Grp_id, sum(EndIndex - StartIndex) as ContHrs, cgMaxStud, cgModeOfStudy, "
        "cgGrpStatus, cgOpenReg from Slot_Sbj, qeltest.dbo.subject, Slot_Grp, Grp, aCourseGroup where "
        "Slot_Sbj.SbjSlot_ID = Slot_Grp.SbjSlot_ID and Slot_Sbj.Sbj_ID = qeltest.dbo.subject.Sbj_ID and "
        "Slot_Grp.Grp_ID = Grp.Grp_ID and cgCrsId = qeltest.dbo.subject.Sbj_ID and cgGrpId = Grp.Grp_ID and "
        "Sbj_Code = " +
        modMain::quoteSql(i_crsCode) + modMain::campusFacultyFilter("Grp") +
        (i_grp.isEmpty() ? QString() : " and grp = " + modMain::quoteSql(i_grp)) +
        " group by cgId, Grp, Grp.Grp_ID, cgMaxStud, cgGrpStatus, cgOpenReg, cgModeOfStudy order by Grp";
    RowSet rows = ModData::getRecordset(gSQL);
    // The vector is sized from recordCount, then filled while walking the rows, one row per group
    // in query order.
    setgrpCnt(rows.recordCount());
    for (Group& g : m_groups) {
        g.cgId = rows.field("cgId").toInt();
        g.grp = rows.text("Grp");
        g.grpId = rows.field("Grp_id").toInt();
        g.contHrs = rows.field("ContHrs").toInt();
        g.maxStud = rows.field("cgMaxStud").toInt();
        g.mode = rows.text("cgModeOfStudy").trimmed();
        g.status = rows.text("cgGrpStatus").trimmed();
        g.openReg = rows.text("cgOpenReg").trimmed().toInt();
        // Each group gets its own program list, keyed by its course-group id, with positions in
        // the order clsProgram gives them.
        clsProgram programs;
        programs.setLstOfProgram(g.cgId, 0, QString());
        for (int j = 1; j <= programs.prgCnt(); ++j) {
            g.programs << programs.getprgProgram(j);
            g.prgIds << programs.getprgId(j);
        }
        rows.moveNext();
    }
}

qint32 clsGrpDtl::getcgId(int dataIndex) const
{
    return group(dataIndex).cgId;
}
QString clsGrpDtl::getcggrp(int dataIndex) const
{
    return group(dataIndex).grp;
}
qint32 clsGrpDtl::getcgGrpId(int dataIndex) const
{
    return group(dataIndex).grpId;
}
qint32 clsGrpDtl::getContHrs(int dataIndex) const
{
    return group(dataIndex).contHrs;
}
qint32 clsGrpDtl::getcgMaxStud(int dataIndex) const
{
    return group(dataIndex).maxStud;
}
QString clsGrpDtl::getcgModeOfStudy(int dataIndex) const
{
    return group(dataIndex).mode;
}
QString clsGrpDtl::getcgGrpStatus(int dataIndex) const
{
    return group(dataIndex).status;
}
qint32 clsGrpDtl::getcgOpenReg(int dataIndex) const
{
    return group(dataIndex).openReg;
}
qint32 clsGrpDtl::getcgpProgCnt(int dataIndex) const
{
    return qint32(group(dataIndex).programs.size());
}
QString clsGrpDtl::getcgpProgram(int grpIndex, int dataIndex) const
{
    return oneBased(group(grpIndex).programs, dataIndex, kSource);
}
qint32 clsGrpDtl::getcgpprgId(int grpIndex, int dataIndex) const
{
    return oneBased(group(grpIndex).prgIds, dataIndex, kSource);
}

void clsGrpDtl::setsmaxProgCnt(int maxProgCnt)
{
    m_maxProgCnt = maxProgCnt;
    for (Group& g : m_groups) {
        // Discards the groups' loaded programs. Each array gets maxProgCnt empty entries (empty
        // name, id 0) for the setters to overwrite. Groups added later by setgrpCnt are not
        // resized.
        g.programs = QVector<QString>(qMax(0, maxProgCnt));
        g.prgIds = QVector<qint32>(qMax(0, maxProgCnt));
    }
}

void clsGrpDtl::setcgpProgCnt(int dataIndex, int curProgCnt)
{
    Group& g = group(dataIndex);
    // A count of 0 empties the group. A count above the limit raises error 9 and changes nothing.
    if (curProgCnt < 0 || curProgCnt > m_maxProgCnt)
        throw QelError(9, QStringLiteral("Subscript out of range"), QString::fromLatin1(kSource));
    g.programs.resize(curProgCnt);
    g.prgIds.resize(curProgCnt);
}

void clsGrpDtl::setcgpProgram(const QString& i_cgpProgram, int i_curgrpCnt, int i_curprgCnt)
{
    Group& g = group(i_curgrpCnt);
    // The position must lie between 1 and the count last set by setsmaxProgCnt or setcgpProgCnt.
    oneBased(g.programs, i_curprgCnt, kSource);
    g.programs[i_curprgCnt - 1] = i_cgpProgram;
}

void clsGrpDtl::setcgpprgId(qint32 i_cgpprgId, int i_curgrpCnt, int i_curprgCnt)
{
    Group& g = group(i_curgrpCnt);
    oneBased(g.prgIds, i_curprgCnt, kSource);
    g.prgIds[i_curprgCnt - 1] = i_cgpprgId;
}

void clsGrpDtl::setcgId(qint32 i_cgId, int i_cgCnt)
{
    group(i_cgCnt).cgId = i_cgId;
}

void clsGrpDtl::setcgGrpId(qint32 i_cgGrpId, int i_cgCnt)
{
    group(i_cgCnt).grpId = i_cgGrpId;
}
