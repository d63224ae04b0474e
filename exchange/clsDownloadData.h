#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <memory>

// The older, row-by-row upload of the current timetable database's tables into the tables of the
// same names in the faculty's central data database ("QEL_" + faculty-branch code). It runs in
// numbered steps (1 to 7, 9, 12 to 18); each table step inserts every local row that the central
// table does not yet hold with the same values, and never updates or deletes a central row. The
// caption "Process k of 18" and the bar go to the transfer window (TransDataProgress). Nothing in
// the program creates the class.
class clsDownloadData
{
public:
    static constexpr qint16 kLastStep = 18;
    // Attempts of one step within one call, and failures after which an object retries no more.
    static constexpr int kStepAttempts = 3;
    static constexpr qint16 kMaxFailures = 1000;

    clsDownloadData();
    ~clsDownloadData();
    clsDownloadData(const clsDownloadData&) = delete;
    clsDownloadData& operator=(const clsDownloadData&) = delete;

    // The initialising operation that bears the class's name: loads the faculty-branch code (and
    // with it gFacultyDataDB) and the course codes in use, sets the current step to 1 and returns
    // the companion, a second object created on first call and never initialised. Errors reach the
    // caller.
    clsDownloadData& initialise();

    // Runs the steps from the current one to the last. A step that fails is started again from its
    // first row, at most kStepAttempts times in all. True and the success message when every step
    // completed; false without a message when a step still failed (the next call resumes at it) or
    // when there was nothing to run (not initialised, or already complete).
    bool transferFromLocalToCentralDB();

    qint16 currentStep() const { return m_currentStep; }
    qint16 failureCount() const { return m_failureCount; }
    const QString& facultyBranchCode() const { return m_facultyBranchCode; }
    const QStringList& courseCodesInUse() const { return m_crsCodes; }

private:
    struct Upload;

    void setFacultyBranchCode();
    void setNoOfCrs();
    void loadCrsCodeInSlot();
    void runStep(qint16 step);
    void doUploadStep1();
    void doUploadAdminData();
    void doUploadCourseGroup();
    void doUploadCrsGrpSlotSbj();
    void doUploadEquivalentCode();
    void doUploadInstructionType();
    void doUploadPTSlot();
    void doUploadTime();
    void doUploadRoom();
    void doUploadStaff();
    void doUploadSubject();
    void doUploadSlotGrp();
    void doUploadSlotRoom();
    void doUploadSlotStaff();
    void doUploadSlotSbj();
    void uploadTable(const Upload& upload);
    bool isRowInCentralDB(const QString& statement);
    qint32 getMaxDataCnt(const QString& statement);
    void showStepCaption() const;

    QString m_facultyBranchCode;
    QString m_sql;
    qint32 m_crsCodeCnt = 0;
    QStringList m_crsCodes;
    qint16 m_failureCount = 0;
    std::unique_ptr<clsDownloadData> m_companion;
    qint16 m_currentStep = 0;
};
