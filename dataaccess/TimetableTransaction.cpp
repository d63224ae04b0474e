#include "dataaccess/TimetableTransaction.h"

#include <array>
#include <exception>

#include "dataaccess/ModData.h"
#include "dataaccess/TableLocks.h"
#include "platform/Connection.h"
#include "platform/QelError.h"

namespace
{
using Database = TimetableTransaction::Database;

// The transactions open in this process on one database; only the outermost one starts and ends
// the server's. The locks they hold: a joining one takes only those not yet held, and releases
// only its own.
struct OpenOn {
    int count = 0;
    QStringList heldLocks;
};
std::array<OpenOn, 4> gOpen;

OpenOn& openOn(Database database)
{
    return gOpen[static_cast<std::size_t>(database)];
}

Connection& connectionOf(Database database)
{
    switch (database) {
    case Database::Staging:
        return ModData::connCurrent();
    case Database::Catalogue:
        return ModData::connDBManager();
    case Database::FacultyData:
        return ModData::connFacultyData();
    case Database::Timetable:
        break;
    }
    return ModData::connTimetable();
}
} // namespace

TimetableTransaction::TimetableTransaction(const QString& idTable)
    : TimetableTransaction(idTable.isEmpty() ? QStringList() : QStringList{idTable})
{
}

TimetableTransaction::TimetableTransaction(QStringList idTables, Database database) : m_database(database)
{
    OpenOn& open = openOn(database);
    m_outermost = open.count == 0;
    // The faculty's data database is written on a connection of the transaction's own.
    if (m_outermost && database == Database::FacultyData)
        ModData::openFacultyDataConnection();
    try {
        // First, on the session that will hold the locks and the transaction: a client that stops
        // answering loses them after the installation's lock lifetime. Through the query function,
        // so that a closed kept connection opens as for any statement.
        if (m_outermost) {
            send(TableLocks::lifetimeStatement());
            connectionOf(database).keepAlive(TableLocks::lifetime());
        }
        if (!idTables.isEmpty()) {
            // One lock per database and table: other databases do not wait.
            const QString name = send(QStringLiteral("SELECT DATABASE() AS db")).text("db");
            m_lockNames = TableLocks::take(connectionOf(database), name, idTables, open.heldLocks);
            open.heldLocks << m_lockNames;
        }
        // The locks come first: the transaction's reads then see every write of the last holder.
        if (m_outermost)
            send(QStringLiteral("START TRANSACTION"));
    } catch (...) {
        try {
            releaseLocks();
        } catch (...) {
            // The connection is gone, and its locks with it.
        }
        if (m_outermost && database == Database::FacultyData)
            connectionOf(database).close();
        throw;
    }
    m_open = true;
    ++open.count;
}

bool TimetableTransaction::anyOpen()
{
    return openOn(Database::Timetable).count > 0 || openOn(Database::Staging).count > 0 ||
           openOn(Database::Catalogue).count > 0;
}

TimetableTransaction::~TimetableTransaction()
{
    try {
        finish(false);
    } catch (...) {
        // The connection is gone: the server has rolled back and released the locks itself.
    }
}

RowSet TimetableTransaction::execute(const QString& statement)
{
    gSQL = statement;
    return send(gSQL);
}

RowSet TimetableTransaction::send(const QString& statement)
{
    switch (m_database) {
    case Database::Staging:
        return ModData::getRecordsetCurrent(statement);
    case Database::Catalogue:
        return ModData::getRecordsetDBManager(statement);
    case Database::FacultyData:
        return ModData::connFacultyData().execute(statement);
    case Database::Timetable:
        break;
    }
    return ModData::getRecordset(statement);
}

void TimetableTransaction::commit()
{
    finish(true);
}

void TimetableTransaction::finish(bool commit)
{
    if (!m_open)
        return;
    m_open = false;
    --openOn(m_database).count;
    Connection& c = connectionOf(m_database);
    // The locks are released whether or not the statement went through.
    std::exception_ptr failure;
    try {
        if (m_outermost)
            c.executeNative(commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        releaseLocks();
    } catch (...) {
        // The first error is the one to report; a lost connection has released the locks.
        if (!failure)
            failure = std::current_exception();
    }
    // The transaction's own connection ends with it (closing it rolls back what is still open).
    if (m_outermost && m_database == Database::FacultyData)
        c.close();
    if (failure)
        std::rethrow_exception(failure);
}

void TimetableTransaction::releaseLocks()
{
    const QStringList names = m_lockNames;
    m_lockNames.clear();
    for (const QString& name : names)
        openOn(m_database).heldLocks.removeOne(name);
    // The outermost one gives a kept session the server's own idle limit back; the faculty data
    // database's connection closes instead.
    const bool endLifetime = m_outermost && m_database != Database::FacultyData;
    TableLocks::release(connectionOf(m_database), names, endLifetime);
}

void TimetableTransaction::run(const QStringList& idTables, const QString& busyText,
                               const std::function<void()>& body)
{
    retried(Database::Timetable, busyText, [&] {
        TimetableTransaction transaction(idTables);
        body();
        transaction.commit();
    });
}

void TimetableTransaction::runStatements(Database database, const QStringList& statements,
                                         const std::function<void()>& between, const QStringList& lockTables)
{
    retried(database, busyText(), [&] {
        TimetableTransaction transaction(lockTables, database);
        for (const QString& statement : statements) {
            transaction.execute(statement);
            if (between)
                between();
        }
        transaction.commit();
    });
}

QString TimetableTransaction::busyText()
{
    return Connection::anotherUserText();
}

void TimetableTransaction::retried(Database database, const QString& busyText,
                                   const std::function<void()>& attempt)
{
    // Only the outermost transaction can run again: an inner one's work is the outer one's.
    const bool outermost = openOn(database).count == 0;
    for (int n = 1;; ++n) {
        try {
            attempt();
            return;
        } catch (const QelError& e) {
            // A deadlock was rolled back at once and is worth one more run; a wait that ran out was
            // already as long as the user may wait.
            const bool deadlock = e.number() == Connection::kDeadlock;
            if (!outermost || (!deadlock && e.number() != Connection::kLockWaitTimeout))
                throw;
            if (!deadlock || n == 2)
                throw QelError(-1, busyText, e.source());
        }
    }
}
