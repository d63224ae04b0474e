// The Navigator's New Slot after a slot was inserted from the grid, driven by the mouse: the saved
// slot keeps its colour, a click on its label loads it as stored and a click on a free cell starts
// a selection, whatever came after New Slot (nothing, a refused save, Clear, or new cells whose
// save was given up at a clash); an Update with nothing changed leaves the slot's rows as they were.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "EditableGridFixture.h"
#include "common/MessageBox.h"
#include "common/SimpleCombo.h"
#include "common/SlotPalette.h"
#include "editing/EditState.h"
#include "editing/aModDispDataUpdate.h"
#include "editing/afrmConflictDtl.h"
#include "support/UserClicks.h"
#include "view/frmMain2.h"
#include "view/frmNavigator.h"

#ifndef QEL_SCREENSHOT_DIR
#define QEL_SCREENSHOT_DIR "screenshots"
#endif

namespace
{
const char* const kDropNewSlot =
    "You must save the newly created slot before selecting existing slot. if you "
    "proceed, QEL will remove the newly created slot. Do you want to proceed?";
const char* const kNoItem = "Please insert at least one item (staff or Group or Room)";

// Saturday in a week that starts on Monday; its cells 71 and 72 are 8.00 to 10.00, 73 and 74 the
// two hours after, 80 a free cell of the afternoon.
constexpr int kSaturday = 5;
constexpr int kFreeCell = 80;

// After New Slot: nothing; Insert refused by the input check; Clear; new cells made a new slot
// whose Insert clashes and is given up; the saved slot clicked, New Slot again, and a slot entered
// in the Navigator's own lists whose Insert clashes and is given up.
enum class AfterNewSlot { Nothing, RefusedSave, Clear, ClashAborted, NavigatorClashAborted };

struct Case {
    const char* name;
    AfterNewSlot then;
};

QStringList lines(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

void press(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

class NavigatorAfterNewSlot : public GridMembersFixture, public ::testing::WithParamInterface<Case>
{
protected:
    void TearDown() override
    {
        afrmConflictDtl::unload();
        GridMembersFixture::TearDown();
    }

    static frmNavigator& nav() { return frmNavigator::instance(); }
    static QString run() { return QString("%1..%2").arg(gSelCellFirst).arg(gSelCellLast); }
    static QColor colourOf(int label)
    {
        return main().lblSlotLabel[label]->palette().color(QPalette::Window);
    }

    // Two free cells selected, then "Set as New Slot" from the popup of the second one, then a
    // click on the new label, which prepares the Navigator; the new label's number.
    static int newSlotOver(int first, int second)
    {
        cell(first);
        cell(second);
        cell(second, Qt::RightButton);
        QMenu* popup = main().mnPopUpSlot->menu();
        EXPECT_TRUE(popup->isVisible());
        QTest::mouseClick(popup, Qt::LeftButton, {},
                          popup->actionGeometry(main().mnCombineActiveSlot).center());
        EXPECT_TRUE(gNewSlotPending);
        label(main().newSlotLabelIndex);
        return main().newSlotLabelIndex;
    }

    // The course chosen in its list and a group added from its picker with ">>".
    static void courseAndGroup(const QString& group)
    {
        frmNavigator& n = nav();
        chooseInCombo(n.cbSbj, n.cbSbj->findText("GE101"));
        ASSERT_EQ(n.cbSbj->currentText(), "GE101");
        ASSERT_TRUE(clickText(n.lstGrp->list, group));
        press(n.cmdSelDataGrp);
    }

    // Insert, whose clash opens the conflict dialog, where Abort is pressed.
    static void insertAndAbortTheClash()
    {
        bool conflict = false;
        MessageBox::setModalHandler([&](QDialog* dialog) {
            auto* d = qobject_cast<afrmConflictDtl*>(dialog);
            conflict = d != nullptr;
            if (d)
                press(d->cmdAbort);
            return 0;
        });
        press(nav().cmdInsert);
        MessageBox::setModalHandler(nullptr);
        EXPECT_TRUE(conflict);
    }

    // Every stored row of the slot: its Slot_Sbj row, its staff, group, room and part-time rows, its
    // course-group links and their course groups, as sorted lines. Left out: the time of the last
    // change, which an Update stamps, and the staff rows' own ids, which every save draws anew.
    QStringList storedRowsOf(int slotId)
    {
        const QString id = QString::number(slotId);
        const QList<QPair<QString, QString>> tables{
            {"select * from Slot_Sbj where SbjSlot_ID = " + id, "ssDateModified"},
            {"select * from Slot_Staff where SbjSlot_ID = " + id, "sstId"},
            {"select * from Slot_Grp where SbjSlot_ID = " + id, {}},
            {"select * from Slot_Room where SbjSlot_ID = " + id, {}},
            {"select * from aPTSlot where ptsSlotSbjId = " + id, {}},
            {"select * from aCrsGrpSlotSbj where cgssSlotSbjId = " + id, {}},
            {"select g.* from aCourseGroup g join aCrsGrpSlotSbj l on l.cgsscgId = g.cgId where "
             "l.cgssSlotSbjId = " +
                 id,
             {}}};
        QStringList out;
        for (const auto& [statement, leftOut] : tables) {
            QStringList table;
            for (RowSet r = sql(statement); !r.eof(); r.moveNext()) {
                QStringList fields;
                for (int i = 0; i < r.fieldCount(); ++i)
                    if (r.columns()[i].compare(leftOut, Qt::CaseInsensitive) != 0)
                        fields << r.columns()[i] + "=" + r.field(i).toString().trimmed();
                table << fields.join('|');
            }
            table.sort();
            out << statement.section(' ', 3, 3) + ": " + table.join(" / ");
        }
        return out;
    }
};

// The staff member's timetable, Saturday 8.00-10.00 made a new slot on the grid and inserted from
// the Navigator with course, type "S", a group and a room; then New Slot and the case's next steps.
TEST_P(NavigatorAfterNewSlot, TheSavedSlotLoadsAsStoredAndFreeCellsStartASelection)
{
    // B2 and G2 are busy on Saturday 10.00-12.00 in a slot that A1's timetable does not show.
    slot(1, m_crs, kSaturday, 2, 4, m_type, 1, {{m_b2}}, {m_g2});
    open("L", "A1");
    newSlotOver(71, 72);
    frmNavigator& n = nav();
    ASSERT_TRUE(n.isVisible());
    courseAndGroup("G1");
    ASSERT_TRUE(clickText(n.lstRoom->list, "R1"));
    press(n.cmdSelDataRoom);
    press(n.cmdInsert);
    ASSERT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('\n').toStdString();
    frmMain2& w = main();
    const int saved = w.txtSbjSlotId->text().toInt();
    ASSERT_GT(saved, 0);
    const int savedLabel = aModDispDataUpdate::getLabelOfSlot(saved);
    ASSERT_GT(savedLabel, 0);
    const QColor own = colourOf(savedLabel);
    ASSERT_NE(own, windowBackgroundColour());

    press(n.cmdNewSlot);
    EXPECT_EQ(w.txtSbjSlotId->text(), "0");
    EXPECT_EQ(n.cmdInsert->text(), "Insert");
    EXPECT_FALSE(n.cmdNewSlot->isEnabled());

    switch (GetParam().then) {
    case AfterNewSlot::Nothing:
        break;
    case AfterNewSlot::RefusedSave:
        press(n.cmdInsert);
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{kNoItem});
        MessageBox::clearShown();
        break;
    case AfterNewSlot::Clear:
        press(n.cmdClear);
        break;
    case AfterNewSlot::ClashAborted:
        newSlotOver(73, 74);
        courseAndGroup("G2");
        insertAndAbortTheClash();
        EXPECT_TRUE(gNewSlotPending);
        break;
    case AfterNewSlot::NavigatorClashAborted:
        label(savedLabel);
        ASSERT_EQ(w.txtSbjSlotId->text(), QString::number(saved));
        press(n.cmdNewSlot);
        chooseInCombo(n.cbDay, kSaturday);
        chooseInCombo(n.cbStart, 2);
        chooseInCombo(n.cbEnd, 4);
        courseAndGroup("G2");
        insertAndAbortTheClash();
        EXPECT_EQ(w.txtSbjSlotId->text(), "0");
        break;
    }

    // The saved slot keeps its colour and is not the selection.
    EXPECT_EQ(colourOf(savedLabel), own);
    EXPECT_FALSE(aModDispDataUpdate::isLabelHighlighted(savedLabel));
    if (GetParam().then == AfterNewSlot::Nothing) {
        w.show();
        ASSERT_TRUE(QDir().mkpath(QEL_SCREENSHOT_DIR));
        EXPECT_TRUE(w.grab().toImage().save(QEL_SCREENSHOT_DIR "/grid_after_new_slot.png"));
    }

    if (GetParam().then == AfterNewSlot::ClashAborted) {
        // The unsaved new slot still stands: free cells wait until it is saved or dropped.
        cell(kFreeCell);
        EXPECT_EQ(run(), "73..74");
        MessageBox::queueAnswer(MessageBox::Yes);
    } else {
        cell(kFreeCell);
        EXPECT_EQ(run(), "80..80");
        EXPECT_EQ(w.lblSlot[kFreeCell]->palette().color(QPalette::Window), windowBackgroundColour());
        cell(kFreeCell);
        EXPECT_EQ(run(), "0..0");
    }

    // One click on the saved slot's label loads it as stored.
    label(savedLabel);
    if (GetParam().then == AfterNewSlot::ClashAborted)
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{kDropNewSlot});
    else
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    MessageBox::clearShown();
    EXPECT_FALSE(gNewSlotPending);
    EXPECT_EQ(w.txtSbjSlotId->text(), QString::number(saved));
    EXPECT_TRUE(aModDispDataUpdate::isLabelHighlighted(savedLabel));
    EXPECT_EQ(n.cbSbj->currentText(), "GE101");
    EXPECT_EQ(n.cbInstrType->currentText(), "S");
    EXPECT_EQ(n.cbDay->currentIndex(), kSaturday);
    EXPECT_EQ(n.cbStart->currentIndex(), 0);
    EXPECT_EQ(n.cbEnd->currentIndex(), 2);
    EXPECT_EQ(lines(n.lstSelData), QStringList({"A1", "G1", "R1"}));
    EXPECT_EQ(lines(n.lstSelDataCat), QStringList({"L", "G", "R"}));
    EXPECT_EQ(lines(n.lstRoomSel), QStringList{"R1"});
    EXPECT_EQ(n.cmdInsert->text(), "Update");
    EXPECT_TRUE(n.cmdNewSlot->isEnabled());

    // Update with nothing changed stores the slot as it was.
    const QStringList before = storedRowsOf(saved);
    press(n.cmdInsert);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('\n').toStdString();
    EXPECT_EQ(storedRowsOf(saved), before);

    // And a free cell starts a selection.
    cell(kFreeCell);
    EXPECT_EQ(run(), "80..80");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavigatorAfterNewSlot,
    ::testing::Values(Case{"NewSlotOnly", AfterNewSlot::Nothing},
                      Case{"RefusedSave", AfterNewSlot::RefusedSave}, Case{"Clear", AfterNewSlot::Clear},
                      Case{"NewCellsAndAClashAborted", AfterNewSlot::ClashAborted},
                      Case{"TheSlotClickedAndANavigatorClashAborted", AfterNewSlot::NavigatorClashAborted}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
