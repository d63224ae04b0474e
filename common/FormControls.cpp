#include "common/FormControls.h"

#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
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

// A multi-line box that holds at most its maximum length, counted as QLineEdit counts it (UTF-16
// units; a line break is one), so that it never holds more than its column. As in a one-line box
// with a maximum length, what is typed, pasted, dropped or composed goes in at the cursor only as far
// as it fits (over a selection, in its place); the text around it and the cursor stay.
class LimitedTextBox : public QPlainTextEdit
{
public:
    LimitedTextBox(QWidget* parent, int maxLength) : QPlainTextEdit(parent), m_maxLength(maxLength)
    {
        // Text the program sets loses its end beyond the limit.
        connect(this, &QPlainTextEdit::textChanged, this, &LimitedTextBox::cutEnd);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const QString typed = typedText(event);
        if (!typed.isEmpty() && typed.size() > room()) {
            event->accept();
            const QString fitting = fit(typed, room());
            if (!fitting.isEmpty())
                insertPlainText(fitting);
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

    void inputMethodEvent(QInputMethodEvent* event) override
    {
        // The commit string replaces the selection and the replacement range around the cursor.
        const int space = room() + qMax(event->replacementLength(), 0);
        if (isReadOnly() || event->commitString().size() <= space) {
            QPlainTextEdit::inputMethodEvent(event);
            return;
        }
        QInputMethodEvent fitting(event->preeditString(), event->attributes());
        fitting.setCommitString(fit(event->commitString(), space), event->replacementStart(),
                                event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&fitting);
    }

    bool canInsertFromMimeData(const QMimeData* source) const override
    {
        return QPlainTextEdit::canInsertFromMimeData(source) && (!source->hasText() || room() > 0);
    }

    void insertFromMimeData(const QMimeData* source) override
    {
        if (!source->hasText()) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        // A line break of any form becomes one.
        QString text = source->text();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
        const QString fitting = fit(text, room());
        if (fitting.isEmpty())
            return;
        QMimeData cut;
        cut.setText(fitting);
        QPlainTextEdit::insertFromMimeData(&cut);
    }

private:
    int length() const { return document()->characterCount() - 1; }

    // What an insertion may add: the limit less the text that stays (the selection goes).
    int room() const
    {
        const QTextCursor cursor = textCursor();
        return m_maxLength - (length() - (cursor.selectionEnd() - cursor.selectionStart()));
    }

    // The text a key puts in (a line break as "\n"), as QPlainTextEdit takes keys.
    QString typedText(const QKeyEvent* event) const
    {
        if (isReadOnly())
            return {};
        if (event->matches(QKeySequence::InsertParagraphSeparator) ||
            event->matches(QKeySequence::InsertLineSeparator))
            return QStringLiteral("\n");
        // Control characters (Backspace, Delete) and Control-key chords type nothing.
        const QString text = event->text();
        const Qt::KeyboardModifiers chord = event->modifiers() & ~Qt::ShiftModifier;
        if (text.isEmpty() || chord == Qt::ControlModifier)
            return {};
        return text.at(0) == QChar('\t') || text.at(0).category() != QChar::Other_Control ? text : QString();
    }

    // The start of text that fits in room, never half of a surrogate pair.
    static QString fit(const QString& text, int room)
    {
        qsizetype n = qBound<qsizetype>(0, qsizetype(room), text.size());
        if (n > 0 && n < text.size() && text.at(n - 1).isHighSurrogate())
            --n;
        return text.left(n);
    }

    void cutEnd()
    {
        if (length() <= m_maxLength)
            return;
        int at = m_maxLength;
        if (at > 0 && document()->characterAt(at - 1).isHighSurrogate())
            --at;
        QTextCursor end(document());
        end.setPosition(at);
        end.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        end.removeSelectedText();
    }

    int m_maxLength;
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
    if (maxLength > 0)
        return placed(new LimitedTextBox(parent, maxLength), name, rect);
    return placed(new QPlainTextEdit(parent), name, rect);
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
