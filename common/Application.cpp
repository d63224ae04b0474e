#include "common/Application.h"

#include "common/MessageBox.h"
#include "common/SecretMask.h"
#include "platform/QelError.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName("QEL");
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const QelError& e) {
        MessageBox::message(nullptr, withoutSecrets(e.description()));
    } catch (const std::exception& e) {
        MessageBox::message(nullptr, withoutSecrets(QString::fromUtf8(e.what())));
    } catch (...) {
        MessageBox::message(nullptr, "Unexpected error");
    }
    return false;
}
