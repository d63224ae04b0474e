/*
 * Lets the logged-in user replace his own password. The constructor builds three masked boxes and
 * wires Save, and Enter in any box, to cmdSave_Click. That slot runs getInputError's checks in
 * order. A nonzero code is shown through showInputError; otherwise doSavePassword stores a new
 * hash and the dialog closes as accepted. The user is the one held by MainWindowState.
 */
#include "login/afrmChgPwd.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/DialogLayout.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "common/PasswordHash.h"
#include "common/Twips.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "view/MainWindowState.h"

namespace
{
// One captioned row of the password frame at the given top in twips, masked with asterisks.
QLineEdit* passwordRow(QWidget* frame, const char* name, const QString& caption, int top)
{
    auto* box = FormRow{120, 2175, 2340, 1995}.add<QLineEdit>(frame, name, caption, top);
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet("lineedit-password-character: 42"); // "*"
    return box;
}
} // namespace

afrmChgPwd::afrmChgPwd(QWidget* parent) : QDialog(parent)
{
    setObjectName("afrmChgPwd");
    setWindowTitle("QEL - Change Password");
    makeFixedDialog(*this, 4695, 2910);

    fraPassword = new QGroupBox(this);
    fraPassword->setObjectName("fraPassword");
    fraPassword->setGeometry(twipsRect(120, 60, 4455, 2175));
    txtOldPwd = passwordRow(fraPassword, "txtOldPwd", "Old Password:", 240);
    txtNewPwd = passwordRow(fraPassword, "txtNewPwd", "New Password:", 720);
    txtCfrmNewPwd = passwordRow(fraPassword, "txtCfrmNewPwd", "Confirm New Password:", 1200);
    cmdSave = new QPushButton("Save", fraPassword);
    cmdSave->setObjectName("cmdSave");
    cmdSave->setGeometry(twipsRect(3060, 1680, 1215, 375));
    cmdClose = new QPushButton("Close", this);
    cmdClose->setObjectName("cmdClose");
    cmdClose->setGeometry(twipsRect(3360, 2355, 1215, 375));
    // Enter in a box saves once: no button is the dialog's default as well.
    for (QPushButton* b : {cmdSave, cmdClose})
        b->setAutoDefault(false);

    connect(cmdSave, &QPushButton::clicked, this, &afrmChgPwd::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* box : {txtOldPwd, txtNewPwd, txtCfrmNewPwd})
        connect(box, &QLineEdit::returnPressed, this, &afrmChgPwd::cmdSave_Click);
}

QString afrmChgPwd::userName() const
{
    return MainWindowState::userName();
}

qint16 afrmChgPwd::getInputError()
{
    // All three are trimmed, so a password typed with spaces around it is checked and saved
    // without them.
    const QString oldPassword = txtOldPwd->text().trimmed();
    const QString newPassword = txtNewPwd->text().trimmed();
    const QString confirmation = txtCfrmNewPwd->text().trimmed();
    // The checks run cheapest first: the server is asked about the old password only when all
    // boxes are filled and agree. For example, new abc with confirmation abd returns 2 without any
    // query.
    if (newPassword.isEmpty() || confirmation.isEmpty() || oldPassword.isEmpty())
        return 1;
    if (confirmation != newPassword)
        return 2;
    if (!isPasswordCorrect(userName(), oldPassword))
        return 3;
    // The login takes no longer password: saving one would lock the user out.
    if (!modMain::fitsParameter(newPassword, modMain::kPasswordParam))
        return 4;
    return 0;
}

void afrmChgPwd::showInputError(qint16 code)
{
    static const QString messages[] = {
        "Please fill all boxes", "The new password is not consistent",
        "The password you supplied is not correct",
        QStringLiteral("The new password is too long: a password has at most %1 characters")
            .arg(modMain::kPasswordParam)};
    // Codes outside 1 to 4, 0 included, show nothing.
    if (code >= 1 && code <= 4)
        MessageBox::message(this, messages[code - 1]);
}

bool afrmChgPwd::isPasswordCorrect(const QString& userName, const QString& password)
{
    // Checked here against the stored value (hash or legacy plain text), as the login checks it:
    // the old password never goes to the server.
    return modMain::getLoginPasswordStaff(userName, password) != 0;
}

// The row is chosen by user name, within the login's campus and faculty filter.
void afrmChgPwd::doSavePassword(const QString& userName, const QString& password)
{
    // Only the new salted hash goes to the server.
    gSQL = "update Staff set stfPwd = " + modMain::quoteSql(PasswordHash::make(password)) +
           " where Staff_Num = " + modMain::quoteSql(userName) + modMain::campusFacultyFilter();
    ModData::getRecordset(gSQL);
}

void afrmChgPwd::cmdSave_Click()
{
    modErrorTrap::run("cmdSave_Click", [this] {
        // Returns before saving when a check fails, so the dialog stays open for a correction.
        if (const qint16 code = getInputError()) {
            showInputError(code);
            return;
        }
        // Saves the same trimmed text that getInputError checked.
        doSavePassword(userName(), txtNewPwd->text().trimmed());
        MessageBox::message(this, "Your new password has been successfully saved");
        // Reached only when the save raised nothing; an error caught by the trap skips the message
        // and leaves the dialog open.
        accept();
    });
}
