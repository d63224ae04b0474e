// The free test of a room: the overlap rule, the slot left out, the faculty's own slots only, room
// names with apostrophes, and the first overlapping slot it records.
#include <gtest/gtest.h>

#include "editing/aModInsertSlot.h"
#include "login/ModData.h"
#include "view/SlotFixture.h"

namespace
{

class RoomFree : public SlotFixture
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
    }

    int m_course = 0;
    int m_type = 0;
    int m_room = 0;
    int m_quoted = 0;
    int m_otherRoom = 0;
};

TEST_F(RoomFree, OverlapRule)
{
    // Stored slot S..E against the candidate s..e on the same day, end indexes exclusive.
    struct Case {
        int storedStart, storedEnd, start, end;
        bool free;
        const char* why;
    };
    const Case cases[] = {
        {3, 5, 5, 7, true, "touching after"},
        {5, 7, 3, 5, true, "touching before"},
        {2, 6, 3, 4, false, "stored covers the candidate"},
        {3, 4, 2, 6, false, "stored starts inside"},
        {1, 3, 2, 6, false, "stored ends inside"},
        {2, 6, 2, 6, false, "same range"},
        {0, 2, 3, 5, true, "apart"},
        {9, 14, 13, 14, false, "last period"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const int id = slot(++n, m_course, 2, c.storedStart, c.storedEnd, m_type, 1, {}, {}, {m_room});
        gFoundSlotId = -5;
        EXPECT_EQ(aModInsertSlot::isRoomFree("BK-1", 2, c.start, c.end, 0), c.free);
        EXPECT_EQ(gFoundSlotId, c.free ? 0 : id);
        // Another day or another room is always free.
        EXPECT_TRUE(aModInsertSlot::isRoomFree("BK-1", 3, c.start, c.end, 0));
        EXPECT_TRUE(aModInsertSlot::isRoomFree("BK-2", 2, c.start, c.end, 0));
        sql(QString("delete from Slot_Room where SbjSlot_ID = %1").arg(id));
        sql(QString("delete from Slot_Sbj where SbjSlot_ID = %1").arg(id));
    }
}

TEST_F(RoomFree, TheSlotLeftOutDoesNotCount)
{
    const int id = slot(1, m_course, 0, 2, 5, m_type, 1, {}, {}, {m_room});
    EXPECT_TRUE(aModInsertSlot::isRoomFree("BK-1", 0, 2, 5, id));
    EXPECT_FALSE(aModInsertSlot::isRoomFree("BK-1", 0, 2, 5, 0));
    EXPECT_EQ(gFoundSlotId, id);
}

TEST_F(RoomFree, RecordsTheFirstOverlappingSlot)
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

TEST_F(RoomFree, OnlySlotsOfTheLoginsFacultyCount)
{
    // A slot of another campus in the same room row does not count for this faculty.
    slot(1, m_course, 1, 0, 4, m_type, 1, {}, {}, {m_room}, kOtherCampus, kFaculty);
    EXPECT_TRUE(aModInsertSlot::isRoomFree("BK-1", 1, 1, 2, 0));
    // Seen from that campus, it does.
    gCampusId = kOtherCampus;
    EXPECT_FALSE(aModInsertSlot::isRoomFree("BK-1", 1, 1, 2, 0));
}

TEST_F(RoomFree, RoomNameIsALiteral)
{
    const int id = slot(1, m_course, 5, 0, 2, m_type, 1, {}, {}, {m_quoted});
    EXPECT_FALSE(aModInsertSlot::isRoomFree("Makmal O'Neil", 5, 1, 2, 0));
    EXPECT_EQ(gFoundSlotId, id);
    EXPECT_TRUE(gSQL.contains("'Makmal O''Neil'")) << gSQL.toStdString();
    // A name that tries to widen the statement only names no room.
    EXPECT_TRUE(aModInsertSlot::isRoomFree("x' or '1'='1", 5, 1, 2, 0));
    EXPECT_TRUE(aModInsertSlot::isRoomFree("BK-1\\", 5, 1, 2, 0));
}

TEST_F(RoomFree, NoDayChosenMatchesNoSlot)
{
    slot(1, m_course, 0, 0, 14, m_type, 1, {}, {}, {m_room});
    EXPECT_TRUE(aModInsertSlot::isRoomFree("BK-1", -1, 0, 14, 0));
}

} // namespace
