#include "dataaccess/TableLocks.h"

#include "common/InstallationSettings.h"
#include "common/LoginState.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"
#include "platform/QelError.h"

namespace
{
// The lifetime when the installation names none that the server can take.
constexpr int kDefaultLifetime = 60;
} // namespace

namespace TableLocks
{

int lifetime()
{
    const int seconds = installation().lockLifetime;
    return seconds > 0 ? seconds : kDefaultLifetime;
}

QString lifetimeStatement()
{
    return "SET SESSION wait_timeout = " + QString::number(lifetime());
}

void limitLifetime(Connection& c)
{
    c.executeNative(lifetimeStatement());
    c.keepAlive(lifetime());
}

QStringList take(Connection& c, const QString& database, QStringList tables, const QStringList& held)
{
    tables.sort(Qt::CaseInsensitive);
    QStringList taken;
    for (const QString& table : tables) {
        // The database in the server's own spelling (its names are kept in lower case).
        const QString name = database.toLower() + '.' + table;
        if (held.contains(name) || taken.contains(name))
            continue;
        // Waited for as long as a row is: the server answers before the client gives the lock up,
        // so that a lock not had is told in words rather than as a server that stopped answering.
        const RowSet got =
            c.executeNative("SELECT GET_LOCK(" + modMain::quoteSql(name) + ", " +
                            QString::number(Connection::lockWaitSeconds(c.readTimeout())) + ") AS got");
        if (got.field("got").toInt() != 1) {
            release(c, taken);
            // Told as the server tells a row wait that ran out, so that a transaction gives it the
            // same words and does not wait again.
            throw QelError(Connection::kLockWaitTimeout, Connection::anotherUserText());
        }
        taken << name;
    }
    return taken;
}

void release(Connection& c, const QStringList& names, bool endLifetime)
{
    if (endLifetime)
        c.keepAlive(0);
    QStringList parts;
    for (const QString& name : names)
        parts << "@qel_released = RELEASE_LOCK(" + modMain::quoteSql(name) + ")";
    if (endLifetime)
        parts << QStringLiteral("SESSION wait_timeout = @@GLOBAL.wait_timeout");
    if (!parts.isEmpty())
        c.executeNative("SET " + parts.join(", "));
}

} // namespace TableLocks

TableLockHold::TableLockHold(const QString& server, const QString& database, const QStringList& tables)
{
    ModData::openOwnConnection(m_connection, server);
    TableLocks::limitLifetime(m_connection);
    TableLocks::take(m_connection, database, tables);
}

TableLockHold changeTablesLock()
{
    return TableLockHold(installation().serverAddress, gFacultyDataDB,
                         {"aChanges_SlotInfo_" + facultyTableCode()});
}
