#include <QFile>
#include <QTextStream>

#include "common/Application.h"
#include "common/InstallationSettings.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "db/ServerSetup.h"
#include "login/aModLogin.h"
#include "login/frmLogin.h"
#include "platform/QelError.h"
#include "view/frmMain2.h"

int main(int argc, char** argv)
{
    Application app(argc, argv);
    const QString path = InstallationSettings::path();
    if (!QFile::exists(path)) {
        QTextStream(stderr) << "QEL: no settings of the installation at " << path
                            << ". Run ./run once, or write that file (see README.md).\n";
        return 1;
    }
    InstallationSettings settings = InstallationSettings::load(path);
    try {
        // A local installation whose programs were stopped gets all of them back: both servers
        // and the web-service stand-in.
        if (settings.localServer)
            ServerSetup::startLocalInstallation(settings, path,
                                                QCoreApplication::applicationDirPath() + "/qel-ombrel");
    } catch (const QelError& e) {
        MessageBox::message(nullptr, e.description());
        return 1;
    }
    ServerSetup::activate(settings);
    resetLoginState();

    // A correct login closes the login window and shows the main window maximised; the same login
    // window comes back modally after a logout.
    aModLogin::loginWindow().show();
    const int result = app.exec();
    frmMain2::destroyInstance();
    aModLogin::destroyLoginWindow();
    return result;
}
