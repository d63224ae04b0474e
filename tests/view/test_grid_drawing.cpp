// Drawing a timetable on the main window's grid: slot labels over the cells they cover, the label
// pool and the two registries with their one format each, the grid reset, stacked overlapping
// labels, the edit-mode indicator, the scroll bar, and a screenshot of a demo staff timetable.
#include <QAction>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "GridFixture.h"
#include "common/SlotPalette.h"
#include "db/DemoData.h"
#include "editing/EditState.h"
#include "editing/aModCopyPaste.h"
#include "platform/QelError.h"
#include "view/SlotLabel.h"
#include "view/SlotLabelRegistry.h"
#include "view/modMain2.h"

#ifndef QEL_SCREENSHOT_DIR
// Used when the build does not define the folder for screenshots; the relative path resolves
// against the test's working directory.
#define QEL_SCREENSHOT_DIR "screenshots"
#endif

namespace
{

using GridDrawing = GridFixture;

// A slot id as plain decimal text, the form it takes after the ';' in both registry entries.
QString id(int slotId)
{
    return QString::number(slotId);
}

// An address entry reads "label=startCell;slotId"; a property entry is the day digit, then the
// label number padded to at least two digits, then ';' and the slot id. So day 3, label 7, slot 12
// gives "307;12", while label 123 needs no padding and gives "6123;800001".
TEST(SlotLabelRegistry, EntriesAreWrittenAndReadInOneFormat)
{
    EXPECT_EQ(slotLabelAddress(12, 31, 47), "12=31;47");
    EXPECT_EQ(slotLabelAddress(3, 5, 0), "3=5;0");
    EXPECT_EQ(slotLabelProp(3, 7, 12), "307;12");
    EXPECT_EQ(slotLabelProp(0, 1, 0), "001;0");
    EXPECT_EQ(slotLabelProp(6, 123, 800001), "6123;800001");

    // The round-trip cases cover the extremes: slot id 0, the largest qint32 as slot id and as
    // label, and labels of one, two, three and four digits.
    const struct {
        int day;
        qint32 label;
        qint32 startCell;
        qint32 slotId;
    } cases[] = {{0, 1, 1, 1},    {3, 9, 45, 12},        {6, 99, 98, 2147483647},
                 {2, 100, 32, 8}, {5, 4321, 80, 800123}, {1, 2147483647, 15, 0}};
    for (const auto& c : cases) {
        // The outputs start at -1 so that a parse which leaves a value untouched cannot pass by
        // chance.
        int day = -1;
        qint32 label = -1, startCell = -1, slotId = -1;
        const QString prop = slotLabelProp(c.day, c.label, c.slotId);
        ASSERT_TRUE(parseSlotLabelProp(prop, &day, &label, &slotId)) << prop.toStdString();
        EXPECT_EQ(day, c.day);
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(slotId, c.slotId);
        const QString address = slotLabelAddress(c.label, c.startCell, c.slotId);
        // Reset because the property parse above already wrote the expected slot id.
        slotId = -1;
        ASSERT_TRUE(parseSlotLabelAddress(address, &label, &startCell, &slotId)) << address.toStdString();
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(startCell, c.startCell);
        EXPECT_EQ(slotId, c.slotId);
    }
    // Any output may be left out.
    qint32 label = 0;
    // A null pointer skips that output. "4100;3" is day 4, label 100, slot 3.
    EXPECT_TRUE(parseSlotLabelProp("4100;3", nullptr, &label, nullptr));
    EXPECT_EQ(label, 100);

    // Rejected forms include a day outside 0..6 ("707;1"), a label of one digit ("37;1"), a label
    // too large for qint32, blanks, other separators and a trailing field. Day starts at 9 to show
    // that a failed parse writes nothing.
    for (const char* bad : {"", "307", "30712", "707;1", "a07;1", "37;1", "3;12", "307;", "307;x", "3-7;1",
                            "30 7;1", "399999999999;1", "307;1;2"}) {
        int day = 9;
        EXPECT_FALSE(parseSlotLabelProp(bad, &day, nullptr, nullptr)) << bad;
        EXPECT_EQ(day, 9) << bad;
    }
    // For addresses, every field must be present and numeric, in the order '=' then ';', with no
    // extra field and no minus sign; a failure must leave startCell at -7.
    for (const char* bad :
         {"", "12", "12=31", "12;31=47", "=31;47", "12=;47", "12=31;", "a=1;2", "1=2;3;4", "-1=2;3"}) {
        qint32 startCell = -7;
        EXPECT_FALSE(parseSlotLabelAddress(bad, nullptr, &startCell, nullptr)) << bad;
        EXPECT_EQ(startCell, -7) << bad;
    }
}

// A slot's start cell is day * 14 + start period + 1. So slot 1 (day 0, period 0) starts at cell
// 1, slot 2 (day 1, period 4) at 14 + 4 + 1 = 19, and slot 3 (day 3, period 10) at 42 + 10 + 1 =
// 53. The pool holds the highest label number handed out, here 3.
TEST_F(GridDrawing, RegistriesAfterDrawingThreeSlotsAndAfterAReset)
{
    const int a = staff("A1");
    const int g = group("G5");
    const int s1 = slot(1, m_crs, 0, 0, 2, m_type, 1, {{a}}, {g});
    const int s2 = slot(2, m_crs, 1, 4, 6, m_type, 1, {{a}}, {g});
    const int s3 = slot(3, m_crs, 3, 10, 13, m_type, 1, {{a}}, {g});
    frmMain2& w = main();

    draw({{"L", a}});
    EXPECT_EQ(lines(w.lstSlotNum), QStringList{"3"});
    EXPECT_EQ(lines(w.lstAddressSlot), QStringList({"1=1;" + id(s1), "2=19;" + id(s2), "3=53;" + id(s3)}));
    EXPECT_EQ(lines(w.lstSlotProp), QStringList({"001;" + id(s1), "102;" + id(s2), "303;" + id(s3)}));
    ASSERT_EQ(labelCount(), 3);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(label(n)->isVisibleTo(&main())) << n;
        EXPECT_EQ(label(n)->text(), "T:X C:ABC123 G:G5 ") << n;
        EXPECT_EQ(label(n)->objectName(), QString("lblSlotLabel%1").arg(n));
    }
    // The hidden cells are the ones each label covers: 1-2, 19-20 and 53-55, since end periods are
    // exclusive. The neighbouring cells on either side stay visible.
    for (int cell : {1, 2, 19, 20, 53, 54, 55})
        EXPECT_FALSE(w.lblSlot[cell]->isVisibleTo(&main())) << cell;
    for (int cell : {3, 18, 21, 52, 56})
        EXPECT_TRUE(w.lblSlot[cell]->isVisibleTo(&main())) << cell;

    // A second drawing starts again at label 1.
    draw({{"L", a}});
    EXPECT_EQ(lines(w.lstSlotNum), QStringList{"3"});
    EXPECT_EQ(lines(w.lstAddressSlot).first(), "1=1;" + id(s1));
    EXPECT_EQ(labelCount(), 3);

    w.lblTimeTableFor->setText("Name of A1");
    // Selection and pending-slot state is set by hand so that the reset can be seen clearing each
    // part.
    gSelCellFirst = 4;
    gSelCellLast = 6;
    gNewSlotPending = true;
    gSelLabelColour = 0xC0C0FF;
    aModDisplayTT::doClearTT();
    EXPECT_EQ(lines(w.lstSlotNum), QStringList{"0"});
    EXPECT_EQ(w.lstAddressSlot->count(), 0);
    EXPECT_EQ(w.lstSlotProp->count(), 0);
    // After the reset, the label array keeps a single entry and all drawn labels are gone.
    EXPECT_EQ(w.lblSlotLabel.size(), 1);
    EXPECT_EQ(w.lblTimeTableFor->text(), "");
    EXPECT_EQ(gSelCellFirst, 0);
    EXPECT_EQ(gSelCellLast, 0);
    EXPECT_FALSE(gNewSlotPending);
    EXPECT_EQ(gSelLabelColour, 0);
    // Every day row returns to its fixed place, 1200 + d * 615 twips, and each of its 14 cells is
    // shown again in the button-face colour. Cell numbers follow the start-cell formula.
    for (int d = 0; d < frmMain2::kDays; ++d) {
        EXPECT_EQ(top(w.lblDay[d]), 1200 + d * 615) << d;
        EXPECT_EQ(height(w.lblDay[d]), 615) << d;
        for (int p = 0; p < frmMain2::kPeriods; ++p) {
            const QLabel* cell = w.lblSlot[d * 14 + p + 1];
            EXPECT_TRUE(cell->isVisibleTo(&main()));
            EXPECT_EQ(top(cell), 1200 + d * 615);
            EXPECT_EQ(height(cell), 615);
            EXPECT_EQ(cell->palette().color(QPalette::Window), buttonFaceColour());
        }
    }

    // Twice in a row: still the single entry "0".
    aModDisplayTT::doClearTT();
    EXPECT_EQ(lines(w.lstSlotNum), QStringList{"0"});

    // Logged out (empty pool): only the selection is cleared.
    w.lstSlotNum->clear();
    w.lblTimeTableFor->setText("kept");
    gSelCellFirst = 9;
    aModDisplayTT::doClearTT();
    EXPECT_EQ(w.lstSlotNum->count(), 0);
    EXPECT_EQ(w.lblTimeTableFor->text(), "kept");
    EXPECT_EQ(gSelCellFirst, 0);
}

// Day 2, periods 3-5: left = 1005 + 990 * 3 = 3975, width = 990 * 2 = 1980, start cell = 28 + 3 +
// 1 = 32. The label hides cells 32 and 33.
TEST_F(GridDrawing, ASlotCoversItsCellsFromItsStartCell)
{
    const int a = staff("A1");
    const int s = slot(1, m_crs, 2, 3, 5, m_type, 1, {{a}});
    frmMain2& w = main();
    draw({{"L", a}});

    QLabel* l = label(1);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(left(l), 3975);
    EXPECT_EQ(width(l), 1980);
    EXPECT_EQ(top(l), top(w.lblDay[2]));
    EXPECT_EQ(lines(w.lstAddressSlot), QStringList{"1=32;" + id(s)});
    EXPECT_EQ(aModCopyPaste::getLabelStartCell(1), 32);
    // A label with no address entry yields start cell 0.
    EXPECT_EQ(aModCopyPaste::getLabelStartCell(2), 0);
    EXPECT_FALSE(w.lblSlot[32]->isVisibleTo(&main()));
    EXPECT_FALSE(w.lblSlot[33]->isVisibleTo(&main()));
    EXPECT_TRUE(w.lblSlot[31]->isVisibleTo(&main()));
    EXPECT_TRUE(w.lblSlot[34]->isVisibleTo(&main()));

    // The showing form puts the cells back, from the registry, in the button-face colour.
    w.lblSlot[32]->setPalette(QPalette(Qt::red));
    aModCopyPaste::setCellsUnderLabel(1, 0);
    EXPECT_TRUE(w.lblSlot[32]->isVisibleTo(&main()));
    EXPECT_TRUE(w.lblSlot[33]->isVisibleTo(&main()));
    EXPECT_EQ(w.lblSlot[32]->palette().color(QPalette::Window), buttonFaceColour());
    // Label 7 has no registry entry, so the call throws QelError instead of touching any cell.
    EXPECT_THROW(aModCopyPaste::setCellsUnderLabel(7, 1), QelError);
}

// The arguments are top, left, width, text, day, slot id, start cell and colour; the two registry
// entries check that order. Width 4950 is five periods of 990, so cells 57 to 61 (day 4, periods
// 0-4) are hidden.
TEST_F(GridDrawing, ALabelIsRaisedToTheRowHeightOnlyWithoutAutofit)
{
    frmMain2& w = main();
    const struct {
        bool autofit;
        qint32 colour;
    } cases[] = {{false, 0}, {true, slotPalette[5]}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.autofit ? "autofit" : "fixed rows");
        gRowAutofit = c.autofit;
        // The row height is kept in step with the autofit flag before any label is made.
        gRowHeight = aModDisplayTT::rowHeightFor(c.autofit);
        // Five periods wide: the short text takes one line.
        const qint32 n =
            aModDisplayTT::doCreateSlotLabel(1200 + 4 * 615, 1005, 4950, "T:X ", 4, 77, 57, c.colour);
        QLabel* l = label(n);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(w.lstSlotProp->item(w.lstSlotProp->count() - 1)->text(), slotLabelProp(4, n, 77));
        EXPECT_EQ(w.lstAddressSlot->item(w.lstAddressSlot->count() - 1)->text(), slotLabelAddress(n, 57, 77));
        EXPECT_EQ(left(l), 1005);
        EXPECT_EQ(top(l), 1200 + 4 * 615);
        // heightForWidth gives pixels; times 15 gives twips. The test needs the text to fit under
        // one row so that the two cases differ: the text height with autofit, or 615 without it.
        const int textHeight = l->heightForWidth(l->width()) * 15;
        ASSERT_LT(textHeight, 615);
        EXPECT_EQ(height(l), c.autofit ? textHeight : 615);
        for (int cell = 57; cell <= 61; ++cell)
            EXPECT_FALSE(w.lblSlot[cell]->isVisibleTo(&main())) << cell;
        // Colour 0 leaves the window background; any other value is turned into a colour by
        // colourOfValue.
        EXPECT_EQ(l->palette().color(QPalette::Window),
                  c.colour == 0 ? windowBackgroundColour() : colourOfValue(c.colour));
    }
    // Two labels were created, one per case, so the pool's highest number is 2.
    EXPECT_EQ(lines(w.lstSlotNum), QStringList{"2"});
}

TEST_F(GridDrawing, LabelsTakeTheirSlotsColourFromThePalette)
{
    const int a = staff("A1"), b = staff("B2");
    const int g = group("G5");
    slot(1, m_crs, 0, 0, 2, m_type, 1, {{a}}, {g});
    slot(2, m_crs, 0, 3, 5, m_type, 1, {{a}, {b}}, {g});
    slot(3, m_crs, 1, 0, 2, m_type, 1, {{a}}, {g});
    draw({{"G", g}});
    ASSERT_EQ(labelCount(), 3);
    // Slots 1 and 3 take palette entry 1 and slot 2, which has two staff members, takes entry 2.
    // The colour does not come from the label's position.
    const int expected[] = {1, 2, 1};
    for (int n = 1; n <= 3; ++n) {
        const QColor background = label(n)->palette().color(QPalette::Window);
        EXPECT_EQ(background, slotColour(expected[n - 1])) << n;
        EXPECT_TRUE(label(n)->autoFillBackground());
        // The text stands out from its background.
        const QColor text = label(n)->palette().color(QPalette::WindowText);
        // A lightness difference above 90 is the bar for readable text on each background.
        EXPECT_GT(std::abs(text.lightness() - background.lightness()), 90) << n;
    }
}

TEST_F(GridDrawing, MoreThan99LabelsAreRegisteredAndLaidOut)
{
    // 105 one-period slots: every cell of the week once, and period 0 of each day a second time.
    const int a = staff("A1");
    // Day is i % 7 and period is (i / 7) % 14. For i = 0..97 this covers all 98 cells once. For i
    // = 98..104, i / 7 is 14, which wraps to period 0 on each of the seven days.
    for (int i = 0; i < 105; ++i)
        slot(i + 1, m_crs, i % 7, (i / 7) % 14, (i / 7) % 14 + 1, m_type, 1, {{a}});
    frmMain2& w = main();
    draw({{"L", a}});

    EXPECT_EQ(lines(w.lstSlotNum), QStringList{"105"});
    ASSERT_EQ(w.lstSlotProp->count(), 105);
    ASSERT_EQ(w.lstAddressSlot->count(), 105);
    ASSERT_EQ(labelCount(), 105);
    QVector<QVector<int>> labelsOfDay(7);
    for (int i = 0; i < 105; ++i) {
        int day = -1;
        qint32 n = 0, slotId = 0, addressLabel = 0, startCell = 0, addressSlot = 0;
        const QString prop = w.lstSlotProp->item(i)->text();
        ASSERT_TRUE(parseSlotLabelProp(prop, &day, &n, &slotId)) << prop.toStdString();
        ASSERT_TRUE(parseSlotLabelAddress(w.lstAddressSlot->item(i)->text(), &addressLabel, &startCell,
                                          &addressSlot));
        EXPECT_EQ(n, i + 1);
        EXPECT_EQ(addressLabel, n);
        EXPECT_EQ(addressSlot, slotId);
        // Cell numbers run from 1, so (startCell - 1) / 14 is the day and (startCell - 1) % 14 is
        // the period that sets the left edge.
        EXPECT_EQ((startCell - 1) / 14, day);
        EXPECT_EQ(left(label(n)), 1005 + 990 * ((startCell - 1) % 14));
        labelsOfDay[day] << n;
    }
    // Label 100 is the first with three digits. Its property entry is the day digit followed by
    // "100;".
    EXPECT_TRUE(w.lstSlotProp->item(99)->text().sliced(1).startsWith("100;"));

    // Each day: the two labels of period 0 stacked, every other label spanning the whole row.
    for (int d = 0; d < 7; ++d) {
        SCOPED_TRACE(d);
        const int dayTop = top(w.lblDay[d]);
        const int rowHeight = height(w.lblDay[d]);
        QVector<QLabel*> first;
        for (int n : labelsOfDay[d]) {
            if (left(label(n)) == 1005) {
                first << label(n);
            } else {
                EXPECT_EQ(top(label(n)), dayTop);
                EXPECT_EQ(height(label(n)), rowHeight);
            }
        }
        ASSERT_EQ(first.size(), 2);
        EXPECT_EQ(top(first[0]), dayTop);
        EXPECT_EQ(top(first[1]), dayTop + height(first[0]));
        EXPECT_EQ(rowHeight, height(first[0]) + height(first[1]));
        // Each row starts where the one above it ends, so a taller row pushes every later row
        // down.
        if (d < 6) {
            EXPECT_EQ(top(w.lblDay[d + 1]), dayTop + rowHeight);
        }
    }
}

// Day 0 has no slots and keeps 615 twips, so day 1 starts at 1200 + 615.
TEST_F(GridDrawing, OverlappingSlotsStackAndMoveTheRowsBelow)
{
    const int a = staff("A1"), b = staff("B2");
    frmMain2& w = main();
    // Day 1: A (periods 0-2) and B (1-3) overlap. Day 4: one slot. Day 5: a chain A, B, C in which A
    // and C only touch.
    slot(1, m_crs, 1, 0, 2, m_type, 1, {{a}});
    slot(2, m_crs, 1, 1, 3, m_type, 1, {{a}});
    slot(3, m_crs, 4, 5, 6, m_type, 1, {{a}});
    slot(4, m_crs, 5, 0, 2, m_type, 1, {{a}});
    slot(5, m_crs, 5, 1, 3, m_type, 1, {{a}});
    slot(6, m_crs, 5, 2, 4, m_type, 1, {{a}});
    // The composite's first item has no slots; the rows are still laid out.
    draw({{"L", b}, {"L", a}});
    ASSERT_EQ(labelCount(), 6);

    const int dayOneTop = 1200 + 615;
    EXPECT_EQ(top(w.lblDay[0]), 1200);
    EXPECT_EQ(height(w.lblDay[0]), 615);
    EXPECT_EQ(top(label(1)), dayOneTop);
    EXPECT_EQ(top(label(2)), dayOneTop + height(label(1)));
    const int rowOne = height(label(1)) + height(label(2));
    EXPECT_EQ(height(w.lblDay[1]), rowOne);
    // Cells 15 to 28 are day 1's, and each is stretched to the height of the grown row.
    for (int cell = 15; cell <= 28; ++cell) {
        EXPECT_EQ(height(w.lblSlot[cell]), rowOne) << cell;
        EXPECT_EQ(top(w.lblSlot[cell]), dayOneTop) << cell;
    }
    // The rows below move down by what row 1 grew.
    EXPECT_EQ(top(w.lblDay[2]), dayOneTop + rowOne);
    for (int cell = 29; cell <= 42; ++cell)
        EXPECT_EQ(top(w.lblSlot[cell]), dayOneTop + rowOne) << cell;
    // Days 2 and 3 are empty and keep 615 each, so day 4 sits two rows below day 2.
    EXPECT_EQ(top(w.lblDay[4]), dayOneTop + rowOne + 2 * 615);
    EXPECT_EQ(top(label(3)), top(w.lblDay[4]));
    EXPECT_EQ(height(label(3)), 615);

    const int dayFiveTop = top(w.lblDay[5]);
    EXPECT_EQ(dayFiveTop, top(w.lblDay[4]) + 615);
    EXPECT_EQ(top(label(4)), dayFiveTop);
    EXPECT_EQ(top(label(6)), dayFiveTop);
    // Labels 4 and 6 only touch, so they share level 1. Label 5 overlaps both, so it goes below
    // the level. A level is as tall as its tallest label, which makes the row height label 4 plus
    // label 5.
    EXPECT_EQ(top(label(5)), dayFiveTop + std::max(height(label(4)), height(label(6))));
    EXPECT_EQ(height(w.lblDay[5]), height(label(4)) + height(label(5)));
    EXPECT_EQ(top(w.lblDay[6]), dayFiveTop + height(w.lblDay[5]));
    // The grid stays shorter than the window, so the scroll bar is hidden.
    EXPECT_FALSE(w.VScroll1->isVisibleTo(&main()));
}

// A label breaks its text after blanks and after the commas of its member lists: every piece up to
// such a break that fits the label's width ("ZAHARAH,") stands whole on one line, never broken inside
// ("ZAHARA" / "H"); only a piece wider than the label is broken where it runs over. A one-hour and a
// two-hour label, with and without autofit.
TEST_F(GridDrawing, LabelsBreakMemberListsAfterTheirCommas)
{
    // Four staff members, one group and two rooms give member lists long enough to need several
    // lines, in a one-hour and a two-hour slot.
    QVector<StaffLink> links;
    for (const char* p : {"ARUMUGAM", "ZAHARAH", "KHAIRUL", "LIM"})
        links << StaffLink{staff(p)};
    const int g = group("EC2211A");
    const int r1 = room("BILIK1");
    const int r2 = room("MAKMAL2");
    slot(1, m_crs, 1, 0, 1, m_type, 1, links, {g}, {r1, r2});
    slot(2, m_crs, 2, 3, 5, m_type, 1, links, {g}, {r1, r2});
    // The pieces of a text up to each blank or comma, blanks left out.
    auto pieces = [](const QString& text) {
        // The lookbehind splits just after each blank or comma, so each comma stays at the end of
        // its piece, as in "ZAHARAH,". Trimming drops the blanks.
        static const QRegularExpression pieceEnd("(?<=[ ,])");
        QStringList out;
        for (const QString& piece : text.split(pieceEnd, Qt::SkipEmptyParts))
            if (!piece.trimmed().isEmpty())
                out << piece.trimmed();
        return out;
    };
    for (const bool autofit : {true, false}) {
        SCOPED_TRACE(autofit ? "autofit" : "fixed rows");
        gRowAutofit = autofit;
        gRowHeight = aModDisplayTT::rowHeightFor(autofit);
        draw({{"G", g}});
        ASSERT_EQ(labelCount(), 2);
        int whole = 0;
        for (int n = 1; n <= 2; ++n) {
            auto* l = qobject_cast<SlotLabel*>(label(n));
            ASSERT_NE(l, nullptr);
            const QStringList shown = l->lines();
            EXPECT_GT(shown.size(), 2) << n;
            // Apart from blanks, the lines joined together must be exactly the label text, with
            // nothing lost, repeated or added.
            EXPECT_EQ(shown.join(QString()).remove(' '), l->text().remove(' ')) << n;
            QStringList shownPieces;
            for (const QString& line : shown)
                shownPieces += pieces(line);
            // The room for text: inside the frame, less a pixel of padding on either side.
            const int room = l->contentsRect().width() - 2;
            for (const QString& piece : pieces(l->text())) {
                // A piece wider than the room may be broken where it runs over, so only pieces
                // that fit are required to appear whole.
                if (l->fontMetrics().horizontalAdvance(piece) > room)
                    continue;
                ++whole;
                EXPECT_TRUE(shownPieces.contains(piece))
                    << piece.toStdString() << " in " << shown.join(" / ").toStdString();
            }
        }
        // More than ten checked pieces across both labels keep the test from passing on too few
        // checks.
        EXPECT_GT(whole, 10);
        main().show();
        const QImage image = main().grab().toImage();
        ASSERT_TRUE(QDir().mkpath(QEL_SCREENSHOT_DIR));
        // Both passes write the same file, so the fixed-rows picture from the second pass is the
        // one that remains.
        ASSERT_TRUE(image.save(QStringLiteral(QEL_SCREENSHOT_DIR "/grid_member_lists.png")));
        // The grid is reset before the next pass changes the row mode and draws again.
        aModDisplayTT::doClearTT();
    }
}

// Modes 1 to 4 each set exactly one flag and a caption. Mode 0 and the out-of-range mode 7 clear
// every flag and the caption.
TEST_F(GridDrawing, EditModeIndicator)
{
    frmMain2& w = main();
    const struct {
        int mode;
        const char* caption;
        bool cut, copyAlt, copy, shrinkExpand;
    } cases[] = {{1, "Cut", true, false, false, false},  {2, "Copy", false, true, false, false},
                 {3, "Copy", false, false, true, false}, {4, "Shrink/Expand", false, false, false, true},
                 {0, "", false, false, false, false},    {7, "", false, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Entering mode 3 first means each case starts from an active mode, so clearing a mode is
        // checked as well as setting one.
        aModCopyPaste::setEditMode(3);
        aModCopyPaste::setEditMode(c.mode);
        EXPECT_EQ(w.lblSlotStatus->text(), c.caption);
        EXPECT_EQ(gCutMode, c.cut);
        EXPECT_EQ(gCopyAltMode, c.copyAlt);
        EXPECT_EQ(gCopyMode, c.copy);
        EXPECT_EQ(gShrinkExpandMode, c.shrinkExpand);
        // Cancel is enabled only while some mode is active.
        EXPECT_EQ(w.mnCancel->isEnabled(), c.cut || c.copyAlt || c.copy || c.shrinkExpand);
    }

    // The popup's Cancel leaves the mode.
    aModCopyPaste::setEditMode(4);
    w.mnCancel->trigger();
    EXPECT_FALSE(gShrinkExpandMode);
    EXPECT_EQ(w.lblSlotStatus->text(), "");

    // Drawing leaves any mode.
    aModCopyPaste::setEditMode(1);
    draw({{"L", staff("A1")}});
    EXPECT_EQ(w.lblSlotStatus->text(), "");
    EXPECT_FALSE(gCutMode);
    EXPECT_FALSE(w.mnCancel->isEnabled());
}

TEST_F(GridDrawing, ScrollBarShownOnlyWhenTheGridPassesTheWindow)
{
    frmMain2& w = main();
    // n slots of periods 0-2 on day 0, each overlapping all others: n levels of 615 twips.
    for (const int n : {10, 9, 11, 1}) {
        SCOPED_TRACE(n);
        // clear() also removes the course, the instruction type and the settings, so each round
        // creates them again.
        clear();
        m_crs = course("ABC123");
        m_type = type("X");
        setting("TotalWeek", "14");
        const int a = staff("A1");
        for (int i = 0; i < n; ++i)
            slot(i + 1, m_crs, 0, 0, 2, m_type, 1, {{a}});
        draw({{"L", a}});
        for (int k = 1; k <= n; ++k)
            ASSERT_EQ(height(label(k)), 615) << k;
        const int bottom = top(w.lblDay[6]) + height(w.lblDay[6]);
        EXPECT_EQ(bottom, 1200 + n * 615 + 6 * 615);
        EXPECT_EQ(w.VScroll1->isVisibleTo(&main()), bottom > 10560);
        EXPECT_EQ(w.VScroll1->isVisibleTo(&main()), n >= 10);
    }

    // The reset after scrolling puts the rows and the bar back without the scroll handler moving them.
    clear();
    m_crs = course("ABC123");
    m_type = type("X");
    setting("TotalWeek", "14");
    const int a = staff("A1");
    for (int i = 0; i < 12; ++i)
        slot(i + 1, m_crs, 0, 0, 2, m_type, 1, {{a}});
    draw({{"L", a}});
    ASSERT_TRUE(w.VScroll1->isVisibleTo(&main()));
    // The bar's value is in twips: 615 moves every row and label up by exactly 615.
    w.VScroll1->setValue(615);
    EXPECT_EQ(top(w.lblDay[0]), 1200 - 615);
    EXPECT_EQ(top(label(1)), 1200 - 615);
    aModDisplayTT::doClearTT();
    EXPECT_EQ(w.VScroll1->value(), 0);
    EXPECT_EQ(top(w.lblDay[0]), 1200);
    EXPECT_EQ(top(w.lblDay[3]), 1200 + 3 * 615);
    // The bar still works after the reset. A value of 61 moves the rows up by 60 twips.
    w.VScroll1->setValue(61);
    EXPECT_EQ(top(w.lblDay[0]), 1200 - 60);

    // The bar stays after the reset; an empty grid scrolled with it is put back by the next drawing.
    draw({{"G", group("G5")}});
    EXPECT_EQ(w.VScroll1->value(), 0);
    EXPECT_EQ(top(w.lblDay[0]), 1200);
    EXPECT_EQ(top(w.lblSlot[98]), 1200 + 6 * 615);
    EXPECT_FALSE(w.VScroll1->isVisibleTo(&w));
}

// The pool list holds released numbers followed by the highest number handed out. A new label
// takes the first entry. Taking the last entry hands out one more than it and leaves that number
// as the last entry, so "5" gives 6 and leaves "6".
TEST_F(GridDrawing, PoolHandsOutFreeNumbersFirst)
{
    const int a = staff("A1");
    for (int i = 0; i < 5; ++i)
        slot(i + 1, m_crs, i, 0, 1, m_type, 1, {{a}});
    frmMain2& w = main();
    draw({{"L", a}});
    ASSERT_EQ(labelCount(), 5);

    // Label 2 released, as slot editing does: the pool lists it before the highest number.
    delete w.lblSlotLabel[2];
    w.lblSlotLabel[2] = nullptr;
    w.lstSlotNum->clear();
    w.lstSlotNum->addItems({"2", "5"});
    // Label 2 was released, so the pool creates it again and shows it.
    EXPECT_EQ(aModCopyPaste::getNewSlotLabel(), 2);
    EXPECT_EQ(lines(w.lstSlotNum), QStringList{"5"});
    ASSERT_NE(label(2), nullptr);
    EXPECT_TRUE(label(2)->isVisibleTo(&main()));
    EXPECT_EQ(aModCopyPaste::getNewSlotLabel(), 6);
    EXPECT_EQ(lines(w.lstSlotNum), QStringList{"6"});

    // A number that is still loaded cannot be loaded again.
    w.lstSlotNum->clear();
    w.lstSlotNum->addItems({"3", "6"});
    try {
        aModCopyPaste::getNewSlotLabel();
        ADD_FAILURE() << "label 3 loaded twice";
    } catch (const QelError& e) {
        // Label 3 still exists, so getting it from the pool fails with error number 360.
        EXPECT_EQ(e.number(), 360);
    }

    // Slot id 0 is accepted in an address entry, and the start cell reads back from the registry.
    aModCopyPaste::doAddSlotAddress(6, 40, 0);
    EXPECT_EQ(w.lstAddressSlot->item(w.lstAddressSlot->count() - 1)->text(), "6=40;0");
    EXPECT_EQ(aModCopyPaste::getLabelStartCell(6), 40);
}

// The drawn timetable of a demo staff member whose slots overlap, written to the build folder.
TEST_F(GridDrawing, ScreenshotOfADemoStaffTimetable)
{
    // The login is moved to the demo faculty so that the drawing shows the demo data. The
    // fixture's own rows are still removed by clear().
    gCampusId = DemoData::kMainCampus;
    gFacultyId = DemoData::kCivilFaculty;
    // The busiest staff member of the demo faculty, and one more of its slots, overlapping its first
    // one, so that the picture shows a stacked row.
    RowSet busy = sql("select f.Staff_ID, f.Staff_Num from Staff f join Slot_Staff t on t.Staff_ID = "
                      "f.Staff_ID where f.campus = 2 and f.faculty = 5 group by f.Staff_ID, f.Staff_Num "
                      "order by count(*) desc, f.Staff_ID limit 1");
    ASSERT_FALSE(busy.eof());
    const int staffId = busy.field("Staff_ID").toInt();
    const QString staffNum = busy.text("Staff_Num").trimmed();
    // The earliest slot by day and then slot id that has a group. StartIndex < 12 keeps the added
    // slot within the 14 periods: it starts at most at 12 and ends at most at 14.
    RowSet first = sql(QString("select s.Sbj_ID, s.DayIndex, s.StartIndex, s.ssitId, g.Grp_ID from Slot_Sbj "
                               "s join Slot_Staff t on t.SbjSlot_ID = s.SbjSlot_ID join Slot_Grp g on "
                               "g.SbjSlot_ID = s.SbjSlot_ID where t.Staff_ID = %1 and s.StartIndex < 12 "
                               "order by s.DayIndex, s.SbjSlot_ID limit 1")
                           .arg(staffId));
    ASSERT_FALSE(first.eof());
    const int start = first.field("StartIndex").toInt() + 1;
    slot(1, first.field("Sbj_ID").toInt(), first.field("DayIndex").toInt(), start, start + 2,
         first.field("ssitId").toInt(), 1, {{staffId}}, {first.field("Grp_ID").toInt()}, {},
         DemoData::kMainCampus, DemoData::kCivilFaculty);

    frmMain2& w = main();
    // The slot and day titles are loaded by hand because this test draws through
    // modMain2::doShowTT with the staff number and not through the fixture's draw helper.
    w.DoLoadSlotTitle();
    w.LoadDayTitle();
    gRowAutofit = true;
    gRowHeight = aModDisplayTT::rowHeightFor(true);
    w.txtCatItem->setText("L");
    modMain2::doShowTT("L", staffNum);
    ASSERT_GT(labelCount(), 10);
    EXPECT_FALSE(w.lblTimeTableFor->text().isEmpty());
    EXPECT_EQ(w.txtStaffNum->text(), staffNum);
    EXPECT_NE(w.lblAtaNum->text(), "0");

    // Every label shows its whole text, in a palette colour, and no two labels cover each other.
    QSet<QRgb> palette;
    for (int n = 1; n <= kSlotPaletteSize; ++n)
        palette.insert(slotColour(n).rgb());
    int stacked = 0;
    for (int n = 1; n <= labelCount(); ++n) {
        QLabel* l = label(n);
        // A label at least as tall as its text at its own width shows all of its text.
        EXPECT_GE(l->height(), l->heightForWidth(l->width())) << n;
        EXPECT_TRUE(palette.contains(l->palette().color(QPalette::Window).rgb())) << n;
        for (int m = n + 1; m <= labelCount(); ++m)
            EXPECT_FALSE(l->geometry().intersects(label(m)->geometry())) << n << " " << m;
        // A label whose top lies strictly inside a day row stands on a level below the first. At
        // least one such label shows that the picture contains a stacked row.
        for (int d = 0; d < 7; ++d)
            if (top(l) > top(w.lblDay[d]) && top(l) < top(w.lblDay[d]) + height(w.lblDay[d]))
                ++stacked;
    }
    EXPECT_GT(stacked, 0) << "no label stands below another in its row";

    w.show();
    const QImage image = w.grab().toImage();
    ASSERT_TRUE(QDir().mkpath(QEL_SCREENSHOT_DIR));
    const QString path = QStringLiteral(QEL_SCREENSHOT_DIR "/grid_drawing.png");
    ASSERT_TRUE(image.save(path));
}

} // namespace
