/*
 * Copies a semester timetable database's tables into a backup file, and reads the catalogue's
 * semesters and settings from a file. Each statement is first put in gSQL, and getSourceRs or
 * getTargetRs then sends it to the server or to the file according to m_direction: a backup reads
 * the server and writes the file, while a restore reads the file. doBackupData keeps one server
 * connection and the file open for its whole run, and doCopyTable reads each table with select *
 * and writes one insert per row, reporting progress through the callback. Outside a backup, each
 * statement opens its own connection or file.
 */
#include "administration/clsBackup.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include "common/EventLoopPacer.h"
#include "common/HourglassGuard.h"
#include "common/InstallationSettings.h"
#include "common/LoginState.h"
#include "common/Numbers.h"
#include "common/OneBased.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"
#include "platform/BackupFile.h"
#include "platform/Connection.h"
#include "platform/ConnectionString.h"
#include "platform/QelError.h"
#include "platform/SqlNames.h"

namespace
{
// The longest the rows of a table are copied without the event loop running, in milliseconds.
constexpr qint64 kProgressEveryMs = 200;

// The file library's codes of a file that is no database of its kind, or a damaged one, and of a
// statement that names what the file lacks.
constexpr long kSqlError = 1;
constexpr long kCorrupt = 11;
constexpr long kNotADatabase = 26;
// How a value is written: N bare as its decimal text, T as a quoted literal.
enum Kind { N, T };

// name is read from the source row and written as the target column of the same name, and kind
// chooses how its value is written.
struct Column {
    const char* name;
    Kind kind;
};

QString numberText(const QVariant& value)
{
    // A NULL number stays NULL: an empty place in the statement is no value at all.
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    // Integers are written as plain decimal text, and doubles in the shortest form that reads back
    // to the same value, so 0.1 is written as "0.1".
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        // A number kept as text (Slot_Staff.sstId): only a number may stand bare in the statement.
        return QString::number(Numbers::toDouble(value.toString()), 'g', QLocale::FloatingPointShortest);
    }
}

// Numbers go through numberText, and everything else becomes a literal quoted by quoteSql.
QString valueText(const QVariant& value, Kind kind)
{
    return kind == N ? numberText(value) : modMain::quoteSql(value.toString());
}
} // namespace

// One copied table: where it is read, where it is written, and the columns written in order.
struct clsBackup::Table {
    QString source;
    // Differs from source only for the central course table, whose table in the file has the
    // three-part name wrapped in brackets.
    QString target;
    QVector<Column> columns;
    // aCrsGrpProg: cgpId is a running number from 1 in read order, not the source's value.
    bool runningNumber = false;
};

// Defined here, where BackupFile and Connection are complete types, as the unique_ptr members need
// for their deletion.
clsBackup::clsBackup() = default;
clsBackup::~clsBackup() = default;

QString clsBackup::getsemName(int dataIndex) const
{
    return oneBased(m_semName, dataIndex, "clsBackup");
}

QString clsBackup::getdbaseName(int dataIndex) const
{
    return oneBased(m_dbaseName, dataIndex, "clsBackup");
}

void clsBackup::doLoadLstOfSemester()
{
    // The catalogue's rows come in read order, and both lists are cleared first so that a reload
    // replaces them instead of appending.
    gSQL = QStringLiteral("Select ttName, ttDBName From atimetable");
    RowSet rs = ModData::getRecordsetDBManager(gSQL);
    m_semName.clear();
    m_dbaseName.clear();
    // A rowset that did not open gives an empty catalogue and a semCnt of 0.
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        m_semName << rs.text("ttName");
        m_dbaseName << rs.text("ttDBName");
    }
    m_semCnt = qint16(m_semName.size());
}

RowSet clsBackup::runOnServer(const QString& database)
{
    // During a backup, statements for the source database reuse its open connection.
    if (m_source && m_source->isOpen() && database == m_sourceDBName)
        return m_source->execute(gSQL);
    // Any other database gets a connection of its own as the application login, with the
    // installation's command timeout, after its name passes the check.
    SqlNames::checkDatabaseName(database);
    const InstallationSettings& s = installation();
    Connection c;
    c.setReadTimeout(installation().commandTimeout);
    c.open(ConnectionString::build(gServer, s.appLogin, database, s.appPassword));
    return c.execute(gSQL);
}

RowSet clsBackup::runOnFile()
{
    try {
        // During a backup the open file is reused for its own path; otherwise the file is opened
        // per statement with the installation's backup password.
        if (m_file && m_file->isOpen() && m_file->path() == m_accessFile)
            return m_file->execute(gSQL);
        BackupFile file;
        file.open(m_accessFile, installation().backupPassword);
        return file.execute(gSQL);
    } catch (const QelError& e) {
        // Junk, an empty file or one cut short: the file library's own words say nothing to the user.
        // A file read for a restore that lacks what every backup has is no backup either.
        const bool lacking =
            m_direction == Direction::Restore && e.number() == kSqlError &&
            (e.description().contains("no such table") || e.description().contains("no such column"));
        const bool notABackup = e.number() == kNotADatabase || e.number() == kCorrupt || lacking;
        if (!notABackup)
            throw;
        // Only the text changes: the file library's error number and source go on with the new
        // message.
        throw QelError(e.number(),
                       "The file " + QFileInfo(m_accessFile).fileName() +
                           " is not a backup file of QEL or it is damaged.",
                       e.source());
    }
}

RowSet clsBackup::getSourceRs()
{
    // Backup reads the server's sourceDBName, and restore reads the file.
    return m_direction == Direction::Backup ? runOnServer(m_sourceDBName) : runOnFile();
}

RowSet clsBackup::getTargetRs()
{
    // Backup writes the file, and restore writes the login's database gDBName.
    return m_direction == Direction::Backup ? runOnFile() : runOnServer(gDBName);
}

void clsBackup::doUpdateBackupInfo(const QString& sem, const QString& dateTime)
{
    // In the backup direction the target is the file at m_accessFile, so this should follow
    // doBackupData, which leaves that path set; the update has no where clause and sets every
    // backupinfo row.
    m_direction = Direction::Backup;
    gSQL = "update backupinfo set backDateTime = " + modMain::quoteSql(dateTime) +
           ", sem = " + modMain::quoteSql(sem) + ", DBServerName = " + modMain::quoteSql(m_sourceDBName);
    getTargetRs();
}

bool clsBackup::isBackupSemSimilarToSvr(const QString& accessFile)
{
    m_accessFile = accessFile;
    // Restore makes the file the source side.
    m_direction = Direction::Restore;
    gSQL = QStringLiteral("select sem, DBServerName from backupinfo");
    RowSet rs = getSourceRs();
    if (!rs.isOpen() || rs.eof())
        return false;
    // An unreadable or empty backupinfo gives false; otherwise the stored name must match gDBName
    // exactly.
    return rs.text("DBServerName") == gDBName;
}

bool clsBackup::isBackupBelongsToUserFaculty(const QString& accessFile)
{
    m_accessFile = accessFile;
    m_direction = Direction::Restore;
    gSQL = QStringLiteral("select adValue from aAdminData where adParam = 'FacultyBranchCode'");
    RowSet rs = getSourceRs();
    if (!rs.isOpen() || rs.eof())
        return false;
    // The file's FacultyBranchCode setting is compared with the login's code, and a missing row
    // gives false.
    return rs.text("adValue") == gFacultyBranchCode;
}

bool clsBackup::isFileConfigCurrent()
{
    // In the backup direction the file is the target side.
    m_direction = Direction::Backup;
    m_accessFile = installation().backupTemplatePath();
    gSQL = QStringLiteral("select * from backupinfo");
    RowSet rs = getTargetRs();
    if (!rs.isOpen() || rs.eof())
        return false;
    // The column is found by name, so a template without FileConfiguration gives false instead of
    // an error.
    const int field = rs.columns().indexOf(QStringLiteral("FileConfiguration"));
    return field >= 0 && rs.field(field).toString() == QStringLiteral("1.0");
}

void clsBackup::showProgress(const Table& table, int number, int count)
{
    // With table Slot_Sbj as number 13 of 18, the text is "Slot_Sbj (13 of 18)"; the event loop
    // runs even when no callback is set.
    if (m_progress)
        m_progress(table.source + " (" + QString::number(number) + " of " + QString::number(count) + ")");
    doEvents();
}

void clsBackup::doCopyTable(const Table& table, int number, int count)
{
    // Shown before the select, so that a slow read already names its table.
    showProgress(table, number, count);
    gSQL = "select * from " + table.source;
    RowSet rs = getSourceRs();
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    QStringList names;
    for (const Column& c : table.columns)
        names << QString::fromLatin1(c.name);
    // The column list and insert prefix are built once per table, in the order of the Table's
    // columns.
    const QString insert = "insert into " + table.target + " (" + names.join(", ") + ") values (";
    // 32-bit: a semester may hold more than 32,767 program rows.
    qint32 runningNumber = 0;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        QStringList values;
        for (const Column& c : table.columns) {
            // Only aCrsGrpProg's first column is replaced: source rows with cgpId 5, 9 and 12 are
            // written as 1, 2 and 3.
            if (table.runningNumber && values.isEmpty())
                values << QString::number(++runningNumber);
            else
                values << valueText(rs.field(QString::fromLatin1(c.name)), c.kind);
        }
        gSQL = insert + values.join(", ") + ")";
        // One insert per row; during doBackupData they all run inside the file's single
        // transaction.
        getTargetRs();
        // Checked after each row, so progress is shown about every 200 ms, plus the time of one
        // insert.
        if (sinceProgress.elapsed() >= kProgressEveryMs) {
            showProgress(table, number, count);
            sinceProgress.restart();
        }
    }
}

void clsBackup::doBackupData(const QString& targetDB)
{
    // The 18 tables are copied in this order, and their position gives the "n of 18" of the
    // progress text.
    static const QVector<Table> tables = {
        {"aAdminData", "aAdminData", {{"adParam", T}, {"adValue", T}}},
        {"aClashInfo",
         "aClashInfo",
         {{"ciId", N}, {"ciCrsId1", N}, {"cigrpId1", N}, {"cicrsId2", N}, {"cigrpId2", N}}},
        {"aCourseGroup",
         "aCourseGroup",
         {{"cgId", N},
          {"cgCrsId", N},
          {"cgGrpId", N},
          {"cgMaxStud", N},
          {"cgGrpStatus", T},
          {"cgOpenReg", T},
          {"cgModeOfStudy", T}}},
        {"aCrsGrpProg", "aCrsGrpProg", {{"cgpId", N}, {"cgpcgId", N}, {"cgpPrgId", N}}, true},
        {"aCrsGrpSlotSbj", "aCrsGrpSlotSbj", {{"cgsscgId", N}, {"cgssSlotSbjId", N}}},
        {"aEquivalentCode", "aEquivalentCode", {{"ecCrsId", N}, {"ecEqCrsCode", T}}},
        {"aInstructionType", "aInstructionType", {{"itId", N}, {"itType", T}, {"itDescription", T}}},
        {"aProgram", "aProgram", {{"prgId", N}, {"prgProgram", T}, {"prgDescription", T}}},
        {"aPTSlot", "aPTSlot", {{"ptsSlotSbjId", N}, {"ptsStaffId", N}, {"ptsSlotPos", N}}},
        {"aTime", "aTime", {{"tmId", N}, {"tmName", T}, {"tmStart", T}, {"tmLength", T}}},
        {"Slot_Grp", "Slot_Grp", {{"SbjSlot_ID", N}, {"Grp_ID", N}}},
        {"Slot_Room", "Slot_Room", {{"SbjSlot_ID", N}, {"Room_ID", N}}},
        {"Slot_Sbj",
         "Slot_Sbj",
         {{"SbjSlot_ID", N},
          {"Sbj_ID", N},
          {"DayIndex", N},
          {"StartIndex", N},
          {"EndIndex", N},
          {"Status", N},
          {"ssWeight", N},
          {"ssitId", N},
          {"ssusIdCreate", N},
          {"ssusIdModified", N},
          {"ssDateCreate", T},
          {"ssDateModified", T}}},
        {"Slot_Staff", "Slot_Staff", {{"sstId", N}, {"SbjSlot_ID", N}, {"Staff_ID", N}, {"sstNoOfWeek", T}}},
        // The central course table, by its three-part name on the semester database's connection;
        // in the file its table carries that name whole.
        {"qeltest.dbo.subject",
         "[qeltest.dbo.subject]",
         {{"Sbj_ID", N},
          {"Sbj_Code", T},
          {"Sbj_Name", T},
          {"Crd_Hrs", N},
          {"crsstfId", N},
          {"crsOpenForReg", N}}},
        {"Staff",
         "Staff",
         {{"Staff_ID", N},
          {"Staff_Num", T},
          {"FacBranch", T},
          {"Name", T},
          {"Staff_No", T},
          {"Status", T},
          {"stfDepartmentCode", T},
          {"stfPwd", T},
          {"stfPrivilege", N},
          {"stfUserGrp", T}}},
        {"Grp", "Grp", {{"Grp_ID", N}, {"Grp", T}, {"Description", T}}},
        {"Room", "Room", {{"Room_ID", N}, {"Room", T}, {"Capacity", N}, {"Description", T}}},
    };

    const ServerWaitEvents painting;
    m_direction = Direction::Backup;
    m_accessFile = targetDB;
    m_file = std::make_unique<BackupFile>();
    m_file->open(targetDB, installation().backupPassword);
    try {
        SqlNames::checkDatabaseName(m_sourceDBName);
        const InstallationSettings& s = installation();
        m_source = std::make_unique<Connection>();
        m_source->setReadTimeout(installation().commandTimeout);
        m_source->open(ConnectionString::build(gServer, s.appLogin, m_sourceDBName, s.appPassword));
        // The transaction starts only once the source connection is open, and is committed after
        // the last table.
        m_file->begin();
        for (int n = 0; n < tables.size(); ++n)
            doCopyTable(tables[n], n + 1, int(tables.size()));
        m_file->commit();
    } catch (...) {
        // On any failure the file and connection are dropped before the error goes on, so later
        // statements open their own again.
        m_file.reset();
        m_source.reset();
        throw;
    }
    // After a successful backup both are closed, so the doUpdateBackupInfo that follows opens the
    // file afresh.
    m_file.reset();
    m_source.reset();
}

void clsBackup::doRestoreData(const QString& targetDB)
{
    Q_UNUSED(targetDB);
}
