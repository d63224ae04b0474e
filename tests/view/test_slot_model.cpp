// The loaded-timetable model: slot order, colours, part-time suffixes, slot texts and what is left
// out, loaded from a real timetable database.
#include <QStringList>
#include <gtest/gtest.h>

#include "SlotFixture.h"
#include "login/ModData.h"
#include "platform/QelError.h"
#include "view/clsSlot.h"

namespace
{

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
    slot(40, crs, 0, 3, 5, x, 1, {{a1}});
    slot(12, crs, 0, 8, 9, x, 1, {{a1}});
    slot(7, crs, 1, 0, 2, x, 1, {{a1}});

    clsSlot model;
    load(model, {{"L", a1}});
    ASSERT_EQ(model.itemCnt(), 1);
    EXPECT_EQ(model.getcatItem(1), "L");
    EXPECT_EQ(model.getvalItem(1), a1);
    EXPECT_EQ(slotIds(model, 1), QVector<qint32>({12, 40, 7}));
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
    slot(1, crs, 0, 0, 2, x, 1, {{a}, {b}}, {g}, {r});
    slot(2, crs, 1, 0, 2, x, 1, {{a}, {b}}, {g}); // no room
    slot(3, crs, 2, 0, 2, x, 1, {}, {}, {r});     // no staff and no group

    struct Case {
        QString category;
        int id;
        QStringList texts;
    };
    const Case cases[] = {
        {"G", g, {"T:X C:ABC123 S:A1,B2 R:R9 ", "T:X C:ABC123 S:A1,B2 "}},
        {"L", a, {"T:X C:ABC123 G:G5 R:R9 ", "T:X C:ABC123 G:G5 "}},
        {"R", r, {"T:X C:ABC123 S:A1,B2 G:G5 ", "T:X C:ABC123 "}},
        {"C", crs, {"T:X S:A1,B2 G:G5 R:R9 ", "T:X S:A1,B2 G:G5 ", "T:X R:R9 "}},
    };
    for (const Case& c : cases) {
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
    load(model, {{"L", a}, {"G", 0}});
    EXPECT_EQ(model.getslotCnt(1), 0);
    EXPECT_EQ(model.getslotCnt(2), 0);
    EXPECT_THROW(model.getslotString(1, 1), QelError);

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
    EXPECT_EQ(model.getslotLevel(1, 1), 0);
    model.setslotLevel(1, 1, 3);
    EXPECT_EQ(model.getslotLevel(1, 1), 3);
    EXPECT_EQ(model.getstfFullNameForStfId(a), "Aminah binti Abu");
    EXPECT_EQ(model.getstfFullNameForStfId(0), "");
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
    slot(1, crs, 0, 0, 2, x, 1, {{a}, {a}});

    clsSlot model;
    load(model, {{"L", a}});
    ASSERT_EQ(model.getslotCnt(1), 1);
    EXPECT_EQ(model.getstfUsername(1, 1), "A1,A1");
}

} // namespace
