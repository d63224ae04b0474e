#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

// Creation of the next semester's timetable database: the new database with the timetable tables,
// the reference data of the current timetable copied into it, its catalogue row, and the login
// state moved to it. A creation that fails part-way leaves no database behind. Keeps no state
// between calls.
class clsCreateDB
{
public:
    // The database-manager login holds the right to create databases on the current server.
    bool isregmasterDBCreator();
    // Creates, fills, registers and opens the database; returns true. An error reaches the caller,
    // after the half-made database has been dropped.
    bool doCreateDB(const QString& newDBName, const QString& dbDescription);
    // Creates the database and its tables; a failure after the database was made drops it again.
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
    void progress(int value);

    std::function<void(int)> m_progress;
};
