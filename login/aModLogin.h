#pragma once

#include <QString>
#include <QtGlobal>

class frmLogin;

// Login completion: the user's privilege applied to the main window, and the small lookups of the
// login.
namespace aModLogin
{

// One value per element that the privilege shows or hides, enables or disables.
struct MenuAccess {
    bool file = false;
    bool selectTT = false; // shown only: the item stays disabled as designed
    bool print = false;
    bool changePassword = false;
    bool separatorAboveLogout = false;
    bool logout = false;
    bool data = false;
    bool edit = false;
    bool view = false;
    bool administrator = false;
    bool user = false;
    bool setup = false;
    bool toolbar = false; // buttons 1, 2 and 4 to 10
    bool button3 = false;
    bool autoDisplayNavigator = false;
};

// Guest 0, 1, 2, Administrator 3 and Committee 4; any other number gets the read-only menus of a
// guest.
MenuAccess menuAccessFor(qint32 privilege);
void setMenuAccess(const MenuAccess& access);

// Applies the user's privilege to the main window: label pool, hour and day titles, user name, edit
// status, menus, toolbar and caption. A timetable of another faculty (the codes differ) is shown as
// to a guest; a non-empty caption replaces the built one.
void doApplyPrivilege(const QString& userName, const QString& userFacultyCode, const QString& viewFacultyCode,
                      const QString& caption);

// stfPrivilege of the user's staff row of the login's campus and faculty; 0 when there is none.
qint32 getStaffPrivilege(const QString& userName);
// Staff id of the user name; 0 when there is none.
qint32 getLoginStaffId(const QString& userName);
// Staff number of a staff id; empty when there is none.
QString getStaffNum(qint32 staffId);
// The faculty's code in the reference faculty table; empty when there is no row.
QString getFacultyCode(qint16 facultyId, qint16 campusId);

// The process's one login window, created on first use; a successful login there shows the main
// window maximised.
frmLogin& loginWindow();
void destroyLoginWindow();

} // namespace aModLogin
