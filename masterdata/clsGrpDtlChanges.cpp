// The central change log of the course-group editor: which saved groups changed, the slot and
// group-property rows written for Ombrel, the request flag, and the central trigger and list tests.
#include "common/LoginState.h"
#include "dataaccess/ModData.h"
#include "dataaccess/TableLocks.h"
#include "dataaccess/modMain.h"
#include "masterdata/CourseGroupChangeText.h"
#include "masterdata/clsGrpDtl.h"

using namespace CourseGroupChangeText;

namespace
{
QString number(qint64 value)
{
    return QString::number(value);
}

// The values of one column of every row, each followed by ",".
QString columnWithCommas(RowSet rows, const QString& column)
{
    QString out;
    for (; !rows.eof(); rows.moveNext())
        out += rows.text(column) + ',';
    return out;
}
} // namespace

void clsGrpDtl::doUpdateaChangesTables()
{
    const QString code = facultyTableCode();
    QStringList rows;
    for (const Group& g : std::as_const(m_groups))
        if (isGrpDtlChanged(g.cgId)) {
            doInsertChangesSlotInfo(rows);
            break;
        }
    for (const Group& g : std::as_const(m_groups))
        doInsertChangesGrpProp(g.grpId, rows);
    // The change rows of one save reach the faculty's tables all or none, and stay there up to
    // their request flag: another user's pending-transfer check waits for them.
    const TableLockHold changeTables = changeTablesLock();
    modMain::runFacultyDataTransaction(rows);
    gSQL = "Update aFaculty Set faRequestUpdate=1 Where faName=" + modMain::quoteSql(code);
    modMain::getRecordsetCentral(gSQL);
}

bool clsGrpDtl::iscgIdExistInCentralSvr(qint32 i_crsId, qint32 i_grpId)
{
    gSQL = "select cgcrsId from aListOfCrsGrp_" + facultyTableCode() + " where cgcrsid = " + number(i_crsId) +
           " and cggrpId = " + number(i_grpId);
    return !modMain::getRecordsetFacultyData(gSQL).eof();
}

void clsGrpDtl::UpdateTriggerCentralSvrStatusAtQEL(const QString& statusString)
{
    gSQL =
        "Update aAdminData set adValue=" + modMain::quoteSql(statusString) + " Where adParam='TriggerServer'";
    ModData::getRecordsetCurrent(gSQL);
}

bool clsGrpDtl::getTriggerCentralSvrStatusFromCentral()
{
    gSQL = "Select faId from aFaculty Where faName=" + modMain::quoteSql(gFacultyBranchCode) +
           " And autotrigger=1";
    return !modMain::getRecordsetCentral(gSQL).eof();
}

// Compared with the last save into the staging database: status, open flag and mode (when both
// hold the group), else the program ids in the order each database gives them. Not the maximum.
bool clsGrpDtl::isGrpDtlChanged(qint32 cgId)
{
    gSQL = "select cgGrpStatus,cgOpenReg,cgModeOfStudy From acoursegroup Where cgId = " + number(cgId);
    RowSet local = ModData::getRecordset(gSQL);
    RowSet staged = ModData::getRecordsetCurrent(gSQL);
    if (!local.eof() && !staged.eof())
        for (const char* column : {"cgGrpStatus", "cgOpenReg", "cgModeOfStudy"})
            if (local.text(column) != staged.text(column))
                return true;
    gSQL = "select cgpPrgId from aCrsGrpProg where cgpcgId=" + number(cgId);
    const QString localPrograms = columnWithCommas(ModData::getRecordset(gSQL), "cgpPrgId");
    const QString stagedPrograms = columnWithCommas(ModData::getRecordsetCurrent(gSQL), "cgpPrgId");
    return localPrograms != stagedPrograms;
}

// One row per slot of every course group of the course (all faculties), values as read.
void clsGrpDtl::doInsertChangesSlotInfo(QStringList& rows)
{
    const QString table = "aChanges_SlotInfo_" + facultyTableCode();
    RowSet groups = courseGroupsOf(m_cgCrsId);
    for (; !groups.eof(); groups.moveNext()) {
        const qint32 cgId = groups.field("cgId").toInt();
        const QString programs = listOrNull(getcgpProgramLst(cgId));
        RowSet slotRows = slotsOfGroup(m_cgCrsId, groups.field("Grp_ID").toInt());
        for (; !slotRows.eof(); slotRows.moveNext()) {
            const QString rooms = listOrNull(getSlotRoomLst(slotRows.field("SbjSlot_ID").toInt()));
            rows << "Insert Into " + table +
                        " (chsiId,chsicrsCode,chsigrp,chsimodofstudy,chsigrpStatus,chsiprogram,chsidayIndex,"
                        "chsistartIndex,chsiendIndex,chsiRoom,chsiIntrucType) Values(0," +
                        modMain::quoteSql(groups.text("sbj_code")) + "," +
                        modMain::quoteSql(groups.text("grp")) + "," +
                        modMain::quoteSql(groups.text("cgModeOfStudy")) + "," +
                        modMain::quoteSql(groups.text("cgGrpStatus")) + "," + programs + "," +
                        slotRows.text("DayIndex") + "," + slotRows.text("StartIndex") + "," +
                        slotRows.text("EndIndex") + "," + rooms + "," +
                        modMain::quoteSql(slotRows.text("itType")) + ")";
        }
    }
}

QString clsGrpDtl::getcgpProgramLst(qint32 cgId)
{
    return programList(cgId);
}

QString clsGrpDtl::getSlotRoomLst(qint32 slotId)
{
    return roomList(slotId);
}

void clsGrpDtl::doInsertChangesGrpProp(qint32 grpId, QStringList& rows)
{
    const QString table = "aChanges_grpProp_" + facultyTableCode();
    RowSet groups = courseGroupsOf(m_cgCrsId, grpId);
    for (; !groups.eof(); groups.moveNext()) {
        const qint32 cgId = groups.field("cgId").toInt();
        const QString programs = listOrNull(getcgpProgramLst(cgId));
        const QString slotInfo = getcgSlotInfo(cgId);
        rows << "Insert Into " + table +
                    " (chgpId,chgpcrsCode,chgpgrp,chgpgrpId,chgpmaxStud,chgpgrpStatus,chgpopenreg,"
                    "chgpModeOfStudy,"
                    "chgpProgram,chgpSlotInfo) Values(0," +
                    modMain::quoteSql(groups.text("sbj_code")) + "," + modMain::quoteSql(groups.text("grp")) +
                    "," + groups.text("Grp_ID") + "," + groups.text("cgMaxStud") + "," +
                    modMain::quoteSql(groups.text("cgGrpStatus")) + "," +
                    number(groups.text("cgOpenReg").toInt()) + "," +
                    modMain::quoteSql(groups.text("cgModeOfStudy")) + "," + programs + "," +
                    modMain::quoteSql(slotInfo) + ")";
    }
}

QString clsGrpDtl::getcgSlotInfo(qint32 cgId)
{
    return slotList(cgId);
}
