// The master-data window pattern through the real group and room windows against a real server,
// and the main window's ways into the master-data windows.
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include "common/SimpleCombo.h"
#include "login/aModLogin.h"
#include "masterdata/MasterDataFixture.h"
#include "masterdata/clsGrp.h"
#include "masterdata/frmDataGrp.h"
#include "masterdata/frmDataRoom.h"
#include "support/TwoUsers.h"
#include "support/WhileBoxIsOpen.h"
#include "view/MainWindowState.h"
#include "view/aModDisplayTT.h"
#include "view/frmMain2.h"
#include "view/frmNavigator.h"

namespace
{
// Tests that drive the group and room master-data windows, the group list class and the main
// window's Data entries against a live timetable database. Each test's SetUp clears this campus's
// rows for the two faculties and the test slot's link rows. It also writes the central faculty row
// with renames refused and sets the edit status to 0. Helpers insert rows directly and return
// their ids. Other helpers read a table back as sorted "name|…" strings, with a null description
// shown as NULL. Window actions are checked through the message texts the tests collect between
// MessageBox::clearShown and MessageBox::shownTexts, and through the rows they leave.
constexpr qint16 kOtherFaculty = 83;
// A slot id of the tests' own for the rows that make a group or room "used".
constexpr int kTestSlot = 990001;

// Fixture shared by every test below; each test starts with empty group and room lists for both
// faculties, group renames refused and editing allowed.
class MasterDataWindows : public MasterDataWindowFixture
{
protected:
    void SetUp() override
    {
        MasterDataWindowFixture::SetUp();
        // Both faculties are cleared, so rows a test adds for kOtherFaculty do not survive into
        // the next test.
        for (const char* table : {"Grp", "Room"})
            runOnTimetable(QStringLiteral("delete from %1 where campus = %2 and faculty in (%3, %4)")
                               .arg(table)
                               .arg(kCampus)
                               .arg(kFaculty)
                               .arg(kOtherFaculty));
        // Link rows of the tests' own slot are cleared, so a group or room made "used" in one test
        // does not stay used in the next.
        runOnTimetable(QStringLiteral("delete from Slot_Grp where SbjSlot_ID = %1").arg(kTestSlot));
        runOnTimetable(QStringLiteral("delete from Slot_Room where SbjSlot_ID = %1").arg(kTestSlot));
        // TGX is also the faName that setGroupUpdate writes, so the central row below is the one
        // this faculty's rename check reads.
        setFacultyBranchCode("TGX");
        // With faGrpUpdate 0 a group rename is refused until a test allows it.
        setGroupUpdate(0);
        MainWindowState::setEditStatus(0);
    }

    // The faculty's central row; a negative value removes it.
    static void setGroupUpdate(int value)
    {
        // Deleting first keeps at most one TGX row, so a later value replaces the earlier one
        // instead of adding to it.
        runOnReference("delete from afaculty where faName = 'TGX'");
        if (value >= 0)
            runOnReference(
                QStringLiteral("insert into afaculty (faName, faKmpId, faFakId, faGrpUpdate) values "
                               "('TGX', %1, %2, %3)")
                    .arg(kCampus)
                    .arg(kFaculty)
                    .arg(value));
    }

    // Returns the largest <table>_ID after the insert, e.g. "select max(Grp_ID) from Grp", which
    // is the new row's id as long as ids grow and nothing else inserts in between.
    static qint32 addRow(const QString& table, const QString& columns, const QString& values)
    {
        runOnTimetable("insert into " + table + " (" + columns + ") values (" + values + ")");
        return column("select max(" + table + "_ID) from " + table).first().toInt();
    }

    // The description goes into the SQL as written, so callers pass a quoted literal such as
    // "'Second year'" or the default NULL; only the name is quoted here.
    static qint32 addGroup(const QString& name, qint16 faculty = kFaculty,
                           const QString& description = "NULL")
    {
        return addRow("Grp", "Grp, Description, campus, faculty",
                      modMain::quoteSql(name) + ", " + description + ", " + QString::number(kCampus) + ", " +
                          QString::number(faculty));
    }

    // Every room added here has capacity 30 and no description, which is why rooms() reads them
    // back as "R1|30|NULL".
    static qint32 addRoom(const QString& name, qint16 faculty = kFaculty)
    {
        return addRow("Room", "Room, Capacity, Description, campus, faculty",
                      modMain::quoteSql(name) + ", 30, NULL, " + QString::number(kCampus) + ", " +
                          QString::number(faculty));
    }

    // Name and description of the faculty's groups, by name.
    static QStringList groups()
    {
        // Coalescing to 'NULL' lets a check tell a null description apart from a stored empty one,
        // e.g. "A1|NULL" against "A1|".
        return column(
            QStringLiteral("select concat(Grp, '|', coalesce(Description, 'NULL')) from Grp where campus "
                           "= %1 and faculty = %2 order by Grp")
                .arg(kCampus)
                .arg(kFaculty));
    }

    // One row per room as "name|capacity|description", sorted by name, e.g. "R3|25|Lab".
    static QStringList rooms()
    {
        return column(
            QStringLiteral("select concat(Room, '|', Capacity, '|', coalesce(Description, 'NULL')) from "
                           "Room where campus = %1 and faculty = %2 order by Room")
                .arg(kCampus)
                .arg(kFaculty));
    }

    // Clearing the recorded texts first makes the result hold only this save's messages, joined by
    // "|". New is not pressed, so with a group chosen the save updates it, and with id 0 it adds
    // one.
    static QString saveGroup(frmDataGrp& w, const QString& name, const QString& description = {})
    {
        w.txtGrpName->setText(name);
        w.txtGrpDescript->setPlainText(description);
        MessageBox::clearShown();
        w.cmdSave->click();
        return MessageBox::shownTexts().join("|");
    }
};

// Checks clsGrp's loading, lookups and rename checks directly, without a window.
TEST_F(MasterDataWindows, GroupClassListsAndLookups)
{
    const qint32 b1 = addGroup("B1");
    const qint32 a1 = addGroup("A1");
    const qint32 c1 = addGroup("C1");
    const qint32 otherB1 = addGroup("B1", kOtherFaculty);
    // Course rows of earlier runs are removed first, so course 990001 holds only the three links
    // below.
    runOnTimetable("delete from aCourseGroup where cgCrsId in (990001, 990002)");
    // Course 990001 links C1, A1 and the other faculty's B1; course 990002 gets no links at all.
    runOnTimetable(
        QStringLiteral("insert into aCourseGroup (cgId, cgCrsId, cgGrpId) values (990001, 990001, %1), "
                       "(990002, 990001, %2), (990003, 990001, %3)")
            .arg(c1)
            .arg(a1)
            .arg(otherB1));
    clsGrp grp;
    // Reads the loaded list through its 1-based accessors, from 1 to grpCnt, as "name=id".
    const auto loaded = [&grp] {
        QStringList rows;
        for (qint32 i = 1; i <= grp.grpCnt(); ++i)
            rows << grp.getGrp(i) + "=" + QString::number(grp.getgrpId(i));
        return rows;
    };
    // Course id 0 loads every group of the faculty sorted by name: A1, B1, C1, although B1 was
    // added first, and without the other faculty's B1.
    grp.setDataGrp(0);
    EXPECT_EQ(loaded(), (QStringList{"A1=" + QString::number(a1), "B1=" + QString::number(b1),
                                     "C1=" + QString::number(c1)}));
    // A course's groups: only this faculty's, by name.
    grp.setDataGrp(990001);
    EXPECT_EQ(loaded(), (QStringList{"A1=" + QString::number(a1), "C1=" + QString::number(c1)}));
    // A course with no links loads an empty list.
    grp.setDataGrp(990002);
    EXPECT_EQ(grp.grpCnt(), 0);
    runOnTimetable("delete from aCourseGroup where cgCrsId in (990001, 990002)");

    // An unknown name gives id 0; an id of the other faculty still gives its name, and id 0 gives
    // an empty name.
    EXPECT_EQ(grp.getgrpIdForGrp("B1"), b1);
    EXPECT_EQ(grp.getgrpIdForGrp("Z1"), 0);
    EXPECT_EQ(grp.getGrpForgrpId(otherB1), "B1");
    EXPECT_EQ(grp.getGrpForgrpId(0), "");

    // Only a known id with a different name counts as changed; the compare is case-sensitive, so
    // "b1" differs from "B1", while id 0 and an unknown id never count.
    EXPECT_FALSE(grp.isGrpNameChanged(0, "X"));
    EXPECT_FALSE(grp.isGrpNameChanged(b1, "B1"));
    EXPECT_TRUE(grp.isGrpNameChanged(b1, "b1"));
    EXPECT_FALSE(grp.isGrpNameChanged(999999999, "B1"));

    // Renaming is allowed only when the central row holds 1; the 0 from SetUp and a missing row
    // both refuse.
    EXPECT_FALSE(grp.isGrpNameChangeAllowed());
    setGroupUpdate(1);
    EXPECT_TRUE(grp.isGrpNameChangeAllowed());
    setGroupUpdate(-1);
    EXPECT_FALSE(grp.isGrpNameChangeAllowed());
}

// Checks the group window's state as opened and keeps a picture of it with a record loaded.
TEST_F(MasterDataWindows, GroupWindowDesign)
{
    addGroup("G1");
    addGroup("A2");
    addGroup("Z9", kOtherFaculty);
    frmDataGrp w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "QEL - Data Group");
    // Only this faculty's names, in sorted order, with nothing chosen and id 0 in the id box.
    EXPECT_EQ(entries(*w.cbGrp), (QStringList{"A2", "G1"}));
    EXPECT_EQ(w.cbGrp->currentIndex(), -1);
    EXPECT_EQ(w.txtGrpId->text(), "0");
    EXPECT_EQ(w.txtGrpName->maxLength(), 10);
    EXPECT_FALSE(w.cmdRemove->isEnabled());
    for (QPushButton* b : {w.cmdNew, w.cmdSave, w.cmdDisplayTT, w.cmdExit})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(w.cmdExit->text(), "Close");
    choose(w.cbGrp, "G1");
    // The picture is taken after G1 is chosen, so it shows a filled-in record.
    saveShot(w, "data_group.png");
}

// Follows a new group through trimming, null description, re-selection and a later
// description-only update.
TEST_F(MasterDataWindows, SaveNewGroupTrimmedWithNullDescriptionAndReselected)
{
    addGroup("B1", kFaculty, "'Second year'");
    frmDataGrp w;
    w.show();
    choose(w.cbGrp, "B1");
    EXPECT_EQ(w.txtGrpDescript->toPlainText(), "Second year");
    w.cmdNew->click();
    EXPECT_EQ(w.txtGrpId->text(), "0");
    EXPECT_TRUE(w.txtGrpName->text().isEmpty());
    EXPECT_TRUE(w.txtGrpDescript->toPlainText().isEmpty());
    EXPECT_EQ(w.cbGrp->currentText(), "B1"); // New leaves the list's choice

    // The name is trimmed to "A1", and a description of spaces is stored as null, giving
    // "A1|NULL".
    EXPECT_EQ(saveGroup(w, "  A1  ", "   "), "The new Grp has been successfully saved");
    EXPECT_EQ(groups(), (QStringList{"A1|NULL", "B1|Second year"}));
    EXPECT_EQ(entries(*w.cbGrp), (QStringList{"A1", "B1"}));
    EXPECT_EQ(w.cbGrp->currentText(), "A1");
    // The re-selection shows the record with the id the database gave it.
    EXPECT_EQ(w.txtGrpId->text(), column("select Grp_ID from Grp where Grp = 'A1' and campus = 81").first());
    EXPECT_EQ(w.txtGrpName->text(), "A1");
    EXPECT_TRUE(w.txtGrpDescript->toPlainText().isEmpty());

    // The same name with a new description is an update, without the central rename test.
    setGroupUpdate(-1);
    // The name is unchanged, so the refusal that setGroupUpdate(-1) would cause does not apply;
    // the apostrophes are stored as typed and the outer spaces are trimmed.
    EXPECT_EQ(saveGroup(w, "A1", " O'Neil's group "), "The selected Grp has been successfuly updated");
    EXPECT_EQ(groups(), (QStringList{"A1|O'Neil's group", "B1|Second year"}));
}

// After New the old entry stays highlighted; a click on it shows it again, so that a new name saved
// then renames it instead of adding a group.
TEST_F(MasterDataWindows, ClickOnTheHighlightedGroupAfterNewRenamesIt)
{
    const qint32 b1 = addGroup("B1");
    // Allows renames, so the save below can turn B1 into B2.
    setGroupUpdate(1);
    frmDataGrp w;
    w.show();
    choose(w.cbGrp, "B1");
    w.cmdNew->click();
    EXPECT_EQ(w.txtGrpId->text(), "0");
    ASSERT_EQ(w.cbGrp->currentText(), "B1");
    // Choosing the entry that is already current reloads it, bringing the id back from 0 to b1's.
    choose(w.cbGrp, "B1");
    EXPECT_EQ(w.txtGrpId->text(), QString::number(b1));
    EXPECT_EQ(w.txtGrpName->text(), "B1");
    EXPECT_EQ(saveGroup(w, "B2"), "The selected Grp has been successfuly updated");
    EXPECT_EQ(groups(), QStringList{"B2|NULL"});
}

// Each refusal leaves the table as it was; the last save goes through once another faculty's name
// is used.
TEST_F(MasterDataWindows, GroupSaveRefusals)
{
    addGroup("G1");
    addGroup("G2", kOtherFaculty);
    frmDataGrp w;
    w.show();
    const QStringList before = groups();
    // A name of spaces counts as no name.
    EXPECT_EQ(saveGroup(w, "   "), "Please enter all data");
    EXPECT_EQ(saveGroup(w, "G1"), "The Grp you entered is already exist in the database");
    EXPECT_EQ(groups(), before);
    // Another faculty's name is free here.
    EXPECT_EQ(saveGroup(w, "G2"), "The new Grp has been successfully saved");
    EXPECT_EQ(groups(), (QStringList{"G1|NULL", "G2|NULL"}));

    // A read-only user: the edit guard's message and nothing written.
    MainWindowState::setEditStatus(1);
    // New clears the loaded G2, so the refused save would have added G3 instead of updating G2.
    w.cmdNew->click();
    EXPECT_EQ(saveGroup(w, "G3"),
              "You have no privilege to edit this time table. Please contact your administrator");
    EXPECT_EQ(groups(), (QStringList{"G1|NULL", "G2|NULL"}));
}

// Runs the rename cases in order on the same record: the three refused cases leave G1; saving the
// unchanged name passes even with 0; only faGrpUpdate 1 lets G1 become G9.
TEST_F(MasterDataWindows, GroupRenameOnlyBeforeRegistration)
{
    addGroup("G1");
    frmDataGrp w;
    w.show();
    const QString refused =
        "Rename of group is not allowed at this time because course registration has started.";
    struct Case {
        int groupUpdate; // -1: no central row
        QString name;
        QString expected;
    };
    const Case cases[] = {
        {0, "g1", refused}, // a change of letter case is a rename
        {0, "G9", refused},
        {-1, "G9", refused},
        {0, "G1", "The selected Grp has been successfuly updated"},
        {1, "G9", "The selected Grp has been successfuly updated"},
    };
    for (const Case& c : cases) {
        setGroupUpdate(c.groupUpdate);
        // Re-choosing the first entry loads the stored record, which is G1 until the last case
        // renames it to G9.
        choose(w.cbGrp, entries(*w.cbGrp).first());
        EXPECT_EQ(saveGroup(w, c.name), c.expected) << c.groupUpdate << " " << c.name.toStdString();
    }
    EXPECT_EQ(groups(), (QStringList{"G9|NULL"}));
}

// Checks the group window's timetable button: the row height it sets, its refusal without a
// choice, and the view it selects.
TEST_F(MasterDataWindows, GroupTimetable)
{
    addGroup("G1");
    frmDataGrp w;
    w.show();
    // With autofit on, the click sets the row height to 255 even though it then refuses for want
    // of a choice; with autofit off, below, it becomes 615.
    gRowAutofit = true;
    gRowHeight = 0;
    w.cmdDisplayTT->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please select the group"});
    EXPECT_EQ(gRowHeight, 255); // set before the choice is tested

    MessageBox::clearShown();
    gRowAutofit = false;
    choose(w.cbGrp, "G1");
    w.cmdDisplayTT->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_EQ(gRowHeight, 615);
    // The view is switched to category "G" with an item naming the chosen group.
    EXPECT_EQ(MainWindowState::viewCategory(), "G");
    EXPECT_TRUE(MainWindowState::viewItem().contains("G1"));
}

// Checks that the navigator's lists change only when a data window closes, and only while the
// navigator is visible.
TEST_F(MasterDataWindows, CloseRefillsTheNavigatorsList)
{
    addGroup("G1");
    addRoom("R1");
    frmNavigator::showNavigator();
    frmNavigator& navigator = frmNavigator::instance();
    EXPECT_EQ(entries(*navigator.lstGrp), QStringList{"G1"});
    {
        frmDataGrp w;
        w.show();
        EXPECT_EQ(saveGroup(w, "G2"), "The new Grp has been successfully saved");
        // A save alone does not touch the navigator; the Close click below refills it.
        EXPECT_EQ(entries(*navigator.lstGrp), QStringList{"G1"});
        w.cmdExit->click();
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(entries(*navigator.lstGrp), (QStringList{"G1", "G2"}));
    {
        // The same holds for rooms; the window is destroyed at the end of the block, after Close.
        frmDataRoom w;
        w.show();
        w.cmdNew->click();
        w.txtRoomName->setText("R2");
        w.cmdSave->click();
        w.cmdExit->click();
    }
    EXPECT_EQ(entries(*navigator.lstRoom), (QStringList{"R1", "R2"}));

    // A hidden Navigator is left as it is.
    navigator.hide();
    // This window is never shown, but its save and Close still run.
    frmDataGrp w;
    saveGroup(w, "G3");
    w.cmdExit->click();
    EXPECT_EQ(entries(*navigator.lstGrp), (QStringList{"G1", "G2"}));
}

// Remove is designed disabled; its behaviour is there for the day it is enabled.
TEST_F(MasterDataWindows, GroupRemoval)
{
    addGroup("A1");
    const qint32 used = addGroup("B1");
    addGroup("C1");
    addGroup("B1", kOtherFaculty);
    // A link row in the test slot makes this B1 used, so its removal must be refused.
    runOnTimetable(
        QStringLiteral("insert into Slot_Grp (SbjSlot_ID, Grp_ID) values (%1, %2)").arg(kTestSlot).arg(used));
    frmDataGrp w;
    w.show();
    // Remove is enabled here only so that its behaviour can be driven.
    w.cmdRemove->setEnabled(true);
    // With no group chosen, only the prompt to choose one appears.
    w.cmdRemove->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please select Grp to be removed"});

    MessageBox::clearShown();
    choose(w.cbGrp, "B1");
    w.cmdRemove->click();
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{"This Grp has been used at least for one slot. remove action cannot be done."});

    MessageBox::clearShown();
    choose(w.cbGrp, "A1");
    // Answering No still shows the confirmation but deletes nothing, so three groups remain.
    MessageBox::queueAnswer(MessageBox::No);
    w.cmdRemove->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Are you sure you want to remove Grp A1?"});
    EXPECT_EQ(groups().size(), 3);
    MessageBox::queueAnswer(MessageBox::Yes);
    w.cmdRemove->click();
    EXPECT_EQ(groups(), (QStringList{"B1|NULL", "C1|NULL"}));
    EXPECT_EQ(w.cbGrp->currentText(), "B1"); // the entry now at the old position

    choose(w.cbGrp, "C1");
    MessageBox::queueAnswer(MessageBox::Yes);
    w.cmdRemove->click();
    EXPECT_EQ(w.cbGrp->currentText(), "B1"); // the last one when the list became shorter
    // The other faculty's group of the same name stays.
    EXPECT_EQ(column(QStringLiteral("select count(*) from Grp where faculty = %1").arg(kOtherFaculty)),
              QStringList{"1"});
}

// A delete that the server refuses is reported in a box once the slots' locks are released (no
// other user's slot change waits behind the open box), and the list is refilled.
TEST_F(MasterDataWindows, AFailedGroupDeleteIsReportedAfterTheLocksAreReleased)
{
    addGroup("A1");
    // The trigger makes the server refuse every delete on Grp with its own message, which the
    // window must pass on in a box.
    runOnTimetable(
        "create trigger GrpDeleteRefused before delete on Grp for each row signal sqlstate '45000' "
        "set message_text = 'group delete refused'");
    // The guard drops the trigger even when an ASSERT ends the test early, so later tests can
    // delete groups again.
    const auto dropTrigger = qScopeGuard([] { runOnTimetable("drop trigger GrpDeleteRefused"); });
    frmDataGrp w;
    w.show();
    w.cmdRemove->setEnabled(true);
    choose(w.cbGrp, "A1");
    QStringList heldWhileShown;
    QObject timers;
    whileBoxIsOpen(
        timers,
        [&] {
            // While the error box is open, the probe asks the server whether locks named
            // "<database>.<table>" in lower case are held; is_used_lock returns NULL for a free
            // lock, which coalesce turns into "0".
            for (const char* table : {"Slot_Sbj", "Slot_Staff", "aCourseGroup"})
                heldWhileShown << column(
                    QStringLiteral("select coalesce(is_used_lock(concat(lower(database()), "
                                   "'.%1')), 0)")
                        .arg(table));
        },
        "group delete refused");
    // Real boxes are shown so that the probe can run while one is open; the guard turns this off
    // again afterwards.
    MessageBox::setShowBoxes(true);
    const auto restore = qScopeGuard([] { MessageBox::setShowBoxes(false); });
    MessageBox::clearShown();
    MessageBox::queueAnswer(MessageBox::Yes);
    w.cmdRemove->click();
    const QStringList shown = MessageBox::shownTexts();
    // Two texts are expected: the confirmation question and the server's refusal.
    ASSERT_EQ(shown.size(), 2) << shown.join(" / ").toStdString();
    EXPECT_TRUE(shown[1].contains("group delete refused")) << shown[1].toStdString();
    // Every lock read "0", so none of them was held while the refusal was on screen.
    EXPECT_EQ(heldWhileShown, (QStringList{"0", "0", "0"}));
    // The row survives the refused delete, and the refilled list chooses A1 again.
    EXPECT_EQ(groups(), QStringList{"A1|NULL"});
    EXPECT_EQ(w.cbGrp->currentText(), "A1");
}

// Checks the room window's state as opened and after New, and keeps a picture of it.
TEST_F(MasterDataWindows, RoomWindowDesign)
{
    addRoom("R1");
    frmDataRoom w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "QEL - Room");
    EXPECT_EQ(entries(*w.cbRoom), QStringList{"R1"}); // names only, no capacities
    EXPECT_EQ(w.txtRoomCapacity->text(), "0");
    // The capacity box's text is centred horizontally, and the id box is hidden.
    EXPECT_EQ(w.txtRoomCapacity->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_FALSE(w.txtRoomId->isVisibleTo(&w));
    EXPECT_EQ(w.txtRoomName->maxLength(), 15);
    EXPECT_FALSE(w.cmdRemove->isEnabled());
    choose(w.cbRoom, "R1");
    EXPECT_EQ(w.txtRoomCapacity->text(), "30");
    EXPECT_TRUE(w.txtRoomDescript->toPlainText().isEmpty());
    saveShot(w, "data_room.png");
    // New resets the capacity to 0 and the id to 0, and clears the name.
    w.cmdNew->click();
    EXPECT_EQ(w.txtRoomCapacity->text(), "0");
    EXPECT_EQ(w.txtRoomId->text(), "0");
    EXPECT_TRUE(w.txtRoomName->text().isEmpty());
}

// Runs one save per capacity text and checks both the message and the stored value.
TEST_F(MasterDataWindows, RoomCapacityRules)
{
    frmDataRoom w;
    w.show();
    struct Case {
        QString capacity;
        QString message;
        QString stored; // the row's capacity, empty when nothing is written
    };
    // Fractions are rounded to the nearest whole number, and, as 40.5 → 40 and 41.5 → 42 show,
    // halves go to the even neighbour. Only R3, R4 and R5 are written.
    const Case cases[] = {
        {"", "Please enter integer only for capacity", ""},
        {"abc", "Please enter integer only for capacity", ""},
        {"40.5", "The new Room has been successfully saved", "40"},
        {"41.5", "The new Room has been successfully saved", "42"},
        {"0", "The new Room has been successfully saved", "0"},
        // Negative, beyond 16 bits or not finite: the window's own message, nothing written.
        {"70000", "Please enter integer only for capacity", ""},
        {"-1", "Please enter integer only for capacity", ""},
        {"1e9", "Please enter integer only for capacity", ""},
        {"1e39", "Please enter integer only for capacity", ""},
        {"inf", "Please enter integer only for capacity", ""},
    };
    // Each case saves under its own name, R1, R2 and so on, so a row stored by an earlier case
    // cannot turn a later save into a duplicate.
    int n = 0;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("R%1").arg(++n);
        w.cmdNew->click();
        w.txtRoomName->setText(name);
        w.txtRoomCapacity->setText(c.capacity);
        MessageBox::clearShown();
        w.cmdSave->click();
        EXPECT_EQ(MessageBox::shownTexts().join("|"), c.message) << c.capacity.toStdString();
        // Reads the capacity stored under this case's name; when nothing was written the result is
        // an empty list.
        EXPECT_EQ(column("select Capacity from Room where Room = '" + name + "' and campus = 81"),
                  c.stored.isEmpty() ? QStringList{} : QStringList{c.stored})
            << c.capacity.toStdString();
    }
    EXPECT_EQ(rooms(), (QStringList{"R3|40|NULL", "R4|42|NULL", "R5|0|NULL"}));
}

// Checks that the text boxes cut over-long input to the column widths before saving.
TEST_F(MasterDataWindows, OverLongTextStopsAtTheColumnsWidth)
{
    // Typed or pasted: the boxes hold what their columns hold, so the save never meets the server's
    // refusal.
    const QString longText(10000, QChar('d'));
    frmDataGrp groupWindow;
    groupWindow.show();
    // Sixty typed characters stop at the name box's limit of 10.
    QTest::keyClicks(groupWindow.txtGrpName, QString(60, QChar('G')));
    // Even text set in code is cut to 200 characters in the description box.
    groupWindow.txtGrpDescript->setPlainText(longText);
    EXPECT_EQ(groupWindow.txtGrpName->text().size(), 10);
    EXPECT_EQ(groupWindow.txtGrpDescript->toPlainText().size(), 200);
    MessageBox::clearShown();
    groupWindow.cmdSave->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"The new Grp has been successfully saved"});
    EXPECT_EQ(groups(), QStringList{QString(10, QChar('G')) + "|" + QString(200, QChar('d'))});

    frmDataRoom roomWindow;
    roomWindow.show();
    roomWindow.txtRoomName->setText(QString(60, QChar('R')));
    roomWindow.txtRoomDescript->setPlainText(longText);
    roomWindow.txtRoomCapacity->setText("30");
    // At most 20 is all this check demands; the stored row is compared with whatever the name box
    // holds.
    EXPECT_LE(roomWindow.txtRoomName->text().size(), 20);
    EXPECT_EQ(roomWindow.txtRoomDescript->toPlainText().size(), 200);
    MessageBox::clearShown();
    roomWindow.cmdSave->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"The new Room has been successfully saved"});
    EXPECT_EQ(rooms(), QStringList{roomWindow.txtRoomName->text() + "|30|" + QString(200, QChar('d'))});
}

// At its limit the description behaves as a one-line box with a maximum length: what is typed,
// pasted or composed goes in where the cursor is, in order, as far as it fits; the rest of the text
// and the cursor stay. Save stores what is shown.
TEST_F(MasterDataWindows, DescriptionTakesWhatFitsWhereItIsTyped)
{
    // Drives the description box at its 200-character limit by typing, pasting and composing, then
    // saves the result.
    frmDataGrp w;
    w.show();
    QPlainTextEdit* box = w.txtGrpDescript;
    // Each helper returns a closure, so a case carries its edit and runs it only after its text
    // and selection are set.
    const auto type = [box](const QString& text) { return [box, text] { QTest::keyClicks(box, text); }; };
    const auto paste = [box](const QString& text) {
        return [box, text] {
            // Pasting goes through the clipboard and Ctrl+V, the same path a user's paste takes.
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        };
    };
    const auto compose = [box](const QString& text) {
        return [box, text] {
            // An input-method event with only a commit string inserts text as a finished
            // composition would.
            QInputMethodEvent event;
            event.setCommitString(text);
            QCoreApplication::sendEvent(box, &event);
        };
    };
    // "START-" plus 194 letters makes exactly 200 characters, so "THE-END" typed after it must be
    // dropped.
    const QString started = "START-" + QString(194, 'a');
    // A full box of 200 characters: 100 x followed by 100 y.
    const QString full = QString(100, 'x') + QString(100, 'y');
    QString digits;
    // Thirty copies of the ten digits give 300 characters, more than any space left in the box.
    for (int i = 0; i < 30; ++i)
        digits += "0123456789";
    struct Case {
        const char* what;
        QString before;
        int anchor; // the selection runs from anchor to cursor
        int cursor;
        std::function<void()> edit;
        QString after;
        int cursorAfter;
    };
    // Worked numbers: "head tail" has 9 characters, so 191 digits fit at position 4 and the cursor
    // ends at 195. Replacing a 10-character selection leaves room for 10 digits. A pasted "\r\n"
    // arrives as "\n", so "1\n2" fills the last 3 places. A two-unit emoji does not fit in 1
    // place, so nothing is inserted. Composing onto 195 characters keeps "ABCDE".
    const Case cases[] = {
        {"typed past the limit", "", 0, 0, type(started + "THE-END"), started, 200},
        {"typed in the middle of a full box", full, 100, 100, type("ZZZ"), full, 100},
        {"a new line in a full box", full, 50, 50, [box] { QTest::keyClick(box, Qt::Key_Return); }, full, 50},
        {"typed over a selection of a full box", full, 0, 3, type("QQQQQ"), "QQQ" + full.mid(3), 3},
        {"pasted past the limit", "head tail", 4, 4, paste(digits), "head" + digits.left(191) + " tail", 195},
        {"pasted over a selection", full, 10, 20, paste(digits.left(50)),
         full.left(10) + digits.left(10) + full.mid(20), 20},
        {"pasted lines of another system", QString(197, 'x'), 197, 197, paste("1\r\n2\r\n3"),
         QString(197, 'x') + "1\n2", 200},
        {"pasted, a character that does not fit whole", QString(199, 'x'), 199, 199,
         paste(QString::fromUcs4(U"\U0001F600")), QString(199, 'x'), 199}, // two UTF-16 units
        {"composed past the limit", QString(195, 'x'), 195, 195, compose("ABCDEFG"),
         QString(195, 'x') + "ABCDE", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The anchor is set first and the cursor then moved with KeepAnchor, so anchor and cursor
        // differ exactly when the case selects text.
        box->setPlainText(c.before);
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(c.anchor);
        cursor.setPosition(c.cursor, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
        c.edit();
        // The texts are compared as std::string so that a failure prints them.
        EXPECT_EQ(box->toPlainText().toStdString(), c.after.toStdString());
        EXPECT_EQ(box->textCursor().position(), c.cursorAfter);
    }

    // New first, so the save adds G1 with the cut-off text instead of updating anything.
    w.cmdNew->click();
    w.txtGrpName->setText("G1");
    QTest::keyClicks(box, started + "THE-END");
    ASSERT_EQ(box->toPlainText().toStdString(), started.toStdString());
    MessageBox::clearShown();
    w.cmdSave->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"The new Grp has been successfully saved"});
    EXPECT_EQ(groups(), QStringList{"G1|" + started});
}

// Checks the room window's duplicate and empty-name refusals, then a rename with a new capacity
// and description.
TEST_F(MasterDataWindows, RoomSaveRefusalsAndRename)
{
    addRoom("R1");
    addRoom("R2");
    frmDataRoom w;
    w.show();
    w.cmdNew->click();
    // The name is trimmed before the duplicate check, so " R1 " meets the existing R1.
    w.txtRoomName->setText(" R1 ");
    w.cmdSave->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"The Room you entered is already exist in the database"});
    MessageBox::clearShown();
    w.txtRoomName->clear();
    w.cmdSave->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please enter all data"});

    // A room changes its name without any central permission.
    MessageBox::clearShown();
    // Group renames are refused here, yet the room rename below still passes.
    setGroupUpdate(0);
    choose(w.cbRoom, "R2");
    w.txtRoomName->setText("R3");
    w.txtRoomCapacity->setText("25");
    w.txtRoomDescript->setPlainText("Lab");
    w.cmdSave->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"The selected Room has been successfuly updated"});
    EXPECT_EQ(rooms(), (QStringList{"R1|30|NULL", "R3|25|Lab"}));
    // After the rename the list is refilled, and the renamed room is chosen.
    EXPECT_EQ(w.cbRoom->currentText(), "R3");
}

// Checks that a room linked to a slot cannot be removed while an unused room can.
TEST_F(MasterDataWindows, RoomRemovalRefusedWhenUsed)
{
    const qint32 used = addRoom("R1");
    addRoom("R2");
    const qint32 otherUsed = addRoom("R2", kOtherFaculty);
    // Both this faculty's R1 and the other faculty's R2 are linked to the test slot.
    runOnTimetable(QStringLiteral("insert into Slot_Room (SbjSlot_ID, Room_ID) values (%1, %2), (%1, %3)")
                       .arg(kTestSlot)
                       .arg(used)
                       .arg(otherUsed));
    frmDataRoom w;
    w.show();
    // The check goes by name, but only this faculty's room of that name counts.
    EXPECT_TRUE(w.IsRoomUsedInSlot_Room("R1"));
    EXPECT_FALSE(w.IsRoomUsedInSlot_Room("R2")); // the other faculty's R2 does not count
    w.cmdRemove->setEnabled(true);
    choose(w.cbRoom, "R1");
    w.cmdRemove->click();
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{"This Room has been used at least for one slot. remove action cannot be done."});
    EXPECT_EQ(rooms(), (QStringList{"R1|30|NULL", "R2|30|NULL"}));

    MessageBox::clearShown();
    choose(w.cbRoom, "R2");
    // Answering Yes shows the confirmation and then deletes R2, leaving R1 chosen.
    MessageBox::queueAnswer(MessageBox::Yes);
    w.cmdRemove->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Are you sure you want to remove Room R2?"});
    EXPECT_EQ(rooms(), QStringList{"R1|30|NULL"});
    EXPECT_EQ(w.cbRoom->currentText(), "R1");
}

// Without a choice the room window asks for a room; with R1 chosen it switches the view to
// category "R".
TEST_F(MasterDataWindows, RoomTimetable)
{
    addRoom("R1");
    frmDataRoom w;
    w.show();
    w.cmdDisplayTT->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please select the room"});
    choose(w.cbRoom, "R1");
    w.cmdDisplayTT->click();
    EXPECT_EQ(MainWindowState::viewCategory(), "R");
}

// The Data menu's items and the toolbar's buttons open their windows modally.
TEST_F(MasterDataWindows, MenuItemsAndToolbarButtonsOpenTheWindows)
{
    QStringList opened;
    // Each opened dialog only records its title and is rejected at once, so no window waits for
    // input.
    MessageBox::setModalHandler([&opened](QDialog* dialog) {
        opened << dialog->windowTitle();
        return int(QDialog::Rejected);
    });
    frmMain2& main = frmMain2::instance();
    // The four Data menu items come first, then toolbar buttons 4, 7 and 8, which open the
    // program, group and room windows in that order.
    for (QAction* a : {main.mnProgram, main.mnDtGrp, main.mnDtRoom, main.mnInstructionType,
                       main.tbMainButton[4], main.tbMainButton[7], main.tbMainButton[8]})
        a->trigger();
    EXPECT_EQ(opened,
              (QStringList{"QEL - Data Program", "QEL - Data Group", "QEL - Room", "QEL - Instruction Type",
                           "QEL - Data Program", "QEL - Data Group", "QEL - Room"}));
}

// Two users, each a process of their own, saving the same new group, room or staff number in its
// window at the same moment: one record, and the other user is told by the window that it exists.
TEST_F(MasterDataWindows, TwoUsersSavingOneNewNameMakeOneRecord)
{
    // One row per window: the action name sent to the user processes, the table and column
    // checked, and the refusal text expected from the losing user.
    struct Case {
        const char* action;
        const char* table;
        const char* column;
        const char* refusal;
    };
    const Case cases[] = {
        {"group", "Grp", "Grp", "The Grp you entered is already exist in the database"},
        {"room", "Room", "Room", "The Room you entered is already exist in the database"},
        {"staff", "Staff", "Staff_No", "The Staff you entered is already exist in the database"},
    };
    // Staff rows of this campus and faculty are cleared before and after, since SetUp does not
    // clear that table.
    runOnTimetable(
        QStringLiteral("delete from Staff where campus = %1 and faculty = %2").arg(kCampus).arg(kFaculty));
    TwoUsers users;
    // Both processes log in to the same campus and faculty under TGX and must answer "ok" before
    // any case runs.
    for (int user = 0; user < 2; ++user)
        ASSERT_EQ(
            users.one(user, {"login", QString::number(kCampus), QString::number(kFaculty), "0", "1", "TGX"}),
            "ok");
    for (const Case& c : cases)
        for (int r = 0; r < 25; ++r) {
            const QString name = "ZN" + QString::number(r);
            // Two short names of one staff number.
            const QStringList answers = QLatin1String(c.action) == QLatin1String("staff")
                                            ? users.each({"staff", "ZA" + QString::number(r), name},
                                                         {"staff", "ZB" + QString::number(r), name})
                                            : users.both({c.action, name});
            const std::string said = c.action + (": " + answers.join(" / ")).toStdString();
            // Exactly one row must hold the name, whichever user won.
            EXPECT_EQ(column(QStringLiteral(
                                 "select count(*) from %1 where %2 = '%3' and campus = %4 and faculty = %5")
                                 .arg(c.table, c.column, name)
                                 .arg(kCampus)
                                 .arg(kFaculty))
                          .value(0)
                          .toInt(),
                      1)
                << said;
            // One user reports "saved" and the other "refused" followed by the window's duplicate
            // message.
            EXPECT_EQ(answers.count("saved"), 1) << said;
            EXPECT_EQ(answers.count("refused " + QLatin1String(c.refusal)), 1) << said;
        }
    runOnTimetable(
        QStringLiteral("delete from Staff where campus = %1 and faculty = %2").arg(kCampus).arg(kFaculty));
}

} // namespace
