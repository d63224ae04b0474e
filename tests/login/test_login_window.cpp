// The login window driven through its real controls against a real server.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include "common/ClientVersion.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "common/PasswordHash.h"
#include "common/UserSettings.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"
#include "login/frmLogin.h"
#include "platform/Connection.h"
#include "support/GeneralLog.h"
#include "support/LoginDriver.h"
#include "support/TestServer.h"

namespace
{
// The faculty code saved as the local choice in SetUp, so each window in these tests preselects
// the entry beginning "EC - " and builds the change-table names with it.
const QString kFaculty = "EC";

// Each test starts from a reset process and an empty record of shown messages, so message lists
// can be compared whole; setup statements go to the server through the helpers below.
class LoginWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // resetProcess runs first so that login state and connections left by an earlier test do
        // not carry into this one.
        TestServer::instance().resetProcess();
        MessageBox::clearShown();
        saveSetting("QEL", "Local", "facultyBranchCode", kFaculty);
    }

    static void runOnReference(const QString& sql)
    {
        // A root Connection opened for this one statement and dropped when the function returns.
        Connection root;
        root.open(TestServer::instance().server().rootConnectionString(
            TestServer::instance().settings().referenceDb));
        root.executeNative(sql);
    }

    static void runOnTimetable(const QString& sql)
    {
        Connection root;
        root.open(TestServer::instance().server().rootConnectionString(
            TestServer::instance().settings().timetableDb));
        root.executeNative(sql);
    }

    static void setVersion(const QString& value)
    {
        // Deleting first makes repeated calls leave at most one adVersionQEL row; a null value
        // leaves no row at all, which VersionCheck expects to be refused.
        runOnReference("delete from aadmindata where adTitle='adVersionQEL'");
        // isNull rather than isEmpty: QString() means no row, while an empty string would be
        // stored as an empty value.
        if (!value.isNull())
            runOnReference("insert into aadmindata (adTitle, adVal) values ('adVersionQEL', " +
                           modMain::quoteSql(value) + ")");
    }

    // Adds a staff member of the demo faculty (same campus and faculty as the demo admin).
    static void addStaff(const QString& number, const QString& storedPassword)
    {
        const QString admin = TestServer::instance().settings().demoUser;
        // The insert...select copies campus and faculty from the demo admin's row, so the new
        // user, with privilege 0, shares the admin's faculty; if that row were missing, nothing
        // would be inserted.
        runOnTimetable("insert into Staff (Staff_Num, Name, stfPwd, stfPrivilege, campus, faculty) select " +
                       modMain::quoteSql(number) + ", 'Test', " + modMain::quoteSql(storedPassword) +
                       ", 0, campus, faculty from Staff where Staff_Num = " + modMain::quoteSql(admin));
    }

    static QString attempt(frmLogin& w, const QString& user, const QString& password)
    {
        // typeLogin fills the window's controls and returns what the window showed; the tests
        // expect an empty string when the login succeeds.
        return typeLogin(w, user, password);
    }
};
} // namespace

TEST_F(LoginWindow, DesignAndFacultyListFromTheServer)
{
    frmLogin w;
    EXPECT_EQ(w.windowTitle(), "QEL - Login Screen");
    EXPECT_EQ(w.txtPwd->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(w.chkPermanentConn->isChecked());
    EXPECT_FALSE(w.chkPermanentConn->isEnabled());
    EXPECT_TRUE(w.lstSvrIp->isHidden());
    // The hidden list lstSvrIp holds as many entries as the faculty combo box.
    ASSERT_GT(w.cbFacultyBranch->count(), 2);
    EXPECT_EQ(w.cbFacultyBranch->count(), w.lstSvrIp->count());
    EXPECT_TRUE(w.cbFacultyBranch->currentText().startsWith(kFaculty + " - "));
    // These values are already set by the constructor alone, before any login attempt.
    EXPECT_EQ(gSesi, 1146);
    EXPECT_EQ(gSemesterLabel, "20164");
}

TEST_F(LoginWindow, SavedFacultyPreselectsAndUnknownLeavesNone)
{
    saveSetting("QEL", "Local", "facultyBranchCode", "XX-none");
    frmLogin w;
    // A saved code that matches no entry leaves nothing selected, and the faculty check runs
    // before the blank-input check, so even a blank name gets the faculty message.
    EXPECT_EQ(w.cbFacultyBranch->currentIndex(), -1);
    EXPECT_EQ(attempt(w, "   ", ""), "Please select the faculty / branch.");
}

TEST_F(LoginWindow, PermanentConnectionSetting)
{
    // "0" turns the box off; "-1" is read as on.
    saveSetting("QEL", "Login", "PermanentConnection", "0");
    {
        frmLogin w;
        EXPECT_FALSE(w.chkPermanentConn->isChecked());
    }
    saveSetting("QEL", "Login", "PermanentConnection", "-1");
    frmLogin w;
    EXPECT_TRUE(w.chkPermanentConn->isChecked());
    // Loading the window writes the stored "-1" back as "1".
    EXPECT_EQ(getSetting("QEL", "Login", "PermanentConnection"), "1");
}

TEST_F(LoginWindow, InputAndUserMessages)
{
    const InstallationSettings& s = TestServer::instance().settings();
    frmLogin w;
    EXPECT_EQ(attempt(w, "   ", "x"), "Please enter both User Name and Password");
    EXPECT_EQ(attempt(w, s.demoUser, "   "), "Please enter both User Name and Password");
    EXPECT_EQ(attempt(w, "NOBODY", "whatever"), "Your user name is not in the database");
    // The password was never tried for an unknown user.
    EXPECT_TRUE(gSQL.startsWith("GetLoginStaff 'NOBODY' ,"));
    EXPECT_EQ(attempt(w, s.demoUser, "wrong"), "Your password is not correct. Please try again");
    EXPECT_FALSE(w.isLoggedIn());
    // A failed check leaves the faculty part of the state set.
    EXPECT_EQ(gFacultyBranchCode, kFaculty);
    // The change-table name is the fixed prefix followed by the faculty code: "aChanges_SlotInfo_"
    // + "EC".
    EXPECT_EQ(gChgSlotInfoTable, "aChanges_SlotInfo_" + kFaculty);
}

TEST_F(LoginWindow, OverLongInputIsRefusedAsAnUnknownUserOrAWrongPasswordAndNeverSent)
{
    const InstallationSettings& s = TestServer::instance().settings();
    GeneralLog log;
    // Longer than the procedures' parameter (50 characters) and the login's passwords (255), and
    // exactly as long.
    const QString longName(modMain::kUserNameParam + 1, 'N'), longPassword(modMain::kPasswordParam + 1, 'p');
    const QString fullName(modMain::kUserNameParam, 'M'), fullPassword(modMain::kPasswordParam, 'q');
    frmLogin w;
    // At one character over the limit, the name is refused as unknown without being sent; the log
    // counts below show it. At exactly the limit, it is looked up.
    EXPECT_EQ(attempt(w, longName, "whatever"), "Your user name is not in the database");
    EXPECT_EQ(attempt(w, s.demoUser, longPassword), "Your password is not correct. Please try again");
    EXPECT_EQ(attempt(w, fullName, "whatever"), "Your user name is not in the database");
    EXPECT_EQ(attempt(w, s.demoUser, fullPassword), "Your password is not correct. Please try again");
    EXPECT_FALSE(w.isLoggedIn());
    // Counting a text in the server's log shows whether any statement carried it.
    EXPECT_EQ(log.count(longName), 0);
    EXPECT_EQ(log.count(longPassword), 0);
    // A name that fits is looked up; no password is ever sent, however long.
    EXPECT_GT(log.count(fullName), 0);
    EXPECT_EQ(log.count(fullPassword), 0);
}

TEST_F(LoginWindow, TypedTextThatIsNotUnicodeGetsAClearMessage)
{
    frmLogin w;
    // 0xDC00 is a lone low surrogate, so "K" followed by it is not valid UTF-16; the window must
    // say so, and no login happens.
    const QString shown = attempt(w, QString("K") + QChar(0xDC00), "whatever");
    EXPECT_TRUE(shown.contains("not valid Unicode")) << shown.toStdString();
    EXPECT_FALSE(w.isLoggedIn());
}

TEST_F(LoginWindow, VersionCheck)
{
    const InstallationSettings& s = TestServer::instance().settings();
    const QString versionMessage =
        "You are not running the latest version of QEL. Please run QEL.exe from " + s.downloadUrl + ".";
    struct Case {
        QString value;
        bool passes;
    };
    // The installation names the oldest client it accepts.
    const QString newer = QString::number(clientVersion().toDouble() + 0.01, 'f', 2);
    const Case cases[] = {{clientVersion(), true}, {"3.30", true}, {newer, false},
                          {"3.2", true},           {"abc", false}, {QString(), false}};
    for (const Case& c : cases) {
        setVersion(c.value);
        frmLogin w;
        // A wrong password is used so that passing the version check shows up as the password
        // message and the account is never logged in.
        const QString shown = attempt(w, s.demoUser, "wrong");
        if (c.passes)
            EXPECT_EQ(shown, "Your password is not correct. Please try again") << c.value.toStdString();
        else
            EXPECT_EQ(shown, versionMessage) << c.value.toStdString();
    }
    // Puts back a value the client meets.
    setVersion(clientVersion());
}

TEST_F(LoginWindow, CorrectLoginSetsTheStateAndCloses)
{
    const InstallationSettings& s = TestServer::instance().settings();
    frmLogin w;
    w.show();
    bool signalled = false;
    QObject::connect(&w, &frmLogin::loggedIn, [&] { signalled = true; });
    // Blanks around the name and the password are trimmed before the check, so "  user " with "
    // password" still logs in.
    EXPECT_EQ(attempt(w, "  " + s.demoUser + " ", " " + s.demoPassword), "");
    EXPECT_TRUE(signalled);
    EXPECT_TRUE(w.isLoggedIn());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(gUserName, s.demoUser);
    EXPECT_GT(gUserId, 0);
    EXPECT_NE(gCampusId, 0);
    EXPECT_EQ(gFacultyBranchCode, kFaculty);
    EXPECT_TRUE(gFacultyLabel.startsWith(kFaculty + " - "));
    EXPECT_TRUE(gRowAutofit);
    // The password does not stay in the shared statement text.
    EXPECT_FALSE(gSQL.contains(s.demoPassword));
    // Shown again after a logout, closing it asks nothing.
    MessageBox::clearShown();
    // Form_Load reloads the window as after a logout; once logged in, closing asks no question,
    // unlike CloseQuestionBeforeLogin.
    w.Form_Load();
    w.show();
    w.close();
    EXPECT_TRUE(MessageBox::shown().isEmpty());
}

TEST_F(LoginWindow, NoTypedPasswordReachesTheServersLog)
{
    // The two passwords differ only in their last character and share "Zq8", so searching for that
    // fragment finds either one in any quoting; the two quote characters test how they are
    // escaped.
    const QString right = "Pw1-Zq8'x\"y", wrong = "Pw1-Zq8'x\"z";
    addStaff("TXTPW", PasswordHash::make(right));
    GeneralLog log;
    for (const QString& typed : {right, wrong}) {
        frmLogin w;
        attempt(w, "TXTPW", typed);
        EXPECT_EQ(w.isLoggedIn(), typed == right);
        // gSQL holds the text of the last statement, and it must never keep the typed password,
        // right or wrong.
        EXPECT_FALSE(gSQL.contains("Zq8"));
    }
    // Neither password in any form (doubled or escaped quotes, a prepared statement's values).
    EXPECT_EQ(log.count("Zq8"), 0);
    // The server was asked for the stored value of both attempts.
    EXPECT_EQ(log.count("GetLoginPasswordStaff"), 2);
}

TEST_F(LoginWindow, HashedLegacyAndApostropheNames)
{
    // An apostrophe in the name and the password is passed as data, so the doubled form "O''NEIL"
    // below is a different, unknown user.
    addStaff("O'NEIL", PasswordHash::make("it's me"));
    // A stored value that is not a hash is compared as plain text, and case-sensitively, as the
    // "LEGACY-PW" case shows.
    addStaff("PLAIN1", "legacy-pw");
    struct Case {
        QString user, password, expected;
    };
    const Case cases[] = {
        {"O'NEIL", "it's me", ""},
        {"O'NEIL", "its me", "Your password is not correct. Please try again"},
        {"PLAIN1", "legacy-pw", ""},
        {"PLAIN1", "LEGACY-PW", "Your password is not correct. Please try again"},
        {"O''NEIL", "it's me", "Your user name is not in the database"},
    };
    for (const Case& c : cases) {
        frmLogin w;
        EXPECT_EQ(attempt(w, c.user, c.password), c.expected) << c.user.toStdString();
        EXPECT_EQ(w.isLoggedIn(), c.expected.isEmpty());
    }
}

TEST_F(LoginWindow, DatabaseErrorShowsDescriptionAndNumber)
{
    const InstallationSettings& s = TestServer::instance().settings();
    frmLogin w;
    // A free local port makes the login's connection fail; the message names gServer and ends with
    // " = " and one of two accepted error numbers.
    gServer = QString("127.0.0.1,%1").arg(LocalServer::freePort());
    const QString shown = attempt(w, s.demoUser, s.demoPassword);
    // In this system's words, naming the server as the installation does; the library's number kept.
    const QString words = "The server " + gServer +
                          " could not be reached: it may be stopped, or it does not accept connections.";
    EXPECT_TRUE(shown == words + " = 2002" || shown == words + " = 2003") << shown.toStdString();
    EXPECT_FALSE(w.isLoggedIn());
}

TEST_F(LoginWindow, CloseQuestionBeforeLogin)
{
    frmLogin w;
    w.show();
    // queueAnswer sets the answer the next message box returns: No keeps the window open, and Yes
    // closes it.
    MessageBox::queueAnswer(MessageBox::No);
    w.cmdClose->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Are you sure you want to close login screen?"});
    MessageBox::queueAnswer(MessageBox::Yes);
    w.cmdClose->click();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(LoginWindow, UnreachableReferenceDatabaseLeavesTheListEmpty)
{
    // A copy of the settings with an unreachable server: the window shows the central-server
    // message once and leaves the faculty list empty, so any attempt stops at the faculty check.
    InstallationSettings broken = TestServer::instance().settings();
    broken.serverAddress = QString("127.0.0.1,%1").arg(LocalServer::freePort());
    setInstallation(broken);
    frmLogin w;
    EXPECT_EQ(
        MessageBox::shownTexts(),
        QStringList{"A connection to Ombrel central server cannot be established. Please check your network "
                    "connection"});
    EXPECT_EQ(w.cbFacultyBranch->count(), 0);
    EXPECT_EQ(attempt(w, "a", "b"), "Please select the faculty / branch.");
    // Puts back the working installation settings.
    setInstallation(TestServer::instance().settings());
}

TEST(clsLoginList, NullFacultyIdReadAsZero)
{
    TestServer::instance().resetProcess();
    clsLogin login;
    // setDataFacultyBranch loads the faculty list; entries are counted from 1 to faCnt, and a NULL
    // faculty id in the data is read back as 0.
    login.setDataFacultyBranch();
    bool sawNull = false;
    for (int i = 1; i <= login.faCnt(); ++i)
        if (login.getfaFakId(i) == 0)
            sawNull = true;
    EXPECT_TRUE(sawNull);
    // getErrMsg maps an error number to its text: 57 gives none, and 11 gives the connection
    // advice.
    EXPECT_EQ(login.getErrMsg(57), "");
    EXPECT_EQ(login.getErrMsg(11),
              "QEL cannot establish a connection with the selected server. Please run QEL ODBC Manager");
}
