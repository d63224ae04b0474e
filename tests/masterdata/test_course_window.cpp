// The course window against a real server: the course list and details, the approval gate, the
// coordinator list, the designed-invisible New, Save and Remove, the equivalent codes with their
// messages, Timetable, Group Details, Close and the main window's ways in.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>

#include "common/SimpleCombo.h"
#include "masterdata/MasterDataFixture.h"
#include "masterdata/frmDataCourse.h"
#include "masterdata/frmGrpDtl.h"
#include "view/MainWindowState.h"
#include "view/aModDisplayTT.h"
#include "view/frmMain2.h"
#include "view/frmNavigator.h"

namespace
{
// A second faculty id next to kFaculty, for staff who must not show up in the window's coordinator
// list. SetUp clears the staff of both faculties on kCampus.
constexpr qint16 kOtherFaculty = 83;

// Collects the texts of a list widget in row order. An empty list gives an empty QStringList,
// which the tests compare directly with expected lists.
QStringList listEntries(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

// Each test starts from a schema with no ZW courses, no equivalent codes beginning with Q or q, no
// staff of either faculty on kCampus, and an editable timetable.
class CourseWindow : public MasterDataWindowFixture
{
protected:
    void SetUp() override
    {
        MasterDataWindowFixture::SetUp();
        // Courses whose code starts with ZW belong to these tests. Deleting them first keeps rows
        // left by an aborted run out of the lists that are compared.
        runOnReference("delete from subject where Sbj_Code like 'ZW%'");
        // Both letter cases are deleted because the tests store codes exactly as typed, for
        // example "QA1" and "qa1" for one course.
        runOnTimetable("delete from aEquivalentCode where ecEqCrsCode like 'Q%' or ecEqCrsCode like 'q%'");
        runOnTimetable(QStringLiteral("delete from Staff where campus = %1 and faculty in (%2, %3)")
                           .arg(kCampus)
                           .arg(kFaculty)
                           .arg(kOtherFaculty));
        // Edit status 0 lets Save and the equivalent-code buttons write. Tests that switch to 1
        // check the read-only path, and resetting it here keeps that from reaching the next test.
        MainWindowState::setEditStatus(0);
    }

    void TearDown() override
    {
        // A test may open the single group details window, so it is destroyed before the base
        // teardown. The next test then opens a fresh one.
        frmGrpDtl::destroyInstance();
        MasterDataWindowFixture::TearDown();
        // The ZW courses are deleted again after the base teardown, so the shared reference table
        // keeps no test course between runs.
        runOnReference("delete from subject where Sbj_Code like 'ZW%'");
    }

    // Inserts a course into the reference database with 3 credit hours and registration open, and
    // returns its new Sbj_ID. A coordinator of 0 stands for none.
    static qint32 addCourse(const QString& code, const QString& status, qint32 coordinator = 0,
                            const QString& name = "Course")
    {
        // The id is the highest Sbj_ID plus one, or 1 on an empty table through coalesce. For
        // example, ids up to 57 give 58.
        const qint32 id =
            column("select coalesce(max(Sbj_ID), 0) + 1 from `" + settings().referenceDb + "`.subject")
                .first()
                .toInt();
        // Code, name and status go through quoteSql, so any quote in them stays part of the value.
        // The empty status used by the approval test is stored as an empty string.
        runOnReference(QStringLiteral("insert into subject (Sbj_ID, Sbj_Code, Sbj_Name, Crd_Hrs, crsstfId, "
                                      "crsOpenForReg, status) values (%1, %2, %3, 3, %4, 1, %5)")
                           .arg(id)
                           .arg(modMain::quoteSql(code), modMain::quoteSql(name))
                           .arg(coordinator)
                           .arg(modMain::quoteSql(status)));
        return id;
    }

    // Adds a staff row with privilege 0 on kCampus and the given faculty. It returns the largest
    // Staff_ID, which the tests use as the id of the row just added.
    static qint32 addStaff(const QString& shortName, const QString& name, qint16 faculty = kFaculty)
    {
        runOnTimetable(QStringLiteral("insert into Staff (Staff_Num, Name, stfPrivilege, campus, faculty) "
                                      "values (%1, %2, 0, %3, %4)")
                           .arg(modMain::quoteSql(shortName), modMain::quoteSql(name))
                           .arg(kCampus)
                           .arg(faculty));
        return column("select max(Staff_ID) from Staff").first().toInt();
    }

    // Reads back every ZW course as "code|name|hours|coordinator|open", ordered by code, so one
    // list comparison checks the whole table. For example, a fresh course reads
    // "ZW401|Course|3|0|1".
    static QStringList courses()
    {
        return column(
            "select concat(Sbj_Code, '|', Sbj_Name, '|', Crd_Hrs, '|', crsstfId, '|', crsOpenForReg) "
            "from `" +
            settings().referenceDb + "`.subject where Sbj_Code like 'ZW%' order by Sbj_Code");
    }

    // Returns the stored equivalent codes of one course id, sorted by ecEqCrsCode under the
    // column's own collation.
    static QStringList equivalents(qint32 courseId)
    {
        return column(QStringLiteral("select ecEqCrsCode from aEquivalentCode where ecCrsId = %1 order by "
                                     "ecEqCrsCode")
                          .arg(courseId));
    }

    // The window's own test courses, in list order.
    static QStringList ours(const SimpleCombo& combo)
    {
        // Keeps only entries beginning with ZW, in combo order, so courses from other rows of the
        // shared table don't affect the comparison.
        return entries(combo).filter(QRegularExpression("^ZW"));
    }

    // Adds an equivalent code typed into the input box; the texts shown.
    static QStringList addEq(frmDataCourse& w, const QString& typed)
    {
        // Clearing first makes the result hold only this click's boxes. The queued text is what
        // the input box answers, so on the normal path the first returned text is the prompt
        // itself.
        MessageBox::clearShown();
        MessageBox::queueInput(typed);
        w.cmdAddEqCode->click();
        return MessageBox::shownTexts();
    }
};

// Checks the window as designed at opening, then the filling of the Course tab when a course is
// chosen.
TEST_F(CourseWindow, DesignListsAndCoordinators)
{
    const qint32 ann = addStaff("B01", "Ann Bee");
    addStaff("A01", "Zed Ay");
    // This staff member belongs to kOtherFaculty, so the coordinator combo holds only "Not
    // Available" and the two staff of kFaculty, three entries in all.
    addStaff("C01", "Elsewhere", kOtherFaculty);
    const qint32 id = addCourse("ZW101", "APPROVED", ann, "Bridges");
    addCourse("ZW102", "APPROVED");

    frmDataCourse w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "QEL - Course Data");
    ASSERT_EQ(w.sstCourse->count(), 2);
    EXPECT_EQ(w.sstCourse->tabText(0), "Course");
    EXPECT_EQ(w.sstCourse->tabText(1), "Equivalent Course code");
    EXPECT_EQ(w.sstCourse->currentIndex(), 0);
    // New, Save and Remove exist but are hidden by design. Later tests reach their behaviour by
    // clicking them directly.
    for (QPushButton* b : {w.cmdNew, w.cmdSave, w.cmdRemove})
        EXPECT_FALSE(b->isVisible());
    EXPECT_FALSE(w.cmdRemove->isEnabled());
    EXPECT_TRUE(w.cmdDisplayTT->isEnabled());
    EXPECT_TRUE(w.cmdGrpDtl->isEnabled());
    // Before any course is chosen, the id box reads 0 and both tabs' lists are already filled.
    EXPECT_EQ(w.txtSbjId->text(), "0");
    EXPECT_EQ(w.txtCourseCode->maxLength(), 6);
    EXPECT_EQ(w.txtCrdHrs->maxLength(), 2);
    EXPECT_EQ(w.fraEqCode->title(), "List of equivalent code");
    EXPECT_EQ(w.cmdExit->text(), "Close");

    // Both lists hold every course of the shared table, ids as item data.
    EXPECT_EQ(entries(*w.cbCrs), entries(*w.cbcrsForEqvCode));
    EXPECT_EQ(ours(*w.cbCrs), (QStringList{"ZW101", "ZW102"}));
    const int index = entries(*w.cbCrs).indexOf("ZW101");
    // ListControl gives the item data of an entry, which holds the course's Sbj_ID.
    EXPECT_EQ(ListControl(*w.cbCrs).itemData(index), id);

    // "Not Available" first, then the faculty's staff by short name.
    ASSERT_EQ(w.cbCoordinator->count(), 3);
    EXPECT_EQ(w.cbCoordinator->itemText(0), "Not Available");
    EXPECT_EQ(w.cbCoordinator->itemData(0).toInt(), 0);
    // "Zed Ay" comes before "Ann Bee" because the order follows the short names A01 and B01, not
    // the full names.
    EXPECT_EQ(w.cbCoordinator->itemText(1), "Zed Ay");
    EXPECT_EQ(w.cbCoordinator->itemText(2), "Ann Bee");
    EXPECT_EQ(w.cbCoordinator->itemData(2).toInt(), ann);

    // Choosing a course fills every box of the Course tab from its row. An approved course also
    // shows no message box.
    choose(w.cbCrs, "ZW101");
    EXPECT_EQ(w.txtCourseCode->text(), "ZW101");
    EXPECT_EQ(w.txtCrsName->toPlainText(), "Bridges");
    EXPECT_EQ(w.txtCrdHrs->text(), "3");
    EXPECT_EQ(w.txtSbjId->text(), QString::number(id));
    EXPECT_EQ(w.txtStatus->text(), "APPROVED");
    EXPECT_TRUE(w.chkOpenForReg->isChecked());
    EXPECT_EQ(w.cbCoordinator->currentText(), "Ann Bee");
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    saveShot(w, "data_course.png");
}

// Coordinator 0 selects the "Not Available" entry at index 0. A coordinator id that is not in the
// combo, here staff of another faculty, leaves nothing selected, so the index is -1.
TEST_F(CourseWindow, CoordinatorNotAvailableOrUnknown)
{
    const qint32 elsewhere = addStaff("C01", "Elsewhere", kOtherFaculty);
    addCourse("ZW201", "APPROVED", 0);
    addCourse("ZW202", "APPROVED", elsewhere);
    frmDataCourse w;
    choose(w.cbCrs, "ZW201");
    EXPECT_EQ(w.cbCoordinator->currentIndex(), 0);
    EXPECT_EQ(w.cbCoordinator->currentText(), "Not Available");
    choose(w.cbCrs, "ZW202");
    EXPECT_EQ(w.cbCoordinator->currentIndex(), -1);
}

TEST_F(CourseWindow, ApprovalGate)
{
    struct Case {
        const char* status;
        bool approved;
    };
    // The status check ignores letter case, so "approved" passes like "APPROVED". "Pending" and
    // the empty status are refused.
    const Case cases[] = {{"Pending", false}, {"approved", true}, {"", false}, {"APPROVED", true}};
    for (const Case& c : cases)
        addCourse(QStringLiteral("ZW3%1").arg(&c - cases), c.status);

    frmDataCourse w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        MessageBox::clearShown();
        choose(w.cbCrs, QStringLiteral("ZW3%1").arg(&c - cases));
        EXPECT_EQ(w.cmdDisplayTT->isEnabled(), c.approved);
        EXPECT_EQ(w.cmdGrpDtl->isEnabled(), c.approved);
        // An approved course enables both buttons silently. Any other status disables them and
        // shows exactly one Information box titled "Info".
        if (c.approved) {
            EXPECT_TRUE(MessageBox::shown().isEmpty());
        } else {
            ASSERT_EQ(MessageBox::shown().size(), 1);
            EXPECT_EQ(MessageBox::shown()[0].text, "Only approved courses in Vessa are allowed");
            EXPECT_EQ(MessageBox::shown()[0].title, "Info");
            EXPECT_EQ(MessageBox::shown()[0].kind, MessageBox::Information);
        }
    }
}

TEST_F(CourseWindow, NewAndSaveDirectly)
{
    const qint32 ann = addStaff("B01", "Ann Bee");
    addCourse("ZW401", "APPROVED");
    frmDataCourse w;
    choose(w.cbCrs, "ZW401");
    // The open-for-registration box is unchecked before New and is kept through it. That is why
    // the saved course's open flag reads 0.
    w.chkOpenForReg->setChecked(false);
    w.cmdNew->click();
    EXPECT_EQ(w.txtSbjId->text(), "0");
    EXPECT_TRUE(w.txtCourseCode->text().isEmpty());
    EXPECT_TRUE(w.txtCrsName->toPlainText().isEmpty());
    EXPECT_TRUE(w.txtCrdHrs->text().isEmpty());
    EXPECT_EQ(w.cbCoordinator->currentText(), "Not Available");
    EXPECT_EQ(w.txtStatus->text(), "APPROVED"); // kept
    // New clears the code, name, hours and coordinator but leaves the list on ZW401. The id box
    // goes back to 0, so the next Save inserts.
    EXPECT_EQ(w.cbCrs->currentText(), "ZW401");

    const auto save = [&w] {
        MessageBox::clearShown();
        w.cmdSave->click();
        return MessageBox::shownTexts();
    };
    // Hours made of a blank count as missing data, so the first refusal is "Please enter all
    // data". The blanks around the code are dropped, since the row stored later reads "ZW402".
    w.txtCourseCode->setText(" ZW402 ");
    w.txtCrdHrs->setText(" ");
    w.txtCrsName->setPlainText("Roads");
    EXPECT_EQ(save(), QStringList{"Please enter all data"});
    w.txtCrdHrs->setText("x");
    // Non-numeric hours give the integer message. Neither refusal writes anything: the table still
    // holds only ZW401.
    EXPECT_EQ(save(), QStringList{"Please enter integer only for credit hours"});
    EXPECT_EQ(courses(), QStringList{"ZW401|Course|3|0|1"});

    w.txtCrdHrs->setText("4");
    w.cbCoordinator->setCurrentIndex(w.cbCoordinator->findText("Ann Bee"));
    // The saved course is chosen again, through the gate: a new course has no approval yet.
    const QString gate = "Only approved courses in Vessa are allowed";
    EXPECT_EQ(save(), (QStringList{gate, "The new Course has been successfully saved"}));
    // Ann's Staff_ID is stored as crsstfId, and the open flag is 0 from the box unchecked before
    // New.
    EXPECT_EQ(courses(), (QStringList{"ZW401|Course|3|0|1", "ZW402|Roads|4|" + QString::number(ann) + "|0"}));
    EXPECT_EQ(w.cbCrs->currentText(), "ZW402");
    // Both course lists are refilled after an insert, so the equivalent tab can offer the new
    // course at once.
    EXPECT_EQ(ours(*w.cbcrsForEqvCode), (QStringList{"ZW401", "ZW402"}));

    // The course is shown again from the table: an update of the same id.
    w.txtCrsName->setPlainText(QString(60, 'n'));
    // The name box stops at kCrsNameLength characters, so 60 typed characters are cut down to that
    // length.
    EXPECT_EQ(w.txtCrsName->toPlainText().size(), frmDataCourse::kCrsNameLength);
    w.txtCrsName->setPlainText("Roads II");
    // The id box now holds the saved course's id, so this Save updates that row instead of
    // inserting a second one.
    EXPECT_EQ(save(), (QStringList{gate, "The selected Course has been successfuly updated"}));
    EXPECT_EQ(courses().last(), "ZW402|Roads II|4|" + QString::number(ann) + "|0");

    // A new course under a code that exists is refused in words and writes nothing.
    w.cmdNew->click();
    w.txtCourseCode->setText("ZW401");
    w.txtCrsName->setPlainText("Copy");
    w.txtCrdHrs->setText("2");
    // A new course under a code that already exists is refused. The count stays at 2 and ZW401's
    // row is unchanged.
    EXPECT_EQ(save(), QStringList{"The Course you entered is already exist in the database"});
    EXPECT_EQ(courses().size(), 2);
    EXPECT_EQ(courses().first(), "ZW401|Course|3|0|1");

    // A read-only timetable stops before anything is checked.
    MainWindowState::setEditStatus(1);
    w.txtCourseCode->setText("ZW409");
    // Exactly one box appears and no row is added. The text of that box is not fixed by this test.
    EXPECT_EQ(save().size(), 1);
    EXPECT_EQ(courses().size(), 2);
}

TEST_F(CourseWindow, RemoveDirectly)
{
    addCourse("ZW501", "APPROVED");
    addCourse("ZW502", "APPROVED");
    const qint32 used = addCourse("ZW503", "APPROVED");
    runOnTimetable(
        QStringLiteral("insert into aEquivalentCode (ecCrsId, ecEqCrsCode) values (%1, 'QX1')").arg(used));
    frmDataCourse w;
    w.cmdRemove->setEnabled(true); // designed disabled: its behaviour is reached directly
    // With nothing chosen, Remove shows only its request for a course. No question is asked.
    w.cbCrs->setCurrentIndex(-1);
    MessageBox::clearShown();
    w.cmdRemove->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please select a Course to be removed"});

    // A course in use is refused with the class's message, before any question.
    choose(w.cbCrs, "ZW503");
    MessageBox::clearShown();
    w.cmdRemove->click();
    EXPECT_EQ(
        MessageBox::shownTexts(),
        QStringList{"The selected course is being used in the slot data. Remove action cannot be done."});

    // No keeps the course.
    runOnTimetable(QStringLiteral("delete from aEquivalentCode where ecCrsId = %1").arg(used));
    MessageBox::clearShown();
    // The queued No answers the confirmation, so all three courses stay.
    MessageBox::queueAnswer(MessageBox::No);
    w.cmdRemove->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Are you sure you want to remove the selected course?"});
    EXPECT_EQ(courses().size(), 3);

    // Removing the last entry chooses the new last one.
    const int last = w.cbCrs->count() - 1;
    ASSERT_EQ(w.cbCrs->itemText(last), "ZW503");
    // This click has no No queued and removes ZW503, as the lists below show.
    w.cmdRemove->click();
    EXPECT_EQ(ours(*w.cbCrs), (QStringList{"ZW501", "ZW502"}));
    // If ZW503 stood at index 9, the list now chooses index 8, ZW502, and the Course tab shows
    // that course.
    EXPECT_EQ(w.cbCrs->currentIndex(), last - 1);
    EXPECT_EQ(w.cbCrs->currentText(), "ZW502");
    EXPECT_EQ(w.txtCourseCode->text(), "ZW502");
}

TEST_F(CourseWindow, EquivalentCodeMessagesInOrder)
{
    const qint32 id = addCourse("ZW601", "APPROVED");
    addCourse("ZW602", "APPROVED");
    frmDataCourse w;
    // The second tab holds the equivalent-code list and its Add and Remove buttons.
    w.sstCourse->setCurrentIndex(1);

    MessageBox::clearShown();
    // Without a chosen course, Add shows its request, which ends in a blank, and opens no input
    // box.
    w.cmdAddEqCode->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please select the course code "});

    choose(w.cbcrsForEqvCode, "ZW601");
    // Choosing a course names it in the frame title and lists its codes. The list is empty because
    // SetUp deleted every Q code.
    EXPECT_EQ(w.fraEqCode->title(), "List of equivalent code for ZW601");
    EXPECT_EQ(w.lstEqCode->count(), 0);

    // A cancelled box (empty answer) or blanks stop without a message.
    EXPECT_EQ(addEq(w, ""), QStringList{"Please enter the equivalent course code use want to use"});
    EXPECT_EQ(MessageBox::shown()[0].title, "Enter New equivalent Course Code");
    EXPECT_EQ(MessageBox::shown()[0].kind, MessageBox::Input);
    // Blanks alone count as no answer: only the prompt is shown.
    EXPECT_EQ(addEq(w, "  ").size(), 1);

    const QString prompt = "Please enter the equivalent course code use want to use";
    // The comparison with the course code ignores letter case, so "zw601" is refused against
    // ZW601.
    EXPECT_EQ(addEq(w, "zw601"),
              (QStringList{prompt, "The equivalent code cannot be similar to the course code"}));
    EXPECT_EQ(addEq(w, "QA1"),
              (QStringList{prompt, "The new equivalent course has been successfully added to the database"}));
    EXPECT_EQ(listEntries(*w.lstEqCode), QStringList{"QA1"});
    // An exact repeat is refused with a message that names the course.
    EXPECT_EQ(
        addEq(w, "QA1"),
        (QStringList{prompt, "This course code is already exist in the list of equivalent code for ZW601"}));
    // Another letter case or a blank is another code, stored as typed.
    EXPECT_EQ(addEq(w, "qa1 ").last(),
              "The new equivalent course has been successfully added to the database");
    EXPECT_EQ(equivalents(id), (QStringList{"QA1", "qa1"}));
    // Brackets around the value, read under the binary collation, show that "qa1 " is stored with
    // its trailing blank and lower case. The sorted listing does not show that.
    EXPECT_EQ(column(QStringLiteral("select concat('[', ecEqCrsCode, ']') from aEquivalentCode where ecCrsId "
                                    "= %1 and ecEqCrsCode = 'qa1 ' collate utf8mb4_bin")
                         .arg(id)),
              QStringList{"[qa1 ]"});

    // Removal: a choice first, then the question.
    MessageBox::clearShown();
    // With no row chosen, the message comes first and no question is asked.
    w.lstEqCode->setCurrentRow(-1);
    w.cmdRemoveEqCode->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please select the equivalent code you want to remove"});
    MessageBox::clearShown();
    w.lstEqCode->setCurrentRow(listEntries(*w.lstEqCode).indexOf("QA1"));
    // Answering No keeps both codes in the table.
    MessageBox::queueAnswer(MessageBox::No);
    w.cmdRemoveEqCode->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Are you sure you want to remove this equivalent code?"});
    EXPECT_EQ(equivalents(id).size(), 2);
    // The second click has no No queued, so it removes the chosen row, QA1.
    w.cmdRemoveEqCode->click();
    // Only the code chosen goes: "qa1 " differs from it as typed.
    EXPECT_EQ(listEntries(*w.lstEqCode), QStringList{"qa1 "});
    EXPECT_EQ(equivalents(id), QStringList{"qa1"});

    // Another course shows its own codes; a read-only timetable adds nothing.
    choose(w.cbcrsForEqvCode, "ZW602");
    EXPECT_EQ(w.lstEqCode->count(), 0);
    MainWindowState::setEditStatus(1);
    // The read-only status stops the click before the input box opens. So the single box shown is
    // not the prompt.
    EXPECT_EQ(addEq(w, "QB1").size(), 1);
    EXPECT_NE(MessageBox::shownTexts().first(), prompt);
}

TEST_F(CourseWindow, OverLongTextIsCutOrNamedInWords)
{
    const qint32 id = addCourse("ZW611", "APPROVED");
    frmDataCourse w;
    // The course name box holds what its column holds.
    w.txtCrsName->setPlainText(QString(10000, QChar('c')));
    // 10000 typed characters are cut to 50, the width of the name column.
    EXPECT_EQ(w.txtCrsName->toPlainText().size(), 50);

    // Should a code longer than its column reach the save, it is named in words, and nothing is
    // added.
    w.sstCourse->setCurrentIndex(1);
    choose(w.cbcrsForEqvCode, "ZW611");
    const QString prompt = "Please enter the equivalent course code use want to use";
    // The boxes aren't shown here, so the whole 10000-character answer reaches the save. There it
    // is refused with the length message, and nothing is stored or listed.
    EXPECT_EQ(
        addEq(w, QString(10000, QChar('E'))),
        (QStringList{prompt, "The text in \"Equivalent course code\" is too long for the database. Please "
                             "shorten it."}));
    EXPECT_TRUE(equivalents(id).isEmpty());
    EXPECT_EQ(w.lstEqCode->count(), 0);

    // The input box itself, shown and typed into key by key, stops taking text at the column's
    // width, as the window's other boxes do: what it shows is what is stored.
    MessageBox::setShowBoxes(true);
    // The scope guard turns the real boxes off again when the test ends, whatever path it ends by.
    const auto restore = qScopeGuard([] { MessageBox::setShowBoxes(false); });
    EXPECT_EQ(addEq(w, "QE1234567'"),
              (QStringList{prompt, "The new equivalent course has been successfully added to the database"}));
    // Of the typed "QE1234567'", the box takes only six characters, so "QE1234" is stored and the
    // quote is never reached. List and table agree.
    EXPECT_EQ(equivalents(id), QStringList{"QE1234"});
    EXPECT_EQ(listEntries(*w.lstEqCode), QStringList{"QE1234"});
}

TEST_F(CourseWindow, EquivalentTabKeepsItsCourseWhenTheListsAreRefilled)
{
    const qint32 id = addCourse("ZW701", "APPROVED");
    runOnTimetable(
        QStringLiteral("insert into aEquivalentCode (ecCrsId, ecEqCrsCode) values (%1, 'QC1')").arg(id));
    frmDataCourse w;
    choose(w.cbcrsForEqvCode, "ZW701");
    // A Save on the Course tab refills both course lists. The equivalent tab must keep its chosen
    // course, its title and its codes through that refill.
    w.cmdNew->click();
    w.txtCourseCode->setText("ZW702");
    w.txtCrsName->setPlainText("New");
    w.txtCrdHrs->setText("3");
    w.cmdSave->click();
    EXPECT_EQ(w.cbcrsForEqvCode->currentText(), "ZW701");
    EXPECT_EQ(w.fraEqCode->title(), "List of equivalent code for ZW701");
    EXPECT_EQ(listEntries(*w.lstEqCode), QStringList{"QC1"});
    // Removes the code added for this test so it doesn't remain for later runs.
    runOnTimetable(QStringLiteral("delete from aEquivalentCode where ecCrsId = %1").arg(id));
}

TEST_F(CourseWindow, TimetableAndGroupDetailsNeedACourse)
{
    addCourse("ZW801", "APPROVED");
    frmDataCourse w;
    w.show();
    // The row-height globals are set before the clicks. 255 and 615 are the values each path is
    // expected to leave in gRowHeight.
    gRowAutofit = true;
    gRowHeight = 0;
    w.cmdGrpDtl->click();
    // Group Details without a course only asks for one. Display Timetable asks in its own words.
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please select a course"});
    MessageBox::clearShown();
    w.cmdDisplayTT->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please select the Course."});
    EXPECT_EQ(gRowHeight, 255);

    MessageBox::clearShown();
    gRowAutofit = false;
    choose(w.cbCrs, "ZW801");
    w.cmdDisplayTT->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_EQ(gRowHeight, 615);
    // Display Timetable records category "C" and an item naming the course in the main window
    // state. The course window stays open.
    EXPECT_EQ(MainWindowState::viewCategory(), "C");
    EXPECT_TRUE(MainWindowState::viewItem().contains("ZW801"));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(CourseWindow, GroupDetailsOpensTheCoursesGroups)
{
    const qint32 id = addCourse("ZW811", "APPROVED");
    QStringList opened;
    // The handler records each modal dialog's title and rejects it at once, so the test never
    // waits on a dialog.
    MessageBox::setModalHandler([&opened](QDialog* dialog) {
        opened << dialog->windowTitle();
        return int(QDialog::Rejected);
    });
    frmDataCourse w;
    choose(w.cbCrs, "ZW811");
    w.cmdGrpDtl->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_EQ(opened, QStringList{"QEL - Group Details"});
    // After the rejection the single group window still exists, filled with the chosen course's
    // code and id.
    ASSERT_TRUE(frmGrpDtl::exists());
    EXPECT_EQ(frmGrpDtl::instance().lblCrsCode->text(), "ZW811");
    EXPECT_EQ(frmGrpDtl::instance().txtCrsId->text(), QString::number(id));
}

TEST_F(CourseWindow, CloseRefillsTheNavigatorsCourses)
{
    addCourse("ZW901", "APPROVED");
    frmNavigator::showNavigator();
    frmNavigator& navigator = frmNavigator::instance();
    EXPECT_GE(navigator.cbSbj->findText("ZW901"), 0);
    frmDataCourse w;
    w.show();
    w.cmdNew->click();
    w.txtCourseCode->setText("ZW902");
    w.txtCrsName->setPlainText("New");
    w.txtCrdHrs->setText("3");
    w.cmdSave->click();
    // A Save alone leaves the navigator's course list as it was. Only Close refills it, so ZW902
    // appears after Close.
    EXPECT_LT(navigator.cbSbj->findText("ZW902"), 0);
    w.cmdExit->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_GE(navigator.cbSbj->findText("ZW902"), 0);
}

TEST_F(CourseWindow, MenuItemAndToolbarButtonOpenTheWindow)
{
    QStringList opened;
    MessageBox::setModalHandler([&opened](QDialog* dialog) {
        opened << dialog->windowTitle();
        return int(QDialog::Rejected);
    });
    frmMain2& main = frmMain2::instance();
    main.mndtCourse->trigger();
    // The Course menu item and toolbar button 5 each open the window modally once. The handler
    // therefore records its title twice.
    main.tbMainButton[5]->trigger();
    EXPECT_EQ(opened, (QStringList{"QEL - Course Data", "QEL - Course Data"}));
}

} // namespace
