#pragma once

#include <QString>
#include <QStringList>

#include "platform/Connection.h"

// Named locks of the server, one per database and table ("database.table"), that serialise the
// steps of any client that draw a table's ids as maximum plus one or check before they insert.
// Several are taken in name order, so that two holders of some of the same never wait on each
// other for ever; a lock not had within the wait is refused in words.
namespace TableLocks
{
// Takes on the connection the locks of those tables of the database that are not in held;
// returns the names taken.
QStringList take(Connection& c, const QString& database, QStringList tables, const QStringList& held = {});
void release(Connection& c, const QStringList& names);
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
