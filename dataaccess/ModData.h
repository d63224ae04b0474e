#pragma once

#include <QString>

#include "platform/RowSet.h"

class Connection;

// The text of the statement being built: every query builder puts the complete statement here and
// passes it to a query function.
extern QString gSQL;

// Query functions of the timetable, staging, catalogue and academic databases. None handles
// errors: a connection or statement error reaches the caller as QelError.
namespace ModData
{
// Current timetable database; with a database name, one statement on that database.
RowSet getRecordset(const QString& statement, const QString& database = {});
RowSet getRecordsetCurrent(const QString& statement);
RowSet getRecordsetDBManager(const QString& statement);
RowSet getRecordsetAcademic(const QString& statement);
// The server's system administrator login with gSaPassword on "master"; never raises.
bool isSaLoginValid();

// For its life, the query functions' connections wait for the server up to the installation's
// command timeout instead of the interactive read timeout: each long job (database creation, the
// transfer, the import, the upload, the copy) starts with one. The kept connections take the
// timeout in force at its start and at its end, without being opened again.
class LongTimeout
{
public:
    LongTimeout();
    ~LongTimeout();
    LongTimeout(const LongTimeout&) = delete;
    LongTimeout& operator=(const LongTimeout&) = delete;
};
// The seconds a connection opened now waits for the server: what a job's own connections take.
int readTimeout();
// Opens c on that server with the application login and its default database, as a connection of
// the caller's own (for locks held across statements on connections opened per call).
void openOwnConnection(Connection& c, const QString& server);
// Opens the faculty's data database anew on its connection (connFacultyData), for a transaction
// of its own (TimetableTransaction).
Connection& openFacultyDataConnection();

// Closes a connection that the timetable choice (or a test) wants reopened on its next use.
void closeTimetableConnection();
void closeDBManagerConnection();
// Closes and forgets every connection (a fresh start of the process, for tests).
void resetConnections();

// The process-wide connections, each created on first use.
Connection& connTimetable();
Connection& connCurrent();
Connection& connFacultyData();
Connection& connCentral();
Connection& connDBManager();
Connection& connSyncSource();
} // namespace ModData
