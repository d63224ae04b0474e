// The day-row layout of overlapping slot labels, as arithmetic on label geometry (twips).
#include <gtest/gtest.h>

#include "view/DayRowLayout.h"

namespace
{

constexpr int kRowHeight = 615;

// The label of a slot from period `start` to `end` (exclusive), as the grid drawing places it.
DayRowLabel periods(int start, int end, int height = kRowHeight)
{
    return {1005 + 990 * start, 990 * (end - start), height};
}

TEST(DayRowLayout, OverlapAndGap)
{
    struct Case {
        DayRowLabel a, b;
        bool overlap;
        int gap;
    };
    const Case cases[] = {
        {periods(0, 2), periods(1, 3), true, -990},
        {periods(1, 3), periods(0, 2), true, -990},
        {periods(0, 2), periods(2, 4), false, 0}, // they only touch
        {periods(2, 4), periods(0, 2), false, 0},
        {periods(3, 4), periods(3, 6), true, 0}, // the same left always overlaps
        {periods(4, 5), periods(0, 3), false, 990},
        {periods(4, 5), periods(7, 8), false, 1980},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DayRowLayout::isLabelOverlap(c.a, c.b), c.overlap) << c.a.left << " " << c.b.left;
        EXPECT_EQ(DayRowLayout::getLabelGap(c.a, c.b), c.gap) << c.a.left << " " << c.b.left;
    }
}

TEST(DayRowLayout, WithoutOverlapsTheRowKeepsItsHeightOrTakesTheTallestLabel)
{
    DayRowResult row = DayRowLayout::arrangeDay(1200, {periods(0, 2, 300), periods(3, 4, 615)}, kRowHeight);
    EXPECT_EQ(row.height, kRowHeight);
    for (const DayRowPlace& p : row.labels) {
        EXPECT_EQ(p.top, 1200);
        EXPECT_EQ(p.height, kRowHeight);
        EXPECT_EQ(p.level, 0);
    }

    row = DayRowLayout::arrangeDay(1200, {periods(0, 2, 300), periods(3, 4, 900)}, kRowHeight);
    EXPECT_EQ(row.height, 900);
    EXPECT_EQ(row.labels[0].height, 900);
    EXPECT_EQ(row.labels[1].height, 900);

    row = DayRowLayout::arrangeDay(2000, {}, kRowHeight);
    EXPECT_EQ(row.height, kRowHeight);
    EXPECT_EQ(row.bottom(), 2000 + kRowHeight);
}

TEST(DayRowLayout, TwoOverlappingLabelsTakeTwoLevels)
{
    const DayRowResult row =
        DayRowLayout::arrangeDay(1200, {periods(0, 2, 615), periods(1, 3, 400)}, kRowHeight);
    EXPECT_EQ(row.labels[0].level, 1);
    EXPECT_EQ(row.labels[0].top, 1200);
    EXPECT_EQ(row.labels[0].height, 615);
    EXPECT_EQ(row.labels[1].level, 2);
    EXPECT_EQ(row.labels[1].top, 1200 + 615);
    EXPECT_EQ(row.labels[1].height, 400);
    EXPECT_EQ(row.height, 615 + 400);
}

TEST(DayRowLayout, ThreeLabelsOnTwoLevelsWhenTheOuterOnesOnlyTouch)
{
    const DayRowResult row = DayRowLayout::arrangeDay(
        1200, {periods(0, 2, 500), periods(1, 3, 615), periods(2, 4, 700)}, kRowHeight);
    EXPECT_EQ(row.labels[0].level, 1);
    EXPECT_EQ(row.labels[1].level, 2);
    EXPECT_EQ(row.labels[2].level, 1);
    // A level is as high as its tallest label, and all its labels take that height.
    EXPECT_EQ(row.labels[0].height, 700);
    EXPECT_EQ(row.labels[2].height, 700);
    EXPECT_EQ(row.labels[2].top, 1200);
    EXPECT_EQ(row.labels[1].top, 1200 + 700);
    EXPECT_EQ(row.height, 700 + 615);
}

TEST(DayRowLayout, ALabelThatOverlapsNothingSpansTheWholeRow)
{
    const DayRowResult row =
        DayRowLayout::arrangeDay(3000, {periods(0, 2), periods(1, 3), periods(10, 12, 300)}, kRowHeight);
    EXPECT_EQ(row.height, 2 * kRowHeight);
    EXPECT_EQ(row.labels[2].level, 0);
    EXPECT_EQ(row.labels[2].top, 3000);
    EXPECT_EQ(row.labels[2].height, 2 * kRowHeight);
}

TEST(DayRowLayout, TheNearestCandidateIsPlacedFirst)
{
    // S and T overlap each other; A (6-8) and B (7-9) overlap each other and not S. From the seed S,
    // A is 990 away and B 1980: A joins S on level 1 although B comes first, and B goes with T.
    const DayRowResult row = DayRowLayout::arrangeDay(
        1200, {periods(4, 5), periods(7, 9), periods(6, 8), periods(4, 5)}, kRowHeight);
    EXPECT_EQ(row.labels[0].level, 1); // S
    EXPECT_EQ(row.labels[2].level, 1); // A
    EXPECT_EQ(row.labels[1].level, 2); // B
    EXPECT_EQ(row.labels[3].level, 2); // T

    // On equal gaps the earlier candidate wins: 6-7 and 6-8 are both 990 from 4-5 and overlap each
    // other, so whichever comes first in the registry takes level 1.
    for (const bool shortFirst : {true, false}) {
        const DayRowLabel shortOne = periods(6, 7), longOne = periods(6, 8);
        const DayRowResult tie = DayRowLayout::arrangeDay(
            1200,
            {periods(4, 5), shortFirst ? shortOne : longOne, shortFirst ? longOne : shortOne, periods(4, 5)},
            kRowHeight);
        EXPECT_EQ(tie.labels[1].level, 1) << shortFirst;
        EXPECT_EQ(tie.labels[2].level, 2) << shortFirst;
        EXPECT_EQ(tie.labels[1].top, 1200);
        EXPECT_EQ(tie.labels[2].top, 1200 + kRowHeight);
    }
}

} // namespace
