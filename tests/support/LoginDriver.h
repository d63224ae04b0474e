#pragma once

#include <QLineEdit>
#include <QPushButton>

#include "common/MessageBox.h"
#include "login/frmLogin.h"

// Types a user name and password into the login window and presses Login; returns the texts of the
// message boxes shown, joined by "|".
inline QString typeLogin(frmLogin& w, const QString& user, const QString& password)
{
    MessageBox::clearShown();
    w.txtUserName->setText(user);
    w.txtPwd->setText(password);
    w.cmdLogin->click();
    return MessageBox::shownTexts().join("|");
}
