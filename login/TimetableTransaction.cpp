#include "login/TimetableTransaction.h"

#include <exception>

#include "login/ModData.h"
#include "login/modMain.h"
#include "platform/Connection.h"
#include "platform/QelError.h"

namespace
{
// Seconds a client waits for another client's id draw on the same table.
constexpr int kLockWaitSeconds = 30;
// Transactions open in this process; only the outermost one starts and ends the server's.
int gOpenTransactions = 0;
// The id locks those transactions hold: a joining one takes only those not yet held, and releases
// only its own.
QStringList gHeldLocks;
} // namespace

TimetableTransaction::TimetableTransaction(const QString& idTable)
    : TimetableTransaction(idTable.isEmpty() ? QStringList() : QStringList{idTable})
{
}

TimetableTransaction::TimetableTransaction(QStringList idTables)
{
    m_outermost = gOpenTransactions == 0;
    // Through the query function, so that a closed timetable connection opens as for any statement.
    if (m_outermost)
        ModData::getRecordset(QStringLiteral("START TRANSACTION"));
    m_open = true;
    ++gOpenTransactions;
    if (idTables.isEmpty())
        return;
    Connection& c = ModData::connTimetable();
    // One lock per database and table: other timetable databases do not wait. Taken in name order,
    // so that two actions that need some of the same tables cannot hold each other up for ever.
    const QString database = c.executeNative("SELECT DATABASE() AS db").text("db");
    idTables.sort(Qt::CaseInsensitive);
    for (const QString& idTable : idTables) {
        const QString name = database + '.' + idTable;
        if (gHeldLocks.contains(name))
            continue;
        const RowSet got = c.executeNative("SELECT GET_LOCK(" + modMain::quoteSql(name) + ", " +
                                           QString::number(kLockWaitSeconds) + ") AS got");
        if (got.field("got").toInt() != 1) {
            finish("ROLLBACK");
            throw QelError(-1,
                           "The table " + idTable + " is being changed by another user. Please try again.");
        }
        m_lockNames << name;
        gHeldLocks << name;
    }
}

bool TimetableTransaction::anyOpen()
{
    return gOpenTransactions > 0;
}

TimetableTransaction::~TimetableTransaction()
{
    try {
        finish("ROLLBACK");
    } catch (...) {
        // The connection is gone: the server has rolled back and released the lock itself.
    }
}

void TimetableTransaction::commit()
{
    finish("COMMIT");
}

void TimetableTransaction::finish(const char* statement)
{
    if (!m_open)
        return;
    m_open = false;
    --gOpenTransactions;
    Connection& c = ModData::connTimetable();
    // The locks are released whether or not the statement went through.
    std::exception_ptr failure;
    try {
        if (m_outermost)
            c.executeNative(QString::fromLatin1(statement));
    } catch (...) {
        failure = std::current_exception();
    }
    const QStringList names = m_lockNames;
    m_lockNames.clear();
    for (const QString& name : names)
        gHeldLocks.removeOne(name);
    for (const QString& name : names)
        c.executeNative("SELECT RELEASE_LOCK(" + modMain::quoteSql(name) + ")");
    if (failure)
        std::rethrow_exception(failure);
}
