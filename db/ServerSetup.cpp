#include "db/ServerSetup.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>

#include "db/CentralDatabase.h"
#include "db/DemoCourseGroups.h"
#include "db/DemoData.h"
#include "db/DemoSlots.h"
#include "db/OmbrelDatabase.h"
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
constexpr char kAccountsLayout[] = "accounts 2: administrator by Unix socket only, logins from loopback";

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
} // namespace

void ensureLocalServer(LocalServer& server, const InstallationSettings& s, bool detached, int demoSize)
{
    // The marker is written last, so that a first start that failed half-way is done again.
    const QString marker = server.dataDir() + "/central-installed";
    server.start(detached);
    const QByteArray fingerprint = scriptsFingerprint();
    QFile done(marker);
    const bool installed = done.exists();
    if (installed && done.open(QIODevice::ReadOnly) && done.readAll() == fingerprint)
        return;
    done.close();
    server.createAccounts({s.appLogin, s.appPassword, s.regmasterLogin, s.regmasterPassword, s.saPassword});
    Connection root;
    root.open(server.rootConnectionString());
    CentralDatabase::install(root, s);
    OmbrelDatabase::createLogin(root, s);
    if (!installed) {
        DemoOptions demo;
        demo.size = demoSize;
        demo.adminUser = s.demoUser;
        demo.adminPassword = s.demoPassword;
        DemoData::generate(root, s, demo);
        // Fresh statistics after the bulk load, so that the planner uses the indexes at once.
        DemoSlots::refreshStatistics(root, s);
    } else {
        DemoCourseGroups::completeOlderInstallation(root, s);
    }
    if (done.open(QIODevice::WriteOnly | QIODevice::Truncate))
        done.write(fingerprint);
}

void activate(const InstallationSettings& s)
{
    setInstallation(s);
    Connection::setLoginDefaultDatabase(s.appLogin, s.appDefaultDb);
    // The procedures go in over a connection of their own, so that the creating connection stays
    // on its database.
    Connection::setCreateDatabaseHook([](Connection& c, const QString& database) {
        Connection model;
        model.open(c.connectionStringFor(database));
        CentralDatabase::applyModel(model, database, installation());
    });
}

} // namespace ServerSetup
