/*
 * Places the slot labels of one day row vertically. First it marks each label that overlaps
 * another. If none overlap, all labels share one band. Otherwise the overlapping labels are split
 * greedily into levels of mutually non-overlapping labels, the levels are stacked, and the free
 * labels span the stacked height. All of this is integer geometry with no widgets.
 */
#include "view/DayRowLayout.h"

#include <algorithm>

bool DayRowLayout::isLabelOverlap(const DayRowLabel& a, const DayRowLabel& b)
{
    // With a at 100 and width 50, and b at 150, the test is 150 > 150, which is false, so labels
    // that only touch do not overlap.
    if (a.left < b.left)
        return a.left + a.width > b.left;
    if (a.left > b.left)
        return b.left + b.width > a.left;
    // Equal lefts overlap whatever the widths, even a width of 0.
    return true;
}

int DayRowLayout::getLabelGap(const DayRowLabel& a, const DayRowLabel& b)
{
    // A negative result means the labels overlap; arrangeDay only asks for gaps between labels
    // that do not overlap.
    if (a.left < b.left)
        return b.left - (a.left + a.width);
    if (a.left > b.left)
        return a.left - (b.left + b.width);
    return 0;
}

DayRowResult DayRowLayout::arrangeDay(int dayTop, const QVector<DayRowLabel>& labels, int rowHeight)
{
    const int n = int(labels.size());
    DayRowResult row;
    row.top = dayTop;
    row.labels.resize(n);

    // The labels that overlap another one, in the order the pairs are met.
    QVector<int> overlapping;
    QVector<bool> inOverlap(n, false);
    // Every ordered pair is tested, so a label joins overlapping at the first pair that involves
    // it.
    for (int p = 0; p < n; ++p) {
        for (int q = 0; q < n; ++q) {
            if (p == q || !isLabelOverlap(labels[p], labels[q]))
                continue;
            for (int k : {p, q}) {
                if (!inOverlap[k]) {
                    inOverlap[k] = true;
                    overlapping << k;
                }
            }
        }
    }

    // With no overlaps every label sits at level 0. The band height is the larger of rowHeight and
    // the tallest label.
    if (overlapping.isEmpty()) {
        int height = rowHeight;
        for (const DayRowLabel& label : labels)
            height = std::max(height, label.height);
        for (DayRowPlace& place : row.labels)
            place = {dayTop, height, 0};
        row.height = height;
        return row;
    }

    // Levels: each starts at the first unplaced label and grows by the nearest label that does not
    // overlap the one placed last.
    QVector<int> level(n, 0);
    int levels = 0;
    // Level 0 means unplaced. Each pass opens a new level at the first unplaced label, until none
    // are left.
    for (;;) {
        auto seedIt =
            std::find_if(overlapping.cbegin(), overlapping.cend(), [&](int k) { return level[k] == 0; });
        if (seedIt == overlapping.cend())
            break;
        ++levels;
        int seed = *seedIt;
        level[seed] = levels;
        QVector<int> candidates;
        for (int k : overlapping)
            if (k != seed && level[k] == 0 && !isLabelOverlap(labels[k], labels[seed]))
                candidates << k;
        // The next label is the candidate with the smallest gap to the last one placed; ties keep
        // the earlier candidate. Candidates that overlap the new label are dropped, so a level
        // never holds two overlapping labels.
        while (!candidates.isEmpty()) {
            int best = 0;
            for (int i = 1; i < candidates.size(); ++i)
                if (getLabelGap(labels[seed], labels[candidates[i]]) <
                    getLabelGap(labels[seed], labels[candidates[best]]))
                    best = i;
            seed = candidates.takeAt(best);
            level[seed] = levels;
            candidates.removeIf([&](int k) { return isLabelOverlap(labels[k], labels[seed]); });
        }
    }

    // Levels one below the other, each as high as its tallest label.
    int top = dayTop;
    // With a tallest level-1 label of 300 and a tallest level-2 label of 240, level 2 starts at
    // dayTop+300 and the row is 540 high.
    for (int l = 1; l <= levels; ++l) {
        int height = 0;
        for (int k : overlapping)
            if (level[k] == l)
                height = std::max(height, labels[k].height);
        for (int k : overlapping)
            if (level[k] == l)
                row.labels[k] = {top, height, l};
        top += height;
    }
    // In this branch the row height is only the sum of the level heights; rowHeight plays no part.
    row.height = top - dayTop;
    for (int k = 0; k < n; ++k)
        if (!inOverlap[k])
            row.labels[k] = {dayTop, row.height, 0};
    return row;
}
