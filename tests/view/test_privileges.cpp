// Login completion: the privilege matrix applied to the real main window, the edit guard and the
// login lookups, against a real server.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolBar>

#include "common/LoginState.h"
#include "dataaccess/ModData.h"
#include "platform/QelError.h"
#include "view/MainWindowFixture.h"
#include "view/modMain2.h"

namespace
{

// What the main window shows for one privilege.
struct Expected {
    // privilege is the value setPrivilege stores before the login. The booleans are the expected
    // visibility of the Print, Data, Edit, View, Admin, User and Setup menus. toolbar is the
    // expected enabled state of the privilege-dependent toolbar buttons and the auto-display check
    // box.
    int privilege;
    bool print, data, edit, view, administrator, user, setup, toolbar;
    const char* status; // caption part and edit status follow it
};

// The menu table: File, Select TT (shown, disabled), Change Password, the separator and Logout are
// shown for everyone, button 3 always enabled; -1 and 7 have no meaning and get the guest's row.
const Expected kMatrix[] = {
    {0, true, true, false, true, false, false, false, true, " Status=Locked"},
    {1, false, false, false, false, true, true, false, false, " Status=UnLocked"},
    {2, false, false, false, false, true, false, false, false, " Status=Locked"},
    {3, true, true, true, true, true, true, true, true, " Status=UnLocked"},
    {4, true, true, true, true, false, false, false, true, " Status=UnLocked"},
    {7, true, true, false, true, false, false, false, true, " Status=Locked"},
    {-1, true, true, false, true, false, false, false, true, " Status=Locked"},
};

class Privileges : public MainWindowFixture
{
protected:
    // Compares the shared main window with one row. Failures carry the row's privilege through
    // SCOPED_TRACE, and the checks are EXPECTs, so one run reports every mismatch of the row.
    static void expectMatrixRow(const Expected& e)
    {
        const frmMain2& w = frmMain2::instance();
        SCOPED_TRACE("privilege " + std::to_string(e.privilege));
        for (QAction* always : {w.mnFile, w.mnflSelectTT, w.mnflChgPwd, w.mnSeparator1, w.mnLogout})
            EXPECT_TRUE(always->isVisible()) << always->objectName().toStdString();
        EXPECT_FALSE(w.mnflSelectTT->isEnabled());
        EXPECT_EQ(w.mnLogout->text(), "Logout");
        EXPECT_EQ(w.mnflPrint->isVisible(), e.print);
        EXPECT_EQ(w.mnData->isVisible(), e.data);
        EXPECT_EQ(w.mnEdit->isVisible(), e.edit);
        EXPECT_EQ(w.mnView->isVisible(), e.view);
        EXPECT_EQ(w.mnAdmin->isVisible(), e.administrator);
        EXPECT_EQ(w.mnUser->isVisible(), e.user);
        EXPECT_EQ(w.mnSetup->isVisible(), e.setup);
        // Buttons 1, 2 and 4 to 10 follow the row's toolbar flag, while 3, 11 and 12 stay enabled
        // for every row, guest and administrator alike.
        for (int i : {1, 2, 4, 5, 6, 7, 8, 9, 10})
            EXPECT_EQ(w.tbMainButton[i]->isEnabled(), e.toolbar) << "button " << i;
        for (int i : {3, 11, 12})
            EXPECT_TRUE(w.tbMainButton[i]->isEnabled()) << "button " << i;
        EXPECT_EQ(w.chkAutoDispNav->isEnabled(), e.toolbar);
        // Items that the privileges leave alone keep their design.
        EXPECT_FALSE(w.mnCreateNewTT->isVisible());
        EXPECT_FALSE(w.mnClashInfo->isVisible());
        EXPECT_FALSE(w.mnPopUpSlot->isVisible());
        EXPECT_TRUE(w.mnhelp->isVisible());

        // The row's status text picks the edit status: " Status=UnLocked" (privileges 1, 3 and 4)
        // gives "0" and every other row gives "1". The same text is the part that expectedCaption
        // puts into the window title.
        const bool unlocked = QString::fromLatin1(e.status) == " Status=UnLocked";
        EXPECT_EQ(w.txtEditStatus->text(), unlocked ? "0" : "1");
        EXPECT_EQ(w.windowTitle(), expectedCaption(QString::fromLatin1(e.status)));
        EXPECT_EQ(w.txtUserName->text(), settings().demoUser);
        // This is an ASSERT, not an EXPECT, because item(0) below would be read from an empty list
        // if the slot list did not hold exactly one line.
        ASSERT_EQ(w.lstSlotNum->count(), 1);
        EXPECT_EQ(w.lstSlotNum->item(0)->text(), "0");
    }
};

TEST_F(Privileges, MatrixThroughTheLogin)
{
    // Each row logs in with a fresh frmLogin but onto the same main window, so a row also checks
    // that nothing from the previous privilege survives; for example, the Admin menu shown for 3
    // must be hidden again for 4.
    for (const Expected& e : kMatrix) {
        setPrivilege(e.privilege);
        frmLogin w;
        ASSERT_EQ(loginAsAdministrator(w), "") << e.privilege;
        expectMatrixRow(e);
        // The same window logs in again over whatever the last user left.
    }
}

TEST_F(Privileges, AppliedOverALoggedOutWindow)
{
    frmMain2& w = frmMain2::instance();
    // Starts from a logged-out window and sets the campus, faculty, branch code and semester a
    // login would fill, since doApplyPrivilege is called here without a login.
    modMain2::doResetForLogout();
    gCampusId = 2;
    gFacultyId = 5;
    setFacultyBranchCode(kFacultyCode);
    gSesi = 1146;
    for (const Expected& e : kMatrix) {
        setPrivilege(e.privilege);
        // Passing the same code as both the login's faculty and the timetable's, with an empty
        // caption, makes the title get built from the status, which expectedCaption reproduces.
        aModLogin::doApplyPrivilege(settings().demoUser, kFacultyCode, kFacultyCode, QString());
        expectMatrixRow(e);
        // Resetting after each row makes every row start from a logged-out window, whose Logout
        // action reads "Login".
        modMain2::doResetForLogout();
        EXPECT_EQ(w.mnLogout->text(), "Login");
    }
}

TEST_F(Privileges, AnotherFacultysTimetableIsShownAsToAGuest)
{
    frmLogin login;
    ASSERT_EQ(loginAsAdministrator(login), "");
    frmMain2& w = frmMain2::instance();
    // With a timetable code ("CS") other than the login's faculty, the given caption is used as it
    // stands, editing is locked, and the menus match the guest's row even after an administrator
    // login.
    aModLogin::doApplyPrivilege(settings().demoUser, kFacultyCode, "CS", "QEL - chosen");
    EXPECT_EQ(w.windowTitle(), "QEL - chosen");
    EXPECT_EQ(w.txtEditStatus->text(), "1");
    EXPECT_FALSE(w.mnEdit->isVisible());
    EXPECT_FALSE(w.mnAdmin->isVisible());
    EXPECT_TRUE(w.mnData->isVisible());
}

TEST_F(Privileges, APreviousTimetableIsLockedForEditors)
{
    frmLogin login;
    ASSERT_EQ(loginAsAdministrator(login), "");
    // An opened database that differs from the latest one (here cleared) locks editing for a
    // privilege the matrix shows as unlocked; only the status changes, not the menus.
    gOpenedDB = "QEL_EC_Feb16Jun16";
    gLatestDB.clear();
    aModLogin::doApplyPrivilege(settings().demoUser, kFacultyCode, kFacultyCode, QString());
    EXPECT_EQ(frmMain2::instance().txtEditStatus->text(), "1");
    EXPECT_EQ(frmMain2::instance().windowTitle(), expectedCaption(" Status=Locked"));
    // The menus still follow the privilege.
    EXPECT_TRUE(frmMain2::instance().mnEdit->isVisible());
}

TEST_F(Privileges, EditGuard)
{
    frmMain2& w = frmMain2::instance();
    // Each case gives the edit status, the opened and latest database names, and the one message
    // expected; an empty message means the guard lets the edit through and shows nothing.
    struct Case {
        QString editStatus, opened, latest, message;
    };
    // Status "1" with different names gives the previous-timetable message, and status "1" with
    // equal or empty names gives the no-privilege message. Status "0" is never blocked, even over
    // a previous timetable.
    const Case cases[] = {
        {"1", "QEL_old", "QEL_new", "You cannot modify previous timetables"},
        {"1", "", "", "You have no privilege to edit this time table. Please contact your administrator"},
        {"1", "QEL_new", "QEL_new",
         "You have no privilege to edit this time table. Please contact your administrator"},
        {"0", "QEL_old", "QEL_new", ""},
        {"0", "", "", ""},
    };
    for (const Case& c : cases) {
        // Cleared per case, so the joined text holds only this case's messages; joining with "|"
        // makes two messages fail the comparison too.
        MessageBox::clearShown();
        w.txtEditStatus->setText(c.editStatus);
        gOpenedDB = c.opened;
        gLatestDB = c.latest;
        EXPECT_EQ(modMain2::isEditBlocked(), !c.message.isEmpty()) << c.message.toStdString();
        EXPECT_EQ(MessageBox::shownTexts().join("|"), c.message);
    }
}

TEST_F(Privileges, GuestLoginIsLockedAndTheGuardSaysSo)
{
    // Privilege 0 is the guest row, so the login locks the window and the guard answers with the
    // no-privilege message rather than the previous-timetable one.
    setPrivilege(0);
    frmLogin login;
    ASSERT_EQ(loginAsAdministrator(login), "");
    EXPECT_EQ(frmMain2::instance().windowTitle(), expectedCaption(" Status=Locked"));
    MessageBox::clearShown();
    EXPECT_TRUE(modMain2::isEditBlocked());
    EXPECT_EQ(
        MessageBox::shownTexts(),
        QStringList{"You have no privilege to edit this time table. Please contact your administrator"});
}

TEST_F(Privileges, LoginLookups)
{
    frmLogin login;
    ASSERT_EQ(loginAsAdministrator(login), "");
    // After the login, the staff id and the staff number look each other up both ways. The
    // privilege query leaves its statement in gSQL, called with the login's campus 2 and faculty
    // 5.
    EXPECT_GT(gUserStaffId, 0);
    EXPECT_EQ(aModLogin::getLoginStaffId(settings().demoUser), gUserStaffId);
    EXPECT_EQ(aModLogin::getStaffNum(gUserStaffId), settings().demoUser);
    EXPECT_EQ(aModLogin::getStaffPrivilege(settings().demoUser), 3);
    EXPECT_TRUE(gSQL.startsWith("getStaffPrivilegeNum '" + settings().demoUser + "' ,2, 5"));
    // Unknown users, ids and faculties, and names that carry an apostrophe.
    EXPECT_EQ(aModLogin::getStaffPrivilege("NOBODY"), 0);
    // A name with an apostrophe comes back as 0, the same answer as an unknown user, rather than
    // as an error.
    EXPECT_EQ(aModLogin::getLoginStaffId("O'NOBODY"), 0);
    EXPECT_EQ(aModLogin::getStaffNum(0), "");
    // Faculty 5 gives a different code per campus: campus 2 gives EC and campus 6 gives PP, the
    // codes the branch test below expects.
    EXPECT_EQ(aModLogin::getFacultyCode(5, 2), "EC");
    EXPECT_EQ(aModLogin::getFacultyCode(5, 6), "PP");
    EXPECT_EQ(aModLogin::getFacultyCode(99, 99), "");
    // A staff row of another faculty is not this login's.
    gFacultyId = 7;
    // Changing only the faculty makes the same staff id unknown, so getStaffNum filters by the
    // login's faculty as well as by id.
    EXPECT_EQ(aModLogin::getStaffNum(gUserStaffId), "");
}

TEST_F(Privileges, FacultyCodeByCampus)
{
    // The main campus fills the main code.
    {
        frmLogin login;
        ASSERT_EQ(loginAsAdministrator(login), "");
        EXPECT_EQ(gCampusId, 2);
        EXPECT_EQ(gFacultyCodeMain, "EC");
        EXPECT_EQ(gFacultyCodeOther, "");
        EXPECT_TRUE(gFacultyLabel.startsWith("EC - "));
    }
    // A branch campus fills the other one, and the main code of the last login goes.
    runOnTimetable("delete from aAdminData where campus = 6 and faculty = 5");
    runOnTimetable("delete from Staff where campus = 6 and faculty = 5");
    // Adds branch settings for campus 6 and the branch login's staff row. Saving the setting makes
    // the login form preselect PPEC, which the ASSERT checks before logging in.
    runOnTimetable("insert into aAdminData (adParam, adValue, campus, faculty) values "
                   "('FacultyBranchCode', 'PPEC', 6, 5), ('DayStart', '1', 6, 5)");
    runOnTimetable("insert into Staff (Staff_Num, Name, stfPwd, stfPrivilege, campus, faculty) values "
                   "('PP0001', 'Branch Admin', 'branch-pw', 3, 6, 5)");
    saveSetting("QEL", "Local", "facultyBranchCode", "PPEC");
    {
        frmLogin login;
        ASSERT_TRUE(login.cbFacultyBranch->currentText().startsWith("PPEC - "));
        // The branch login moves the code to gFacultyCodeOther and clears the main code the first
        // login filled; the title carries the branch code in brackets.
        EXPECT_EQ(MainWindowFixture::login(login, "PP0001", "branch-pw"), "");
        EXPECT_EQ(gCampusId, 6);
        EXPECT_EQ(gFacultyCodeOther, "PP");
        EXPECT_EQ(gFacultyCodeMain, "");
        EXPECT_EQ(frmMain2::instance().windowTitle(),
                  "Quorvane Version 5.0 [User=PP0001 Status=UnLocked Semester=1146(PPEC)]");
        EXPECT_EQ(frmMain2::instance().lblDay[0]->text(), "AHAD");
    }
    // Removes the branch rows so later tests see only the main campus's data.
    runOnTimetable("delete from aAdminData where campus = 6 and faculty = 5");
    runOnTimetable("delete from Staff where campus = 6 and faculty = 5");
}

TEST_F(Privileges, ATitleErrorReachesTheLoginHandler)
{
    // A time row with id 0 and start "00" for the login's campus and faculty makes the login fail
    // with a run-time error.
    runOnTimetable("insert into aTime (tmId, tmName, tmStart, tmLength, campus, faculty) values "
                   "(0, 'noon', '00', '60', 2, 5)");
    frmLogin login;
    // The result is ignored because the login is expected to fail. The row is deleted straight
    // after it, so a failed expectation does not leave the row behind for later tests.
    loginAsAdministrator(login);
    runOnTimetable("delete from aTime where tmName = 'noon' and campus = 2 and faculty = 5");
    // A run-time error numbered below 100 shows the login's text of that number: none for 5.
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{""});
    EXPECT_FALSE(login.isLoggedIn());
}

} // namespace
