// The free tests of staff, groups and rooms and the clash check of a slot: the overlap rule, the slot
// left out, the faculty's own slots only (of every semester), names with apostrophes, the first
// overlapping slot recorded, and the conflict list in the order staff, groups, rooms.
#include <gtest/gtest.h>

#include "dataaccess/ModData.h"
#include "editing/aModInsertSlot.h"
#include "view/SlotFixture.h"

namespace
{

class ClashCheck : public SlotFixture
{
protected:
    void SetUp() override
    {
        SlotFixture::SetUp();
        m_course = course("RF101");
        m_type = type("S");
        m_room = room("BK-1");
        m_quoted = room("Makmal O'Neil");
        m_otherRoom = room("BK-2");
        m_staff = staff("S-1");
        m_group = group("G-1");
    }

    // The three free tests of one member kind, by the names this fixture stores.
    struct Kind {
        const char* name;
        bool (*isFree)(const QString&, qint16, qint16, qint16, qint32);
        QString member;
    };
    QVector<Kind> kinds() const
    {
        return {{"staff", aModInsertSlot::isStaffFree, "S-1"},
                {"group", aModInsertSlot::isGroupFree, "G-1"},
                {"room", aModInsertSlot::isRoomFree, "BK-1"}};
    }

    int m_course = 0;
    int m_type = 0;
    int m_room = 0;
    int m_quoted = 0;
    int m_otherRoom = 0;
    int m_staff = 0;
    int m_group = 0;
};

TEST_F(ClashCheck, OverlapRule)
{
    // Stored slot S..E against the candidate s..e on the same day, end indexes exclusive.
    struct Case {
        int storedStart, storedEnd, start, end;
        bool free;
        const char* why;
    };
    const Case cases[] = {
        {3, 5, 5, 7, true, "touching after"},
        {2, 6, 1, 2, true, "touching before the start"},
        {5, 7, 3, 5, true, "touching before"},
        {2, 6, 3, 4, false, "stored covers the candidate"},
        {3, 4, 2, 6, false, "stored starts inside"},
        {1, 3, 2, 6, false, "stored ends inside"},
        {4, 8, 2, 6, false, "stored straddles the end"},
        {2, 6, 2, 6, false, "same range"},
        {0, 2, 3, 5, true, "apart"},
        {9, 14, 13, 14, false, "last period"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const int id =
            slot(++n, m_course, 2, c.storedStart, c.storedEnd, m_type, 1, {{m_staff}}, {m_group}, {m_room});
        for (const Kind& k : kinds()) {
            SCOPED_TRACE(k.name);
            gFoundSlotId = -5;
            EXPECT_EQ(k.isFree(k.member, 2, c.start, c.end, 0), c.free);
            EXPECT_EQ(gFoundSlotId, c.free ? 0 : id);
            // Another day is always free, and so is the slot itself.
            EXPECT_TRUE(k.isFree(k.member, 3, c.start, c.end, 0));
            EXPECT_TRUE(k.isFree(k.member, 2, c.start, c.end, id));
        }
        // Another room is free.
        EXPECT_TRUE(aModInsertSlot::isRoomFree("BK-2", 2, c.start, c.end, 0));
        for (const char* table : {"Slot_Staff", "Slot_Grp", "Slot_Room", "Slot_Sbj"})
            sql(QString("delete from %1 where SbjSlot_ID = %2").arg(table).arg(id));
    }
}

TEST_F(ClashCheck, TheSlotLeftOutDoesNotCount)
{
    const int id = slot(1, m_course, 0, 2, 5, m_type, 1, {}, {}, {m_room});
    EXPECT_TRUE(aModInsertSlot::isRoomFree("BK-1", 0, 2, 5, id));
    EXPECT_FALSE(aModInsertSlot::isRoomFree("BK-1", 0, 2, 5, 0));
    EXPECT_EQ(gFoundSlotId, id);
}

TEST_F(ClashCheck, RecordsTheFirstOverlappingSlot)
{
    const int first = slot(1, m_course, 4, 1, 3, m_type, 1, {}, {}, {m_room});
    const int second = slot(2, m_course, 4, 2, 6, m_type, 1, {}, {}, {m_room});
    EXPECT_FALSE(aModInsertSlot::isRoomFree("BK-1", 4, 2, 3, 0));
    EXPECT_TRUE(gFoundSlotId == first || gFoundSlotId == second);
    // Leaving one out finds the other.
    EXPECT_FALSE(aModInsertSlot::isRoomFree("BK-1", 4, 2, 3, first));
    EXPECT_EQ(gFoundSlotId, second);
    // A later free answer puts it back to 0.
    EXPECT_TRUE(aModInsertSlot::isRoomFree("BK-1", 4, 6, 8, 0));
    EXPECT_EQ(gFoundSlotId, 0);
}

TEST_F(ClashCheck, OnlySlotsOfTheLoginsFacultyCount)
{
    // A slot of another campus in the same room row does not count for this faculty.
    slot(1, m_course, 1, 0, 4, m_type, 1, {}, {}, {m_room}, kOtherCampus, kFaculty);
    EXPECT_TRUE(aModInsertSlot::isRoomFree("BK-1", 1, 1, 2, 0));
    // Seen from that campus, it does.
    gCampusId = kOtherCampus;
    EXPECT_FALSE(aModInsertSlot::isRoomFree("BK-1", 1, 1, 2, 0));
}

TEST_F(ClashCheck, RoomNameIsALiteral)
{
    const int id = slot(1, m_course, 5, 0, 2, m_type, 1, {}, {}, {m_quoted});
    EXPECT_FALSE(aModInsertSlot::isRoomFree("Makmal O'Neil", 5, 1, 2, 0));
    EXPECT_EQ(gFoundSlotId, id);
    EXPECT_TRUE(gSQL.contains("'Makmal O''Neil'")) << gSQL.toStdString();
    // A name that tries to widen the statement only names no room.
    EXPECT_TRUE(aModInsertSlot::isRoomFree("x' or '1'='1", 5, 1, 2, 0));
    EXPECT_TRUE(aModInsertSlot::isRoomFree("BK-1\\", 5, 1, 2, 0));
}

TEST_F(ClashCheck, NoDayChosenMatchesNoSlot)
{
    slot(1, m_course, 0, 0, 14, m_type, 1, {{m_staff}}, {m_group}, {m_room});
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        EXPECT_TRUE(k.isFree(k.member, -1, 0, 14, 0));
    }
}

TEST_F(ClashCheck, SlotsOfEverySemesterOfTheFacultyCount)
{
    const int id = slot(1, m_course, 3, 2, 4, m_type, 1, {{m_staff}}, {m_group}, {m_room});
    sql(QString("update Slot_Sbj set sesi = 99 where SbjSlot_ID = %1").arg(id));
    gSesi = 7;
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        EXPECT_FALSE(k.isFree(k.member, 3, 3, 5, 0));
        EXPECT_EQ(gFoundSlotId, id);
    }
}

TEST_F(ClashCheck, AnotherFacultysSameNamedMembersAreFree)
{
    // A room, group and staff member of the same names in a slot of another faculty.
    slot(1, m_course, 1, 0, 4, m_type, 1, {{m_staff}}, {m_group}, {m_room}, kCampus, kFaculty + 1);
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        EXPECT_TRUE(k.isFree(k.member, 1, 1, 2, 0));
    }
}

TEST_F(ClashCheck, AGroupIsBusyInAnyCoursesSlot)
{
    const int id = slot(1, course("RF202"), 4, 1, 3, m_type, 1, {}, {m_group});
    EXPECT_FALSE(aModInsertSlot::isGroupFree("G-1", 4, 2, 5, 0));
    EXPECT_EQ(gFoundSlotId, id);
}

TEST_F(ClashCheck, ListsEveryBusyMemberInOrderStaffGroupsRooms)
{
    const int groupB = group("G-2");
    group("G-3");
    const int staffB = staff("S-2");
    // G-1 is busy in one slot, G-2 and the room BK-1 in another; G-3 and S-2 are free. G-2 clashes
    // with two slots and gives one entry.
    const int first = slot(1, m_course, 2, 1, 3, m_type, 1, {}, {m_group});
    const int second = slot(2, m_course, 2, 2, 5, m_type, 1, {{staffB}}, {groupB}, {m_room});
    const int third = slot(3, m_course, 2, 4, 6, m_type, 1, {}, {groupB});
    SlotRecord candidate;
    candidate.dayIndex = 2;
    candidate.startIndex = 2;
    candidate.endIndex = 5;
    candidate.grps = {"G-1", "G-2", "G-3"};
    candidate.rooms = {"BK-2", "BK-1"};
    QString item = "untouched";
    QString kind = "untouched";
    gConflictList.append("stale", "Room", 1);
    ASSERT_TRUE(aModInsertSlot::isSlotClash(candidate, item, kind));
    ASSERT_EQ(gConflictList.count(), 3);
    EXPECT_EQ(gConflictList.items, QStringList({"G-1", "G-2", "BK-1"}));
    EXPECT_EQ(gConflictList.categories, QStringList({"Group", "Group", "Room"}));
    EXPECT_EQ(gConflictList.slotIds[0], first);
    EXPECT_TRUE(gConflictList.slotIds[1] == second || gConflictList.slotIds[1] == third);
    EXPECT_EQ(gConflictList.slotIds[2], second);
    EXPECT_EQ(item, "BK-1");
    EXPECT_EQ(kind, "Room");

    // A busy staff member comes first, with the category "staff" and the kind "Staff".
    candidate.staffNums = {"S-2"};
    candidate.grps.clear();
    candidate.rooms.clear();
    ASSERT_TRUE(aModInsertSlot::isSlotClash(candidate, item, kind));
    EXPECT_EQ(gConflictList.items, QStringList({"S-2"}));
    EXPECT_EQ(gConflictList.categories, QStringList({"staff"}));
    EXPECT_EQ(kind, "Staff");

    // All free: empty list, the out arguments untouched.
    candidate.startIndex = 6;
    candidate.endIndex = 8;
    candidate.grps = {"G-1", "G-2"};
    candidate.rooms = {"BK-1"};
    item = kind = "untouched";
    EXPECT_FALSE(aModInsertSlot::isSlotClash(candidate, item, kind));
    EXPECT_EQ(gConflictList.count(), 0);
    EXPECT_EQ(item, "untouched");
    EXPECT_EQ(kind, "untouched");
}

TEST_F(ClashCheck, AStoredSlotDoesNotClashWithItself)
{
    const int id = slot(1, m_course, 5, 3, 6, m_type, 1, {{m_staff}}, {m_group}, {m_room});
    SlotRecord same;
    same.slotId = id;
    same.dayIndex = 5;
    same.startIndex = 3;
    same.endIndex = 6;
    same.staffNums = {"S-1"};
    same.grps = {"G-1"};
    same.rooms = {"BK-1"};
    QString item;
    QString kind;
    EXPECT_FALSE(aModInsertSlot::isSlotClash(same, item, kind));
    // As a new slot it clashes in all three.
    same.slotId = 0;
    EXPECT_TRUE(aModInsertSlot::isSlotClash(same, item, kind));
    EXPECT_EQ(gConflictList.count(), 3);
}

} // namespace
