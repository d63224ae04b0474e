#include "common/Application.h"

#include <QFont>
#include <QScreen>

#include "common/MessageBox.h"
#include "common/SecretMask.h"
#include "platform/QelError.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName("QEL");
    useDesignFont();
}

void Application::useDesignFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    // 8 points at the 96 dots per inch of the twips factor: 160 twips, whatever the screen's own
    // resolution, so that text keeps its size against the geometry.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen && screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY() : 96.0;
    font.setPointSizeF(8.0 * 96.0 / dpi);
    QApplication::setFont(font);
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
