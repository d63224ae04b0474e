#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include "common/EventLoopPacer.h"

class QLabel;
struct TransferRunData;

// The transfer of a faculty's timetable into the registration system's change tables in the
// faculty's data database: the checks before a transfer, the lock, the run, and the faculty's lists
// of course groups and courses. The checks keep no state; the run keeps its batch id.
class clsTransferData
{
public:
    // The labels of the transfer window that show the run's step and course texts (may be null).
    void setProgressLabels(QLabel* stepInfo, QLabel* infoCourse);

    // The transfer run: takes the lock, writes the change rows and lists, releases the lock and
    // raises the faculty's request flag. False, with nothing written, when another workstation took
    // the lock after the check. The writes to the data database are one transaction; a failure
    // releases the lock and reaches the caller.
    bool doChkChanges();
    // The timetable's course codes (open for registration) missing from the registration system's
    // course table, at most 19, in code order, joined by ","; empty when none.
    QString getCrsNotExistInOmbrel();
    // The login name of the user holding the lock, or empty when it is free. Creates the lock rows
    // when they are missing and releases a stale lock.
    QString isTransferInProcess();
    bool isFacultyBranchCanTransferData();
    // The Staff_Num of the first staff row without a staff number, or empty.
    QString isAllStaffHasStaffNum();
    // The code of the first course without a coordinator, or empty.
    QString isAllCourseHasCoordinator();
    // Change rows of an earlier transfer still wait for the registration system; when they do not
    // wait, the faculty's change tables are emptied.
    bool isPrevTransferStillExist();
    // The faculty's course list holds a row. Nothing calls it.
    bool isLstOfCoursesExist();

private:
    friend class clsTransferDataAccess; // tests reach the routines that no step calls

    struct Pair {
        qint32 crsId = 0;
        QString crsCode;
        qint32 grpId = 0;
        QString grp;
    };

    // The lock's test inside isTransferInProcess's step, and a lock row written there (the param's
    // rows replaced by one when replace).
    static QString testLock();
    static void storeLockRow(const QString& param, const QString& value, bool replace);
    // Lock of the run.
    bool takeLock();
    void refreshLock();
    void releaseLock();

    // Progress texts; each lets the event loop run.
    void showStep(int step);
    void showCourse(const QString& text);

    // A statement of the run's transaction on the data database.
    void write(const QString& statement);

    // Step 1: rows of each course built from the faculty's data read at the start of the step.
    void setNewchsiId();
    bool isSlotInfoChanged(qint32 crsId, qint32 grpId);
    qint16 getGrpChangeLevel(qint32 crsId, qint32 grpId);
    void doLogGrpProp(qint32 crsId, qint32 grpId);
    qint32 getNewchgpId();
    void doLogSlotInfo(qint32 crsId);
    // Step 4.
    void doLogClashInfo();
    // Steps 2 and 3, and 5.
    void doChkDeletedGrp();
    void doCreateLstOfCourses();
    bool isLstOfCoursesChanged();
    // " and T.campus = c and T.faculty = f" for the slot and group tables of a statement.
    static QString ofFaculty();

    void runSteps();

    // Routines that no step calls (clsTransferDataRoutines.cpp); the staging database's change
    // tables are named without the faculty's suffix.
    // The code is a course open for registration taught in a slot with a group: asked on the
    // timetable database, or on the staging database when inTimetable is false.
    bool isCrsOpenForRegInTT(const QString& crsCode, bool inTimetable);
    bool isCrsGrpExist(qint32 crsId, qint32 grpId);
    // A deleted group in the staging table, its id drawn in the same transaction.
    void doInsertDeletedGrp(const QString& crsCode, qint32 grpId, const QString& grp);
    qint32 getNewchdgId();
    QString getSbjCodeForSbjId(qint32 crsId);
    // The staging change rows into the faculty's change tables, in one transaction.
    void doCopyChangesToCentral();
    // Empties the staging change tables.
    void doClearChanges();
    bool isExtraCheck1(const QString&);
    bool isExtraCheck2(const QString&);
    void doEmptyStep();
    void doNothing();

    qint32 m_chsiId = 0;
    // The run's chgpId: nothing in the run writes the table it is drawn from, so it is read once.
    qint32 m_chgpId = 0;
    // Step 1's data and the value texts of its rows, written as multi-row inserts after the step.
    const TransferRunData* m_data = nullptr;
    QStringList m_grpPropRows;
    QStringList m_slotInfoRows;
    int m_lockMinute = -1;
    QStringList m_writes;
    // Pairs added to the course-group list by step 2 of this run (not yet committed).
    QVector<Pair> m_addedPairs;
    EventLoopPacer m_pacer;
    QPointer<QLabel> m_stepInfo;
    QPointer<QLabel> m_infoCourse;
};
