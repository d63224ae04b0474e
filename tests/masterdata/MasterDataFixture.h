#pragma once

// Master-data tests: a fresh process state on the binary's own server, a faculty of the tests' own
// for the login state, and root access to the timetable database to set rows up and read them back.
#include <QDir>
#include <QListWidget>
#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "common/SimpleCombo.h"
#include "dataaccess/modMain.h"
#include "platform/Connection.h"
#include "support/TestServer.h"
#include "support/UserClicks.h"
#include "view/frmMain2.h"
#include "view/frmNavigator.h"

class MasterDataFixture : public ::testing::Test
{
protected:
    static constexpr qint16 kCampus = 81;
    static constexpr qint16 kFaculty = 82;

    void SetUp() override
    {
        TestServer::instance().resetProcess();
        gCampusId = kCampus;
        gFacultyId = kFaculty;
        MessageBox::clearShown();
        MessageBox::setModalHandler(nullptr);
    }

    static const InstallationSettings& settings() { return TestServer::instance().settings(); }

    static RowSet runOnTimetable(const QString& sql)
    {
        Connection root;
        root.open(TestServer::instance().server().rootConnectionString(settings().timetableDb));
        return root.executeNative(sql);
    }

    static RowSet runOnReference(const QString& sql)
    {
        Connection root;
        root.open(TestServer::instance().server().rootConnectionString(settings().referenceDb));
        return root.executeNative(sql);
    }

    // The window's image under build/screenshots.
    static void saveShot(QWidget& w, const QString& file)
    {
        ASSERT_TRUE(QDir().mkpath(QStringLiteral(QEL_SCREENSHOT_DIR)));
        EXPECT_TRUE(w.grab().save(QStringLiteral(QEL_SCREENSHOT_DIR) + "/" + file));
    }

    // The first column of every row, as text ("NULL" for NULL).
    static QStringList column(const QString& sql)
    {
        QStringList values;
        for (RowSet rows = runOnTimetable(sql); rows.isOpen() && !rows.eof(); rows.moveNext())
            values << (rows.field(0).isNull() ? QStringLiteral("NULL") : rows.field(0).toString().trimmed());
        return values;
    }
};

// Master-data window tests: the main window and the Navigator go at the end of each test, and the
// lists are read and chosen in as a user sees them.
class MasterDataWindowFixture : public MasterDataFixture
{
protected:
    void TearDown() override
    {
        frmNavigator::destroyInstance();
        frmMain2::destroyInstance();
        MessageBox::setModalHandler(nullptr);
        MessageBox::clearShown();
    }

    static QStringList entries(const SimpleCombo& combo)
    {
        QStringList texts;
        for (int i = 0; i < combo.count(); ++i)
            texts << combo.itemText(i);
        return texts;
    }

    // A click on the entry of that text.
    static void choose(SimpleCombo* combo, const QString& name)
    {
        const int index = entries(*combo).indexOf(name);
        ASSERT_GE(index, 0) << name.toStdString();
        clickRow(combo->list, index);
    }
};
