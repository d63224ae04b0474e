/*
 * Copies the tables named in the reference database's copy list between two servers, from a server
 * into a backup file, or from a backup file into a server. doTransferDB reads the list, then
 * copyTable selects each table from the source and hands its rows to copyIntoFile or
 * copyIntoServer, which insert them one row at a time through statements built by insertValues and
 * valueText. The file, source and destination connections open on first use and stay open in
 * members until they are reset. A failure on the server side drops the connection, which rolls the
 * table back, and retryDestination decides whether that table is tried again. A server-to-server
 * copy ends by flagging the faculty for update in the destination's reference database.
 */
#include <QCoreApplication>

#include "common/InstallationSettings.h"
#include "common/LoginState.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"
#include "exchange/TransDataProgress.h"
#include "exchange/clsTransData.h"
#include "platform/BackupFile.h"
#include "platform/Connection.h"
#include "platform/ConnectionString.h"
#include "platform/QelError.h"
#include "platform/SqlNames.h"

namespace
{
// Destination retries an object makes in its whole life on the retry server.
constexpr qint16 kMaxRetries = 1000;

QString managerConnectionString(const QString& server, const QString& database)
{
    // Both servers are reached with the regmaster login and password from the installation
    // settings.
    const InstallationSettings& s = installation();
    return ConnectionString::build(server, s.regmasterLogin, database, s.regmasterPassword);
}
} // namespace

bool clsTransData::isNumericType(int typeCode)
{
    // Type codes not listed here, including unknown ones, count as numeric, so their values are
    // checked by valueText as numbers.
    switch (typeCode) {
    case 129: // fixed-length text
    case 130: // fixed-length Unicode text
    case 135: // date and time stamp
    case 200: // variable text
    case 201: // long text
    case 202: // variable Unicode text
    case 203: // long Unicode text
        return false;
    default:
        return true;
    }
}

QString clsTransData::valueText(const QVariant& value, bool numeric)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    if (numeric) {
        QString text = value.toString();
        // A comma decimal sign is turned into a point: "3,5" goes in as 3.5, while "abc" goes in
        // quoted.
        text.replace(',', '.');
        // Only a number stands bare in the statement; anything else a numeric field of a file holds
        // goes in as a literal, which the server converts or refuses.
        bool isNumber = false;
        text.trimmed().toDouble(&isNumber);
        return isNumber ? text.trimmed() : modMain::quoteSql(text);
    }
    return modMain::quoteSql(value.toString().trimmed());
}

void clsTransData::setLstOfTable()
{
    // With gTransferRawData only the tables marked as raw data are copied; otherwise every table
    // marked for copying except aTimetable.
    m_sql = gTransferRawData
                ? QStringLiteral("select tableName from aCreateTTScript where action = 1 and rawData = 1")
                : QStringLiteral("select tableName from aCreateTTScript where action = 1 and tableName <> "
                                 "'aTimetable'");
    // The list is emptied first; a rejected name throws and leaves only the names read before it.
    m_tableNames.clear();
    for (RowSet rows = modMain::getRecordsetCentral(m_sql); rows.isOpen() && !rows.eof(); rows.moveNext()) {
        const QString name = rows.text(QStringLiteral("tableName")).trimmed();
        // The name goes into statements on both sides.
        if (!SqlNames::isPlainName(name))
            throw QelError(5, "Invalid table name in the copy list: " + name, "clsTransData");
        m_tableNames << name;
    }
}

BackupFile& clsTransData::accessFile()
{
    if (!m_accessConn) {
        // The object is stored only after open succeeds, so a failed open leaves no member and the
        // next call tries again.
        auto file = std::make_unique<BackupFile>();
        file->open(m_accessFile, installation().backupPassword);
        m_accessConn = std::move(file);
    }
    return *m_accessConn;
}

RowSet clsTransData::openAccessRecordset(const QString& statement)
{
    return accessFile().execute(statement);
}

RowSet clsTransData::openSourceRecordset(const QString& statement)
{
    if (!m_sourceConn) {
        auto c = std::make_unique<Connection>();
        c->setReadTimeout(installation().commandTimeout);
        c->open(managerConnectionString(m_sqlSvrSource, m_sqlDBSource));
        m_sourceConn = std::move(c);
    }
    return m_sourceConn->execute(statement);
}

Connection& clsTransData::destination()
{
    // Unlike the source, a destination connection that has been closed is also replaced by a newly
    // opened one.
    if (!m_destConn || !m_destConn->isOpen()) {
        auto c = std::make_unique<Connection>();
        c->setReadTimeout(installation().commandTimeout);
        c->open(managerConnectionString(m_sqlSvrDestination, m_sqlDBDestination));
        m_destConn = std::move(c);
    }
    return *m_destConn;
}

bool clsTransData::retryDestination(const QString& statement, const QString& error)
{
    // The connection is always dropped, which rolls back the table's open transaction.
    m_destConn.reset();
    // A retry is allowed only when the destination is the configured retry server, and at most
    // 1000 times over the object's life, since the counter is never reset; otherwise the statement
    // and error are recorded and the table is given up.
    if (!installation().retryServer.isEmpty() && m_sqlSvrDestination == installation().retryServer &&
        m_retryCnt < kMaxRetries) {
        ++m_retryCnt;
        return true;
    }
    m_failedStatements << statement + ": " + error;
    return false;
}

void clsTransData::showProgress(double value, qint16 transferOpt)
{
    const float progress = float(value);
    // The window's progress bar is fed only for server-to-server copies; the transfer's own
    // progress gets every value.
    if (transferOpt == ServerToServer && m_createProgress)
        m_createProgress(int(progress));
    TransDataProgress::setValue(progress);
    // Lets the event loop run so that the progress shown is redrawn during the copy.
    QCoreApplication::processEvents();
}

void clsTransData::doTransferDB(qint16 maxTblCnt, qint16 transferOpt, bool deleteDestData,
                                const QString& SQLSvrSource, const QString& SQLSvrDestination,
                                const QString& accessFile, const QString& sqlDBSource,
                                const QString& sqlDBDestination)
{
    // Only the three values of TransferOpt are accepted; any other throws error 5 before anything
    // is read.
    if (transferOpt < ServerToServer || transferOpt > FileToServer)
        throw QelError(5, "Invalid procedure call or argument", "clsTransData");
    // Holds the long command timeout for the whole copy.
    const ModData::LongTimeout longJob;
    setLstOfTable();
    m_sqlSvrSource = SQLSvrSource;
    m_sqlSvrDestination = SQLSvrDestination;
    m_accessFile = accessFile;
    m_sqlDBSource = sqlDBSource;
    m_sqlDBDestination = sqlDBDestination;
    // Any number of tables; a count beyond the list copies the tables listed, and the progress
    // reaches 100 with the last of them.
    const qint32 count = std::min<qint32>(maxTblCnt, qint32(m_tableNames.size()));
    // A count of zero or less copies nothing, but a server-to-server copy still flags the faculty
    // afterwards.
    for (qint32 i = 1; i <= count; ++i)
        copyTable(i, count, transferOpt, deleteDestData);
    if (transferOpt == ServerToServer)
        doRequestUpdateAfterCopy();
}

void clsTransData::doTransferDBBackup(qint16 maxTblCnt, qint16 transferOpt, bool deleteDestData,
                                      const QString& SQLSvrSource, const QString& SQLSvrDestination,
                                      const QString& accessFile, const QString& sqlDBSource,
                                      const QString& sqlDBDestination)
{
    doTransferDB(maxTblCnt, transferOpt, deleteDestData, SQLSvrSource, SQLSvrDestination, accessFile,
                 sqlDBSource, sqlDBDestination);
}

void clsTransData::copyTable(qint32 i, qint32 maxTblCnt, qint16 transferOpt, bool deleteDestData)
{
    // i runs from 1, so table i is entry i - 1 of the list.
    const QString& name = m_tableNames.at(i - 1);
    m_sql = "select * from " + name;
    RowSet rows = transferOpt == FileToServer ? openAccessRecordset(m_sql) : openSourceRecordset(m_sql);
    QStringList fields = rows.isOpen() ? rows.columns() : QStringList();
    if (transferOpt == ServerToFile) {
        // A backup file's table holds the columns of the backup format; the server's owner columns
        // have no place there.
        const QStringList fileFields = openAccessRecordset("select * from " + name + " limit 0").columns();
        // Source columns that the file's table lacks are dropped, matched regardless of case; the
        // query with limit 0 returns the columns without any rows.
        fields.removeIf([&](const QString& f) { return !fileFields.contains(f, Qt::CaseInsensitive); });
    }
    const QString head = "Insert into " + name + " (" + fields.join(',') + ")";
    // Progress runs from 40 to 100 over the tables: with 4 tables, table 1 gives 55 and table 4
    // gives 100.
    const double progress = 40.0 + 60.0 * i / maxTblCnt;
    if (transferOpt == ServerToFile)
        copyIntoFile(name, rows, head, deleteDestData, progress);
    else
        copyIntoServer(name, rows, head, deleteDestData, transferOpt, progress);
}

namespace
{
QString insertValues(const RowSet& rows, const QStringList& fields)
{
    QStringList values;
    for (const QString& f : fields) {
        const int index = rows.columnIndex(f);
        // Each value is formatted by the type of its source column.
        values << clsTransData::valueText(rows.field(index),
                                          clsTransData::isNumericType(rows.fieldType(index)));
    }
    return "VALUES(" + values.join(',') + ")";
}

QStringList headFields(const QString& head)
{
    const qsizetype open = head.indexOf('(');
    // Reads the column list back out of the head: "Insert into T (a,b)" gives a and b; an empty
    // list gives no fields.
    return head.mid(open + 1, head.size() - open - 2).split(',', Qt::SkipEmptyParts);
}
} // namespace

void clsTransData::copyIntoFile(const QString& name, RowSet& rows, const QString& head, bool deleteDestData,
                                double progress)
{
    BackupFile& file = accessFile();
    const QStringList fields = headFields(head);
    try {
        // The delete and all inserts for the table form one transaction in the file.
        file.begin();
        if (deleteDestData)
            file.execute("Delete from " + name);
        if (rows.isOpen())
            rows.moveFirst();
        for (; rows.isOpen() && !rows.eof(); rows.moveNext()) {
            showProgress(progress, ServerToFile);
            m_sql = head + " " + insertValues(rows, fields);
            file.execute(m_sql);
        }
        file.commit();
    } catch (...) {
        // Closing rolls the table back; the next use opens the file again.
        m_accessConn.reset();
        // Any failure of the file ends the whole copy at the caller.
        throw;
    }
}

void clsTransData::copyIntoServer(const QString& name, RowSet& rows, const QString& head, bool deleteDestData,
                                  qint16 transferOpt, double progress)
{
    const QStringList fields = headFields(head);
    for (;;) {
        // statement always holds the step being attempted, so a failure records that step; a
        // failed connect is recorded under this label.
        QString statement = "Connect to " + m_sqlDBDestination;
        try {
            Connection& dest = destination();
            statement = QStringLiteral("START TRANSACTION");
            dest.execute(statement);
            if (deleteDestData) {
                statement = "Delete from " + name;
                dest.execute(statement);
            }
            if (rows.isOpen())
                rows.moveFirst();
            for (; rows.isOpen() && !rows.eof(); rows.moveNext()) {
                showProgress(progress, transferOpt);
                statement = head + " " + insertValues(rows, fields);
                m_sql = statement;
                dest.execute(statement);
            }
            statement = QStringLiteral("COMMIT");
            dest.execute(statement);
            return;
        } catch (const QelError& e) {
            // Dropping the connection rolls the table back: the destination keeps what it held.
            if (!retryDestination(statement, e.description()))
                return;
        }
    }
}

void clsTransData::doRequestUpdateAfterCopy()
{
    // The faculty table lives in the reference database of the destination server.
    const QString destDb = m_sqlDBDestination;
    m_sqlDBDestination = installation().referenceDb;
    m_destConn.reset();
    m_sql = "update afaculty set faLastUpdate = " + modMain::quoteSql(requestUpdateTimeStamp()) +
            ", faRequestUpdate = 1 where faName = " + modMain::quoteSql(m_facultyCode);
    for (;;) {
        try {
            destination().execute(m_sql);
            break;
        } catch (const QelError& e) {
            // Retries follow the same rule and share the same counter as the table copies.
            if (!retryDestination(m_sql, e.description()))
                break;
        }
    }
    m_destConn.reset();
    m_sqlDBDestination = destDb;
}

void clsTransData::doUpdateBackupInifo(const QString& sem, const QString& dbName, const QString& dateTime)
{
    m_sql = "insert into backupinfo (backDateTime, sem, DBServerName) values (" +
            modMain::quoteSql(dateTime) + ", " + modMain::quoteSql(sem) + ", " + modMain::quoteSql(dbName) +
            ")";
    // The values are quoted, so all three go in as text.
    openAccessRecordset(m_sql);
}

bool clsTransData::isBackupSemSimilarToSvr(const QString& accessFile)
{
    // A different file path closes the open file so that the next access opens the new one.
    if (m_accessFile != accessFile)
        m_accessConn.reset();
    m_accessFile = accessFile;
    m_sql = QStringLiteral("select sem, DBServerName from backupInfo");
    RowSet rows = openAccessRecordset(m_sql);
    // A backup file without any backupInfo row never counts as similar.
    if (!rows.isOpen() || rows.eof())
        return false;
    // Only the first row is compared, and the comparison is exact and case-sensitive.
    const bool similar = rows.text(QStringLiteral("DBServerName")) == gLatestDB;
    rows.close();
    return similar;
}
