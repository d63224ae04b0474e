// The demo slots: what a demo week holds, that it loads into the timetable model, that it is the
// same on every run, and the neighbouring faculties of larger sizes.
#include <QSet>
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "common/LoginState.h"
#include "db/DemoData.h"
#include "db/DemoSlots.h"
#include "platform/QelError.h"
#include "view/clsSlot.h"

namespace
{

// A filter for the main campus and faculty. Its leading and trailing blanks let it follow "where"
// directly and be followed by "and …", as the queries below do.
const QString kDemoOwner =
    QString(" campus = %1 and faculty = %2 ").arg(DemoData::kMainCampus).arg(DemoData::kCivilFaculty);

class DemoSlotsTest : public ::testing::Test
{
protected:
    // Each test starts from a reset test-server process with a new root connection on the
    // timetable database, and every query below goes through m_root.
    void SetUp() override
    {
        TestServer::instance().resetProcess();
        m_root = rootConnection(TestServer::instance().settings().timetableDb);
    }

    // Reads the first field of the first row as an integer; it serves for counts and for single
    // ids.
    int count(const QString& sql) { return m_root->executeNative(sql).field(0).toInt(); }

    // Every demo slot of the main faculty with its members, as one text.
    QString digest()
    {
        // Builds one text per slot from its course, day, start, end, weight, type, staff with
        // their weeks in sstId order, groups, rooms and number of part-time hours. The slots are
        // then joined in SbjSlot_ID order with ';'. Comparing two digests therefore compares the
        // main faculty's slots, their ids and their link rows.
        return m_root
            ->executeNative(
                "select group_concat(concat_ws(',', s.Sbj_ID, s.DayIndex, s.StartIndex, s.EndIndex, "
                "s.ssWeight, "
                "s.ssitId, (select group_concat(concat(Staff_ID, '/', sstNoOfWeek) order by sstId) from "
                "Slot_Staff "
                "t where t.SbjSlot_ID = s.SbjSlot_ID), (select group_concat(Grp_ID) from Slot_Grp g where "
                "g.SbjSlot_ID = s.SbjSlot_ID), (select group_concat(Room_ID) from Slot_Room r where "
                "r.SbjSlot_ID = "
                "s.SbjSlot_ID), (select count(*) from aPTSlot p where p.ptsSlotSbjId = s.SbjSlot_ID)) order "
                "by "
                "s.SbjSlot_ID separator ';') from Slot_Sbj s where" +
                kDemoOwner)
            .field(0)
            .toString();
    }

    std::unique_ptr<Connection> m_root;
};

// The overlap check below counts each pair once through a.SbjSlot_ID < b.SbjSlot_ID and treats
// periods as half-open. Slots 2–4 and 3–5 overlap because 2 < 5 and 3 < 4, while 2–4 and 4–6 do
// not because 4 < 4 fails. The demo week is expected to contain such clashes.
TEST_F(DemoSlotsTest, AWeekOfTheMainFacultyHasEveryKindOfSlot)
{
    // More than 50 slots, among which the later checks look for each kind of slot.
    EXPECT_GT(count("select count(*) from Slot_Sbj where" + kDemoOwner), 50);
    // Every slot has staff and a group, is within the grid and has a known course and type.
    EXPECT_EQ(
        count("select count(*) from Slot_Sbj s where" + kDemoOwner +
              "and (not exists (select 1 from Slot_Staff t where t.SbjSlot_ID = s.SbjSlot_ID) or not exists "
              "(select 1 from Slot_Grp g where g.SbjSlot_ID = s.SbjSlot_ID) or DayIndex not between 0 and 6 "
              "or StartIndex < 0 or EndIndex > 14 or EndIndex <= StartIndex or not exists (select 1 from "
              "qeltest.subject c where c.Sbj_ID = s.Sbj_ID) or not exists (select 1 from aInstructionType i "
              "where i.itId = s.ssitId))"),
        0);
    // Two slots of one group that overlap on a day.
    EXPECT_GT(
        count("select count(*) from Slot_Sbj a join Slot_Grp ga on ga.SbjSlot_ID = a.SbjSlot_ID join "
              "Slot_Grp gb on gb.Grp_ID = ga.Grp_ID join Slot_Sbj b on b.SbjSlot_ID = gb.SbjSlot_ID where "
              "a.SbjSlot_ID < b.SbjSlot_ID and a.DayIndex = b.DayIndex and a.StartIndex < b.EndIndex and "
              "b.StartIndex < a.EndIndex and a.campus = 2 and a.faculty = 5"),
        0);
    // Lectures for two groups, laboratories with two staff, slots without a room.
    EXPECT_GT(
        count("select count(*) from (select SbjSlot_ID from Slot_Grp group by SbjSlot_ID having count(*) = "
              "2) x join Slot_Sbj s on s.SbjSlot_ID = x.SbjSlot_ID where" +
              kDemoOwner),
        0);
    // Slot_Staff rows are grouped per slot; a slot with exactly two rows has two staff, and the
    // join back to Slot_Sbj keeps only the main faculty's slots.
    EXPECT_GT(
        count("select count(*) from (select SbjSlot_ID from Slot_Staff group by SbjSlot_ID having count(*) "
              "= 2) x join Slot_Sbj s on s.SbjSlot_ID = x.SbjSlot_ID where" +
              kDemoOwner),
        0);
    // A slot with no Slot_Room row at all counts as a slot without a room.
    EXPECT_GT(count("select count(*) from Slot_Sbj s where" + kDemoOwner +
                    "and not exists (select 1 from Slot_Room r where r.SbjSlot_ID = s.SbjSlot_ID)"),
              0);
    // Weeks other than FULL, and part-time hours of whole slots and of single hours.
    EXPECT_GT(count("select count(*) from Slot_Staff where sstNoOfWeek <> 'FULL'"), 0);
    // Part-time rows are counted per slot and staff member. When the count equals the slot's
    // length EndIndex − StartIndex, the whole slot is part-time; e.g. a slot from 3 to 5 with two
    // rows for one teacher. max() only brings that length, the same on every row of the slot, into
    // the grouped result.
    EXPECT_GT(
        count("select count(*) from (select ptsSlotSbjId from aPTSlot p join Slot_Sbj s on s.SbjSlot_ID = "
              "p.ptsSlotSbjId group by ptsSlotSbjId, ptsStaffId having count(*) = max(s.EndIndex - "
              "s.StartIndex)) x"),
        0);
    // The same grouping with fewer rows than the slot's length marks single part-time hours; e.g.
    // one row for a slot from 3 to 5.
    EXPECT_GT(
        count("select count(*) from (select ptsSlotSbjId from aPTSlot p join Slot_Sbj s on s.SbjSlot_ID = "
              "p.ptsSlotSbjId group by ptsSlotSbjId, ptsStaffId having count(*) < max(s.EndIndex - "
              "s.StartIndex)) x"),
        0);
    // Part-time hours belong to staff of the slot.
    EXPECT_EQ(count("select count(*) from aPTSlot p where not exists (select 1 from Slot_Staff t where "
                    "t.SbjSlot_ID = p.ptsSlotSbjId and t.Staff_ID = p.ptsStaffId)"),
              0);
    // A busy teacher has between 20 and 40 slots.
    EXPECT_GE(count("select max(n) from (select count(*) as n from Slot_Staff t join Staff f on f.Staff_ID = "
                    "t.Staff_ID where f.campus = 2 and f.faculty = 5 group by t.Staff_ID) x"),
              20);
    // The same query as the lower bound above: the main-faculty teacher with the most Slot_Staff
    // rows has at most 40.
    EXPECT_LE(count("select max(n) from (select count(*) as n from Slot_Staff t join Staff f on f.Staff_ID = "
                    "t.Staff_ID where f.campus = 2 and f.faculty = 5 group by t.Staff_ID) x"),
              40);
}

TEST_F(DemoSlotsTest, ABusyTeachersWeekLoadsWithSharedColours)
{
    // The busiest teacher is the one with the most Slot_Staff rows, with ties going to the lower
    // Staff_ID so that the choice is the same on every run.
    const int busiest = count(
        "select t.Staff_ID from Slot_Staff t join Staff f on f.Staff_ID = t.Staff_ID where f.campus = 2 and "
        "f.faculty = 5 group by t.Staff_ID order by count(*) desc, t.Staff_ID limit 1");
    // The global campus and faculty are set, and the model is given one item with category "L" and
    // the teacher's id as its value at index 1, all before setSlotDtl fills it.
    gCampusId = DemoData::kMainCampus;
    gFacultyId = DemoData::kCivilFaculty;
    clsSlot model;
    model.setItemCnt(1);
    model.setcatItem("L", 1);
    model.setvalItem(busiest, 1);
    model.setSlotDtl();
    // ASSERT stops the test when fewer than 20 slots load, so the colour comparison always runs
    // over a full week.
    ASSERT_GE(model.getslotCnt(1), 20);
    // Lectures of one course in two sessions share their colour: fewer colours than slots.
    QSet<int> colours;
    // Slots are indexed from 1 to getslotCnt(1). Fewer distinct colour ids than slots means at
    // least two slots share a colour.
    for (int k = 1; k <= model.getslotCnt(1); ++k)
        colours.insert(model.getcolourId(1, k));
    EXPECT_LT(colours.size(), model.getslotCnt(1));
}

TEST_F(DemoSlotsTest, RunningAgainGivesTheSameWeekAndNeighboursComeAndGo)
{
    const InstallationSettings& s = TestServer::instance().settings();
    // The main faculty's week is taken before any neighbours exist, to compare with the week after
    // the second run.
    const QString before = digest();
    // An empty digest would make the final equality hold without checking anything.
    ASSERT_FALSE(before.isEmpty());
    auto root = rootConnection();
    const int perNeighbour = 2;
    // The size passed is perNeighbour * 7 = 14. neighbourFaculties must map it to 2, and Slot_Sbj
    // must then hold exactly that many distinct neighbour campus and faculty pairs.
    DemoSlots::generate(*root, s, perNeighbour * 7);
    EXPECT_EQ(DemoSlots::neighbourFaculties(perNeighbour * 7), perNeighbour);
    EXPECT_EQ(count(QString("select count(distinct campus, faculty) from Slot_Sbj where campus >= %1")
                        .arg(DemoSlots::kNeighbourCampus)),
              perNeighbour);
    EXPECT_GT(
        count(QString("select count(*) from Slot_Sbj where campus >= %1").arg(DemoSlots::kNeighbourCampus)),
        500);
    // Neighbours' slots use their own staff, groups and rooms.
    EXPECT_EQ(
        count(QString("select count(*) from Slot_Sbj s join Slot_Staff t on t.SbjSlot_ID = s.SbjSlot_ID join "
                      "Staff f on f.Staff_ID = t.Staff_ID where s.campus >= %1 and (f.campus <> s.campus or "
                      "f.faculty <> s.faculty)")
                  .arg(DemoSlots::kNeighbourCampus)),
        0);

    // Running again with size 1 must leave no neighbour slots or staff, and the main faculty's
    // digest must equal the one taken before, ids included.
    DemoSlots::generate(*root, s, 1);
    EXPECT_NO_THROW(DemoSlots::refreshStatistics(*root, s));
    EXPECT_EQ(digest(), before);
    EXPECT_EQ(
        count(QString("select count(*) from Slot_Sbj where campus >= %1").arg(DemoSlots::kNeighbourCampus)),
        0);
    EXPECT_EQ(
        count(QString("select count(*) from Staff where campus >= %1").arg(DemoSlots::kNeighbourCampus)), 0);
    // A size of 0 is refused with QelError.
    EXPECT_THROW(DemoSlots::generate(*root, s, 0), QelError);
}

} // namespace
