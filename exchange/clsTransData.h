#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "exchange/clsData.h"
#include "platform/RowSet.h"

class BackupFile;
class Connection;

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

    // The table copy (clsTransDataCopy.cpp): the tables listed for copying in the reference
    // database, from the first up to maxTblCnt, copied row by row in one direction. A server table
    // is emptied (when asked) and filled in one transaction: a failed statement rolls that table
    // back, is recorded in failedStatements() and the copy goes on with the next table. Errors of
    // the source, and of a backup file as destination, end the copy and reach the caller.
    enum TransferOpt : qint16 { ServerToServer = 1, ServerToFile = 2, FileToServer = 3 };
    void doTransferDB(qint16 maxTblCnt, qint16 transferOpt, bool deleteDestData, const QString& SQLSvrSource,
                      const QString& SQLSvrDestination, const QString& accessFile, const QString& sqlDBSource,
                      const QString& sqlDBDestination);
    void doTransferDBBackup(qint16 maxTblCnt, qint16 transferOpt, bool deleteDestData,
                            const QString& SQLSvrSource, const QString& SQLSvrDestination,
                            const QString& accessFile, const QString& sqlDBSource,
                            const QString& sqlDBDestination);
    // Adds one backupinfo row to the backup file.
    void doUpdateBackupInifo(const QString& sem, const QString& dbName, const QString& dateTime);
    // The file's DBServerName is the login's latest timetable database.
    bool isBackupSemSimilarToSvr(const QString& accessFile);
    // "<statement>: <error>" of every destination statement that failed for good on this object.
    const QStringList& failedStatements() const { return m_failedStatements; }
    qint16 retryCount() const { return m_retryCnt; }
    // The create-new-timetable window hands its progress bar over (server-to-server copies).
    void setCreateNewTTProgress(std::function<void(int)> setValue) { m_createProgress = std::move(setValue); }

    // How one value of a field goes into an insert: a number bare with "." as decimal sign, text
    // quoted and trimmed; NULL stays NULL.
    static QString valueText(const QVariant& value, bool numeric);
    static bool isNumericType(int typeCode);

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

    void setLstOfTable();
    void copyTable(qint32 i, qint32 maxTblCnt, qint16 transferOpt, bool deleteDestData);
    void copyIntoFile(const QString& name, RowSet& rows, const QString& head, bool deleteDestData,
                      double progress);
    void copyIntoServer(const QString& name, RowSet& rows, const QString& head, bool deleteDestData,
                        qint16 transferOpt, double progress);
    void doRequestUpdateAfterCopy();
    bool retryDestination(const QString& statement, const QString& error);
    void showProgress(double value, qint16 transferOpt);
    BackupFile& accessFile();
    RowSet openAccessRecordset(const QString& statement);
    RowSet openSourceRecordset(const QString& statement);
    Connection& destination();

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

    // The copy's connections, opened on first use and kept for the object's life.
    std::unique_ptr<BackupFile> m_accessConn;
    std::unique_ptr<Connection> m_sourceConn;
    std::unique_ptr<Connection> m_destConn;
    QStringList m_tableNames;
    QString m_sqlSvrSource;
    QString m_sqlDBSource;
    QString m_sqlSvrDestination;
    QString m_sqlDBDestination;
    QString m_accessFile;
    qint16 m_retryCnt = 0;
    QStringList m_failedStatements;
    std::function<void(int)> m_createProgress;
};
