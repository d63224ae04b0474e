#pragma once

#include <QVector>
#include <array>

// One slot label of a day row as the layout sees it (twips): its left edge, width and the height of
// its text.
struct DayRowLabel {
    int left = 0;
    int width = 0;
    int height = 0;
};

// Where the layout puts a label: top and height, and its level (1 the top one). Level 0: the label
// overlaps nothing on its day and spans the whole row.
struct DayRowPlace {
    int top = 0;
    int height = 0;
    int level = 0;
};

// One laid-out day row: the top of its day header, the height of the header, its cells and every
// label that overlaps nothing; the places of the labels in the order they were given.
struct DayRowResult {
    int top = 0;
    int height = 0;
    QVector<DayRowPlace> labels;

    int bottom() const { return top + height; }
};

// Stacks the overlapping slot labels of a day row in levels, one above the other, and makes the row
// as high as its levels. Pure arithmetic on label geometry, so that the grid drawing can feed it the
// real labels and apply the result.
class DayRowLayout
{
public:
    static constexpr int kDays = 7;
    // Top of day row 0 (below the hour titles).
    static constexpr int kFirstDayTop = 1200;

    // Labels overlap when one starts before the other ends; labels that only touch do not, labels
    // with the same left always do.
    static bool isLabelOverlap(const DayRowLabel& a, const DayRowLabel& b);
    // Horizontal distance between two labels that do not overlap; 0 for the same left.
    static int getLabelGap(const DayRowLabel& a, const DayRowLabel& b);

    // Lays out one day whose header stands at dayTop. labels: the day's labels in registry order.
    // Each level holds labels that do not overlap, picked greedily by nearest gap from the last one
    // placed; labels that overlap nothing get the day top and the full row height.
    static DayRowResult arrangeDay(int dayTop, const QVector<DayRowLabel>& labels, int rowHeight);
};
