// The loaded-timetable model: slot order, colours, part-time suffixes, slot texts and what is left
// out, loaded from a real timetable database.
#include <QStringList>
#include <gtest/gtest.h>

#include "SlotFixture.h"
#include "dataaccess/ModData.h"
#include "platform/Connection.h"
#include "platform/QelError.h"
#include "view/clsSlot.h"

namespace
{

// Reads a loaded clsSlot the way the window does: items and slots are numbered from 1, and slot k
// of an item runs from 1 to getslotCnt.
class SlotModel : public SlotFixture
{
protected:
    static QVector<qint32> colours(const clsSlot& model, int item)
    {
        QVector<qint32> out;
        for (int k = 1; k <= model.getslotCnt(item); ++k)
            out << model.getcolourId(item, k);
        return out;
    }

    // Subtracting kSlotBase turns stored ids back into the small numbers the tests pass to slot(),
    // e.g. 12 rather than kSlotBase + 12.
    static QVector<qint32> slotIds(const clsSlot& model, int item)
    {
        QVector<qint32> out;
        for (int k = 1; k <= model.getslotCnt(item); ++k)
            out << model.getsbjSlotId(item, k) - kSlotBase;
        return out;
    }
};

TEST_F(SlotModel, SlotsComeByDayThenSlotId)
{
    const int a1 = staff("A1");
    const int crs = course("ABC123");
    const int x = type("X");
    // Slot ids 40 and 12 share day 0 and 7 is on day 1. The load gives 12, 40, 7, ordered by day
    // and then by id, even though 40 starts earlier (period 3) than 12 (period 8).
    slot(40, crs, 0, 3, 5, x, 1, {{a1}});
    slot(12, crs, 0, 8, 9, x, 1, {{a1}});
    slot(7, crs, 1, 0, 2, x, 1, {{a1}});

    clsSlot model;
    load(model, {{"L", a1}});
    ASSERT_EQ(model.itemCnt(), 1);
    EXPECT_EQ(model.getcatItem(1), "L");
    EXPECT_EQ(model.getvalItem(1), a1);
    EXPECT_EQ(slotIds(model, 1), QVector<qint32>({12, 40, 7}));
    // Slot 2 is id 40, so its day, start and end come back as 0, 3 and 5.
    EXPECT_EQ(model.getdayIndex(1, 2), 0);
    EXPECT_EQ(model.getstartIndex(1, 2), 3);
    EXPECT_EQ(model.getendIndex(1, 2), 5);
    EXPECT_EQ(model.getdayIndex(1, 3), 1);
    EXPECT_EQ(model.getcrsCode(1, 1), "ABC123");
    EXPECT_EQ(model.getcgId(1, 1), 0);
    EXPECT_EQ(model.getstfId(1, 1), a1);
    EXPECT_EQ(model.getstfUsername(1, 1), "A1");
}

TEST_F(SlotModel, SameStaffAndGroupsShareAColourWithinTheItem)
{
    const int a = staff("A1"), b = staff("B2");
    const int g = group("G5");
    const int crs = course("ABC123");
    const int x = type("X");
    // Colours are given per combination of staff and groups. Slots 1, 2 and 4 have A1 and B2 with
    // G5, whatever the order, and share colour 1; slot 3 with A1 alone is a new combination and
    // takes the next colour, 2.
    slot(1, crs, 0, 0, 2, x, 1, {{a}, {b}}, {g});
    slot(2, crs, 1, 0, 2, x, 1, {{b}, {a}}, {g}); // the same two staff in the other order
    slot(3, crs, 2, 0, 2, x, 1, {{a}}, {g});      // one of them: a subset is another colour
    slot(4, crs, 3, 0, 2, x, 1, {{a}, {b}}, {g});

    clsSlot model;
    load(model, {{"G", g}});
    EXPECT_EQ(colours(model, 1), QVector<qint32>({1, 1, 2, 1}));
}

TEST_F(SlotModel, SlotsWithoutGroupsMatchByStaffOnly)
{
    const int a = staff("A1"), b = staff("B2");
    const int r = room("R9");
    const int crs = course("ABC123");
    const int x = type("X");
    // With no groups the staff alone decide: A1 gets 1, B2 gets 2, A1 again copies 1, and the slot
    // with nobody is a combination of its own, 3.
    slot(1, crs, 0, 0, 1, x, 1, {{a}}, {}, {r});
    slot(2, crs, 0, 2, 3, x, 1, {{b}}, {}, {r}); // same count, other staff member
    slot(3, crs, 0, 4, 5, x, 1, {{a}}, {}, {r});
    slot(4, crs, 0, 6, 7, x, 1, {}, {}, {r}); // no staff, no groups

    clsSlot model;
    load(model, {{"R", r}});
    EXPECT_EQ(colours(model, 1), QVector<qint32>({1, 2, 1, 3}));
}

TEST_F(SlotModel, The36thCombinationStartsAgainAtColourOne)
{
    const int r = room("R9");
    const int crs = course("ABC123");
    const int x = type("X");
    QVector<int> staffIds;
    for (int i = 0; i < 37; ++i)
        staffIds << staff(QString("S%1").arg(i));
    // 35 combinations, the first one again, then two new ones.
    for (int i = 0; i < 35; ++i)
        slot(i + 1, crs, i / 7, i % 7, i % 7 + 1, x, 1, {{staffIds[i]}}, {}, {r});
    slot(36, crs, 5, 0, 1, x, 1, {{staffIds[0]}}, {}, {r});
    slot(37, crs, 5, 1, 2, x, 1, {{staffIds[35]}}, {}, {r});
    slot(38, crs, 5, 2, 3, x, 1, {{staffIds[36]}}, {}, {r});

    clsSlot model;
    load(model, {{"R", r}});
    const QVector<qint32> c = colours(model, 1);
    ASSERT_EQ(c.size(), 38);
    for (int i = 0; i < 35; ++i)
        EXPECT_EQ(c[i], i + 1);
    EXPECT_EQ(c[35], 1); // copied from the first slot
    // The counter went back to 0 at 35, so the next new combinations get 1 and 2.
    EXPECT_EQ(c[36], 1);
    EXPECT_EQ(c[37], 2);
}

TEST_F(SlotModel, ACompositeContinuesTheCounterAndNeverCopiesAcrossItems)
{
    const int a = staff("A1"), b = staff("B2");
    const int g = group("G5");
    const int crs = course("ABC123");
    const int x = type("X");
    slot(1, crs, 0, 0, 2, x, 1, {{a}, {b}}, {g}); // in both items
    slot(2, crs, 1, 0, 2, x, 1, {{a}});
    slot(3, crs, 2, 0, 2, x, 1, {{b}}, {g});

    clsSlot model;
    // Item A1 loads slots 1 and 2 as colours 1 and 2. Item B2 loads slots 1 and 3, and slot 1 gets
    // 3, not the 1 it had in item A1. Matching stays within one item, while the counter runs on
    // across items.
    load(model, {{"L", a}, {"L", b}});
    ASSERT_EQ(model.itemCnt(), 2);
    EXPECT_EQ(colours(model, 1), QVector<qint32>({1, 2}));
    EXPECT_EQ(colours(model, 2), QVector<qint32>({3, 4}));

    // A reload starts the counter again.
    load(model, {{"L", b}});
    EXPECT_EQ(colours(model, 1), QVector<qint32>({1, 2}));
}

TEST_F(SlotModel, PartTimeSuffixOfStaffViews)
{
    const int a = staff("A1"), b = staff("B2");
    const int g = group("G5");
    const int crs = course("ABC123");
    const int x = type("X");
    // Each slot spans periods 0 to 2, and A1's part-time hours mark it in A1's view: 2 hours give
    // "(PT)", 1 hour gives "(PT1)", and none gives no suffix.
    const int whole = slot(1, crs, 0, 0, 2, x, 1, {{a}, {b}}, {g});
    const int oneHour = slot(2, crs, 1, 0, 2, x, 1, {{a}, {b}}, {g});
    slot(3, crs, 2, 0, 2, x, 1, {{a}}, {g});
    partTime(whole, a, 2);
    partTime(oneHour, a, 1);
    partTime(oneHour, b, 2); // another staff member's hours do not count for A1

    clsSlot model;
    load(model, {{"L", a}, {"G", g}});
    EXPECT_EQ(model.getslotString(1, 1), "T:X (PT) C:ABC123 G:G5 ");
    EXPECT_EQ(model.getslotString(1, 2), "T:X (PT1) C:ABC123 G:G5 ");
    EXPECT_EQ(model.getslotString(1, 3), "T:X C:ABC123 G:G5 ");
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(model.getslotString(2, k).startsWith("T:X C:")) << k; // a group view has no suffix
}

TEST_F(SlotModel, SlotTextOfEachCategory)
{
    const int a = staff("A1"), b = staff("B2");
    const int g = group("G5");
    const int r = room("R9");
    const int crs = course("ABC123");
    const int x = type("X");
    // Each text begins with T: and the type, then lists the C:, S:, G: and R: parts in that order.
    // It leaves out the viewed item's own category and any part with no members, and each part
    // ends with a space.
    slot(1, crs, 0, 0, 2, x, 1, {{a}, {b}}, {g}, {r});
    slot(2, crs, 1, 0, 2, x, 1, {{a}, {b}}, {g}); // no room
    slot(3, crs, 2, 0, 2, x, 1, {}, {}, {r});     // no staff and no group

    struct Case {
        QString category;
        int id;
        QStringList texts;
    };
    // Slot 3 has neither staff nor group, so only the room and course views load it; in the room
    // view its text is just the type and course.
    const Case cases[] = {
        {"G", g, {"T:X C:ABC123 S:A1,B2 R:R9 ", "T:X C:ABC123 S:A1,B2 "}},
        {"L", a, {"T:X C:ABC123 G:G5 R:R9 ", "T:X C:ABC123 G:G5 "}},
        {"R", r, {"T:X C:ABC123 S:A1,B2 G:G5 ", "T:X C:ABC123 "}},
        {"C", crs, {"T:X S:A1,B2 G:G5 R:R9 ", "T:X S:A1,B2 G:G5 ", "T:X R:R9 "}},
    };
    for (const Case& c : cases) {
        // A new model per case, so each category loads on its own.
        clsSlot model;
        load(model, {{c.category, c.id}});
        QStringList texts;
        for (int k = 1; k <= model.getslotCnt(1); ++k)
            texts << model.getslotString(1, k);
        EXPECT_EQ(texts, c.texts) << c.category.toStdString();
    }
}

TEST_F(SlotModel, SlotsWithoutTheirTypeOrCourseAreLeftOut)
{
    const int a = staff("A1");
    const int crs = course("ABC123");
    const int x = type("X");
    slot(1, crs, 0, 0, 2, x, 1, {{a}});
    slot(2, crs, 0, 2, 4, kTypeBase + 99, 1, {{a}}); // no such instruction type
    slot(3, crs, 0, 4, 6, 0, 1, {{a}});              // type not found when it was saved
    slot(4, kCourseBase + 99, 0, 6, 8, x, 1, {{a}}); // no such course

    clsSlot model;
    load(model, {{"L", a}});
    EXPECT_EQ(slotIds(model, 1), QVector<qint32>({1}));
}

TEST_F(SlotModel, ACourseViewShowsOnlyTheLoginsFaculty)
{
    const int a = staff("A1");
    const int other = staff("O1", {}, kOtherCampus, kFaculty);
    const int crs = course("ABC123");
    const int x = type("X");
    slot(1, crs, 0, 0, 2, x, 1, {{a}});
    // Slot 2 belongs to kOtherCampus, and the course view drops it because it is limited to the
    // login's campus and faculty.
    slot(2, crs, 1, 0, 2, x, 1, {{other}}, {}, {}, kOtherCampus, kFaculty);

    clsSlot model;
    load(model, {{"C", crs}});
    EXPECT_EQ(slotIds(model, 1), QVector<qint32>({1}));
    // A staff view is not limited to the login's faculty: its id already is.
    load(model, {{"L", other}});
    EXPECT_EQ(slotIds(model, 1), QVector<qint32>({2}));
}

TEST_F(SlotModel, ItemsWithoutSlotsAndUnknownCategories)
{
    const int a = staff("A1");
    clsSlot model;
    // An item with no slots loads with a count of 0, whether the staff member has none or group id
    // 0 matches nothing; reading slot 1 of such an item throws.
    load(model, {{"L", a}, {"G", 0}});
    EXPECT_EQ(model.getslotCnt(1), 0);
    EXPECT_EQ(model.getslotCnt(2), 0);
    EXPECT_THROW(model.getslotString(1, 1), QelError);

    // setItemCnt(1) leaves a single item, set by hand to the unknown category "Q". setSlotDtl
    // raises error 5 for it, and item 2 is then out of range, which getvalItem reports as error 9.
    model.setItemCnt(1);
    model.setcatItem("Q", 1);
    model.setvalItem(a, 1);
    try {
        model.setSlotDtl();
        FAIL() << "an unknown category loads nothing";
    } catch (const QelError& e) {
        EXPECT_EQ(e.number(), 5);
    }
    try {
        model.getvalItem(2);
        FAIL() << "item 2 does not exist";
    } catch (const QelError& e) {
        EXPECT_EQ(e.number(), 9);
    }
}

TEST_F(SlotModel, LevelsFullNamesAndRebuiltTexts)
{
    const int a = staff("A1", "Aminah binti Abu");
    const int crs = course("ABC123");
    const int x = type("X");
    slot(1, crs, 0, 0, 2, x, 1, {{a}});

    clsSlot model;
    load(model, {{"L", a}});
    // A loaded slot starts at level 0, and getslotLevel returns what setslotLevel stored.
    EXPECT_EQ(model.getslotLevel(1, 1), 0);
    model.setslotLevel(1, 1, 3);
    EXPECT_EQ(model.getslotLevel(1, 1), 3);
    EXPECT_EQ(model.getstfFullNameForStfId(a), "Aminah binti Abu");
    EXPECT_EQ(model.getstfFullNameForStfId(0), "");
    // setslotString rebuilds the text of item 1, slot 1 from the loaded data; with no groups or
    // rooms, a staff view gives only the type and course.
    model.setslotString(1, 1);
    EXPECT_EQ(model.getslotString(1, 1), "T:X C:ABC123 ");
    // The statement of the last query is left in gSQL, as every query builder does.
    EXPECT_TRUE(gSQL.contains("Staff_ID = 0"));
}

TEST_F(SlotModel, AStaffMemberLinkedTwiceToASlotLoadsItOnce)
{
    const int a = staff("A1");
    const int crs = course("ABC123");
    const int x = type("X");
    // With A1 linked twice to one slot, the load keeps one slot but the staff list names both
    // links.
    slot(1, crs, 0, 0, 2, x, 1, {{a}, {a}});

    clsSlot model;
    load(model, {{"L", a}});
    ASSERT_EQ(model.getslotCnt(1), 1);
    EXPECT_EQ(model.getstfUsername(1, 1), "A1,A1");
}

// A composite of every category whose slots share members and colours, with members linked out of
// id order, a staff member linked twice, part-time hours and a slot of another faculty: the model the
// load gives, slot by slot.
TEST_F(SlotModel, ACompositeLoadsEveryItemsSlotsMembersColoursAndTexts)
{
    const int a = staff("A1"), b = staff("B2"), c = staff("C3");
    const int g5 = group("G5"), g1 = group("G1");
    const int r9 = room("R9"), r2 = room("R2");
    const int abc = course("ABC123"), xyz = course("XYZ9");
    const int x = type("X"), lab = type("LAB");
    // The staff and groups of s20 are linked C3 before A1 and G1 before G5, and every list in the
    // texts below keeps the link order, not the id order.
    const int s20 = slot(20, abc, 0, 0, 2, x, 1, {{c}, {a}}, {g1, g5}, {r9});
    const int s3 = slot(3, abc, 0, 3, 5, lab, 1, {{a}}, {g5}, {r2, r9});
    slot(11, xyz, 1, 0, 3, x, 2, {{a}, {c}}, {g5, g1}); // s20's staff and groups in another order
    const int s4 = slot(4, xyz, 1, 4, 5, x, 1, {{b}}, {g5}, {r9});
    slot(9, xyz, 2, 0, 1, lab, 1, {}, {}, {r9});
    slot(5, abc, 0, 6, 8, x, 1, {{a}, {a}}, {g5});
    slot(6, xyz, 3, 0, 1, x, 1, {{b}}, {}, {}, kOtherCampus, kFaculty); // not in the course view
    // In A1's view, s20 (periods 0 to 2, 2 hours) shows "(PT)" and s3 (periods 3 to 5, 1 hour)
    // shows "(PT1)". In B2's view, s4 (periods 4 to 5, 1 hour) shows "(PT)".
    partTime(s20, a, 2);
    partTime(s3, a, 1);
    partTime(s4, b, 1);
    partTime(s20, c, 1); // C3 is no item of the composite

    struct Loaded {
        int slot;
        int colour;
        QString staff;
        QString text;
        bool operator==(const Loaded&) const = default;
    };
    // Collects each slot's id, colour, staff list and text in load order for one item.
    auto loaded = [](const clsSlot& model, int item) {
        QVector<Loaded> out;
        for (int k = 1; k <= model.getslotCnt(item); ++k)
            out << Loaded{model.getsbjSlotId(item, k) - kSlotBase, model.getcolourId(item, k),
                          model.getstfUsername(item, k), model.getslotString(item, k)};
        return out;
    };
    const QVector<Item> items = {{"L", a}, {"G", g5}, {"R", r9}, {"C", xyz}, {"L", b}};
    // Traced for item 1 (A1): day 0 gives 3, 5, 20 and day 1 gives 11. The combinations of 3, 5
    // and 20 are new (1, 2, 3), and 11 has s20's staff and groups, so it copies 3. Item 2
    // continues at 4 and its 11 copies its own 20's colour 6; the counter reaches 16 over the five
    // items.
    const QVector<QVector<Loaded>> expected = {
        {{3, 1, "A1", "T:LAB (PT1) C:ABC123 G:G5 R:R2,R9 "},
         {5, 2, "A1,A1", "T:X C:ABC123 G:G5 "},
         {20, 3, "C3,A1", "T:X (PT) C:ABC123 G:G1,G5 R:R9 "},
         {11, 3, "A1,C3", "T:X C:XYZ9 G:G5,G1 "}},
        {{3, 4, "A1", "T:LAB C:ABC123 S:A1 R:R2,R9 "},
         {5, 5, "A1,A1", "T:X C:ABC123 S:A1,A1 "},
         {20, 6, "C3,A1", "T:X C:ABC123 S:C3,A1 R:R9 "},
         {4, 7, "B2", "T:X C:XYZ9 S:B2 R:R9 "},
         {11, 6, "A1,C3", "T:X C:XYZ9 S:A1,C3 "}},
        {{3, 8, "A1", "T:LAB C:ABC123 S:A1 G:G5 "},
         {20, 9, "C3,A1", "T:X C:ABC123 S:C3,A1 G:G1,G5 "},
         {4, 10, "B2", "T:X C:XYZ9 S:B2 G:G5 "},
         {9, 11, "", "T:LAB C:XYZ9 "}},
        {{4, 12, "B2", "T:X S:B2 G:G5 R:R9 "},
         {11, 13, "A1,C3", "T:X S:A1,C3 G:G5,G1 "},
         {9, 14, "", "T:LAB R:R9 "}},
        {{4, 15, "B2", "T:X (PT) C:XYZ9 G:G5 R:R9 "}, {6, 16, "B2", "T:X C:XYZ9 "}},
    };

    clsSlot model;
    load(model, items);
    ASSERT_EQ(model.itemCnt(), qint32(items.size()));
    for (int i = 1; i <= model.itemCnt(); ++i) {
        EXPECT_EQ(model.getcatItem(i), items[i - 1].category);
        EXPECT_EQ(model.getvalItem(i), items[i - 1].id);
        const QVector<Loaded> got = loaded(model, i);
        ASSERT_EQ(got.size(), expected[i - 1].size()) << "item " << i;
        // Fields are compared one by one, so a failure names the item, the slot and the field that
        // differs.
        for (int k = 0; k < got.size(); ++k) {
            const Loaded& want = expected[i - 1][k];
            EXPECT_EQ(got[k].slot, want.slot) << "item " << i << " slot " << k + 1;
            EXPECT_EQ(got[k].colour, want.colour) << "item " << i << " slot " << k + 1;
            EXPECT_EQ(got[k].staff, want.staff) << "item " << i << " slot " << k + 1;
            EXPECT_EQ(got[k].text, want.text) << "item " << i << " slot " << k + 1;
        }
    }
}

TEST_F(SlotModel, ALoadSendsOneStatementPerKindWhateverTheSlotCount)
{
    const int a = staff("A1"), b = staff("B2");
    const int g = group("G5");
    const int r = room("R9");
    const int crs = course("ABC123");
    const int x = type("X");
    // Twelve slots, each with A1, B2, G5 and R9. Slot i is on day i % 5 at periods i % 3 to i % 3
    // + 2, with i % 2 part-time hours for A1.
    for (int i = 1; i <= 12; ++i)
        partTime(slot(i, crs, i % 5, i % 3, i % 3 + 2, x, 1, {{a}, {b}}, {g}, {r}), a, i % 2);

    clsSlot model;
    load(model, {{"L", a}}); // the connection is open from here on, as in the running program
    struct Case {
        QVector<Item> items;
        qint64 statements;
    };
    // A staff item adds the part-time kind. Member statements go out once per kind for the whole
    // load, not per item, so five items give 5 slot queries and 4 member queries.
    const Case cases[] = {
        // The slots, staff, groups, rooms and part-time hours.
        {{{"L", a}}, 5},
        // One slot query per item; no part-time query without a staff item.
        {{{"G", g}, {"R", r}, {"C", crs}}, 3 + 3},
        {{{"L", a}, {"L", b}, {"G", g}, {"R", r}, {"C", crs}}, 5 + 4},
    };
    for (const Case& c : cases) {
        const qint64 before = Connection::statementsSent();
        load(model, c.items);
        EXPECT_EQ(Connection::statementsSent() - before, c.statements) << c.items.size() << " items";
        for (int i = 1; i <= model.itemCnt(); ++i)
            EXPECT_EQ(model.getslotCnt(i), 12);
    }
    // Item 1 is A1 from the last case. Its first slot is id 5 (day 0, before 10), whose 1
    // part-time hour over periods 2 to 4 gives "(PT1)".
    EXPECT_EQ(model.getslotString(1, 1), "T:X (PT1) C:ABC123 G:G5 R:R9 ");
}

// More slots than one member query lists: the members and part-time hours of the slots past the
// first statement's list load as well.
TEST_F(SlotModel, ATimetableOfMoreSlotsThanOneStatementListsLoadsEveryMember)
{
    const int a = staff("A1");
    const int g = group("G5");
    const int r = room("R9");
    const int crs = course("ABC123");
    const int x = type("X");
    // Two slots more than kSlotIdsPerStatement, so the member and part-time lists of this load
    // need a second statement each.
    const int count = clsSlot::kSlotIdsPerStatement + 2;
    QStringList slotRows, staffLinks, groups, rooms;
    for (int i = 1; i <= count; ++i) {
        const int id = kSlotBase + i;
        // Each Slot_Sbj row holds the id, course, day i % 6, start 0, end 2, status 0, weight 1,
        // type, campus and faculty.
        slotRows << QString("(%1, %2, %3, 0, 2, 0, 1, %4, %5, %6)")
                        .arg(id)
                        .arg(crs)
                        .arg(i % 6)
                        .arg(x)
                        .arg(kCampus)
                        .arg(kFaculty);
        // The slot id also serves as the link's sstId, so each link row gets its own sstId.
        staffLinks << QString("('%1', %1, %2, 'FULL')").arg(id).arg(a);
        groups << QString("(%1, %2)").arg(id).arg(g);
        rooms << QString("(%1, %2)").arg(id).arg(r);
    }
    sql("insert into Slot_Sbj (SbjSlot_ID, Sbj_ID, DayIndex, StartIndex, EndIndex, Status, ssWeight, ssitId, "
        "campus, faculty) values " +
        slotRows.join(','));
    sql("insert into Slot_Staff (sstId, SbjSlot_ID, Staff_ID, sstNoOfWeek) values " + staffLinks.join(','));
    sql("insert into Slot_Grp (SbjSlot_ID, Grp_ID) values " + groups.join(','));
    sql("insert into Slot_Room (SbjSlot_ID, Room_ID) values " + rooms.join(','));
    // Part-time hours go on the first and the last slot, the last one past the first statement's
    // list: 2 hours give "(PT)" and 1 hour gives "(PT1)".
    partTime(kSlotBase + 1, a, 2);
    partTime(kSlotBase + count, a, 1);

    clsSlot model;
    // The first load opens the connection, so only the second load's statements are counted.
    load(model, {{"L", a}});
    const qint64 before = Connection::statementsSent();
    load(model, {{"L", a}});
    // One slot query plus two statements for each of staff, groups, rooms and part-time hours
    // makes 9.
    EXPECT_EQ(Connection::statementsSent() - before, 1 + 2 * 4);
    ASSERT_EQ(model.getslotCnt(1), count);
    for (int k = 1; k <= count; ++k) {
        // Load order is by day, not by id, so the id is read back from each slot rather than taken
        // from k.
        const int id = model.getsbjSlotId(1, k) - kSlotBase;
        const QString suffix = id == 1 ? " (PT)" : id == count ? " (PT1)" : "";
        // The ASSERT stops at the first wrong slot instead of reporting one failure per remaining
        // slot.
        ASSERT_EQ(model.getslotString(1, k), "T:X" + suffix + " C:ABC123 G:G5 R:R9 ") << id;
        ASSERT_EQ(model.getstfUsername(1, k), "A1") << id;
    }
}

} // namespace
