// Puts the local demo server in place: writes the settings of the installation on first use,
// starts the server and the web-service stand-in (both keep running after this program ends) and
// prints the demo login.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "common/InstallationSettings.h"
#include "db/ServerSetup.h"
#include "ombrel/OmbrelStandIn.h"
#include "platform/LocalServer.h"
#include "platform/QelError.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments();
    const QString command = args.value(1, "ensure");
    const QString path = InstallationSettings::path();
    try {
        if (command == "stop") {
            OmbrelStandIn::stop(path);
            if (QFile::exists(path)) {
                const InstallationSettings s = InstallationSettings::load(path);
                if (s.localServer)
                    LocalServer(s.localDataDir, s.localPort).stop();
            }
            return 0;
        }
        int size = 1;
        const int sizeAt = args.indexOf("--size");
        if (sizeAt > 0)
            size = qMax(1, args.value(sizeAt + 1).toInt());
        InstallationSettings s;
        if (QFile::exists(path)) {
            s = InstallationSettings::load(path);
            if (!s.localServer) {
                out << "QEL uses the server " << s.serverAddress << " named in " << path << ".\n";
                return 0;
            }
        } else {
            s = ServerSetup::newLocalSettings(QFileInfo(path).absolutePath() + "/server");
        }
        LocalServer server(s.localDataDir, s.localPort);
        if (!server.isInitialised())
            server.initialise();
        s.localPort = server.port();
        s.serverAddress = server.serverAddress();
        ServerSetup::completeWebSettings(s);
        s.save(path);
        ServerSetup::ensureLocalServer(server, s, true, size);
        OmbrelStandIn::ensureRunning(s, path, QCoreApplication::applicationDirPath() + "/qel-ombrel");
        out << "Local server " << s.serverAddress << " (data in " << s.localDataDir << ")\n";
        out << "Demo login: faculty EC, user " << s.demoUser << ", password " << s.demoPassword << "\n";
        return 0;
    } catch (const QelError& e) {
        err << "qel-server: " << e.description() << "\n";
        return 1;
    }
}
