#include "common/SendKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

// Qt's own way for a key that the window system did not deliver to reach the shortcuts of the
// active window first (exported by QtGui; its test library types keys through it too).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text = QString(), bool autorep = false,
                                               ushort count = 1);

namespace
{
int keyOf(QChar c)
{
    const QChar upper = c.toUpper();
    if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9'))
        return upper.unicode();
    return c.unicode();
}
} // namespace

namespace SendKeys
{

void send(QWidget* window, const QString& keys)
{
    if (!window)
        return;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    for (const QChar c : keys) {
        if (c == '%') {
            modifiers |= Qt::AltModifier;
            continue;
        }
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        // Offered to the shortcuts and access keys first, as a typed key is; only a key that none
        // takes reaches the focus widget.
        if (!qt_sendShortcutOverrideEvent(target, 0, keyOf(c), modifiers, QString(c))) {
            QKeyEvent press(QEvent::KeyPress, keyOf(c), modifiers, QString(c));
            QCoreApplication::sendEvent(target, &press);
        }
        QKeyEvent release(QEvent::KeyRelease, keyOf(c), modifiers, QString(c));
        QCoreApplication::sendEvent(target, &release);
        modifiers = Qt::NoModifier;
    }
}

} // namespace SendKeys
