#pragma once

// A fixture for the main window's tests: a fresh process state, the demo faculty preselected in the
// login window, and the main window and login window dropped after each test.
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "common/MessageBox.h"
#include "common/UserSettings.h"
#include "dataaccess/modMain.h"
#include "login/aModLogin.h"
#include "login/frmLogin.h"
#include "platform/Connection.h"
#include "support/LoginDriver.h"
#include "support/TestServer.h"
#include "view/frmMain2.h"

class MainWindowFixture : public ::testing::Test
{
protected:
    static constexpr const char* kFacultyCode = "EC";

    void SetUp() override
    {
        TestServer::instance().resetProcess();
        MessageBox::clearShown();
        MessageBox::setModalHandler(nullptr);
        saveSetting("QEL", "Local", "facultyBranchCode", kFacultyCode);
    }

    void TearDown() override
    {
        MessageBox::setModalHandler(nullptr);
        frmMain2::destroyInstance();
        aModLogin::destroyLoginWindow();
        setPrivilege(3);
        MessageBox::clearShown();
    }

    static const InstallationSettings& settings() { return TestServer::instance().settings(); }

    static RowSet runOnTimetable(const QString& sql)
    {
        Connection root;
        root.open(TestServer::instance().server().rootConnectionString(settings().timetableDb));
        return root.executeNative(sql);
    }

    // The demo Administrator's privilege number.
    static void setPrivilege(int privilege)
    {
        runOnTimetable("update Staff set stfPrivilege = " + QString::number(privilege) +
                       " where Staff_Num = " + modMain::quoteSql(settings().demoUser));
    }

    // Types the user's name and password into the login window and presses Login; the texts of the
    // message boxes shown, joined by "|".
    static QString login(frmLogin& w, const QString& user, const QString& password)
    {
        return typeLogin(w, user, password);
    }

    static QString loginAsAdministrator(frmLogin& w)
    {
        return login(w, settings().demoUser, settings().demoPassword);
    }

    static QString expectedCaption(const QString& status)
    {
        return "Quorvane Version 5.0 [User=" + settings().demoUser + status + " Semester=1146(" +
               kFacultyCode + ")]";
    }
};
