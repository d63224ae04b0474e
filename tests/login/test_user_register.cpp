// The user register driven through its real controls against a real server: the list of the
// faculty's users, the details, the rules of an update, the stored password and a screenshot.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>

#include "common/LoginState.h"
#include "common/SimpleCombo.h"
#include "login/UserWindowsFixture.h"
#include "login/afrmRegUser.h"
#include "support/GeneralLog.h"
#include "support/TwoUsers.h"
#include "support/UserClicks.h"

namespace
{

class UserRegister : public UserWindowsFixture
{
protected:
    static int userIndex(const afrmRegUser& w, const QString& number)
    {
        for (int i = 0; i < w.cbUser->count(); ++i)
            if (w.cbUser->itemText(i) == number)
                return i;
        return -1;
    }

    // Clicks the user in the list with the mouse.
    static void choose(afrmRegUser& w, const QString& number)
    {
        const int index = userIndex(w, number);
        ASSERT_GE(index, 0) << number.toStdString();
        w.show();
        clickRow(w.cbUser->list, index);
    }

    static QString update(afrmRegUser& w)
    {
        MessageBox::clearShown();
        w.cmdUpdate->click();
        return MessageBox::shownTexts().join("|");
    }
};

TEST_F(UserRegister, ListsTheFacultysUsersAndTheirDetails)
{
    loginAdministrator();
    addUser("T9LIST", 4, "plain-secret", "LECT  ");
    addUser("T9ELSE", 0, "x", "EC", true);
    afrmRegUser w;
    EXPECT_EQ(w.windowTitle(), "QEL - Registered Users");
    EXPECT_EQ(w.fraDetails->title(), "Details");
    EXPECT_FALSE(w.cmdUpdate->isEnabled());
    EXPECT_TRUE(w.txtUserID->isHidden());
    EXPECT_EQ(w.txtUserID->text(), "0");
    ASSERT_EQ(w.cbPrivileges->count(), 3);
    const QStringList privileges{"Guest", "Committee", "Administrator"};
    const QList<int> numbers{0, 4, 3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w.cbPrivileges->itemText(i), privileges[i]);
        EXPECT_EQ(w.cbPrivileges->itemData(i).toInt(), numbers[i]);
    }
    // The faculty's users only, in the order of the procedure.
    EXPECT_GE(userIndex(w, settings().demoUser), 0);
    EXPECT_GE(userIndex(w, "T9LIST"), 0);
    EXPECT_EQ(userIndex(w, "T9ELSE"), -1);
    const RowSet count = runOnTimetable("select count(*) as n from Staff where campus = 2 and faculty = 5");
    EXPECT_EQ(w.cbUser->count(), count.field("n").toInt());

    choose(w, "T9LIST");
    EXPECT_TRUE(w.cmdUpdate->isEnabled());
    EXPECT_EQ(w.cmdUpdate->text(), "Update");
    EXPECT_EQ(w.txtFullName->text(), "Name of T9LIST");
    EXPECT_EQ(w.txtUserName->text(), "T9LIST");
    EXPECT_EQ(w.txtUserGrp->text(), "LECT");
    EXPECT_FALSE(w.txtFaBranch->text().isEmpty());
    EXPECT_EQ(w.cbPrivileges->currentText(), "Committee");
    // The stored password is never shown.
    EXPECT_TRUE(w.txtPwd->text().isEmpty());
    EXPECT_EQ(w.txtPwd->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w.txtUserID->text(), staffValue("T9LIST", "Staff_ID"));
    for (QLineEdit* readOnly : {w.txtFullName, w.txtFaBranch, w.txtUserName})
        EXPECT_TRUE(readOnly->isReadOnly());

    // Fifteen characters fit in the password box; a sixteenth cannot be typed.
    w.txtPwd->setFocus();
    w.txtPwd->clear();
    w.txtPwd->insert("123456789012345X");
    EXPECT_EQ(w.txtPwd->text(), "123456789012345");
    saveScreenshot(w, "user_register");
}

// The rules of Update, one row per case: who is edited, by whom, and what is seen and stored.
TEST_F(UserRegister, UpdateRules)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString user;
        int privilegeIndex;
        QString group;
        QString shown;
        bool programEnds;
        QString storedPrivilege;
        QString editor = {}; // a test user who logs in instead of the Administrator
    };
    const QString admin = settings().demoUser;
    const QString relogin = "You have change your privilege. you need to re login.";
    const QString done = "The user's details has been successfully updated.";
    const QString lastAdmin =
        "You are the only administrator for this system therefore you cannot change your "
        "privilege to the one lower than administrator";
    const Case cases[] = {
        // Every other faculty has an administrator: they do not count.
        {"last administrator demotes himself", [] {}, admin, 1, "EC", lastAdmin, false, "3"},
        {"last administrator demoted by a level-1 user",
         [] { addUser("T9ONE", 1, PasswordHash::make("one")); }, admin, 0, "EC", lastAdmin, false, "3",
         "T9ONE"},
        {"administrator demotes himself beside another", [] { addUser("T9ADM", 3, "x"); }, admin, 1, "EC",
         relogin, true, "4"},
        {"administrator keeps his own privilege", [] {}, admin, 2, "EC", done, false, "3"},
        {"empty user group", [] { addUser("T9GRP", 0, "x"); }, "T9GRP", 1, "   ", "Please fill all boxes",
         false, "0"},
        {"another user made Committee", [] { addUser("T9COM", 0, "x"); }, "T9COM", 1, "LECT", done, false,
         "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        if (c.editor.isEmpty())
            loginAdministrator();
        else
            ASSERT_EQ(login(aModLogin::loginWindow(), c.editor, "one"), "");
        afrmRegUser w;
        choose(w, c.user);
        w.cbPrivileges->setCurrentIndex(c.privilegeIndex);
        w.txtUserGrp->setText(c.group);
        m_exits = 0;
        EXPECT_EQ(update(w), c.shown);
        EXPECT_EQ(m_exits, c.programEnds ? 1 : 0);
        EXPECT_EQ(staffValue(c.user, "stfPrivilege"), c.storedPrivilege);
        if (c.shown == done || c.shown == relogin) {
            EXPECT_EQ(staffValue(c.user, "stfUserGrp").trimmed(), c.group.trimmed());
            // The list is filled anew with no entry chosen; the details stay on screen.
            EXPECT_EQ(w.cbUser->currentIndex(), -1);
            EXPECT_EQ(w.txtUserName->text(), c.user);
        }
        runOnTimetable("delete from Staff where Staff_Num like 'T9%'");
        setPrivilege(3);
        aModLogin::destroyLoginWindow();
    }
}

// The details and Update follow the user clicked last, with the mouse or the keys: an Update with
// nothing edited changes nobody.
TEST_F(UserRegister, DetailsAndUpdateFollowTheClickedUser)
{
    loginAdministrator();
    addUser("T9KHAIRUL", 1, "x", "LECT");
    addUser("T9ARUMUGAM", 4, "y", "COMM");
    addUser("T9GUEST", 0, "z", "GST");
    afrmRegUser w;
    choose(w, "T9KHAIRUL");
    EXPECT_EQ(w.txtUserName->text(), "T9KHAIRUL");
    choose(w, "T9ARUMUGAM");
    EXPECT_EQ(w.txtUserName->text(), "T9ARUMUGAM");
    EXPECT_EQ(w.txtUserGrp->text(), "COMM");
    EXPECT_EQ(w.cbPrivileges->currentText(), "Committee");
    EXPECT_EQ(w.txtUserID->text(), staffValue("T9ARUMUGAM", "Staff_ID"));
    EXPECT_EQ(update(w), "The user's details has been successfully updated.");
    EXPECT_EQ(staffValue("T9KHAIRUL", "stfPrivilege"), "1");
    EXPECT_EQ(staffValue("T9KHAIRUL", "stfUserGrp").trimmed(), "LECT");
    EXPECT_EQ(staffValue("T9ARUMUGAM", "stfPrivilege"), "4");
    EXPECT_EQ(staffValue("T9ARUMUGAM", "stfUserGrp").trimmed(), "COMM");

    // A guest clicked after the Administrator stays a guest.
    choose(w, settings().demoUser);
    choose(w, "T9GUEST");
    EXPECT_EQ(w.cbPrivileges->currentText(), "Guest");
    EXPECT_EQ(update(w), "The user's details has been successfully updated.");
    EXPECT_EQ(staffValue("T9GUEST", "stfPrivilege"), "0");
    EXPECT_EQ(staffValue(settings().demoUser, "stfPrivilege"), "3");

    // The keys move through the list as before, the details with them.
    choose(w, "T9KHAIRUL");
    const int khairul = w.cbUser->currentIndex();
    w.cbUser->list->setFocus();
    QTest::keyClick(w.cbUser->list, khairul > 0 ? Qt::Key_Up : Qt::Key_Down);
    const int moved = w.cbUser->currentIndex();
    ASSERT_NE(moved, khairul);
    EXPECT_EQ(w.txtUserName->text(), w.cbUser->itemText(moved));
    EXPECT_EQ(w.cbUser->edit->text(), w.cbUser->itemText(moved));
}

TEST_F(UserRegister, OverLongUserGroupStopsAtItsWidth)
{
    loginAdministrator();
    addUser("T9LONG", 0, "x");
    afrmRegUser w;
    choose(w, "T9LONG");
    w.cbPrivileges->setCurrentIndex(1);
    w.txtUserGrp->setText(QString(10000, QChar('u')));
    EXPECT_EQ(w.txtUserGrp->text().size(), 20);
    EXPECT_EQ(update(w), "The user's details has been successfully updated.");
    EXPECT_EQ(staffValue("T9LONG", "stfUserGrp"), QString(20, QChar('u')));
    runOnTimetable("delete from Staff where Staff_Num like 'T9%'");
}

TEST_F(UserRegister, UnknownPrivilegeShowsNoneAndAsksForAllBoxes)
{
    loginAdministrator();
    addUser("T9LVL2", 2, "x");
    afrmRegUser w;
    choose(w, "T9LVL2");
    EXPECT_EQ(w.cbPrivileges->currentIndex(), -1);
    EXPECT_EQ(update(w), "Please fill all boxes");
    w.cbPrivileges->setCurrentIndex(0);
    EXPECT_EQ(update(w), "The user's details has been successfully updated.");
    EXPECT_EQ(staffValue("T9LVL2", "stfPrivilege"), "0");
}

TEST_F(UserRegister, UpdateWithoutAChosenUserShowsTheErrorAndWritesNothing)
{
    loginAdministrator();
    addUser("T9AGN", 0, "x");
    afrmRegUser w;
    choose(w, "T9AGN");
    w.cbPrivileges->setCurrentIndex(1);
    EXPECT_EQ(update(w), "The user's details has been successfully updated.");
    // Pressed again: the refilled list has no entry chosen.
    w.cbPrivileges->setCurrentIndex(0);
    EXPECT_EQ(update(w), "Invalid property array index");
    EXPECT_EQ(staffValue("T9AGN", "stfPrivilege"), "4");
}

TEST_F(UserRegister, TypedPasswordIsStoredHashedAndLogsIn)
{
    loginAdministrator();
    addUser("T9PWD", 0, "old-plain");
    GeneralLog log;
    afrmRegUser w;
    const QString password = "Pa'ss 15 chars!";
    ASSERT_EQ(password.size(), 15);

    choose(w, "T9PWD");
    w.txtPwd->setText(password);
    EXPECT_EQ(update(w), "The user's details has been successfully updated.");
    const QString first = staffValue("T9PWD", "stfPwd");
    EXPECT_TRUE(PasswordHash::isHash(first));
    EXPECT_TRUE(PasswordHash::verify(first, password));
    EXPECT_FALSE(first.contains(password));

    // The same password saved again: a fresh salt, another stored value.
    choose(w, "T9PWD");
    EXPECT_TRUE(w.txtPwd->text().isEmpty());
    w.txtPwd->setText(password);
    EXPECT_EQ(update(w), "The user's details has been successfully updated.");
    const QString second = staffValue("T9PWD", "stfPwd");
    EXPECT_NE(second, first);
    EXPECT_TRUE(PasswordHash::verify(second, password));

    // An empty box keeps the stored password.
    choose(w, "T9PWD");
    w.cbPrivileges->setCurrentIndex(1);
    EXPECT_EQ(update(w), "The user's details has been successfully updated.");
    EXPECT_EQ(staffValue("T9PWD", "stfPwd"), second);

    // The user logs in with it through the real login window.
    frmLogin login;
    EXPECT_EQ(typeLogin(login, "T9PWD", password), "");
    EXPECT_TRUE(login.isLoggedIn());
    EXPECT_EQ(gUserName, "T9PWD");
    frmLogin again;
    EXPECT_EQ(typeLogin(again, "T9PWD", "old-plain"), "Your password is not correct. Please try again");
    // Only hashes went to the server: neither the typed password nor the legacy one in any form.
    EXPECT_EQ(log.count("ss 15 chars"), 0);
    EXPECT_EQ(log.count("old-plain"), 0);
}

TEST_F(UserRegister, LoadErrorShowsItsDescription)
{
    loginAdministrator();
    runOnTimetable("rename table Staff to Staff_away");
    afrmRegUser w;
    runOnTimetable("rename table Staff_away to Staff");
    const QStringList shown = MessageBox::shownTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains("Staff", Qt::CaseInsensitive)) << shown.first().toStdString();
    EXPECT_EQ(w.cbUser->count(), 0);
}

TEST_F(UserRegister, DetailsErrorGoesThroughTheErrorTrap)
{
    loginAdministrator();
    afrmRegUser w;
    runOnTimetable("rename table Staff to Staff_away");
    MessageBox::clearShown();
    choose(w, settings().demoUser);
    runOnTimetable("rename table Staff_away to Staff");
    const QStringList shown = MessageBox::shownTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("QEL encounters the following error in function: cbUser_Click\rError "
                                    "Description: "))
        << shown[0].toStdString();
}

// Two administrators of a faculty that has no other, each lowering the other's privilege at the
// same moment from a process of its own: one is refused, and the faculty keeps an administrator.
TEST_F(UserRegister, TwoAdministratorsLoweringEachOtherAtOnceLeaveOne)
{
    const QString owner = " campus = 95 and faculty = 96";
    const QString lastAdmin =
        "You are the only administrator for this system therefore you cannot change your "
        "privilege to the one lower than administrator";
    TwoUsers users;
    for (int user = 0; user < 2; ++user)
        ASSERT_EQ(users.one(user, {"login", "95", "96", "0", "1", "REG"}), "ok");
    for (int round = 0; round < 25; ++round) {
        runOnTimetable("delete from Staff where" + owner);
        runOnTimetable(
            "insert into Staff (Staff_Num, Name, stfPwd, stfPrivilege, stfUserGrp, campus, faculty) "
            "values ('T9A', 'A', 'x', 3, 'EC', 95, 96), ('T9B', 'B', 'x', 3, 'EC', 95, 96)");
        QStringList answers = users.each({"reg-user", "T9A", "0"}, {"reg-user", "T9B", "0"});
        answers.sort();
        EXPECT_EQ(answers.join(" / ").toStdString(),
                  ("The user's details has been successfully updated. / " + lastAdmin).toStdString())
            << round;
        EXPECT_EQ(runOnTimetable("select count(*) as n from Staff where stfPrivilege = 3 and" + owner)
                      .field("n")
                      .toInt(),
                  1)
            << round;
    }
    runOnTimetable("delete from Staff where" + owner);
}

} // namespace
