// The staff window and the comparison window against a real server: the details, the save and its
// messages, Timetable, KS, Close, Synchronize, Add as new staff, Match, Remove staff, Search and the
// printed lists; and a staff member added from the central records logging in.
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "common/SimpleCombo.h"
#include "common/SystemPrinter.h"
#include "common/UserSettings.h"
#include "db/DemoData.h"
#include "editing/afrmStaffSlotStatus.h"
#include "login/aModLogin.h"
#include "login/frmLogin.h"
#include "masterdata/StaffFixture.h"
#include "masterdata/frmDataStaff.h"
#include "masterdata/frmSearchStaff.h"
#include "platform/PrintSurface.h"
#include "support/LoginDriver.h"
#include "view/aModDisplayTT.h"

namespace
{

// Gathers the combo's item texts in display order so a test can compare the whole contents in one
// check; an empty combo gives an empty list, and then indexOf in choose returns -1.
QStringList entries(const SimpleCombo& combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    return texts;
}

// Does the same for a plain list widget. Because i stays below count(), item(i) always points at
// an existing row.
QStringList entries(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

// Fixture that adds three helpers on top of StaffFixture. Every test below uses it either directly
// or through StaffPrint, and they all rely on StaffFixture's addStaff, addCentral, staffRow and
// facultyRows to seed and read the tables.
class StaffWindow : public StaffFixture
{
protected:
    // Picks an entry by its text rather than its position, because the window sorts the combo: in
    // DesignAndDetails ALPHA comes first although it was added second. When the name is missing,
    // ASSERT_GE reports it and returns from this helper, leaving the selection untouched.
    static void choose(SimpleCombo* combo, const QString& name)
    {
        const int index = entries(*combo).indexOf(name);
        ASSERT_GE(index, 0) << name.toStdString();
        // Setting the row of the combo's inner list is what makes the window load the member. The
        // tests then read the details from the boxes.
        combo->list->setCurrentRow(index);
    }

    // Types the three editable fields and presses Save. Recorded messages are cleared first, so
    // the result holds only what this save showed. Several messages are joined with "|", and a
    // save that shows nothing gives an empty string.
    static QString save(frmDataStaff& w, const QString& shortName, const QString& number, const QString& name)
    {
        w.txtShortName->setText(shortName);
        w.txtStaffNo->setText(number);
        w.txtFullName->setText(name);
        MessageBox::clearShown();
        w.cmdSave->click();
        return MessageBox::shownTexts().join("|");
    }

    // A box whose Base colour equals the application's default is what the tests take as showing a
    // loaded member. Before any choice, and after New, the boxes differ from the default.
    static bool paintedAsShown(const QLineEdit* box)
    {
        return box->palette().color(QPalette::Base) == QGuiApplication::palette().color(QPalette::Base);
    }
};

// The member in kOtherFaculty never reaches the combo, which holds only this faculty's short names
// in sorted order.
TEST_F(StaffWindow, DesignAndDetails)
{
    const qint32 id = addStaff({.num = "BETA", .name = "Beta Binti Ali", .no = "T010", .status = "Contract"});
    addStaff({.num = "ALPHA", .name = "Alpha", .no = "T011"});
    addStaff({.num = "ELSEWHERE", .name = "x", .no = "T012", .faculty = kOtherFaculty});
    frmDataStaff w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "QEL - Data Staff");
    EXPECT_EQ(entries(*w.cbStaff), (QStringList{"ALPHA", "BETA"}));
    EXPECT_EQ(w.cbStaff->currentIndex(), -1);
    // "0" is the hidden id whenever no member is loaded, as it is again after New further down.
    EXPECT_EQ(w.txtStaffID->text(), "0");
    EXPECT_FALSE(w.txtStaffID->isVisible());
    EXPECT_EQ(w.txtShortName->maxLength(), 15);
    EXPECT_EQ(w.txtStaffNo->maxLength(), 15);
    for (const QLineEdit* box : {w.txtFacBranch, w.txtJobCategory, w.txtEmploymentStatus})
        EXPECT_TRUE(box->isReadOnly());
    EXPECT_FALSE(w.cmdRemove->isEnabled());
    EXPECT_EQ(w.cmdATA->text(), "KS");
    EXPECT_EQ(w.cmdSynchronise->text(), "Synchronize");
    for (const QLineEdit* box : {w.txtFullName, w.txtFacBranch, w.txtJobCategory, w.txtEmploymentStatus})
        EXPECT_FALSE(paintedAsShown(box));

    // addStaff was not given a branch or a job category for BETA, yet the boxes read "Fakulti
    // Ujian" and "AKADEMIK", so those values come from the stored row.
    choose(w.cbStaff, "BETA");
    EXPECT_EQ(w.txtStaffID->text(), QString::number(id));
    EXPECT_EQ(w.txtShortName->text(), "BETA");
    EXPECT_EQ(w.txtFullName->text(), "Beta Binti Ali");
    EXPECT_EQ(w.txtStaffNo->text(), "T010");
    EXPECT_EQ(w.txtFacBranch->text(), "Fakulti Ujian");
    EXPECT_EQ(w.txtJobCategory->text(), "AKADEMIK");
    EXPECT_EQ(w.txtEmploymentStatus->text(), "Contract");
    for (const QLineEdit* box : {w.txtFullName, w.txtFacBranch, w.txtJobCategory, w.txtEmploymentStatus})
        EXPECT_TRUE(paintedAsShown(box));
    saveShot(w, "data_staff.png");

    // New empties every detail box and resets the id, but the combo keeps BETA as its current
    // text. The combo alone therefore does not show whether a member is being edited.
    w.cmdNew->click();
    EXPECT_EQ(w.txtStaffID->text(), "0");
    for (const QLineEdit* box : {w.txtShortName, w.txtFullName, w.txtStaffNo, w.txtFacBranch,
                                 w.txtJobCategory, w.txtEmploymentStatus})
        EXPECT_TRUE(box->text().isEmpty());
    EXPECT_FALSE(paintedAsShown(w.txtFacBranch));
    EXPECT_EQ(w.cbStaff->currentText(), "BETA");
}

// Save refuses before writing anything. Blanks made only of spaces count as missing, and the
// apostrophe check covers only the short name and the staff number.
TEST_F(StaffWindow, SaveChecksAndMessages)
{
    frmDataStaff w;
    w.show();
    struct Case {
        QString shortName, number, name, message;
    };
    const Case refused[] = {
        {"   ", "T020", "x", "Please enter short name & staff no."},
        {"NEWONE", "  ", "x", "Please enter short name & staff no."},
        {"NEW'ONE", "T020", "x", "Please remove apostrophe (') from short name and staff no."},
        {"NEWONE", "T'020", "x", "Please remove apostrophe (') from short name and staff no."},
    };
    // The short name is streamed into the failure message so a failing case can be told apart from
    // the others.
    for (const Case& c : refused)
        EXPECT_EQ(save(w, c.shortName, c.number, c.name), c.message) << c.shortName.toStdString();
    // None of the four refused saves left a row behind.
    EXPECT_TRUE(facultyRows().isEmpty());

    // An apostrophe in the full name is accepted and stored as typed.
    EXPECT_EQ(save(w, "NEWONE", "T020", "Ann O'Hara"), "The new staff has been successfully saved");
    // facultyRows returns each row as its columns joined by "|". A plain save leaves the columns
    // between the staff number and the first TSX empty.
    EXPECT_EQ(facultyRows(), QStringList{"NEWONE|Ann O'Hara|T020|||TSX||TSX|0"});
    // The new member's id is not read back: nothing is chosen, the boxes keep what was typed and a
    // second Save is a duplicate.
    EXPECT_EQ(entries(*w.cbStaff), QStringList{"NEWONE"});
    // The combo is refilled with the new member but nothing is chosen in it. Because the id stays
    // "0", the next Save inserts again and is refused as a duplicate.
    EXPECT_EQ(w.cbStaff->currentIndex(), -1);
    EXPECT_EQ(w.txtStaffID->text(), "0");
    EXPECT_EQ(w.txtShortName->text(), "NEWONE");
    EXPECT_TRUE(paintedAsShown(w.txtFullName));
    MessageBox::clearShown();
    w.cmdSave->click();
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{"The Staff you entered is already exist in the database"});

    // A read-only user: the edit guard's message, nothing written.
    MainWindowState::setEditStatus(1);
    // Edit status 1 is how these tests make the user read-only. The single remaining row shows
    // that the guard runs before any write.
    EXPECT_EQ(save(w, "GUEST", "T021", "x"),
              "You have no privilege to edit this time table. Please contact your administrator");
    EXPECT_EQ(facultyRows().size(), 1);
}

// The full-name box limits what can be typed to 50 characters. Of 10000 characters typed, 50 stay
// in the box and 50 reach the row.
TEST_F(StaffWindow, OverLongFullNameStopsAtItsWidthOrIsNamedInWords)
{
    frmDataStaff w;
    w.show();
    EXPECT_EQ(save(w, "LONGNAME", "T030", QString(10000, QChar('n'))),
              "The new staff has been successfully saved");
    EXPECT_EQ(w.txtFullName->text().size(), 50);
    EXPECT_EQ(facultyRows(), QStringList{"LONGNAME|" + QString(50, QChar('n')) + "|T030|||TSX||TSX|0"});

    // The central records' name of a staff number is longer than the local column: the field is
    // named in words and nothing is written.
    addCentral("aStaff", "T031", QString(80, QChar('c')), "AKADEMIK", "TSD01", "Full Time");
    // New comes first so this save inserts a member rather than updating LONGNAME. Save takes
    // T031's full name from the central records, and those 80 characters are refused with the
    // field's name.
    w.cmdNew->click();
    EXPECT_EQ(save(w, "CENTRAL", "T031", "x"),
              "The text in \"Full name\" is too long for the database. Please shorten it.");
    EXPECT_EQ(facultyRows().size(), 1);
}

// With a member chosen, Save updates that member. Because T030 exists in the central records, the
// full name is replaced by the central one instead of the typed "Another Name".
TEST_F(StaffWindow, UpdateReselectsWithTheCentralName)
{
    addCentral("aStaff", "T030", "Central Full Name", "PROFESOR", "TSD01", "Full Time");
    addStaff({.num = "AAA", .name = "First", .no = "T031"});
    const qint32 id = addStaff({.num = "MEMBER", .name = "Typed Name", .no = "T032"});
    frmDataStaff w;
    w.show();
    choose(w.cbStaff, "MEMBER");
    EXPECT_EQ(save(w, "MEMBER2", "T030", "Another Name"), "The selected staff has been successfuly updated");
    // The combo is refilled in sorted order and the same member, keeping his id, is chosen again
    // under the new short name.
    EXPECT_EQ(entries(*w.cbStaff), (QStringList{"AAA", "MEMBER2"}));
    EXPECT_EQ(w.cbStaff->currentText(), "MEMBER2");
    EXPECT_EQ(w.txtStaffID->text(), QString::number(id));
    EXPECT_EQ(w.txtFullName->text(), "Central Full Name");
    EXPECT_EQ(w.txtStaffNo->text(), "T030");
    // Status, branch and job category stay as they were.
    EXPECT_EQ(w.txtJobCategory->text(), "AKADEMIK");
}

// Both Timetable and KS refuse to act until a member is chosen, and each shows the same message.
TEST_F(StaffWindow, TimetableAndKsNeedAChoice)
{
    addStaff({.num = "LECT", .name = "Lecturer", .no = "T040"});
    // The teaching-load figure of a staff timetable reads the faculty's number of weeks.
    runOnTimetable("delete from aAdminData where adParam = 'TotalWeek' and campus = 81 and faculty = 82");
    runOnTimetable(
        "insert into aAdminData (adParam, adValue, campus, faculty) values ('TotalWeek', '14', 81, 82)");
    frmDataStaff w;
    w.show();
    for (QPushButton* b : {w.cmdDisplayTT, w.cmdATA}) {
        MessageBox::clearShown();
        b->click();
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please select the staff name"})
            << b->text().toStdString();
    }
    choose(w.cbStaff, "LECT");
    MessageBox::clearShown();
    QString slotStatusFor;
    // Modal dialogs go to this handler instead of waiting for a user. Rejected closes the
    // slot-status dialog without any action, once its two fields have been read.
    MessageBox::setModalHandler([&](QDialog* dialog) -> int {
        if (auto* status = qobject_cast<afrmStaffSlotStatus*>(dialog))
            slotStatusFor = status->txtStaffNum->text() + " " + status->txtstfId->text();
        return QDialog::Rejected;
    });
    w.cmdATA->click();
    // The short name shown in the list, not the staff number.
    EXPECT_EQ(slotStatusFor, "LECT " + w.txtStaffID->text());
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    gRowAutofit = false;
    // The display runs without any message. It switches the main state to category "L" for the
    // chosen short name and leaves the staff window open.
    w.cmdDisplayTT->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_EQ(gRowHeight, 615);
    EXPECT_EQ(MainWindowState::viewCategory(), "L");
    EXPECT_EQ(MainWindowState::staffNum(), "LECT");
    EXPECT_TRUE(w.isVisible());
}

// Saving a member does not touch an open navigator. Only Close refills its staff list, and then
// the new member appears.
TEST_F(StaffWindow, CloseRefillsAnOpenNavigator)
{
    addStaff({.num = "FIRST", .name = "First", .no = "T050"});
    frmNavigator::showNavigator();
    frmNavigator& navigator = frmNavigator::instance();
    EXPECT_EQ(entries(*navigator.lstStaff), QStringList{"FIRST"});
    frmDataStaff w;
    w.show();
    EXPECT_EQ(save(w, "SECOND", "T051", "Second"), "The new staff has been successfully saved");
    EXPECT_EQ(entries(*navigator.lstStaff), QStringList{"FIRST"});
    w.cmdExit->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(entries(*navigator.lstStaff), (QStringList{"FIRST", "SECOND"}));
}

// Remove covers three cases: no choice, an administrator (privilege 3), and an ordinary member,
// with both a refused and an accepted confirmation.
TEST_F(StaffWindow, RemovalOfTheChosenMember)
{
    addStaff({.num = "ADMIN", .name = "Admin", .no = "T060", .privilege = 3});
    const qint32 keep = addStaff({.num = "KEEP", .name = "Keep", .no = "T061"});
    frmDataStaff w;
    w.cmdRemove->setEnabled(true); // designed disabled
    // With nothing chosen, the handler stops at this message before asking anything.
    w.cmdRemove->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please select staff to be removed"});
    choose(w.cbStaff, "ADMIN");
    MessageBox::clearShown();
    w.cmdRemove->click();
    // The confirmation comes before the administrator check. With no answer queued, the question
    // is taken as accepted, as the refusal that follows shows.
    EXPECT_EQ(MessageBox::shownTexts(),
              (QStringList{"Are you sure you want to remove staff ADMIN?",
                           "This Staff is an administrator. remove action cannot be done."}));
    choose(w.cbStaff, "KEEP");
    MessageBox::clearShown();
    // A queued No leaves KEEP's row untouched.
    MessageBox::queueAnswer(MessageBox::No);
    w.cmdRemove->click();
    EXPECT_NE(staffRow(keep), "gone");
    MessageBox::clearShown();
    // Without a queued answer the question passes, so the row is deleted and the success message
    // is the last one shown.
    w.cmdRemove->click();
    EXPECT_EQ(MessageBox::shownTexts().last(), "The selected staff has been successfully removed.");
    EXPECT_EQ(staffRow(keep), "gone");
    // The combo is refilled without KEEP and nothing is chosen in it, while the detail boxes still
    // show the removed member.
    EXPECT_EQ(entries(*w.cbStaff), QStringList{"ADMIN"});
    EXPECT_EQ(w.cbStaff->currentIndex(), -1);
    EXPECT_EQ(w.txtShortName->text(), "KEEP"); // the details keep their text
}

// The comparison window as Synchronize leaves it; handled runs once it is filled.
void synchronize(frmDataStaff& w, const std::function<void(frmSearchStaff&)>& handled)
{
    // The handler catches the comparison window, which Synchronize opens modally, and closes it as
    // rejected after handled has run. It is reset afterwards because the lambda refers to opened
    // and handled, which end with this function.
    bool opened = false;
    MessageBox::setModalHandler([&](QDialog* dialog) {
        auto* search = qobject_cast<frmSearchStaff*>(dialog);
        EXPECT_NE(search, nullptr);
        opened = true;
        if (search)
            handled(*search);
        return int(QDialog::Rejected);
    });
    w.cmdSynchronise->click();
    MessageBox::setModalHandler(nullptr);
    // If Synchronize never opened a dialog, the handler did not run and this check fails.
    EXPECT_TRUE(opened);
}

// Synchronize compares this faculty's members with the central records. It also rewrites the full
// name of a member whose staff number matches, as the last check shows.
TEST_F(StaffWindow, SynchronizeFillsTheComparisonWindow)
{
    addCentral("aStaff", "T070", "CENTRAL SPELLING", "AKADEMIK", "TSD01", "Full Time");
    addCentral("aStaff", "T071", "Zaki Missing", "AKADEMIK", "TSD01", "Full Time");
    const qint32 changed = addStaff({.num = "SPELL", .name = "Central Spelling", .no = "T070"});
    const qint32 unknown = addStaff({.num = "ZAKI", .name = "ZAKI", .no = "S999"});
    frmDataStaff w;
    w.show();

    // A guest's Synchronize changes nothing and opens nothing.
    MainWindowState::setEditStatus(1);
    // Any dialog opened while the user is a guest fails the test.
    MessageBox::setModalHandler([](QDialog*) -> int {
        ADD_FAILURE() << "opened for a guest";
        return QDialog::Rejected;
    });
    w.cmdSynchronise->click();
    EXPECT_EQ(
        MessageBox::shownTexts(),
        QStringList{"You have no privilege to edit this time table. Please contact your administrator"});
    // The refused guest Synchronize left the local spelling in place.
    EXPECT_EQ(staffRow(changed), "SPELL|Central Spelling|T070|Full Time|Fakulti Ujian|TSD01|AKADEMIK|TSX|0");

    MainWindowState::setEditStatus(0);
    synchronize(w, [&](frmSearchStaff& search) {
        EXPECT_EQ(search.windowTitle(), "QEL - Synchronize Staff");
        // Local members whose number is absent centrally are listed as "number : name", with the
        // local staff id as item data. Central entries that are absent locally are listed the same
        // way.
        EXPECT_EQ(entries(*search.lstStaffNotInDoven), QStringList{"S999 : ZAKI"});
        EXPECT_EQ(ListControl(search.lstStaffNotInDoven).itemData(0), unknown);
        EXPECT_EQ(entries(*search.lstStaffNotInQEL), QStringList{"T071 : Zaki Missing"});
        // Match and Remove staff stay hidden, and print option 1 is checked when the window opens.
        EXPECT_FALSE(search.cmdMatch->isVisible());
        EXPECT_FALSE(search.cmdRemoveStaff->isVisible());
        EXPECT_TRUE(search.optPrintStaff[1]->isChecked());
        search.show();
        saveShot(search, "synchronize_staff.png");
    });
    EXPECT_EQ(staffRow(changed), "SPELL|CENTRAL SPELLING|T070|Full Time|Fakulti Ujian|TSD01|AKADEMIK|TSX|0");
}

// Add as new staff copies the chosen central entry into the local table after a confirmation,
// using the staff number as the short name.
TEST_F(StaffWindow, AddAsNewStaff)
{
    addCentral("aStaffPartTime", "T080", "New From Central", "SAMBILAN", "TSD01", "Part Time");
    addStaff({.num = "T081", .name = "Short Name Taken", .no = "T089"});
    frmSearchStaff w;
    w.lstStaffNotInQEL->addItem("T080 : New From Central");
    w.lstStaffNotInQEL->addItem("T081 : Taken Short Name");
    w.cmdAddNewStaff->click();
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{"Please select a staff from List of staff exist in Doven but not exist in QEL"});

    w.lstStaffNotInQEL->setCurrentRow(0);
    MessageBox::clearShown();
    // A queued No adds nothing and keeps the entry in the list.
    MessageBox::queueAnswer(MessageBox::No);
    w.cmdAddNewStaff->click();
    EXPECT_EQ(idOf("T080"), 0);
    EXPECT_EQ(w.lstStaffNotInQEL->count(), 2);

    // Messages were not cleared after the refused attempt, so both confirmations are listed. This
    // time the default answer lets the add go ahead.
    w.cmdAddNewStaff->click();
    EXPECT_EQ(MessageBox::shownTexts(),
              (QStringList{"Are you sure you want to add this staff as a new staff in QEL?",
                           "Are you sure you want to add this staff as a new staff in QEL?"}));
    // The row's status comes from the part-time table the entry was added to, and the added entry
    // leaves the list.
    EXPECT_EQ(staffRow(idOf("T080")),
              "T080|New From Central|T080|Part Time|Fakulti Ujian|TSX|SAMBILAN|TSX|0");
    EXPECT_EQ(entries(*w.lstStaffNotInQEL), QStringList{"T081 : Taken Short Name"});

    // A refused add says why and keeps the entry.
    w.lstStaffNotInQEL->setCurrentRow(0);
    MessageBox::clearShown();
    w.cmdAddNewStaff->click();
    EXPECT_EQ(MessageBox::shownTexts().last(), "The Staff you entered is already exist in the database");
    EXPECT_EQ(entries(*w.lstStaffNotInQEL), QStringList{"T081 : Taken Short Name"});

    // A guest adds nothing.
    addCentral("aStaff", "T082", "Guest Try", "AKADEMIK", "TSD01", "Full Time");
    w.lstStaffNotInQEL->addItem("T082 : Guest Try");
    w.lstStaffNotInQEL->setCurrentRow(1);
    MainWindowState::setEditStatus(1);
    // The guest's click writes no row and keeps the entry.
    w.cmdAddNewStaff->click();
    EXPECT_EQ(idOf("T082"), 0);
    EXPECT_EQ(w.lstStaffNotInQEL->count(), 2);
}

// Match and Remove staff are driven directly here, although the comparison window hides them. The
// list is filled the way Synchronize would fill it.
TEST_F(StaffWindow, MatchAndRemoveStaffDesignedInvisible)
{
    addCentral("aStaff", "T090", "Matched Name", "AKADEMIK", "TSD01", "Full Time");
    const qint32 local = addStaff({.num = "LOCAL", .name = "Local Name", .no = "S990"});
    const qint32 teaching = addStaff({.num = "TEACH", .name = "Teach", .no = "S991"});
    const qint32 gone = addStaff({.num = "GONE", .name = "Gone", .no = "S992"});
    runOnTimetable(
        QStringLiteral("insert into Slot_Staff (sstId, SbjSlot_ID, Staff_ID) values ('T1', 990101, %1)")
            .arg(teaching));
    frmSearchStaff w;
    // Each entry carries the local staff id as item data, as Synchronize stores it.
    for (const auto& [text, id] :
         {std::pair{QString("S990 : Local Name"), local}, std::pair{QString("S991 : Teach"), teaching},
          std::pair{QString("S992 : Gone"), gone}})
        ListControl(w.lstStaffNotInDoven).addItem(text, id);
    w.lstStaffNotInQEL->addItem("T090 : Matched Name");

    w.cmdMatch->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please choose both staff you want to match."});
    w.lstStaffNotInDoven->setCurrentRow(0);
    w.lstStaffNotInQEL->setCurrentRow(0);
    MessageBox::clearShown();
    // After the confirmation, the local row takes the central full name, number, status, branch
    // code and job category, but keeps its short name LOCAL. The matched entry leaves both lists.
    w.cmdMatch->click();
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{"Are you sure you want to replace the details of Local Name(S990) with Matched "
                          "Name(T090)"});
    EXPECT_EQ(staffRow(local), "LOCAL|Matched Name|T090|Full Time|Fakulti Ujian|TSD01|AKADEMIK|TSX|0");
    EXPECT_EQ(entries(*w.lstStaffNotInDoven), (QStringList{"S991 : Teach", "S992 : Gone"}));
    EXPECT_EQ(w.lstStaffNotInQEL->count(), 0);

    MessageBox::clearShown();
    w.lstStaffNotInDoven->setCurrentRow(-1);
    w.cmdRemoveStaff->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please select the staff you want to remove"});
    w.lstStaffNotInDoven->setCurrentRow(0);
    MessageBox::clearShown();
    // A member with at least one slot in Slot_Staff is refused.
    w.cmdRemoveStaff->click();
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{"This Staff has been assigned at least one slot. remove action cannot be done."});
    w.lstStaffNotInDoven->setCurrentRow(1);
    MessageBox::clearShown();
    // A member without slots is deleted without any question or message.
    w.cmdRemoveStaff->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()); // no question, no message
    EXPECT_EQ(staffRow(gone), "gone");
    EXPECT_EQ(entries(*w.lstStaffNotInDoven), QStringList{"S991 : Teach"});
    // The slot row inserted for TEACH is removed so it does not stay in the shared timetable data.
    runOnTimetable("delete from Slot_Staff where SbjSlot_ID = 990101");
}

// Search refuses a word made only of spaces. It then finds matches in both aStaff and
// aStaffPartTime, each shown as "number : name : faculty".
TEST_F(StaffWindow, SearchTheCentralRecords)
{
    addCentral("aStaff", "T100", "Searchable Person", "PROFESOR", "TSD02", "Full Time");
    addCentral("aStaffPartTime", "T101", "Searchable Tutor", "SAMBILAN", "TSD01", "Part Time");
    frmSearchStaff w;
    w.txtSearchWord->setText("   ");
    w.cmdSearch->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please insert a search name."});
    w.txtSearchWord->setText("Searchable");
    w.cmdSearch->click();
    EXPECT_EQ(entries(*w.lstSearchResult), (QStringList{"T100 : Searchable Person : Fakulti Lain",
                                                        "T101 : Searchable Tutor : Fakulti Ujian"}));
}

// Sends every print made during a test to a recording surface. The printer is set after the base
// setup and cleared before the base teardown.
class StaffPrint : public StaffWindow
{
protected:
    void SetUp() override
    {
        StaffWindow::SetUp();
        setSystemPrinter(&rec);
    }
    void TearDown() override
    {
        setSystemPrinter(nullptr);
        StaffWindow::TearDown();
    }

    // The texts printed from the first column title on.
    QStringList table() const
    {
        // Keeps only the texts from the "No." column title on, so the header lines above the table
        // do not enter the comparison.
        QStringList texts;
        for (const auto& op : rec.texts())
            texts << op.text;
        return texts.mid(texts.indexOf("No."));
    }

    // The recording surface is a member of the fixture, so it lives as long as the test that
    // prints into it.
    RecordingSurface rec;
};

// Each print option gives its own header, followed by the same five column titles and the rows of
// the chosen list. Each print makes one finished document.
TEST_F(StaffPrint, TheFourLists)
{
    addCentral("aStaff", "T110", "Central Only", "AKADEMIK", "TSD01", "Full Time");
    addStaff({.num = "ZAKI", .name = "ZAKI", .no = "S999", .status = "Contract", .job = "PENSYARAH"});
    frmSearchStaff w;
    const QStringList titles = {"No.", "Staff No.", "Staff Name", "Job Cat.", "Employ. Status"};
    struct Case {
        int option;
        QString header;
        QStringList row;
    };
    const Case cases[] = {
        {0,
         "List of staff exist in QEL but not exist in Doven (TSX)",
         {"1", "S999", "ZAKI", "PENSYARAH", "Contract"}},
        {1,
         "List of staff exist in Doven but not exist in QEL (TSX)",
         {"1", "T110", "Central Only", "AKADEMIK", "Full Time"}},
        {2, "List of all staff in Doven (TSX)", {"1", "T110", "Central Only", "AKADEMIK", "Full Time"}},
        {3, "List of all staff in QEL (TSX)", {"1", "S999", "ZAKI", "PENSYARAH", "Contract"}},
    };
    for (const Case& c : cases) {
        // The recording is cleared for each option, so the header is the first text and the
        // document count stays at 1.
        rec.clear();
        w.optPrintStaff[c.option]->setChecked(true);
        w.cmdPrintAllStaff->click();
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
        ASSERT_FALSE(rec.texts().isEmpty());
        const RecordingSurface::Op header = rec.texts().first();
        EXPECT_EQ(header.text, c.header);
        EXPECT_TRUE(header.bold);
        EXPECT_EQ(header.fontSize, 12);
        EXPECT_EQ(table().mid(0, 10), titles + c.row) << c.option;
        EXPECT_EQ(rec.endedDocuments(), 1);
    }
    // The staff number's column starts after the 500 twips of "No." and the left margin.
    for (const auto& op : rec.texts()) {
        if (op.text == "S999") {
            EXPECT_EQ(op.x, 400 + 500 + 40);
        }
    }
}

// A staff member added from the central records logs in with his staff number as password, as a
// guest of the faculty.
TEST_F(StaffWindow, AddedStaffLogsIn)
{
    // This test runs on the demo campus and faculty with branch code EC. cleanUp deletes any T9001
    // row both before and after, so reruns start from the same state.
    gCampusId = DemoData::kMainCampus;
    gFacultyId = DemoData::kCivilFaculty;
    setFacultyBranchCode("EC");
    const auto cleanUp = [] {
        runOnTimetable(
            QStringLiteral("delete from Staff where Staff_Num = 'T9001' and campus = %1 and faculty = %2")
                .arg(DemoData::kMainCampus)
                .arg(DemoData::kCivilFaculty));
    };
    cleanUp();
    addCentral("aStaff", "T9001", "Login Tester", "AKADEMIK", "JKA01", "Full Time");
    {
        frmSearchStaff w;
        w.lstStaffNotInQEL->addItem("T9001 : Login Tester");
        w.lstStaffNotInQEL->setCurrentRow(0);
        // With no question queued, the add goes through and the entry leaves the list.
        w.cmdAddNewStaff->click();
        EXPECT_EQ(w.lstStaffNotInQEL->count(), 0);
    }
    saveSetting("QEL", "Local", "facultyBranchCode", "EC");
    {
        frmLogin login;
        // An empty result from typeLogin is taken as a login with no refusal. The main window's
        // title then names the user and the Locked status.
        EXPECT_EQ(typeLogin(login, "T9001", "T9001"), "");
        EXPECT_TRUE(frmMain2::instance().windowTitle().contains("User=T9001 Status=Locked"))
            << frmMain2::instance().windowTitle().toStdString();
    }
    aModLogin::destroyLoginWindow();
    cleanUp();
}

// The Data menu item and toolbar button 6 each open the staff window modally. The handler records
// each title and closes the window as rejected.
TEST_F(StaffWindow, DataMenuAndToolbarOpenTheWindow)
{
    QStringList opened;
    MessageBox::setModalHandler([&opened](QDialog* dialog) {
        opened << dialog->windowTitle();
        return int(QDialog::Rejected);
    });
    frmMain2& main = frmMain2::instance();
    main.mnDtStaff->trigger();
    main.tbMainButton[6]->trigger();
    EXPECT_EQ(opened, (QStringList{"QEL - Data Staff", "QEL - Data Staff"}));
}

} // namespace
