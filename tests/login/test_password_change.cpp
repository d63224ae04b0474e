// The password change driven through its real controls against a real server: the order of the
// checks, blanks, Enter in any box, the user's own row only, legacy plain values, a screenshot.
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/LoginState.h"
#include "login/UserWindowsFixture.h"
#include "login/afrmChgPwd.h"
#include "support/GeneralLog.h"

namespace
{

// UserWindowsFixture's TearDown removes the T9 users and restores the admin's password and group,
// so these tests may change passwords freely.
class PasswordChange : public UserWindowsFixture
{
protected:
    // Logs a test user of the demo faculty in with his password.
    void loginUser(const QString& number, const QString& password)
    {
        // Logs in through the real login window so that the change window works on this user's
        // session; a failed login stops the test.
        ASSERT_EQ(login(aModLogin::loginWindow(), number, password), "");
    }

    static QString save(afrmChgPwd& w, const QString& oldPassword, const QString& newPassword,
                        const QString& confirmation)
    {
        // Clearing first leaves only this click's messages, and joining them with "|" turns
        // several messages into one comparable string.
        MessageBox::clearShown();
        w.txtOldPwd->setText(oldPassword);
        w.txtNewPwd->setText(newPassword);
        w.txtCfrmNewPwd->setText(confirmation);
        w.cmdSave->click();
        return MessageBox::shownTexts().join("|");
    }
};

TEST_F(PasswordChange, DesignAndScreenshot)
{
    loginAdministrator();
    afrmChgPwd w;
    EXPECT_EQ(w.windowTitle(), "QEL - Change Password");
    for (QLineEdit* box : {w.txtOldPwd, w.txtNewPwd, w.txtCfrmNewPwd}) {
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
        EXPECT_EQ(box->parentWidget(), w.fraPassword);
    }
    EXPECT_EQ(w.cmdSave->parentWidget(), w.fraPassword);
    EXPECT_EQ(w.cmdClose->parentWidget(), &w);
    EXPECT_EQ(w.cmdSave->text(), "Save");
    EXPECT_EQ(w.cmdClose->text(), "Close");
    saveScreenshot(w, "change_password");
}

TEST_F(PasswordChange, CodesInTheirOrder)
{
    // The cases run one after another in the same window, and each must be refused without writing
    // anything.
    addUser("T9CHG", 0, PasswordHash::make("right"));
    loginUser("T9CHG", "right");
    const QString before = staffValue("T9CHG", "stfPwd");
    struct Case {
        QString oldPassword, newPassword, confirmation, shown;
    };
    // The cases fix the order of the checks: blank boxes first (blanks count as empty), then the
    // confirmation match, then the old password, which is case-sensitive as "Right" shows, then
    // the new password's length, at most 255 characters as for the login.
    const Case cases[] = {
        {"", "", "", "Please fill all boxes"},
        {"right", "new", "  ", "Please fill all boxes"},
        {"   ", "new", "new", "Please fill all boxes"},
        // The confirmation is compared before the old password.
        {"wrong", "new", "New", "The new password is not consistent"},
        {"wrong", "new", "new", "The password you supplied is not correct"},
        {"Right", "new", "new", "The password you supplied is not correct"},
        {QString(10000, 'r'), "new", "new", "The password you supplied is not correct"},
        // A password the login would refuse is never saved.
        {"right", QString(10000, 'n'), QString(10000, 'n'),
         "The new password is too long: a password has at most 255 characters"},
        {"right", QString(256, 'n'), QString(256, 'n'),
         "The new password is too long: a password has at most 255 characters"},
    };
    afrmChgPwd w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString() + " / " + c.oldPassword.toStdString());
        EXPECT_EQ(save(w, c.oldPassword, c.newPassword, c.confirmation), c.shown);
        // The window stays open with what was typed; nothing is written.
        EXPECT_EQ(w.txtNewPwd->text(), c.newPassword);
        EXPECT_EQ(staffValue("T9CHG", "stfPwd"), before);
    }
}

TEST_F(PasswordChange, BlanksAreIgnoredAndTheNewPasswordLogsIn)
{
    addUser("T9BLK", 0, PasswordHash::make("first"));
    loginUser("T9BLK", "first");
    afrmChgPwd w;
    w.show();
    // All three boxes are trimmed: "  first " checks as "first", and "second " and " second" both
    // save "second", so "second " does not verify.
    EXPECT_EQ(save(w, "  first ", "second ", " second"), "Your new password has been successfully saved");
    EXPECT_EQ(w.result(), QDialog::Accepted);
    const QString stored = staffValue("T9BLK", "stfPwd");
    EXPECT_TRUE(PasswordHash::isHash(stored));
    EXPECT_TRUE(PasswordHash::verify(stored, "second"));
    EXPECT_FALSE(PasswordHash::verify(stored, "second "));

    // At once: the old password is refused and the new one logs in.
    EXPECT_FALSE(afrmChgPwd::isPasswordCorrect("T9BLK", "first"));
    // A new login window with the old password is refused right away, so the change takes effect
    // without a restart.
    frmLogin again;
    EXPECT_EQ(typeLogin(again, "T9BLK", "first"), "Your password is not correct. Please try again");
    frmLogin login;
    EXPECT_EQ(typeLogin(login, "T9BLK", "second"), "");
}

TEST_F(PasswordChange, TheLongestPasswordTheLoginTakesIsSavedAndLogsIn)
{
    addUser("T9LNG", 0, PasswordHash::make("short"));
    loginUser("T9LNG", "short");
    // 255 copies of a letter outside ASCII are accepted, so the limit counts characters, while 256
    // 'n' were refused above.
    const QString longest(255, QChar(0x00e9));
    afrmChgPwd w;
    EXPECT_EQ(save(w, "short", longest, longest), "Your new password has been successfully saved");
    frmLogin login;
    EXPECT_EQ(typeLogin(login, "T9LNG", longest), "");
}

TEST_F(PasswordChange, EnterInAnyBoxSaves)
{
    // The password is stored in plain text as "p0", and each round starts from the one the
    // previous round saved (p0 to p1, p1 to p2, p2 to p3), so a round passes only if the one
    // before it saved.
    addUser("T9ENT", 0, "p0");
    loginUser("T9ENT", "p0");
    // Member pointers pick the box that receives Return in each round.
    QLineEdit* afrmChgPwd::*const boxes[] = {&afrmChgPwd::txtOldPwd, &afrmChgPwd::txtNewPwd,
                                             &afrmChgPwd::txtCfrmNewPwd};
    int round = 0;
    for (QLineEdit* afrmChgPwd::*box : boxes) {
        afrmChgPwd w;
        const QString current = "p" + QString::number(round);
        const QString next = "p" + QString::number(round + 1);
        w.txtOldPwd->setText(current);
        w.txtNewPwd->setText(next);
        w.txtCfrmNewPwd->setText(next);
        MessageBox::clearShown();
        // Return in any of the three boxes saves exactly once and shows the same message as the
        // Save button.
        QTest::keyClick(w.*box, Qt::Key_Return);
        // Saved once, exactly as Save does.
        EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Your new password has been successfully saved"});
        EXPECT_TRUE(afrmChgPwd::isPasswordCorrect("T9ENT", next));
        ++round;
    }
}

TEST_F(PasswordChange, OnlyTheUsersOwnRowChanges)
{
    // The demo Administrator's name is used in every faculty, with the same password.
    loginAdministrator();
    // The admin's row under the same number in the other faculty; the save must leave its value
    // untouched, so the update is limited to the user's campus and faculty.
    const QString namesake = staffValue(settings().demoUser, "stfPwd", true);
    ASSERT_FALSE(namesake.isEmpty());
    afrmChgPwd w;
    EXPECT_EQ(save(w, settings().demoPassword, "mine-only", "mine-only"),
              "Your new password has been successfully saved");
    EXPECT_TRUE(PasswordHash::verify(staffValue(settings().demoUser, "stfPwd"), "mine-only"));
    EXPECT_EQ(staffValue(settings().demoUser, "stfPwd", true), namesake);
}

TEST_F(PasswordChange, NoPasswordReachesTheServersLog)
{
    const QString first = "Pw1-Zq8'x\"y", second = "Pw2-Zq8'x\"y";
    addUser("T9LOG", 0, PasswordHash::make(first));
    GeneralLog log;
    frmLogin failed;
    EXPECT_EQ(typeLogin(failed, "T9LOG", "Pw0-Zq8'x\"y"), "Your password is not correct. Please try again");
    loginUser("T9LOG", first);
    afrmChgPwd w;
    // A wrong old password comes first, so the log count covers both the refused check and the
    // save.
    EXPECT_EQ(save(w, "Pw9-Zq8'x\"y", second, second), "The password you supplied is not correct");
    EXPECT_EQ(save(w, first, second, second), "Your new password has been successfully saved");
    // Neither the typed passwords in any form nor anything but the new hash.
    EXPECT_EQ(log.count("Zq8"), 0);
    // Exactly one statement sets stfPwd, and it begins with the stored hash's prefix; none of the
    // typed values appear anywhere.
    EXPECT_EQ(log.count("set stfPwd = 'sha256i$"), 1);
    EXPECT_TRUE(PasswordHash::verify(staffValue("T9LOG", "stfPwd"), second));
}

TEST_F(PasswordChange, LegacyPlainValueIsReplacedByAHash)
{
    // Privilege 4 and a plain stored value containing an apostrophe; after the change, the old
    // plain value no longer matches.
    addUser("T9OLD", 4, "legacy'1");
    loginUser("T9OLD", "legacy'1");
    afrmChgPwd w;
    EXPECT_EQ(save(w, "legacy'1", "hashed", "hashed"), "Your new password has been successfully saved");
    const QString stored = staffValue("T9OLD", "stfPwd");
    EXPECT_TRUE(PasswordHash::isHash(stored));
    EXPECT_TRUE(PasswordHash::verify(stored, "hashed"));
    afrmChgPwd again;
    EXPECT_EQ(save(again, "legacy'1", "x", "x"), "The password you supplied is not correct");
}

TEST_F(PasswordChange, CloseSavesNothing)
{
    addUser("T9CLS", 0, "keep");
    loginUser("T9CLS", "keep");
    afrmChgPwd w;
    w.show();
    w.txtOldPwd->setText("keep");
    w.txtNewPwd->setText("other");
    w.txtCfrmNewPwd->setText("other");
    // Close rejects the dialog even with all boxes filled, and nothing is written.
    w.cmdClose->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(staffValue("T9CLS", "stfPwd"), "keep");
}

TEST_F(PasswordChange, DatabaseErrorShowsItsDescriptionAndKeepsTheWindow)
{
    addUser("T9ERR", 0, "keep");
    loginUser("T9ERR", "keep");
    afrmChgPwd w;
    w.show();
    // Renaming Staff makes the save fail on the server; it is renamed back before any check so
    // that TearDown finds the table. The message carries the server's description, which names the
    // table, and the window stays open.
    runOnTimetable("rename table Staff to Staff_away");
    const QString shown = save(w, "keep", "other", "other");
    runOnTimetable("rename table Staff_away to Staff");
    EXPECT_TRUE(shown.contains("staff", Qt::CaseInsensitive)) << shown.toStdString();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(staffValue("T9ERR", "stfPwd"), "keep");
}

} // namespace
