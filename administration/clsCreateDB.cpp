#include "administration/clsCreateDB.h"

#include <QCryptographicHash>
#include <QCursor>
#include <QLineEdit>

#include "common/HourglassGuard.h"
#include "common/InstallationSettings.h"
#include "common/LoginState.h"
#include "common/PasswordHash.h"
#include "dataaccess/ModData.h"
#include "dataaccess/TableLocks.h"
#include "dataaccess/TimetableTransaction.h"
#include "dataaccess/modMain.h"
#include "db/TimetableSchema.h"
#include "exchange/TransferLock.h"
#include "login/aModLogin.h"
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

// The comment of a database whose creation has not finished: the catalogue row is written last, so
// a marked database that the catalogue does not list was left by a client that died part-way.
const QString kUnfinished = QStringLiteral("QEL: creation not finished");

QString existsMessage(const QString& name)
{
    return "A database named " + name +
           " already exists on the server and is not a timetable that QEL is creating. Nothing was "
           "changed; please ask the administrator of the server about it.";
}

// A connection of the creation's own to a database of the current server, as the application login.
void openOwn(Connection& c, const QString& database)
{
    const InstallationSettings& s = installation();
    c.setReadTimeout(ModData::readTimeout());
    c.open(ConnectionString::build(gServer, s.appLogin, database, s.appPassword));
}
} // namespace

clsCreateDB::clsCreateDB() = default;
clsCreateDB::~clsCreateDB() = default;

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
        {
            Connection db;
            openOwn(db, newDBName);
            setUnfinishedMark(db, newDBName, false);
        }
        // Last: a database is listed in the catalogue only once it is complete.
        doRegisterTimetable(newDBName, dbDescription);
    } catch (...) {
        dropDatabase(newDBName);
        m_creationLock.reset();
        throw;
    }
    m_creationLock.reset();
    setCurrentTimetable(newDBName);
    progress(100);
    return true;
}

void clsCreateDB::doCreateDB_QEL_Local(const QString& newDBName)
{
    SqlNames::checkDatabaseName(newDBName);
    takeCreationLock(newDBName);
    {
        Connection master;
        openOwn(master, QStringLiteral("master"));
        doClearUnfinished(master, newDBName);
        gSQL = "CREATE DATABASE " + newDBName;
        try {
            master.execute(gSQL);
            setUnfinishedMark(master, newDBName, true);
        } catch (const QelError& e) {
            // A name taken meanwhile is another's database; anything else failed after it was made
            // (the procedures, the mark) or left nothing.
            if (e.number() == kDatabaseExists)
                throw QelError(kDatabaseExists, existsMessage(newDBName), "clsCreateDB");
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

void clsCreateDB::takeCreationLock(const QString& newDBName)
{
    if (m_creationLock && m_creationLock->isOpen())
        return;
    // A lock of the server, held by this connection: released when the creation ends or its client
    // dies or stops answering for the lock lifetime, so that a database left marked without it is
    // nobody's work in progress. The creation's own statements keep the connection alive.
    auto lock = std::make_unique<Connection>();
    openOwn(*lock, installation().catalogueDb);
    TableLocks::limitLifetime(*lock);
    const QString name =
        "qel-create-" +
        QString::fromLatin1(
            QCryptographicHash::hash(newDBName.toLower().toUtf8(), QCryptographicHash::Md5).toHex());
    const RowSet got = lock->executeNative("SELECT GET_LOCK(" + modMain::quoteSql(name) + ", 0) AS got");
    if (got.eof() || got.isNull("got") || got.field("got").toInt() != 1)
        throw QelError(-1,
                       "Another user is creating the timetable database " + newDBName +
                           " at this moment. Nothing was changed; please try again when that creation "
                           "has finished.",
                       "clsCreateDB");
    m_creationLock = std::move(lock);
}

void clsCreateDB::doClearUnfinished(Connection& master, const QString& newDBName)
{
    const RowSet found =
        master.executeNative("SELECT SCHEMA_COMMENT FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = " +
                             modMain::quoteSql(newDBName));
    if (found.eof())
        return;
    const RowSet listed =
        master.executeNative("SELECT ttId FROM `" + installation().catalogueDb +
                             "`.atimetable WHERE ttDBName = " + modMain::quoteSql(newDBName));
    if (found.text("SCHEMA_COMMENT") != kUnfinished || !listed.eof())
        throw QelError(kDatabaseExists, existsMessage(newDBName), "clsCreateDB");
    // Left by a creation whose client died: nothing in it is anyone's work.
    master.executeNative("DROP DATABASE `" + newDBName + "`");
}

void clsCreateDB::setUnfinishedMark(Connection& c, const QString& newDBName, bool unfinished)
{
    c.executeNative("ALTER DATABASE `" + newDBName + "` COMMENT " +
                    modMain::quoteSql(unfinished ? kUnfinished : QString()));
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
    // The settings came with the transfer's lock, which may be held here at this moment.
    gSQL = TransferLock::freeRowsStatement(newDBName);
    ModData::getRecordset(gSQL);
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
    TimetableTransaction transaction({}, TimetableTransaction::Database::Catalogue);
    const qint32 id = getNewTimetableId();
    transaction.execute("insert into atimetable (ttId, ttName, ttDBName) values (" + QString::number(id) +
                        ", " + modMain::quoteSql(dbDescription) + ", " + modMain::quoteSql(newDBName) + ")");
    transaction.commit();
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
    // The look-up, the id drawn as maximum plus one and the insert as one step of the staff table.
    const TableLockHold lock(gSyncServer, gSyncDB, {QStringLiteral("Staff")});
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
