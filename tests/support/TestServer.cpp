#include "support/TestServer.h"

#include <QDir>
#include <QProcess>

#include "common/LoginState.h"
#include "dataaccess/ModData.h"
#include "db/ServerSetup.h"
#include "ombrel/OmbrelStandIn.h"

namespace
{
// A function-local static; TearDown sets it back to null after deleting the instance, so started()
// then reports false.
TestServer*& instancePointer()
{
    static TestServer* p = nullptr;
    return p;
}
} // namespace

TestServer& TestServer::instance()
{
    if (!instancePointer())
        instancePointer() = new TestServer;
    return *instancePointer();
}

bool TestServer::started()
{
    return instancePointer() != nullptr;
}

// The template puts the run's files in a fresh temporary folder, and every path below is built
// from it.
TestServer::TestServer() : m_dir(QDir::tempPath() + "/qeltest-XXXXXX")
{
    m_settings = ServerSetup::newLocalSettings(m_dir.path() + "/server");
    // Printouts of tests become PDF files of this run, never paper.
    m_settings.printer = "pdf";
    m_settings.printFolder = m_dir.path() + "/print";
    // Backups and their template stay in the run's folder too.
    m_settings.qelFolder = m_dir.path() + "/qel";
    m_settings.backupFolder = m_dir.path() + "/qel/backup";
    m_server = std::make_unique<LocalServer>(m_settings.localDataDir);
    m_server->initialise();
    // Port and address exist only after initialise(), and they must be in the settings before
    // ensureLocalServer and activation read them.
    m_settings.localPort = m_server->port();
    m_settings.serverAddress = m_server->serverAddress();
    ServerSetup::ensureLocalServer(*m_server, m_settings, false);
    resetProcess();
}

void TestServer::resetProcess()
{
    ServerSetup::activate(m_settings);
    ModData::resetConnections();
    resetLoginState();
}

std::unique_ptr<LocalServer> TestServer::startAnother(InstallationSettings* settings,
                                                      const QStringList& extraSettings)
{
    InstallationSettings s = m_settings;
    // The counter is shared with startOmbrel, so names never repeat across the two, e.g. other1,
    // ombrel2, other3.
    s.localDataDir = m_dir.path() + QString("/other%1").arg(++m_others);
    auto other = std::make_unique<LocalServer>(s.localDataDir);
    other->setExtraSettings(extraSettings);
    other->initialise();
    s.localPort = other->port();
    s.serverAddress = other->serverAddress();
    ServerSetup::ensureLocalServer(*other, s, false);
    // A null pointer is allowed; the caller then gets only the server.
    if (settings)
        *settings = s;
    return other;
}

LocalServer& TestServer::sourceServer()
{
    if (!m_source) {
        auto source = std::make_unique<LocalServer>(ServerSetup::sourceServerDataDir(m_settings));
        // If ensureSourceServer throws, m_source stays null and the next call starts over.
        m_sourceSettings = ServerSetup::ensureSourceServer(*m_server, m_settings, *source, false);
        m_source = std::move(source);
    }
    return *m_source;
}

const InstallationSettings& TestServer::sourceSettings()
{
    // Called for its side effect: on first use it fills m_sourceSettings.
    sourceServer();
    return m_sourceSettings;
}

void TestServer::ensureOmbrel()
{
    if (m_ombrel && m_ombrel->state() == QProcess::Running)
        return;
    const QString path = m_dir.path() + "/installation.ini";
    m_settings.save(path);
    m_ombrel = OmbrelStandIn::startChild(m_settings, path, QString::fromUtf8(QEL_OMBREL_PROGRAM));
}

std::unique_ptr<QProcess> TestServer::startOmbrel(const InstallationSettings& settings)
{
    const QString path = m_dir.path() + QString("/ombrel%1.ini").arg(++m_others);
    settings.save(path);
    return OmbrelStandIn::startChild(settings, path, QString::fromUtf8(QEL_OMBREL_PROGRAM));
}

void TestServer::stop()
{
    if (m_ombrel) {
        m_ombrel->terminate();
        // Waits up to ten seconds for the child to end after the terminate request.
        m_ombrel->waitForFinished(10000);
        m_ombrel.reset();
    }
    // Connections are dropped before the servers under them stop.
    ModData::resetConnections();
    if (m_source)
        m_source->stop();
    m_server->stop();
}

void TestServerEnvironment::TearDown()
{
    if (TestServer::started()) {
        TestServer::instance().stop();
        // The servers are stopped while the instance is still whole, then it is deleted and the
        // pointer cleared.
        delete &TestServer::instance();
        instancePointer() = nullptr;
    }
}
