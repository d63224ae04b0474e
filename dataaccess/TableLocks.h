#pragma once

#include <QString>
#include <QStringList>

#include "platform/Connection.h"

// Named locks of the server, one per database and table ("database.table"), that serialise the
// steps of any client that draw a table's ids as maximum plus one or check before they insert.
// Several are taken in name order, so that two holders of some of the same never wait on each
// other for ever; a lock not had within the wait is refused in words.
//
// A session that holds locks or an open transaction first gets the installation's lock lifetime as
// its idle limit (the server's wait_timeout): a client that stops answering (a laptop suspended in
// the middle of a save) loses them that long after its last request, instead of after the server's
// own limit of hours. While the client works, its other statements keep such a session alive
// (Connection::keepAlive).
namespace TableLocks
{
// The installation's lock lifetime in seconds.
int lifetime();
// The statement that gives a session the lock lifetime as its idle limit.
QString lifetimeStatement();
// Sends it on an open connection and keeps the connection alive while the client works.
void limitLifetime(Connection& c);
// Takes on the connection the locks of those tables of the database that are not in held;
// returns the names taken.
QStringList take(Connection& c, const QString& database, QStringList tables, const QStringList& held = {});
// Releases the names in one statement; endLifetime: the session gets the server's own idle limit
// back in the same statement.
void release(Connection& c, const QStringList& names, bool endLifetime = false);
} // namespace TableLocks

// The locks of tables held for the life of the object on a connection of its own to that server,
// for steps whose statements run on connections opened per statement (the central server's
// databases, another timetable database). Closing the connection releases them.
class TableLockHold
{
public:
    TableLockHold(const QString& server, const QString& database, const QStringList& tables);
    TableLockHold(const TableLockHold&) = delete;
    TableLockHold& operator=(const TableLockHold&) = delete;

private:
    Connection m_connection;
};

// The server lock of the login faculty's change tables for the registration system (their
// aChanges_ tables in the faculty's data database), on a connection of its own: every writer of
// change rows holds it from its first row to the request flag, and the pending-transfer check while
// it reads and clears them, so that the check never clears rows whose flag it has not yet seen.
TableLockHold changeTablesLock();
