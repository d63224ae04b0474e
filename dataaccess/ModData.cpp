#include "dataaccess/ModData.h"

#include <memory>

#include "common/InstallationSettings.h"
#include "common/LoginState.h"
#include "dataaccess/TimetableTransaction.h"
#include "dataaccess/modMain.h"
#include "platform/Connection.h"
#include "platform/ConnectionString.h"
#include "platform/QelError.h"

QString gSQL;

namespace
{
std::unique_ptr<Connection> gConnTimetable;
std::unique_ptr<Connection> gConnCurrent;
std::unique_ptr<Connection> gConnFacultyData;
std::unique_ptr<Connection> gConnCentral;
std::unique_ptr<Connection> gConnDBManager;
std::unique_ptr<Connection> gConnSyncSource;
// Server and database the open comparison-source connection was made for.
QString gSyncOpenedFor;

Connection& ensure(std::unique_ptr<Connection>& c)
{
    if (!c)
        c = std::make_unique<Connection>();
    return *c;
}

QString appConnectionString(const QString& server, const QString& database)
{
    const InstallationSettings& s = installation();
    return ConnectionString::build(server, s.appLogin, database, s.appPassword);
}

// Long jobs in progress; while there is one, connections take the command timeout.
int gLongJobs = 0;

// Interactive statements wait for the server no longer than the installation's read timeout.
void openWithTimeout(Connection& c, const QString& connectionString)
{
    c.setReadTimeout(ModData::readTimeout());
    c.open(connectionString);
}

// The kept connections take the timeout in force at once, open or not, in a transaction too.
void applyTimeoutToKept()
{
    for (std::unique_ptr<Connection>* kept :
         {&gConnTimetable, &gConnCurrent, &gConnDBManager, &gConnSyncSource})
        if (Connection* c = kept->get())
            c->setReadTimeout(ModData::readTimeout());
}

// Kept connection: opened when closed, then left open. A lost server closes it (Connection), so the
// call after the error opens it again.
RowSet runKept(std::unique_ptr<Connection>& conn, const QString& server, const QString& database,
               const QString& statement)
{
    Connection& c = ensure(conn);
    if (!c.isOpen())
        openWithTimeout(c, appConnectionString(server, database));
    return c.execute(statement);
}
} // namespace

namespace ModData
{

LongTimeout::LongTimeout()
{
    ++gLongJobs;
    applyTimeoutToKept();
}

LongTimeout::~LongTimeout()
{
    --gLongJobs;
    applyTimeoutToKept();
}

int readTimeout()
{
    const InstallationSettings& s = installation();
    return gLongJobs > 0 ? s.commandTimeout : s.readTimeout;
}

RowSet getRecordset(const QString& statement, const QString& database)
{
    Connection& c = ensure(gConnTimetable);
    if (database.isEmpty()) {
        // Whatever database the open connection was opened on is used: a change of gDBName takes
        // effect only when something closed the connection.
        if (!c.isOpen())
            openWithTimeout(c, appConnectionString(gServer, gDBName));
        return c.execute(statement);
    }
    c.close();
    try {
        openWithTimeout(c, appConnectionString(gServer, database));
        RowSet rows = c.execute(statement);
        gConnTimetable.reset();
        return rows;
    } catch (...) {
        // Later statements must never run on the named database.
        gConnTimetable.reset();
        throw;
    }
}

RowSet getRecordsetCurrent(const QString& statement)
{
    return runKept(gConnCurrent, gServer, installation().stagingDb, statement);
}

RowSet getRecordsetDBManager(const QString& statement)
{
    return runKept(gConnDBManager, gServer, installation().catalogueDb, statement);
}

RowSet getRecordsetAcademic(const QString& statement)
{
    Connection& c = ensure(gConnCentral);
    c.close();
    openWithTimeout(c, appConnectionString(installation().serverAddress, installation().academicDb));
    // Left open until the next call of this function or of the reference database's.
    return c.execute(statement);
}

bool isSaLoginValid()
{
    try {
        Connection c;
        openWithTimeout(c, ConnectionString::build(gServer, "sa", "master", gSaPassword));
        return true;
    } catch (const QelError&) {
        return false;
    }
}

void openOwnConnection(Connection& c, const QString& server)
{
    openWithTimeout(c, appConnectionString(server, QString()));
}

Connection& openFacultyDataConnection()
{
    Connection& c = ensure(gConnFacultyData);
    c.close();
    openWithTimeout(c, appConnectionString(installation().serverAddress, gFacultyDataDB));
    return c;
}

void closeTimetableConnection()
{
    if (gConnTimetable)
        gConnTimetable->close();
}

void closeDBManagerConnection()
{
    if (gConnDBManager)
        gConnDBManager->close();
}

void resetConnections()
{
    gConnTimetable.reset();
    gConnCurrent.reset();
    gConnFacultyData.reset();
    gConnCentral.reset();
    gConnDBManager.reset();
    gConnSyncSource.reset();
}

Connection& connTimetable()
{
    return ensure(gConnTimetable);
}
Connection& connCurrent()
{
    return ensure(gConnCurrent);
}
Connection& connFacultyData()
{
    return ensure(gConnFacultyData);
}
Connection& connCentral()
{
    return ensure(gConnCentral);
}
Connection& connDBManager()
{
    return ensure(gConnDBManager);
}
Connection& connSyncSource()
{
    return ensure(gConnSyncSource);
}

} // namespace ModData

namespace modMain
{

namespace
{
// Connection per call: closed first, opened for the statement, closed after.
RowSet runPerCall(std::unique_ptr<Connection>& conn, const QString& database, const QString& statement)
{
    Connection& c = ensure(conn);
    c.close();
    openWithTimeout(c, appConnectionString(installation().serverAddress, database));
    try {
        RowSet rows = c.execute(statement);
        conn.reset();
        return rows;
    } catch (...) {
        conn.reset();
        throw;
    }
}
} // namespace

RowSet getRecordsetFacultyData(const QString& statement)
{
    return runPerCall(gConnFacultyData, gFacultyDataDB, statement);
}

void runFacultyDataTransaction(const QStringList& statements)
{
    runFacultyDataTransaction(statements, {});
}

void runFacultyDataTransaction(const QStringList& statements, const std::function<void()>& between)
{
    TimetableTransaction::runStatements(TimetableTransaction::Database::FacultyData, statements, between);
}

RowSet getRecordsetCentral(const QString& statement)
{
    return runPerCall(gConnCentral, installation().referenceDb, statement);
}

RowSet getRecordsetSyncSource(const QString& statement)
{
    // A new target of the comparison is read on a connection made for it, never on the last one.
    const QString target = gSyncServer + '\n' + gSyncDB;
    if (gConnSyncSource && gConnSyncSource->isOpen() && gSyncOpenedFor != target)
        gConnSyncSource->close();
    gSyncOpenedFor = target;
    return runKept(gConnSyncSource, gSyncServer, gSyncDB, statement);
}

bool isRegmasterLoginValid(const QString& server)
{
    try {
        const InstallationSettings& s = installation();
        Connection c;
        openWithTimeout(
            c, ConnectionString::build(server, s.regmasterLogin, s.catalogueDb, s.regmasterPassword));
        c.close();
        return true;
    } catch (const QelError&) {
        return false;
    }
}

} // namespace modMain
