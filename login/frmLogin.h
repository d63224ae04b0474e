#pragma once

#include <QDialog>
#include <memory>

#include "login/clsLogin.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The login window: the first window of the process, and shown modally again after a logout.
class frmLogin : public QDialog
{
    Q_OBJECT

public:
    explicit frmLogin(QWidget* parent = nullptr);
    ~frmLogin() override;

    QLineEdit* txtUserName;
    QLineEdit* txtPwd;
    QComboBox* cbFacultyBranch;
    QListWidget* lstSvrIp;
    QCheckBox* chkPermanentConn;
    QPushButton* cmdLogin;
    QPushButton* cmdClose;

    bool isLoggedIn() const { return m_loggedIn; }
    // The window's load: semester settings, per-user settings and the faculty/branch list. Run when
    // the window is created and again each time it is shown after a logout.
    void Form_Load();
    clsLogin& login();

public Q_SLOTS:
    void cmdLogin_Click();

Q_SIGNALS:
    void loggedIn();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    qint16 getInputError() const;
    void doSetSession();
    bool confirmClose();
    void chkPermanentConn_Click();

    std::unique_ptr<clsLogin> m_login;
    bool m_loggedIn = false;
    bool m_closeConfirmed = false;
};
