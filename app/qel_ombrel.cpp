// Our stand-in of the registration system's report web service, for running and testing QEL: reads
// the settings of the installation (QEL_CONFIG) and serves its pages on the loopback address until
// it is stopped.
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include "common/InstallationSettings.h"
#include "ombrel/OmbrelService.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QString path = InstallationSettings::path();
    if (!QFile::exists(path)) {
        err << "qel-ombrel: no settings in " << path << "\n";
        return 1;
    }
    const InstallationSettings settings = InstallationSettings::load(path);
    if (settings.scrambleKey.isEmpty() || settings.ombrelLogin.isEmpty()) {
        err << "qel-ombrel: the web service is not set up in " << path << "\n";
        return 1;
    }
    setInstallation(settings);
    OmbrelService service(settings);
    const quint16 port = service.listen();
    if (port == 0) {
        err << "qel-ombrel: cannot listen on " << settings.webHost << "\n";
        return 1;
    }
    out << "qel-ombrel: listening on 127.0.0.1:" << port << "\n";
    out.flush();
    return app.exec();
}
