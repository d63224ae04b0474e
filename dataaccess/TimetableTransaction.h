#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/RowSet.h"

class Connection;

// The statements of one user action on one database as one transaction: committed by commit(),
// rolled back when the object goes out of scope first (an error on the way). With table names, the
// action holds those tables' locks (TableLocks) from before its transaction starts to its end, so
// that what it reads is what the last holder committed: ids drawn as a table's maximum plus one are
// never drawn twice, and a check is not overtaken by another user's write. A transaction opened
// while another is open on the same database joins it: its statements commit or roll back with the
// outer one (the server would otherwise commit the outer one at the inner START TRANSACTION), and
// its own locks that the outer one does not hold already are released at its end. The outermost one
// first gives its session the installation's lock lifetime (TableLocks), so that a client that stops
// answering holds neither its locks nor its open transaction for longer than that.
class TimetableTransaction
{
public:
    // The database the statements go to. The current timetable database, the staging database and
    // the catalogue are served by their query functions' kept connections (ModData::getRecordset,
    // getRecordsetCurrent, getRecordsetDBManager), so the caller's own statements through those
    // functions belong to the transaction; the faculty's data database gets a connection opened for
    // the transaction and closed at its end, whose statements go through execute().
    enum class Database { Timetable, Staging, Catalogue, FacultyData };

    explicit TimetableTransaction(const QString& idTable = {});
    explicit TimetableTransaction(QStringList idTables, Database database = Database::Timetable);
    ~TimetableTransaction();
    TimetableTransaction(const TimetableTransaction&) = delete;
    TimetableTransaction& operator=(const TimetableTransaction&) = delete;

    // One statement of the transaction, its text first stored in gSQL.
    RowSet execute(const QString& statement);
    void commit();
    // True while a transaction of this process is open on a kept connection.
    static bool anyOpen();

    // Runs body in a transaction on the timetable database holding the tables' locks and commits
    // it. When the server gives it up in a deadlock with another user's rows (rolled back at once),
    // body runs once more; when that fails too, or when a wait for another user's rows ran out (a
    // second wait would keep the user past the read timeout), QelError with busyText at once. Inside
    // another transaction body joins it, and the outermost one runs it again.
    static void run(const QStringList& idTables, const QString& busyText, const std::function<void()>& body);
    // The statements in one transaction on the database, holding the locks of lockTables: all or
    // none. between, when given, runs after each statement (where a long run lets the event loop
    // run). Given up by the server in a deadlock, it runs once more, as run does.
    static void runStatements(Database database, const QStringList& statements,
                              const std::function<void()>& between = {}, const QStringList& lockTables = {});
    // What a user is told when the server gave a change up for another user's rows, where the change
    // has no words of its own.
    static QString busyText();

private:
    // Runs attempt, and once more when the server gave its transaction up in a deadlock (the
    // outermost one only); then, or after a lock wait that ran out, QelError with busyText.
    static void retried(Database database, const QString& busyText, const std::function<void()>& attempt);
    RowSet send(const QString& statement);
    void finish(bool commit);
    void releaseLocks();

    Database m_database;
    QStringList m_lockNames;
    bool m_open = false;
    bool m_outermost = false;
};
