#pragma once

// Something another user does while a message box of this process is open: with
// MessageBox::setShowBoxes(true) the box runs its own event loop, as a user's does, and the action
// runs in that loop before the box is answered: the first box shown whose text holds textPart. The
// timers go with the context object.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <memory>

inline void whileBoxIsOpen(QObject& context, const std::function<void()>& action,
                           const QString& textPart = {})
{
    auto wait = std::make_shared<std::function<void()>>();
    *wait = [&context, action, textPart, weak = std::weak_ptr<std::function<void()>>(wait)] {
        const auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->text().contains(textPart)) {
            action();
            return;
        }
        if (const auto again = weak.lock())
            QTimer::singleShot(0, &context, [again] { (*again)(); });
    };
    QTimer::singleShot(0, &context, [wait] { (*wait)(); });
}
