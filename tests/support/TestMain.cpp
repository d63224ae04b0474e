#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/Application.h"
#include "common/MessageBox.h"
#include "support/TestServer.h"

int main(int argc, char** argv)
{
    // Offscreen always; a test may give the offscreen screen's shape (offscreen:configfile=...).
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C");
    QLocale::setDefault(QLocale::c());
    // Per-user settings go to a folder of this run, never the developer's own.
    QTemporaryDir userSettings;
    qputenv("XDG_CONFIG_HOME", userSettings.path().toUtf8());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, userSettings.path());
    QApplication app(argc, argv);
    QApplication::setApplicationName("QEL");
    // The windows' own font, as the application gives it.
    Application::useDesignFont();
    MessageBox::setTestMode(true);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new TestServerEnvironment);
    return RUN_ALL_TESTS();
}
