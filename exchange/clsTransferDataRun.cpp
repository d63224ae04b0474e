// The transfer run: the lock, the group-property and slot-information rows of every course, the
// clash register, and the request flag. The lists of course groups and courses are in
// clsTransferDataLists.cpp.
#include <QLabel>

#include "common/HourglassGuard.h"
#include "common/LoginState.h"
#include "exchange/TransferLock.h"
#include "exchange/clsTransferData.h"
#include "login/ModData.h"
#include "login/modMain.h"
#include "masterdata/CourseGroupChangeText.h"
#include "masterdata/clsCourse.h"
#include "masterdata/clsGrp.h"

namespace
{
constexpr int kSteps = 5;
constexpr int kStaffNoLength = 15;

QString number(qint64 value)
{
    return QString::number(value);
}
} // namespace

void clsTransferData::setProgressLabels(QLabel* stepInfo, QLabel* infoCourse)
{
    m_stepInfo = stepInfo;
    m_infoCourse = infoCourse;
}

void clsTransferData::showStep(int step)
{
    if (m_stepInfo)
        m_stepInfo->setText("Processing step " + number(step) + " of " + number(kSteps));
    refreshLock();
    doEvents();
}

void clsTransferData::showCourse(const QString& text)
{
    if (m_infoCourse)
        m_infoCourse->setText(text);
    refreshLock();
    doEvents();
}

void clsTransferData::write(const QString& statement)
{
    gSQL = statement;
    m_writes << statement;
}

bool clsTransferData::takeLock()
{
    const int minute = TransferLock::currentMinute();
    gSQL = TransferLock::takeStatement(minute);
    ModData::getRecordset(gSQL);
    gSQL = TransferLock::takenStatement();
    if (ModData::getRecordset(gSQL).field("taken").toInt() != 1)
        return false;
    m_lockMinute = minute;
    gSQL =
        "Update aAdminData set adValue = " + modMain::quoteSql(gUserName) + " Where adParam = 'UserTransfer'";
    ModData::getRecordset(gSQL);
    return true;
}

// A long run writes the current minute again, so that its lock never looks stale while it works.
void clsTransferData::refreshLock()
{
    const int minute = TransferLock::currentMinute();
    if (m_lockMinute < 0 || minute == m_lockMinute)
        return;
    gSQL = "Update aAdminData set adValue = '" + number(minute) +
           "' Where adParam = 'Transferstatus' and adValue <> '-1'";
    ModData::getRecordset(gSQL);
    m_lockMinute = minute;
}

void clsTransferData::releaseLock()
{
    m_lockMinute = -1;
    gSQL = "Update aAdminData set adValue = '-1' Where adParam = 'Transferstatus'";
    ModData::getRecordset(gSQL);
}

bool clsTransferData::doChkChanges()
{
    const ModData::LongTimeout longJob;
    if (!takeLock())
        return false;
    try {
        runSteps();
    } catch (...) {
        // The data database's writes were rolled back; the lock must not wait to go stale.
        const QString failed = gSQL;
        try {
            releaseLock();
        } catch (...) {
        }
        gSQL = failed;
        throw;
    }
    releaseLock();
    gSQL = "Update aFaculty set faRequestUpdate = 1 Where faName = " + modMain::quoteSql(facultyTableCode());
    modMain::getRecordsetCentral(gSQL);
    return true;
}

void clsTransferData::runSteps()
{
    m_writes.clear();
    m_addedPairs.clear();
    setNewchsiId();

    gSQL = "select qeltest.dbo.subject.Sbj_ID, Sbj_Code from qeltest.dbo.subject, Slot_Sbj, Slot_Grp, Grp "
           "where qeltest.dbo.subject.Sbj_ID = Slot_Sbj.Sbj_ID and Slot_Grp.SbjSlot_ID = Slot_Sbj.SbjSlot_ID "
           "and Grp.Grp_ID = Slot_Grp.Grp_ID and crsOpenForReg = 1 "
           "group by qeltest.dbo.subject.Sbj_ID, Sbj_Code order by Sbj_Code";
    RowSet courses = ModData::getRecordset(gSQL);
    const int courseCount = courses.recordCount();
    showStep(1);
    for (int n = 1; !courses.eof(); courses.moveNext(), ++n) {
        showCourse("Processing course " + number(n) + " of " + number(courseCount));
        const qint32 crsId = courses.field("Sbj_ID").toInt();
        gSQL =
            "select Grp.Grp, Grp.Grp_ID from Slot_Sbj, Slot_Grp, Grp, aCourseGroup where Slot_Sbj.Sbj_ID = " +
            number(crsId) +
            " and Slot_Grp.SbjSlot_ID = Slot_Sbj.SbjSlot_ID and Grp.Grp_ID = Slot_Grp.Grp_ID and cgCrsId = " +
            number(crsId) + " and cgGrpId = Grp.Grp_ID group by Grp.Grp, Grp.Grp_ID order by Grp.Grp";
        bool slotInfoChanged = false;
        for (RowSet groups = ModData::getRecordset(gSQL); !groups.eof(); groups.moveNext()) {
            const qint32 grpId = groups.field("Grp_ID").toInt();
            if (!slotInfoChanged && isSlotInfoChanged(crsId, grpId))
                slotInfoChanged = true;
            const qint16 level = getGrpChangeLevel(crsId, grpId);
            if (level > 0)
                doLogGrpProp(crsId, grpId);
            if (level > 1)
                slotInfoChanged = true;
        }
        if (slotInfoChanged)
            doLogSlotInfo(crsId);
    }

    doChkDeletedGrp();

    showCourse(QString());
    showStep(4);
    doLogClashInfo();

    showStep(5);
    doCreateLstOfCourses();
}

void clsTransferData::setNewchsiId()
{
    gSQL = "select max(chsiId) as NewchsiId from aChanges_SlotInfo_" + facultyTableCode();
    RowSet rows = modMain::getRecordsetFacultyData(gSQL);
    m_chsiId = rows.eof() || rows.isNull("NewchsiId") ? 1 : rows.field("NewchsiId").toInt() + 1;
}

bool clsTransferData::isSlotInfoChanged(qint32, qint32)
{
    return true;
}

qint16 clsTransferData::getGrpChangeLevel(qint32, qint32)
{
    return 2;
}

qint32 clsTransferData::getNewchgpId()
{
    gSQL = "select max(chgpId) as NewchgpId from aChanges_GrpProp";
    RowSet rows = ModData::getRecordsetCurrent(gSQL);
    return rows.eof() || rows.isNull("NewchgpId") ? 1 : rows.field("NewchgpId").toInt() + 1;
}

QString clsTransferData::getSlotInfoOfCrsGrp(qint32 cgId)
{
    return CourseGroupChangeText::slotList(cgId);
}

QString clsTransferData::getProgramsOfCrsGrp(qint32 cgId)
{
    return CourseGroupChangeText::programList(cgId);
}

QString clsTransferData::getRoomsOfSlot(qint32 slotId)
{
    return CourseGroupChangeText::roomList(slotId);
}

QString clsTransferData::getStaffNoOfCrsGrp(qint32 cgId)
{
    gSQL =
        "select Staff_No from aCourseGroup, Grp, Staff, Slot_Staff, Slot_Grp, Slot_Sbj, qeltest.dbo.subject "
        "where cgGrpId = Grp.Grp_ID and Slot_Grp.Grp_ID = Grp.Grp_ID and Slot_Grp.SbjSlot_ID = "
        "Slot_Sbj.SbjSlot_ID and Slot_Sbj.Sbj_ID = cgCrsId and Slot_Staff.SbjSlot_ID = Slot_Sbj.SbjSlot_ID "
        "and Staff.Staff_ID = Slot_Staff.Staff_ID and qeltest.dbo.subject.Sbj_ID = cgCrsId and cgId = " +
        number(cgId) + " group by Staff_No, Grp";
    QString staffNo = QStringLiteral("0");
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext())
        if (!rows.isNull("Staff_No"))
            staffNo = rows.text("Staff_No");
    return staffNo;
}

void clsTransferData::doLogGrpProp(qint32 crsId, qint32 grpId)
{
    const QString table = "aChanges_grpProp_" + facultyTableCode();
    for (RowSet cg = CourseGroupChangeText::courseGroupsOf(crsId, grpId); !cg.eof(); cg.moveNext()) {
        const qint32 cgId = cg.field("cgId").toInt();
        const qint32 chgpId = getNewchgpId();
        const QString slotInfo = getSlotInfoOfCrsGrp(cgId);
        QString staffNo = getStaffNoOfCrsGrp(cgId).left(kStaffNoLength);
        staffNo.remove('\'');
        const QString programs = CourseGroupChangeText::listOrNull(getProgramsOfCrsGrp(cgId));
        write("Insert Into " + table +
              " (chgpId,chgpcrsCode,chgpgrp,chgpgrpId,chgpmaxStud,chgpgrpStatus,chgpopenreg,chgpModeOfStudy,"
              "chgpProgram,chgpSlotInfo,chgpStaffNo) Values(" +
              number(chgpId) + "," + modMain::quoteSql(cg.text("sbj_code")) + "," +
              modMain::quoteSql(cg.text("grp")) + "," + cg.text("Grp_ID") + "," + cg.text("cgMaxStud") + "," +
              modMain::quoteSql(cg.text("cgGrpStatus")) + "," + number(cg.field("cgOpenReg").toInt()) + "," +
              modMain::quoteSql(cg.text("cgModeOfStudy")) + "," + programs + "," +
              modMain::quoteSql(slotInfo) + "," + modMain::quoteSql(staffNo) + ")");
    }
}

void clsTransferData::doLogSlotInfo(qint32 crsId)
{
    const QString table = "aChanges_SlotInfo_" + facultyTableCode();
    for (RowSet cg = CourseGroupChangeText::courseGroupsOf(crsId); !cg.eof(); cg.moveNext()) {
        const QString programs =
            CourseGroupChangeText::listOrNull(getProgramsOfCrsGrp(cg.field("cgId").toInt()));
        RowSet slotRows = CourseGroupChangeText::slotsOfGroup(crsId, cg.field("Grp_ID").toInt());
        for (; !slotRows.eof(); slotRows.moveNext()) {
            const QString rooms =
                CourseGroupChangeText::listOrNull(getRoomsOfSlot(slotRows.field("SbjSlot_ID").toInt()));
            write("Insert Into " + table +
                  " (chsiId,chsicrsCode,chsigrp,chsimodofstudy,chsigrpStatus,chsiprogram,chsidayIndex,"
                  "chsistartIndex,chsiendIndex,chsiRoom,chsiIntrucType) Values(" +
                  number(m_chsiId) + "," + modMain::quoteSql(cg.text("sbj_code")) + "," +
                  modMain::quoteSql(cg.text("grp").trimmed()) + "," +
                  modMain::quoteSql(cg.text("cgModeOfStudy").trimmed()) + "," +
                  modMain::quoteSql(cg.text("cgGrpStatus").trimmed()) + "," + programs + "," +
                  slotRows.text("DayIndex") + "," + slotRows.text("StartIndex") + "," +
                  slotRows.text("EndIndex") + "," + rooms + "," + modMain::quoteSql(slotRows.text("itType")) +
                  ")");
        }
    }
}

void clsTransferData::doLogClashInfo()
{
    const QString table = "aChanges_ClashInfo_" + facultyTableCode();
    const clsGrp groups;
    const clsCourse courses;
    gSQL = "select ciId, ciCrsId1, cigrpId1, cicrsId2, cigrpId2 from aClashInfo";
    for (RowSet clash = ModData::getRecordset(gSQL); !clash.eof(); clash.moveNext()) {
        const qint32 grpId1 = clash.field("cigrpId1").toInt();
        const qint32 grpId2 = clash.field("cigrpId2").toInt();
        const QString grp1 = groups.getGrpForgrpId(grpId1);
        const QString grp2 = groups.getGrpForgrpId(grpId2);
        const QString crs1 = courses.getCrsCodeForcrsId(clash.field("ciCrsId1").toInt());
        const QString crs2 = courses.getCrsCodeForcrsId(clash.field("cicrsId2").toInt());
        write(
            "Insert Into " + table +
            " (chciId,chcicrsCode1,chcigrpId1,chcigrp1,chcicrsCode2,chcigrpId2,chcigrp2,chciAction) Values(" +
            clash.text("ciId") + "," + modMain::quoteSql(crs1) + "," + number(grpId1) + "," +
            modMain::quoteSql(grp1) + "," + modMain::quoteSql(crs2) + "," + number(grpId2) + "," +
            modMain::quoteSql(grp2) + ",1)");
    }
}
