// The transfer run: the lock, the group-property and slot-information rows of every course, the
// clash register, and the request flag. The lists of course groups and courses are in
// clsTransferDataLists.cpp.
#include <QLabel>
#include <QScopeGuard>

#include "common/HourglassGuard.h"
#include "common/LoginState.h"
#include "dataaccess/ModData.h"
#include "dataaccess/MultiRowInsert.h"
#include "dataaccess/TableLocks.h"
#include "dataaccess/modMain.h"
#include "exchange/TransferLock.h"
#include "exchange/TransferRunData.h"
#include "exchange/clsTransferData.h"

namespace
{
// The total shown in "Processing step n of 5"; the steps showing numbers 2 and 3 are in
// doChkDeletedGrp.
constexpr int kSteps = 5;
// A staff number is cut to this many characters before it goes into chgpStaffNo.
constexpr int kStaffNoLength = 15;

QString number(qint64 value)
{
    return QString::number(value);
}

// The values joined by "," as one quoted literal, or NULL when there are none.
QString listOrNull(const QStringList& values)
{
    // Example: {"P1","P2"} gives the quoted literal 'P1,P2'. An empty list gives an unquoted NULL,
    // so the column stores SQL NULL.
    return values.isEmpty() ? QStringLiteral("NULL") : modMain::quoteSql(values.join(','));
}
} // namespace

void clsTransferData::setProgressLabels(QLabel* stepInfo, QLabel* infoCourse)
{
    // QPointer turns to null when a label is destroyed, so showStep and showCourse then skip it.
    m_stepInfo = stepInfo;
    m_infoCourse = infoCourse;
}

void clsTransferData::showStep(int step)
{
    if (m_stepInfo)
        m_stepInfo->setText("Processing step " + number(step) + " of " + number(kSteps));
    // Each step refreshes the lock's minute and lets the window repaint.
    refreshLock();
    doEvents();
}

void clsTransferData::showCourse(const QString& text)
{
    if (m_infoCourse)
        m_infoCourse->setText(text);
    // This runs per course but is cheap, because refreshLock writes only when the minute has
    // changed.
    refreshLock();
    // Once per course or pair: the label always holds the current text, painted every few hundredths
    // of a second.
    m_pacer.tick();
}

void clsTransferData::write(const QString& statement)
{
    gSQL = statement;
    // Nothing is executed here. The collected statements run in one transaction at the end of
    // doCreateLstOfCourses.
    m_writes << statement;
}

bool clsTransferData::takeLock()
{
    const int minute = TransferLock::currentMinute();
    gSQL = TransferLock::takeStatement(minute);
    ModData::getRecordset(gSQL);
    gSQL = TransferLock::takenStatement();
    // takenStatement reports 1 only when this workstation's take succeeded. m_lockMinute is set
    // only then, so refreshLock stays idle after a failed take.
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
    // A negative m_lockMinute means no lock is held (before takeLock or after releaseLock). An
    // unchanged minute means nothing to write, so there is at most one update per minute.
    if (m_lockMinute < 0 || minute == m_lockMinute)
        return;
    // The "adValue <> '-1'" condition keeps a refresh from retaking a lock that has already been
    // released.
    gSQL = "Update aAdminData set adValue = '" + number(minute) +
           "' Where adParam = 'Transferstatus' and adValue <> '-1'";
    ModData::getRecordset(gSQL);
    m_lockMinute = minute;
}

void clsTransferData::releaseLock()
{
    // The minute is reset before the update, so if the update throws, refreshLock still writes
    // nothing more.
    m_lockMinute = -1;
    // UserTransfer keeps its value; testLock does not read it while the status is "-1".
    gSQL = "Update aAdminData set adValue = '-1' Where adParam = 'Transferstatus'";
    ModData::getRecordset(gSQL);
}

bool clsTransferData::doChkChanges()
{
    const ModData::LongTimeout longJob;
    const ServerWaitEvents painting;
    // These guards last until the return or the rethrow, so the change tables stay locked for the
    // whole run.
    const TableLockHold changeTables = changeTablesLock();
    // Nothing has been written yet; another workstation holds the lock.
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
    // This is reached only after every step has finished and the lock has been released.
    gSQL = "Update aFaculty set faRequestUpdate = 1 Where faName = " + modMain::quoteSql(facultyTableCode());
    modMain::getRecordsetCentral(gSQL);
    return true;
}

void clsTransferData::runSteps()
{
    // State is reset so that a second run on the same object starts clean; a zero m_chgpId makes
    // doLogGrpProp draw the id again.
    m_writes.clear();
    m_addedPairs.clear();
    m_grpPropRows.clear();
    m_slotInfoRows.clear();
    m_chgpId = 0;
    // This is drawn once, and doLogSlotInfo never advances it, so every slot row of the run
    // carries the same chsiId.
    setNewchsiId();

    gSQL = "select qeltest.dbo.subject.Sbj_ID, Sbj_Code from qeltest.dbo.subject, Slot_Sbj, Slot_Grp, Grp "
           "where qeltest.dbo.subject.Sbj_ID = Slot_Sbj.Sbj_ID and Slot_Grp.SbjSlot_ID = Slot_Sbj.SbjSlot_ID "
           "and Grp.Grp_ID = Slot_Grp.Grp_ID and crsOpenForReg = 1" +
           ofFaculty() + " group by qeltest.dbo.subject.Sbj_ID, Sbj_Code order by Sbj_Code";
    RowSet courses = ModData::getRecordset(gSQL);
    // The count is read before the loop so the label can show "Processing course n of count".
    const int courseCount = courses.recordCount();
    showStep(1);
    TransferRunData data;
    // The load calls back to refresh the lock and run the event loop while it reads.
    data.load([this] {
        refreshLock();
        doEvents();
    });
    m_data = &data;
    // m_data points at a local, so the guard clears it on return or on a throw.
    const auto forget = qScopeGuard([this] { m_data = nullptr; });
    for (int n = 1; !courses.eof(); courses.moveNext(), ++n) {
        showCourse("Processing course " + number(n) + " of " + number(courseCount));
        const qint32 crsId = courses.field("Sbj_ID").toInt();
        bool slotInfoChanged = false;
        // A course with no groups in the data gets an empty list and logs nothing.
        for (const auto& group : data.groupsOfCourse.value(crsId)) {
            const qint32 grpId = group.first;
            // Since isSlotInfoChanged always returns true and getGrpChangeLevel always returns 2,
            // every group of each course is logged, and so is every course's slot information.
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
    const QString code = facultyTableCode();
    MultiRowInsert grpProp("Insert Into aChanges_grpProp_" + code +
                           " (chgpId,chgpcrsCode,chgpgrp,chgpgrpId,chgpmaxStud,chgpgrpStatus,chgpopenreg,"
                           "chgpModeOfStudy,chgpProgram,chgpSlotInfo,chgpStaffNo)");
    for (const QString& row : std::as_const(m_grpPropRows))
        grpProp.add(row);
    // flushInto only appends the statements to m_writes; the rows are written at the commit in
    // step 5.
    grpProp.flushInto(m_writes);
    MultiRowInsert slotInfo(
        "Insert Into aChanges_SlotInfo_" + code +
        " (chsiId,chsicrsCode,chsigrp,chsimodofstudy,chsigrpStatus,chsiprogram,chsidayIndex,"
        "chsistartIndex,chsiendIndex,chsiRoom,chsiIntrucType)");
    for (const QString& row : std::as_const(m_slotInfoRows))
        slotInfo.add(row);
    slotInfo.flushInto(m_writes);
    // The rows now live as statements in m_writes.
    m_grpPropRows.clear();
    m_slotInfoRows.clear();

    doChkDeletedGrp();

    // The course label is cleared because step 4 shows no per-row text.
    showCourse(QString());
    showStep(4);
    doLogClashInfo();

    showStep(5);
    // Step 5 also commits everything that m_writes holds.
    doCreateLstOfCourses();
}

QString clsTransferData::ofFaculty()
{
    return TransferRunData::facultyOf({"Slot_Sbj", "Grp"});
}

void clsTransferData::setNewchsiId()
{
    gSQL = "select max(chsiId) as NewchsiId from aChanges_SlotInfo_" + facultyTableCode();
    RowSet rows = modMain::getRecordsetFacultyData(gSQL);
    // Example: a maximum of 41 gives 42, and an empty table (NULL max) gives 1.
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
    // The id is read from the staging database's table, not from the faculty's.
    gSQL = "select max(chgpId) as NewchgpId from aChanges_GrpProp";
    RowSet rows = ModData::getRecordsetCurrent(gSQL);
    return rows.eof() || rows.isNull("NewchgpId") ? 1 : rows.field("NewchgpId").toInt() + 1;
}

void clsTransferData::doLogGrpProp(qint32 crsId, qint32 grpId)
{
    for (const TransferRunData::CourseGroup& cg : m_data->courseGroupsOfCourse.value(crsId)) {
        // Several course-group rows may share the group id; each of them adds a row.
        if (cg.grpId != grpId)
            continue;
        // The id is drawn on the first logged row, and every row of the run shares it.
        if (m_chgpId == 0)
            m_chgpId = getNewchgpId();
        const QString slotInfo = m_data->slotListOfCourseGroup.value(cg.cgId);
        QString staffNo =
            m_data->staffNoOfCourseGroup.value(cg.cgId, QStringLiteral("0")).left(kStaffNoLength);
        // A missing staff number becomes "0". Quotes are removed after the cut, so a 20-character
        // number with one quote in its first 15 characters leaves 14.
        staffNo.remove('\'');
        const QString programs = listOrNull(m_data->programsOfCourseGroup.value(cg.cgId));
        // The values follow the insert's eleven columns in runSteps. maxStud goes in unquoted.
        m_grpPropRows << number(m_chgpId) + "," + modMain::quoteSql(cg.sbjCode) + "," +
                             modMain::quoteSql(cg.grp) + "," + number(cg.grpId) + "," + cg.maxStud + "," +
                             modMain::quoteSql(cg.grpStatus) + "," + number(cg.openReg) + "," +
                             modMain::quoteSql(cg.modeOfStudy) + "," + programs + "," +
                             modMain::quoteSql(slotInfo) + "," + modMain::quoteSql(staffNo);
    }
}

void clsTransferData::doLogSlotInfo(qint32 crsId)
{
    for (const TransferRunData::CourseGroup& cg : m_data->courseGroupsOfCourse.value(crsId)) {
        const QString programs = listOrNull(m_data->programsOfCourseGroup.value(cg.cgId));
        // Slots are keyed by (course, group), and each slot gives one row.
        for (const TransferRunData::Slot& slot : m_data->slotsOfGroup.value({crsId, cg.grpId})) {
            const QString rooms = listOrNull(m_data->roomsOfSlot.value(slot.slotId));
            // Group, mode and status are trimmed here, but not in doLogGrpProp. The three indexes
            // go in unquoted.
            m_slotInfoRows << number(m_chsiId) + "," + modMain::quoteSql(cg.sbjCode) + "," +
                                  modMain::quoteSql(cg.grp.trimmed()) + "," +
                                  modMain::quoteSql(cg.modeOfStudy.trimmed()) + "," +
                                  modMain::quoteSql(cg.grpStatus.trimmed()) + "," + programs + "," +
                                  slot.dayIndex + "," + slot.startIndex + "," + slot.endIndex + "," + rooms +
                                  "," + modMain::quoteSql(slot.itType);
        }
    }
}

void clsTransferData::doLogClashInfo()
{
    // The register's rows in the order returned, with the names of their groups and courses (empty
    // when the id has none).
    gSQL =
        "select ciId, ciCrsId1, cigrpId1, cicrsId2, cigrpId2, g1.Grp as grp1, g2.Grp as grp2, s1.Sbj_Code as "
        "crs1, s2.Sbj_Code as crs2 from aClashInfo left join Grp g1 on g1.Grp_ID = cigrpId1 left join Grp g2 "
        "on g2.Grp_ID = cigrpId2 left join qeltest.dbo.subject s1 on s1.Sbj_ID = ciCrsId1 left join "
        "qeltest.dbo.subject s2 on s2.Sbj_ID = cicrsId2";
    MultiRowInsert clashes(
        "Insert Into aChanges_ClashInfo_" + facultyTableCode() +
        " (chciId,chcicrsCode1,chcigrpId1,chcigrp1,chcicrsCode2,chcigrpId2,chcigrp2,chciAction)");
    for (RowSet clash = ModData::getRecordset(gSQL); !clash.eof(); clash.moveNext()) {
        const auto name = [&](const char* column) {
            // A NULL from the left joins gives an empty text, written as ''.
            return clash.isNull(column) ? QString() : clash.text(column);
        };
        // ciId is copied as chciId, and every row's chciAction is 1.
        clashes.add(clash.text("ciId") + "," + modMain::quoteSql(name("crs1")) + "," +
                    number(clash.field("cigrpId1").toInt()) + "," + modMain::quoteSql(name("grp1")) + "," +
                    modMain::quoteSql(name("crs2")) + "," + number(clash.field("cigrpId2").toInt()) + "," +
                    modMain::quoteSql(name("grp2")) + ",1");
    }
    // The rows join m_writes and reach the data database at the commit in step 5.
    clashes.flushInto(m_writes);
}
