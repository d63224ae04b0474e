#include "view/modMain2.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QToolBar>

#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "view/MainWindowState.h"
#include "view/frmMain2.h"
#include "view/frmSmallTT1.h"

bool gGridResetting = false;

namespace modMain2
{

void doResetForLogout()
{
    frmMain2& w = frmMain2::instance();
    w.mnLogout->setText("Login");
    for (QAction* a :
         {w.mnSeparator1, w.mnflChgPwd, w.mnflPrint, w.mnflSelectTT, w.mnData, w.mnEdit, w.mnView, w.mnAdmin})
        a->setVisible(false);
    // Buttons 11 and 12 keep their state.
    for (int i = 1; i <= 10; ++i)
        w.tbMainButton[i]->setEnabled(false);
    w.chkAutoDispNav->setEnabled(false);
    w.setWindowTitle("QEL - Not Login");
    MainWindowState::setEditStatus(1);
    MainWindowState::clearSession();
    // The next login finds the window as the first one did.
    MainWindowState::clearView();
    // The previous user's mini timetables go with the login.
    unloadAllMiniTTWindows();
}

bool isEditBlocked()
{
    if (!MainWindowState::isReadOnly())
        return false;
    MessageBox::message(
        QApplication::activeWindow(),
        gOpenedDB != gLatestDB
            ? QStringLiteral("You cannot modify previous timetables")
            : QStringLiteral(
                  "You have no privilege to edit this time table. Please contact your administrator"));
    return true;
}

} // namespace modMain2
