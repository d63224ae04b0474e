#include "administration/clsCreateDB.h"

#include <QCursor>
#include <QLineEdit>

#include "common/HourglassGuard.h"
#include "common/InstallationSettings.h"
#include "common/LoginState.h"
#include "common/PasswordHash.h"
#include "db/TimetableSchema.h"
#include "login/ModData.h"
#include "login/aModLogin.h"
#include "login/modMain.h"
#include "platform/Connection.h"
#include "platform/ConnectionString.h"
#include "platform/QelError.h"
#include "platform/SqlNames.h"
#include "view/MainWindowState.h"
#include "view/frmMain2.h"

namespace
{
// The server's number for CREATE DATABASE of a name that exists.
constexpr long kDatabaseExists = 1007;

struct Step {
    const char* table;
    int progress;
};

// The tables of a timetable database in their order of creation, with the progress after each.
constexpr Step kTableSteps[] = {
    {"aAdminData", 13},
    {"aClashInfo", 15},
    {"aCourseGroup", 17},
    {"aCrsGrpProg", 20},
    {"aCrsGrpSlotSbj", 23},
    {"aEquivalentCode", 25},
    {"aInstructionType", 27},
    {"aProgram", 30},
    {"aPTSlot", 33},
    {"aTime", 35},
    {"Grp", 37},
    {"Room", 40},
    {"Slot_Grp", 42},
    {"Slot_Room", 45},
    {"Slot_Sbj", 47},
    {"Slot_Staff", 50},
    {"Staff", 53},
    {"Subject", 55},
};

struct Copy {
    const char* table;
    const char* columns;
    int progress;
};

// The reference data a new semester starts with, ids kept; the other tables start empty.
constexpr Copy kCopies[] = {
    {"aAdminData", "adParam, adValue, campus, faculty", 58},
    {"aInstructionType", "itId, itType, itDescription", 60},
    {"aProgram", "prgId, prgProgram, prgDescription, prgfaName", 65},
    {"aTime", "tmId, tmName, tmStart, tmLength, campus, faculty", 70},
    {"Grp", "Grp_ID, Grp, Description, campus, faculty", 75},
    {"Room", "Room_ID, Room, Capacity, Description, campus, faculty", 80},
    {"Staff",
     "Staff_ID, Staff_Num, Name, Staff_No, Status, FacBranch, stfDepartmentCode, stfPwd, stfPrivilege, "
     "stfUserGrp, stfJobCategory, campus, faculty",
     85},
    {"Subject", "Sbj_ID, Sbj_Code, Sbj_Name, Crd_Hrs, crsstfId, crsOpenForReg", 90},
    {"aEquivalentCode", "ecCrsId, ecEqCrsCode", 95},
};

// A connection of the creation's own to a database of the current server, as the application login.
void openOwn(Connection& c, const QString& database)
{
    const InstallationSettings& s = installation();
    c.setReadTimeout(ModData::readTimeout());
    c.open(ConnectionString::build(gServer, s.appLogin, database, s.appPassword));
}
} // namespace

void clsCreateDB::progress(int value)
{
    if (m_progress)
        m_progress(value);
}

bool clsCreateDB::isregmasterDBCreator()
{
    gSQL = "select dbcreator from syslogins where loginname = " +
           modMain::quoteSql(installation().regmasterLogin);
    const RowSet rows = ModData::getRecordset(gSQL, QStringLiteral("master"));
    return !rows.eof() && rows.field("dbcreator").toInt() == 1;
}

bool clsCreateDB::isATADataHasBeenTransferred()
{
    gSQL = "select * from ATA_" + facultyTableCode();
    return !modMain::getRecordsetFacultyData(gSQL).eof();
}

bool clsCreateDB::doCreateDB(const QString& newDBName, const QString& dbDescription)
{
    SqlNames::checkDatabaseName(newDBName);
    const ModData::LongTimeout longJob;
    progress(5);
    doEvents();
    doCreateDB_QEL_Local(newDBName);
    try {
        doCopyReferenceData(newDBName);
        // Last: a database is listed in the catalogue only once it is complete.
        doRegisterTimetable(newDBName, dbDescription);
    } catch (...) {
        dropDatabase(newDBName);
        throw;
    }
    setCurrentTimetable(newDBName);
    progress(100);
    return true;
}

void clsCreateDB::doCreateDB_QEL_Local(const QString& newDBName)
{
    SqlNames::checkDatabaseName(newDBName);
    {
        Connection master;
        openOwn(master, QStringLiteral("master"));
        gSQL = "CREATE DATABASE " + newDBName;
        try {
            master.execute(gSQL);
        } catch (const QelError& e) {
            // A name already taken is another's database; anything else failed after it was made
            // (the procedures) or left nothing.
            if (e.number() != kDatabaseExists)
                dropDatabase(newDBName);
            throw;
        }
    }
    progress(10);
    try {
        const TimetableSchema schema(newDBName);
        Connection db;
        openOwn(db, newDBName);
        for (const Step& step : kTableSteps) {
            schema.createTable(db, QString::fromLatin1(step.table));
            progress(step.progress);
        }
    } catch (...) {
        dropDatabase(newDBName);
        throw;
    }
}

void clsCreateDB::doCopyReferenceData(const QString& newDBName)
{
    for (const Copy& copy : kCopies) {
        const QString table = QString::fromLatin1(copy.table);
        const QString columns = QString::fromLatin1(copy.columns);
        gSQL = "insert into " + newDBName + ".dbo." + table + " (" + columns + ") select " + columns +
               " from " + table;
        ModData::getRecordset(gSQL);
        progress(copy.progress);
    }
}

qint32 clsCreateDB::getNewTimetableId()
{
    // Inside the registration's transaction: the locking read holds off another client's row.
    gSQL = "select max(ttId) as maxttId from atimetable for update";
    const RowSet rows = ModData::getRecordsetDBManager(gSQL);
    if (rows.eof() || rows.isNull("maxttId"))
        return 1;
    return qint32(rows.field("maxttId").toLongLong()) + 1;
}

void clsCreateDB::doRegisterTimetable(const QString& newDBName, const QString& dbDescription)
{
    ModData::getRecordsetDBManager(QStringLiteral("START TRANSACTION"));
    try {
        const qint32 id = getNewTimetableId();
        gSQL = "insert into atimetable (ttId, ttName, ttDBName) values (" + QString::number(id) + ", " +
               modMain::quoteSql(dbDescription) + ", " + modMain::quoteSql(newDBName) + ")";
        ModData::getRecordsetDBManager(gSQL);
        ModData::getRecordsetDBManager(QStringLiteral("COMMIT"));
    } catch (...) {
        // Closing the connection rolls the transaction back on the server.
        ModData::closeDBManagerConnection();
        throw;
    }
}

void clsCreateDB::setCurrentTimetable(const QString& newDBName)
{
    gDBName = newDBName;
    gOpenedDB = newDBName;
    gLatestDB = newDBName;
    // The kept connection still points at the previous database: the next statement opens it anew.
    ModData::closeTimetableConnection();
    const QString faculty = frmMain2::instance().txtUserFaculty->text();
    aModLogin::doApplyPrivilege(MainWindowState::userName(), faculty, faculty, QString());
}

void clsCreateDB::dropDatabase(const QString& newDBName)
{
    try {
        Connection master;
        openOwn(master, QStringLiteral("master"));
        master.executeNative("DROP DATABASE IF EXISTS `" + newDBName + "`");
    } catch (const QelError&) {
        // The error that stopped the creation is the one to report.
    }
}

void clsCreateDB::doEnsureAdminUser()
{
    const InstallationSettings& s = installation();
    if (s.defaultAdminNumber.isEmpty() || s.defaultAdminPassword.isEmpty())
        throw QelError(-1, "No default administrator is set for this installation.", "clsCreateDB");
    gSQL = "select Staff_ID from Staff where Staff_Num = " + modMain::quoteSql(s.defaultAdminNumber);
    if (!modMain::getRecordsetSyncSource(gSQL).eof())
        return;
    gSQL = "select Staff_ID, FacBranch, stfDepartmentCode, stfUserGrp from Staff order by Staff_ID desc";
    const RowSet first = modMain::getRecordsetSyncSource(gSQL);
    if (first.eof())
        return;
    const auto textOrNull = [&](const char* field) {
        return first.isNull(field) ? QStringLiteral("NULL") : modMain::quoteSql(first.text(field));
    };
    gSQL = "insert into Staff (Staff_ID, Staff_Num, Name, Staff_No, Status, FacBranch, stfDepartmentCode, "
           "stfUserGrp, stfPwd, stfPrivilege, campus, faculty) values (" +
           QString::number(first.field("Staff_ID").toLongLong() + 1) + ", " +
           modMain::quoteSql(s.defaultAdminNumber) + ", 'administrator', '123', 'Full Time', " +
           textOrNull("FacBranch") + ", " + textOrNull("stfDepartmentCode") + ", " +
           textOrNull("stfUserGrp") + ", " + modMain::quoteSql(PasswordHash::make(s.defaultAdminPassword)) +
           ", 3, " + QString::number(gCampusId) + ", " + QString::number(gFacultyId) + ")";
    modMain::getRecordsetSyncSource(gSQL);
    // The statement held a password.
    gSQL.clear();
}
