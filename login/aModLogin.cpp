/*
 * Turns a login into the main window's state. doApplyPrivilege reads the user's privilege through
 * getStaffPrivilege, but only when the viewed faculty is the user's own. It then picks the edit
 * status and passes menuAccessFor's table to setMenuAccess, which only copies the flags onto the
 * main window's menus and buttons. Each lookup leaves its statement in gSQL, sends it through
 * ModData::getRecordset and reads only the first row; it gives an empty or zero result when there
 * is none. The login window is one object made on first use and kept in s_loginWindow until
 * destroyLoginWindow.
 */
#include "login/aModLogin.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <initializer_list>

#include "common/LoginState.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"
#include "login/frmLogin.h"
#include "view/MainWindowState.h"
#include "view/frmMain2.h"

namespace aModLogin
{

namespace
{
frmLogin* s_loginWindow = nullptr;

QString number(qint64 value)
{
    return QString::number(value);
}

// ", <campus>, <faculty>" closing every lookup call.
QString campusFacultyArguments()
{
    // Starts with a space before the comma so that it follows the quoted name; for campus 2 and
    // faculty 7 it gives " ,2, 7".
    return " ," + number(gCampusId) + ", " + number(gFacultyId);
}
} // namespace

MenuAccess menuAccessFor(qint32 privilege)
{
    // Numbers out of range fall back to guest, so 9 or -1 get the same table as 0.
    if (privilege < 0 || privilege > 4)
        privilege = 0;
    const auto among = [privilege](std::initializer_list<int> levels) {
        return std::find(levels.begin(), levels.end(), privilege) != levels.end();
    };
    MenuAccess a;
    // Items kept at every level, so any user can still change the password and log out.
    a.file = a.selectTT = a.changePassword = a.separatorAboveLogout = a.logout = a.button3 = true;
    // The guest, Administrator and Committee work on the timetable; 1 and 2 administer only.
    a.print = a.data = a.view = a.toolbar = a.autoDisplayNavigator = among({0, 3, 4});
    // Example: 4 gets edit but neither administrator nor user; 3 gets every flag; 2 gets only
    // administrator besides the common items.
    a.edit = among({3, 4});
    a.administrator = among({1, 2, 3});
    a.user = among({1, 3});
    a.setup = privilege == 3;
    return a;
}

void setMenuAccess(const MenuAccess& a)
{
    frmMain2& w = frmMain2::instance();
    w.mnFile->setVisible(a.file);
    w.mnflSelectTT->setVisible(a.selectTT);
    w.mnflPrint->setVisible(a.print);
    w.mnflChgPwd->setVisible(a.changePassword);
    w.mnSeparator1->setVisible(a.separatorAboveLogout);
    w.mnLogout->setText("Logout");
    w.mnLogout->setVisible(a.logout);
    w.mnData->setVisible(a.data);
    w.mnEdit->setVisible(a.edit);
    w.mnView->setVisible(a.view);
    w.mnAdmin->setVisible(a.administrator);
    w.mnUser->setVisible(a.user);
    w.mnSetup->setVisible(a.setup);
    // Index 3 has its own flag, and index 0 is left as it is.
    for (int i : {1, 2, 4, 5, 6, 7, 8, 9, 10})
        w.tbMainButton[i]->setEnabled(a.toolbar);
    w.tbMainButton[3]->setEnabled(a.button3);
    w.chkAutoDispNav->setEnabled(a.autoDisplayNavigator);
}

void doApplyPrivilege(const QString& userName, const QString& userFacultyCode, const QString& viewFacultyCode,
                      const QString& caption)
{
    // A user viewing another faculty's timetable costs no query: he gets 0 at once.
    qint32 privilege = userFacultyCode == viewFacultyCode ? getStaffPrivilege(userName) : 0;
    // A number without a meaning gets no right to edit: it is applied as a guest's.
    if (privilege < 0 || privilege > 4)
        privilege = 0;

    frmMain2& w = frmMain2::instance();
    // The slot list is reset to a single 0 entry before the hour titles are loaded again.
    w.lstSlotNum->clear();
    w.lstSlotNum->addItem("0");
    w.DoLoadSlotTitle();
    w.LoadDayTitle();
    MainWindowState::setUserName(userName);

    QString status;
    // Example: privilege 3 on a semester other than the latest (gOpenedDB differs from gLatestDB)
    // stays locked; only 1, 3 or 4 on the latest semester unlock.
    if (privilege == 0 || privilege == 2) {
        MainWindowState::setEditStatus(1);
        status = " Status=Locked";
    } else if (gOpenedDB == gLatestDB) {
        MainWindowState::setEditStatus(0);
        status = " Status=UnLocked";
    } else {
        MainWindowState::setEditStatus(1);
        status = " Status=Locked";
    }
    setMenuAccess(menuAccessFor(privilege));

    if (!caption.isEmpty())
        w.setWindowTitle(caption);
    else
        w.setWindowTitle("Quorvane Version 5.0 [User=" + userName + status + " Semester=" + number(gSesi) +
                         "(" + gFacultyBranchCode + ")]");
}

qint32 getStaffPrivilege(const QString& userName)
{
    // A name too long for the call's parameter is answered as a guest, with no server call.
    if (!modMain::fitsParameter(userName, modMain::kUserNameParam))
        return 0;
    gSQL = "getStaffPrivilegeNum " + modMain::quoteSql(userName) + campusFacultyArguments();
    RowSet rows = ModData::getRecordset(gSQL);
    return rows.eof() ? 0 : qint32(rows.field("stfPrivilege").toLongLong());
}

qint32 getLoginStaffId(const QString& userName)
{
    // Checked against the name parameter's length, not the user-name one.
    if (!modMain::fitsParameter(userName, modMain::kNameParam))
        return 0;
    gSQL = "getStaffID " + modMain::quoteSql(userName) + campusFacultyArguments();
    RowSet rows = ModData::getRecordset(gSQL);
    return rows.eof() ? 0 : qint32(rows.field("staff_id").toLongLong());
}

QString getStaffNum(qint32 staffId)
{
    gSQL = "getStaffnum " + number(staffId) + ", " + number(gCampusId) + ", " + number(gFacultyId);
    RowSet rows = ModData::getRecordset(gSQL);
    return rows.eof() ? QString() : rows.text("staff_num");
}

QString getFacultyCode(qint16 facultyId, qint16 campusId)
{
    // The ids are numbers, so they are put into the text without quoting.
    gSQL = "select facode from qeltest.dbo.afaculty where fafakid = " + number(facultyId) +
           " and fakmpid = " + number(campusId);
    RowSet rows = ModData::getRecordset(gSQL);
    return rows.eof() ? QString() : rows.text("facode");
}

frmLogin& loginWindow()
{
    if (!s_loginWindow) {
        s_loginWindow = new frmLogin;
        // Shown again after a logout, the login leaves the open main window as the user has it.
        QObject::connect(s_loginWindow, &frmLogin::loggedIn, [] {
            frmMain2& mainWindow = frmMain2::instance();
            if (!mainWindow.isVisible())
                mainWindow.showMaximized();
        });
    }
    return *s_loginWindow;
}

void destroyLoginWindow()
{
    // Nulled so that the next loginWindow call builds a new window and connects it again.
    delete s_loginWindow;
    s_loginWindow = nullptr;
}

} // namespace aModLogin
