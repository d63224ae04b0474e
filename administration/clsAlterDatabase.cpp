/*
 * Applies the pending schema alterations to every semester database in the catalogue.
 * setDataUpdateHistory collects the active alteration ids in the central header that have no
 * detail row for this faculty branch yet. doAlterDatabase holds a lock on the reference
 * aAlterDataBaseDtl table and reloads the pending ids and database names under it. It refuses with
 * 1 unless the regmaster login owns every database. It then runs alteration 1 (staff job category)
 * or 2 (program table sync) on all databases and records each one centrally once its work has
 * returned.
 */
#include "administration/clsAlterDatabase.h"

#include "common/InstallationSettings.h"
#include "common/LoginState.h"
#include "dataaccess/ModData.h"
#include "dataaccess/TableLocks.h"
#include "dataaccess/modMain.h"
#include "platform/SqlNames.h"

namespace
{
// The column names of a table of a database, as sp_columns lists them.
QStringList columnNames(const QString& table, const QString& dbName)
{
    // A missing table yields an empty list, which doSyncProgramTable uses to skip that database.
    gSQL = "sp_columns " + modMain::quoteSql(table);
    QStringList names;
    for (RowSet rows = ModData::getRecordset(gSQL, dbName); !rows.eof(); rows.moveNext())
        names << rows.text("COLUMN_NAME").trimmed();
    return names;
}

qint32 firstNumber(const RowSet& rows, const char* field)
{
    // Both an empty result and a null field give 0.
    return rows.eof() || rows.isNull(field) ? 0 : qint32(rows.field(field).toLongLong());
}

QString literalOrNull(const RowSet& rows, const char* field)
{
    // A null value is written as the bare NULL keyword, and any other value as a quoted text.
    return rows.isNull(field) ? QStringLiteral("NULL") : modMain::quoteSql(rows.text(field));
}
} // namespace

void clsAlterDatabase::setDataUpdateHistory()
{
    // The list is cleared so that a second call does not add the same ids again.
    m_adbId.clear();
    gSQL = "select adbId from aAlterDataBaseHdr where adbActive = 1";
    for (RowSet active = modMain::getRecordsetCentral(gSQL); !active.eof(); active.moveNext()) {
        const qint32 id = qint32(active.field("adbId").toLongLong());
        gSQL = "select adbdadbId from aAlterDataBaseDtl where adbdadbId = " + QString::number(id) +
               " and adbdfaCode = " + modMain::quoteSql(gFacultyBranchCode);
        if (modMain::getRecordsetCentral(gSQL).eof())
            m_adbId << id;
    }
    m_adbIdCnt = qint16(m_adbId.size());
}

qint16 clsAlterDatabase::doAlterDatabase()
{
    // One upgrade at a time on the installation, the pending list read again under its lock: two
    // administrators starting at once never both alter a database or record an alteration twice.
    const TableLockHold lock(installation().serverAddress, installation().referenceDb,
                             {QStringLiteral("aAlterDataBaseDtl")});
    // The pending ids and the database names are read only after the lock is held.
    setDataUpdateHistory();
    doLoadLstOfSemester();
    // The ownership check runs for every database before any alteration, so a refusal leaves all
    // databases unchanged.
    for (const QString& dbName : m_dbName)
        if (!isRegmasterDBOwner(dbName))
            return 1;
    for (const qint32 id : m_adbId) {
        // Ids other than 1 and 2 are skipped and are not recorded as done.
        if (id == 1)
            doAddStaffJobCategory();
        else if (id == 2)
            doSyncProgramTable();
        else
            continue;
        // An alteration is recorded only after its work has returned for every database.
        setAlterationDone(id);
    }
    return 0;
}

void clsAlterDatabase::doLoadLstOfSemester()
{
    m_dbName.clear();
    gSQL = "select ttName, ttDBName from atimetable";
    for (RowSet rows = ModData::getRecordsetDBManager(gSQL); !rows.eof(); rows.moveNext()) {
        const QString name = rows.text("ttDBName").trimmed();
        // A catalogue name becomes the database of a connection.
        SqlNames::checkDatabaseName(name);
        m_dbName << name;
    }
}

bool clsAlterDatabase::isRegmasterDBOwner(const QString& dbName)
{
    // Ownership is checked in a chain. The db_owner role uid is read in the database, the login's
    // suid in master, and the login's user uid in the database. Finally a sysmembers row must join
    // that user to the role. Any missing row yields 0 for its step.
    gSQL = "select uid from sysusers where name = 'db_owner'";
    const qint32 ownerRole = firstNumber(ModData::getRecordset(gSQL, dbName), "uid");
    gSQL = "select suid from syslogins where name = " + modMain::quoteSql(installation().regmasterLogin);
    const qint32 suid = firstNumber(ModData::getRecordset(gSQL, QStringLiteral("master")), "suid");
    gSQL = "select uid from sysusers where suid = " + QString::number(suid);
    const qint32 uid = firstNumber(ModData::getRecordset(gSQL, dbName), "uid");
    gSQL = "select memberuid from sysmembers where memberuid = " + QString::number(uid) +
           " and groupuid = " + QString::number(ownerRole);
    return !ModData::getRecordset(gSQL, dbName).eof();
}

void clsAlterDatabase::doAddStaffJobCategory()
{
    for (const QString& dbName : m_dbName) {
        // A database that already has the column is left as is, so its existing values are not
        // overwritten with AKADEMIK.
        if (columnNames(QStringLiteral("staff"), dbName).contains("stfJobCategory", Qt::CaseInsensitive))
            continue;
        gSQL = "ALTER TABLE staff ADD stfJobCategory char(50) NULL";
        ModData::getRecordset(gSQL, dbName);
        // Every staff row of the altered database gets 'AKADEMIK'.
        gSQL = "update staff set stfJobCategory = 'AKADEMIK'";
        ModData::getRecordset(gSQL, dbName);
    }
}

void clsAlterDatabase::doSyncProgramTable()
{
    for (const QString& dbName : m_dbName) {
        const QStringList columns = columnNames(QStringLiteral("aProgram"), dbName);
        // A database without an aProgram table is skipped.
        if (columns.isEmpty())
            continue;
        if (!columns.contains("prgfaName", Qt::CaseInsensitive)) {
            gSQL = "ALTER TABLE aProgram ADD prgfaName char(2) NULL";
            ModData::getRecordset(gSQL, dbName);
        }
        // New program ids are drawn as maximum plus one, under the lock the program window takes.
        const TableLockHold lock(gServer, dbName, {QStringLiteral("aProgram")});
        gSQL = "select prgProgram, prgDescription, prgfaName from aProgram";
        for (RowSet central = modMain::getRecordsetCentral(gSQL); !central.eof(); central.moveNext()) {
            const QString code = central.text("prgProgram");
            // A central program whose code exists locally is updated; otherwise it is inserted
            // with the next free id.
            if (isProgramExist(code, dbName)) {
                gSQL = "update aProgram set prgDescription = " +
                       modMain::quoteSql(central.text("prgDescription")) +
                       ", prgfaName = " + literalOrNull(central, "prgfaName") +
                       " where prgProgram = " + modMain::quoteSql(code);
            } else {
                gSQL = "insert into aProgram (prgId, prgProgram, prgDescription, prgfaName) values (" +
                       QString::number(getNewProgramId(dbName)) + ", " + modMain::quoteSql(code) + ", " +
                       modMain::quoteSql(central.text("prgDescription")) + ", " +
                       literalOrNull(central, "prgfaName") + ")";
            }
            ModData::getRecordset(gSQL, dbName);
        }
        // Rows still without a faculty name, such as local-only programs or central rows whose
        // value is null, get 'NA'.
        gSQL = "update aProgram set prgfaName = 'NA' where prgfaName is null";
        ModData::getRecordset(gSQL, dbName);
    }
}

qint32 clsAlterDatabase::getNewProgramId(const QString& dbName)
{
    gSQL = "select max(prgId) as maxprgId from aProgram";
    // On an empty table, max gives null, firstNumber turns it into 0 and the first id is 1.
    return firstNumber(ModData::getRecordset(gSQL, dbName), "maxprgId") + 1;
}

bool clsAlterDatabase::isProgramExist(const QString& programCode, const QString& dbName)
{
    gSQL = "select prgId from aProgram where prgProgram = " + modMain::quoteSql(programCode);
    return !ModData::getRecordset(gSQL, dbName).eof();
}

void clsAlterDatabase::setAlterationDone(qint32 adbId)
{
    gSQL = "insert into aAlterDataBaseDtl (adbdadbId, adbdfaCode) values (" + QString::number(adbId) + ", " +
           modMain::quoteSql(gFacultyBranchCode) + ")";
    // The record goes to the central database and keys on the faculty branch code, which is what
    // setDataUpdateHistory checks against.
    modMain::getRecordsetCentral(gSQL);
}
