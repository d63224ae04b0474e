#pragma once

#include <QString>
#include <QStringList>

// The statements of one user action on the timetable database as one transaction: committed by
// commit(), rolled back when the object goes out of scope first (an error on the way). With a table
// name, ids that the action draws as that table's maximum plus one are drawn under a lock named
// after the table and held to the end, so that two clients never draw the same id. An action that
// draws ids of several tables names them all; their locks are taken in one order. A transaction
// opened while another is open joins it: its statements commit or roll back with the outer one
// (the server would otherwise commit the outer one at the inner START TRANSACTION), and its own
// id locks that the outer one does not hold already are released at its end.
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

private:
    void finish(const char* statement);

    QStringList m_lockNames;
    bool m_open = false;
    bool m_outermost = false;
};
