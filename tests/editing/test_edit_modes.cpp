// The slot side windows and edit modes of the grid: the available rooms of a cell's or a slot's
// period with Add and Replace, and the cut, copy and shrink/expand pastes on a destination cell.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "EditableGridFixture.h"
#include "common/MessageBox.h"
#include "common/SimpleCombo.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "editing/EditState.h"
#include "editing/aModCopyPaste.h"
#include "editing/aModDispDataUpdate.h"
#include "editing/afrmConflictDtl.h"
#include "editing/afrmSlotStatus.h"
#include "editing/afrmStaffSlotStatus.h"
#include "editing/frmAvailRoom.h"
#include "support/HeldRows.h"
#include "support/TwoUsers.h"
#include "support/UserClicks.h"
#include "view/MainWindowState.h"
#include "view/TimetableOpener.h"
#include "view/aModDisplayTT.h"
#include "view/frmMain2.h"
#include "view/frmNavigator.h"
#include "view/modMain2.h"

#ifndef QEL_SCREENSHOT_DIR
#define QEL_SCREENSHOT_DIR "screenshots"
#endif

namespace
{
// The question Replace asks before it clears a slot's rooms. Tests compare shown texts with it
// character for character, so it stays word for word as the window shows it.
const char* const kReplace = "This action will remove the existing list of room under this slot and add the "
                             "selected room. are you sure you want to proceed?";

// Reads the combo's item texts in list order, so a comparison also checks the order in which the
// window fills the list.
QStringList entries(const SimpleCombo* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

class EditModes : public GridMembersFixture
{
protected:
    void SetUp() override
    {
        GridMembersFixture::SetUp();
        // gAvailRoomMode is global and outlives a single test. Resetting it means each test's
        // first window starts in mode 0, the value the cell case expects, whatever an earlier test
        // left behind.
        gAvailRoomMode = 0;
        // The ids of R2 and R3 are looked up once here. The tests pass them to slot() as room
        // members, next to m_r1 from the base fixture.
        m_r2 = room("R2");
        m_r3 = room("R3");
    }

    void TearDown() override
    {
        // The staff slot status window is kept as one instance across calls to instance().
        // Unloading it before the base teardown stops a later test from finding the lists and
        // choices this one left.
        afrmStaffSlotStatus::unload();
        GridMembersFixture::TearDown();
    }

    // Runs the action with the modal windows it opens handed to check instead of shown.
    template <class Window> static void withWindow(QAction* action, const std::function<void(Window&)>& check)
    {
        bool seen = false;
        // The handler replaces the modal loop: it returns 0 at once, so the window never blocks
        // and check runs on it while it is still alive. A dialog of another type fails the test
        // without being checked.
        MessageBox::setModalHandler([&](QDialog* dialog) {
            auto* window = qobject_cast<Window*>(dialog);
            EXPECT_NE(window, nullptr);
            if (window) {
                seen = true;
                check(*window);
            }
            return 0;
        });
        action->trigger();
        // The handler is removed right after the trigger, so message boxes shown later are not
        // routed to check. If no dialog opened, seen is still false and the expectation below
        // fails.
        MessageBox::setModalHandler(nullptr);
        EXPECT_TRUE(seen);
    }

    QStringList roomsOf(int slotId)
    {
        // Room names rather than ids, ordered by name, so an expectation reads as names and does
        // not depend on the order in which the link rows were inserted.
        return rows(QString("select r.Room from Slot_Room s join Room r on r.Room_ID = s.Room_ID where "
                            "s.SbjSlot_ID = %1 order by r.Room")
                        .arg(slotId));
    }

    // The rooms in the Navigator's selection, sorted.
    static QStringList roomLines(const frmNavigator& n)
    {
        QStringList out;
        for (int i = 0; i < n.lstRoomSel->count(); ++i)
            out << n.lstRoomSel->item(i)->text();
        out.sort();
        return out;
    }

    // Right click on the slot's label, then the popup item of a mode.
    static void startMode(int slotId, QAction* item)
    {
        // getLabelOfSlot gives the index of the label drawn for the slot, so the right click lands
        // on that slot's own label and makes it the current slot.
        label(aModDispDataUpdate::getLabelOfSlot(slotId), Qt::RightButton);
        // The right click opens the label popup. It is hidden before the item is triggered so that
        // no open menu is left on screen to take the test's next click.
        main().mnPopUpLblSlot->menu()->hide();
        item->trigger();
    }

    QString placeOf(int slotId)
    {
        // Day, start and end come back as one row with columns joined by "|", for example
        // "0|13|14". The ';' would only matter if the id matched more than one row.
        return rows(QString("select DayIndex, StartIndex, EndIndex from Slot_Sbj where SbjSlot_ID = %1")
                        .arg(slotId))
            .join(';');
    }

    static bool modeOff()
    {
        // A mode counts as off only when all five agree: the status text is empty, Cancel is
        // disabled, and none of the three mode flags is set. Checking fewer would miss a mode left
        // half on.
        return main().lblSlotStatus->text().isEmpty() && !main().mnCancel->isEnabled() && !gCutMode &&
               !gCopyMode && !gShrinkExpandMode;
    }

    int m_r2 = 0, m_r3 = 0;
};

TEST_F(EditModes, AvailableRoomsOfACellListOnlyTheFreeRooms)
{
    // Monday: R1 busy 20.00-22.00 (periods 12-14), R2 busy 19.00-20.00, which only touches the last
    // hour; R3 busy only on Tuesday.
    slot(1, m_crs, 0, 12, 14, m_type, 1, {{m_a1}}, {m_g1}, {m_r1});
    slot(2, m_crs, 0, 11, 12, m_type, 1, {{m_b2}}, {m_g2}, {m_r2});
    slot(3, m_crs, 1, 13, 14, m_type, 1, {{m_b2}}, {m_g2}, {m_r3});
    open("G", "G2");
    // Cell 14 is Monday's last period, 13 to 14, set directly without a click. R1's slot (12 to
    // 14) covers it, while R2's (11 to 12) ends where it starts, so R2 and R3 are listed.
    gSelCellIndex = 14;
    withWindow<frmAvailRoom>(main().mnAvailRoomSlot, [](frmAvailRoom& w) {
        EXPECT_EQ(w.windowTitle(), "QEL - Available Room");
        EXPECT_EQ(w.lblStartSlot->text(), "9.00PM");
        EXPECT_EQ(w.lblEndSlot->text(), "10.00PM");
        EXPECT_FALSE(w.lblDay->text().isEmpty());
        EXPECT_EQ(entries(w.cbAvailableRoom), QStringList({"R2", "R3"}));
        // Opened from the cell item, the window has no slot behind it, and Update is expected to
        // be disabled.
        EXPECT_FALSE(w.cmdUpdate->isEnabled());
        EXPECT_EQ(gAvailRoomMode, 0);
        // The window is shown only for the screenshot; every check above ran on the hidden window.
        w.show();
        ASSERT_TRUE(QDir().mkpath(QEL_SCREENSHOT_DIR));
        EXPECT_TRUE(w.grab().toImage().save(QEL_SCREENSHOT_DIR "/avail_room.png"));
    });
}

TEST_F(EditModes, AvailableRoomUpdateAddsOrReplacesTheSlotsRooms)
{
    const int s = slot(1, m_crs, 0, 1, 4, m_type, 1, {{m_a1}}, {m_g1}, {m_r1});
    open("G", "G1");
    // The right click on label 1 makes the slot current. The label's item then opens the window on
    // that slot, as slotId() confirms below.
    label(1, Qt::RightButton);
    withWindow<frmAvailRoom>(main().mnAvailRoomSlotLbl, [&](frmAvailRoom& w) {
        // The slot's periods 1 to 4 appear as 9.00AM to 12.00PM.
        EXPECT_EQ(w.lblStartSlot->text(), "9.00AM");
        EXPECT_EQ(w.lblEndSlot->text(), "12.00PM");
        EXPECT_EQ(entries(w.cbAvailableRoom), QStringList({"R2", "R3"}));
        EXPECT_EQ(w.slotId(), s);
        ASSERT_TRUE(w.cmdUpdate->isEnabled());

        // No room chosen: refused, nothing written.
        w.cmdUpdate->click();
        EXPECT_EQ(MessageBox::shownTexts(), QStringList({"Please select a room"}));
        EXPECT_EQ(roomsOf(s), QStringList({"R1"}));

        // The window is shown before the row click so that the mouse press reaches a visible list.
        w.show();
        clickRow(w.cbAvailableRoom->list, 0);
        w.cmdUpdate->click();
        EXPECT_EQ(roomsOf(s), QStringList({"R1", "R2"}));
        // The list is read again: the room added is no longer free.
        EXPECT_EQ(entries(w.cbAvailableRoom), QStringList({"R3"}));

        // Replace asks; No changes nothing, Yes leaves the chosen room alone.
        MessageBox::clearShown();
        // optUpdate[1] switches the window to Replace. The Add above ran with the window's default
        // choice.
        w.optUpdate[1]->setChecked(true);
        clickRow(w.cbAvailableRoom->list, 0);
        // Answers are queued before the click and are taken in order by the next questions the
        // window asks.
        MessageBox::queueAnswer(MessageBox::No);
        w.cmdUpdate->click();
        EXPECT_EQ(MessageBox::shownTexts(), QStringList({kReplace}));
        EXPECT_EQ(roomsOf(s), QStringList({"R1", "R2"}));
        MessageBox::queueAnswer(MessageBox::Yes);
        w.cmdUpdate->click();
        EXPECT_EQ(roomsOf(s), QStringList({"R3"}));
        // After Replace the slot holds only R3, so R1 and R2 are free again and both are listed.
        EXPECT_EQ(entries(w.cbAvailableRoom), QStringList({"R1", "R2"}));
    });
}

// The slot selected with a left click, the window opened from the main View menu and a room added
// and then put in place of the others, all with the mouse: after each store the window's list and
// the Navigator show the slot as stored.
TEST_F(EditModes, AvailableRoomStoresShowInTheListAndTheNavigator)
{
    const int s = slot(1, m_crs, 0, 1, 4, m_type, 1, {{m_a1}}, {m_g1}, {m_r1});
    open("G", "G1");
    // A left click selects the label, which loads the Navigator with the slot's members before the
    // window opens.
    label(1);
    frmNavigator& n = frmNavigator::instance();
    ASSERT_EQ(roomLines(n), QStringList({"R1"}));
    withWindow<frmAvailRoom>(main().mnvwAvailRoom, [&](frmAvailRoom& w) {
        w.show();
        ASSERT_EQ(entries(w.cbAvailableRoom), QStringList({"R2", "R3"}));
        ASSERT_TRUE(clickText(w.cbAvailableRoom->list, "R2"));
        QTest::mouseClick(w.cmdUpdate, Qt::LeftButton);
        // Add asks no question, so no text was shown.
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
        EXPECT_EQ(roomsOf(s), QStringList({"R1", "R2"}));
        EXPECT_EQ(entries(w.cbAvailableRoom), QStringList({"R3"}));
        EXPECT_EQ(roomLines(n), QStringList({"R1", "R2"}));
        // R2 appears exactly once among the Navigator's members, so reloading after the store does
        // not repeat a room.
        EXPECT_EQ(n.lstSelData->findItems("R2", Qt::MatchExactly).size(), 1);
        EXPECT_EQ(main().txtSbjSlotId->text(), QString::number(s));
        EXPECT_EQ(n.cmdInsert->text(), "Update");
        ASSERT_TRUE(QDir().mkpath(QEL_SCREENSHOT_DIR));
        EXPECT_TRUE(n.grab().toImage().save(QEL_SCREENSHOT_DIR "/avail_room_added_navigator.png"));
        EXPECT_TRUE(w.grab().toImage().save(QEL_SCREENSHOT_DIR "/avail_room_added.png"));

        // The radio button is pressed with the mouse, and isChecked confirms the press landed
        // before the update relies on it.
        QTest::mouseClick(w.optUpdate[1], Qt::LeftButton);
        ASSERT_TRUE(w.optUpdate[1]->isChecked());
        ASSERT_TRUE(clickText(w.cbAvailableRoom->list, "R3"));
        MessageBox::queueAnswer(MessageBox::Yes);
        QTest::mouseClick(w.cmdUpdate, Qt::LeftButton);
        EXPECT_EQ(MessageBox::shownTexts(), QStringList({kReplace}));
        EXPECT_EQ(roomsOf(s), QStringList({"R3"}));
        EXPECT_EQ(entries(w.cbAvailableRoom), QStringList({"R1", "R2"}));
        EXPECT_EQ(roomLines(n), QStringList({"R3"}));
    });
}

// The room chosen in the window is removed by another user (its window's Remove, in a process of
// its own) before Add: refused in words that say so, and the slot keeps its rooms.
TEST_F(EditModes, AvailableRoomRemovedByAnotherUserBeforeAddIsRefusedInWords)
{
    const int s = slot(1, m_crs, 0, 1, 4, m_type, 1, {{m_a1}}, {m_g1}, {m_r1});
    TwoUsers users;
    // The second user logs in through its own process with the same campus, faculty, user and
    // session, so its Remove works on the same data the window reads.
    ASSERT_EQ(users.one(0, {"login", QString::number(kCampus), QString::number(kFaculty),
                            QString::number(m_user), QString::number(kSesi), "SLOT"}),
              "ok");
    open("G", "G1");
    label(1, Qt::RightButton);
    withWindow<frmAvailRoom>(main().mnAvailRoomSlotLbl, [&](frmAvailRoom& w) {
        w.show();
        clickRow(w.cbAvailableRoom->list, 0);
        ASSERT_EQ(w.cbAvailableRoom->currentText(), "R2");
        // R2 is removed through the other process while this window still shows it as the chosen
        // room.
        ASSERT_EQ(users.one(0, {"removemember", "room", "R2"}).toStdString(), "removed");
        MessageBox::clearShown();
        w.cmdUpdate->click();
        EXPECT_EQ(MessageBox::shownTexts(),
                  QStringList(
                      {"The room \"R2\" no longer exists: another user has removed it. Nothing was saved."}));
        // Compared by Room_ID read straight from Slot_Room, so the check does not depend on the
        // removed room's row.
        EXPECT_EQ(rows(QString("select Room_ID from Slot_Room where SbjSlot_ID = %1").arg(s)),
                  QStringList({QString::number(m_r1)}));
    });
}

TEST_F(EditModes, AvailableRoomUpdateRefusesAReadOnlyTimetable)
{
    const int s = slot(1, m_crs, 0, 1, 4, m_type, 1, {{m_a1}}, {m_g1}, {m_r1});
    open("G", "G1");
    label(1, Qt::RightButton);
    // Edit status 1 makes the opened timetable read-only before the window is opened.
    MainWindowState::setEditStatus(1);
    withWindow<frmAvailRoom>(main().mnAvailRoomSlotLbl, [&](frmAvailRoom& w) {
        // A room is chosen by index without showing the window, so the refusal cannot come from an
        // empty choice.
        w.cbAvailableRoom->setCurrentIndex(0);
        w.cmdUpdate->click();
    });
    // Exactly one message, the refusal, and the slot keeps its single room.
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_EQ(roomsOf(s), QStringList({"R1"}));
}

TEST_F(EditModes, AvailableRoomInAFreshSessionAsksForASlot)
{
    open("G", "G1");
    // No label has been clicked since opening, so the View item has no slot to work on.
    main().mnvwAvailRoom->trigger();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"Please select the slot"}));
}

TEST_F(EditModes, CutMovesTheSlotWhenItFitsInTheDay)
{
    const int one = slot(1, m_crs, 0, 0, 1, m_type, 1, {{m_a1}}, {m_g1}, {m_r1});
    const int two = slot(2, m_crs, 0, 2, 4, m_type, 1, {{m_b2}}, {m_g1});
    open("G", "G1");
    startMode(one, main().mnCutSlot);
    EXPECT_EQ(main().lblSlotStatus->text(), "Cut");
    EXPECT_TRUE(main().mnCancel->isEnabled());
    EXPECT_EQ(MainWindowState::currentSlotId(), one);
    // Clicking the destination cell performs the cut. Cell 14 is Monday's period 13, and the
    // one-period slot ends at 14.
    cell(14);
    EXPECT_EQ(placeOf(one), "0|13|14");
    // Exactly one row has the id, so the slot was moved, not copied.
    EXPECT_EQ(count("select count(*) from Slot_Sbj where SbjSlot_ID = " + QString::number(one)), 1);
    EXPECT_TRUE(modeOff());
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());

    // Two hours from the last hour of the day do not fit.
    startMode(two, main().mnCutSlot);
    // Cell 28 is Tuesday's period 13. The slot needs 2 periods, and 13 + 2 goes past 14, the day's
    // last end index.
    cell(28);
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"Insufficient length of destination slots"}));
    EXPECT_EQ(placeOf(two), "0|2|4");
    EXPECT_TRUE(modeOff());

    // Cancel leaves the mode.
    startMode(two, main().mnCutSlot);
    main().mnCancel->trigger();
    EXPECT_TRUE(modeOff());
}

TEST_F(EditModes, TheCellUnderALabelClick)
{
    slot(1, m_crs, 0, 2, 5, m_type, 1, {{m_a1}}, {m_g1});
    open("G", "G1");
    const struct {
        float x;
        int cell;
    } cases[] = {{1.f, 3}, {990.f, 3}, {1000.f, 4}, {1980.f, 4}, {2500.f, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(aModCopyPaste::getCellAtLabelPos(c.x, 1), c.cell) << c.x;
}

TEST_F(EditModes, CopyMakesANewSlotWithTheSameMembers)
{
    const int s = slot(1, m_crs, 0, 0, 2, m_type, 1, {{m_a1}}, {m_g1}, {m_r1});
    open("G", "G1");
    startMode(s, main().mnCopy);
    EXPECT_EQ(main().lblSlotStatus->text(), "Copy");
    // Cell 20 is Tuesday's period 5. The two-period copy lands there as 1|5|7 under a new id,
    // while the source stays at 0|0|2.
    cell(20);
    // Before the copy the source was the campus's only slot, so the one other id is the copy.
    const QStringList copies =
        rows(QString("select SbjSlot_ID from Slot_Sbj where SbjSlot_ID <> %1 and campus = %2")
                 .arg(s)
                 .arg(kCampus));
    ASSERT_EQ(copies.size(), 1);
    const int copy = copies.first().toInt();
    EXPECT_EQ(placeOf(copy), "1|5|7");
    EXPECT_EQ(placeOf(s), "0|0|2");
    // Each member kind comes back as one comma-joined string, so equal rows mean the copy has the
    // same staff, group and room ids as its source.
    const QString members = "select (select group_concat(Staff_ID) from Slot_Staff where SbjSlot_ID = %1), "
                            "(select group_concat(Grp_ID) from Slot_Grp where SbjSlot_ID = %1), (select "
                            "group_concat(Room_ID) from Slot_Room where SbjSlot_ID = %1)";
    EXPECT_EQ(rows(members.arg(copy)), rows(members.arg(s)));
    EXPECT_TRUE(modeOff());

    // A copy onto its own cells clashes with its source: the conflict dialog, nothing stored, the
    // mode still on behind the dialog closed by its title bar.
    bool conflict = false;
    startMode(s, main().mnCopy);
    // The conflict window is modal. The handler records its type and returns 0, as if it were
    // closed by its title bar.
    MessageBox::setModalHandler([&](QDialog* dialog) {
        conflict = qobject_cast<afrmConflictDtl*>(dialog) != nullptr;
        return 0;
    });
    label(aModDispDataUpdate::getLabelOfSlot(s));
    MessageBox::setModalHandler(nullptr);
    EXPECT_TRUE(conflict);
    // Two rows remain, the source and the first copy, so the clashing copy stored nothing.
    EXPECT_EQ(count(QString("select count(*) from Slot_Sbj where campus = %1").arg(kCampus)), 2);
    EXPECT_TRUE(gCopyMode);
}

TEST_F(EditModes, ShrinkExpandWithinTheDay)
{
    // Each case starts from 0|2|4. Cell 7 extends the end to 7, the start cell shrinks it to 3,
    // cell 1 gives 0|0|3, and cell 17 lies on Tuesday, so it is refused.
    const struct {
        int cell;
        const char* place;
        QStringList shown;
    } cases[] = {{7, "0|2|7", {}},
                 {3, "0|2|3", {}},
                 {1, "0|0|3", {}},
                 {17, "0|2|4", {"Cannot expand / shrink to different day"}}};
    const int s = slot(1, m_crs, 0, 2, 4, m_type, 1, {{m_a1}}, {m_g1}, {m_r1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        // The previous case moved the slot, so the row is reset and the timetable redrawn to start
        // each case from periods 2 to 4.
        sql(QString("update Slot_Sbj set StartIndex = 2, EndIndex = 4 where SbjSlot_ID = %1").arg(s));
        open("G", "G1");
        // Cleared so that each case's expectation holds only the texts of its own click.
        MessageBox::clearShown();
        startMode(s, main().mnShrinkExpandSlot);
        EXPECT_EQ(main().lblSlotStatus->text(), "Shrink/Expand");
        // The start cell lies under the label: the click at the middle of the two-hour label.
        if (c.cell == 3)
            label(aModDispDataUpdate::getLabelOfSlot(s));
        else
            cell(c.cell);
        EXPECT_EQ(placeOf(s), c.place);
        EXPECT_EQ(MessageBox::shownTexts(), c.shown);
        EXPECT_TRUE(modeOff());
    }
}

TEST_F(EditModes, APermissionQuestionAnsweredNoSavesNothing)
{
    const int s = slot(1, m_crs, 0, 0, 1, m_type, 1, {{m_a1}}, {m_g1});
    const int other = staff("C-1", "The Creator");
    // Creator and modifier are set to another staff member, so the slot is not the user's own.
    sql(QString("update Slot_Sbj set ssusIdcreate = %1, ssusIdModified = %1 where SbjSlot_ID = %2")
            .arg(other)
            .arg(s));
    // Level 1 makes a change to someone else's slot ask first. The queued No below answers that
    // question.
    setting("AllowUpdateLevel", "1");
    open("G", "G1");
    startMode(s, main().mnCutSlot);
    MessageBox::queueAnswer(MessageBox::No);
    cell(10);
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    // The question begins with text about the slot's creator, so only its end is compared.
    EXPECT_TRUE(MessageBox::shownTexts().first().endsWith("Do you want to update this slot now?"));
    EXPECT_EQ(placeOf(s), "0|0|1");
    EXPECT_TRUE(modeOff());
}

// Builds one line per row whose status combo is visible, as "time range status", so a three-period
// slot gives three lines.
QStringList shownRows(const afrmStaffSlotStatus& w)
{
    QStringList out;
    for (int i = 0; i < w.maxLblNum(); ++i)
        if (!w.cbStatus[i]->isHidden())
            out << w.lblSlot[i]->text() + " " + w.cbStatus[i]->currentText();
    return out;
}

TEST_F(EditModes, SlotStatusOfASlotWithOneStaffMember)
{
    const int s = slot(1, m_crs, 0, 2, 5, m_type, 1, {{m_a1}}, {m_g1, m_g2});
    // Position 2, the slot's second hour, is stored as part time for A1. The other hours have no
    // row and are shown as FT.
    sql(QString("insert into aPTSlot (ptsSlotSbjId, ptsStaffId, ptsSlotPos) values (%1, %2, 2)")
            .arg(s)
            .arg(m_a1));
    open("G", "G1");
    label(1, Qt::RightButton);
    main().mnPopUpLblSlot->menu()->hide();
    bool seen = false;
    MessageBox::setModalHandler([&](QDialog* dialog) {
        auto* w = qobject_cast<afrmStaffSlotStatus*>(dialog);
        EXPECT_NE(w, nullptr);
        if (!w)
            return 0;
        seen = true;
        EXPECT_EQ(w->windowTitle(), "QEL - Slot Status for Staff");
        EXPECT_EQ(w->lblStaffName->text(), "Aminah binti Abu");
        EXPECT_EQ(w->cbCourse->currentText(), "GE101");
        // Both groups of the slot are joined with ", ".
        EXPECT_EQ(w->txtGrp->text(), "G1, G2");
        EXPECT_EQ(shownRows(*w).join(';').toStdString(),
                  "10.00AM - 11.00AM FT;11.00AM - 12.00PM PT;12.00PM - 1.00PM FT");
        w->sstSlotStatusATA->setCurrentIndex(0);
        w->show();
        EXPECT_TRUE(QDir().mkpath(QEL_SCREENSHOT_DIR));
        EXPECT_TRUE(w->grab().toImage().save(QEL_SCREENSHOT_DIR "/staff_slot_status.png"));
        // As the rows above show, index 1 is PT and index 0 is FT. This sets hours 1 and 3 to PT
        // and hour 2 to FT.
        w->cbStatus[0]->setCurrentIndex(1);
        w->cbStatus[1]->setCurrentIndex(0);
        w->cbStatus[2]->setCurrentIndex(1);
        w->cmdUpdate->click();
        return 0;
    });
    main().mnSlotStatus->trigger();
    MessageBox::setModalHandler(nullptr);
    EXPECT_TRUE(seen);
    // The stored part-time positions follow the combos: 1 and 3, counted from 1. Position 2 is
    // gone.
    EXPECT_EQ(
        rows(QString("select ptsStaffId, ptsSlotPos from aPTSlot where ptsSlotSbjId = %1 order by ptsSlotPos")
                 .arg(s)),
        QStringList({QString("%1|1").arg(m_a1), QString("%1|3").arg(m_a1)}));
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"The slot status has been updated successfully"}));
}

TEST_F(EditModes, SlotStatusOfASlotWithThreeStaffAsksWhichOne)
{
    const int c3 = staff("C3", "Chong Wei");
    const int s = slot(1, m_crs, 0, 0, 1, m_type, 1, {{m_a1}, {m_b2}, {c3}}, {m_g1});
    // The timetable is opened as B2's, so the staff choice starts on B2, the second of the three
    // staff.
    open("L", "B2");
    label(1, Qt::RightButton);
    main().mnPopUpLblSlot->menu()->hide();
    QString staffShown;
    MessageBox::setModalHandler([&](QDialog* dialog) {
        // The first modal is the staff choice. After Select, its result is returned as the modal's
        // answer, and the status window of the chosen member follows.
        if (auto* choice = qobject_cast<afrmSlotStatus*>(dialog)) {
            EXPECT_EQ(choice->windowTitle(), "QEL - Slot Status");
            EXPECT_EQ(choice->height(), 1965 / 15);
            EXPECT_EQ(choice->optStaff.size(), 3);
            EXPECT_EQ(choice->optStaff[2]->y(), 840 / 15);
            EXPECT_EQ(choice->optStaff[1]->text(), "B2");
            EXPECT_TRUE(choice->optStaff[1]->isChecked());
            choice->show();
            EXPECT_TRUE(QDir().mkpath(QEL_SCREENSHOT_DIR));
            EXPECT_TRUE(choice->grab().toImage().save(QEL_SCREENSHOT_DIR "/slot_status_choice.png"));
            choice->optStaff[2]->setChecked(true);
            choice->cmdSelect->click();
            return choice->result();
        }
        // The second modal is the status window. Its staff number and slot index are recorded for
        // the check below.
        if (auto* w = qobject_cast<afrmStaffSlotStatus*>(dialog))
            staffShown = w->txtStaffNum->text() + " " + QString::number(w->cbSlot->currentIndex());
        return 0;
    });
    main().mnSlotStatus->trigger();
    MessageBox::setModalHandler(nullptr);
    EXPECT_EQ(staffShown, "C3 0");
    // The slot id is not needed by the checks.
    Q_UNUSED(s);
}

TEST_F(EditModes, SlotStatusUpdateNeedsACourseAndSlot)
{
    slot(1, m_crs, 0, 0, 1, m_type, 1, {{m_a1}}, {m_g1});
    // The main form is created so that the staff courses can be loaded into the status window
    // without opening a timetable.
    frmMain2::instance();
    modMain2::loadStaffCourses("A1");
    afrmStaffSlotStatus& w = afrmStaffSlotStatus::instance();
    EXPECT_EQ(w.cbCourse->count(), 1);
    // Nothing is selected in the course or slot lists, so Update refuses.
    w.cmdUpdate->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"Please select a course and slot"}));
}

TEST_F(EditModes, LectureDurationListsAndStoresTheWeeks)
{
    // A1 teaches three slots: 8 weeks on the first, no week count on the second, and 3 weeks on
    // the third, where B2 is listed first.
    slot(1, m_crs, 0, 0, 2, m_type, 1, {{m_a1, "8"}}, {m_g1, m_g2});
    slot(2, m_crs, 1, 1, 2, m_type, 1, {{m_a1}}, {m_g1}, {m_r1});
    slot(3, m_crs, 2, 3, 4, m_type, 1, {{m_b2}, {m_a1, "3"}}, {m_g2}, {m_r2});
    frmMain2::instance();
    modMain2::loadStaffCourses("A1");
    afrmStaffSlotStatus& w = afrmStaffSlotStatus::instance();
    QTreeWidget* list = w.lvLectureDuration;
    ASSERT_EQ(list->topLevelItemCount(), 3);
    // lstsstId runs in step with the tree: its row i holds the Slot_Staff id of the tree's row i.
    ASSERT_EQ(w.lstsstId->count(), 3);
    QStringList shown;
    for (int i = 0; i < 3; ++i) {
        QStringList fields;
        // There are six columns: course, groups, day with time, room, type and weeks. The first
        // slot has no room, so its fourth field is empty.
        for (int c = 0; c < 6; ++c)
            fields << list->topLevelItem(i)->text(c).trimmed();
        shown << fields.join('|');
    }
    EXPECT_EQ(shown.at(0), "GE101|G1,G2|" + modMain::getDayName(0) + " (8.00AM - 10.00AM)||S|8");
    EXPECT_EQ(shown.at(1).section('|', 3, 3), "R1");
    EXPECT_EQ(shown.at(2).section('|', 5, 5), "3");

    // Nothing chosen: refused.
    w.cmdUpdateLectDuration->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"Please select course and no of weeks."}));

    w.show();
    clickRow(list, 0);
    // Clicking a row loads that row's week count into the combo.
    EXPECT_EQ(w.cbNoOfWeeks->currentText(), "8");
    // The last entry of the week list is chosen, which the stored value below shows to be FULL.
    w.cbNoOfWeeks->setCurrentIndex(w.cbNoOfWeeks->count() - 1);
    const QString sst = w.lstsstId->item(0)->text();
    w.cmdUpdateLectDuration->click();
    EXPECT_EQ(rows("select trim(sstNoOfWeek) from Slot_Staff where sstId = '" + sst + "'"),
              QStringList({"FULL"}));
    EXPECT_EQ(list->topLevelItem(0)->text(5).trimmed(), "FULL");
}

// Another user's save, stopped in the middle, holds the staff member's link row: the server refuses
// the update before the client's read timeout, the user reads about that user, and the refused value
// is never stored afterwards.
TEST_F(EditModes, LectureDurationMeetingAnotherUsersRowIsRefusedInWordsAndNeverStored)
{
    slot(1, m_crs, 0, 0, 2, m_type, 1, {{m_a1, "8"}}, {m_g1});
    frmMain2::instance();
    modMain2::loadStaffCourses("A1");
    afrmStaffSlotStatus& w = afrmStaffSlotStatus::instance();
    w.show();
    clickRow(w.lvLectureDuration, 0);
    // FULL is chosen by its text, so the test does not rely on its index.
    w.cbNoOfWeeks->setCurrentIndex(w.cbNoOfWeeks->findText("FULL"));
    const QString sst = w.lstsstId->item(0)->text();
    const QString weeks = "select trim(sstNoOfWeek) from Slot_Staff where sstId = '" + sst + "'";

    // The timeout is in seconds, while the timer below measures milliseconds, hence the factor
    // 1000 in the check.
    constexpr int kReadTimeout = 5;
    const ShortReadTimeout shortWait(kReadTimeout);
    // The other user's update of the same Slot_Staff row runs on its own root connection and stays
    // held until release().
    HeldRows other(TestServer::instance().server().rootConnectionString(settings().timetableDb),
                   "update Slot_Staff set sstNoOfWeek = '10' where sstId = '" + sst + "'");
    QElapsedTimer timer;
    timer.start();
    w.cmdUpdateLectDuration->click();
    const qint64 waited = timer.elapsed();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"Another user was changing the same data at the same "
                                                     "moment, so nothing was changed. Please try again."}));
    // The answer must come back before the read timeout would fire, so the refusal is the
    // server's, not the client giving up.
    EXPECT_LT(waited, kReadTimeout * 1000);

    // The other user lets go: what the user was told stays so.
    other.release();
    // The pause gives the other connection time to finish after its release before the value is
    // read; the row must still hold 8.
    QThread::msleep(500);
    EXPECT_EQ(rows(weeks), QStringList({"8"}));
}

} // namespace
