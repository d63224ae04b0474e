#include "dataaccess/TableLocks.h"

#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"
#include "platform/QelError.h"

namespace
{
// Seconds a client waits for another client's step on the same table.
constexpr int kLockWaitSeconds = 30;
} // namespace

namespace TableLocks
{

QStringList take(Connection& c, const QString& database, QStringList tables, const QStringList& held)
{
    tables.sort(Qt::CaseInsensitive);
    QStringList taken;
    for (const QString& table : tables) {
        // The database in the server's own spelling (its names are kept in lower case).
        const QString name = database.toLower() + '.' + table;
        if (held.contains(name) || taken.contains(name))
            continue;
        const RowSet got = c.executeNative("SELECT GET_LOCK(" + modMain::quoteSql(name) + ", " +
                                           QString::number(kLockWaitSeconds) + ") AS got");
        if (got.field("got").toInt() != 1) {
            release(c, taken);
            throw QelError(-1, "The table " + table + " is being changed by another user. Please try again.");
        }
        taken << name;
    }
    return taken;
}

void release(Connection& c, const QStringList& names)
{
    for (const QString& name : names)
        c.executeNative("SELECT RELEASE_LOCK(" + modMain::quoteSql(name) + ")");
}

} // namespace TableLocks

TableLockHold::TableLockHold(const QString& server, const QString& database, const QStringList& tables)
{
    ModData::openOwnConnection(m_connection, server);
    TableLocks::take(m_connection, database, tables);
}
