#pragma once

// A fixture for the windows of users, passwords and the timetable choice: the main window's
// fixture, the demo Administrator logged in through the real login window, test users of the demo
// faculty (numbers starting with "T9") removed again, and the program's end recorded instead of
// leaving the event loop.
#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

#include "common/PasswordHash.h"
#include "common/ProgramExit.h"
#include "db/DemoData.h"
#include "view/MainWindowFixture.h"

#ifndef QEL_SCREENSHOT_DIR
#define QEL_SCREENSHOT_DIR "screenshots"
#endif

class UserWindowsFixture : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        m_exits = 0;
        ProgramExit::setHandler([this] { ++m_exits; });
    }

    void TearDown() override
    {
        ProgramExit::setHandler(nullptr);
        runOnTimetable("delete from Staff where Staff_Num like 'T9%'");
        runOnTimetable(
            "update Staff set stfPwd = " + modMain::quoteSql(PasswordHash::make(settings().demoPassword)) +
            ", stfUserGrp = 'EC' where Staff_Num = " + modMain::quoteSql(settings().demoUser) +
            ownerCondition(false));
        MainWindowFixture::TearDown();
    }

    void loginAdministrator() { ASSERT_EQ(loginAsAdministrator(aModLogin::loginWindow()), ""); }

    // A user of the demo faculty (campus and faculty of the demo Administrator of EC), or of the
    // faculty CS with otherFaculty.
    static void addUser(const QString& number, int privilege, const QString& storedPassword,
                        const QString& userGroup = "EC", bool otherFaculty = false)
    {
        runOnTimetable(
            "insert into Staff (Staff_Num, Name, FacBranch, stfPwd, stfPrivilege, stfUserGrp, campus, "
            "faculty) select " +
            modMain::quoteSql(number) + ", " + modMain::quoteSql("Name of " + number) + ", FacBranch, " +
            modMain::quoteSql(storedPassword) + ", " + QString::number(privilege) + ", " +
            modMain::quoteSql(userGroup) + ", campus, faculty from Staff where Staff_Num = " +
            modMain::quoteSql(settings().demoUser) + ownerCondition(otherFaculty));
    }

    // A column of the user's row in the demo faculty (or in CS with otherFaculty).
    static QString staffValue(const QString& number, const QString& column, bool otherFaculty = false)
    {
        RowSet rows =
            runOnTimetable("select " + column + " from Staff where Staff_Num = " + modMain::quoteSql(number) +
                           ownerCondition(otherFaculty));
        return rows.eof() ? QString() : rows.text(column);
    }

    static QString ownerCondition(bool otherFaculty)
    {
        return " and campus = " + QString::number(DemoData::kMainCampus) + " and faculty = " +
               QString::number(otherFaculty ? DemoData::kComputingFaculty : DemoData::kCivilFaculty);
    }

    static void saveScreenshot(QWidget& window, const QString& name)
    {
        window.show();
        QCoreApplication::processEvents();
        const QPixmap shot = window.grab();
        ASSERT_FALSE(shot.isNull());
        ASSERT_TRUE(QDir().mkpath(QStringLiteral(QEL_SCREENSHOT_DIR)));
        ASSERT_TRUE(shot.save(QStringLiteral(QEL_SCREENSHOT_DIR) + "/" + name + ".png", "PNG"));
    }

    int m_exits = 0;
};
