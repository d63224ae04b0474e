/*
 * Lets an administrator edit the staff rows of the login's campus and faculty: pick a user, change
 * the privilege, the user group and, if wanted, the password, then save. cbUser_Click loads the
 * chosen row into the boxes and the hidden txtUserID, then enables Update. cmdUpdate_Click runs
 * getInputError and doSaveUser together inside a TimetableTransaction on the staff table. It then
 * shows any error, refills the list, and ends the program when the user has just removed his own
 * administrator level. Every staff statement in this file adds campusFacultyFilter, so none of
 * them reads or changes another faculty's rows.
 */
#include "login/afrmRegUser.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/DialogLayout.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "common/Numbers.h"
#include "common/PasswordHash.h"
#include "common/ProgramExit.h"
#include "common/SimpleCombo.h"
#include "common/Twips.h"
#include "dataaccess/ModData.h"
#include "dataaccess/TimetableTransaction.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "platform/QelError.h"

namespace
{
// The longest user name or password the boxes accept.
constexpr int kMaxNameLength = 15;
// The width of the staff table's user group.
constexpr int kMaxUserGroupLength = 20;
// Stored privilege number of an administrator; used for the combo entry and for the
// last-administrator check.
constexpr qint32 kAdministrator = 3;

// The rows of the details frame.
constexpr FormRow kDetailRow{120, 1455, 1620, 3255};
} // namespace

afrmRegUser::afrmRegUser(QWidget* parent) : QDialog(parent)
{
    setObjectName("afrmRegUser");
    setWindowTitle("QEL - Registered Users");
    makeFixedDialog(*this, 7455, 4395);

    // The user list; each entry's item data is used as the staff id.
    cbUser = new SimpleCombo(this);
    cbUser->setObjectName("cbUser");
    cbUser->setGeometry(twipsRect(120, 120, 2055, 3615));

    fraDetails = new QGroupBox("Details", this);
    fraDetails->setObjectName("fraDetails");
    fraDetails->setGeometry(twipsRect(2295, 60, 5040, 3675));
    txtFullName = kDetailRow.add<QLineEdit>(fraDetails, "txtFullName", "Full Name:", 360);
    txtFaBranch = kDetailRow.add<QLineEdit>(fraDetails, "txtFaBranch", "Faculty/Branch:", 840);
    txtUserName = kDetailRow.add<QLineEdit>(fraDetails, "txtUserName", "User Name:", 1320);
    txtPwd = kDetailRow.add<QLineEdit>(fraDetails, "txtPwd", "Password:", 1800);
    txtUserGrp = kDetailRow.add<QLineEdit>(fraDetails, "txtUserGrp", "User Group:", 2760);
    // Name, branch and user name are shown only; just the password, group and privilege can be
    // edited.
    for (QLineEdit* readOnly : {txtFullName, txtFaBranch, txtUserName})
        readOnly->setReadOnly(true);
    txtUserName->setMaxLength(kMaxNameLength);
    txtPwd->setMaxLength(kMaxNameLength);
    txtUserGrp->setMaxLength(kMaxUserGroupLength);
    txtPwd->setEchoMode(QLineEdit::Password);
    txtPwd->setStyleSheet("lineedit-password-character: 42"); // "*"

    cbPrivileges = kDetailRow.add<QComboBox>(fraDetails, "cbPrivileges", "Privilege:", 2280);
    cbPrivileges->setEditable(false);

    // Holds the staff id of the loaded user, and 0 until one is loaded; the checks exclude this
    // id.
    txtUserID = new QLineEdit("0", this);
    txtUserID->setObjectName("txtUserID");
    txtUserID->hide();

    cmdUpdate = new QPushButton("Update", this);
    cmdUpdate->setObjectName("cmdUpdate");
    cmdUpdate->setGeometry(twipsRect(4815, 3855, 1215, 375));
    // Disabled until a user is chosen, so no update runs before the boxes hold a row.
    cmdUpdate->setEnabled(false);
    cmdClose = new QPushButton("Close", this);
    cmdClose->setObjectName("cmdClose");
    cmdClose->setGeometry(twipsRect(6120, 3855, 1215, 375));
    for (QPushButton* b : {cmdUpdate, cmdClose})
        b->setAutoDefault(false);

    connect(cbUser, &SimpleCombo::clicked, this, &afrmRegUser::cbUser_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &afrmRegUser::cmdUpdate_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    Form_Load();
}

void afrmRegUser::Form_Load()
{
    modErrorTrap::run("Form_Load", [this] {
        loadUsers();
        cbPrivileges->clear();
        // The item data is the stored privilege number, so the entry order (Guest, Committee,
        // Administrator) differs from the numbers 0, 4, 3.
        cbPrivileges->addItem("Guest", 0);
        cbPrivileges->addItem("Committee", 4);
        cbPrivileges->addItem("Administrator", kAdministrator);
        cbPrivileges->setCurrentIndex(-1);
    });
}

void afrmRegUser::loadUsers()
{
    modMain::fillStaffList(*cbUser);
}

void afrmRegUser::cbUser_Click(int index)
{
    modErrorTrap::run(
        "cbUser_Click",
        [this, index] {
            // A click outside the list's entries does nothing and leaves Update as it was.
            if (index < 0 || index >= cbUser->count())
                return;
            cmdUpdate->setText("Update");
            cmdUpdate->setEnabled(true);
            loadUserDetails(ListControl(*cbUser).itemData(index));
        },
        modErrorTrap::Report::Trap);
}

void afrmRegUser::loadUserDetails(qint32 staffId)
{
    // Never the stored password: it is not read at all.
    gSQL = "select Name, Staff_Num, FacBranch, stfPrivilege, stfUserGrp from Staff where Staff_ID = " +
           QString::number(staffId) + modMain::campusFacultyFilter();
    RowSet rows = ModData::getRecordset(gSQL);
    // An id with no row here leaves the boxes as they were.
    if (rows.eof())
        return;
    txtFullName->setText(rows.text("Name").trimmed());
    txtUserName->setText(rows.text("Staff_Num").trimmed());
    txtFaBranch->setText(rows.text("FacBranch").trimmed());
    txtUserGrp->setText(rows.text("stfUserGrp").trimmed());
    // Emptied on every load, so saving without typing keeps the stored password.
    txtPwd->clear();
    // Looks up the stored privilege number among the entries' data to select the matching one.
    cbPrivileges->setCurrentIndex(modMain::findListIndex(cbPrivileges, rows.text("stfPrivilege"), true));
    txtUserID->setText(QString::number(staffId));
}

qint16 afrmRegUser::getInputError()
{
    // The password box is not among them: it may stay empty.
    if (txtFullName->text().trimmed().isEmpty() || txtUserName->text().trimmed().isEmpty() ||
        txtUserGrp->text().trimmed().isEmpty() || cbPrivileges->currentIndex() < 0)
        return 1;
    const qint32 staffId = Numbers::toInt32(txtUserID->text());
    // The user's own row is excluded by its id, so keeping the same name is no clash.
    if (isUserNameTaken(txtUserName->text(), staffId))
        return 2;
    // Example: lowering administrator A to Committee passes only when another row of the faculty
    // still holds 3; if A is the last one, code 3 stops it.
    if (cbPrivileges->currentIndex() != kAdministratorIndex && !isOtherAdminExist(staffId))
        return 3;
    return 0;
}

void afrmRegUser::showInputError(qint16 code)
{
    static const char* const messages[] = {"Please fill all boxes",
                                           "The user name you entered is already exist in database",
                                           "You are the only administrator for this system therefore you "
                                           "cannot change your privilege to the one "
                                           "lower than administrator"};
    if (code >= 1 && code <= 3)
        MessageBox::message(this, messages[code - 1]);
}

bool afrmRegUser::isUserNameTaken(const QString& userName, qint32 staffId)
{
    gSQL = "select Staff_ID from Staff where Staff_Num = " + modMain::quoteSql(userName) +
           " and Staff_ID <> " + QString::number(staffId) + modMain::campusFacultyFilter();
    return !ModData::getRecordset(gSQL).eof();
}

bool afrmRegUser::isOtherAdminExist(qint32 staffId)
{
    // Administrators of the login's own campus and faculty only: another faculty's do not count.
    gSQL = "select Staff_ID from Staff where stfPrivilege = " + QString::number(kAdministrator) +
           " and Staff_ID <> " + QString::number(staffId) + modMain::campusFacultyFilter();
    return !ModData::getRecordset(gSQL).eof();
}

qint32 afrmRegUser::chosenUserId() const
{
    const int index = cbUser->currentIndex();
    // Update with no user chosen is reported as this error, and nothing is changed.
    if (index < 0)
        throw QelError(381, "Invalid property array index");
    return ListControl(*cbUser).itemData(index);
}

void afrmRegUser::doSaveUser()
{
    // The id comes from the list's current entry, not from txtUserID.
    const qint32 staffId = chosenUserId();
    // The privilege stored is the entry's data, not its index.
    QString assignments = "stfPrivilege = " + QString::number(cbPrivileges->currentData().toInt()) +
                          ", stfUserGrp = " + modMain::quoteSql(txtUserGrp->text().trimmed());
    // An empty box keeps the stored password.
    if (!txtPwd->text().isEmpty())
        assignments += ", stfPwd = " + modMain::quoteSql(PasswordHash::make(txtPwd->text()));
    // Only the chosen row within the login's campus and faculty is updated.
    gSQL = "update Staff set " + assignments + " where Staff_ID = " + QString::number(staffId) +
           modMain::campusFacultyFilter();
    ModData::getRecordset(gSQL);
}

void afrmRegUser::cmdUpdate_Click()
{
    modErrorTrap::run("cmdUpdate_Click", [this] {
        // The checks and the update as one step of the staff table: two administrators lowering
        // each other's privilege at the same moment never leave the faculty without one.
        qint16 code = 0;
        // code is set inside the work and read after run returns, so the message box is shown
        // outside it.
        TimetableTransaction::run({QStringLiteral("Staff")},
                                  QStringLiteral("Another user was changing the users at the same moment, so "
                                                 "nothing was changed. Please try again."),
                                  [this, &code] {
                                      code = getInputError();
                                      if (code == 0)
                                          doSaveUser();
                                  });
        if (code) {
            showInputError(code);
            return;
        }
        // Refilled so that the list shows the saved details.
        loadUsers();
        // Compared in upper case, so the user's own row is found whatever the case of the stored
        // name.
        if (txtUserName->text().toUpper() == gUserName.toUpper() &&
            cbPrivileges->currentIndex() != kAdministratorIndex) {
            MessageBox::message(this, "You have change your privilege. you need to re login.");
            // A user who has lowered his own privilege must log in again: the program ends rather
            // than keep his old menus.
            ProgramExit::end();
            return;
        }
        MessageBox::message(this, "The user's details has been successfully updated.");
    });
}
