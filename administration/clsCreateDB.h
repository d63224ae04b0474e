#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class Connection;

// Creation of the next semester's timetable database: the new database with the timetable tables,
// the reference data of the current timetable copied into it, its catalogue row, and the login
// state moved to it. A creation that fails part-way leaves no database behind; one whose client died
// part-way left its database marked as unfinished, and the next creation of that name removes it
// and starts again. One creation of a name at a time on a server (a named lock held while it runs).
class clsCreateDB
{
public:
    clsCreateDB();
    ~clsCreateDB();
    // The database-manager login holds the right to create databases on the current server.
    bool isregmasterDBCreator();
    // Creates, fills, registers and opens the database; returns true. An error reaches the caller,
    // after the half-made database has been dropped.
    bool doCreateDB(const QString& newDBName, const QString& dbDescription);
    // Creates the database and its tables; a failure after the database was made drops it again.
    // Takes the creation's lock first (kept until the object goes or the creation ends). A database
    // of that name that an unfinished creation left is removed first; any other is left as it is and
    // the creation refused in words.
    void doCreateDB_QEL_Local(const QString& newDBName);
    // The faculty's workload table holds at least one row.
    bool isATADataHasBeenTransferred();

    // Where the progress of a creation goes (0 to 100).
    void setProgress(std::function<void(int)> progress) { m_progress = std::move(progress); }

    // Gives the timetable database of the sync source a default administrator (the installation's
    // staff number and initial password) when it has staff but none with that number. Nothing in
    // the program calls it.
    void doEnsureAdminUser();

private:
    void doCopyReferenceData(const QString& newDBName);
    // The catalogue row, its id drawn as the maximum plus one in the same transaction.
    void doRegisterTimetable(const QString& newDBName, const QString& dbDescription);
    qint32 getNewTimetableId();
    void setCurrentTimetable(const QString& newDBName);
    void dropDatabase(const QString& newDBName);
    void takeCreationLock(const QString& newDBName);
    // Removes an unfinished creation's database of that name; raises for any other database.
    void doClearUnfinished(Connection& master, const QString& newDBName);
    static void setUnfinishedMark(Connection& c, const QString& newDBName, bool unfinished);
    void progress(int value);

    std::function<void(int)> m_progress;
    std::unique_ptr<Connection> m_creationLock;
};
