// The Navigator: its load, the selection and its invariants, the view buttons, mini timetables,
// the room filter, the slot form's buttons, the error trap of its handlers, and its life beside the
// main window.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include "SlotFixture.h"
#include "common/ListControl.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "common/SimpleCombo.h"
#include "common/SlotPalette.h"
#include "common/Twips.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modErrorTrap.h"
#include "editing/EditState.h"
#include "editing/aModCopyPaste.h"
#include "editing/aModDispDataUpdate.h"
#include "view/aModDisplayTT.h"
#include "view/frmMain2.h"
#include "view/frmNavigator.h"
#include "view/frmSmallTT1.h"

#ifndef QEL_SCREENSHOT_DIR
// Default folder for the composed screenshot when the build defines none; it is a relative path,
// so the image lands under the directory the test binary runs in.
#define QEL_SCREENSHOT_DIR "screenshots"
#endif

namespace
{

// Fourteen period names on a 12-hour clock, so "8.00" and "9.00" each occur twice; times() writes
// them as tmName and the start and end pickers are expected to echo them in row order.
const char* const kHourNames[] = {"8.00", "9.00", "10.00", "11.00", "12.00", "1.00", "2.00",
                                  "3.00", "4.00", "5.00",  "6.00",  "7.00",  "8.00", "9.00"};
// The day list expected in cbDay for every DayStart value shown here except "1";
// DayListFollowsDayStart expects this order for "0" and for "2".
const QStringList kMondayFirst{"ISNIN", "SELASA", "RABU", "KHAMIS", "JUMAAT", "SABTU", "AHAD"};
// The day list expected only when the DayStart row holds "1".
const QStringList kSundayFirst{"AHAD", "ISNIN", "SELASA", "RABU", "KHAMIS", "JUMAAT", "SABTU"};
// The only message expected from Insert while the main window's txtEditStatus holds "1".
const char* const kNoPrivilege =
    "You have no privilege to edit this time table. Please contact your administrator";

// Collects a list widget's texts in row order, so a whole list can be compared in one EXPECT_EQ
// and a failure prints every line.
QStringList lines(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The same for an ordinary combo box, in item order.
QStringList entries(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// The same for a SimpleCombo picker, read through its own count and itemText.
QStringList entries(const SimpleCombo* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Runs pending deleteLater deletions now, so a window that was closed or destroyed is really gone
// before the next check; without it, exists() or a fresh nav() could still see the old window.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each test starts with no Navigator built, a known set of staff, groups, rooms, one course and
// one type, fourteen hour periods, and an empty record of shown messages.
class Navigator : public SlotFixture
{
protected:
    void SetUp() override
    {
        SlotFixture::SetUp();
        // The periods and message handling are reset before any window is built, because the
        // Navigator reads the periods and settings when it is first asked for.
        clearTimes();
        MessageBox::clearShown();
        MessageBox::setModalHandler(nullptr);
        // chkRowAutoFit loads from this global, so LoadsItsDesign can expect it unchecked.
        gRowAutofit = false;
        frmMain2::instance().lstSlotNum->addItem("0");

        // Staff B is created before A, and room B before A, so a picker sorted by number lists
        // NV-A first although its id is higher; X1 is both a staff number and a group name to test
        // that the selection keys on category as well as text.
        m_staffB = staff("NV-B", "Badrul bin Hassan");
        m_staffA = staff("NV-A", "Aminah binti Musa");
        m_staffX = staff("X1", "Xavier anak Jalong");
        m_grpX = group("X1");
        m_grpG2 = group("G2");
        m_roomB = room("R-B");
        m_roomA = room("R-A");
        m_roomC = room("R-C");
        m_course = course("NVC101");
        m_type = type("NV");
        // Without a DayStart row cbDay stays empty; tests that need a day call setDayStart first.
        setting("TotalWeek", "14");
        times(14);
    }

    void TearDown() override
    {
        // Mini windows, the Navigator and then the main window go first, and their deferred
        // deletions run, before the shared data is torn down under them.
        unloadAllMiniTTWindows();
        frmNavigator::destroyInstance();
        frmMain2::destroyInstance();
        flushDeletes();
        // Any error still pending from a test is handled here, before the shown messages are
        // cleared for the next test.
        modErrorTrap::doReportError();
        MessageBox::clearShown();
        clearTimes();
        SlotFixture::TearDown();
    }

    // Only this campus's period rows go, so rows of other campuses are left alone.
    void clearTimes() { sql(QString("delete from aTime where campus = %1").arg(kCampus)); }

    // The first `count` hour periods of the demo's day; the last with its own name and length.
    void times(int count, const QString& lastName = {}, const QString& lastLength = "60")
    {
        // Rebuilds the periods from scratch, so calling it twice never stacks rows.
        clearTimes();
        for (int i = 0; i < count; ++i) {
            // Example: times(14, "12.00", "60") writes rows 1 to 13 as 8.00 through 8.00 and row
            // 14 as 12.00, all 60 minutes long; i % 14 keeps rows past the fourteenth inside
            // kHourNames.
            const bool last = i == count - 1;
            sql(QString(
                    "insert into aTime (tmId, tmName, tmStart, tmLength, campus, faculty) values (%1, %2, "
                    "'00', %3, %4, %5)")
                    .arg(i + 1)
                    .arg(text(last && !lastName.isEmpty() ? lastName
                                                          : QString::fromLatin1(kHourNames[i % 14])))
                    .arg(text(last ? lastLength : QStringLiteral("60")))
                    .arg(kCampus)
                    .arg(kFaculty));
        }
    }

    void setDayStart(const QString& value)
    {
        // The old row always goes first, so at most one DayStart row exists for the campus.
        sql(QString("delete from aAdminData where adParam = 'DayStart' and campus = %1").arg(kCampus));
        // A null string leaves no row at all; an empty or non-numeric string is still written, as
        // FailingLoadIsReportedAsFormLoad does with "x".
        if (!value.isNull())
            setting("DayStart", value);
    }

    // A fresh Navigator, loaded from the data as it is now.
    static frmNavigator& reload()
    {
        // Destroying first forces instance() to build and load a new window, so it sees data
        // changed since the last load.
        frmNavigator::destroyInstance();
        return frmNavigator::instance();
    }

    static frmNavigator& nav() { return frmNavigator::instance(); }
    static frmMain2& main() { return frmMain2::instance(); }

    static void choose(SimpleCombo* picker, const QString& name)
    {
        // An empty name clears the choice; otherwise the exact entry is chosen. The ASSERT catches
        // a name that is not in the picker, but it only leaves this helper, so the calling test
        // goes on with the failure recorded.
        picker->setCurrentIndex(name.isEmpty() ? -1 : entries(picker).indexOf(name));
        ASSERT_EQ(picker->currentText(), name);
    }

    static void choose(QComboBox* combo, int index) { combo->setCurrentIndex(index); }

    // Chooses each name in its picker and presses ">>".
    static void select(std::initializer_list<std::pair<const char*, const char*>> items)
    {
        frmNavigator& w = nav();
        for (const auto& [category, name] : items) {
            const QString c = QString::fromLatin1(category);
            // "L" means staff, "G" group, and any other letter room.
            SimpleCombo* picker = c == "L" ? w.lstStaff : c == "G" ? w.lstGrp : w.lstRoom;
            QPushButton* add = c == "L" ? w.cmdSelDataStaff : c == "G" ? w.cmdSelDataGrp : w.cmdSelDataRoom;
            choose(picker, QString::fromLatin1(name));
            add->click();
        }
    }

    static void selectLine(int row)
    {
        // Current row and selection are both set; Remove and the line-based view buttons act on
        // the chosen line, and after a Remove no line is chosen until this runs again.
        nav().lstSelData->setCurrentRow(row);
        nav().lstSelData->item(row)->setSelected(true);
    }

    // Every line of the selection has its category and one equal line in its twin list, and the
    // twin lists hold nothing else.
    static void expectInvariants()
    {
        const frmNavigator& w = nav();
        // Counts are asserted equal first, so the loop below can index the category list by each
        // selection row.
        ASSERT_EQ(w.lstSelData->count(), w.lstSelDataCat->count());
        QStringList staffTwin, grpTwin, roomTwin;
        // Names are sorted into the twin a category names, in selection order, then each twin is
        // compared whole, so a missing, extra or reordered twin line fails.
        for (int i = 0; i < w.lstSelData->count(); ++i) {
            const QString category = w.lstSelDataCat->item(i)->text();
            const QString name = w.lstSelData->item(i)->text();
            (category == "L" ? staffTwin : category == "G" ? grpTwin : roomTwin) << name;
            EXPECT_TRUE(category == "L" || category == "G" || category == "R") << category.toStdString();
        }
        EXPECT_EQ(lines(w.lstStaffSel), staffTwin);
        EXPECT_EQ(lines(w.lstGrpSel), grpTwin);
        EXPECT_EQ(lines(w.lstRoomSel), roomTwin);
    }

    // Fills the slot form completely and validly.
    static void fillForm()
    {
        frmNavigator& w = nav();
        // Day index 1 exists only once a DayStart row is set; start index 2 and end index 4 keep
        // start before end, and weight 1.5 is numeric, so every check of Insert passes.
        select({{"L", "NV-A"}});
        w.cbSbj->setCurrentIndex(w.cbSbj->findText("NVC101"));
        w.cbDay->setCurrentIndex(1);
        w.cbStart->setCurrentIndex(2);
        w.cbEnd->setCurrentIndex(4);
        w.cbWeightPerHr->setEditText("1.5");
    }

    // Makes the timetable connection fail on its next statement.
    static void breakTimetableConnection()
    {
        // gDBName is not restored here; the fixture's own setup and teardown govern it between
        // tests.
        gDBName = "nv_no_such_database";
        // Closing the open connection makes the next statement reconnect with the bad name.
        ModData::closeTimetableConnection();
    }

    // Ids returned by the fixture when the rows were made; tests use them to check picker item
    // data and to build slots.
    int m_staffA = 0, m_staffB = 0, m_staffX = 0, m_grpX = 0, m_grpG2 = 0, m_roomA = 0, m_roomB = 0,
        m_roomC = 0;
    int m_course = 0, m_type = 0;
};

TEST_F(Navigator, LoadsItsDesign)
{
    const frmNavigator& w = nav();
    EXPECT_EQ(w.windowTitle(), "QEL - Navigator");
    EXPECT_EQ(w.parentWidget(), &main());
    EXPECT_TRUE(w.isWindow());
    EXPECT_FALSE(w.isModal());
    // A fixed size: the minimum and maximum sizes are equal.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_FALSE(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    // The view buttons stand in one row, left to right; Close at the bottom right.
    const QList<QPushButton*> row{w.cmdCrsTT,     w.cmdMultipleTT, w.cmdCompositeTT,
                                  w.cmdTimeTable, w.cmdATA,        w.cmdGrpDtl};
    const QStringList captions{"Course TT",     "Multiple TT", "Composite TT",
                               "Individual TT", "KS",          "Group Details"};
    for (int i = 0; i < row.size(); ++i) {
        EXPECT_EQ(row[i]->text(), captions[i]);
        EXPECT_EQ(row[i]->y(), row[0]->y());
        if (i > 0) {
            // Each button starts at or after the previous one's right edge, so no two overlap.
            EXPECT_GT(row[i]->x(), row[i - 1]->x() + row[i - 1]->width() - 1);
        }
    }
    EXPECT_EQ(w.cmdExit->text(), "Close");
    // Close lies wholly below the Navigator frame and in the right half of the window.
    EXPECT_GT(w.cmdExit->y(), w.fraNavigator->y() + w.fraNavigator->height() - 1);
    EXPECT_GT(w.cmdExit->x(), w.width() / 2);

    EXPECT_EQ(w.fraNavigator->title(), "Navigator");
    EXPECT_EQ(w.fraDisplayOption->title(), "Display Option");
    EXPECT_EQ(w.chkRowAutoFit->text(), "Use Row Autofit");
    EXPECT_FALSE(w.chkRowAutoFit->isChecked()); // as gRowAutofit
    const QList<QLabel*> labels{w.lblSbj, w.lblDay, w.lblStart, w.lblEnd, w.lblInstrType, w.lblWeightPerHr};
    const QStringList labelTexts{
        "Course:", "Day:", "Start Slot:", "End Slot:", "Instr. Type:", "Weight / Hr:"};
    for (int i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i]->text(), labelTexts[i]);

    ASSERT_EQ(w.SSTab->count(), 3);
    EXPECT_EQ(w.SSTab->tabText(0), "Staff");
    EXPECT_EQ(w.SSTab->tabText(1), "Group");
    EXPECT_EQ(w.SSTab->tabText(2), "Room");
    // The Room tab is open after the load.
    EXPECT_EQ(w.SSTab->currentIndex(), 2);
    for (const QPushButton* add : {w.cmdSelDataStaff, w.cmdSelDataGrp, w.cmdSelDataRoom})
        EXPECT_EQ(add->text(), ">>");
    EXPECT_EQ(w.cmdFilter->text(), "Filter OFF");
    EXPECT_EQ(w.cmdRemove->text(), "Remove");
    EXPECT_EQ(w.cmdClear->text(), "Clear");
    EXPECT_EQ(w.cmdNewSlot->text(), "New Slot");
    EXPECT_FALSE(w.cmdNewSlot->isEnabled());
    EXPECT_EQ(w.cmdInsert->text(), "Insert");
    // The category list and the three twin lists are hidden bookkeeping beside the visible
    // selection.
    for (const QListWidget* hidden : {w.lstSelDataCat, w.lstStaffSel, w.lstGrpSel, w.lstRoomSel})
        EXPECT_TRUE(hidden->isHidden());

    // Pickers: staff sorted by number, groups and rooms in the procedure's order, each with its id.
    EXPECT_EQ(entries(w.lstStaff), (QStringList{"NV-A", "NV-B", "X1"}));
    // The staff picker carries each person's id as item data, matched by position after sorting.
    EXPECT_EQ(ListControl(*w.lstStaff).itemData(0), m_staffA);
    EXPECT_EQ(ListControl(*w.lstStaff).itemData(1), m_staffB);
    EXPECT_EQ(entries(w.lstGrp), (QStringList{"G2", "X1"}));
    EXPECT_EQ(ListControl(*w.lstGrp).itemData(1), m_grpX);
    EXPECT_EQ(entries(w.lstRoom), (QStringList{"R-A", "R-B", "R-C"}));
    EXPECT_EQ(ListControl(*w.lstRoom).itemData(0), m_roomA);
    const int course = w.cbSbj->findText("NVC101");
    ASSERT_GE(course, 0);
    EXPECT_EQ(w.cbSbj->itemData(course).toInt(), m_course);
    // The course list is filled but no course is chosen.
    EXPECT_EQ(w.cbSbj->currentIndex(), -1);

    // Entry fields: instruction type "S" and weight "1" proposed; day, start and end unchosen.
    EXPECT_EQ(w.cbInstrType->currentText(), "S");
    EXPECT_EQ(entries(w.cbWeightPerHr), (QStringList{"1", "0"}));
    EXPECT_EQ(w.cbWeightPerHr->currentText(), "1");
    // SetUp wrote no DayStart row, so the day list is empty rather than defaulting to one order.
    EXPECT_EQ(entries(w.cbDay), QStringList{}); // no DayStart row for this faculty
    EXPECT_EQ(w.cbStart->currentIndex(), -1);
    EXPECT_EQ(w.cbEnd->currentIndex(), -1);

    const QList<QAction*> popup = w.mnStaffMenu->actions();
    // Two entries, a separator, then two more; the Timetable entry is a submenu with Individual
    // and Composite.
    ASSERT_EQ(popup.size(), 4);
    EXPECT_EQ(popup[0]->text(), "Timetable");
    EXPECT_TRUE(popup[1]->isSeparator());
    EXPECT_EQ(popup[2]->text(), "Print Timetable");
    EXPECT_EQ(popup[3]->text(), "ATA");
    const QList<QAction*> timetable = w.mnTimetable->menu()->actions();
    ASSERT_EQ(timetable.size(), 2);
    EXPECT_EQ(timetable[0]->text(), "Individual");
    EXPECT_EQ(timetable[1]->text(), "Composite");
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
}

TEST_F(Navigator, DayListFollowsDayStart)
{
    struct Case {
        QString dayStart; // null: no row
        QStringList days;
    };
    // Each case rewrites the DayStart row and reloads, so the previous case's list cannot leak
    // into the next.
    const Case cases[] = {{QString(), {}}, {"1", kSundayFirst}, {"0", kMondayFirst}, {"2", kMondayFirst}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dayStart.isNull() ? "no row" : c.dayStart.toStdString());
        setDayStart(c.dayStart);
        const frmNavigator& w = reload();
        EXPECT_EQ(entries(w.cbDay), c.days);
        EXPECT_EQ(w.cbDay->currentIndex(), -1);
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    }
}

TEST_F(Navigator, PeriodLabels)
{
    const QStringList starts{"8.00", "9.00", "10.00", "11.00", "12.00", "1.00", "2.00",
                             "3.00", "4.00", "5.00",  "6.00",  "7.00",  "8.00", "9.00"};
    struct Case {
        int rows;
        QString lastName;
        QString lastLength;
        QStringList labels;
        const char* why;
    };
    // The list holds one label more than the periods used: the end of the fourteenth. With 60
    // minutes after 9.00 that is 10.00, with 50 it is 9.50, with 90 it is 10.30; a last period
    // named 12.00 ends at 1.00, and 13 rows give no closing label.
    const Case cases[] = {
        {14, {}, "60", starts + QStringList{"10.00"}, "the end of the 14th period closes the list"},
        {13, {}, "60", starts.mid(0, 13), "no closing label with fewer rows"},
        {14, {}, "50", starts + QStringList{"9.50"}, "a last period under an hour ends within its hour"},
        {14, {}, "90", starts + QStringList{"10.30"}, "a last period over an hour"},
        {14, "12.00", "60", starts.mid(0, 13) + QStringList{"12.00", "1.00"},
         "the 12-hour clock of the titles"},
        {16, {}, "60", starts + QStringList{"10.00"}, "rows after the 14th are ignored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // times() replaces every row, so each case starts from exactly c.rows periods.
        times(c.rows, c.lastName, c.lastLength);
        const frmNavigator& w = reload();
        EXPECT_EQ(entries(w.cbStart), c.labels);
        EXPECT_EQ(entries(w.cbEnd), c.labels);
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    }
}

TEST_F(Navigator, SelectionRules)
{
    frmNavigator& w = nav();
    // The window is shown so that mouse clicks on the picker lists reach real viewport geometry.
    frmNavigator::showNavigator();
    struct Step {
        const char* action; // ">>" or "dbl" on a tab, or "remove"
        const char* category;
        const char* name;    // "" chooses nothing
        const char* message; // "" none
    };
    // The steps run in order on one window and build on each other; duplicates are refused within
    // a category only, so staff X1 and group X1 both go in.
    const Step steps[] = {
        {">>", "L", "", "Please select the staff name"},
        {">>", "G", "", "Please select the Group name"},
        {">>", "R", "", "Please select the Room name"},
        {"dbl", "L", "", ""}, // a double-click beside the entries chooses nothing and adds nothing
        {"remove", "", "", "Please select the data you want to remove"},
        {">>", "L", "X1", ""},
        {"dbl", "L", "X1", "The staff you have selected already exist in the list"},
        {"dbl", "G", "X1", ""}, // the same text as a group is another item
        {">>", "G", "X1", "The Group you have selected already exist in the list"},
        {">>", "R", "R-B", ""},
        {"dbl", "R", "R-B", "The Room you have selected already exist in the list"},
        {"dbl", "L", "NV-A", ""},
        {">>", "G", "G2", ""},
    };
    for (const Step& s : steps) {
        // Message records are cleared per step, so each step is judged by what it alone showed.
        SCOPED_TRACE(std::string(s.action) + " " + s.category + " " + s.name);
        MessageBox::clearShown();
        const QString c = QString::fromLatin1(s.category);
        SimpleCombo* picker = c == "L" ? w.lstStaff : c == "G" ? w.lstGrp : w.lstRoom;
        const QString action = QString::fromLatin1(s.action);
        if (action == "remove") {
            w.cmdRemove->click();
        } else if (action == ">>") {
            choose(picker, QString::fromLatin1(s.name));
            (c == "L" ? w.cmdSelDataStaff : c == "G" ? w.cmdSelDataGrp : w.cmdSelDataRoom)->click();
        } else {
            choose(picker, QString::fromLatin1(s.name));
            // The picker's tab is opened first; a double-click on a hidden tab's list would not
            // land on its items.
            w.SSTab->setCurrentWidget(picker->parentWidget());
            // An empty name finds no item, so the click goes near the bottom-left of the viewport,
            // where no entry lies, to prove that such a double-click adds nothing.
            const QListWidgetItem* item = picker->list->findItems(s.name, Qt::MatchExactly).value(0);
            const QPoint at = item ? picker->list->visualItemRect(item).center()
                                   : QPoint(5, picker->list->viewport()->height() - 3);
            // A double-click begins with a click, as the user's does.
            QTest::mouseClick(picker->list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(picker->list->viewport(), Qt::LeftButton, {}, at);
        }
        // A message string starting with its terminator means no box is expected.
        const QStringList expected = *s.message ? QStringList{QString::fromLatin1(s.message)} : QStringList{};
        EXPECT_EQ(MessageBox::shownTexts(), expected);
        expectInvariants();
    }
    // Five lines from seven attempts: the four refused steps and the empty double-click added
    // nothing.
    EXPECT_EQ(lines(w.lstSelData), (QStringList{"X1", "X1", "R-B", "NV-A", "G2"}));
    EXPECT_EQ(lines(w.lstSelDataCat), (QStringList{"L", "G", "R", "L", "G"}));
    // The line just added is the selected one.
    EXPECT_EQ(w.lstSelData->currentRow(), 4);
    EXPECT_TRUE(w.lstSelData->item(4)->isSelected());

    // Removing the group X1 leaves the staff X1 and its twin.
    MessageBox::clearShown();
    // Row 1 is the group X1; the staff X1 with the same text must survive its removal.
    selectLine(1);
    w.cmdRemove->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    expectInvariants();
    EXPECT_EQ(lines(w.lstSelData), (QStringList{"X1", "R-B", "NV-A", "G2"}));
    EXPECT_EQ(lines(w.lstStaffSel), (QStringList{"X1", "NV-A"}));
    EXPECT_EQ(lines(w.lstGrpSel), (QStringList{"G2"}));
    // No line is selected after a removal.
    w.cmdRemove->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please select the data you want to remove"});
    EXPECT_EQ(w.lstSelData->count(), 4);

    // Clear empties the selection, its category list and all three twins together.
    w.cmdClear->click();
    for (const QListWidget* list : {w.lstSelData, w.lstSelDataCat, w.lstStaffSel, w.lstGrpSel, w.lstRoomSel})
        EXPECT_EQ(list->count(), 0);
}

TEST_F(Navigator, TypingInAPickerChoosesOnlyAnExactEntry)
{
    frmNavigator& w = nav();
    // A partial text chooses nothing; the picker changes only when the typed text matches an entry
    // exactly.
    QTest::keyClicks(w.lstStaff->edit, "NV-");
    EXPECT_EQ(w.lstStaff->currentIndex(), -1);
    QTest::keyClicks(w.lstStaff->edit, "B");
    EXPECT_EQ(w.lstStaff->currentText(), "NV-B");
    w.cmdSelDataStaff->click();
    EXPECT_EQ(lines(w.lstSelData), QStringList{"NV-B"});

    // The entry fields count only a chosen entry; typing its exact text chooses it.
    w.cbSbj->setEditText("NVC10");
    // Typing a prefix of the course leaves the course unchosen, which Insert later treats as no
    // course.
    EXPECT_EQ(w.cbSbj->currentIndex(), -1);
    w.cbSbj->setEditText("NVC101");
    EXPECT_EQ(w.cbSbj->currentText(), "NVC101");
    EXPECT_EQ(w.cbSbj->currentIndex(), w.cbSbj->findText("NVC101"));
}

TEST_F(Navigator, ViewButtonsWithoutAChoice)
{
    frmNavigator& w = nav();
    // A value set beforehand, so any view that ran would show as a changed KS figure.
    main().lblAtaNum->setText("7.5");
    struct Case {
        QPushButton* button;
        const char* message;
    };
    // With nothing chosen every view button and the filter show exactly one message each and stop.
    const Case cases[] = {
        {w.cmdTimeTable, "Please select the staff, room or group name"},
        {w.cmdCrsTT, "Please select the course"},
        {w.cmdCompositeTT, "Please select the staff, room or group name"},
        {w.cmdMultipleTT, "Please select the item to be displayed."},
        {w.cmdATA, "Please select a staff"},
        {w.cmdGrpDtl, "Please select course code."},
        {w.cmdFilter, "Please select day, start and end slot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        MessageBox::clearShown();
        c.button->click();
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{QString::fromLatin1(c.message)});
    }
    // Nothing on the main window changed.
    EXPECT_EQ(main().txtCatItem->text(), "0");
    EXPECT_EQ(main().lblAtaNum->text(), "7.5");
    EXPECT_EQ(main().lstCompositeItem->count(), 0);
    EXPECT_EQ(main().lstCompositeCat->count(), 0);
    EXPECT_EQ(w.cmdFilter->text(), "Filter OFF");
    EXPECT_EQ(frmSmallTT1::kCells, 98); // no mini window either:
    // Mini windows are kept in slots 1 to kMiniTTWindowCount; all stay empty.
    for (int n = 1; n <= kMiniTTWindowCount; ++n)
        EXPECT_TRUE(gMiniTTWindows[n].isNull());

    // KS with a group or room line selected asks for a staff member; with a staff line it asks nothing.
    select({{"G", "G2"}, {"R", "R-A"}, {"L", "NV-A"}});
    for (int row : {0, 1}) {
        MessageBox::clearShown();
        selectLine(row);
        w.cmdATA->click();
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please select a staff"});
    }
    MessageBox::clearShown();
    selectLine(2);
    w.cmdATA->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    // Group Details with a course asks nothing.
    w.cbSbj->setCurrentIndex(w.cbSbj->findText("NVC101"));
    w.cmdGrpDtl->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    // The filter needs all three of day, start and end.
    setDayStart("0");
    frmNavigator& fresh = reload();
    fresh.cbStart->setCurrentIndex(1);
    fresh.cbEnd->setCurrentIndex(3);
    fresh.cmdFilter->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please select day, start and end slot"});
    EXPECT_EQ(fresh.cmdFilter->text(), "Filter OFF");
}

TEST_F(Navigator, IndividualTimetables)
{
    // Staff A: one slot of 3 periods with weight 1.5 (KS 4.5) with group G2 in room R-A.
    slot(1, m_course, 0, 2, 5, m_type, 1.5, {{m_staffA}}, {m_grpG2}, {m_roomA});
    // A second slot for G2 on another day, with no room, so the group view shows two slot labels
    // and the room view one.
    slot(2, m_course, 3, 0, 2, m_type, 1, {{m_staffB}}, {m_grpG2}, {});
    frmNavigator& w = nav();
    select({{"L", "NV-A"}, {"G", "G2"}, {"R", "R-A"}});
    struct Case {
        int row;
        const char* category;
        const char* caption;
        const char* ks;
        int labels;
    };
    // Only the staff view computes a KS figure; the group and room views show 0.
    const Case cases[] = {
        {0, "L", "Aminah binti Musa", "4.5", 1},
        {1, "G", "G2", "0", 2},
        {2, "R", "R-A", "0", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        MessageBox::clearShown();
        selectLine(c.row);
        w.cmdTimeTable->click();
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
        EXPECT_EQ(main().txtCatItem->text(), c.category);
        EXPECT_EQ(main().lblTimeTableFor->text(), c.caption);
        EXPECT_EQ(main().lblAtaNum->text(), c.ks);
        // A staff view names the staff member; the others leave the number as it was.
        EXPECT_EQ(main().txtStaffNum->text(), "NV-A");
        EXPECT_EQ(main().lstAddressSlot->count(), c.labels);
        EXPECT_EQ(gRowHeight, aModDisplayTT::kRowHeightFixed);
    }
    // The popup's "Individual" does the same; row autofit gives the small rows.
    w.chkRowAutoFit->click();
    EXPECT_TRUE(gRowAutofit);
    selectLine(0);
    w.mnIndividualTT->trigger();
    EXPECT_EQ(main().txtCatItem->text(), "L");
    EXPECT_EQ(main().lblTimeTableFor->text(), "Aminah binti Musa");
    EXPECT_EQ(gRowHeight, aModDisplayTT::kRowHeightAutofit);
    // Clicking again restores the global, so later tests start from fixed rows.
    w.chkRowAutoFit->click();
    EXPECT_FALSE(gRowAutofit);
}

TEST_F(Navigator, CourseTimetable)
{
    slot(1, m_course, 0, 2, 5, m_type, 1, {{m_staffA}}, {m_grpG2}, {m_roomA});
    slot(2, m_course, 3, 0, 2, m_type, 1, {{m_staffB}}, {}, {});
    // Set beforehand so the course view's reset to 0 is visible.
    main().lblAtaNum->setText("4.5");
    frmNavigator& w = nav();
    w.cbSbj->setCurrentIndex(w.cbSbj->findText("NVC101"));
    // Checking by code also sets autofit, as the expected row height after the view shows.
    w.chkRowAutoFit->setChecked(true);
    w.cmdCrsTT->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(main().txtCatItem->text(), "C");
    EXPECT_EQ(main().lblTimeTableFor->text(), "NVC101");
    EXPECT_EQ(main().lblAtaNum->text(), "0");
    EXPECT_EQ(main().lstAddressSlot->count(), 2);
    EXPECT_EQ(gRowHeight, aModDisplayTT::kRowHeightAutofit);
}

TEST_F(Navigator, CompositeTimetable)
{
    // Three slots, each touching exactly one of the three selected items, so the composite shows
    // three labels.
    slot(1, m_course, 0, 2, 5, m_type, 1.5, {{m_staffA}}, {}, {});
    slot(2, m_course, 1, 0, 2, m_type, 1, {{m_staffB}}, {m_grpG2}, {});
    slot(3, m_course, 2, 0, 2, m_type, 1, {}, {}, {m_roomA});
    frmNavigator& w = nav();
    main().lblAtaNum->setText("4.5");
    select({{"L", "NV-A"}, {"G", "G2"}, {"R", "R-A"}});
    w.cmdCompositeTT->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(main().txtCatItem->text(), "CP");
    EXPECT_EQ(main().lblAtaNum->text(), "0");
    // The caption joins the selected names with ", " in selection order.
    EXPECT_EQ(main().lblTimeTableFor->text(), "NV-A, G2, R-A");
    EXPECT_EQ(lines(main().lstCompositeItem), (QStringList{"NV-A", "G2", "R-A"}));
    EXPECT_EQ(lines(main().lstCompositeCat), (QStringList{"L", "G", "R"}));
    EXPECT_EQ(main().lstAddressSlot->count(), 3);
    // The composite-view flag is not left set after the view is drawn.
    EXPECT_FALSE(gCompositeView);

    // The popup's "Composite" shows the selection as it is now.
    w.cmdClear->click();
    select({{"R", "R-A"}, {"L", "NV-B"}});
    w.mnCompositeTT->trigger();
    EXPECT_EQ(main().lblTimeTableFor->text(), "R-A, NV-B");
    EXPECT_EQ(lines(main().lstCompositeItem), (QStringList{"R-A", "NV-B"}));
    EXPECT_EQ(lines(main().lstCompositeCat), (QStringList{"R", "L"}));
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
}

TEST_F(Navigator, MultipleTimetablesShowTheFirstSix)
{
    slot(1, m_course, 2, 3, 5, m_type, 1, {{m_staffA}}, {m_grpG2}, {m_roomA});
    frmNavigator& w = nav();
    // Eight lines are selected; only the first six, in selection order, get mini windows, so room
    // R-C and staff X1 get none.
    select({{"L", "NV-A"},
            {"L", "NV-B"},
            {"G", "G2"},
            {"G", "X1"},
            {"R", "R-A"},
            {"R", "R-B"},
            {"R", "R-C"},
            {"L", "X1"}});
    ASSERT_EQ(w.lstSelData->count(), 8);
    w.cmdMultipleTT->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    // (Top, Left) in twips.
    const QPoint places[] = {{0, 0}, {0, 7680}, {3435, 0}, {3435, 7680}, {6885, 0}, {6885, 7680}};
    const QStringList captions{"Aminah binti Musa", "Badrul bin Hassan", "G2", "X1", "R-A", "R-B"};
    for (int n = 1; n <= kMiniTTWindowCount; ++n) {
        SCOPED_TRACE(n);
        ASSERT_FALSE(gMiniTTWindows[n].isNull());
        EXPECT_TRUE(gMiniTTWindows[n]->isVisible());
        EXPECT_EQ(gMiniTTWindows[n]->pos(), QPoint(twips(places[n - 1].y()), twips(places[n - 1].x())));
        EXPECT_EQ(gMiniTTWindows[n]->lblTimeTableFor->text(), captions[n - 1]);
    }
    // The slot of staff A on day 2 from 3 to 5: cells 31 and 32 of the first window.
    EXPECT_FALSE(gMiniTTWindows[1]->lblSlot[31]->toolTip().isEmpty());
    EXPECT_FALSE(gMiniTTWindows[1]->lblSlot[32]->toolTip().isEmpty());
    EXPECT_TRUE(gMiniTTWindows[1]->lblSlot[33]->toolTip().isEmpty());
}

TEST_F(Navigator, RoomFilter)
{
    setDayStart("0");
    // On Monday (day 0) from period 2 to 5: R-A is taken, R-B only touches (5 to 7), R-C is taken on
    // Tuesday only.
    slot(1, m_course, 0, 1, 3, m_type, 1, {}, {}, {m_roomA});
    slot(2, m_course, 0, 5, 7, m_type, 1, {}, {}, {m_roomB});
    slot(3, m_course, 1, 2, 5, m_type, 1, {}, {}, {m_roomC});
    frmNavigator& w = nav();
    w.cbDay->setCurrentIndex(0);
    w.cbStart->setCurrentIndex(2);
    w.cbEnd->setCurrentIndex(5);
    w.cmdFilter->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(w.cmdFilter->text(), "Filter ON");
    // While on, the button is painted pure green.
    EXPECT_EQ(w.cmdFilter->palette().color(QPalette::Button), QColor(0, 255, 0));
    EXPECT_EQ(entries(w.lstRoom), (QStringList{"R-B", "R-C"}));
    // The refilled entries carry names only.
    EXPECT_EQ(ListControl(*w.lstRoom).itemData(0), 0);

    // A later change of day does not refresh the list.
    w.cbDay->setCurrentIndex(1);
    // The filter reads day, start and end only when pressed.
    EXPECT_EQ(entries(w.lstRoom), (QStringList{"R-B", "R-C"}));

    // Filter OFF lists every room again, in the procedure's order, and needs no day.
    w.cbDay->setCurrentIndex(-1);
    // Turning the filter off needs no day, start or end.
    w.cmdFilter->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_EQ(w.cmdFilter->text(), "Filter OFF");
    EXPECT_NE(w.cmdFilter->palette().color(QPalette::Button), QColor(0, 255, 0));
    EXPECT_EQ(entries(w.lstRoom), (QStringList{"R-A", "R-B", "R-C"}));

    // On Tuesday from 5 to 7 every room is free (R-C ends at 5).
    w.cbDay->setCurrentIndex(1);
    w.cbStart->setCurrentIndex(5);
    w.cbEnd->setCurrentIndex(7);
    w.cmdFilter->click();
    EXPECT_EQ(entries(w.lstRoom), (QStringList{"R-A", "R-B", "R-C"}));
    w.cbStart->setCurrentIndex(4);
    // Each press toggles, so a new range needs two presses: off, then on.
    w.cmdFilter->click(); // off
    w.cmdFilter->click(); // on again, from 4 to 7
    EXPECT_EQ(entries(w.lstRoom), (QStringList{"R-A", "R-B"}));
}

TEST_F(Navigator, FailingHandlersAreReportedUnderTheirNames)
{
    setDayStart("0");
    frmNavigator& w = nav();
    select({{"L", "NV-A"}, {"G", "G2"}});
    w.cbDay->setCurrentIndex(0);
    w.cbStart->setCurrentIndex(0);
    w.cbEnd->setCurrentIndex(1);
    MessageBox::clearShown();
    // Everything is chosen first so each handler passes its own checks and fails only at its first
    // statement.
    breakTimetableConnection();

    // Handlers on the error trap: one box, the report with the name.
    struct Trapped {
        std::function<void()> run;
        const char* procedure;
    };
    // Each trapped handler shows one box naming it and the description, puts "name = description"
    // on the clipboard, and leaves gErrNumber at 0.
    const Trapped trapped[] = {
        {[&] { w.cmdFilter->click(); }, "cmdFilter_Click"},
        {[&] {
             selectLine(0);
             w.cmdTimeTable->click();
         },
         "cmdTimeTable_Click"},
        {[&] {
             w.cbSbj->setCurrentIndex(0);
             w.cmdCrsTT->click();
         },
         "cmdCrsTT_Click"},
    };
    for (const Trapped& t : trapped) {
        SCOPED_TRACE(t.procedure);
        MessageBox::clearShown();
        // The clipboard is emptied first, so the check sees only what this handler wrote.
        QGuiApplication::clipboard()->clear();
        t.run();
        const QStringList shown = MessageBox::shownTexts();
        ASSERT_EQ(shown.size(), 1) << shown.join("|").toStdString();
        const QString head =
            "QEL encounters the following error in function: " + QString::fromLatin1(t.procedure) +
            "\rError Description: ";
        ASSERT_TRUE(shown[0].startsWith(head)) << shown[0].toStdString();
        const QString description = shown[0].mid(head.size());
        EXPECT_FALSE(description.isEmpty());
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  QString::fromLatin1(t.procedure) + " = " + description);
        EXPECT_EQ(gErrNumber, 0);
    }

    // Composite TT and Multiple TT show the description only.
    for (QPushButton* button : {w.cmdCompositeTT, w.cmdMultipleTT}) {
        SCOPED_TRACE(button->text().toStdString());
        MessageBox::clearShown();
        button->click();
        const QStringList shown = MessageBox::shownTexts();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_FALSE(shown[0].startsWith("QEL encounters"));
        EXPECT_EQ(gErrNumber, 0);
    }
    // After their failure neither view leaves the composite flag, the CP category or composite
    // items behind.
    EXPECT_FALSE(gCompositeView);
    EXPECT_NE(main().txtCatItem->text(), "CP");
    EXPECT_EQ(main().lstCompositeItem->count(), 0);

    // A slot id that is no number fails New Slot.
    MessageBox::clearShown();
    main().txtSbjSlotId->setText("abc");
    // New Slot is enabled by hand because it starts disabled and only a save enables it.
    w.cmdNewSlot->setEnabled(true);
    w.cmdNewSlot->click();
    EXPECT_EQ(MessageBox::shownTexts(),
              (QStringList{"QEL encounters the following error in function: cmdNewSlot_Click\rError "
                           "Description: Type mismatch"}));
}

TEST_F(Navigator, FailingLoadIsReportedAsFormLoad)
{
    // A DayStart that is no number fails the load once the day list is built.
    setDayStart("x");
    const frmNavigator& w = nav();
    EXPECT_EQ(MessageBox::shownTexts(),
              (QStringList{"QEL encounters the following error in function: Form_Load\rError Description: "
                           "Type mismatch"}));
    // The lists filled before the failure stay; the window is there.
    EXPECT_EQ(entries(w.lstRoom), (QStringList{"R-A", "R-B", "R-C"}));
    EXPECT_TRUE(frmNavigator::exists());
}

TEST_F(Navigator, MultipleMemberTests)
{
    // Two staff, one group and no room on one slot: only the staff test answers true.
    const int slotId = slot(1, m_course, 0, 0, 2, m_type, 1, {{m_staffA}, {m_staffB}}, {m_grpG2}, {});
    frmNavigator& w = nav();
    EXPECT_TRUE(w.IsSlotForMultiStaff(slotId));
    EXPECT_FALSE(w.IsSlotForMultiGrp(slotId));
    EXPECT_FALSE(w.IsSlotForMultiRoom(slotId));
    // The room test ran last, so gSQL holds its query.
    EXPECT_EQ(gSQL, QString("SELECT SbjSlot_ID FROM Slot_Room WHERE SbjSlot_ID=%1").arg(slotId));

    // While an error is pending they answer False without a query.
    gErrNumber = 5;
    gSQL = "untouched";
    EXPECT_FALSE(w.IsSlotForMultiStaff(slotId));
    EXPECT_EQ(gSQL, "untouched");
    gErrNumber = 0;

    // Their own errors are kept under their names, for the event to report.
    MessageBox::clearShown();
    breakTimetableConnection();
    // With the connection broken the group test answers false, records its own name as
    // gErrProcedure, and one message is shown.
    EXPECT_FALSE(w.IsSlotForMultiGrp(slotId));
    EXPECT_EQ(gErrProcedure, "IsSlotForMultiGrp");
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
}

TEST_F(Navigator, InsertChecksTheFormFirst)
{
    setDayStart("0");
    // "0" lets Insert past the edit guard, so the form checks are reached.
    main().txtEditStatus->setText("0");
    const char* const noItem = "Please insert at least one item (staff or Group or Room)";
    const char* const details =
        "Please Select Course and Slot details (day, start slot, end slot, Instr. Type and Weight/Hr)";
    const char* const order = "The start slot must be earlier than the end slot";
    const char* const weight = "The Weight/Hr must be a numeric value";
    struct Case {
        std::function<void()> change; // applied to a complete form
        const char* message;          // "" none
        const char* why;
    };
    // The checks run in a fixed order: no item first, then course and slot details, then start
    // before end, then a numeric weight. Start 4 with end 4 plus weight "x" shows only the order
    // message, so order is checked before weight.
    const Case cases[] = {
        {[] { nav().cmdClear->click(); }, noItem, "no item"},
        {[] {
             nav().cmdClear->click();
             nav().cbSbj->setCurrentIndex(-1);
         },
         noItem, "no item comes first"},
        {[] { nav().cbSbj->setCurrentIndex(-1); }, details, "no course"},
        {[] { nav().cbDay->setCurrentIndex(-1); }, details, "no day"},
        {[] { nav().cbStart->setCurrentIndex(-1); }, details, "no start"},
        {[] { nav().cbEnd->setCurrentIndex(-1); }, details, "no end"},
        {[] { nav().cbInstrType->setCurrentIndex(-1); }, details, "no instruction type"},
        {[] { nav().cbWeightPerHr->setEditText(""); }, details, "no weight"},
        {[] { nav().cbSbj->setEditText("NVC1"); }, details, "a typed course that is no entry"},
        {[] {
             nav().cbStart->setCurrentIndex(4);
             nav().cbWeightPerHr->setEditText("x");
         },
         order, "start = end"},
        {[] { nav().cbStart->setCurrentIndex(5); }, order, "start after end"},
        {[] { nav().cbWeightPerHr->setEditText("abc"); }, weight, "weight not a number"},
        {[] { nav().cbWeightPerHr->setEditText(" "); }, weight, "weight blank"},
        {[] { nav().cbWeightPerHr->setEditText("inf"); }, weight, "weight not finite"},
        {[] {}, "", "a complete form"},
        {[] { nav().cbWeightPerHr->setEditText(" 0.5 "); }, "", "a weight with blanks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh window per case, so each change applies to a complete form and not to the last
        // case's leftovers.
        frmNavigator::destroyInstance();
        fillForm();
        c.change();
        nav().cmdInsert->click();
        const QStringList expected = *c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{};
        EXPECT_EQ(MessageBox::shownTexts(), expected);
        MessageBox::clearShown();
        // On a refusal the form stays a new slot: Insert keeps its caption, New Slot stays off and
        // no slot id is set.
        if (*c.message) {
            // Nothing was saved: the form stays a new slot.
            EXPECT_EQ(nav().cmdInsert->text(), "Insert");
            EXPECT_FALSE(nav().cmdNewSlot->isEnabled());
            EXPECT_EQ(main().txtSbjSlotId->text(), "0");
            continue;
        }
        // A complete form is saved and the form then updates the new slot.
        EXPECT_EQ(nav().cmdInsert->text(), "Update");
        EXPECT_TRUE(nav().cmdNewSlot->isEnabled());
        const QString saved = main().txtSbjSlotId->text();
        EXPECT_NE(saved, "0");
        // The saved rows are deleted and the id reset, so the next successful case saves again as
        // a new slot.
        sql("delete from Slot_Staff where SbjSlot_ID = " + saved);
        sql("delete from Slot_Sbj where SbjSlot_ID = " + saved);
        main().txtSbjSlotId->setText("0");
    }

    // Without a DayStart row no day can be chosen, and the form misses its slot details.
    setDayStart(QString());
    // Without a DayStart row the day list is empty, so no day can be chosen and the details check
    // refuses the form.
    frmNavigator& noDays = reload();
    select({{"L", "NV-A"}});
    noDays.cbSbj->setCurrentIndex(0);
    noDays.cbStart->setCurrentIndex(0);
    noDays.cbEnd->setCurrentIndex(2);
    noDays.cmdInsert->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{QString::fromLatin1(details)});
}

TEST_F(Navigator, InsertAsksTheEditGuardFirst)
{
    frmNavigator& w = nav();
    main().txtEditStatus->setText("1");
    // Pressed with an empty form: the guard's box is the only one, so no form check ran.
    w.cmdInsert->click();
    // The guard's message only: the form is not checked.
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{QString::fromLatin1(kNoPrivilege)});

    // A composite caption sets the composite-view flag for the save only.
    MessageBox::clearShown();
    main().txtEditStatus->setText("0");
    // A caption with ", " reads as a composite view; the flag is set for the save only and is
    // false afterwards even though the form was refused.
    main().lblTimeTableFor->setText("NV-A, G2");
    w.cmdInsert->click();
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{"Please insert at least one item (staff or Group or Room)"});
    EXPECT_FALSE(gCompositeView);
}

TEST_F(Navigator, NewSlotEmptiesTheForm)
{
    setDayStart("0");
    frmNavigator& w = nav();
    // The slot in the form is stored slot 77, shown by a label drawn in its own colour and
    // highlighted when it was selected.
    const qint32 label = aModCopyPaste::getNewSlotLabel();
    aModCopyPaste::doAddSlotAddress(label, 5, 77);
    aModDispDataUpdate::setLabelOwnColour(main().lblSlotLabel[label], 0xC0FFFF);
    aModDispDataUpdate::doHighlightLabel(label, false);
    main().txtSbjSlotId->setText("77");
    // The saved colour New Slot restores to the label.
    gSelLabelColour = 0xC0FFFF;
    fillForm();
    w.cbWeightPerHr->setEditText("2.5");
    // Instruction type and weight are changed from their defaults to show New Slot puts "S" and
    // "1" back.
    w.cbInstrType->setCurrentIndex(-1);
    w.cmdInsert->setText("Update");
    w.cmdNewSlot->setEnabled(true);

    w.cmdNewSlot->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    // The label gets its own colour back and loses the highlight.
    EXPECT_EQ(main().lblSlotLabel[label]->palette().color(QPalette::Window), colourOfValue(0xC0FFFF));
    EXPECT_FALSE(aModDispDataUpdate::isLabelHighlighted(label));
    EXPECT_EQ(main().txtSbjSlotId->text(), "0");
    for (const QListWidget* list : {w.lstSelData, w.lstSelDataCat, w.lstStaffSel, w.lstGrpSel, w.lstRoomSel})
        EXPECT_EQ(list->count(), 0);
    for (const QComboBox* c : {w.cbSbj, w.cbDay, w.cbStart, w.cbEnd})
        EXPECT_EQ(c->currentIndex(), -1);
    EXPECT_EQ(w.cbInstrType->currentText(), "S");
    EXPECT_EQ(w.cbWeightPerHr->currentText(), "1");
    EXPECT_EQ(w.cmdInsert->text(), "Insert");
    EXPECT_FALSE(w.cmdNewSlot->isEnabled());
    // The saved colour is cleared, so a later New Slot has none to restore.
    EXPECT_EQ(gSelLabelColour, 0);

    // Without a saved colour (a save's redraw forgets it) the label still gets its own colour back,
    // never the highlight, which would make it read as the unsaved new slot.
    main().lblSlotLabel[label]->setPalette(QPalette(Qt::red));
    main().txtSbjSlotId->setText("77");
    w.cmdNewSlot->setEnabled(true);
    w.cmdNewSlot->click();
    EXPECT_EQ(main().lblSlotLabel[label]->palette().color(QPalette::Window), colourOfValue(0xC0FFFF));
    EXPECT_FALSE(aModDispDataUpdate::isLabelHighlighted(label));
    EXPECT_EQ(gSelLabelColour, 0);
}

TEST_F(Navigator, PopupOfTheSelection)
{
    frmNavigator& w = nav();
    frmNavigator::showNavigator();
    select({{"G", "G2"}, {"R", "R-A"}});
    selectLine(0);
    const QPoint at = w.lstSelData->visualItemRect(w.lstSelData->item(1)).center();
    // A right press on row 1 opens the popup without moving the current row from 0.
    QTest::mousePress(w.lstSelData->viewport(), Qt::RightButton, {}, at);
    EXPECT_TRUE(w.mnStaffMenu->isVisible());
    // The right button leaves the selected line where it was.
    EXPECT_EQ(w.lstSelData->currentRow(), 0);
    w.mnStaffMenu->hide();

    // "Print Timetable" and "ATA" do nothing; "Individual" runs Individual TT.
    w.mnPrintTT->trigger();
    w.mnATA->trigger();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    // Row 0, the group, goes; with no line chosen Individual asks for a name.
    w.cmdRemove->click(); // the group line goes and no line stays selected
    MessageBox::clearShown();
    w.mnIndividualTT->trigger();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please select the staff, room or group name"});
}

TEST_F(Navigator, OpensFromTheMainWindowAndUnloadsWithIt)
{
    frmMain2& m = main();
    m.show();
    ASSERT_FALSE(frmNavigator::exists());
    // The main window's second toolbar button opens the Navigator as a child of the main window.
    m.tbMainButton[1]->trigger();
    ASSERT_TRUE(frmNavigator::exists());
    frmNavigator& w = nav();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isModal());
    EXPECT_EQ(w.parentWidget(), &m);
    // Beside the grid, or as near to it as the screen allows.
    const QRect screen = m.screen()->availableGeometry();
    const int gridRight = m.grid->mapToGlobal(QPoint(twips(frmMain2::kScrollBarLeft), 0)).x();
    EXPECT_TRUE(screen.contains(w.frameGeometry())) << w.x() << " " << screen.width();
    // If the window fits right of the grid it starts there; otherwise it is pushed left until its
    // frame's right edge meets the screen's.
    if (gridRight + w.frameGeometry().width() < screen.right())
        EXPECT_GE(w.x(), gridRight);
    else
        EXPECT_EQ(w.frameGeometry().right(), screen.right());
    // Its top matches the grid's top on screen.
    EXPECT_EQ(w.y(), m.grid->mapToGlobal(QPoint(0, 0)).y());

    // A second press keeps the same window and its selection.
    select({{"R", "R-A"}});
    // A second press finds the existing window and keeps its selection.
    m.tbMainButton[1]->trigger();
    EXPECT_EQ(&nav(), &w);
    EXPECT_EQ(lines(nav().lstSelData), QStringList{"R-A"});

    // Close unloads; the next use loads it afresh.
    w.cmdExit->click();
    EXPECT_FALSE(frmNavigator::exists());
    // After the deletion runs nav() builds a new window with an empty selection.
    flushDeletes();
    EXPECT_EQ(nav().lstSelData->count(), 0);

    // Logout (answered Yes) unloads it.
    MessageBox::queueAnswer(MessageBox::Yes);
    m.mnLogout->trigger();
    EXPECT_FALSE(frmNavigator::exists());

    // So does closing the main window.
    frmNavigator::showNavigator();
    ASSERT_TRUE(frmNavigator::exists());
    // Closing the main window unloads the Navigator too, once deferred deletions run.
    m.close();
    flushDeletes();
    EXPECT_FALSE(frmNavigator::exists());
}

TEST_F(Navigator, FormSummary)
{
    setDayStart("0");
    frmNavigator& w = nav();
    select({{"G", "G2"}, {"L", "NV-A"}, {"G", "X1"}, {"R", "R-C"}});
    w.cbSbj->setCurrentIndex(w.cbSbj->findText("NVC101"));
    // With DayStart "0" the days are Monday first, so index 2 is RABU; start index 1 is "9.00" and
    // end index 3 is "11.00".
    w.cbDay->setCurrentIndex(2);
    w.cbStart->setCurrentIndex(1);
    w.cbEnd->setCurrentIndex(3);
    // Groups are joined in selection order with ", "; the line order is course, groups, staff,
    // room, day, start, end, separated by "\r".
    EXPECT_EQ(w.GetNewlyAddedDataString(),
              "Subject : NVC101\rGroup :G2, X1\rStaff : NV-A\rRoom : R-C\rDay : RABU\r"
              "Start Slot : 9.00\rEnd Slot : 11.00");
    // While an error is pending the summary is empty.
    gErrNumber = 3;
    EXPECT_EQ(w.GetNewlyAddedDataString(), "");
    gErrNumber = 0;
    // The existing-slot summary is empty in this state.
    EXPECT_EQ(w.GetExistingDataString(), "");
}

TEST_F(Navigator, ScreenshotBesideATimetable)
{
    setDayStart("0");
    slot(1, m_course, 0, 2, 5, m_type, 1.5, {{m_staffA}}, {m_grpG2}, {m_roomA});
    slot(2, m_course, 0, 3, 4, m_type, 1, {{m_staffA}}, {m_grpX}, {m_roomB});
    slot(3, m_course, 2, 0, 2, m_type, 1, {{m_staffA}}, {m_grpG2}, {m_roomC});
    frmMain2& m = main();
    m.show();
    m.tbMainButton[1]->trigger();
    frmNavigator& w = nav();
    select({{"L", "NV-A"}, {"G", "G2"}, {"R", "R-A"}});
    selectLine(0);
    w.cmdTimeTable->click();
    w.cbSbj->setCurrentIndex(w.cbSbj->findText("NVC101"));
    w.cbDay->setCurrentIndex(0);
    w.cbStart->setCurrentIndex(2);
    w.cbEnd->setCurrentIndex(5);
    ASSERT_EQ(m.lblTimeTableFor->text(), "Aminah binti Musa");
    // Pending layout and paint events run, so the grabs show the finished views.
    QCoreApplication::processEvents();

    // The Navigator beside the grid, as it stands on a screen wide enough for both.
    const QPixmap mainShot = m.grab();
    const QPixmap navShot = w.grab();
    // The Navigator is drawn just right of the grid's scroll bar with a 120-twip gap, at the
    // grid's top, as on a wide screen.
    const int navLeft = twips(frmMain2::kScrollBarLeft + frmMain2::kScrollBarWidth + 120);
    const int navTop = m.grid->mapTo(&m, QPoint(0, 0)).y();
    // The canvas is large enough for both grabs; uncovered parts stay dark grey.
    QImage image(std::max(mainShot.width(), navLeft + navShot.width()),
                 std::max(mainShot.height(), navTop + navShot.height()), QImage::Format_RGB32);
    image.fill(Qt::darkGray);
    QPainter painter(&image);
    painter.drawPixmap(0, 0, mainShot);
    painter.drawPixmap(navLeft, navTop, navShot);
    painter.end();
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(QEL_SCREENSHOT_DIR)));
    const QString path = QStringLiteral(QEL_SCREENSHOT_DIR "/navigator_beside_timetable.png");
    ASSERT_TRUE(image.save(path));
    // Reading the file back proves a real image was written, wider than the Navigator alone.
    EXPECT_GT(QImage(path).width(), navShot.width());
}

} // namespace
