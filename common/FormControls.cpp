#include "common/FormControls.h"

#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "common/Twips.h"

namespace
{
// Centres its dialog on the screen each time it is shown.
class ScreenCentre : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* dialog = static_cast<QWidget*>(watched);
            if (const QScreen* screen = dialog->screen()) {
                QRect frame = dialog->frameGeometry();
                frame.moveCenter(screen->availableGeometry().center());
                dialog->move(frame.topLeft());
            }
        }
        return false;
    }
};
} // namespace

namespace FormControls
{

void setUpDialog(QDialog* dialog, const char* name, const QString& caption, int width, int height)
{
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog->setFixedSize(twips(width), twips(height));
    dialog->installEventFilter(new ScreenCentre(dialog));
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& rect)
{
    auto* b = placed(new QPushButton(caption, parent), name, rect);
    b->setAutoDefault(false);
    return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, const QRect& rect)
{
    return placed(new QLabel(caption, parent), name, rect);
}

QLineEdit* textBox(QWidget* parent, const char* name, const QRect& rect, int maxLength)
{
    auto* t = placed(new QLineEdit(parent), name, rect);
    if (maxLength > 0)
        t->setMaxLength(maxLength);
    return t;
}

QPlainTextEdit* multiLineBox(QWidget* parent, const char* name, const QRect& rect, int maxLength)
{
    auto* box = placed(new QPlainTextEdit(parent), name, rect);
    if (maxLength > 0)
        QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
            const QString text = box->toPlainText();
            if (text.size() > maxLength)
                box->setPlainText(text.left(maxLength));
        });
    return box;
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, const QRect& rect)
{
    return placed(new QGroupBox(caption, parent), name, rect);
}

void setTriggerColour(QPushButton* button, bool triggerOn)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, triggerOn ? QColor(0, 255, 0) : QColor(255, 0, 0));
    button->setPalette(palette);
}

} // namespace FormControls
