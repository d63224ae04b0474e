#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class QProcess;

#include "common/InstallationSettings.h"
#include "platform/LocalServer.h"

// The test binary's own MariaDB server with the central databases and the demo institution, in a
// temporary folder; started on first use, stopped when the binary ends.
class TestServer
{
public:
    static TestServer& instance();
    static bool started();

    const InstallationSettings& settings() const { return m_settings; }
    LocalServer& server() { return *m_server; }

    // Makes the server's settings the process's own again and forgets every open connection of the
    // query functions (as a fresh start of the program).
    void resetProcess();

    // Another server with the same accounts and central databases, for tests that span two; the
    // extra lines go into its server settings (LocalServer::setExtraSettings).
    std::unique_ptr<LocalServer> startAnother(InstallationSettings* settings,
                                              const QStringList& extraSettings = {});

    // The binary's second server, another faculty's, to import slots from (ServerSetup's source
    // server): started on first call, with every faculty of the first server pointed at it; stopped
    // with the first. Only the binaries that call it pay for it.
    LocalServer& sourceServer();
    const InstallationSettings& sourceSettings();

    // The binary's own stand-in of the registration system's web service, started on first call
    // with the server's settings; stopped with the server.
    void ensureOmbrel();
    // Another stand-in of the web service, a child of the test binary, with the given settings
    // (written to a settings file of its own); stopped when the returned process goes.
    std::unique_ptr<QProcess> startOmbrel(const InstallationSettings& settings);

    void stop();

private:
    TestServer();

    QTemporaryDir m_dir;
    InstallationSettings m_settings;
    std::unique_ptr<LocalServer> m_server;
    std::unique_ptr<LocalServer> m_source;
    InstallationSettings m_sourceSettings;
    std::unique_ptr<QProcess> m_ombrel;
    int m_others = 0;
};

class TestServerEnvironment : public ::testing::Environment
{
public:
    void TearDown() override;
};
