/*
 * Builds a small transfer world for faculty TRF (campus 81, faculty 84): a timetable database of
 * its own, the faculty row with transfer allowed, the change tables and lists in the data
 * database, and subjects and courses in the reference database. SetUp fixes the clock first and
 * then builds or empties the timetable database. It sets the login globals and branch code,
 * recreates the faculty row, calls makeFacultyTables and empties its tables, then inserts the
 * fixture rows. Every statement goes through one lazily opened root connection with no default
 * database, so table names are qualified with tt, data, ref or staged. lockRows, setLock and at
 * let a test arrange and read the transfer lock and the time.
 */
#pragma once

// The transfer against a timetable database of its own (so that only the fixture's slots count),
// the faculty TRF with its change tables and lists in the data database, and its rows in the
// reference database.
//
// TRF101 (open, equivalent codes E1 and E2): slot A day 1 periods 2-4 in room R1 for "TG1 " (stored
// with a trailing blank) and TG2; slot B day 3 periods 0-2 without a room for "TG1 ", taught by a
// staff member whose 20-character number holds an apostrophe. Course groups: "TG1 " (40, BOTH, open,
// FULL, programs P1 and P2), TG2 (25, UG, closed, PART, no programs), TG3 (no slot).
// TRF102 (open): slot C for TG2 without a course group. TRF103 (closed): slot D for "TG1 " with a
// course group. Clash register: TRF101/"TG1 " with TRF103/"TG1 ". The course-group list holds
// TRF101/"TG1 " and the stale pair TRF101/TGX.
#include <QStringList>
#include <gtest/gtest.h>

#include "common/InstallationSettings.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "dataaccess/ModData.h"
#include "db/CentralDatabase.h"
#include "platform/Clock.h"
#include "platform/Connection.h"
#include "support/TestServer.h"

class TransferFixture : public ::testing::Test
{
protected:
    // Subject ids of TRF101, TRF102 and TRF103 in the reference database.
    static constexpr int kCrs1 = 960001, kCrs2 = 960002, kCrs3 = 960003;
    // Grp ids of TG1 (stored as "TG1 "), TG2 and TG3. kGone is the id of the stale pair TGX in the
    // course-group list, which has no Grp row.
    static constexpr int kG1 = 961001, kG2 = 961002, kG3 = 961003, kGone = 961009;
    static inline const QString kDb = QStringLiteral("qel_trf");

    // The order matters. The clock is fixed before any row is written, and the timetable database
    // exists before gDBName names it. makeFacultyTables runs before its tables are emptied, and
    // addFixture runs last against empty tables.
    void SetUp() override
    {
        TestServer::instance().resetProcess();
        MessageBox::clearShown();
        MessageBox::setModalHandler(nullptr);
        Clock::setFixed(QDateTime(QDate(2026, 3, 2), QTime(10, 30)));
        makeTimetableDatabase();
        gDBName = kDb;
        gCampusId = 81;
        gFacultyId = 84;
        gUserName = "HAFIZ";
        setFacultyBranchCode("TRF");
        sql("DELETE FROM " + ref("afaculty") + " WHERE faId = 921");
        sql("INSERT INTO " + ref("afaculty") +
            " (faId, faName, faKmpId, faFakId, faAllowTransfer) VALUES (921, 'TRF', 81, 84, 1)");
        // The procedure makes the TRF tables that the loop below empties. Tables that already hold
        // rows from an earlier test are emptied rather than kept.
        sql("CALL " + data("makeFacultyTables") + "('TRF')");
        for (const char* t : {"aChanges_SlotInfo_TRF", "aChanges_grpProp_TRF", "aChanges_ClashInfo_TRF",
                              "aChanges_DeletedGrp_TRF", "aListOfCrsGrp_TRF", "aListOfCourses_TRF"})
            sql("DELETE FROM " + data(t));
        sql("DELETE FROM " + ref("subject") + " WHERE Sbj_ID BETWEEN 960000 AND 960999");
        sql("DELETE FROM " + ref("aCourse") + " WHERE crsCourseCode LIKE 'TR%'");
        addFixture();
    }

    // Hands Clock an empty QDateTime, so the fixed moment of this fixture does not carry into
    // other suites.
    void TearDown() override { Clock::setFixed(QDateTime()); }

    // A single connection shared by all tests and opened on first use. Its connection string names
    // no database, so callers qualify every table.
    static Connection& root()
    {
        static Connection c;
        if (!c.isOpen())
            c.open(TestServer::instance().server().rootConnectionString());
        return c;
    }
    static RowSet sql(const QString& statement) { return root().executeNative(statement); }
    // Backtick-quoted database names keep the qualified names valid for any database the settings
    // name.
    static QString tt(const QString& table) { return '`' + kDb + "`." + table; }
    static QString data(const QString& table) { return '`' + installation().dataDb + "`." + table; }
    static QString ref(const QString& table) { return '`' + installation().referenceDb + "`." + table; }
    static QString staged(const QString& table) { return '`' + installation().stagingDb + "`." + table; }

    // Every row of a statement, its fields joined by "|" ("NULL" for NULL).
    static QStringList rows(const QString& statement)
    {
        QStringList out;
        for (RowSet r = sql(statement); r.isOpen() && !r.eof(); r.moveNext()) {
            QStringList fields;
            for (int i = 0; i < r.fieldCount(); ++i)
                fields << (r.field(i).isNull() ? QStringLiteral("NULL") : r.field(i).toString());
            out << fields.join('|');
        }
        return out;
    }
    static QString value(const QString& statement) { return sql(statement).field(0).toString(); }

    // The transfer lock lives in two aAdminData rows. Ordering by adParam gives Transferstatus
    // before UserTransfer.
    static QStringList lockRows()
    {
        return rows("SELECT adParam, adValue FROM " + tt("aAdminData") +
                    " WHERE adParam IN ('Transferstatus', 'UserTransfer') ORDER BY adParam");
    }
    // Both lock rows are deleted before the insert, so there is exactly one of each afterwards.
    static void setLock(const QString& minute, const QString& user)
    {
        sql("DELETE FROM " + tt("aAdminData") + " WHERE adParam IN ('Transferstatus', 'UserTransfer')");
        sql("INSERT INTO " + tt("aAdminData") + " (adParam, adValue) VALUES ('Transferstatus', '" + minute +
            "'), ('UserTransfer', '" + user + "')");
    }
    // Moves the fixed clock to the given time on the same day that SetUp uses, for tests of the
    // lock's age.
    static void at(int hour, int minute)
    {
        Clock::setFixed(QDateTime(QDate(2026, 3, 2), QTime(hour, minute)));
    }
    static QString faculty(const QString& column)
    {
        return value("SELECT " + column + " FROM " + ref("afaculty") + " WHERE faId = 921");
    }

private:
    // The database is dropped and rebuilt only once per process, guarded by the static flag. Every
    // later call only empties the listed tables.
    static void makeTimetableDatabase()
    {
        static bool made = false;
        const InstallationSettings& s = installation();
        if (!made) {
            // The drop clears a database left by an earlier process before the script and model
            // run on it.
            sql("DROP DATABASE IF EXISTS " + kDb);
            sql("CREATE DATABASE " + kDb + " CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci");
            QMap<QString, QString> values = s.placeholders();
            values["TIMETABLE_DB"] = kDb;
            CentralDatabase::runScript(root(), ":/db/central/05_timetable.sql", values);
            Connection model;
            model.open(TestServer::instance().server().rootConnectionString(kDb));
            CentralDatabase::applyModel(model, kDb, s);
            made = true;
        }
        for (const char* t : {"aAdminData", "aClashInfo", "aCourseGroup", "aCrsGrpProg", "aEquivalentCode",
                              "aInstructionType", "aProgram", "Grp", "Room", "Slot_Grp", "Slot_Room",
                              "Slot_Sbj", "Slot_Staff", "Staff"})
            sql("DELETE FROM " + tt(t));
    }

    // Inserts the rows described at the top of this file; the positional VALUES lists follow the
    // tables' column order.
    static void addFixture()
    {
        // The last value of each row is crsOpenForReg: 1 for TRF101 and TRF102, and 0 for TRF103,
        // which makes TRF103 the closed course.
        sql("INSERT INTO " + ref("subject") +
            " VALUES (960001, 'TRF101', 'Ujian', 3, 0, 1, 'APPROVED'), (960002, 'TRF102', 'Kedua', 3, 0, 1, "
            "'APPROVED'), (960003, 'TRF103', 'Tutup', 3, 0, 0, 'APPROVED')");
        sql("INSERT INTO " + ref("aCourse") + " VALUES ('TRF101', 'TRF101'), ('TRF102', NULL)");
        sql("INSERT INTO " + tt("aEquivalentCode") + " VALUES (960001, 'E1'), (960001, 'E2')");
        sql("INSERT INTO " + tt("Grp") +
            " (Grp_ID, Grp, campus, faculty) VALUES (961001, 'TG1 ', 81, 84), (961002, 'TG2', 81, 84), "
            "(961003, 'TG3', 81, 84)");
        sql("INSERT INTO " + tt("Room") +
            " (Room_ID, Room, Capacity, campus, faculty) VALUES (1, 'R1', 40, 81, 84)");
        sql("INSERT INTO " + tt("aInstructionType") +
            " VALUES (1, 'KULIAH', 'Lecture'), (2, 'TUTORIAL', 'Tut')");
        sql("INSERT INTO " + tt("aProgram") + " VALUES (1, 'P1', 'One', NULL), (2, 'P2', 'Two', NULL)");
        // Course group 962003 is TG3's; no Slot_Grp row names TG3, which gives the course group
        // without a slot. 962004 ties TRF103 to "TG1 ".
        sql("INSERT INTO " + tt("aCourseGroup") +
            " VALUES (962001, 960001, 961001, 40, 'BOTH', '1', 'FULL'), (962002, 960001, 961002, 25, 'UG', "
            "'0', "
            "'PART'), (962003, 960001, 961003, 30, 'BOTH', '1', 'BOTH'), (962004, 960003, 961001, 30, "
            "'BOTH', "
            "'1', 'BOTH')");
        sql("INSERT INTO " + tt("aCrsGrpProg") + " VALUES (1, 962001, 1), (2, 962001, 2)");
        sql("INSERT INTO " + tt("Slot_Sbj") +
            " (SbjSlot_ID, Sbj_ID, DayIndex, StartIndex, EndIndex, ssitId, campus, faculty) VALUES "
            "(1, 960001, 1, 2, 4, 1, 81, 84), (2, 960001, 3, 0, 2, 2, 81, 84), (3, 960002, 0, 0, 1, 1, 81, "
            "84), "
            "(4, 960003, 2, 5, 6, 1, 81, 84)");
        sql("INSERT INTO " + tt("Slot_Grp") +
            " VALUES (1, 961001), (1, 961002), (2, 961001), (3, 961002), (4, 961001)");
        sql("INSERT INTO " + tt("Slot_Room") + " VALUES (1, 1)");
        // The doubled apostrophe stores a single one, so Staff_No is A'B followed by 17 digits: 20
        // characters in all.
        sql("INSERT INTO " + tt("Staff") +
            " (Staff_ID, Staff_Num, Staff_No, stfPrivilege, campus, faculty) VALUES (1, 'S1', "
            "'A''B12345678901234567', 1, 81, 84)");
        sql("INSERT INTO " + tt("Slot_Staff") + " (sstId, SbjSlot_ID, Staff_ID) VALUES ('1', 2, 1)");
        // The clash pairs TRF101/"TG1 " (960001, 961001) with TRF103/"TG1 " (960003, 961001).
        sql("INSERT INTO " + tt("aClashInfo") + " VALUES (5, 960001, 961001, 960003, 961001)");
        sql("INSERT INTO " + data("aListOfCrsGrp_TRF") +
            " VALUES (960001, 'TRF101', 961001, 'TG1 '), (960001, 'TRF101', 961009, 'TGX')");
    }
};
