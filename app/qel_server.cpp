// Puts the local demo server in place: writes the settings of the installation on first use,
// starts the server and the web-service stand-in (both keep running after this program ends) and
// prints the demo login (its password while it still holds). Also tells the server's state and stops
// both.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "common/InstallationSettings.h"
#include "db/BackupTemplate.h"
#include "db/DemoData.h"
#include "db/ServerSetup.h"
#include "ombrel/OmbrelStandIn.h"
#include "platform/Connection.h"
#include "platform/LocalServer.h"
#include "platform/QelError.h"

namespace
{
// Exit codes: 2 for a wrong command line, 3 when status finds no running server (as init scripts do).
constexpr int kUsageError = 2;
constexpr int kNotRunning = 3;

// Printed to stdout for --help and -h, and to stderr after a usage error that exits with
// kUsageError.
const char* const kUsage =
    "Usage: qel-server [COMMAND] [--size N]\n"
    "Runs the local MariaDB server of a QEL installation. The settings of the installation are in\n"
    "$QEL_CONFIG, else ~/.config/QEL/installation.ini.\n"
    "\n"
    "Commands:\n"
    "  ensure      write the settings on first use, put the backup template in place, start the\n"
    "              server, a second server (another faculty's, to import slots from) and the\n"
    "              web-service stand-in (all keep running after this program ends) and print the\n"
    "              demo login (its password until the user changes it); the command when none is\n"
    "              given\n"
    "  status      tell whether the servers and the web-service stand-in run, where their data lies\n"
    "              and on which port; starts nothing\n"
    "  stop        stop the servers and the web-service stand-in\n"
    "  --help      show this text\n"
    "\n"
    "Options:\n"
    "  --size N    with ensure, on first use: a demo institution N times the normal size\n";

QString place(const LocalServer& server)
{
    return "data in " + server.dataDir() + ", socket " + server.socketPath() +
           QString(", port %1 on 127.0.0.1").arg(server.port());
}

// The settings of a local installation, or null with the reason told when there is none.
bool loadLocal(const QString& path, InstallationSettings* s, QTextStream& out)
{
    if (!QFile::exists(path)) {
        out << "No local server: there are no settings of the installation at " << path
            << " (./run or qel-server ensure writes them).\n";
        return false;
    }
    *s = InstallationSettings::load(path);
    if (!s->localServer) {
        out << "No local server: QEL uses the server " << s->serverAddress << " named in " << path << ".\n";
        return false;
    }
    return true;
}

int status(const QString& path, QTextStream& out)
{
    InstallationSettings s;
    if (!loadLocal(path, &s, out))
        return kNotRunning;
    const LocalServer server(s.localDataDir, s.localPort);
    const LocalServer source(ServerSetup::sourceServerDataDir(s));
    out << "The second server is " << (source.isAnswering() ? "" : "not ") << "running (" << place(source)
        << ").\n";
    const qint64 standIn = OmbrelStandIn::runningPid(path);
    // A recorded process counts as running only if it also answers, so a leftover process id with
    // nothing behind it reads as not running.
    if (standIn > 0 && OmbrelStandIn::isAnswering(s))
        out << "The web-service stand-in is running (" << s.webHost << ", process " << standIn << ", log "
            << OmbrelStandIn::logPath(path) << ").\n";
    else
        out << "The web-service stand-in is not running (" << s.webHost << ").\n";
    if (!server.isAnswering()) {
        out << "The local server is not running (" << place(server) << ").\n";
        return kNotRunning;
    }
    out << "The local server is running (" << place(server) << ").\n";
    return 0;
}

// Always returns 0, including when there was nothing to stop or no local server is named.
int stop(const QString& path, QTextStream& out)
{
    // The stand-in is stopped even when the settings name no local server.
    const qint64 standIn = OmbrelStandIn::stop(path);
    InstallationSettings s;
    const bool local = loadLocal(path, &s, out);
    if (standIn > 0)
        out << "Stopped the web-service stand-in (" << (local ? s.webHost + ", " : QString()) << "process "
            << standIn << ").\n";
    if (!local)
        return 0;
    // The second server is stopped before the main one, and only if it answers.
    LocalServer source(ServerSetup::sourceServerDataDir(s));
    if (source.isAnswering()) {
        source.stop();
        out << "Stopped the second server (" << place(source) << ").\n";
    }
    LocalServer server(s.localDataDir, s.localPort);
    if (!server.isAnswering()) {
        out << "The local server was not running (" << place(server) << "); nothing was stopped.\n";
        return 0;
    }
    server.stop();
    out << "Stopped the local server (" << place(server) << ").\n";
    return 0;
}

// With settings naming a remote server, only the backup template is installed. Otherwise, on first
// use, settings are made for a server folder beside the settings file, and the server is
// initialised if its data folder is not ready yet.
int ensure(const QString& path, int size, QTextStream& out)
{
    InstallationSettings s;
    if (QFile::exists(path)) {
        s = InstallationSettings::load(path);
        if (!s.localServer) {
            out << "QEL uses the server " << s.serverAddress << " named in " << path << ".\n";
            if (!BackupTemplate::install(s))
                out << "No backup template: the settings name no backup password (backup/password).\n";
            return 0;
        }
    } else {
        s = ServerSetup::newLocalSettings(QFileInfo(path).absolutePath() + "/server");
    }
    LocalServer server(s.localDataDir, s.localPort);
    if (!server.isInitialised())
        server.initialise();
    // Port and address come from the initialised server, so the settings saved below match the
    // server actually running.
    s.localPort = server.port();
    s.serverAddress = server.serverAddress();
    ServerSetup::completeWebSettings(s);
    ServerSetup::completeBackupSettings(s);
    // The settings are saved only after the web and backup parts are completed, so the file holds
    // every value the servers are started with.
    s.save(path);
    BackupTemplate::install(s);
    const InstallationSettings other = ServerSetup::startLocalInstallation(
        s, path, QCoreApplication::applicationDirPath() + "/qel-ombrel", size);
    out << "Local server " << s.serverAddress << " (data in " << s.localDataDir << ")\n";
    out << "Second server " << other.serverAddress << " (data in " << other.localDataDir
        << "), where the faculties' timetables to import from are\n";
    // The initial password only while it still logs in: after the user changed it, it would mislead.
    Connection root;
    // A root connection is needed to test whether the demo user's initial password still logs in.
    root.open(server.rootConnectionString());
    if (DemoData::initialPasswordHolds(root, s))
        out << "Demo login: faculty EC, user " << s.demoUser << ", password " << s.demoPassword << "\n";
    else
        out << "Demo login: faculty EC, user " << s.demoUser
            << " (its initial password was changed, so it is not shown)\n";
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    // The program name is dropped, so args holds only the user's words; --help is checked first
    // and wins over any other word.
    QStringList args = app.arguments().mid(1);
    if (args.contains("--help") || args.contains("-h")) {
        out << kUsage;
        return 0;
    }
    int size = 1;
    // --size and the value after it are removed together, e.g. "ensure --size 3" leaves ["ensure"]
    // with size 3; "--size" as the last word reads an empty value, fails toInt and is a usage
    // error.
    const int sizeAt = args.indexOf("--size");
    if (sizeAt >= 0) {
        bool ok = false;
        size = args.value(sizeAt + 1).toInt(&ok);
        if (!ok || size < 1) {
            err << "qel-server: --size needs a whole number of at least 1.\n\n" << kUsage;
            return kUsageError;
        }
        args.remove(sizeAt, 2);
    }
    // With no word left, the command is ensure.
    const QString command = args.value(0, "ensure");
    // This rejects a second remaining word, an unknown command, and --size with any command but
    // ensure: "status --size 2" exits with kUsageError.
    if (args.size() > 1 || (command != "ensure" && command != "status" && command != "stop") ||
        (sizeAt >= 0 && command != "ensure")) {
        err << "qel-server: unknown command: " << args.join(' ') << "\n\n" << kUsage;
        return kUsageError;
    }
    const QString path = InstallationSettings::path();
    // A QelError from any command is reported on stderr with exit code 1.
    try {
        if (command == "status")
            return status(path, out);
        if (command == "stop")
            return stop(path, out);
        return ensure(path, size, out);
    } catch (const QelError& e) {
        err << "qel-server: " << e.description() << "\n";
        return 1;
    }
}
