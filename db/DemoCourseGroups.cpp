/*
 * Fills the course-group tables of the shared timetable database for the two demo faculties, built
 * from the slots already stored there. It then copies these rows to the staging database, to each
 * faculty's central course-group list and to the class tables of the ombrel database. A Generator
 * holds the connection and settings and builds fully qualified table names from the checked
 * database names. run() deletes the previous demo rows before inserting, so a second run replaces
 * them. Its steps read each other's rows and must keep run()'s order. completeOlderInstallation()
 * does the same work in its own transaction, and only when the civil faculty has no course groups
 * yet.
 */
#include "db/DemoCourseGroups.h"

#include "db/BatchInsert.h"
#include "db/CentralDatabase.h"
#include "db/DemoData.h"
#include "platform/Connection.h"
#include "platform/RowSet.h"

namespace
{

class Generator
{
public:
    Generator(Connection& c, const InstallationSettings& s) : m_c(c), m_s(s) {}

    void run()
    {
        // Old rows go first, because the insert below numbers new course groups from the table's
        // current maximum id.
        clearOldRows();
        courseGroups();
        // staging() copies the timetable rows, so it must come after courseGroups().
        staging();
        // This procedure runs before centralList(), which writes to a table per faculty in the
        // same database.
        m_c.executeNative("CALL `" + m_s.dataDb + "`.makeAllFacultyTables()");
        for (int faculty : {DemoData::kCivilFaculty, DemoData::kComputingFaculty})
            centralList(faculty);
        ombrel();
        // The academic database's demo students follow the course groups (only while it has none).
        m_c.executeNative("CALL `" + m_s.academicDb + "`.makeDemoStudents()");
    }

private:
    // Each helper prefixes a table with its backquoted database name, checked in generate() before
    // the Generator is built. The table name itself goes in unquoted.
    QString tt(const char* table) const { return '`' + m_s.timetableDb + "`." + table; }
    QString staged(const char* table) const { return '`' + m_s.stagingDb + "`." + table; }
    QString om(const char* table) const { return '`' + m_s.ombrelDb + "`." + table; }
    QString ref(const char* table) const { return '`' + m_s.referenceDb + "`." + table; }

    // The groups of the two demo faculties.
    QString demoGroups(const QString& column) const
    {
        // For example, demoGroups("cgGrpId") gives cgGrpId IN (SELECT Grp_ID FROM the timetable
        // database's Grp WHERE campus = main AND faculty IN (civil, computing)). The result is
        // meant to follow WHERE or OR.
        return QStringLiteral("%1 IN (SELECT Grp_ID FROM %2 WHERE campus = %3 AND faculty IN (%4, %5))")
            .arg(column, tt("Grp"))
            .arg(DemoData::kMainCampus)
            .arg(DemoData::kCivilFaculty)
            .arg(DemoData::kComputingFaculty);
    }

    // Course groups of the demo faculties, and any whose group is gone (the demo groups of an earlier
    // run), with their programs, here and in the staging database.
    void clearOldRows()
    {
        // The second half catches course groups whose group no longer exists, since DemoData
        // deletes the demo faculties' groups before it adds them again.
        const QString stale =
            demoGroups("cgGrpId") + " OR cgGrpId NOT IN (SELECT Grp_ID FROM " + tt("Grp") + ")";
        for (const QString& db : {tt("aCourseGroup"), staged("aCourseGroup")}) {
            // The program table sits in the same database as the course-group table:
            // `db`.aCourseGroup becomes `db`.aCrsGrpProg.
            const QString prog = QString(db).replace("aCourseGroup", "aCrsGrpProg");
            // Programs are deleted before their course groups, because this subquery finds them
            // through the course-group rows.
            m_c.executeNative("DELETE FROM " + prog + " WHERE cgpcgId IN (SELECT cgId FROM " + db +
                              " WHERE " + stale + ")");
            m_c.executeNative("DELETE FROM " + db + " WHERE " + stale);
        }
        // The ombrel class tables are emptied whole, details before headers, and ombrel() rebuilds
        // them completely.
        m_c.executeNative("DELETE FROM " + om("class_dtl"));
        m_c.executeNative("DELETE FROM " + om("class_hdr"));
    }

    void courseGroups()
    {
        // Example: with ids up to 40 stored, the new rows get 41, 42 and so on, because n starts
        // at 1. An empty table starts them at 1.
        RowSet top = m_c.executeNative("SELECT COALESCE(MAX(cgId), 0) FROM " + tt("aCourseGroup"));
        // Each distinct course and group pair that shares a slot is numbered n. For n = 5 this
        // gives 50 places (30 + 10 * 2), status F, registration closed ('0') and mode FT. For n =
        // 4 it gives 40 places, status BOTH and mode PLK.
        const int base = top.field(0).toInt();
        // Most groups as slot editing creates them; some with another status, mode, size or closed.
        m_c.executeNative(
            "INSERT INTO " + tt("aCourseGroup") +
            " (cgId, cgCrsId, cgGrpId, cgMaxStud, cgGrpStatus, cgOpenReg, cgModeOfStudy)"
            " SELECT " +
            QString::number(base) +
            " + n, Sbj_ID, Grp_ID, 30 + 10 * (n % 3),"
            " CASE n % 4 WHEN 1 THEN 'F' WHEN 2 THEN 'R' ELSE 'BOTH' END,"
            " CASE WHEN n % 6 = 5 THEN '0' ELSE '1' END, CASE WHEN n % 5 = 4 THEN 'PLK' ELSE 'FT' END"
            " FROM (SELECT Sbj_ID, Grp_ID, ROW_NUMBER() OVER (ORDER BY Sbj_ID, Grp_ID) AS n"
            "       FROM (SELECT DISTINCT s.Sbj_ID, g.Grp_ID FROM " +
            tt("Slot_Sbj") + " s JOIN " + tt("Slot_Grp") + " g ON g.SbjSlot_ID = s.SbjSlot_ID WHERE " +
            demoGroups("g.Grp_ID") + ") pairs) numbered");
        const QString demo = " WHERE " + demoGroups("cg.cgGrpId");
        // Links each new course group to every slot of its course that its group attends. The demo
        // condition matches only the rows just inserted, because clearOldRows() removed the older
        // demo ones.
        m_c.executeNative("INSERT INTO " + tt("aCrsGrpSlotSbj") +
                          " (cgsscgId, cgssSlotSbjId) SELECT cg.cgId, s.SbjSlot_ID FROM " +
                          tt("aCourseGroup") + " cg JOIN " + tt("Slot_Sbj") +
                          " s ON s.Sbj_ID = cg.cgCrsId JOIN " + tt("Slot_Grp") +
                          " g ON g.SbjSlot_ID = s.SbjSlot_ID AND g.Grp_ID = cg.cgGrpId" + demo);
        // A group's program is the start of its name: EC2203A belongs to EC220.
        m_c.executeNative("INSERT INTO " + tt("aCrsGrpProg") +
                          " (cgpId, cgpcgId, cgpPrgId) SELECT 0, cg.cgId, p.prgId FROM " +
                          tt("aCourseGroup") + " cg JOIN " + tt("Grp") + " g ON g.Grp_ID = cg.cgGrpId JOIN " +
                          tt("aProgram") + " p ON p.prgProgram = LEFT(g.Grp, 5)" + demo);
    }

    // The staging database holds what the last transfer sent.
    void staging()
    {
        const QString demo = " WHERE " + demoGroups("cgGrpId");
        // No column list is named, so the staging table must have these columns in this order; the
        // same holds for the program copy below.
        m_c.executeNative("INSERT INTO " + staged("aCourseGroup") +
                          " SELECT cgId, cgCrsId, cgGrpId, cgMaxStud,"
                          " cgGrpStatus, cgOpenReg, cgModeOfStudy FROM " +
                          tt("aCourseGroup") + demo);
        m_c.executeNative("INSERT INTO " + staged("aCrsGrpProg") + " SELECT cgpId, cgpcgId, cgpPrgId FROM " +
                          tt("aCrsGrpProg") + " WHERE cgpcgId IN (SELECT cgId FROM " + tt("aCourseGroup") +
                          demo + ")");
        // TriggerServer is added only when it is absent, so a second run does not duplicate it.
        RowSet trigger = m_c.executeNative("SELECT COUNT(*) FROM " + staged("aAdminData") +
                                           " WHERE adParam = 'TriggerServer'");
        if (trigger.field(0).toInt() == 0)
            m_c.executeNative("INSERT INTO " + staged("aAdminData") +
                              " (adParam, adValue) VALUES ('TriggerServer', '0')");
    }

    QString facultyCode(int faculty)
    {
        RowSet row =
            m_c.executeNative(QStringLiteral("SELECT faName FROM %1 WHERE faKmpId = %2 AND faFakId = %3")
                                  .arg(ref("afaculty"))
                                  .arg(DemoData::kMainCampus)
                                  .arg(faculty));
        const QString code = row.text("faName");
        // The faculty code becomes part of a table name in centralList(), so it gets the same
        // check as a database name.
        CentralDatabase::checkDatabaseName(code);
        return code;
    }

    // The faculty's course groups as the central side lists them after a transfer.
    void centralList(int faculty)
    {
        // Example: the civil faculty, whose faName is EC, fills the data database's
        // aListOfCrsGrp_EC.
        const QString list = '`' + m_s.dataDb + "`.aListOfCrsGrp_" + facultyCode(faculty);
        // The list is emptied whole and refilled with every main-campus course group of the
        // faculty.
        m_c.executeNative("DELETE FROM " + list);
        m_c.executeNative(
            QStringLiteral("INSERT INTO %1 (cgcrsId, cgcrsCode, cggrpId, cggrp) SELECT cg.cgCrsId,"
                           " s.Sbj_Code, cg.cgGrpId, g.Grp FROM %2 cg JOIN %3 g ON g.Grp_ID ="
                           " cg.cgGrpId JOIN %4 s ON s.Sbj_ID = cg.cgCrsId WHERE g.campus = %5"
                           " AND g.faculty = %6")
                .arg(list, tt("aCourseGroup"), tt("Grp"), ref("subject"))
                .arg(DemoData::kMainCampus)
                .arg(faculty));
    }

    // One class header per course and faculty of the semester, one detail row per course group, with
    // a few students short of the maximum registered.
    void ombrel()
    {
        // The semester label becomes a quoted SQL literal with its apostrophes doubled.
        const QString semester = BatchInsert::literal(m_s.semesterLabel);
        // Header ids restart at 1, ordered by faculty code and course code, because the class
        // tables were emptied. facode fills both the faculty code and the campus code.
        m_c.executeNative(
            "INSERT INTO " + om("class_hdr") +
            " (hdr_id, hdr_code_semester, hdr_courseid, hdr_code_faculty, hdr_code_campus)"
            " SELECT ROW_NUMBER() OVER (ORDER BY f.facode, s.Sbj_Code), " +
            semester +
            ", s.Sbj_Code, f.facode, f.facode FROM (SELECT DISTINCT cg.cgCrsId, g.campus, g.faculty FROM " +
            tt("aCourseGroup") + " cg JOIN " + tt("Grp") + " g ON g.Grp_ID = cg.cgGrpId WHERE " +
            demoGroups("cg.cgGrpId") + ") o JOIN " + ref("subject") + " s ON s.Sbj_ID = o.cgCrsId JOIN " +
            ref("afaculty") + " f ON f.faKmpId = o.campus AND f.faFakId = o.faculty");
        // Example: 40 places and cgId 47 give 40 - 3 - 7 = 30 registered, never fewer than 0. The
        // slot column lists each slot as day:start;end in day and start order, such as
        // 1:2;4,3:5;6, and is NULL for a course group without slots. Headers are matched by
        // course, faculty and semester.
        m_c.executeNative(
            "INSERT INTO " + om("class_dtl") +
            " (dtl_id, dtl_hdr_id, dtl_group, dtl_total_cur, dtl_total_max, dtl_fr_type, dtl_Status,"
            " dtl_studymode_type, dtl_code_program, dtl_slot_datetime)"
            " SELECT ROW_NUMBER() OVER (ORDER BY h.hdr_id, g.Grp), h.hdr_id, g.Grp,"
            " GREATEST(cg.cgMaxStud - 3 - cg.cgId % 10, 0), cg.cgMaxStud, RTRIM(cg.cgGrpStatus), "
            "cg.cgOpenReg,"
            " RTRIM(cg.cgModeOfStudy), LEFT(g.Grp, 5),"
            " (SELECT GROUP_CONCAT(CONCAT(s.DayIndex, ':', s.StartIndex, ';', s.EndIndex) ORDER BY "
            "s.DayIndex,"
            "  s.StartIndex SEPARATOR ',') FROM " +
            tt("Slot_Sbj") + " s JOIN " + tt("Slot_Grp") +
            " sg ON sg.SbjSlot_ID = s.SbjSlot_ID WHERE s.Sbj_ID = cg.cgCrsId AND sg.Grp_ID = cg.cgGrpId)"
            " FROM " +
            tt("aCourseGroup") + " cg JOIN " + tt("Grp") + " g ON g.Grp_ID = cg.cgGrpId JOIN " +
            ref("subject") + " sb ON sb.Sbj_ID = cg.cgCrsId JOIN " + ref("afaculty") +
            " f ON f.faKmpId = g.campus AND f.faFakId = g.faculty JOIN " + om("class_hdr") +
            " h ON h.hdr_courseid = sb.Sbj_Code AND h.hdr_code_faculty = f.facode AND h.hdr_code_semester "
            "= " +
            semester + " WHERE " + demoGroups("cg.cgGrpId"));
    }

    Connection& m_c;
    const InstallationSettings& m_s;
};

} // namespace

void DemoCourseGroups::generate(Connection& root, const InstallationSettings& s)
{
    // Every database name that the Generator writes into SQL is checked before any statement runs.
    for (const QString& name :
         {s.timetableDb, s.stagingDb, s.dataDb, s.referenceDb, s.ombrelDb, s.academicDb})
        CentralDatabase::checkDatabaseName(name);
    Generator(root, s).run();
}

void DemoCourseGroups::completeOlderInstallation(Connection& root, const InstallationSettings& s)
{
    CentralDatabase::checkDatabaseName(s.timetableDb);
    const QString tt = '`' + s.timetableDb + '`';
    // Only the civil faculty's main-campus course groups are counted; a single one means the work
    // was already done.
    RowSet demo = root.executeNative(
        QStringLiteral("SELECT COUNT(*) FROM %1.aCourseGroup cg JOIN %1.Grp g ON g.Grp_ID = cg.cgGrpId"
                       " WHERE g.campus = %2 AND g.faculty = %3")
            .arg(tt)
            .arg(DemoData::kMainCampus)
            .arg(DemoData::kCivilFaculty));
    if (demo.field(0).toInt() > 0)
        return;
    // Here generate() runs in a transaction of its own, so a failure leaves the older installation
    // as it was.
    CentralDatabase::runInTransaction(root, [&] { generate(root, s); });
}
