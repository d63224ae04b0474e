#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The statements of one user action on the timetable database as one transaction: committed by
// commit(), rolled back when the object goes out of scope first (an error on the way). With table
// names, the action holds those tables' locks (TableLocks) from before its transaction starts to
// its end, so that what it reads is what the last holder committed: ids drawn as a table's maximum
// plus one are never drawn twice, and a check is not overtaken by another user's write. A
// transaction opened while another is open joins it: its statements commit or roll back with the
// outer one (the server would otherwise commit the outer one at the inner START TRANSACTION), and
// its own locks that the outer one does not hold already are released at its end.
class TimetableTransaction
{
public:
    explicit TimetableTransaction(const QString& idTable = {});
    explicit TimetableTransaction(QStringList idTables);
    ~TimetableTransaction();
    TimetableTransaction(const TimetableTransaction&) = delete;
    TimetableTransaction& operator=(const TimetableTransaction&) = delete;

    void commit();
    // True while a transaction of this process is open on the timetable connection.
    static bool anyOpen();

    // Runs body in a transaction holding the tables' locks and commits it. When the server gives
    // it up because another user holds the same rows (a deadlock, or a lock wait that timed out),
    // everything is rolled back and body runs once more; when that fails too, QelError with
    // busyText. Inside another transaction body joins it, and the outermost one runs it again.
    static void run(const QStringList& idTables, const QString& busyText, const std::function<void()>& body);

private:
    void finish(const char* statement);
    void releaseLocks();

    QStringList m_lockNames;
    bool m_open = false;
    bool m_outermost = false;
};
