#include "view/modMain2.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QToolBar>

#include "common/LoginState.h"
#include "common/MessageBox.h"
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
    w.txtEditStatus->setText("1");
    w.txtUserName->clear();
    w.txtUserFaculty->clear();
    w.txtViewFaculty->clear();
    // The previous user's mini timetables go with the login.
    unloadAllMiniTTWindows();
}

bool isEditBlocked()
{
    bool numeric = false;
    const double status = frmMain2::instance().txtEditStatus->text().trimmed().toDouble(&numeric);
    if (!numeric || status != 1)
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
