#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

#include "exchange/clsData.h"

// The older transfer class. Its pre-transfer checks (clsTransDataChecks.cpp) find what would stop
// a faculty's timetable from being accepted centrally: courses used in slots that the registration
// system's course list lacks, slots in the forbidden midday hour whose course is not exempted, and
// course groups with a maximum of 0 students. The table copy between servers and backup files adds
// its members to this class from a file of its own. Nothing in the program creates the class.
class clsTransData
{
public:
    clsTransData();
    ~clsTransData();
    clsTransData(const clsTransData&) = delete;
    clsTransData& operator=(const clsTransData&) = delete;

    // The operation that bears the class's name: runs every check and returns the holder of their
    // results (owned by this object). Sets the faculty code and gFacultyDataDB. Errors reach the
    // caller; what the earlier checks filled stays.
    clsData& runChecks();
    qint32 getnoOfgrpEmptyMaxNoOfStud() const { return m_zeroCnt; }
    // "Course : <code> Group : <group>", 1 to the zero count.
    QString getgrpOfEmptyMaxNoOfStud(qint32 dataPos) const;
    // Fills the list of course groups with a maximum of 0 students that have slots.
    void getEmptyMaxNoOfStud();

    // State the checks leave behind.
    const QString& facultyCode() const { return m_facultyCode; }
    qint32 slotBound() const { return m_slotBound; }

private:
    friend class clsTransDataAccess; // tests reach the request-update routine that nothing calls

    void setFacultyBranchCode();
    void setNoOfCrs();
    void loadCrsCodeInSlot();
    void chkCrsNotInOmbrel();
    bool isCrsCodeInOmbrel(const QString& code);
    void doSetRequestUpdate();
    void setCrsInForbiddenTime();
    void setMaxSlot();
    void loadUploadInfo();
    bool isCrsInUploadInfo(const QString& code) const;
    clsData& results();

    // hour:minute:second day/month/year of the present moment, without leading zeros.
    static QString requestUpdateTimeStamp();

    QString m_facultyCode;
    QString m_sql;
    qint32 m_crsInSlotCnt = 0;
    QStringList m_crsCodesInSlots;
    QStringList m_exemptedCodes;
    qint32 m_exemptedCnt = 0;
    std::unique_ptr<clsData> m_results;
    qint32 m_slotBound = 0;
    qint32 m_crsCnt = 0;
    QStringList m_zeroCapacityGroups;
    qint32 m_zeroCnt = 0;
};
