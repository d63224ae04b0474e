// The slot record read from the database and the slot store: reads of a stored slot, the staff row
// id draw, a new slot and an update with every row they write, the server's clock, one transaction
// per save, the refused update of a removed slot, and two clients saving at the same moment.
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "SlotStoreFixture.h"
#include "editing/EditState.h"
#include "editing/aModInsertSlot.h"
#include "editing/aModUpdateSlot.h"
#include "editing/amodCrsGrp.h"
#include "platform/QelError.h"
#include "view/MainWindowState.h"

namespace
{

// Each test has course SS101, types S and M (M kept as m_lab), staff S-1 to S-3, groups G-1 to G-3
// and room BK-1.
class SlotStore : public SlotStoreFixture
{
protected:
    void SetUp() override
    {
        SlotStoreFixture::SetUp();
        m_course = course("SS101");
        m_type = type("S");
        m_lab = type("M");
        for (const char* s : {"S-1", "S-2", "S-3"})
            m_staff << staff(s);
        for (const char* g : {"G-1", "G-2", "G-3"})
            m_groups << group(g);
        m_room = room("BK-1");
    }

    void TearDown() override
    {
        // Gives the session back the server's own clock, so a time fixed by a test does not leak
        // into later tests on the same connection.
        ModData::getRecordset("SET timestamp = DEFAULT");
        SlotStoreFixture::TearDown();
    }

    // Every row the store may write for a slot, as text lines, to compare before and after.
    QStringList rowsOfSlot(int slotId)
    {
        const QString id = QString::number(slotId);
        QStringList all;
        // select * takes the user and date columns too, so any change to the slot row shows in the
        // comparison.
        all << rows("select * from Slot_Sbj where SbjSlot_ID = " + id);
        all << rows("select sstId, Staff_ID, sstNoOfWeek from Slot_Staff where SbjSlot_ID = " + id +
                    " order by sstId");
        all << rows("select Grp_ID from Slot_Grp where SbjSlot_ID = " + id + " order by Grp_ID");
        all << rows("select Room_ID from Slot_Room where SbjSlot_ID = " + id + " order by Room_ID");
        all << rows("select ptsStaffId, ptsSlotPos from aPTSlot where ptsSlotSbjId = " + id +
                    " order by ptsStaffId, ptsSlotPos");
        all << rows("select cgsscgId from aCrsGrpSlotSbj where cgssSlotSbjId = " + id + " order by cgsscgId");
        // The fixture course's course groups are included, so a course group made or released also
        // changes the result.
        all << courseGroupsOf(m_course);
        return all;
    }

    int m_course = 0;
    int m_type = 0;
    int m_lab = 0;
    QList<int> m_staff;
    QList<int> m_groups;
    int m_room = 0;
};

TEST_F(SlotStore, ReadsAStoredSlotIntoARecord)
{
    // Arguments by position: slot 1, day 3, hours 2 to 5, type M, weight 2.5, staff S-1 and S-2,
    // group G-3, room BK-1.
    const int id =
        slot(1, m_course, 3, 2, 5, m_lab, 2.5, {{m_staff[0]}, {m_staff[1]}}, {m_groups[2]}, {m_room});
    SlotRecord r;
    aModGetDataDispTT::getSlotDetail(id, r);
    EXPECT_EQ(r.crsCode, "SS101");
    EXPECT_EQ(r.dayIndex, 3);
    EXPECT_EQ(r.startIndex, 2);
    EXPECT_EQ(r.endIndex, 5);
    EXPECT_EQ(r.instrType, "M");
    EXPECT_FLOAT_EQ(r.weight, 2.5f);
    EXPECT_EQ(r.slotId, id);
    QStringList staffNums = r.staffNums;
    // Staff order is not fixed, so it is sorted before comparing.
    staffNums.sort();
    EXPECT_EQ(staffNums, QStringList({"S-1", "S-2"}));
    EXPECT_EQ(r.grps, QStringList({"G-3"}));
    EXPECT_EQ(r.rooms, QStringList({"BK-1"}));
    // The length is end minus start: 5 - 2 = 3.
    EXPECT_EQ(aModInsertSlot::getSlotLength(id), 3);
}

TEST_F(SlotStore, AMissingSlotKeepsTheFieldsAndEmptiesTheMembers)
{
    SlotRecord r = record("XX1", 4, 1, 2, {"S-9"}, {"G-9"}, {"R-9"}, "T", 3);
    r.slotId = 55;
    // kSlotBase + 99 is used as an id no stored slot has. The record's own fields are left alone,
    // and only the member lists are emptied.
    aModGetDataDispTT::getSlotDetail(kSlotBase + 99, r);
    EXPECT_EQ(r.crsCode, "XX1");
    EXPECT_EQ(r.dayIndex, 4);
    EXPECT_EQ(r.startIndex, 1);
    EXPECT_EQ(r.endIndex, 2);
    EXPECT_EQ(r.instrType, "T");
    EXPECT_FLOAT_EQ(r.weight, 3);
    EXPECT_EQ(r.slotId, 55);
    EXPECT_EQ(r.staffCnt() + r.grpCnt() + r.roomCnt(), 0);
    EXPECT_EQ(aModInsertSlot::getSlotLength(kSlotBase + 99), 0);
}

TEST_F(SlotStore, ASlotWithoutItsInstructionTypeStillGetsItsMembers)
{
    // Type id 0 means the slot has no instruction type. The record's own fields stay empty (slotId
    // 0, no course code), but staff, groups and rooms are still read.
    const int id = slot(1, m_course, 3, 2, 5, 0, 1, {{m_staff[0]}}, {m_groups[0]}, {m_room});
    SlotRecord r;
    aModGetDataDispTT::getSlotDetail(id, r);
    EXPECT_EQ(r.slotId, 0);
    EXPECT_TRUE(r.crsCode.isEmpty());
    EXPECT_EQ(r.staffNums, QStringList({"S-1"}));
    EXPECT_EQ(r.grps, QStringList({"G-1"}));
    EXPECT_EQ(r.rooms, QStringList({"BK-1"}));
}

TEST_F(SlotStore, MembersOfACategorySkipThatListOutsideACompositeView)
{
    const int id = slot(1, m_course, 3, 2, 5, m_type, 1, {{m_staff[0]}}, {m_groups[0]}, {m_room});
    struct Case {
        const char* category;
        bool composite;
        bool staff, groups, rooms;
    };
    // G leaves the groups alone, L the staff and R the rooms. In a composite view every list is
    // read, whatever the category.
    const Case cases[] = {{"G", false, true, false, true},
                          {"L", false, false, true, true},
                          {"R", false, true, true, false},
                          {"", true, true, true, true},
                          {"G", true, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.category) + (c.composite ? " composite" : ""));
        // gCompositeView is global, so it is reset after the loop for the tests that follow.
        gCompositeView = c.composite;
        SlotRecord r = record("KEEP", 1, 1, 2, {"old"}, {"old"}, {"old"});
        aModGetDataDispTT::getSlotMembers(c.category, id, r);
        EXPECT_EQ(r.staffNums, c.staff ? QStringList({"S-1"}) : QStringList({"old"}));
        EXPECT_EQ(r.grps, c.groups ? QStringList({"G-1"}) : QStringList({"old"}));
        EXPECT_EQ(r.rooms, c.rooms ? QStringList({"BK-1"}) : QStringList({"old"}));
        EXPECT_EQ(r.crsCode, "KEEP");
    }
    gCompositeView = false;
}

TEST_F(SlotStore, SmallLookups)
{
    EXPECT_EQ(aModInsertSlot::getInstructionTypeId("M"), m_lab);
    EXPECT_EQ(aModInsertSlot::getInstructionTypeId("no such type"), 0);
    // A code with quotes in it matches no type and gives 0.
    EXPECT_EQ(aModInsertSlot::getInstructionTypeId("x' or '1'='1"), 0);
}

TEST_F(SlotStore, TheNextStaffRowIdIsTheNumericMaximumPlusOne)
{
    // The shared table is put aside for the test and given back whole afterwards.
    sql("create table SlotStaffKept as select * from Slot_Staff");
    // An empty table gives 1.
    sql("delete from Slot_Staff");
    EXPECT_EQ(aModInsertSlot::getNewSstId(), 1);
    // sstId is text. The result of 11 shows that "10" is compared as the number 10; compared as
    // text, "9" would be the highest and give 10. "2-1" does not raise the maximum.
    sql("insert into Slot_Staff (sstId, SbjSlot_ID, Staff_ID) values ('9', 1, 1), ('10', 1, 1), ('2-1', 1, "
        "1)");
    EXPECT_EQ(aModInsertSlot::getNewSstId(), 11);
    sql("delete from Slot_Staff");
    sql("insert into Slot_Staff select * from SlotStaffKept");
    sql("drop table SlotStaffKept");
    // After the table is given back, the next id is above 1.
    EXPECT_GT(aModInsertSlot::getNewSstId(), 1);
}

TEST_F(SlotStore, ANewSlotWritesEveryRow)
{
    const int before = count("select coalesce(max(SbjSlot_ID), 0) from Slot_Sbj");
    // Read before the save: the new staff rows take firstSst and firstSst + 1, in the order the
    // staff are listed.
    const int firstSst = aModInsertSlot::getNewSstId();
    SlotRecord r = record("SS101", 2, 3, 6, {"S-1", "S-2"}, {"G-1", "G-2", "G-3"}, {"BK-1"}, "M", 1.5f);
    aModInsertSlot::doSaveSlot(r);
    ASSERT_GT(r.slotId, before);
    // The store also makes the saved slot the window's current slot.
    EXPECT_EQ(MainWindowState::currentSlotId(), r.slotId);
    const QString id = QString::number(r.slotId);
    // A new slot has Status 0, the same user as creator and modifier, equal create and modify
    // dates (the comparison column reads 1), and the fixture's sesi, campus and faculty.
    EXPECT_EQ(rows("select Sbj_ID, DayIndex, StartIndex, EndIndex, Status, ssWeight, ssitId, ssusIdcreate, "
                   "ssusIdModified, ssDatecreate = ssDateModified, sesi, campus, faculty from Slot_Sbj where "
                   "SbjSlot_ID = " +
                   id),
              QStringList({QString("%1|2|3|6|0|1.5|%2|%3|%3|1|%4|%5|%6")
                               .arg(m_course)
                               .arg(m_lab)
                               .arg(m_user)
                               .arg(kSesi)
                               .arg(kCampus)
                               .arg(kFaculty)}));
    // Each staff row gets "FULL" as its number of weeks.
    EXPECT_EQ(rows("select sstId, Staff_ID, sstNoOfWeek from Slot_Staff where SbjSlot_ID = " + id +
                   " order by sstNum"),
              QStringList({QString("%1|%2|FULL").arg(firstSst).arg(m_staff[0]),
                           QString("%1|%2|FULL").arg(firstSst + 1).arg(m_staff[1])}));
    EXPECT_EQ(rows("select Grp_ID from Slot_Grp where SbjSlot_ID = " + id + " order by Grp_ID"),
              QStringList({QString::number(m_groups[0]), QString::number(m_groups[1]),
                           QString::number(m_groups[2])}));
    EXPECT_EQ(rows("select Room_ID from Slot_Room where SbjSlot_ID = " + id),
              QStringList({QString::number(m_room)}));
    // One course group per group, with the defaults, each linked to the new slot.
    const QStringList groups = courseGroupsOf(m_course);
    ASSERT_EQ(groups.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(groups[i].endsWith(QString("|G-%1|30|BOTH|1|FT|").arg(i + 1))) << groups[i].toStdString();
    EXPECT_EQ(count("select count(*) from aCrsGrpSlotSbj l join aCourseGroup g on g.cgId = l.cgsscgId where "
                    "l.cgssSlotSbjId = " +
                    id + " and g.cgCrsId = " + QString::number(m_course)),
              3);
}

TEST_F(SlotStore, DatesComeFromTheServersClockAndReadBack)
{
    // The server's clock of this session is set; the client's is not asked.
    ModData::getRecordset("SET timestamp = UNIX_TIMESTAMP('2031-02-03 04:05:06')");
    SlotRecord r = record("SS101", 1, 0, 2, {"S-1"}, {}, {});
    aModInsertSlot::doSaveSlot(r);
    const QString id = QString::number(r.slotId);
    EXPECT_EQ(rows("select ssDatecreate, ssDateModified from Slot_Sbj where SbjSlot_ID = " + id),
              QStringList({"2031-02-03 04:05:06|2031-02-03 04:05:06"}));
    ModData::getRecordset("SET timestamp = UNIX_TIMESTAMP('2032-03-04 15:16:17')");
    // The first save filled r.slotId, so this save updates the slot: only the modify date moves.
    aModInsertSlot::doSaveSlot(r);
    EXPECT_EQ(rows("select ssDatecreate, ssDateModified from Slot_Sbj where SbjSlot_ID = " + id),
              QStringList({"2031-02-03 04:05:06|2032-03-04 15:16:17"}));
    // Reads the two dates back into the globals gSlotCreateDate and gSlotModifyDate.
    aModUpdateSlot::getSlotAuditInfo(r.slotId);
    EXPECT_EQ(gSlotCreateDate, QDateTime(QDate(2031, 2, 3), QTime(4, 5, 6)));
    EXPECT_EQ(gSlotModifyDate, QDateTime(QDate(2032, 3, 4), QTime(15, 16, 17)));
}

TEST_F(SlotStore, AnUpdateKeepsTheOriginAndRewritesTheMembers)
{
    // A second staff row serves as a different user id for the slot's creator.
    const int other = staff("U-2", "Another User");
    // The first staff member has "6" weeks, which the update turns into "FULL".
    const int id =
        slot(1, m_course, 2, 2, 6, m_type, 1, {{m_staff[0], "6"}, {m_staff[1]}}, {m_groups[0]}, {m_room});
    // Creator, create date, sesi and Status are set apart from what a save writes. The update
    // keeps these four, and writes the current user, a new modify date, and the fixture's campus
    // and faculty.
    sql(QString("update Slot_Sbj set ssusIdcreate = %1, ssusIdModified = %1, ssDatecreate = 'Sep  5 2016  "
                "9:00AM', ssDateModified = 'Sep  5 2016  9:00AM', sesi = 3, Status = 4 where SbjSlot_ID = %2")
            .arg(other)
            .arg(id));
    // Both staff members teach hours 1 to 4 part-time; a staff member taken off the slot earlier
    // keeps hour 4.
    partTime(id, m_staff[0], 4);
    partTime(id, m_staff[1], 4);
    // m_staff[2] is not on the slot before the save, but is in the new record.
    sql(QString("insert into aPTSlot (ptsSlotSbjId, ptsStaffId, ptsSlotPos) values (%1, %2, 4)")
            .arg(id)
            .arg(m_staff[2]));
    const QStringList oldSst = rows("select sstId from Slot_Staff where SbjSlot_ID = " + QString::number(id));

    // Hours 2 to 4 make the slot two hours long, down from four.
    SlotRecord r = record("SS101", 2, 2, 4, {"S-1", "S-2", "S-3"}, {"G-2"}, {}, "S", 2);
    r.slotId = id;
    aModInsertSlot::doSaveSlot(r);
    EXPECT_EQ(r.slotId, id);
    EXPECT_EQ(MainWindowState::currentSlotId(), id);
    const QString sid = QString::number(id);
    EXPECT_EQ(
        rows("select DayIndex, StartIndex, EndIndex, ssWeight, ssusIdcreate, ssDatecreate, ssusIdModified, "
             "ssDateModified <> ssDatecreate, sesi, Status, campus, faculty from Slot_Sbj where SbjSlot_ID "
             "= " +
             sid),
        QStringList({QString("2|2|4|2|%1|Sep  5 2016  9:00AM|%2|1|3|4|%3|%4")
                         .arg(other)
                         .arg(m_user)
                         .arg(kCampus)
                         .arg(kFaculty)}));
    // Positions 3 and 4 of the slot's staff are gone, 1 and 2 stay; the earlier member keeps its hour.
    EXPECT_EQ(rows("select ptsStaffId, ptsSlotPos from aPTSlot where ptsSlotSbjId = " + sid +
                   " order by ptsStaffId, ptsSlotPos"),
              QStringList({QString("%1|1").arg(m_staff[0]), QString("%1|2").arg(m_staff[0]),
                           QString("%1|1").arg(m_staff[1]), QString("%1|2").arg(m_staff[1]),
                           QString("%1|4").arg(m_staff[2])}));
    // New staff rows, every one "FULL".
    const QStringList staffRows =
        rows("select Staff_ID, sstNoOfWeek from Slot_Staff where SbjSlot_ID = " + sid + " order by sstNum");
    EXPECT_EQ(staffRows, QStringList({QString("%1|FULL").arg(m_staff[0]), QString("%1|FULL").arg(m_staff[1]),
                                      QString("%1|FULL").arg(m_staff[2])}));
    // Every old staff row id is gone, so the update draws new ids rather than reusing them.
    for (const QString& old : oldSst)
        EXPECT_EQ(count("select count(*) from Slot_Staff where sstId = '" + old + "'"), 0);
    EXPECT_EQ(rows("select Grp_ID from Slot_Grp where SbjSlot_ID = " + sid),
              QStringList({QString::number(m_groups[1])}));
    // The record has no rooms, so the slot's room rows are deleted.
    EXPECT_EQ(count("select count(*) from Slot_Room where SbjSlot_ID = " + sid), 0);
}

TEST_F(SlotStore, AnUpdateThatDoesNotShortenKeepsEveryPartTimeHour)
{
    const int id = slot(1, m_course, 2, 2, 5, m_type, 1, {{m_staff[0]}}, {m_groups[0]});
    // Three part-time hours for a slot three hours long (2 to 5).
    partTime(id, m_staff[0], 3);
    // 4 to 7 keeps the length at 3, and 1 to 6 lengthens it to 5. Neither drops an hour, so all
    // three rows stay.
    for (const auto& [start, end] : {std::pair{4, 7}, std::pair{1, 6}}) {
        SlotRecord r = record("SS101", 2, start, end, {"S-1"}, {"G-1"}, {});
        r.slotId = id;
        aModInsertSlot::doSaveSlot(r);
        EXPECT_EQ(count("select count(*) from aPTSlot where ptsSlotSbjId = " + QString::number(id)), 3);
    }
}

TEST_F(SlotStore, AFailureInTheMiddleOfAnUpdateLeavesEveryRowAsItWas)
{
    const int failing = group("FAIL");
    const int p1 = program("P01");
    const int id = slot(1, m_course, 2, 2, 6, m_type, 1, {{m_staff[0], "6"}}, {m_groups[0]}, {m_room});
    partTime(id, m_staff[0], 4);
    // A fixed high id keeps this course group apart from any the store makes.
    courseGroup(880001, m_course, m_groups[0], 45, "F", "0", "PLK", {p1});
    link(880001, id);
    const QStringList before = rowsOfSlot(id);
    // The group rows are written after the slot row, the course groups and the staff rows.
    sql(QString(
            "create trigger FailGroupInsert before insert on Slot_Grp for each row begin if new.Grp_ID = %1 "
            "then signal sqlstate '45000' set message_text = 'injected failure'; end if; end")
            .arg(failing));
    SlotRecord r = record("SS101", 3, 2, 3, {"S-2"}, {"G-1", "FAIL"}, {}, "M", 4);
    r.slotId = id;
    try {
        aModInsertSlot::doSaveSlot(r);
        ADD_FAILURE() << "the save went through";
    } catch (const QelError& e) {
        // The server's message reaches the caller inside the QelError.
        EXPECT_TRUE(e.description().contains("injected failure")) << e.description().toStdString();
    }
    sql("drop trigger FailGroupInsert");
    // Every row matches the state before the save, course group and part-time hours included. The
    // whole save ran in one transaction that was rolled back.
    EXPECT_EQ(rowsOfSlot(id), before);
    // The details saved during the failed save are not left behind in the global list.
    EXPECT_TRUE(gSavedCrsGrp.isEmpty());
    // The next save of the same slot goes through and carries the course group's details over.
    r.grps = {"G-1"};
    // After the failure, this save still carries the old course group's details and program over
    // to G-1.
    aModInsertSlot::doSaveSlot(r);
    const QStringList groups = courseGroupsOf(m_course);
    ASSERT_EQ(groups.size(), 1);
    EXPECT_TRUE(groups[0].endsWith("|G-1|45|F|0|PLK|P01")) << groups[0].toStdString();
}

TEST_F(SlotStore, AnUpdateOfARemovedSlotIsRefusedAndWritesNothing)
{
    const int id = slot(1, m_course, 2, 2, 6, m_type, 1, {{m_staff[0]}}, {m_groups[0]});
    // The slot row and its member rows are deleted behind the store's back, as another user's
    // removal would.
    for (const char* table : {"Slot_Staff", "Slot_Grp", "Slot_Sbj"})
        sql(QString("delete from %1 where SbjSlot_ID = %2").arg(table).arg(id));
    // The window still points at the removed slot when the save is tried.
    MainWindowState::setCurrentSlotId(id);
    SlotRecord r = record("SS101", 2, 2, 4, {"S-1"}, {"G-1"}, {"BK-1"});
    r.slotId = id;
    try {
        aModInsertSlot::doSaveSlot(r);
        ADD_FAILURE() << "the update went through";
    } catch (const QelError& e) {
        EXPECT_EQ(e.description(),
                  "This slot no longer exists: another user has removed it. Nothing was saved.");
    }
    EXPECT_EQ(count("select count(*) from Slot_Staff where SbjSlot_ID = " + QString::number(id)), 0);
    EXPECT_EQ(count("select count(*) from Slot_Grp where SbjSlot_ID = " + QString::number(id)), 0);
    EXPECT_EQ(count("select count(*) from Slot_Room where SbjSlot_ID = " + QString::number(id)), 0);
    EXPECT_EQ(count("select count(*) from aCrsGrpSlotSbj where cgssSlotSbjId = " + QString::number(id)), 0);
    // No course group is made for the groups of a refused update, and the record keeps its id.
    EXPECT_TRUE(courseGroupsOf(m_course).isEmpty());
    EXPECT_EQ(r.slotId, id);
}

// A course, staff member, group or room removed after it was chosen: the update is refused by
// the name, and the slot keeps every row it had; no link refers to the removed record.
TEST_F(SlotStore, AnUpdateNamingARemovedRecordIsRefusedAndWritesNothing)
{
    struct Case {
        QString words;
        QString removal;
    };
    // Each case removes one of the four new records after it was chosen. The error names that
    // record.
    const Case cases[] = {{"The course \"SS109\"",
                           "delete from `" + settings().referenceDb + "`.subject where Sbj_Code = 'SS109'"},
                          {"The staff member \"S-9\"", "delete from Staff where Staff_Num = 'S-9'"},
                          {"The group \"G-9\"", "delete from Grp where Grp = 'G-9'"},
                          {"The room \"BK-9\"", "delete from Room where Room = 'BK-9'"}};
    const int id = slot(1, m_course, 2, 2, 6, m_type, 1, {{m_staff[0]}}, {m_groups[0]}, {m_room});
    const QStringList before = rowsOfSlot(id);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.toStdString());
        // The course, staff member, group and room are made again at the start of each case,
        // because the previous case removed them.
        const int other = course("SS109");
        staff("S-9");
        group("G-9");
        room("BK-9");
        SlotRecord r = record("SS109", 3, 2, 4, {"S-1", "S-9"}, {"G-1", "G-9"}, {"BK-1", "BK-9"});
        r.slotId = id;
        sql(c.removal);
        try {
            aModInsertSlot::doSaveSlot(r);
            ADD_FAILURE() << "the update went through";
        } catch (const QelError& e) {
            EXPECT_EQ(e.description(),
                      c.words + " no longer exists: another user has removed it. Nothing was saved.");
        }
        // The slot keeps every row it had, whichever record is missing.
        EXPECT_EQ(rowsOfSlot(id), before);
        EXPECT_TRUE(courseGroupsOf(other).isEmpty());
        // All four removals run, so the case ends with none of the new records left.
        for (const Case& removal : cases)
            sql(removal.removal);
    }
}

TEST_F(SlotStore, TwoClientsSavingAtTheSameMomentGetDistinctIdsAndCompleteRows)
{
    // Both clients read the same saved settings file, so they write to the same database as this
    // test.
    QTemporaryDir dir;
    const QString config = dir.path() + "/qel.ini";
    settings().save(config);
    constexpr int kSaves = 15;
    // Arguments in order: settings file, campus, faculty, user, sesi, number of saves, course,
    // staff, groups and room.
    const QStringList args = {config,
                              QString::number(kCampus),
                              QString::number(kFaculty),
                              QString::number(m_user),
                              QString::number(kSesi),
                              QString::number(kSaves),
                              "SS101",
                              "S-1,S-2",
                              "G-1,G-2",
                              "BK-1"};
    QProcess first;
    QProcess second;
    // The two clients run as separate processes and start without waiting for each other, so their
    // saves overlap.
    first.start(QStringLiteral(SLOT_SAVE_CLIENT), args);
    second.start(QStringLiteral(SLOT_SAVE_CLIENT), args);
    QStringList ids;
    for (QProcess* p : {&first, &second}) {
        // Each client may take up to two minutes. It prints one slot id per line and reports
        // errors on its standard error.
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        ids << QString::fromUtf8(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
    ASSERT_EQ(ids.size(), 2 * kSaves);
    // 30 ids and 30 distinct values: no slot id was handed to both clients.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 2 * kSaves);
    for (const QString& id : ids) {
        // Each slot has exactly its own row and all its member rows, so no save wrote part of its
        // rows.
        EXPECT_EQ(count("select count(*) from Slot_Sbj where SbjSlot_ID = " + id +
                        " and campus = " + QString::number(kCampus)),
                  1);
        EXPECT_EQ(count("select count(*) from Slot_Staff where SbjSlot_ID = " + id), 2);
        EXPECT_EQ(count("select count(*) from Slot_Grp where SbjSlot_ID = " + id), 2);
        EXPECT_EQ(count("select count(*) from Slot_Room where SbjSlot_ID = " + id), 1);
        EXPECT_EQ(count("select count(*) from aCrsGrpSlotSbj where cgssSlotSbjId = " + id), 2);
    }
    // Staff row ids are never drawn twice, and the course and each group have one course group.
    EXPECT_EQ(
        count("select count(*) from (select sstId from Slot_Staff group by sstId having count(*) > 1) d"), 0);
    // The 30 slots share two course groups, one for G-1 and one for G-2, rather than each client
    // making its own.
    EXPECT_EQ(courseGroupsOf(m_course).size(), 2);
    const QString mine = " from aCourseGroup where cgCrsId = " + QString::number(m_course);
    // The number of distinct ids equals the number of rows, so no course group id was used twice.
    EXPECT_EQ(count("select count(distinct cgId)" + mine), count("select count(*)" + mine));
}

} // namespace
