/*
 * Builds a fixed test course in several databases for tests that run as faculty EC on campus 2.
 * SetUp resets the server process, sets the login globals, then deletes and re-adds every test
 * row, so each test sees the same data. All test ids fall in 900000 to 999999, the range clearRows
 * deletes by. The course groups and their program links are written to both the timetable and the
 * staging database. The static helpers run statements over one shared root connection and read
 * single values back as text.
 */
#pragma once

// A course with groups, slots, rooms and course groups of its own in the test server's databases:
// the timetable database, the staging copy (as after a transfer), the faculty's central list and
// change tables, and the class records of the web-service stand-in. Logged in as faculty EC.
//
// Course ZZG101 (900001): ZG1 meets day 0 periods 2-4 (rooms ZR1, ZR2) and day 3 period 6, both this
// semester; ZG2 shares the first slot; ZG3 met day 1 periods 1-3 in an earlier semester; ZG4 has a
// course group and no slot; ZX1 of faculty CS meets day 2 periods 0-2. Course ZZG102 has none.
#include <gtest/gtest.h>

#include "common/InstallationSettings.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "dataaccess/ModData.h"
#include "platform/Connection.h"
#include "support/TestServer.h"

class CourseGroupFixture : public ::testing::Test
{
protected:
    // New ids must stay in 900000 to 999999, or clearRows will not remove them between tests.
    static constexpr int kCourse = 900001;
    static constexpr int kG1 = 910001, kG2 = 910002, kG3 = 910003, kG4 = 910004, kX1 = 910005;
    static constexpr int kCg1 = 940001, kCg2 = 940002, kCg3 = 940003, kCg4 = 940004, kCgX = 940005;

    // clearRows runs before addRows, so rows left by a failed earlier test cannot collide with the
    // fixed ids inserted here.
    void SetUp() override
    {
        TestServer::instance().resetProcess();
        TestServer::instance().ensureOmbrel();
        MessageBox::clearShown();
        const InstallationSettings& s = installation();
        gCampusId = 2;
        gFacultyId = 5;
        gFacultyCodeMain = "EC";
        gFacultyCodeOther.clear();
        setFacultyBranchCode("EC");
        gSemesterLabel = s.semesterLabel;
        gSesi = qint16(s.sesi);
        // Turned off for each test, so no test inherits it from the one before.
        gCentralTriggerOn = false;
        clearRows();
        addRows();
    }

    static Connection& root()
    {
        // Opened on first use and kept for the whole run. It is opened again only if it is found
        // closed.
        static Connection c;
        if (!c.isOpen())
            c.open(TestServer::instance().server().rootConnectionString());
        return c;
    }
    static RowSet sql(const QString& statement) { return root().executeNative(statement); }
    // The database name is quoted in backticks, and the table name is added as given.
    static QString tt(const QString& table) { return '`' + installation().timetableDb + "`." + table; }
    static QString staged(const QString& table) { return '`' + installation().stagingDb + "`." + table; }
    static QString data(const QString& table) { return '`' + installation().dataDb + "`." + table; }
    static QString ref(const QString& table) { return '`' + installation().referenceDb + "`." + table; }
    static QString om(const QString& table) { return '`' + installation().ombrelDb + "`." + table; }

    static int programId(const QString& code)
    {
        return sql("SELECT prgId FROM " + tt("aProgram") + " WHERE prgProgram = '" + code + "'")
            .field(0)
            .toInt();
    }
    static QString number(qint64 n) { return QString::number(n); }
    // One value of the first row of a statement, as text.
    static QString value(const QString& statement) { return sql(statement).field(0).toString(); }
    // db is a full table name despite its name, such as staged("aCourseGroup"). Empty means the
    // timetable database's aCourseGroup.
    static QString courseGroup(const QString& column, int cgId, const QString& db = {})
    {
        const QString table = db.isEmpty() ? tt("aCourseGroup") : db;
        return value("SELECT " + column + " FROM " + table + " WHERE cgId = " + number(cgId));
    }
    // Program ids of a course group, by id.
    static QString programIds(int cgId, const QString& table = {})
    {
        // COALESCE turns "no program" into an empty string. kCg1 gives the ids of EC220 and EC221
        // joined by a comma in ascending order, and kCg4 gives "".
        return value("SELECT COALESCE(GROUP_CONCAT(cgpPrgId ORDER BY cgpPrgId), '') FROM " +
                     (table.isEmpty() ? tt("aCrsGrpProg") : table) + " WHERE cgpcgId = " + number(cgId));
    }
    static QString ombrel(const QString& column, int dtlId)
    {
        return value("SELECT " + column + " FROM " + om("class_dtl") + " WHERE dtl_id = " + number(dtlId));
    }
    static int count(const QString& table, const QString& where = "1=1")
    {
        // The default condition "1=1" counts every row of the table.
        return sql("SELECT COUNT(*) FROM " + table + " WHERE " + where).field(0).toInt();
    }

    static void clearRows()
    {
        const QString ids = "BETWEEN 900000 AND 999999";
        // Rows that name a slot, or a course group, are deleted before the slot or course group
        // itself.
        for (const char* t : {"Slot_Grp", "Slot_Room"})
            sql("DELETE FROM " + tt(t) + " WHERE SbjSlot_ID " + ids);
        sql("DELETE FROM " + tt("Slot_Sbj") + " WHERE SbjSlot_ID " + ids);
        for (const QString& db : {tt("aCrsGrpProg"), staged("aCrsGrpProg")})
            sql("DELETE FROM " + db + " WHERE cgpcgId " + ids);
        for (const QString& db : {tt("aCourseGroup"), staged("aCourseGroup")})
            sql("DELETE FROM " + db + " WHERE cgId " + ids);
        sql("DELETE FROM " + tt("Grp") + " WHERE Grp_ID " + ids);
        sql("DELETE FROM " + tt("Room") + " WHERE Room_ID " + ids);
        sql("DELETE FROM " + ref("subject") + " WHERE Sbj_ID " + ids);
        sql("DELETE FROM " + data("aListOfCrsGrp_EC") + " WHERE cgcrsId " + ids);
        // The faculty's change tables are emptied entirely, not only of test ids.
        for (const char* t : {"aChanges_SlotInfo_EC", "aChanges_grpProp_EC"})
            sql("DELETE FROM " + data(t));
        // Clears both flags for every faculty, not only EC.
        sql("UPDATE " + ref("afaculty") + " SET faRequestUpdate = 0, autotrigger = 0");
        // Row 0 is removed as well, because addRows inserts it.
        sql("DELETE FROM " + om("class_dtl") + " WHERE dtl_id = 0 OR dtl_id " + ids);
        sql("DELETE FROM " + om("class_hdr") + " WHERE hdr_id " + ids);
    }

    static void addRows()
    {
        const InstallationSettings& s = installation();
        sql("INSERT INTO " + ref("subject") +
            " VALUES (900001, 'ZZG101', 'Kursus Ujian', 3, 0, 1, 'APPROVED'),"
            " (900002, 'ZZG102', 'Kursus Kosong', 3, 0, 1, 'APPROVED')");
        sql("INSERT INTO " + tt("Grp") +
            " (Grp_ID, Grp, Description, campus, faculty) VALUES (910001, 'ZG1', 'a', 2, 5), (910002, 'ZG2', "
            "'b', 2, 5),"
            " (910003, 'ZG3', 'c', 2, 5), (910004, 'ZG4', 'd', 2, 5), (910005, 'ZX1', 'e', 2, 7)");
        sql("INSERT INTO " + tt("Room") +
            " (Room_ID, Room, Capacity, Description, campus, faculty) VALUES (930001, 'ZR1', 40, 'r', 2, 5),"
            " (930002, 'ZR2', 40, 'r', 2, 5)");
        // The instruction type ids are looked up by their type letters, so the slots do not depend
        // on how the reference rows were numbered.
        const QString lecture = value("SELECT itId FROM " + tt("aInstructionType") + " WHERE itType = 'S'");
        const QString tutorial = value("SELECT itId FROM " + tt("aInstructionType") + " WHERE itType = 'T'");
        const QString now = number(s.sesi), before = number(s.sesiPrevious1);
        // Slots 920001 and 920002 are this semester's slots for ZG1, 920003 is the earlier
        // semester's slot for ZG3, and 920004 belongs to faculty 7.
        sql("INSERT INTO " + tt("Slot_Sbj") +
            " (SbjSlot_ID, Sbj_ID, DayIndex, StartIndex, EndIndex, Status, ssWeight, ssitId, sesi, campus, "
            "faculty) VALUES"
            " (920001, 900001, 0, 2, 4, 0, 1, " +
            lecture + ", " + now +
            ", 2, 5),"
            " (920002, 900001, 3, 6, 7, 0, 1, " +
            tutorial + ", " + now +
            ", 2, 5),"
            " (920003, 900001, 1, 1, 3, 0, 1, " +
            lecture + ", " + before +
            ", 2, 5),"
            " (920004, 900001, 2, 0, 2, 0, 1, " +
            lecture + ", " + now + ", 2, 7)");
        sql("INSERT INTO " + tt("Slot_Grp") +
            " VALUES (920001, 910001), (920001, 910002), (920002, 910001), (920003, 910003), (920004, "
            "910005)");
        sql("INSERT INTO " + tt("Slot_Room") + " VALUES (920001, 930001), (920001, 930002)");
        // The same five course groups go into the timetable and staging databases, so the staging
        // copy starts equal to the timetable copy.
        for (const QString& db : {tt("aCourseGroup"), staged("aCourseGroup")})
            sql("INSERT INTO " + db +
                " VALUES (940001, 900001, 910001, 40, 'BOTH', '1', 'FT'), (940002, 900001, 910002, 40, 'F', "
                "'1', 'PLK'),"
                " (940003, 900001, 910003, 30, 'R', '0', 'BOTH'), (940004, 900001, 910004, 30, 'BOTH', '1', "
                "'FT'),"
                " (940005, 900001, 910005, 25, 'BOTH', '1', 'FT')");
        // Program ids come from their codes, so the links follow whatever ids the reference
        // programs have.
        const QString ec110 = number(programId("EC110")), ec220 = number(programId("EC220")),
                      ec221 = number(programId("EC221"));
        for (const QString& db : {tt("aCrsGrpProg"), staged("aCrsGrpProg")})
            sql("INSERT INTO " + db + " VALUES (0, 940001, " + ec220 + "), (0, 940001, " + ec221 +
                "), (0, 940002, " + ec110 + ")");
        sql("INSERT INTO " + data("aListOfCrsGrp_EC") +
            " VALUES (900001, 'ZZG101', 910001, 'ZG1'), (900001, 'ZZG101', 910002, 'ZG2')");
        // The registration system knows ZG1 (35 registered of 40) and ZG2 (40 of 45), not ZG3; its row
        // 0 shows whatever an update for an unknown group writes.
        sql("INSERT INTO " + om("class_hdr") + " VALUES (900001, " + QString("'%1'").arg(s.semesterLabel) +
            ", 'ZZG101', 'EC', 'EC')");
        // Row 0, with its header id 0, is a catch-all row that tests can inspect after an update
        // for an unknown group.
        sql("INSERT INTO " + om("class_dtl") +
            " (dtl_id, dtl_hdr_id, dtl_group, dtl_total_cur, dtl_total_max) VALUES"
            " (900001, 900001, 'ZG1', 35, 40), (900002, 900001, 'ZG2', 40, 45), (0, 0, 'none', 0, 0)");
    }
};
