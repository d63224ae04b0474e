// The timetable choice driven through its real controls against a real server: the central
// server's test, the faculty and semester lists, the four outcomes of Select (built with its full
// behaviour although the button stays disabled), the menu items that open the login windows, and a
// screenshot.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>

#include "common/InstallationSettings.h"
#include "common/LoginState.h"
#include "common/MachineRegistry.h"
#include "dataaccess/ModData.h"
#include "dataaccess/bmodAutoDSN.h"
#include "login/UserWindowsFixture.h"
#include "login/afrmChooseDB.h"
#include "platform/Connection.h"
#include "support/UserClicks.h"
#include "view/MainWindowState.h"

namespace
{

// Named as the client names semester databases ("QEL_..."), on which the application login has its rights.
const QString kSecondDb = "QEL_TT2";

// Collects the item texts in list order, so a whole combo box is compared in one expectation; an
// empty box gives an empty list.
QStringList texts(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Does the same for a list widget, such as the hidden lists that run beside the faculty and
// semester combo boxes.
QStringList texts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Each test starts with no machine registry file and with only the catalogue rows whose ttId is 1
// or lower. The semester list starts with the one for the timetable database, and the tests add
// the rest.
class TimetableChoice : public UserWindowsFixture
{
protected:
    void SetUp() override
    {
        UserWindowsFixture::SetUp();
        // Removed here so that the check that a working server leaves the registry untouched
        // starts from nothing. The alias check in the wrong-login test also needs this, since its
        // first attempt is the one that writes the alias.
        QFile::remove(MachineRegistry::path());
        // Rows above id 1 are only the ones the tests add. Deleting them in both SetUp and
        // TearDown keeps a failed test from leaking semesters into the next.
        runOnCatalogue("delete from atimetable where ttId > 1");
    }

    void TearDown() override
    {
        runOnCatalogue("delete from atimetable where ttId > 1");
        UserWindowsFixture::TearDown();
    }

    // Opens a new root connection on the catalogue database for each statement, so the statement
    // does not depend on the application's own connections.
    static void runOnCatalogue(const QString& sql)
    {
        Connection root;
        root.open(TestServer::instance().server().rootConnectionString(settings().catalogueDb));
        root.executeNative(sql);
    }

    // Adds one semester to the catalogue with its name and database quoted. The tests give later
    // semesters higher ids, and the lists are expected with the highest id first: ids 4, 3, 2 and
    // 1 give Feb18Jun18, Sep17Jan18, Feb17Jun17 and Sep16Jan17, whatever the order of insertion.
    static void catalogue(int id, const QString& name, const QString& database)
    {
        runOnCatalogue("insert into atimetable (ttId, ttName, ttDBName) values (" + QString::number(id) +
                       ", " + modMain::quoteSql(name) + ", " + modMain::quoteSql(database) + ")");
    }

    // A second semester database: the timetable procedures, and copies of the staff, settings and
    // hour periods of the demo faculties.
    static void makeSecondDatabase()
    {
        // Connects without a default database, because the statements below name each database in
        // full.
        Connection root;
        root.open(TestServer::instance().server().rootConnectionString());
        // Dropped first so that a database left by an earlier run cannot make the create fail.
        root.executeNative("drop database if exists " + kSecondDb);
        root.execute("CREATE DATABASE " + kSecondDb);
        for (const char* table : {"Staff", "aAdminData", "aTime"}) {
            const QString name = QString::fromLatin1(table);
            // "create table ... like" copies only the structure, so the insert-select that follows
            // is what copies the rows.
            root.executeNative("create table " + kSecondDb + "." + name + " like " + settings().timetableDb +
                               "." + name);
            root.executeNative("insert into " + kSecondDb + "." + name + " select * from " +
                               settings().timetableDb + "." + name);
        }
    }

    static void chooseFaculty(afrmChooseDB& w, const QString& code)
    {
        // The trailing " - " stops a code from matching a longer code that begins with it. An
        // ASSERT inside a void helper returns only from the helper.
        const int index = w.cbFacultyBranch->findText(code + " - ", Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << code.toStdString();
        // The window is shown before the combo box is driven through its control.
        w.show();
        chooseInCombo(w.cbFacultyBranch, index);
    }

    static QString select(afrmChooseDB& w)
    {
        // Messages are cleared first so the result holds only what this Select showed, joined by
        // "|". An empty string means no message appeared.
        MessageBox::clearShown();
        w.cmdSelect_Click();
        return MessageBox::shownTexts().join("|");
    }
};

TEST_F(TimetableChoice, FacultiesAndSemestersNewestFirst)
{
    catalogue(3, "Sep17Jan18", "QELTT3");
    catalogue(2, "Feb17Jun17", kSecondDb);
    loginAdministrator();
    afrmChooseDB w;
    // Building the window against a working server shows no message.
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join("|").toStdString();
    EXPECT_EQ(w.windowTitle(), "QEL - Choose Timetable");
    EXPECT_FALSE(w.cmdSelect->isEnabled());
    EXPECT_TRUE(w.lstSvrIP->isHidden());
    EXPECT_TRUE(w.lstDBName->isHidden());

    // The central academic office and the registration system are not offered.
    const QStringList faculties = texts(w.cbFacultyBranch);
    ASSERT_EQ(faculties.size(), 5) << faculties.join(", ").toStdString();
    const QStringList codes{"BM", "CS", "EC", "PPCS", "PPEC"};
    for (int i = 0; i < codes.size(); ++i)
        EXPECT_TRUE(faculties[i].startsWith(codes[i] + " - ")) << faculties[i].toStdString();
    // The hidden server list holds one entry per offered faculty, five here.
    EXPECT_EQ(w.lstSvrIP->count(), 5);
    EXPECT_EQ(w.cbFacultyBranch->currentIndex(), -1);
    EXPECT_EQ(w.cbSemester->count(), 0);

    chooseFaculty(w, "EC");
    EXPECT_EQ(texts(w.cbSemester), (QStringList{"Sep17Jan18", "Feb17Jun17", "Sep16Jan17"}));
    EXPECT_EQ(texts(w.lstDBName), (QStringList{"QELTT3", kSecondDb, settings().timetableDb}));
    EXPECT_EQ(w.cbSemester->currentIndex(), -1);

    // A second choice reads the catalogue afresh, over a new connection: emptied and filled again,
    // not added to.
    const auto catalogueConnection = [] {
        return ModData::getRecordsetDBManager("select connection_id() as id").text("id");
    };
    const QString firstConnection = catalogueConnection();
    catalogue(4, "Feb18Jun18", "QELTT4");
    chooseFaculty(w, "CS");
    EXPECT_NE(catalogueConnection(), firstConnection);
    EXPECT_EQ(texts(w.cbSemester), (QStringList{"Feb18Jun18", "Sep17Jan18", "Feb17Jun17", "Sep16Jan17"}));
    EXPECT_EQ(w.lstDBName->count(), 4);
    // Choosing the same faculty again still gives four semesters, not eight, because the lists are
    // emptied before they are refilled.
    chooseFaculty(w, "CS");
    EXPECT_EQ(w.cbSemester->count(), 4);
    // Select is designed disabled and stays so.
    w.cbSemester->setCurrentIndex(0);
    EXPECT_FALSE(w.cmdSelect->isEnabled());
    // A server whose sign-on works is never touched in the registry.
    EXPECT_FALSE(QFile::exists(MachineRegistry::path()));

    // Set directly, without the click helper, only to leave EC on screen for the screenshot.
    w.cbFacultyBranch->setCurrentIndex(w.cbFacultyBranch->findText("EC - ", Qt::MatchStartsWith));
    saveScreenshot(w, "choose_timetable");
}

TEST_F(TimetableChoice, WrongDatabaseManagerLoginLeavesTheListsEmpty)
{
    loginAdministrator();
    InstallationSettings s = installation();
    s.regmasterPassword = "not-the-password";
    setInstallation(s);
    const QString message = "QEL cannot establish a connection to central server.";
    // Runs twice. Each construction shows the one connection message and leaves both lists empty.
    // The registry value must read "DBMSSOCN,<address>,1433" both after the first attempt writes
    // it and after the second finds it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        MessageBox::clearShown();
        afrmChooseDB w;
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{message});
        EXPECT_EQ(w.cbFacultyBranch->count(), 0);
        EXPECT_EQ(w.cbSemester->count(), 0);
        // The first attempt registered the client alias; the second found it there.
        EXPECT_EQ(MachineRegistry::readText(bmodAutoDSN::kConnectToKey, s.serverAddress),
                  "DBMSSOCN," + s.serverAddress + ",1433");
    }
}

TEST_F(TimetableChoice, SelectWithoutASemester)
{
    loginAdministrator();
    afrmChooseDB w;
    // Select with nothing chosen, then with a faculty but no semester, gives the same message.
    // gDBName keeps the timetable database.
    EXPECT_EQ(select(w), "Please select the faculty & semester.");
    chooseFaculty(w, "EC");
    EXPECT_EQ(select(w), "Please select the faculty & semester.");
    EXPECT_EQ(gDBName, settings().timetableDb);
}

TEST_F(TimetableChoice, SelectOpensTheChosenTimetable)
{
    makeSecondDatabase();
    catalogue(2, "Feb17Jun17", kSecondDb);
    struct Case {
        const char* name;
        QString faculty;
        bool chosenIsLatest;
        int privilege;
        QString statusWord;
        QString editStatus;
        bool openedChanges;
        bool editMenu;
    };
    // Worked case: choosing CS while logged in to EC with privilege 3 gives the title status
    // "Locked" and edit status "1". gOpenedDB keeps "before" and the Edit menu is hidden. The same
    // privilege on the own faculty's previous timetable shows "locked" and opens the changes.
    const Case cases[] = {
        {"another faculty", "CS", false, 3, "Locked", "1", false, false},
        {"own faculty, previous timetable", "EC", false, 3, "locked", "1", true, true},
        {"own faculty, latest timetable", "EC", true, 3, "Unlocked", "0", true, true},
        {"own faculty, latest timetable, guest", "EC", true, 0, "", "1", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setPrivilege(c.privilege);
        // The demo user's privilege is written both to the login state and to the second
        // database's Staff copy, so the two agree for each case.
        runOnTimetable("update " + kSecondDb + ".Staff set stfPrivilege = " + QString::number(c.privilege) +
                       " where Staff_Num = " + modMain::quoteSql(settings().demoUser));
        // Each case starts from a fresh process state and a new login.
        TestServer::instance().resetProcess();
        loginAdministrator();
        // A marker value that shows whether Select replaced the opened database.
        gOpenedDB = "before";
        // Only the "latest" cases name the chosen database as the latest one, which decides
        // between "Unlocked" and "locked".
        gLatestDB = c.chosenIsLatest ? kSecondDb : QString();
        // These non-zero values make the reset of the grid to "0" visible after Select.
        MainWindowState::setViewCategory("L");
        MainWindowState::setCurrentSlotId(17);
        MainWindowState::setStaffNum("1234");
        // A staff row with no FacBranch. The checks after Select expect FacBranch to hold its
        // department code, DEPT9.
        runOnTimetable("insert into " + kSecondDb +
                       ".Staff (Staff_Num, Name, stfDepartmentCode, stfPrivilege, "
                       "campus, faculty) values ('T9NULL', 'No branch', 'DEPT9', 0, 2, 5)");

        afrmChooseDB w;
        w.show();
        chooseFaculty(w, c.faculty);
        w.cbSemester->setCurrentIndex(w.cbSemester->findText("Feb17Jun17"));
        EXPECT_EQ(select(w), "");
        EXPECT_EQ(w.result(), QDialog::Accepted);

        const frmMain2& main = frmMain2::instance();
        EXPECT_EQ(main.windowTitle(), "Quorvane Version 5.0 [User=" + settings().demoUser + " Status=" +
                                          c.statusWord + " Semester=Feb17Jun17(" + c.faculty + ")]");
        EXPECT_EQ(main.txtEditStatus->text(), c.editStatus);
        EXPECT_EQ(gOpenedDB, c.openedChanges ? kSecondDb : QString("before"));
        EXPECT_EQ(gDBName, kSecondDb);
        // The privilege applied again: another faculty's timetable as to a guest.
        EXPECT_EQ(main.mnEdit->isVisible(), c.editMenu);
        EXPECT_TRUE(main.mnflSelectTT->isVisible());
        // The grid reset.
        EXPECT_EQ(main.txtCatItem->text(), "0");
        EXPECT_EQ(main.txtSbjSlotId->text(), "0");
        EXPECT_EQ(main.txtStaffNum->text(), "0");
        ASSERT_EQ(main.lstSlotNum->count(), 1);
        EXPECT_EQ(main.lstSlotNum->item(0)->text(), "0");
        EXPECT_TRUE(main.lblTimeTableFor->text().isEmpty());
        // Statements without a database name now run on the chosen database.
        EXPECT_EQ(ModData::getRecordset("select database() as db").text("db").toUpper(), kSecondDb.toUpper());
        RowSet filled =
            runOnTimetable("select FacBranch from " + kSecondDb + ".Staff where Staff_Num = 'T9NULL'");
        EXPECT_EQ(filled.text("FacBranch").trimmed(), "DEPT9");

        // Removes the test rows and both windows, so the next case builds its main window and
        // login window anew.
        runOnTimetable("delete from " + kSecondDb + ".Staff where Staff_Num like 'T9%'");
        frmMain2::destroyInstance();
        aModLogin::destroyLoginWindow();
    }
}

TEST_F(TimetableChoice, PermanentConnectionOpensTheChosenDatabaseAtOnce)
{
    makeSecondDatabase();
    catalogue(2, "Feb17Jun17", kSecondDb);
    loginAdministrator();
    // With a permanent connection, Select must leave the timetable connection open on the chosen
    // database straight away.
    gPermanentConn = true;
    afrmChooseDB w;
    chooseFaculty(w, "EC");
    w.cbSemester->setCurrentIndex(w.cbSemester->findText("Feb17Jun17"));
    EXPECT_EQ(select(w), "");
    EXPECT_TRUE(ModData::connTimetable().isOpen());
    EXPECT_EQ(ModData::connTimetable().database(), kSecondDb);
}

TEST_F(TimetableChoice, CloseChangesNothing)
{
    catalogue(2, "Feb17Jun17", kSecondDb);
    loginAdministrator();
    const QString caption = frmMain2::instance().windowTitle();
    afrmChooseDB w;
    w.show();
    chooseFaculty(w, "EC");
    w.cbSemester->setCurrentIndex(0);
    // Close rejects the dialog even after a semester is chosen. The database name and the main
    // window's title stay as they were.
    w.cmdClose->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(gDBName, settings().timetableDb);
    EXPECT_EQ(frmMain2::instance().windowTitle(), caption);
}

TEST_F(TimetableChoice, MainWindowItemsOpenTheirWindows)
{
    loginAdministrator();
    QStringList opened;
    // Each modal dialog is recorded as "objectName:title" and rejected at once, so no window waits
    // for input.
    MessageBox::setModalHandler([&opened](QDialog* dialog) {
        opened << dialog->objectName() + ":" + dialog->windowTitle();
        return int(QDialog::Rejected);
    });
    frmMain2& main = frmMain2::instance();
    // The third toolbar button is expected to open the timetable choice. The disabled menu item
    // opens nothing, so only three windows are recorded.
    main.tbMainButton[2]->trigger();
    main.mnflSelectTT->trigger(); // disabled as designed: nothing opens
    main.mnflChgPwd->trigger();
    main.mnUser->trigger();
    EXPECT_EQ(opened, (QStringList{"afrmChooseDB:QEL - Choose Timetable", "afrmChgPwd:QEL - Change Password",
                                   "afrmRegUser:QEL - Registered Users"}));
}

} // namespace
