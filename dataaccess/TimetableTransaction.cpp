#include "dataaccess/TimetableTransaction.h"

#include <exception>

#include "dataaccess/ModData.h"
#include "dataaccess/TableLocks.h"
#include "platform/Connection.h"
#include "platform/QelError.h"

namespace
{
// Transactions open in this process; only the outermost one starts and ends the server's.
int gOpenTransactions = 0;
// The locks those transactions hold: a joining one takes only those not yet held, and releases
// only its own.
QStringList gHeldLocks;

// The server's errors that give a transaction up for another user's rows: deadlock, lock wait
// timeout.
bool isConflict(const QelError& e)
{
    return e.number() == 1213 || e.number() == 1205;
}
} // namespace

TimetableTransaction::TimetableTransaction(const QString& idTable)
    : TimetableTransaction(idTable.isEmpty() ? QStringList() : QStringList{idTable})
{
}

TimetableTransaction::TimetableTransaction(QStringList idTables)
{
    m_outermost = gOpenTransactions == 0;
    if (!idTables.isEmpty()) {
        // Through the query function, so that a closed timetable connection opens as for any
        // statement. One lock per database and table: other timetable databases do not wait.
        const QString database = ModData::getRecordset(QStringLiteral("SELECT DATABASE() AS db")).text("db");
        m_lockNames = TableLocks::take(ModData::connTimetable(), database, idTables, gHeldLocks);
        gHeldLocks << m_lockNames;
    }
    // The locks come first: the transaction's reads then see every write of the last holder.
    if (m_outermost) {
        try {
            ModData::getRecordset(QStringLiteral("START TRANSACTION"));
        } catch (...) {
            releaseLocks();
            throw;
        }
    }
    m_open = true;
    ++gOpenTransactions;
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
        // The connection is gone: the server has rolled back and released the locks itself.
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
    // The locks are released whether or not the statement went through.
    std::exception_ptr failure;
    try {
        if (m_outermost)
            ModData::connTimetable().executeNative(QString::fromLatin1(statement));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        return releaseLocks();
    try {
        releaseLocks();
    } catch (...) {
        // The first error is the one to report; a lost connection has released the locks.
    }
    std::rethrow_exception(failure);
}

void TimetableTransaction::releaseLocks()
{
    const QStringList names = m_lockNames;
    m_lockNames.clear();
    for (const QString& name : names)
        gHeldLocks.removeOne(name);
    TableLocks::release(ModData::connTimetable(), names);
}

void TimetableTransaction::run(const QStringList& idTables, const QString& busyText,
                               const std::function<void()>& body)
{
    const bool outermost = gOpenTransactions == 0;
    for (int attempt = 1;; ++attempt) {
        try {
            TimetableTransaction transaction(idTables);
            body();
            transaction.commit();
            return;
        } catch (const QelError& e) {
            if (!outermost || !isConflict(e))
                throw;
            if (attempt == 2)
                throw QelError(-1, busyText, e.source());
        }
    }
}
