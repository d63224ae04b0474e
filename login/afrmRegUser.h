#pragma once

#include <QDialog>
#include <QtGlobal>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class SimpleCombo;

// The user register: an administrator sets the password, privilege and user group of each staff
// user of the login's campus and faculty. Users are rows of Staff; none is created or removed here.
class afrmRegUser : public QDialog
{
    Q_OBJECT

public:
    explicit afrmRegUser(QWidget* parent = nullptr);

    static constexpr int kAdministratorIndex = 2;

    SimpleCombo* cbUser;
    QGroupBox* fraDetails;
    QLineEdit* txtFullName;
    QLineEdit* txtFaBranch;
    QLineEdit* txtUserName;
    QLineEdit* txtPwd;
    QComboBox* cbPrivileges;
    QLineEdit* txtUserGrp;
    QLineEdit* txtUserID;
    QPushButton* cmdUpdate;
    QPushButton* cmdClose;

    void loadUsers();
    void loadUserDetails(qint32 staffId);
    // 0 none; 1 a box empty or no privilege; 2 the user name taken; 3 the last administrator.
    qint16 getInputError();
    void showInputError(qint16 code);
    // Another row of the login's campus and faculty has the user name.
    static bool isUserNameTaken(const QString& userName, qint32 staffId);
    // Another row of the login's campus and faculty than staffId has privilege Administrator.
    static bool isOtherAdminExist(qint32 staffId);
    void doSaveUser();

public Q_SLOTS:
    void cbUser_Click(int index);
    void cmdUpdate_Click();

private:
    void Form_Load();
    qint32 chosenUserId() const;
};
