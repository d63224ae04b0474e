// The slot import against a second server (another faculty's, with its own timetable database):
// the source lists, the import into the current timetable with its mends, and the Import Slot window.
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "common/InstallationSettings.h"
#include "dataaccess/TimetableTransaction.h"
#include "exchange/StandInPinger.h"
#include "exchange/clsCopySlot.h"
#include "exchange/frmCopySlot.h"
#include "masterdata/MasterDataFixture.h"
#include "platform/QelError.h"

namespace
{
// Course XIM101 has id 9101 here and 9201 on the source; XIM102 is the source's alone.
constexpr int kLocalCourse = 9101;
// The course id on the source server; import passes it as curcrsId for XIM101.
constexpr int kSourceCourse = 9201;
// Set as gUserStaffId, so imported slots carry 4242 as both creator and modifier.
constexpr qint32 kUser = 4242;

// The local timetable side is campus 81, faculty 82, taken from the DayStart row that SetUp
// writes. The source rows belong to campus 2, faculty 7 on the second server.
class CopySlot : public MasterDataFixture
{
protected:
    // Runs once for the suite. It brings up the source server, loads the fixture there, and puts
    // XIM101 into the local reference database under 9101, so the same code has different ids on
    // the two sides.
    static void SetUpTestSuite()
    {
        TestServer::instance().sourceServer();
        for (const QString& sql : sourceFixture())
            runOnSource(sql);
        runOnReference("delete from subject where Sbj_ID = " + QString::number(kLocalCourse));
        runOnReference("insert into subject (Sbj_ID, Sbj_Code, Sbj_Name, Crd_Hrs, crsstfId, crsOpenForReg, "
                       "status) values (9101, 'XIM101', 'Imported', 3, 0, 1, 'APPROVED')");
    }

    // The other faculty's course with three groups: XG1 and XG2 with course groups, XG3 without;
    // slot 9001 carries XG1 and XG2 with two staff and a room, 9002 (XG1) has a type that the
    // source does not know, 9003 (XG3) has no course group.
    static QStringList sourceFixture()
    {
        // Each table's id range 9001-9099 is cleared before the inserts, so a rerun on a kept
        // source server starts from the same rows.
        return {
            "delete from " + ref("subject") + " where Sbj_ID in (9201, 9202)",
            "insert into " + ref("subject") +
                " (Sbj_ID, Sbj_Code, Sbj_Name, Crd_Hrs, crsstfId, crsOpenForReg, status) values "
                "(9201, 'XIM101', 'Imported', 3, 0, 1, 'APPROVED'), (9202, 'XIM102', 'Other', 3, 0, 1, "
                "'APPROVED')",
            "delete from Slot_Sbj where SbjSlot_ID between 9001 and 9099",
            "delete from Slot_Grp where SbjSlot_ID between 9001 and 9099",
            "delete from Slot_Staff where SbjSlot_ID between 9001 and 9099",
            "delete from Slot_Room where SbjSlot_ID between 9001 and 9099",
            "delete from Grp where Grp_ID between 9001 and 9099",
            "delete from Staff where Staff_ID between 9001 and 9099",
            "delete from Room where Room_ID between 9001 and 9099",
            "delete from aCourseGroup where cgId between 9001 and 9099",
            "delete from aCrsGrpProg where cgpcgId between 9001 and 9099",
            "delete from aProgram where prgId = 9001",
            "insert into Grp (Grp_ID, Grp, Description, campus, faculty) values (9001, 'XG1', 'Group one', "
            "2, 7), "
            "(9002, 'XG2', 'Group two', 2, 7), (9003, 'XG3', 'Group three', 2, 7), (9004, 'XG4', 'No slots', "
            "2, 7)",
            "insert into Staff (Staff_ID, Staff_Num, Name, Staff_No, Status, FacBranch, stfDepartmentCode, "
            "stfPwd, "
            "stfPrivilege, stfUserGrp, campus, faculty) values (9001, 'XS-A', 'Ali', 'A1', 'TETAP', 'CS', "
            "'JSK01', "
            "'pw-a', 1, 'LECT', 2, 7), (9002, 'XS-B', 'Bakar', 'B1', 'TETAP', 'CS', 'JSK01', 'pw-b', 1, "
            "'LECT', 2, 7)",
            "insert into Room (Room_ID, Room, Capacity, Description, campus, faculty) values (9001, 'XR1', "
            "40, "
            "'Room one', 2, 7)",
            "insert into Slot_Sbj (SbjSlot_ID, Sbj_ID, DayIndex, StartIndex, EndIndex, Status, ssWeight, "
            "ssitId, "
            "campus, faculty) values (9001, 9201, 0, 0, 2, 0, 1.5, (select itId from aInstructionType where "
            "itType = 'S' limit 1), 2, 7), (9002, 9201, 2, 3, 4, 0, 1, 99, 2, 7), (9003, 9201, 1, 0, 1, 0, "
            "1, "
            "1, 2, 7)",
            "insert into Slot_Grp (SbjSlot_ID, Grp_ID) values (9001, 9001), (9001, 9002), (9002, 9001), "
            "(9003, 9003)",
            "insert into Slot_Staff (sstId, SbjSlot_ID, Staff_ID, sstNoOfWeek) values ('9001', 9001, 9001, "
            "'7'), "
            "('9002', 9001, 9002, 'FULL'), ('9003', 9002, 9001, '7')",
            "insert into Slot_Room (SbjSlot_ID, Room_ID) values (9001, 9001), (9002, 9001)",
            "insert into aCourseGroup (cgId, cgCrsId, cgGrpId, cgMaxStud, cgGrpStatus, cgOpenReg, "
            "cgModeOfStudy) "
            "values (9001, 9201, 9001, 45, 'FT', '1', 'PT'), (9002, 9201, 9002, 25, 'BOTH', '0', 'FT')",
            "insert into aProgram (prgId, prgProgram, prgDescription, prgfaName) values (9001, 'XP1', "
            "'Program one', 'CS')",
            "insert into aCrsGrpProg (cgpId, cgpcgId, cgpPrgId) values (0, 9001, 9001)",
            // The current timetable is in the source's catalogue too.
            "delete from " + cat("atimetable") + " where ttId = 9001",
            "insert into " + cat("atimetable") + " (ttId, ttName, ttDBName) values (9001, 'Sep16Jan17', '" +
                settings().timetableDb + "')",
        };
    }

    static const InstallationSettings& source() { return TestServer::instance().sourceSettings(); }
    static QString ref(const char* table) { return '`' + source().referenceDb + "`." + table; }
    static QString cat(const char* table) { return '`' + source().catalogueDb + "`." + table; }

    // A fresh root connection on the source timetable database for each statement; tables of the
    // other source databases are named through ref and cat.
    static RowSet runOnSource(const QString& sql)
    {
        Connection root;
        root.open(TestServer::instance().sourceServer().rootConnectionString(source().timetableDb));
        return root.executeNative(sql);
    }

    void SetUp() override
    {
        MasterDataFixture::SetUp();
        gUserStaffId = kUser;
        gSesi = 1146;
        gLatestDB = settings().timetableDb;
        setIcmpPinger(&pinger);
        // Link rows are deleted through subqueries on Slot_Sbj before the Slot_Sbj rows
        // themselves. In the other order the subqueries would find no slots and the links would
        // stay.
        for (const char* sql : {
                 "delete from aCrsGrpProg where cgpcgId in (select cgId from aCourseGroup where cgCrsId = "
                 "9101)",
                 "delete from aCrsGrpSlotSbj where cgsscgId in (select cgId from aCourseGroup where cgCrsId "
                 "= 9101)",
                 "delete from aCourseGroup where cgCrsId = 9101",
                 "delete from aPTSlot where ptsSlotSbjId in (select SbjSlot_ID from Slot_Sbj where campus = "
                 "81)",
                 "delete from Slot_Grp where SbjSlot_ID in (select SbjSlot_ID from Slot_Sbj where campus = "
                 "81)",
                 "delete from Slot_Staff where SbjSlot_ID in (select SbjSlot_ID from Slot_Sbj where campus = "
                 "81)",
                 "delete from Slot_Room where SbjSlot_ID in (select SbjSlot_ID from Slot_Sbj where campus = "
                 "81)",
                 "delete from Slot_Sbj where campus = 81",
                 "delete from Grp where campus = 81",
                 "delete from Staff where campus = 81",
                 "delete from Room where campus = 81",
                 "delete from aProgram where prgProgram = 'XP1'",
                 "delete from aAdminData where campus = 81",
                 "insert into aAdminData (adParam, adValue, campus, faculty) values ('DayStart', '2', 81, "
                 "82)",
                 "drop trigger if exists failing_room_link",
             })
            runOnTimetable(sql);
    }

    // The pinger is a member of the fixture, so it is unregistered before the fixture is
    // destroyed.
    void TearDown() override
    {
        setIcmpPinger(nullptr);
        MessageBox::clearShown();
    }

    // An import of the groups as the window runs it: removal of same-name groups and copy in one
    // transaction.
    qint16 import(const QStringList& groups, bool staff = true, bool rooms = true,
                  const QString& course = "XIM101")
    {
        // Mirrors the window: the source server and database, the course code and its source id
        // (9202 for any course but XIM101), then the group list.
        clsCopySlot c;
        c.setSourceSvr(source().serverAddress);
        c.setSourceDB(source().timetableDb);
        c.setCurCourse(course);
        c.setCurcrsId(course == "XIM101" ? kSourceCourse : 9202);
        // Opened before the removals, so removing same-name groups and copying their slots are
        // committed together. If the import returns non-zero or throws, nothing is committed.
        TimetableTransaction transaction(clsCopySlot::importIdTables());
        for (const QString& g : groups)
            c.removePreviousGroup(course, g);
        // setGrp(0, {}, n) sizes the list to n entries, as SourceLists shows with getGrp(3) being
        // empty. Entries 1 to n then get the names, with id 0.
        c.setGrp(0, {}, int(groups.size()));
        for (int k = 1; k <= groups.size(); ++k) {
            c.setGrp(k, groups[k - 1], 0);
            c.setgrpId(k, 0);
        }
        c.setGrpCnt(qint32(groups.size()));
        // 0 means imported; 1 means the course is missing here, as CourseMissingHereWritesNothing
        // shows with the matching getErrMsg text.
        const qint16 result = c.doCopySlot(staff, rooms);
        if (result == 0)
            transaction.commit();
        // Read before the clsCopySlot goes out of scope; it names members that could not be read
        // at the source.
        skipped = c.skippedItems();
        return result;
    }

    // Every row the import touches in the test faculty, as one text per table.
    static QStringList timetableState()
    {
        QStringList state;
        for (const char* sql :
             {"select count(*) from Slot_Sbj where campus = 81", "select count(*) from Grp where campus = 81",
              "select count(*) from Staff where campus = 81", "select count(*) from Room where campus = 81",
              "select count(*) from aCourseGroup where cgCrsId = 9101",
              "select count(*) from aProgram where prgProgram = 'XP1'",
              "select count(*) from Slot_Grp g join Slot_Sbj s on s.SbjSlot_ID = g.SbjSlot_ID where s.campus "
              "= 81",
              "select count(*) from Slot_Staff g join Slot_Sbj s on s.SbjSlot_ID = g.SbjSlot_ID where "
              "s.campus = 81",
              "select count(*) from Slot_Room g join Slot_Sbj s on s.SbjSlot_ID = g.SbjSlot_ID where "
              "s.campus = 81",
              "select count(*) from aCrsGrpSlotSbj l join Slot_Sbj s on s.SbjSlot_ID = l.cgssSlotSbjId where "
              "s.campus = 81",
              "select count(*) from aPTSlot p join Slot_Sbj s on s.SbjSlot_ID = p.ptsSlotSbjId where "
              "s.campus = 81"})
            state << column(sql).join(",");
        return state;
    }

    // The window with the source chosen with the mouse: the other faculty, its semester and course
    // XIM101.
    void chooseSource(frmCopySlot& w, const QString& faculty = "CS")
    {
        w.show();
        // MatchStartsWith because the entries hold more than the branch code.
        const int f = w.cbFacultyBranch->findText(faculty, Qt::MatchStartsWith);
        ASSERT_GE(f, 0);
        chooseInCombo(w.cbFacultyBranch, f);
        const int s = w.cbSemester->findText("Feb17Jun17");
        ASSERT_GE(s, 0);
        chooseInCombo(w.cbSemester, s);
        const int c = w.cbCourseCode->findText("XIM101");
        ASSERT_GE(c, 0);
        chooseInCombo(w.cbCourseCode, c);
    }

    static QStringList entries(const QComboBox& box)
    {
        QStringList texts;
        for (int i = 0; i < box.count(); ++i)
            texts << box.itemText(i);
        return texts;
    }

    StandInPinger pinger;
    QStringList skipped;
};

// All list accessors are 1-based; each count holds the number of entries from the last load.
TEST_F(CopySlot, SourceLists)
{
    clsCopySlot c;
    c.setSourceSvr(source().serverAddress);
    c.doLoadLstOfSemester();
    QStringList semesters;
    for (int i = 1; i <= c.semCnt(); ++i)
        semesters << c.getsemName(i) + "=" + c.getdbName(i);
    // Every catalogue row: leaving the current timetable out is the window's.
    EXPECT_TRUE(semesters.contains("Feb17Jun17=" + source().timetableDb))
        << semesters.join(" ").toStdString();
    EXPECT_TRUE(semesters.contains("Sep16Jan17=" + settings().timetableDb));

    c.setSourceDB(source().timetableDb);
    c.doLoadLstOfCourse();
    QStringList courses;
    for (int i = 1; i <= c.crsCnt(); ++i)
        courses << c.getcrsCode(i) + "=" + QString::number(c.getcrsId(i));
    EXPECT_TRUE(courses.contains("XIM101=9201"));

    // XG3 has a slot but no course group; XG4 no slot.
    c.setCurCourse("XIM101");
    c.doLoadLstOfGrpForCourse();
    // Only XG1 and XG2 are listed, because only they have course groups for 9201.
    ASSERT_EQ(c.grpCnt(), 2);
    EXPECT_EQ(c.getGrp(1) + "=" + QString::number(c.getgrpId(1)), "XG1=9001");
    EXPECT_EQ(c.getGrp(2) + "=" + QString::number(c.getgrpId(2)), "XG2=9002");

    c.setCurcrsId(kSourceCourse);
    bool idsOnly = false;
    c.loadLstOfSlotForCourseAndGrp(9001, idsOnly);
    ASSERT_EQ(c.slotCnt(), 2);
    // Day 0 shows as Monday. Index 0 starts at 8.00AM and each index adds an hour, so 0-2 gives
    // 8.00AM-10.00AM and slot 9002's 3-4 gives 11.00AM-12.00PM.
    EXPECT_EQ(c.getslotString(1), "Monday(8.00AM - 10.00AM)");
    EXPECT_EQ(c.getstaffString(1), "XS-A, XS-B");
    EXPECT_EQ(c.getgrpString(1), "XG1, XG2");
    EXPECT_EQ(c.getRoomString(1), "XR1");
    EXPECT_EQ(c.getslotsbjId(1), 9001);
    EXPECT_EQ(c.getslotString(2), "Wednesday(11.00AM - 12.00PM)");
    EXPECT_EQ(c.getstaffString(2), "XS-A");

    // An empty result: count 0, the old elements stay.
    c.loadLstOfSlotForCourseAndGrp(9004, idsOnly);
    EXPECT_EQ(c.slotCnt(), 0);
    EXPECT_EQ(c.getslotsbjId(1), 9001);
    // Slot ids alone; the other lists are resized and empty. A slot without staff or room: empty.
    idsOnly = true;
    c.loadLstOfSlotForCourseAndGrp(9003, idsOnly);
    ASSERT_EQ(c.slotCnt(), 1);
    EXPECT_EQ(c.getslotsbjId(1), 9003);
    EXPECT_EQ(c.getslotString(1), "");
    idsOnly = false;
    c.loadLstOfSlotForCourseAndGrp(9003, idsOnly);
    EXPECT_EQ(c.getstaffString(1), "");
    EXPECT_EQ(c.getRoomString(1), "");

    // The group list as the window hands it over.
    c.setGrp(0, {}, 3);
    EXPECT_EQ(c.getGrp(3), "");
    c.setGrp(1, "XG9", 0);
    c.setgrpId(1, 70000);
    EXPECT_EQ(c.getGrp(1), "XG9");
    EXPECT_EQ(c.getgrpId(1), 70000);
}

// Imports XG1 and XG2 with staff and rooms into an empty campus 81, then again with XG2 alone, to
// check that existing members are reused.
TEST_F(CopySlot, ImportCreatesMissingMembersOnceInTheLoginsFaculty)
{
    // The local id of instruction type S, which source slot 9001's type is expected to map to.
    const QString sType = column("select itId from aInstructionType where itType = 'S'").value(0);
    ASSERT_EQ(import({"XG1", "XG2"}), 0);
    EXPECT_TRUE(skipped.isEmpty());

    EXPECT_EQ(
        column("select concat(Grp, '|', Description, '|', faculty) from Grp where campus = 81 order by Grp"),
        QStringList({"XG1|Group one|82", "XG2|Group two|82"}));
    // Each member is created once, in the login's faculty 82, not the source's 7, with the
    // source's other values including the password.
    EXPECT_EQ(
        column("select concat(Staff_Num, '|', Name, '|', stfPwd, '|', faculty) from Staff where campus = 81 "
               "order by Staff_Num"),
        QStringList({"XS-A|Ali|pw-a|82", "XS-B|Bakar|pw-b|82"}));
    EXPECT_EQ(column("select concat(Room, '|', Capacity, '|', faculty) from Room where campus = 81"),
              QStringList({"XR1|40|82"}));
    // Source slot 9001 (two chosen groups) is one slot; 9002's unknown type becomes type 1.
    EXPECT_EQ(
        column(
            "select concat(Sbj_ID, '|', DayIndex, StartIndex, EndIndex, '|', ssWeight, '|', ssitId, '|', "
            "ssusIdcreate, '|', ssusIdModified, '|', sesi, '|', faculty, '|', ssDatecreate is not null, "
            "'|', timestampdiff(minute, ssDatecreate, now()) < 5) from Slot_Sbj where campus = 81 order by "
            "DayIndex"),
        QStringList(
            {"9101|002|1.5|" + sType + "|4242|4242|1146|82|1|1", "9101|234|1|1|4242|4242|1146|82|1|1"}));
    EXPECT_EQ(
        column("select concat(g.Grp, '@', s.DayIndex) from Slot_Grp l join Grp g on g.Grp_ID = l.Grp_ID join "
               "Slot_Sbj s on s.SbjSlot_ID = l.SbjSlot_ID where s.campus = 81 order by s.DayIndex, g.Grp"),
        QStringList({"XG1@0", "XG2@0", "XG1@2"}));
    // Staff links read FULL whatever the source's week count; each member once per slot.
    EXPECT_EQ(
        column(
            "select concat(t.Staff_Num, '@', s.DayIndex, '|', l.sstNoOfWeek) from Slot_Staff l join Staff t "
            "on t.Staff_ID = l.Staff_ID join Slot_Sbj s on s.SbjSlot_ID = l.SbjSlot_ID where s.campus = 81 "
            "order by s.DayIndex, t.Staff_Num"),
        QStringList({"XS-A@0|FULL", "XS-B@0|FULL", "XS-A@2|FULL"}));
    // Both source slots 9001 and 9002 use room XR1, giving two links to the single created room.
    EXPECT_EQ(column("select count(*) from Slot_Room l join Slot_Sbj s on s.SbjSlot_ID = l.SbjSlot_ID where "
                     "s.campus = 81"),
              QStringList({"2"}));
    // New course groups with the source's values and program, the program created once.
    EXPECT_EQ(
        column("select concat(g.Grp, '|', c.cgMaxStud, '|', trim(c.cgGrpStatus), '|', c.cgOpenReg, '|', "
               "trim(c.cgModeOfStudy)) from aCourseGroup c join Grp g on g.Grp_ID = c.cgGrpId where "
               "c.cgCrsId = 9101 "
               "order by g.Grp"),
        QStringList({"XG1|45|FT|1|PT", "XG2|25|BOTH|0|FT"}));
    EXPECT_EQ(
        column("select concat(trim(prgProgram), '|', prgDescription) from aProgram where prgProgram = 'XP1'"),
        QStringList({"XP1|Program one"}));
    EXPECT_EQ(
        column("select concat(g.Grp, '|', trim(p.prgProgram)) from aCrsGrpProg l join aCourseGroup c on "
               "c.cgId = "
               "l.cgpcgId join Grp g on g.Grp_ID = c.cgGrpId join aProgram p on p.prgId = l.cgpPrgId where "
               "c.cgCrsId = 9101"),
        QStringList({"XG1|XP1"}));
    // Each slot is linked to the course group of each of its groups: XG1's two slots to one.
    EXPECT_EQ(
        column("select concat(g.Grp, '@', s.DayIndex) from aCrsGrpSlotSbj l join aCourseGroup c on c.cgId = "
               "l.cgsscgId join Grp g on g.Grp_ID = c.cgGrpId join Slot_Sbj s on s.SbjSlot_ID = "
               "l.cgssSlotSbjId where c.cgCrsId = 9101 order by s.DayIndex, g.Grp"),
        QStringList({"XG1@0", "XG2@0", "XG1@2"}));

    // Without staff and rooms; the members now exist and are reused, never doubled.
    ASSERT_EQ(import({"XG2"}, false, false), 0);
    // Groups and staff stay at 2 after the second import; with staff and rooms off, only the
    // existing rows are used.
    EXPECT_EQ(timetableState()[1], "2");
    EXPECT_EQ(timetableState()[2], "2");
    EXPECT_EQ(column("select count(*) from aProgram where prgProgram = 'XP1'"), QStringList({"1"}));
}

// The second import of XG1 removes XG1's slots with the rows that refer to them and then copies
// them again: counts 0-8 match, and the extra rows are gone.
TEST_F(CopySlot, ReimportReplacesTheGroupsSlotsAndWhatRefersToThem)
{
    ASSERT_EQ(import({"XG1"}), 0);
    // A part-time hour and another course group's link on an imported slot of XG1.
    runOnTimetable("insert into aPTSlot (ptsSlotSbjId, ptsStaffId, ptsSlotPos) select SbjSlot_ID, 1, 1 from "
                   "Slot_Sbj where campus = 81 and DayIndex = 2");
    // Course group 987654 does not exist; the link only tests that the removal deletes links by
    // slot, whatever the course group.
    runOnTimetable(
        "insert into aCrsGrpSlotSbj (cgsscgId, cgssSlotSbjId) select 987654, SbjSlot_ID from Slot_Sbj "
        "where campus = 81 and DayIndex = 2");
    clsCopySlot c;
    EXPECT_TRUE(c.isGrpExistInLocalDB("XIM101", "XG1"));
    EXPECT_FALSE(c.isGrpExistInLocalDB("XIM101", "XG2"));
    const QStringList before = timetableState();

    ASSERT_EQ(import({"XG1"}), 0);
    EXPECT_EQ(timetableState().mid(0, 9), before.mid(0, 9));
    EXPECT_EQ(column("select count(*) from aCrsGrpSlotSbj where cgsscgId = 987654"), QStringList({"0"}));
    // Index 10 is the part-time count: the row added on the old slot is gone with it.
    EXPECT_EQ(timetableState()[10], "0");
    EXPECT_EQ(column("select count(*) from aCrsGrpSlotSbj l left join Slot_Sbj s on s.SbjSlot_ID = "
                     "l.cgssSlotSbjId where s.SbjSlot_ID is null"),
              QStringList({"0"}));
}

// XIM102 exists only on the source, so the import returns 1 and timetableState is unchanged.
// getErrMsg is static, and its text is compared as it stands.
TEST_F(CopySlot, CourseMissingHereWritesNothing)
{
    const QStringList before = timetableState();
    EXPECT_EQ(import({"XG1"}, true, true, "XIM102"), 1);
    EXPECT_EQ(timetableState(), before);
    EXPECT_EQ(clsCopySlot::getErrMsg(1),
              "The selected course is not exit in your database. Please insert the "
              "course before proceed with this action.");
    EXPECT_EQ(clsCopySlot::getErrMsg(2),
              "At least one slot has been allocated to this course. Import slot cannot "
              "be done under this condition.");
    EXPECT_EQ(clsCopySlot::getErrMsg(0), "");
}

// singleShot(0) fires the first time the import lets the event loop run, so XG2's row disappears
// after its pairs were read. The row is put back afterwards so later tests find the fixture whole.
TEST_F(CopySlot, MemberGoneFromTheSourceMeanwhileIsSkippedAndReported)
{
    // Another user removes group XG2 at the source while the import runs (its first row lets the
    // event loop run): its pairs were read, its row can no longer be.
    QTimer::singleShot(0, [] { runOnSource("delete from Grp where Grp_ID = 9002"); });
    ASSERT_EQ(import({"XG1", "XG2"}), 0);
    runOnSource(
        "insert into Grp (Grp_ID, Grp, Description, campus, faculty) values (9002, 'XG2', 'Group two', 2, "
        "7)");
    EXPECT_EQ(skipped, QStringList({"Group XG2"}));
    // Only XG1 is created, and no Slot_Grp row points at a missing Grp.
    EXPECT_EQ(column("select Grp from Grp where campus = 81"), QStringList({"XG1"}));
    EXPECT_EQ(
        column(
            "select count(*) from Slot_Grp l left join Grp g on g.Grp_ID = l.Grp_ID where g.Grp_ID is null"),
        QStringList({"0"}));
    EXPECT_EQ(column("select count(*) from aCourseGroup where cgCrsId = 9101"), QStringList({"1"}));
}

// A trigger that raises SQLSTATE 45000 on every Slot_Room insert makes the import throw QelError
// after earlier writes in the transaction. The state then equals the one before, including the
// removed XG1 slots, and XP1 is still there once.
TEST_F(CopySlot, FailureMidImportLeavesTheTimetableAsItWas)
{
    ASSERT_EQ(import({"XG1"}), 0);
    const QStringList before = timetableState();
    // The room links are written last for each slot: the failure comes after the removal and the
    // slot, group, course-group and staff rows.
    runOnTimetable("create trigger failing_room_link before insert on Slot_Room for each row signal sqlstate "
                   "'45000' set message_text = 'room link refused'");
    EXPECT_THROW(import({"XG1", "XG2"}), QelError);
    runOnTimetable("drop trigger if exists failing_room_link");
    EXPECT_EQ(timetableState(), before);
    EXPECT_EQ(column("select count(*) from aProgram where prgProgram = 'XP1'"), QStringList({"1"}));
}

// The source's columns are widened to take values this timetable cannot hold. The scope guard
// restores them and removes the extra rows even if a check fails.
TEST_F(CopySlot, SourceValuesThisTimetableCannotHoldStopTheImportByName)
{
    ASSERT_EQ(import({"XG1"}), 0);
    const QStringList before = timetableState();
    // The other server's tables take what this one's do not: a group name longer than 50
    // characters (slot 9004) and a room without a capacity (beside XR1 in slot 9003).
    const QString longName(700, QChar('L'));
    runOnSource("alter table Grp modify Grp varchar(700) NULL");
    runOnSource("alter table Room modify Capacity int NULL");
    runOnSource("insert into Grp (Grp_ID, Grp, Description, campus, faculty) values (9005, '" + longName +
                "', 'Long', 2, 7)");
    runOnSource("insert into Slot_Sbj (SbjSlot_ID, Sbj_ID, DayIndex, StartIndex, EndIndex, Status, ssWeight, "
                "ssitId, campus, faculty) values (9004, 9201, 3, 0, 1, 0, 1, 1, 2, 7)");
    runOnSource("insert into Slot_Grp (SbjSlot_ID, Grp_ID) values (9004, 9005)");
    runOnSource(
        "insert into Room (Room_ID, Room, Capacity, Description, campus, faculty) values (9002, 'XR2', "
        "NULL, 'No capacity', 2, 7)");
    runOnSource("insert into Slot_Room (SbjSlot_ID, Room_ID) values (9003, 9002)");
    const auto restore = qScopeGuard([] {
        runOnSource("delete from Slot_Room where Room_ID = 9002");
        runOnSource("delete from Room where Room_ID = 9002");
        runOnSource("delete from Slot_Grp where SbjSlot_ID = 9004");
        runOnSource("delete from Slot_Sbj where SbjSlot_ID = 9004");
        runOnSource("delete from Grp where Grp_ID = 9005");
        runOnSource("alter table Grp modify Grp varchar(50) NULL");
        runOnSource("alter table Room modify Capacity int NOT NULL");
    });
    // The long name appears in the message cut to 40 characters plus "...", while the limit named
    // is 50.
    const struct {
        QStringList groups;
        QString message;
    } cases[] = {
        {{"XG1", longName},
         "The group \"" + QString(40, QChar('L')) +
             "...\" of the source timetable cannot be imported: its Grp has more than 50 characters, which "
             "this timetable cannot hold."},
        {{"XG3"},
         "The room \"XR2\" of the source timetable cannot be imported: it has no Capacity, which this "
         "timetable requires."},
    };
    for (const auto& c : cases) {
        try {
            import(c.groups);
            // left(20) keeps the 700-character name out of the failure text.
            ADD_FAILURE() << "imported " << c.groups.join(',').left(20).toStdString();
        } catch (const QelError& e) {
            EXPECT_EQ(e.description(), c.message);
        }
        // Everything rolls back: the removal of XG1 too.
        EXPECT_EQ(timetableState(), before);
    }
}

// Drives the window as a user would: the empty-choice message, the source lists, select-all, and
// the two confirmations with their answers queued.
TEST_F(CopySlot, WindowListsImportsAndAsks)
{
    frmCopySlot w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "QEL - Import Slot");
    // Before anything is chosen.
    w.cmdCopy->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"Please select at least one group"}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    chooseSource(w);
    // The current timetable is not offered.
    EXPECT_EQ(entries(*w.cbSemester), QStringList({"Feb17Jun17"}));
    ASSERT_EQ(w.lstGrp->count(), 2);
    EXPECT_EQ(w.lstGrp->item(0)->text(), "XG1");
    w.lstGrp->setCurrentRow(0);
    ASSERT_EQ(w.lvGrpDtl->topLevelItemCount(), 2);
    EXPECT_EQ(w.lvGrpDtl->topLevelItem(0)->text(0), "Monday(8.00AM - 10.00AM)");
    EXPECT_EQ(w.lvGrpDtl->topLevelItem(0)->text(1), "XS-A, XS-B");
    EXPECT_EQ(w.lvGrpDtl->topLevelItem(0)->text(2), "XG1, XG2");
    EXPECT_EQ(w.lvGrpDtl->topLevelItem(0)->text(3), "XR1");

    // Select all checks every group and loads no slot list meanwhile; unchecked again, none.
    w.lvGrpDtl->clear();
    // The slot list was cleared just before, so an empty list after the click shows that checking
    // every group loaded no details.
    w.chkSelectAll->click();
    EXPECT_EQ(w.lstGrp->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(w.lvGrpDtl->topLevelItemCount(), 0);
    w.chkSelectAll->click();
    EXPECT_EQ(w.lstGrp->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(w.lstGrp->item(1)->checkState(), Qt::Unchecked);
    MessageBox::clearShown();
    w.cmdCopy->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"Please select at least one group"}));

    // No to the first question: nothing happens.
    w.lstGrp->item(0)->setCheckState(Qt::Checked);
    const QStringList before = timetableState();
    MessageBox::clearShown();
    // The single queued No answers the first question; the second question is never reached and
    // nothing changes.
    MessageBox::queueAnswer(MessageBox::No);
    w.cmdCopy->click();
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList({"Are you sure you want to import the slot of the following group(s)?\rXG1\r"}));
    EXPECT_EQ(timetableState(), before);

    // Yes: imported without the second question (XG1 has no slots here yet).
    MessageBox::clearShown();
    // No answer is queued here, and the test expects the import to go through with only the first
    // question and the success text.
    w.cmdCopy->click();
    EXPECT_EQ(
        MessageBox::shownTexts(),
        QStringList({"Are you sure you want to import the slot of the following group(s)?\rXG1\r",
                     "Successfully import the slots of the selected groups into the current timetable."}));
    // After the import the progress bar stands at 100, both buttons are enabled again, and the
    // copy options stay disabled.
    EXPECT_EQ(w.pbCopySlot->value(), 100);
    EXPECT_TRUE(w.cmdCopy->isEnabled());
    EXPECT_TRUE(w.cmdClose->isEnabled());
    EXPECT_FALSE(w.chkCopyOption[0]->isEnabled());
    const QStringList imported = timetableState();
    EXPECT_EQ(imported[0], "2");

    // Again: the second question; No changes nothing.
    MessageBox::clearShown();
    // Queued in the order the boxes appear: Yes to the first question, No to the second, so no row
    // changes.
    MessageBox::queueAnswer(MessageBox::Yes);
    MessageBox::queueAnswer(MessageBox::No);
    w.cmdCopy->click();
    ASSERT_EQ(MessageBox::shownTexts().size(), 2);
    EXPECT_EQ(
        MessageBox::shownTexts()[1],
        "The slot for the following group(s) is already exist in the current timetable. Importing groups "
        "with the same name will remove the slot for that group in current timetable. Do you want to "
        "proceed?\rXG1\r");
    EXPECT_EQ(timetableState(), imported);

    saveShot(w, "frmCopySlot.png");
}

TEST_F(CopySlot, WindowServerNotReached)
{
    // Faculty 931 (TIMP) gets a server address at which the test expects no sign-on; the row is
    // deleted again at the end.
    runOnReference("delete from afaculty where faId = 931");
    runOnReference(
        "insert into afaculty (faId, faName, faDescrip, faLocalServerIP, faKmpId, faFakId) values (931, "
        "'TIMP', 'Nowhere', '127.0.0.1,1', 81, 83)");
    // The registry file points into a temporary directory that is removed with the test.
    QTemporaryDir registry;
    InstallationSettings s = installation();
    s.registryFile = registry.path() + "/registry.ini";
    setInstallation(s);

    frmCopySlot w;
    chooseSource(w);
    ASSERT_GT(w.cbSemester->count(), 0);
    const QStringList semesters = entries(*w.cbSemester);

    // The boxes run their own event loop, as a user's do: each is still shown once for one choice.
    MessageBox::setShowBoxes(true);
    const auto restore = qScopeGuard([] { MessageBox::setShowBoxes(false); });

    // No echo: nothing changes.
    pinger.answer = false;
    MessageBox::clearShown();
    const int cs = w.cbFacultyBranch->currentIndex();
    // Choosing TIMP with no echo must leave the lists that the CS source filled.
    const int timp = w.cbFacultyBranch->findText("TIMP", Qt::MatchStartsWith);
    chooseInCombo(w.cbFacultyBranch, timp);
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"the selected server could not be reached."}));
    EXPECT_EQ(entries(*w.cbSemester), semesters);
    EXPECT_EQ(w.lstGrp->count(), 2);

    // An echo but no sign-on: the lists are emptied; chosen from another entry, then the same again.
    pinger.answer = true;
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "the same entry again" : "from another entry");
        if (!again) {
            // Resets the combo to CS without running its handler, so the next choice of TIMP is a
            // change of entry.
            const QSignalBlocker quiet(w.cbFacultyBranch);
            w.cbFacultyBranch->setCurrentIndex(cs);
        }
        MessageBox::clearShown();
        chooseInCombo(w.cbFacultyBranch, timp);
        // Lets the event loop finish the events queued by the choice before the lists and cursor
        // are checked.
        QTest::qWait(20);
        EXPECT_EQ(MessageBox::shownTexts(), QStringList({"Server could not be reached."}));
        EXPECT_EQ(w.cbSemester->count(), 0);
        EXPECT_EQ(w.cbCourseCode->count(), 0);
        EXPECT_EQ(w.lstGrp->count(), 0);
        EXPECT_FALSE(w.txtContactSvr->isVisible());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    runOnReference("delete from afaculty where faId = 931");
}

} // namespace
