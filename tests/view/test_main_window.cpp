// The main window driven through its real controls against a real server: design, login and logout,
// hour and day titles, scrolling, the About box, the developer menu and a screenshot.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>

#include "common/InstallationSettings.h"
#include "common/LoginState.h"
#include "common/SlotPalette.h"
#include "common/Twips.h"
#include "platform/QelError.h"
#include "view/MainWindowFixture.h"
#include "view/TimetableOpener.h"
#include "view/aModDisplayTT.h"
#include "view/frmNavigator.h"
#include "view/modMain2.h"

namespace
{

// Everything the privileges and the logout change, to compare two states of the window.
QStringList windowState()
{
    const frmMain2& w = frmMain2::instance();
    QStringList state{w.windowTitle(),          w.mnLogout->text(),
                      w.txtEditStatus->text(),  w.txtUserName->text(),
                      w.txtUserFaculty->text(), w.txtViewFaculty->text(),
                      w.lblAtaNum->text(),      w.chkAutoDispNav->isEnabled() ? "auto on" : "auto off"};
    // Only actions with an object name are listed, so two states compare action by action under
    // stable labels; visibility and the enabled flag are both recorded because the logout changes
    // both.
    for (QAction* a : w.findChildren<QAction*>())
        if (!a->objectName().isEmpty())
            state << a->objectName() + (a->isVisible() ? " shown" : " hidden") +
                         (a->isEnabled() ? "" : " disabled");
    for (int i = 0; i < w.lstSlotNum->count(); ++i)
        state << "pool " + w.lstSlotNum->item(i)->text();
    for (QLabel* title : w.lblSlotTitle)
        state << title->text();
    for (QLabel* day : w.lblDay)
        state << day->text();
    return state;
}

// Test faculty 97/98 is isolated from the demo data: setPeriods and setDayStart rewrite its rows
// in aTime and aAdminData, and titles and days read back what the window shows.
class MainWindow : public MainWindowFixture
{
protected:
    // The test's own faculty for the title rows.
    static constexpr qint16 kCampus = 97;
    static constexpr qint16 kFaculty = 98;

    // The window's loads read rows for the globals gCampusId and gFacultyId, so pointing them here
    // makes DoLoadSlotTitle and LoadDayTitle see only the rows this fixture writes.
    static void setTestFaculty()
    {
        gCampusId = kCampus;
        gFacultyId = kFaculty;
    }

    // Replaces every period of the test faculty. Each row is tmId, tmName, tmStart, tmLength; tmId
    // goes into the SQL unquoted and the other three through quoteSql. An empty list leaves the
    // faculty with no periods.
    static void setPeriods(const QList<QStringList>& rows)
    {
        runOnTimetable(QStringLiteral("delete from aTime where campus = %1 and faculty = %2")
                           .arg(kCampus)
                           .arg(kFaculty));
        for (const QStringList& r : rows)
            runOnTimetable(
                QStringLiteral(
                    "insert into aTime (tmId, tmName, tmStart, tmLength, campus, faculty) values (%1, %2, "
                    "%3, %4, %5, %6)")
                    .arg(r[0], modMain::quoteSql(r[1]), modMain::quoteSql(r[2]), modMain::quoteSql(r[3]))
                    .arg(kCampus)
                    .arg(kFaculty));
    }

    // A null QString only deletes the row; an empty but non-null string would still insert a
    // DayStart row with an empty value.
    static void setDayStart(const QString& value)
    {
        runOnTimetable(
            QStringLiteral(
                "delete from aAdminData where adParam = 'DayStart' and campus = %1 and faculty = %2")
                .arg(kCampus)
                .arg(kFaculty));
        if (!value.isNull())
            runOnTimetable(QStringLiteral("insert into aAdminData (adParam, adValue, campus, faculty) values "
                                          "('DayStart', %1, %2, %3)")
                               .arg(modMain::quoteSql(value))
                               .arg(kCampus)
                               .arg(kFaculty));
    }

    // Texts in the order of lblSlotTitle, one per column.
    static QStringList titles()
    {
        QStringList t;
        for (QLabel* l : frmMain2::instance().lblSlotTitle)
            t << l->text();
        return t;
    }

    static QStringList days()
    {
        QStringList d;
        for (QLabel* l : frmMain2::instance().lblDay)
            d << l->text();
        return d;
    }

    // The fourteen design-time titles have spaces around the dash, while titles loaded from aTime
    // have none (compare the login test), so the two are easy to tell apart.
    static QStringList designTitles()
    {
        return {"8.00 - 9.00", "9.00 - 10.00", "10.00 - 11.00", "11.00 - 12.00", "12.00 - 1.00",
                "1.00 - 2.00", "2.00 - 3.00",  "3.00 - 4.00",   "4.00 - 5.00",   "5.00 - 6.00",
                "6.00 - 7.00", "7.00 - 8.00",  "8.00 - 9.00",   "9.00 - 10.00"};
    }
};

const QStringList kMondayFirst{"ISNIN", "SELASA", "RABU", "KHAMIS", "JUMAAT", "SABTU", "AHAD"};
const QStringList kSundayFirst{"AHAD", "ISNIN", "SELASA", "RABU", "KHAMIS", "JUMAAT", "SABTU"};

// Checks a window that was created but never logged in, so every value is the one set at
// construction.
TEST_F(MainWindow, Design)
{
    frmMain2& w = frmMain2::instance();
    EXPECT_EQ(w.windowTitle(), "QEL - Main Display");
    EXPECT_EQ(w.lblTitleTTFor->text(), "Timetable For:");
    EXPECT_EQ(w.Label1->text(), "KS:");
    EXPECT_EQ(w.lblAtaNum->text(), "0");
    EXPECT_EQ(w.chkIncludePT->text(), "Include PT");
    EXPECT_FALSE(w.chkIncludePT->isChecked());
    EXPECT_EQ(w.chkAutoDispNav->text(), "Auto Display Navigator");
    EXPECT_TRUE(w.chkAutoDispNav->isChecked());
    EXPECT_EQ(w.txtStaffNum->text(), "0");
    EXPECT_EQ(titles(), designTitles());
    EXPECT_EQ(days(), kMondayFirst);
    EXPECT_TRUE(w.lblDay[0]->font().bold());

    // Hidden state controls and their design values.
    const QList<QPair<QLineEdit*, QString>> texts = {
        {w.txtEditStatus, "1"}, {w.txtLockTT, "0"},  {w.txtUserName, ""},  {w.txtUserFaculty, ""},
        {w.txtViewFaculty, ""}, {w.txtCatItem, "0"}, {w.txtSbjSlotId, "0"}};
    // Each hidden box keeps state for other code; the object name in the message tells which box
    // failed.
    for (const auto& [box, value] : texts) {
        EXPECT_TRUE(box->isHidden()) << box->objectName().toStdString();
        EXPECT_EQ(box->text(), value) << box->objectName().toStdString();
    }
    for (QListWidget* list :
         {w.lstSlotNum, w.lstAddressSlot, w.lstSlotProp, w.lstCompositeCat, w.lstCompositeItem}) {
        EXPECT_TRUE(list->isHidden());
        EXPECT_EQ(list->count(), 0);
    }
    EXPECT_TRUE(w.fraNotes->isHidden());
    EXPECT_EQ(w.Timer1->interval(), 1000);
    EXPECT_TRUE(w.VScroll1->isHidden());
    // The maximum is seven page steps (7 × 615 = 4305), and the single step of 61 is about a tenth
    // of a page.
    EXPECT_EQ(w.VScroll1->maximum(), 4305);
    EXPECT_EQ(w.VScroll1->singleStep(), 61);
    EXPECT_EQ(w.VScroll1->pageStep(), 615);
    EXPECT_EQ(w.VScroll1->value(), 0);

    // The grid as designed: cell = day x 14 + period + 1; the last column is 1005 twips wide.
    EXPECT_EQ(w.lblSlot[32]->geometry(), frmMain2::gridRect(1005 + 990 * 3, 1200 + 600 * 2, 990, 615));
    // Cell 98 = 6 × 14 + 13 + 1 is the last column of the last day, hence its width of 1005
    // instead of 990.
    EXPECT_EQ(w.lblSlot[98]->geometry(), frmMain2::gridRect(1005 + 990 * 13, 1200 + 600 * 6, 1005, 615));
    // Day 1 sits one row pitch below the first row: 1200 + 600 × 1 = 1800.
    EXPECT_EQ(frmMain2::gridTwipsTop(w.lblDay[1]), 1800);
    EXPECT_EQ(w.lblSlotTitle[0]->geometry(), twipsRect(1005, 960, 990, 255));
    // Only one slot label exists by design; later labels are added to this list at run time, and
    // the scrolling test relies on that.
    ASSERT_EQ(w.lblSlotLabel.size(), 1);
    EXPECT_TRUE(w.lblSlotLabel[0]->isHidden());
    EXPECT_TRUE(w.lblSlotLabel[0]->wordWrap());
    EXPECT_EQ(w.lblSlotLabel[0]->parentWidget(), w.grid);

    // Menus and toolbar in their design states.
    struct Item {
        QAction* action;
        const char* caption;
        bool visible, enabled;
    };
    // Each entry gives the caption, whether the action is visible and whether it is enabled once
    // shown.
    const Item items[] = {
        {w.mnFile, "File", true, true},
        {w.mnflSelectTT, "Select TT", false, false},
        {w.mnflPrint, "Print", true, true},
        {w.mnValidationLst, "Validation list", true, true},
        {w.mnLogout, "Logout", true, true},
        {w.mnSimulation, "Simulation", false, true},
        {w.mnLstStud, "List of Student", false, true},
        {w.mnATA, "ATA", true, true},
        {w.mnEdit, "Edit", false, true},
        {w.mnCopySlot, "Import Slot", false, true},
        {w.mnvwCompositeTT, "Composite Timetable", false, false},
        {w.mnAdmin, "Administrator", true, true},
        {w.mnUser, "&User", true, true},
        {w.mnCreateNewTT, "Create New Timetable", false, false},
        {w.mnTransData, "Transfer Data", false, false},
        {w.mnBackupDB, "Backup/Restore Database", false, true},
        {w.mnPopUpSlot, "PopUpSlot", false, true},
        {w.mnCombineActiveSlot, "Set as New Slot", true, true},
        {w.mnAvailRoomSlot, "Available Room", false, true},
        {w.mnPopUpLblSlot, "PopUpLabelSlot", false, true},
        {w.mnCompositeTT, "Composite Timetable", true, true},
        {w.mnCancel, "Cancel", true, false},
        {w.mnhelp5, "Output && printing", false, true},
        {w.mnAbout, "About", true, true},
        {w.mnDeveloper, "Developer", false, true},
    };
    for (const Item& i : items) {
        SCOPED_TRACE(i.action->objectName().toStdString());
        EXPECT_EQ(i.action->text(), i.caption);
        EXPECT_EQ(i.action->isVisible(), i.visible);
        // A hidden action reads as disabled; shown, it has its designed state.
        i.action->setVisible(true);
        EXPECT_EQ(i.action->isEnabled(), i.enabled);
        i.action->setVisible(i.visible);
    }
    // Captions for toolbar buttons 1 to 12; the empty entries 3 and 9 are the separators, and the
    // array is 0-based, so button i has caption i - 1.
    const QStringList captions{"Na&vigator", "Select &TT", "", "Pro&gram",      "&Course",         "&Staff",
                               "&Group",     "&Room",      "", "&Print Single", "Pr&int Multiple", "Message"};
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(w.tbMainButton[i]->text(), captions[i - 1]) << i;
        EXPECT_EQ(w.tbMainButton[i]->isSeparator(), i == 3 || i == 9) << i;
        EXPECT_TRUE(w.tbMainButton[i]->isEnabled()) << i;
    }
}

TEST_F(MainWindow, SlotPalette)
{
    // The window is created before the palette entries and colours are read.
    frmMain2::instance();
    EXPECT_EQ(slotPalette[0], 0);
    // Entries are packed with red in the low byte and blue times 65536: entry 1 is red FF, green
    // C0, blue C0.
    EXPECT_EQ(slotPalette[1], 0xFF + 256 * 0xC0 + 65536 * 0xC0);
    EXPECT_EQ(slotPalette[8], 0xE0E0E0);
    EXPECT_EQ(slotPalette[24], 0xC0 + 256 * 0x40);
    EXPECT_EQ(slotPalette[35], 0x80 + 65536 * 0x80);
    EXPECT_EQ(slotColour(16), QColor(0xFF, 0x00, 0x00));
    EXPECT_EQ(slotColour(21), QColor(0x00, 0x00, 0xFF));
    // Numbers outside the palette, 0 and 36, fall back to the window background, and so does value
    // 0.
    EXPECT_EQ(slotColour(0), windowBackgroundColour());
    EXPECT_EQ(slotColour(36), windowBackgroundColour());
    EXPECT_EQ(colourOfValue(0), windowBackgroundColour());
}

TEST_F(MainWindow, LoginShowsTheMainWindowMaximised)
{
    frmLogin& login = aModLogin::loginWindow();
    login.show();
    // An empty string means the login succeeded; if it did not, the test stops here.
    ASSERT_EQ(loginAsAdministrator(login), "");
    frmMain2& w = frmMain2::instance();
    EXPECT_FALSE(login.isVisible());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isMaximized());
    EXPECT_EQ(w.windowTitle(), expectedCaption(" Status=UnLocked"));
    // The demo faculty starts its week on Monday; its periods are hourly from eight.
    EXPECT_EQ(days(), kMondayFirst);
    // Titles loaded from the demo faculty's aTime rows carry no spaces around the dash.
    EXPECT_EQ(titles(), (QStringList{"8.00-9.00", "9.00-10.00", "10.00-11.00", "11.00-12.00", "12.00-1.00",
                                     "1.00-2.00", "2.00-3.00", "3.00-4.00", "4.00-5.00", "5.00-6.00",
                                     "6.00-7.00", "7.00-8.00", "8.00-9.00", "9.00-10.00"}));
    EXPECT_EQ(w.lblAtaNum->text(), "0");
    EXPECT_TRUE(w.mnEdit->isVisible());
}

TEST_F(MainWindow, LogoutAndLoginAgain)
{
    frmLogin& login = aModLogin::loginWindow();
    ASSERT_EQ(loginAsAdministrator(login), "");
    frmMain2& w = frmMain2::instance();
    // A snapshot of the logged-in window; both the No answer and the second login must come back
    // to exactly this.
    const QStringList loggedIn = windowState();

    // No: nothing changes.
    w.lblAtaNum->setText("12.5");
    // Clearing first leaves only the logout question in shownTexts.
    MessageBox::clearShown();
    // The queued answer is taken by the next question, so it must be queued before the trigger.
    MessageBox::queueAnswer(MessageBox::No);
    w.mnLogout->trigger();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Are you sure you want to logout?"});
    EXPECT_EQ(w.lblAtaNum->text(), "12.5");
    // Restored so the snapshot comparison is not upset by the test's own value.
    w.lblAtaNum->setText("0");
    EXPECT_EQ(windowState(), loggedIn);

    // Yes: the logged-out window.
    w.lblAtaNum->setText("12.5");
    MessageBox::queueAnswer(MessageBox::Yes);
    w.mnLogout->trigger();
    EXPECT_EQ(w.windowTitle(), "QEL - Not Login");
    EXPECT_EQ(w.mnLogout->text(), "Login");
    EXPECT_TRUE(w.mnFile->isVisible());
    EXPECT_TRUE(w.mnLogout->isVisible());
    for (QAction* hidden :
         {w.mnSeparator1, w.mnflChgPwd, w.mnflPrint, w.mnflSelectTT, w.mnData, w.mnEdit, w.mnView, w.mnAdmin})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    // After logout only buttons 11 and 12 stay usable; buttons 1 to 10 are all disabled.
    for (int i = 1; i <= 10; ++i)
        EXPECT_FALSE(w.tbMainButton[i]->isEnabled()) << i;
    EXPECT_TRUE(w.tbMainButton[11]->isEnabled());
    EXPECT_TRUE(w.tbMainButton[12]->isEnabled());
    EXPECT_FALSE(w.chkAutoDispNav->isEnabled());
    EXPECT_EQ(w.txtEditStatus->text(), "1");
    EXPECT_EQ(w.txtUserName->text(), "");
    EXPECT_EQ(w.lstSlotNum->count(), 0);
    EXPECT_EQ(w.lblAtaNum->text(), "0");
    // The login state stays until the next login.
    EXPECT_EQ(gUserName, settings().demoUser);

    // Login: the same login window, freshly loaded, modally; then the state of the first login.
    int modalRuns = 0;
    // The handler stands in for running the login dialog modally: it checks that the same login
    // window comes back with cleared fields and a faculty branch starting with "EC - ", then logs
    // in from inside the modal run.
    MessageBox::setModalHandler([&](QDialog* dialog) {
        ++modalRuns;
        EXPECT_EQ(dialog, &login);
        EXPECT_EQ(login.txtUserName->text(), "");
        EXPECT_EQ(login.txtPwd->text(), "");
        EXPECT_TRUE(login.cbFacultyBranch->currentText().startsWith("EC - "));
        EXPECT_EQ(loginAsAdministrator(login), "");
        return login.result();
    });
    // The action now reads "Login", so triggering it opens the login window rather than asking a
    // question.
    w.mnLogout->trigger();
    // Exactly one modal run shows that the login window opened once and was not reopened after the
    // login.
    EXPECT_EQ(modalRuns, 1);
    EXPECT_EQ(windowState(), loggedIn);
}

// The grid as the user sees it: every cell and day title's geometry, the scroll bar and the staff box.
std::string gridLook()
{
    const frmMain2& w = frmMain2::instance();
    QStringList look{w.VScroll1->isVisible() ? "scroll shown" : "scroll hidden",
                     QString::number(w.VScroll1->value()), w.txtStaffNum->text(), w.lblTimeTableFor->text(),
                     w.lblAtaNum->text()};
    // Geometry as "x,y wxh" in pixels, so any moved or resized widget changes the string.
    auto rect = [](const QWidget* c) {
        const QRect r = c->geometry();
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    // lblSlot is read from 1 to kCells here, the numbering the grid checks in Design use.
    for (int cell = 1; cell <= frmMain2::kCells; ++cell)
        look << rect(w.lblSlot[cell]);
    for (const QLabel* day : w.lblDay)
        look << rect(day);
    return look.join(" | ").toStdString();
}

TEST_F(MainWindow, AfterLogoutANewLoginLooksAsTheFirst)
{
    frmLogin& login = aModLogin::loginWindow();
    ASSERT_EQ(loginAsAdministrator(login), "");
    frmMain2& w = frmMain2::instance();
    const std::string first = gridLook();

    // A composite of every room with autofit rows, scrolled.
    gRowAutofit = true;
    frmNavigator& nav = frmNavigator::instance();
    // Every room of campus 2 goes into the navigator's selection with category R, which makes the
    // composite tall enough to need scrolling.
    for (RowSet rooms = runOnTimetable("select Room from Room where campus = 2"); !rooms.eof();
         rooms.moveNext()) {
        nav.lstSelData->addItem(rooms.text("Room"));
        nav.lstSelDataCat->addItem("R");
    }
    TimetableOpener::openComposite(true);
    ASSERT_TRUE(w.VScroll1->isVisible());
    w.VScroll1->setValue(w.VScroll1->maximum());
    // Without this, the final comparison could pass simply because the composite never changed the
    // grid.
    ASSERT_NE(gridLook(), first);

    // The first trigger, answered Yes, logs out; the second, with the window logged out, opens the
    // login through the handler.
    MessageBox::queueAnswer(MessageBox::Yes);
    w.mnLogout->trigger();
    MessageBox::setModalHandler([&](QDialog*) {
        EXPECT_EQ(loginAsAdministrator(login), "");
        return login.result();
    });
    w.mnLogout->trigger();
    // The global is reset so it does not carry into later tests; the comparison that follows reads
    // only the widgets.
    gRowAutofit = false;
    EXPECT_EQ(gridLook(), first);
}

TEST_F(MainWindow, TheWheelOverTheGridScrollsIt)
{
    frmLogin& login = aModLogin::loginWindow();
    ASSERT_EQ(loginAsAdministrator(login), "");
    frmMain2& w = frmMain2::instance();
    // A range and a shown bar are set up by hand so that wheel events have room to move the value.
    w.VScroll1->setRange(0, 5000);
    w.VScroll1->show();
    // A vertical angle delta of 120 is one wheel notch; negative is downward. The event is placed
    // at (5, 5) inside the widget it is sent to.
    auto wheel = [&](QWidget* over, int delta) {
        const QPointF at(5, 5);
        QWheelEvent event(at, over->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // sendEvent delivers synchronously, so the bar's value can be checked right after the
        // call.
        QApplication::sendEvent(over, &event);
    };
    // Down over the grid between the cells, then over a cell: the bar moves by its steps.
    wheel(w.grid, -120);
    // The move caused by one notch is used as the unit for the following checks.
    const int once = w.VScroll1->value();
    EXPECT_GT(once, 0);
    // A notch over a cell, a child of the grid, moves the bar just as one over the bare grid does;
    // a notch up over a day title undoes one step.
    wheel(w.lblSlot[20], -120);
    EXPECT_EQ(w.VScroll1->value(), 2 * once);
    wheel(w.lblDay[3], 120);
    EXPECT_EQ(w.VScroll1->value(), once);

    // Nothing to scroll: the bar is hidden and stays where it is.
    w.VScroll1->hide();
    wheel(w.grid, -120);
    EXPECT_EQ(w.VScroll1->value(), once);
}

TEST_F(MainWindow, ClosingTheLoginWindowAfterLogoutKeepsTheWindowLoggedOut)
{
    frmLogin& login = aModLogin::loginWindow();
    ASSERT_EQ(loginAsAdministrator(login), "");
    frmMain2& w = frmMain2::instance();
    MessageBox::queueAnswer(MessageBox::Yes);
    w.mnLogout->trigger();
    // The logged-out state that closing the login window must leave unchanged.
    const QStringList loggedOut = windowState();
    MessageBox::clearShown();
    // The handler stands in for the modal run: it shows the login window and presses its Close
    // button.
    MessageBox::setModalHandler([&](QDialog*) {
        login.show();
        login.cmdClose->click();
        return login.result();
    });
    w.mnLogout->trigger();
    EXPECT_FALSE(login.isVisible());
    // After one login the login window closes without a question.
    EXPECT_TRUE(MessageBox::shown().isEmpty());
    EXPECT_EQ(windowState(), loggedOut);
}

TEST_F(MainWindow, HourTitles)
{
    frmMain2& w = frmMain2::instance();
    setTestFaculty();
    struct Case {
        QString name, start, length, title;
    };
    // Each case is name (hour with a point), start minutes, length minutes and the expected title.
    // "12.00", 30, 45 gives 12.30 plus 45 minutes, which is 1.15 on the 12-hour clock. " 9.00"
    // loses its leading space. "7.00" with start "0" gives "7.0-8.00": the start keeps the minutes
    // text as stored, while the end is written with two digits.
    const Case cases[] = {
        {"8.00", "00", "60", "8.00-9.00"},    {"12.00", "30", "45", "12.30-1.15"},
        {"10.00", "00", "50", "10.00-10.50"}, {"11.00", "30", "60", "11.30-12.30"},
        {"12.00", "00", "60", "12.00-1.00"},  {" 9.00", "15", "30", "9.15-9.45"},
        {"1.00", "30", "30", "1.30-2.00"},    {"8.00", "30", "90", "8.30-10.00"},
        {"12.00", "30", "90", "12.30-2.00"},  {"7.00", "0", "60", "7.0-8.00"},
    };
    // The rows are inserted from the last case to the first, so insertion order differs from tmId
    // order.
    QList<QStringList> rows;
    // Stored out of order: the titles follow tmId.
    for (int i = int(std::size(cases)) - 1; i >= 0; --i)
        rows << QStringList{QString::number(i + 1), cases[i].name, cases[i].start, cases[i].length};
    setPeriods(rows);
    w.DoLoadSlotTitle();
    // Only ten periods exist, so columns 10 to 13 keep their design titles.
    QStringList expected = designTitles();
    for (int i = 0; i < int(std::size(cases)); ++i)
        expected[i] = cases[i].title;
    // Fewer than 14 rows: the other columns keep their text.
    EXPECT_EQ(titles(), expected);

    // A 15th row is read and ignored, even one that could not be made a title.
    rows.clear();
    // Fourteen valid rows fill every column; the 15th has a name with no point and must not be
    // turned into a title.
    for (int i = 1; i <= 14; ++i)
        rows << QStringList{QString::number(i), "8.00", "00", "60"};
    rows << QStringList{"15", "noon", "00", "60"};
    setPeriods(rows);
    w.DoLoadSlotTitle();
    EXPECT_EQ(titles(), QStringList(14, "8.00-9.00"));

    // A name without a point, or a start that is no number, is an error of the caller.
    for (const QStringList& bad :
         {QStringList{"1", "noon", "00", "60"}, QStringList{"1", "8.00", "x", "60"}}) {
        // A single bad row is enough to make the load throw.
        setPeriods({bad});
        EXPECT_THROW(w.DoLoadSlotTitle(), QelError) << bad.join(",").toStdString();
    }
    // Leaves the test faculty with no periods for later tests.
    setPeriods({});
}

TEST_F(MainWindow, DayTitles)
{
    frmMain2& w = frmMain2::instance();
    setTestFaculty();
    // DayStart 1 puts AHAD first.
    setDayStart("1");
    w.LoadDayTitle();
    EXPECT_EQ(days(), kSundayFirst);
    // Without a row the titles stay as they are.
    setDayStart(QString());
    w.LoadDayTitle();
    EXPECT_EQ(days(), kSundayFirst);
    // Only values equal to 1 once trimmed and read as a number give Sunday first: " 1.0 " does,
    // while "0" and "2" both give Monday first.
    for (const char* other : {"0", "2", " 1.0 "}) {
        setDayStart(QString::fromLatin1(other));
        w.LoadDayTitle();
        EXPECT_EQ(days(), QString::fromLatin1(other).trimmed() == "1.0" ? kSundayFirst : kMondayFirst)
            << other;
    }
    // A value that cannot be read as a number throws QelError numbered 13, not a silent default.
    setDayStart("Monday");
    try {
        w.LoadDayTitle();
        ADD_FAILURE() << "a day start that is no number";
    } catch (const QelError& e) {
        EXPECT_EQ(e.number(), 13);
    }
    // Deletes the row so other tests of the faculty start without a DayStart setting.
    setDayStart(QString());
}

TEST_F(MainWindow, ScrollingMovesCellsDaysAndSlotLabels)
{
    frmMain2& w = frmMain2::instance();
    // A slot label as the drawing makes them: a child of the grid.
    auto* slot = new QLabel("ECS101", w.grid);
    slot->setGeometry(frmMain2::gridRect(1005, 1200, 990, 615));
    // The null entry is one the scrolling has to pass over without touching.
    w.lblSlotLabel << nullptr << slot; // label 1 released, label 2 loaded
    // Geometries taken at scroll value 0, the reference for every check below.
    const QRect cell = w.lblSlot[1]->geometry();
    const QRect day = w.lblDay[6]->geometry();
    const QRect title = w.lblSlotTitle[0]->geometry();
    const QRect label = slot->geometry();

    // A value of 615 twips moves cells, day titles and slot labels up by its pixel size; the hour
    // titles above the grid stay put.
    w.VScroll1->setValue(615);
    EXPECT_EQ(w.lblSlot[1]->geometry(), cell.translated(0, -twips(615)));
    EXPECT_EQ(w.lblDay[6]->geometry(), day.translated(0, -twips(615)));
    EXPECT_EQ(slot->geometry(), label.translated(0, -twips(615)));
    EXPECT_EQ(w.lblSlotTitle[0]->geometry(), title);
    // Small steps there and back restore every top.
    for (int i = 0; i < 5; ++i)
        w.VScroll1->setValue(w.VScroll1->value() + 61);
    for (int i = 0; i < 5; ++i)
        w.VScroll1->setValue(w.VScroll1->value() - 61);
    w.VScroll1->setValue(0);
    EXPECT_EQ(w.lblSlot[1]->geometry(), cell);
    EXPECT_EQ(slot->geometry(), label);

    // The grid reset puts the bar back without moving anything; the next scroll starts from 0.
    w.VScroll1->setValue(615);
    // While gGridResetting is set, a change of value moves no widget, so the cells stay shifted by
    // 615.
    gGridResetting = true;
    w.VScroll1->setValue(0);
    gGridResetting = false;
    EXPECT_EQ(w.lblSlot[1]->geometry(), cell.translated(0, -twips(615)));
    w.VScroll1->setValue(61);
    // The next move is counted from value 0: the cells keep their offset of -twips(615) and move
    // by a further twips(61) - twips(0).
    EXPECT_EQ(w.lblSlot[1]->geometry(), cell.translated(0, -twips(615) - (twips(61) - twips(0))));
}

TEST_F(MainWindow, AboutBox)
{
    frmMain2::instance().mnAbout->trigger();
    ASSERT_EQ(MessageBox::shown().size(), 1);
    const MessageBox::Shown& about = MessageBox::shown().first();
    EXPECT_EQ(about.title, "About QEL");
    const QStringList lines = about.text.split('\n');
    // The three support lines follow each other, with no blank line among them.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], "Kolm's Quorvane (QEL) Version 5.0.");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "System Development");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "System Technical Support");
    EXPECT_TRUE(lines[6].startsWith("1. "));
    EXPECT_TRUE(lines[7].startsWith("2. "));
    EXPECT_TRUE(lines[8].startsWith("3. "));
    EXPECT_EQ(lines[9], "");
    EXPECT_EQ(lines[10], "Last update = 5:09 PM 06/12/05");
}

TEST_F(MainWindow, DeveloperMenu)
{
    // A copy of the installation with a developer code; it is put back at the end so later tests
    // see the original settings.
    InstallationSettings s = settings();
    s.developerCode = "kzotcode";
    setInstallation(s);
    struct Case {
        QString saved; // null: no value saved
        bool developer;
    };
    // Only a saved value equal to the code, with the same case and no extra space, opens developer
    // mode. A null case writes "O" instead.
    const Case cases[] = {{QString(), false}, {"kzotcode", true}, {"KZOTCODE", false}, {"kzotcode ", false}};
    for (const Case& c : cases) {
        saveSetting("kzot", "security", "compName", c.saved.isNull() ? "O" : c.saved);
        // The setting is read when the window is built, so each case needs a fresh instance.
        frmMain2::destroyInstance();
        EXPECT_EQ(frmMain2::instance().mnDeveloper->isVisible(), c.developer) << c.saved.toStdString();
        EXPECT_EQ(frmMain2::instance().isDeveloperMode(), c.developer);
        // The Developer menu has no entries in any case, whether or not it is shown.
        EXPECT_TRUE(frmMain2::instance().mnDeveloper->menu()->actions().isEmpty());
    }
    // An installation without a developer code has no developer mode, whatever is saved.
    s.developerCode.clear();
    setInstallation(s);
    saveSetting("kzot", "security", "compName", "");
    frmMain2::destroyInstance();
    EXPECT_FALSE(frmMain2::instance().mnDeveloper->isVisible());
    setInstallation(settings());
}

TEST_F(MainWindow, IncludePTOutsideAStaffViewShowsZero)
{
    frmMain2& w = frmMain2::instance();
    for (const char* category : {"G", "R", "C", "CP", "0"}) {
        w.txtCatItem->setText(category);
        w.lblAtaNum->setText("7.5");
        // Each click toggles the box, so both the checked and the unchecked state are run through;
        // the count reads 0 either way.
        w.chkIncludePT->click();
        EXPECT_EQ(w.lblAtaNum->text(), "0") << category;
    }
}

TEST_F(MainWindow, EditStatusOfAViewedFaculty)
{
    // A window of its own rather than the shared login window.
    frmLogin login;
    ASSERT_EQ(loginAsAdministrator(login), "");
    frmMain2& w = frmMain2::instance();
    // A guest with privilege 0, copied into the demo user's campus and faculty.
    runOnTimetable(
        "insert into Staff (Staff_Num, Name, stfPrivilege, campus, faculty) select 'GUEST9', 'Guest', 0, "
        "campus, faculty from Staff where Staff_Num = " +
        modMain::quoteSql(settings().demoUser));
    // The guest gets 2 for its own faculty EC and 0 when viewing CS; the demo user and a staff
    // number containing a quote both give 0, and nothing is thrown.
    EXPECT_EQ(w.iGetEditTTStatus("GUEST9", "EC", "EC"), 2);
    EXPECT_EQ(w.iGetEditTTStatus("GUEST9", "EC", "CS"), 0);
    EXPECT_EQ(w.iGetEditTTStatus(settings().demoUser, "EC", "EC"), 0);
    EXPECT_EQ(w.iGetEditTTStatus("O'GUEST", "EC", "EC"), 0);
    // Removes the guest so the Staff table is as before for other tests.
    runOnTimetable("delete from Staff where Staff_Num = 'GUEST9'");
}

TEST_F(MainWindow, ScreenshotAfterLogin)
{
    frmLogin& login = aModLogin::loginWindow();
    ASSERT_EQ(loginAsAdministrator(login), "");
    frmMain2& w = frmMain2::instance();
    // The login maximised the window, so it is set back to normal size before it is resized to the
    // design size.
    w.showNormal();
    // The menu bar height is added so that the area below it matches the design height.
    w.resize(twips(frmMain2::kDesignWidth),
             twips(frmMain2::kDesignHeight) + w.menuBar()->sizeHint().height());
    // Pending layout and paint events are handled first, so the grab shows the resized window.
    QCoreApplication::processEvents();
    const QPixmap shot = w.grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.width(), twips(frmMain2::kDesignWidth));
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(QEL_SCREENSHOT_DIR)));
    const QString file = QStringLiteral(QEL_SCREENSHOT_DIR) + "/main_window_after_login.png";
    ASSERT_TRUE(shot.save(file, "PNG"));
    // The grid is painted: a free cell shows the button-face colour.
    const QImage image = shot.toImage();
    // The grab is in window coordinates, so a point 10 pixels inside cell 16 is mapped from the
    // cell to the window.
    const QPoint inCell = w.lblSlot[16]->mapTo(&w, QPoint(10, 10));
    EXPECT_EQ(image.pixelColor(inCell), buttonFaceColour());
}

} // namespace
