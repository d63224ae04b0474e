/*
 * Asks for the password of the server's sa login and keeps the dialog open until ModData accepts
 * it. The typed text goes into gSaPassword and the verdict into gSaAccepted, so both globals carry
 * the latest try whether or not it passed. OK accepts the dialog only on success and otherwise
 * leaves it open with a message so the user can retry. Close rejects without touching either
 * global.
 */
#include "administration/frm_saPwd.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/FormControls.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "common/Twips.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modErrorTrap.h"

using namespace FormControls;

frm_saPwd::frm_saPwd(QWidget* parent) : QDialog(parent)
{
    setUpDialog(this, "frm_saPwd", "QEL - sa password", 4545, 2130);
    fraPwd = frame(this, "fraPwd", "Please enter password for sa", twipsRect(120, 120, 4275, 1215));
    txtsaPwd = textBox(fraPwd, "txtsaPwd", twipsRect(240, 480, 2655, 315));
    txtsaPwd->setEchoMode(QLineEdit::Password);
    cmdOK = button(fraPwd, "cmdOK", "OK", twipsRect(3000, 420, 1095, 435));
    cmdClose = button(this, "cmdClose", "Close", twipsRect(3300, 1500, 1095, 435));

    connect(cmdOK, &QPushButton::clicked, this, &frm_saPwd::cmdOK_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frm_saPwd::cmdOK_Click()
{
    modErrorTrap::run("cmdOK_Click", [this] {
        gSaPassword = txtsaPwd->text();
        // gSaPassword is set on the line above before this check runs, and gSaAccepted is
        // overwritten on every try, so a failed try leaves it false even after an earlier success.
        gSaAccepted = ModData::isSaLoginValid();
        if (gSaAccepted)
            accept();
        else
            MessageBox::message(this, "your sa password is not accepted. Please re-enter password for sa.");
    });
}
