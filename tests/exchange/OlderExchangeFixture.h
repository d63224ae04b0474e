/*
 * Sets up the older exchange routines to run against a local timetable database and a central
 * faculty database, both on the test server. SetUpTestSuite creates the local database if it is
 * missing, runs the timetable script and the model on it, and calls the data database's procedure
 * to make the central database for branch TOLD. SetUp then resets the process, points the login
 * globals at the local database and closes any cached timetable connection. It also empties the
 * listed tables on both sides and seeds the branch code, the day start and five reference
 * subjects. The run, values and row helpers open a fresh root connection for each statement.
 */
#pragma once

// The older exchange routines against the binary's own server: a small timetable database of the
// tests' own (faculty-branch code TOLD) as the local side, and the faculty's central data database
// QEL_TOLD made by the server's own procedure as the central side.
#include <gtest/gtest.h>

#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "dataaccess/ModData.h"
#include "db/CentralDatabase.h"
#include "platform/Connection.h"
#include "support/TestServer.h"

class OlderExchangeFixture : public ::testing::Test
{
protected:
    static constexpr qint16 kCampus = 91;
    static constexpr qint16 kFaculty = 92;
    // The name of the local timetable database; SetUp stores it in gDBName so the routines work in
    // it.
    static inline const QString kLocalDb = QStringLiteral("QEL_TOLD_Sep16Jan17");
    static inline const QString kCentralDb = QStringLiteral("QEL_TOLD");

    static const InstallationSettings& settings() { return TestServer::instance().settings(); }

    static RowSet run(const QString& database, const QString& sql)
    {
        Connection root;
        root.open(TestServer::instance().server().rootConnectionString(database));
        // The connection is local to this call, so every helper statement runs on a connection of
        // its own.
        return root.executeNative(sql);
    }
    static RowSet runLocal(const QString& sql) { return run(kLocalDb, sql); }
    static RowSet runCentral(const QString& sql) { return run(kCentralDb, sql); }

    // The first column of every row as text, "NULL" for NULL, sorted (no statement of the
    // routines orders its rows).
    static QStringList values(const QString& database, const QString& sql)
    {
        QStringList out;
        for (RowSet rows = run(database, sql); rows.isOpen() && !rows.eof(); rows.moveNext())
            out << (rows.field(0).isNull() ? QStringLiteral("NULL") : rows.field(0).toString());
        // The rows are sorted so a test can compare them with a fixed list whatever order the
        // server returns.
        out.sort();
        return out;
    }

    static void SetUpTestSuite()
    {
        const InstallationSettings& s = TestServer::instance().settings();
        Connection root;
        root.open(TestServer::instance().server().rootConnectionString(s.referenceDb));
        // IF NOT EXISTS lets a later run reuse the database; SetUp empties its tables before each
        // test anyway.
        root.executeNative("CREATE DATABASE IF NOT EXISTS `" + kLocalDb + "`");
        QMap<QString, QString> values = s.placeholders();
        values["TIMETABLE_DB"] = kLocalDb;
        CentralDatabase::runScript(root, ":/db/central/05_timetable.sql", values);
        CentralDatabase::applyModel(root, kLocalDb, s);
        root.executeNative("CALL `" + s.dataDb + "`.makeFacultyDataDatabase('TOLD')");
    }

    void SetUp() override
    {
        TestServer::instance().resetProcess();
        gCampusId = kCampus;
        gFacultyId = kFaculty;
        gDBName = kLocalDb;
        // Closed after gDBName and the ids change, so the next routine does not keep a connection
        // opened for earlier values.
        ModData::closeTimetableConnection();
        MessageBox::clearShown();
        for (const char* table : {"aAdminData", "aClashInfo", "aCourseGroup", "aCrsGrpProg", "aCrsGrpSlotSbj",
                                  "aEquivalentCode", "aInstructionType", "aProgram", "aPTSlot", "aTime",
                                  "Grp", "Room", "Slot_Grp", "Slot_Room", "Slot_Sbj", "Slot_Staff", "Staff"})
            runLocal(QStringLiteral("delete from %1").arg(table));
        for (const char* table : {"auploadInfo", "aAdminData", "aCourseGroup", "aCrsGrpSlotSbj",
                                  "aEquivalentCode", "aInstructionType", "aPTSlot", "aTime", "Room", "Staff",
                                  "Slot_Grp", "Slot_Room", "Slot_Staff", "Slot_Sbj"})
            runCentral(QStringLiteral("delete from %1").arg(table));
        runLocal(QStringLiteral("insert into aAdminData (adParam, adValue, campus, faculty) values "
                                "('FacultyBranchCode', 'TOLD', %1, %2), ('DayStart', '2', %1, %2)")
                     .arg(kCampus)
                     .arg(kFaculty));
        // Subjects 9101-9199 are removed before the insert, so the fixed ids of the five courses
        // never collide with rows left by an earlier run.
        run(settings().referenceDb, "delete from subject where Sbj_ID between 9101 and 9199");
        run(settings().referenceDb,
            "insert into subject (Sbj_ID, Sbj_Code, Sbj_Name, Crd_Hrs, crsstfId, "
            "crsOpenForReg) values (9101, 'TX101', 'Statik', 3, 0, 1), "
            "(9102, 'TX102', 'Dinamik', 3, 0, 1), (9103, 'TX103', 'Hidraulik', 2, 0, 1), "
            "(9104, 'TX104', 'Geologi', 2, 0, 1), (9105, 'TX105', 'Kalkulus', 3, 0, 1)");
    }

    void TearDown() override { MessageBox::clearShown(); }
};
