#include "db/ServerSetup.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>

#include "db/ApplicationRights.h"
#include "db/CentralDatabase.h"
#include "db/DemoCourseGroups.h"
#include "db/DemoData.h"
#include "db/DemoSlots.h"
#include "db/OmbrelDatabase.h"
#include "ombrel/OmbrelStandIn.h"
#include "platform/Connection.h"
#include "platform/LocalServer.h"

namespace ServerSetup
{

QString generatePassword(int length)
{
    static const QString chars = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
    QString out;
    for (int i = 0; i < length; ++i)
        out += chars[int(QRandomGenerator::system()->bounded(chars.size()))];
    return out;
}

InstallationSettings newLocalSettings(const QString& dataDir)
{
    InstallationSettings s;
    s.localServer = true;
    s.localDataDir = dataDir;
    s.appLogin = "qelapp";
    s.appPassword = generatePassword(8);
    s.regmasterLogin = "regmaster";
    s.regmasterPassword = generatePassword(10);
    s.saPassword = generatePassword(12);
    s.downloadUrl = "http://qel.kolm.local/download";
    s.developerCode = generatePassword(10);
    s.transferContact = "Encik Hafiz Omar, 03-5544 2101 / 2102";
    s.demoUser = "K0001";
    s.demoPassword = generatePassword(10);
    completeWebSettings(s);
    completeBackupSettings(s);
    return s;
}

QString generateScrambleKey()
{
    constexpr int kKeyLength = 209;
    QString key;
    for (int i = 0; i < kKeyLength; ++i)
        key += QChar(32 + int(QRandomGenerator::system()->bounded(125 - 32 + 1)));
    return key;
}

void completeWebSettings(InstallationSettings& s)
{
    if (s.webHost.isEmpty())
        s.webHost = QStringLiteral("http://127.0.0.1:%1").arg(LocalServer::freePort());
    if (s.scrambleKey.isEmpty())
        s.scrambleKey = generateScrambleKey();
    if (s.ombrelLogin.isEmpty())
        s.ombrelLogin = QStringLiteral("ombrelweb");
    if (s.ombrelPassword.isEmpty())
        s.ombrelPassword = generatePassword(12);
}

void completeBackupSettings(InstallationSettings& s)
{
    if (s.backupPassword.isEmpty())
        s.backupPassword = generatePassword(16);
}

namespace
{
// The layout of the server's accounts; a new text here puts the accounts of an older installation in
// the new layout on its next start.
constexpr char kAccountsLayout[] = "accounts 3: administrator by Unix socket only, logins from loopback, "
                                   "application login on named databases";

// A fingerprint of the server-side scripts and the accounts' layout: a server installed by an older
// QEL gets the newer procedures, tables and accounts on its next start (every step is safe to run
// again).
QByteArray scriptsFingerprint()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(kAccountsLayout));
    for (const QString& folder : {QStringLiteral("central"), QStringLiteral("model")})
        for (const QString& resource : CentralDatabase::scripts(folder)) {
            QFile f(resource);
            if (f.open(QIODevice::ReadOnly))
                hash.addData(f.readAll());
        }
    return hash.result().toHex();
}

// The server-side scripts put in place: on a new installation with the demo institution, on an
// older one with what its data lacks.
void installScripts(Connection& root, const InstallationSettings& s, bool installed, int demoSize,
                    const QString& semester)
{
    CentralDatabase::install(root, s);
    OmbrelDatabase::createLogin(root, s);
    if (!installed) {
        DemoOptions demo;
        demo.size = demoSize;
        demo.adminUser = s.demoUser;
        demo.adminPassword = s.demoPassword;
        if (!semester.isEmpty())
            demo.semester = semester;
        DemoData::generate(root, s, demo);
        // Fresh statistics after the bulk load, so that the planner uses the indexes at once.
        DemoSlots::refreshStatistics(root, s);
    } else {
        DemoCourseGroups::completeOlderInstallation(root, s);
        // System views that the client made in its own databases read the server's accounts with
        // the application login's rights, which no longer reach them: made again by the
        // administrator.
        for (const QString& database : ApplicationRights::catalogueDatabases(root, s))
            if (!root.executeNative("SELECT 1 FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '" +
                                    database + "'")
                     .eof())
                CentralDatabase::applyModel(root, database, s);
    }
}
} // namespace

void ensureLocalServer(LocalServer& server, const InstallationSettings& s, bool detached, int demoSize,
                       const QString& semester)
{
    // The marker is written last, so that a first start that failed half-way is done again.
    const QString marker = server.dataDir() + "/central-installed";
    server.start(detached);
    const QByteArray fingerprint = scriptsFingerprint();
    QFile done(marker);
    const bool installed = done.exists();
    const bool current = installed && done.open(QIODevice::ReadOnly) && done.readAll() == fingerprint;
    done.close();
    if (!current)
        server.createAccounts(
            {s.appLogin, s.appPassword, s.regmasterLogin, s.regmasterPassword, s.saPassword});
    Connection root;
    root.open(server.rootConnectionString());
    if (!current)
        installScripts(root, s, installed, demoSize, semester);
    // The procedures in place are this client's: an older client is told by the version check rather
    // than failing on a procedure it calls the old way. On every start, also with current scripts: an
    // installation may have been given them before its accepted version was raised with them. (A new
    // one gets it with the demo data.)
    if (installed)
        CentralDatabase::runInTransaction(root, [&] { DemoData::raiseAcceptedVersion(root, s); });
    // A timetable added to the catalogue since the last start is granted too.
    ApplicationRights::grant(root, s);
    if (!current && done.open(QIODevice::WriteOnly | QIODevice::Truncate))
        done.write(fingerprint);
}

QString sourceServerDataDir(const InstallationSettings& s)
{
    return s.localDataDir + QStringLiteral("-source");
}

InstallationSettings ensureSourceServer(LocalServer& first, const InstallationSettings& s,
                                        LocalServer& source, bool detached)
{
    // Named as a semester database of another faculty: the catalogue lists it as its semester.
    const QString semester = QStringLiteral("Feb17Jun17");
    InstallationSettings other = s;
    other.localDataDir = source.dataDir();
    if (!source.isInitialised())
        source.initialise();
    other.localPort = source.port();
    other.serverAddress = source.serverAddress();
    other.timetableDb = QStringLiteral("QEL_CS_") + semester;
    ensureLocalServer(source, other, detached, 1, semester);
    Connection root;
    root.open(first.rootConnectionString(s.referenceDb));
    root.executeNative("UPDATE afaculty SET faLocalServerIP = '" + other.serverAddress + "'");
    return other;
}

InstallationSettings startLocalInstallation(const InstallationSettings& s, const QString& settingsPath,
                                            const QString& ombrelProgram, int demoSize)
{
    LocalServer server(s.localDataDir, s.localPort);
    ensureLocalServer(server, s, true, demoSize);
    LocalServer source(sourceServerDataDir(s));
    const InstallationSettings other = ensureSourceServer(server, s, source, true);
    OmbrelStandIn::ensureRunning(s, settingsPath, ombrelProgram);
    return other;
}

void activate(const InstallationSettings& s)
{
    setInstallation(s);
    Connection::setLoginDefaultDatabase(s.appLogin, s.appDefaultDb);
    Connection::setTlsPolicy({s.tlsRequired, s.tlsCa});
    // The procedures go in over a connection of their own, so that the creating connection stays
    // on its database.
    Connection::setCreateDatabaseHook([](Connection& c, const QString& database) {
        Connection model;
        model.open(c.connectionStringFor(database));
        CentralDatabase::applyModel(model, database, installation());
    });
}

} // namespace ServerSetup
