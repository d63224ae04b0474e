// The local programs as a user runs them: qel-server with a settings file and a home of the test's
// own, its output read through a command substitution and a pipe, the demo login it prints, and the
// client starting the programs that were stopped.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "common/InstallationSettings.h"
#include "common/PasswordHash.h"
#include "dataaccess/modMain.h"
#include "platform/Connection.h"
#include "platform/LocalServer.h"

namespace
{
class LocalPrograms : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_dir = new QTemporaryDir(QDir::tempPath() + "/qelprograms-XXXXXX"); }
    static void TearDownTestSuite()
    {
        // Whatever a test left running stops with the suite.
        runServer({"stop"});
        delete s_dir;
        s_dir = nullptr;
    }

    static QProcessEnvironment environment()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QEL_CONFIG", s_dir->path() + "/config/installation.ini");
        env.insert("HOME", s_dir->path() + "/home");
        env.insert("XDG_CONFIG_HOME", s_dir->path() + "/home/.config");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }

    struct Result {
        bool finished;
        int exitCode;
        QString output;
    };

    // Runs a shell command line with the test's settings; false in `finished` when it has not
    // returned within the time.
    static Result shell(const QString& script, int timeoutMs)
    {
        QProcess sh;
        QProcessEnvironment env = environment();
        env.insert("QELSERVER", QString::fromUtf8(QEL_SERVER_PROGRAM));
        sh.setProcessEnvironment(env);
        sh.setProcessChannelMode(QProcess::MergedChannels);
        sh.start("/bin/sh", {"-c", script});
        sh.waitForStarted();
        const bool finished = sh.waitForFinished(timeoutMs);
        if (!finished) {
            sh.kill();
            sh.waitForFinished(5000);
        }
        return {finished, sh.exitCode(), QString::fromUtf8(sh.readAll())};
    }

    static Result runServer(const QStringList& args)
    {
        return shell("\"$QELSERVER\" " + args.join(' '), 120000);
    }

    static QTemporaryDir* s_dir;
};

QTemporaryDir* LocalPrograms::s_dir = nullptr;

TEST_F(LocalPrograms, EnsureReturnsThroughACommandSubstitutionAndAPipe)
{
    // First use: settings, both servers with the demo institution, the stand-in.
    const Result first = shell("out=$(\"$QELSERVER\" ensure) && printf '%s\\n' \"$out\"", 400000);
    ASSERT_TRUE(first.finished) << "qel-server ensure did not return: " << first.output.toStdString();
    EXPECT_EQ(first.exitCode, 0) << first.output.toStdString();
    EXPECT_TRUE(first.output.contains("Demo login: faculty EC")) << first.output.toStdString();

    const Result piped = shell("\"$QELSERVER\" ensure | cat", 120000);
    ASSERT_TRUE(piped.finished) << piped.output.toStdString();
    EXPECT_TRUE(piped.output.contains("Local server 127.0.0.1,")) << piped.output.toStdString();

    const Result status = runServer({"status"});
    EXPECT_EQ(status.exitCode, 0) << status.output.toStdString();
    EXPECT_TRUE(status.output.contains("The local server is running")) << status.output.toStdString();
    EXPECT_TRUE(status.output.contains("The second server is running")) << status.output.toStdString();
    EXPECT_TRUE(status.output.contains("The web-service stand-in is running")) << status.output.toStdString();
    // Its output goes to its own log.
    EXPECT_TRUE(QFile::exists(s_dir->path() + "/config/qel-ombrel.log"));
}

TEST_F(LocalPrograms, TheClientStartsEveryStoppedProgram)
{
    ASSERT_TRUE(shell("\"$QELSERVER\" ensure >/dev/null", 400000).finished);
    const Result stopped = runServer({"stop"});
    ASSERT_TRUE(stopped.finished);
    // Each program stopped is told, the stand-in as the servers.
    for (const char* line :
         {"Stopped the web-service stand-in (", "Stopped the second server (", "Stopped the local server ("})
        EXPECT_TRUE(stopped.output.contains(line)) << stopped.output.toStdString();
    const Result down = runServer({"status"});
    EXPECT_TRUE(down.output.contains("The local server is not running")) << down.output.toStdString();
    EXPECT_TRUE(down.output.contains("The second server is not running")) << down.output.toStdString();
    EXPECT_TRUE(down.output.contains("The web-service stand-in is not running")) << down.output.toStdString();

    QProcess client;
    client.setProcessEnvironment(environment());
    client.setStandardOutputFile(QProcess::nullDevice());
    client.setStandardErrorFile(QProcess::nullDevice());
    client.start(QString::fromUtf8(QEL_CLIENT_PROGRAM), {});
    ASSERT_TRUE(client.waitForStarted(10000));
    QString up;
    QElapsedTimer timer;
    timer.start();
    // The client shows its login window once everything is started.
    while (timer.elapsed() < 120000 && client.state() == QProcess::Running) {
        up = runServer({"status"}).output;
        if (up.contains("The local server is running") && up.contains("The second server is running") &&
            up.contains("The web-service stand-in is running"))
            break;
        QThread::msleep(500);
    }
    client.kill();
    client.waitForFinished(10000);
    EXPECT_TRUE(up.contains("The local server is running")) << up.toStdString();
    EXPECT_TRUE(up.contains("The second server is running")) << up.toStdString();
    EXPECT_TRUE(up.contains("The web-service stand-in is running")) << up.toStdString();
}
TEST_F(LocalPrograms, TheDemoPasswordIsShownOnlyWhileItLogsIn)
{
    const Result first = shell("\"$QELSERVER\" ensure", 400000);
    ASSERT_TRUE(first.finished) << first.output.toStdString();
    const InstallationSettings s = InstallationSettings::load(environment().value("QEL_CONFIG"));
    ASSERT_FALSE(s.demoPassword.isEmpty());
    EXPECT_TRUE(first.output.contains("Demo login: faculty EC, user " + s.demoUser + ", password " +
                                      s.demoPassword + "\n"))
        << first.output.toStdString();

    // The demo user changes the password, as the password window stores it.
    Connection root;
    root.open(LocalServer(s.localDataDir, s.localPort).rootConnectionString(s.timetableDb));
    root.executeNative("UPDATE Staff SET stfPwd = " + modMain::quoteSql(PasswordHash::make("Changed-Pw-7")) +
                       " WHERE Staff_Num = " + modMain::quoteSql(s.demoUser));
    const Result changed = shell("\"$QELSERVER\" ensure", 120000);
    ASSERT_TRUE(changed.finished) << changed.output.toStdString();
    EXPECT_EQ(changed.exitCode, 0) << changed.output.toStdString();
    EXPECT_FALSE(changed.output.contains(s.demoPassword)) << changed.output.toStdString();
    EXPECT_TRUE(changed.output.contains("Demo login: faculty EC, user " + s.demoUser +
                                        " (its initial password was changed, so it is not shown)"))
        << changed.output.toStdString();

    // Set back to the initial one, it is shown again.
    root.executeNative("UPDATE Staff SET stfPwd = " + modMain::quoteSql(PasswordHash::make(s.demoPassword)) +
                       " WHERE Staff_Num = " + modMain::quoteSql(s.demoUser));
    const Result back = shell("\"$QELSERVER\" ensure", 120000);
    EXPECT_TRUE(back.output.contains(", password " + s.demoPassword + "\n")) << back.output.toStdString();
}
} // namespace
