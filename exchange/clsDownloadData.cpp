/*
 * Copies the local timetable's tables row by row into the central faculty database, in numbered
 * steps. initialise loads the faculty-branch code and the course codes, then sets m_currentStep to
 * 1. transferFromLocalToCentralDB then walks the steps through runStep. Each table step describes
 * its table as an Upload and passes it to uploadTable, which locks the central table, skips rows
 * already present with equal values and inserts the rest. m_currentStep is the resume point: a
 * step raises it only when it finishes, so a failed step restarts from its first row.
 */
#include "exchange/clsDownloadData.h"

#include <QCursor>
#include <exception>

#include "common/HourglassGuard.h"
#include "common/InstallationSettings.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "dataaccess/ModData.h"
#include "dataaccess/TableLocks.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "exchange/OlderExchangeLoads.h"
#include "exchange/TransDataProgress.h"

namespace
{

const QString kSuccess =
    QStringLiteral("Your timetable data has been successfully transferred into Ombrel Central Server.");

bool hasStep(qint16 step)
{
    // Steps 8, 10 and 11 have no work. For example, once step 7 finishes, m_currentStep becomes 8,
    // hasStep(8) is false, and the loop moves on to 9.
    return step >= 1 && step <= clsDownloadData::kLastStep && step != 8 && step != 10 && step != 11;
}

// A value as it is written into a search or an insert: NULL as NULL, text as a quoted literal
// with its apostrophes doubled, numbers as their decimal text.
QString sqlValue(const QVariant& value)
{
    // An invalid or null variant is written as NULL. searchCondition relies on this exact text to
    // switch to "is null".
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    // Only LongLong, Int and Double values are written unquoted. Every other type goes through
    // quoteSql as text.
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        return value.toString();
    default:
        return modMain::quoteSql(value.toString());
    }
}

QString searchCondition(const QString& column, const QVariant& value)
{
    const QString v = sqlValue(value);
    // "= NULL" never matches in SQL, so a null value is searched with "is null". For example,
    // Status null gives "Status is null", and 5 gives "Status = 5".
    return v == QLatin1String("NULL") ? column + " is null" : column + " = " + v;
}

} // namespace

// One table step: the table (named alike on both sides), the column whose non-null values give
// the row count of the progress bar, the columns searched and inserted, and any fixed value the
// insert adds.
struct clsDownloadData::Upload {
    QString table;
    QString counted;
    QStringList columns;
    // Staff needs this list because its insert brackets Name while the reads and searches use Name
    // plainly.
    QStringList insertNames = {}; // column names as the insert writes them; empty: as columns
    QString extraColumn = {};
    QString extraValue = {};
};

clsDownloadData::clsDownloadData() = default;
clsDownloadData::~clsDownloadData() = default;

clsDownloadData& clsDownloadData::initialise()
{
    setFacultyBranchCode();
    setNoOfCrs();
    loadCrsCodeInSlot();
    // The step is set only after the three loads succeed. If a load throws, a fresh object stays
    // at step 0, and transferFromLocalToCentralDB returns false.
    m_currentStep = 1;
    // The companion is created once, and later calls return the same object.
    if (!m_companion)
        m_companion = std::make_unique<clsDownloadData>();
    return *m_companion;
}

void clsDownloadData::setFacultyBranchCode()
{
    OlderExchangeLoads::loadFacultyBranchCode(m_sql, m_facultyBranchCode);
}

void clsDownloadData::setNoOfCrs()
{
    const qint32 count = OlderExchangeLoads::countCourses(m_sql);
    m_crsCodes.clear();
    // Only the capacity comes from the course count, because loadCrsCodeInSlot replaces the list
    // right after.
    m_crsCodes.reserve(count);
}

void clsDownloadData::loadCrsCodeInSlot()
{
    m_crsCodes = OlderExchangeLoads::courseCodesInSlots(m_sql);
    // The count follows the loaded list, not the count read by setNoOfCrs.
    m_crsCodeCnt = qint32(m_crsCodes.size());
}

bool clsDownloadData::transferFromLocalToCentralDB()
{
    if (m_currentStep < 1 || m_currentStep > kLastStep)
        return false; // not initialised, or this upload has already completed
    // The long timeout and the hourglass are held for the whole loop and end on any return.
    const ModData::LongTimeout longJob;
    HourglassGuard hourglass;
    // attempts counts consecutive failures of the current step; a success resets it to zero.
    int attempts = 0;
    while (m_currentStep <= kLastStep) {
        if (!hasStep(m_currentStep)) {
            ++m_currentStep;
            continue;
        }
        try {
            runStep(m_currentStep);
            attempts = 0;
        } catch (const std::exception&) {
            // The step did not raise the current step: the next attempt starts it from its first
            // row, and the rows it inserted are found and not inserted again.
            ++m_failureCount;
            // The global error number is cleared so the retry does not start with the failed
            // attempt's error.
            gErrNumber = 0;
            // With kStepAttempts at 3, the third failure in a row returns false, and m_currentStep
            // stays on that step. m_failureCount never resets, so once it reaches kMaxFailures,
            // every later failure returns at once.
            if (++attempts >= kStepAttempts || m_failureCount >= kMaxFailures)
                return false;
        }
    }
    MessageBox::message(nullptr, kSuccess);
    return true;
}

void clsDownloadData::runStep(qint16 step)
{
    switch (step) {
    case 1:
        doUploadStep1();
        break;
    case 2:
        doUploadAdminData();
        break;
    case 3:
        doUploadCourseGroup();
        break;
    case 4:
        doUploadCrsGrpSlotSbj();
        break;
    case 5:
        doUploadEquivalentCode();
        break;
    case 6:
        doUploadInstructionType();
        break;
    case 7:
        doUploadPTSlot();
        break;
    case 9:
        doUploadTime();
        break;
    case 12:
        doUploadRoom();
        break;
    case 13:
        doUploadStaff();
        break;
    case 14:
        doUploadSubject();
        break;
    case 15:
        doUploadSlotGrp();
        break;
    case 16:
        doUploadSlotRoom();
        break;
    case 17:
        doUploadSlotStaff();
        break;
    case 18:
        doUploadSlotSbj();
        break;
    default:
        break;
    }
}

void clsDownloadData::showStepCaption() const
{
    // The caption shows m_currentStep, so a call made after the increment announces the next step.
    TransDataProgress::setCaption(QStringLiteral("Process %1 of 18").arg(m_currentStep));
    doEvents();
}

void clsDownloadData::doUploadStep1()
{
    showStepCaption();
    // The central side must answer the course query of the local timetable.
    m_sql = OlderExchangeLoads::courseCodesInSlotsStatement();
    // Step 1 only runs the course statement against the central database; it copies no rows.
    modMain::getRecordsetFacultyData(m_sql);
    TransDataProgress::setValue(100);
    ++m_currentStep;
    showStepCaption();
}

void clsDownloadData::uploadTable(const Upload& upload)
{
    // The look-up of each row and its insert as one step of the central table: two uploads of the
    // faculty at the same moment never both add a row.
    const TableLockHold lock(installation().serverAddress, gFacultyDataDB, {upload.table});
    // n counts only the non-null values of the counted column, and getMaxDataCnt turns 0 into 1,
    // so the division below never divides by zero.
    const qint32 n = getMaxDataCnt("select count(" + upload.counted + ") as maxDataCnt from " + upload.table);
    m_sql = "select * from " + upload.table;
    // Rows are read from the local database; searches and inserts below go to the central one
    // through getRecordsetFacultyData.
    RowSet rows = ModData::getRecordset(m_sql);
    const QStringList& insertNames = upload.insertNames.isEmpty() ? upload.columns : upload.insertNames;
    qint32 r = 0;
    for (; rows.isOpen() && !rows.eof(); rows.moveNext()) {
        ++r;
        // For example, with n = 200, row 50 sets the bar to 25.
        TransDataProgress::setValue(float(r) / float(n) * 100.0f);
        doEvents();
        // A column the local table lacks is carried as NULL.
        QStringList conditions, values;
        for (const QString& column : upload.columns) {
            // A missing column becomes an invalid variant, which is searched with "is null" and
            // inserted as NULL.
            const QVariant value = rows.columnIndex(column) >= 0 ? rows.field(column) : QVariant();
            conditions << searchCondition(column, value);
            values << sqlValue(value);
        }
        m_sql = "select * from " + upload.table + " where " + conditions.join(" and ");
        // A row is skipped only when every listed column matches, so a rerun inserts just the rows
        // still missing.
        if (isRowInCentralDB(m_sql))
            continue;
        QStringList names = insertNames;
        // The extra column is added to the insert only, never to the search. For Slot_Staff, a row
        // is skipped whatever its central sstNoOfWeek holds.
        if (!upload.extraColumn.isEmpty()) {
            names << upload.extraColumn;
            values << upload.extraValue;
        }
        m_sql =
            "insert into " + upload.table + " (" + names.join(", ") + ") values (" + values.join(", ") + ")";
        modMain::getRecordsetFacultyData(m_sql);
    }
    // The step advances only after every row, so an exception anywhere above leaves the step to be
    // rerun from its first row.
    ++m_currentStep;
    if (m_currentStep <= kLastStep)
        showStepCaption();
}

bool clsDownloadData::isRowInCentralDB(const QString& statement)
{
    RowSet rows = modMain::getRecordsetFacultyData(statement);
    const bool found = rows.isOpen() && !rows.eof();
    // The set is closed before returning, because only its emptiness was needed.
    rows.close();
    return found;
}

qint32 clsDownloadData::getMaxDataCnt(const QString& statement)
{
    m_sql = statement;
    RowSet rows = ModData::getRecordset(m_sql);
    const qint32 count = qint32(rows.field(QStringLiteral("maxDataCnt")).toLongLong());
    // Zero becomes 1 so the progress fraction in uploadTable always has a non-zero divisor.
    return count == 0 ? 1 : count;
}

void clsDownloadData::doUploadAdminData()
{
    uploadTable({"aAdminData", "adParam", {"adParam", "adValue"}});
}

void clsDownloadData::doUploadCourseGroup()
{
    uploadTable(
        {"aCourseGroup",
         "cgId",
         {"cgId", "cgCrsId", "cgGrpId", "cgMaxStud", "cgCurStud", "cgWaitingLst", "cgCurWaitingLst"}});
}

void clsDownloadData::doUploadCrsGrpSlotSbj()
{
    uploadTable({"aCrsGrpSlotSbj", "cgsscgId", {"cgsscgId", "cgssSlotSbjId"}});
}

void clsDownloadData::doUploadEquivalentCode()
{
    uploadTable({"aEquivalentCode", "ecCrsId", {"ecCrsId", "ecEqCrsCode"}});
}

void clsDownloadData::doUploadInstructionType()
{
    uploadTable({"aInstructionType", "itId", {"itId", "itType", "itDescription"}});
}

void clsDownloadData::doUploadPTSlot()
{
    uploadTable({"aPTSlot", "ptsSlotSbjId", {"ptsSlotSbjId", "ptsStaffId", "ptsSlotPos"}});
}

void clsDownloadData::doUploadTime()
{
    uploadTable({"aTime", "tmId", {"tmId", "tmName", "tmStart", "tmLength"}});
}

void clsDownloadData::doUploadRoom()
{
    uploadTable({"Room", "Room_ID", {"Room_ID", "Room", "Capacity", "Description"}});
}

void clsDownloadData::doUploadStaff()
{
    uploadTable({"Staff",
                 "Staff_ID",
                 {"Staff_ID", "Staff_Num", "Name", "Staff_No", "stNoKP", "Status"},
                 {"Staff_ID", "Staff_Num", "[Name]", "Staff_No", "stNoKP", "Status"}});
}

void clsDownloadData::doUploadSubject()
{
    // The qualified table name is used as given in the count, the local read, the central search
    // and the insert.
    uploadTable({"qeltest.dbo.subject", "Sbj_ID", {"Sbj_ID", "Sbj_code", "Sbj_Name", "Crd_Hrs"}});
}

void clsDownloadData::doUploadSlotGrp()
{
    uploadTable({"Slot_Grp", "SbjSlot_ID", {"SbjSlot_ID", "Grp_ID"}});
}

void clsDownloadData::doUploadSlotRoom()
{
    uploadTable({"Slot_Room", "SbjSlot_ID", {"SbjSlot_ID", "Room_ID"}});
}

void clsDownloadData::doUploadSlotStaff()
{
    // Each inserted Slot_Staff row also gets sstNoOfWeek set to the literal 'FULL'.
    uploadTable({"Slot_Staff", "SbjSlot_ID", {"SbjSlot_ID", "Staff_ID"}, {}, "sstNoOfWeek", "'FULL'"});
}

void clsDownloadData::doUploadSlotSbj()
{
    uploadTable({"Slot_Sbj",
                 "SbjSlot_ID",
                 {"SbjSlot_ID", "Sbj_ID", "DayIndex", "StartIndex", "EndIndex", "Status", "ssWeight",
                  "ssitId", "ssusIdCreate", "ssusIdModified", "ssDateCreate", "ssDateModified"}});
}
