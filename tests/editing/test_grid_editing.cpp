// Editing on the main window's grid through real mouse presses: the run of selected cells, the
// unsaved new slot and its Navigator, the selection of slot labels and the Navigator loaded with
// their slots, the popups and their item states, removal with its permission questions, and the
// composite timetable and group details of the selected slot.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "EditableGridFixture.h"
#include "common/GeneralDate.h"
#include "common/MessageBox.h"
#include "common/SlotPalette.h"
#include "dataaccess/modErrorTrap.h"
#include "editing/EditState.h"
#include "editing/aModDispDataUpdate.h"
#include "masterdata/frmGrpDtl.h"
#include "platform/QelError.h"
#include "view/MainWindowState.h"
#include "view/TimetableOpener.h"
#include "view/aModDisplayTT.h"
#include "view/frmMain2.h"
#include "view/frmNavigator.h"

#ifndef QEL_SCREENSHOT_DIR
// Screenshots go to this folder unless the build defines another. Each test creates it with mkpath
// before saving.
#define QEL_SCREENSHOT_DIR "screenshots"
#endif

namespace
{

// Shown for every refused cell click in a run. Each refusal adds one copy to the shown texts.
const char* const kAdjacent = "All new slot should be adjacent to one another.";
const char* const kDropNewSlot =
    "You must save the newly created slot before selecting existing slot. if you "
    "proceed, QEL will remove the newly created slot. Do you want to proceed?";
const char* const kSureRemove = "Are you sure to remove this slot?";
const char* const kSelectSlot = "Please select the slot";

// Item texts in list order. lstAddressSlot entries read "label=first cell;slot id", with id 0 for
// a slot not yet stored.
QStringList lines(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

class GridEditing : public GridMembersFixture
{
protected:
    void SetUp() override
    {
        GridMembersFixture::SetUp();
        // A third group, used where a stored slot is loaded into the Navigator with three groups.
        m_g3 = group("G3");
    }

    void TearDown() override
    {
        // The group details window is kept as one instance, so destroying it stops a later test
        // from meeting this one's window.
        frmGrpDtl::destroyInstance();
        GridMembersFixture::TearDown();
    }

    static frmNavigator& nav() { return frmNavigator::instance(); }

    static QMenu* cellPopup() { return main().mnPopUpSlot->menu(); }
    static QMenu* labelPopup() { return main().mnPopUpLblSlot->menu(); }
    // Reads the visibility and then hides the menu, so an open popup never takes the test's next
    // click.
    static bool popupShown(QMenu* menu)
    {
        const bool shown = menu->isVisible();
        menu->hide();
        return shown;
    }

    // The run is shown as "first..last"; "0..0" means no cell is selected.
    static QString run() { return QString("%1..%2").arg(gSelCellFirst).arg(gSelCellLast); }
    static bool selectedColour(int n)
    {
        // A cell counts as selected when its background is windowBackgroundColour(), the colour
        // also used for a highlighted label.
        return main().lblSlot[n]->palette().color(QPalette::Window) == windowBackgroundColour();
    }
    static bool highlighted(int n) { return aModDispDataUpdate::isLabelHighlighted(n); }

    // The slot's row and link rows still stored.
    int storedRows(int slotId)
    {
        return count(
            QString("select (select count(*) from Slot_Sbj where SbjSlot_ID = %1) + (select count(*) "
                    "from Slot_Staff where SbjSlot_ID = %1) + (select count(*) from Slot_Grp where "
                    "SbjSlot_ID = %1) + (select count(*) from Slot_Room where SbjSlot_ID = %1)")
                .arg(slotId));
    }

    void audit(int slotId, int creator, int modifier)
    {
        // The dates are fixed so that the permission texts, built in the tests with generalDate
        // from the same values, match exactly.
        sql(QString("update Slot_Sbj set ssusIdcreate = %1, ssusIdModified = %2, ssDatecreate = '2020-01-02 "
                    "13:14:15', ssDateModified = '2021-03-04 00:00:00' where SbjSlot_ID = %3")
                .arg(creator)
                .arg(modifier)
                .arg(slotId));
    }

    int m_g3 = 0;
};

TEST_F(GridEditing, TheRunOfSelectedCellsGrowsAndShrinksOnlyAtItsEnds)
{
    open("G", "G1");
    // 17 first, then 18 and 16 on either side, so the run grows at both of its ends.
    cell(17);
    cell(18);
    cell(16);
    EXPECT_EQ(run(), "16..18");
    for (int n : {16, 17, 18})
        EXPECT_TRUE(selectedColour(n)) << n;
    EXPECT_EQ(gSelCellIndex, 16);

    // Refused: a cell inside the run, two cells away, another day (14 and 15 are numbered next to
    // each other but lie on two days).
    cell(17);
    cell(20);
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({kAdjacent, kAdjacent}));
    EXPECT_EQ(run(), "16..18");
    EXPECT_EQ(gSelCellIndex, 16);
    EXPECT_FALSE(selectedColour(20));

    // Clicking an end cell takes it out: 16 leaves 17..18, then 18 leaves 17..17, and 17 leaves no
    // run at all.
    cell(16);
    EXPECT_EQ(run(), "17..18");
    EXPECT_FALSE(selectedColour(16));
    cell(18);
    cell(17);
    EXPECT_EQ(run(), "0..0");

    MessageBox::clearShown();
    // 14 is Monday's last period and 15 is Tuesday's first. The numbers are adjacent but the days
    // differ, so the run stays 14..14.
    cell(14);
    cell(15);
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({kAdjacent}));
    EXPECT_EQ(run(), "14..14");

    // Right button: no popup on a free cell, the cell popup on a selected one, its "Available Room"
    // hidden.
    cell(13, Qt::RightButton);
    EXPECT_FALSE(popupShown(cellPopup()));
    cell(14, Qt::RightButton);
    EXPECT_TRUE(popupShown(cellPopup()));
    EXPECT_FALSE(main().mnAvailRoomSlot->isVisible());
    EXPECT_TRUE(main().mnCombineActiveSlot->isVisible());

    // Drawing the timetable again lets the run go and paints its cells free.
    open("G", "G1");
    EXPECT_EQ(run(), "0..0");
    EXPECT_FALSE(selectedColour(14));
}

TEST_F(GridEditing, ANewSlotOverTheRunPreparesTheNavigator)
{
    const int stored = slot(1, m_crs, 2, 0, 2, m_type, 1, {{m_a1}}, {m_g1});
    open("G", "G1");
    // The stored slot on day 2 from period 0 is label 1 at cell 2 * 14 + 0 + 1 = 29.
    ASSERT_EQ(lines(main().lstAddressSlot), QStringList({QString("1=29;%1").arg(stored)}));

    cell(3);
    cell(4);
    // A right click on a cell of the run opens the cell popup, whose Combine item makes the new
    // slot.
    cell(4, Qt::RightButton);
    ASSERT_TRUE(popupShown(cellPopup()));
    main().mnCombineActiveSlot->trigger();

    frmMain2& w = main();
    QLabel* newLabel = w.lblSlotLabel.value(2);
    ASSERT_NE(newLabel, nullptr);
    // The new slot is label 2 at cell 3 with id 0, because it is not stored yet.
    EXPECT_EQ(lines(w.lstAddressSlot).last(), "2=3;0");
    EXPECT_EQ(w.newSlotLabelIndex, 2);
    EXPECT_EQ(gSelLabelIndex, 2);
    EXPECT_TRUE(gNewSlotPending);
    EXPECT_EQ(w.txtSbjSlotId->text(), "0");
    EXPECT_EQ(newLabel->geometry(),
              QRect(w.lblSlot[3]->x(), w.lblSlot[3]->y(), 1980 / 15, w.lblSlot[3]->height()));
    EXPECT_EQ(newLabel->text(), "");
    EXPECT_TRUE(highlighted(2));
    EXPECT_EQ(newLabel->palette().color(QPalette::Window), windowBackgroundColour());
    // Cells 3 and 4 are hidden under the new label, and cell 5 next to it stays shown.
    EXPECT_TRUE(w.lblSlot[3]->isHidden());
    EXPECT_TRUE(w.lblSlot[4]->isHidden());
    EXPECT_FALSE(w.lblSlot[5]->isHidden());

    w.show();
    ASSERT_TRUE(QDir().mkpath(QEL_SCREENSHOT_DIR));
    EXPECT_TRUE(w.grab().toImage().save(QEL_SCREENSHOT_DIR "/grid_new_slot.png"));

    // While it stands, free cells do not react.
    cell(6);
    EXPECT_EQ(run(), "3..4");
    EXPECT_FALSE(selectedColour(6));

    // Its own label prepares the Navigator without a question: day, periods, the group on show.
    label(2);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    frmNavigator& n = nav();
    EXPECT_TRUE(n.isVisible());
    // Cell 3 is day 0 period 2, and the run ends at period 4.
    EXPECT_EQ(n.cbDay->currentIndex(), 0);
    EXPECT_EQ(n.cbStart->currentIndex(), 2);
    EXPECT_EQ(n.cbEnd->currentIndex(), 4);
    EXPECT_EQ(lines(n.lstSelData), QStringList{"G1"});
    EXPECT_EQ(lines(n.lstSelDataCat), QStringList{"G"});
    EXPECT_EQ(lines(n.lstGrpSel), QStringList{"G1"});
    EXPECT_EQ(n.cmdInsert->text(), "Update");
    EXPECT_EQ(w.txtSbjSlotId->text(), "0");

    // A run that ends with the grid's last cell.
    open("G", "G1");
    // 97 and 98 are day 6's periods 12 and 13, the grid's last two cells.
    cell(97);
    cell(98);
    cell(98, Qt::RightButton);
    popupShown(cellPopup());
    main().mnCombineActiveSlot->trigger();
    EXPECT_EQ(lines(w.lstAddressSlot).last(), "2=97;0");
    EXPECT_EQ(aModDispDataUpdate::getLabelLength(2), 2);
    // With true the call gives the cell's start period, with false its end: cell 98 gives 13 and
    // 14, and cell 28, day 1's last, starts at 13.
    EXPECT_EQ(aModDispDataUpdate::getSlotIndexOfCell(98, true), 13);
    EXPECT_EQ(aModDispDataUpdate::getSlotIndexOfCell(98, false), 14);
    EXPECT_EQ(aModDispDataUpdate::getSlotIndexOfCell(28, true), 13);
    EXPECT_EQ(aModDispDataUpdate::getDayIndexOfCell(28), 1);
    EXPECT_EQ(aModDispDataUpdate::getDayIndexOfCell(29), 2);
    // Cells off the grid are refused.
    EXPECT_THROW(aModDispDataUpdate::getDayIndexOfCell(0), QelError);
    EXPECT_THROW(aModDispDataUpdate::getSlotIndexOfCell(99, true), QelError);
    // An index off the grid is set directly. Combine shows one message and adds no label, leaving
    // the stored slot and the earlier new one.
    gSelCellIndex = 99;
    main().mnCombineActiveSlot->trigger();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_EQ(lines(w.lstAddressSlot).size(), 2);
}

TEST_F(GridEditing, ANewSlotMadeOnTheGridIsInsertedThenUpdated)
{
    // A staff timetable is opened, so the Navigator starts with A1 as its member.
    open("L", "A1");
    cell(3);
    cell(4);
    cell(4, Qt::RightButton);
    ASSERT_TRUE(popupShown(cellPopup()));
    main().mnCombineActiveSlot->trigger();
    label(1);
    frmNavigator& n = nav();
    ASSERT_EQ(lines(n.lstSelData), QStringList{"A1"});
    n.cbSbj->setCurrentIndex(n.cbSbj->findText("GE101"));
    n.cmdInsert->click();

    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    const QStringList stored =
        rows(QString("select SbjSlot_ID, DayIndex, StartIndex, EndIndex from Slot_Sbj where campus = %1")
                 .arg(kCampus));
    ASSERT_EQ(stored.size(), 1);
    // The id is taken from the stored row for the checks below.
    const QString id = stored.first().section('|', 0, 0);
    EXPECT_EQ(stored.first(), id + "|0|2|4");
    EXPECT_EQ(rows("select Staff_ID from Slot_Staff where SbjSlot_ID = " + id),
              QStringList{QString::number(m_a1)});
    // Drawn over the run, current, and the form now updates it.
    EXPECT_EQ(lines(main().lstAddressSlot), QStringList{"1=3;" + id});
    EXPECT_EQ(main().lblSlotLabel[1]->width(), 1980 / 15);
    EXPECT_EQ(main().txtSbjSlotId->text(), id);
    EXPECT_EQ(n.cmdInsert->text(), "Update");
    EXPECT_FALSE(gNewSlotPending);
    EXPECT_EQ(run(), "0..0");

    // A second press updates the same row.
    n.cbEnd->setCurrentIndex(5);
    n.cmdInsert->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_EQ(
        rows(QString("select SbjSlot_ID, DayIndex, StartIndex, EndIndex from Slot_Sbj where campus = %1")
                 .arg(kCampus)),
        QStringList{id + "|0|2|5"});
}

TEST_F(GridEditing, AnotherLabelAsksToDropThePendingNewSlot)
{
    // The stored slot sits on day 0, periods 7 to 9, and becomes label 1. The new slot made below
    // is label 2.
    const int stored = slot(1, m_crs, 0, 7, 9, m_type, 1.5, {{m_a1}, {m_b2}}, {m_g1, m_g2, m_g3}, {m_r1});
    open("G", "G1");
    cell(3);
    cell(4);
    // The run's index is set directly and Combine is triggered without opening the popup.
    gSelCellIndex = 4;
    main().mnCombineActiveSlot->trigger();
    ASSERT_TRUE(gNewSlotPending);

    // The popups while it stands: its own offers only Remove, any other none of the five.
    label(2, Qt::RightButton);
    EXPECT_TRUE(popupShown(labelPopup()));
    frmMain2& w = main();
    // These four, together with Remove, are the five items checked on each label's popup.
    const QList<QAction*> edit{w.mnCutSlot, w.mnDisplay, w.mnShrinkExpandSlot, w.mnCopy};
    for (QAction* a : edit)
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(w.mnRemoveSlot->isEnabled());
    label(1, Qt::RightButton);
    EXPECT_TRUE(popupShown(labelPopup()));
    for (QAction* a : edit + QList<QAction*>{w.mnRemoveSlot})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();

    // No: everything as it was.
    MessageBox::queueAnswer(MessageBox::No);
    // The left click on label 1 asks before dropping the new slot. No keeps label 2, the pending
    // flag and id 0.
    label(1);
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{kDropNewSlot});
    EXPECT_TRUE(gNewSlotPending);
    EXPECT_NE(w.lblSlotLabel.value(2), nullptr);
    EXPECT_EQ(w.txtSbjSlotId->text(), "0");

    // Yes: the new label goes, its cells are free again, the pool gives its number back, and the
    // stored slot is selected and loaded: staff, then groups, then the room.
    MessageBox::clearShown();
    MessageBox::queueAnswer(MessageBox::Yes);
    label(1);
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{kDropNewSlot});
    EXPECT_FALSE(gNewSlotPending);
    EXPECT_EQ(w.lblSlotLabel.value(2), nullptr);
    // Slot number 2 is back in the pool; only number 1 is still in use.
    EXPECT_EQ(lines(w.lstSlotNum), QStringList{"1"});
    EXPECT_EQ(lines(w.lstAddressSlot).size(), 1);
    for (int n : {3, 4}) {
        EXPECT_FALSE(w.lblSlot[n]->isHidden()) << n;
        EXPECT_FALSE(selectedColour(n)) << n;
    }
    EXPECT_EQ(run(), "0..0");
    EXPECT_TRUE(highlighted(1));
    EXPECT_EQ(gSelLabelIndex, 1);
    EXPECT_EQ(w.txtSbjSlotId->text(), QString::number(stored));
    frmNavigator& n = nav();
    // Members are listed as staff, then groups, then the room, with their categories L, G and R
    // alongside.
    EXPECT_EQ(lines(n.lstSelData), QStringList({"A1", "B2", "G1", "G2", "G3", "R1"}));
    EXPECT_EQ(lines(n.lstSelDataCat), QStringList({"L", "L", "G", "G", "G", "R"}));
    EXPECT_EQ(lines(n.lstStaffSel), QStringList({"A1", "B2"}));
    EXPECT_EQ(n.cbDay->currentIndex(), 0);
    EXPECT_EQ(n.cbStart->currentIndex(), 7);
    EXPECT_EQ(n.cbEnd->currentIndex(), 9);
    EXPECT_EQ(n.cbSbj->currentText(), "GE101");
    EXPECT_EQ(n.cbInstrType->currentText(), "S");
    EXPECT_EQ(n.cbWeightPerHr->currentText(), "1.5");
    EXPECT_EQ(n.cmdInsert->text(), "Update");
    EXPECT_TRUE(n.cmdNewSlot->isEnabled());
}

TEST_F(GridEditing, TheHighlightMovesWithLeftClicksAndTheRightButtonOnlySelects)
{
    const int s1 = slot(1, m_crs, 0, 0, 1, m_type, 1, {{m_a1}}, {m_g1});
    const int s2 = slot(2, m_crs, 1, 0, 1, m_type, 2, {}, {m_g1});
    slot(3, m_crs, 2, 0, 1, m_type, 1, {}, {m_g1});
    open("G", "G1");
    frmMain2& w = main();
    // Label 1's own colour, read before any click, to check that it is given back when the
    // highlight moves on.
    const QColor own1 = w.lblSlotLabel[1]->palette().color(QPalette::Window);

    label(1);
    label(2);
    EXPECT_FALSE(highlighted(1));
    EXPECT_EQ(w.lblSlotLabel[1]->palette().color(QPalette::Window), own1);
    EXPECT_TRUE(highlighted(2));
    EXPECT_EQ(w.lblSlotLabel[2]->palette().color(QPalette::Window), windowBackgroundColour());
    EXPECT_EQ(w.txtSbjSlotId->text(), QString::number(s2));
    // The right click moves the selection index to 3 but leaves the highlight on label 2.
    label(3, Qt::RightButton);
    EXPECT_TRUE(popupShown(labelPopup()));
    EXPECT_TRUE(highlighted(2));
    EXPECT_FALSE(highlighted(3));
    EXPECT_EQ(gSelLabelIndex, 3);

    // A cell click takes the highlight off the selected label (3 was not highlighted; 2 stays and
    // lets its slot go).
    cell(40);
    EXPECT_EQ(gSelLabelColour, 0);
    EXPECT_EQ(w.txtSbjSlotId->text(), "0");
    EXPECT_EQ(run(), "40..40");

    // Without "Auto Display Navigator" the Navigator is loaded but not shown.
    frmNavigator::destroyInstance();
    w.chkAutoDispNav->setChecked(false);
    open("G", "G1");
    label(1);
    EXPECT_FALSE(nav().isVisible());
    EXPECT_EQ(lines(nav().lstSelData), QStringList({"A1", "G1"}));
    EXPECT_EQ(w.txtSbjSlotId->text(), QString::number(s1));

    // A slot another user has removed meanwhile: the Navigator stays empty and there is no current
    // slot, so an Update cannot write members of a slot that is gone.
    sql(QString("delete from Slot_Sbj where SbjSlot_ID = %1").arg(s2));
    label(2);
    EXPECT_EQ(w.txtSbjSlotId->text(), "0");
    EXPECT_TRUE(lines(nav().lstSelData).isEmpty());
    // Index -1: no day is chosen in the Navigator.
    EXPECT_EQ(nav().cbDay->currentIndex(), -1);
    EXPECT_EQ(nav().cmdInsert->text(), "Insert");
    EXPECT_FALSE(nav().cmdNewSlot->isEnabled());
}

TEST_F(GridEditing, AReadOnlyTimetableChangesNothingAndOpensNoPopup)
{
    const int s1 = slot(1, m_crs, 0, 5, 7, m_type, 1, {{m_a1}}, {m_g1});
    open("G", "G1");
    // Edit status 1, set after opening, makes the grid read-only for the clicks below.
    MainWindowState::setEditStatus(1);
    frmMain2& w = main();

    // Neither button on a free cell starts a run, colours the cell or opens a popup.
    cell(3);
    cell(3, Qt::RightButton);
    EXPECT_EQ(run(), "0..0");
    EXPECT_FALSE(selectedColour(3));
    EXPECT_FALSE(popupShown(cellPopup()));

    label(1, Qt::RightButton);
    EXPECT_FALSE(popupShown(labelPopup()));
    // The right click still selects label 1, even though no popup opens.
    EXPECT_EQ(gSelLabelIndex, 1);
    // Looking is allowed: the left button still loads the Navigator.
    label(1);
    EXPECT_EQ(w.txtSbjSlotId->text(), QString::number(s1));
    EXPECT_EQ(lines(nav().lstSelData), QStringList({"A1", "G1"}));
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_EQ(storedRows(s1), 3);
}

TEST_F(GridEditing, RemovalPermissionQuestionsAndRefusals)
{
    const int other = staff("C-1", "The Creator");
    const int modifier = staff("M-1", "The Modifier");
    // Built from the same dates that audit() stores, passed through generalDate, so the expected
    // text follows the program's date format.
    const QString audited = "The slot you attemp to delete is created by user: C-1 on " +
                            generalDate(QDateTime(QDate(2020, 1, 2), QTime(13, 14, 15))) +
                            " and last modified by user M-1 on " +
                            generalDate(QDateTime(QDate(2021, 3, 4), QTime(0, 0)));
    const QString question = audited + ". Do you want to delete this slot now?";
    const QString refusal = "You have no privilege to delete this slot. " + audited + ".";
    // Each case gives AllowUpdateLevel, WithinGroup, whether the user made the slot, the answers
    // queued in order, the texts expected and whether the slot goes. Level 1 asks first about
    // another user's slot, and level 2 refuses it.
    const struct {
        const char* name;
        const char* level;
        const char* withinGroup;
        bool own;
        QList<MessageBox::Answer> answers;
        QStringList shown;
        bool deleted;
    } cases[] = {
        {"allow all, own", "0", "0", true, {MessageBox::Yes}, {kSureRemove}, true},
        {"allow all, other", "0", "0", false, {MessageBox::Yes}, {kSureRemove}, true},
        {"allow all, other, No", "0", "0", false, {MessageBox::No}, {kSureRemove}, false},
        {"prompt, other, Yes",
         "1",
         "0",
         false,
         {MessageBox::Yes, MessageBox::Yes},
         {question, kSureRemove},
         true},
        {"prompt, other, No", "1", "0", false, {MessageBox::No}, {question}, false},
        {"prompt, own", "1", "0", true, {MessageBox::Yes}, {kSureRemove}, true},
        {"never, other", "2", "0", false, {}, {refusal}, false},
        {"never, own", "2", "1", true, {MessageBox::Yes}, {kSureRemove}, true},
        {"within group, other group", "0", "1", false, {}, {refusal}, false},
    };
    // The user is in LECT and the creator in ADMIN, so the WithinGroup cases compare two different
    // groups.
    sql(QString("update Staff set stfUserGrp = 'LECT' where Staff_ID = %1").arg(m_user));
    sql(QString("update Staff set stfUserGrp = 'ADMIN' where Staff_ID = %1").arg(other));
    int id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings are deleted before being set again, so each case holds exactly one value
        // of each.
        sql(QString("delete from aAdminData where campus = %1 and adParam in ('AllowUpdateLevel', "
                    "'WithinGroup')")
                .arg(kCampus));
        setting("AllowUpdateLevel", c.level);
        setting("WithinGroup", c.withinGroup);
        // Each case gets a new id. Every slot sits on day 3, periods 0 to 2, so label 1 is this
        // case's slot once earlier slots are gone.
        const int s = slot(id++, m_crs, 3, 0, 2, m_type, 1, {{m_a1}}, {m_g1});
        audit(s, c.own ? m_user : other, c.own ? m_user : modifier);
        open("G", "G1");
        label(1, Qt::RightButton);
        ASSERT_TRUE(popupShown(labelPopup()));
        MessageBox::clearShown();
        for (MessageBox::Answer a : c.answers)
            MessageBox::queueAnswer(a);
        main().mnRemoveSlot->trigger();
        EXPECT_EQ(MessageBox::shownTexts(), c.shown);
        // A refusal is shown as a critical message rather than a question.
        if (c.shown.first() == refusal) {
            EXPECT_EQ(MessageBox::shown().first().kind, MessageBox::Critical);
        }
        EXPECT_EQ(storedRows(s), c.deleted ? 0 : 3);
        // A deleted slot is also gone from the redrawn grid's labels.
        EXPECT_EQ(main().lstAddressSlot->count(), c.deleted ? 0 : 1);
        // Kept slots are deleted here, so the next case's slot is the only one on day 3. These
        // slots have no room row to delete.
        for (const char* table : {"Slot_Sbj", "Slot_Staff", "Slot_Grp"})
            sql(QString("delete from %1 where SbjSlot_ID = %2").arg(table).arg(s));
    }
}

TEST_F(GridEditing, RemovalDeletesTheSlotWithItsHoursAndOwnCourseGroupsInOneGo)
{
    const int prg = program("PRG1");
    const int s = slot(1, m_crs, 1, 2, 4, m_type, 1, {{m_a1}, {m_b2}}, {m_g1, m_g2}, {m_r1});
    const int t = slot(2, m_crs, 4, 2, 4, m_type, 1, {{m_a1}}, {m_g2});
    // Part-time rows: positions 2 and 1 for s, and 1 for t.
    partTime(s, m_a1, 2);
    partTime(s, m_b2, 1);
    partTime(t, m_a1, 1);
    // Course group 9001 holds G1 and 9002 holds G2, both on PRG1. The links below tie 9001 only to
    // s, and 9002 to both s and t.
    courseGroup(9001, m_crs, m_g1, 25, "BOTH", "1", "FT", {prg});
    courseGroup(9002, m_crs, m_g2, 30, "BOTH", "1", "FT", {prg});
    link(9001, s);
    link(9002, s);
    link(9002, t);
    const auto courseGroups = [this] {
        return count("select count(*) from aCourseGroup where cgId in (9001, 9002)");
    };

    open("G", "G2");
    frmMain2& w = main();
    label(1);
    ASSERT_EQ(w.txtSbjSlotId->text(), QString::number(s));

    // A failing step leaves every row in place.
    sql("rename table aCrsGrpSlotSbj to aCrsGrpSlotSbj_away");
    MessageBox::queueAnswer(MessageBox::Yes);
    label(1, Qt::RightButton);
    popupShown(labelPopup());
    w.mnRemoveSlot->trigger();
    sql("rename table aCrsGrpSlotSbj_away to aCrsGrpSlotSbj");
    // Two texts are shown: the question and the report of the failure.
    ASSERT_EQ(MessageBox::shownTexts().size(), 2);
    EXPECT_EQ(storedRows(s), 6);
    EXPECT_EQ(count(QString("select count(*) from aPTSlot where ptsSlotSbjId = %1").arg(s)), 3);
    EXPECT_EQ(courseGroups(), 2);

    MessageBox::clearShown();
    MessageBox::queueAnswer(MessageBox::Yes);
    label(1, Qt::RightButton);
    popupShown(labelPopup());
    w.mnRemoveSlot->trigger();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{kSureRemove});
    EXPECT_EQ(storedRows(s), 0);
    EXPECT_EQ(count(QString("select count(*) from aPTSlot where ptsSlotSbjId = %1").arg(s)), 0);
    EXPECT_EQ(count(QString("select count(*) from aPTSlot where ptsSlotSbjId = %1").arg(t)), 1);
    // G1's course group was the slot's alone; G2's is shared with the other slot.
    EXPECT_EQ(rows("select cgId from aCourseGroup where cgId in (9001, 9002)"), QStringList{"9002"});
    EXPECT_EQ(rows("select cgpcgId from aCrsGrpProg where cgpcgId in (9001, 9002)"), QStringList{"9002"});
    EXPECT_EQ(rows("select cgsscgId, cgssSlotSbjId from aCrsGrpSlotSbj where cgsscgId in (9001, 9002)"),
              QStringList{QString("9002|%1").arg(t)});

    // The timetable is drawn again without it, the Navigator waits for a new slot, and no label is
    // selected: the View items ask for one.
    EXPECT_EQ(lines(w.lstAddressSlot), QStringList{QString("1=59;%1").arg(t)});
    EXPECT_EQ(w.txtSbjSlotId->text(), "0");
    EXPECT_EQ(gSelLabelIndex, 0);
    EXPECT_TRUE(lines(nav().lstSelData).isEmpty());
    EXPECT_EQ(nav().cmdInsert->text(), "Insert");
    EXPECT_FALSE(nav().cmdNewSlot->isEnabled());
    MessageBox::clearShown();
    // Called directly. With no label selected, both View items answer with the same request for a
    // slot.
    w.mnvwCompositeTT_Click();
    w.mnvwGroupDtl->trigger();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({kSelectSlot, kSelectSlot}));
}

TEST_F(GridEditing, DroppingTheUnsavedNewSlotNeedsNoPermission)
{
    const int s = slot(1, m_crs, 3, 0, 2, m_type, 1, {{m_a1}}, {m_g1});
    const int other = staff("C-1", "The Creator");
    audit(s, other, other);
    // Level 2 with WithinGroup 1 would refuse to remove s, which another user made. The pending
    // new slot is removed with the usual question only.
    setting("AllowUpdateLevel", "2");
    setting("WithinGroup", "1");
    open("G", "G1");
    cell(3);
    gSelCellIndex = 3;
    main().mnCombineActiveSlot->trigger();
    label(2, Qt::RightButton);
    ASSERT_TRUE(popupShown(labelPopup()));

    MessageBox::queueAnswer(MessageBox::Yes);
    main().mnRemoveSlot->trigger();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{kSureRemove});
    EXPECT_FALSE(gNewSlotPending);
    // Only the stored slot stays, on day 3 from period 0: 3 * 14 + 0 + 1 = 43. Cell 3 shows again.
    EXPECT_EQ(lines(main().lstAddressSlot), QStringList{QString("1=43;%1").arg(s)});
    EXPECT_FALSE(main().lblSlot[3]->isHidden());
    EXPECT_EQ(storedRows(s), 3);

    // With nothing on show, Remove clears the grid and deletes nothing.
    label(1, Qt::RightButton);
    popupShown(labelPopup());
    MainWindowState::setViewCategory("0");
    // The permission settings are deleted too, so a refusal cannot be what keeps the slot's rows
    // below.
    sql(QString("delete from aAdminData where campus = %1 and adParam in ('AllowUpdateLevel', 'WithinGroup')")
            .arg(kCampus));
    MessageBox::clearShown();
    MessageBox::queueAnswer(MessageBox::Yes);
    main().mnRemoveSlot->trigger();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{kSureRemove});
    EXPECT_EQ(main().lstAddressSlot->count(), 0);
    EXPECT_EQ(storedRows(s), 3);
}

TEST_F(GridEditing, CompositeTimetableAndGroupDetailsOfTheSelectedSlot)
{
    slot(1, m_crs, 0, 0, 2, m_type, 1, {{m_a1}}, {m_g1, m_g2}, {m_r1});
    frmMain2& w = main();

    // Nothing selected yet: the View items ask for a slot; with only a cell clicked, Available Room
    // goes to the cell's item.
    w.mnvwCompositeTT_Click();
    w.mnvwAvailRoom->trigger();
    w.mnvwSlotStatus->trigger();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({kSelectSlot, kSelectSlot, kSelectSlot}));
    open("R", "R1");
    // Spies count the triggers of the cell and label Available Room items, showing which one the
    // View item hands the work to.
    QSignalSpy cellRooms(w.mnAvailRoomSlot, &QAction::triggered);
    cell(30);
    w.mnvwAvailRoom->trigger();
    EXPECT_EQ(cellRooms.count(), 1);

    label(1, Qt::RightButton);
    popupShown(labelPopup());
    QSignalSpy labelRooms(w.mnAvailRoomSlotLbl, &QAction::triggered);
    w.mnvwAvailRoom->trigger();
    EXPECT_EQ(labelRooms.count(), 1);

    w.mnCompositeTT->trigger();
    // The composite load lists staff, then room, then groups, each with its category.
    EXPECT_EQ(lines(nav().lstSelData), QStringList({"A1", "R1", "G1", "G2"}));
    EXPECT_EQ(lines(nav().lstSelDataCat), QStringList({"L", "R", "G", "G"}));
    EXPECT_EQ(w.txtCatItem->text(), "CP");
    EXPECT_EQ(w.lblTimeTableFor->text(), "A1, R1, G1, G2");
    // The composite flag is off again once the load is done.
    EXPECT_FALSE(gCompositeView);

    // Group details of the slot's course, through the View menu.
    label(1, Qt::RightButton);
    popupShown(labelPopup());
    QString shownCourse;
    MessageBox::setModalHandler([&](QDialog* d) {
        if (auto* g = qobject_cast<frmGrpDtl*>(d))
            shownCourse = g->lblCrsCode->text() + "|" + g->txtCrsId->text();
        // Returning Rejected closes the window at once, as if it had been cancelled.
        return int(QDialog::Rejected);
    });
    w.mnvwGroupDtl->trigger();
    // The window shows the slot's course code and the course id.
    EXPECT_EQ(shownCourse, QString("GE101|%1").arg(m_crs));
}

} // namespace
