/*
 * Implements the message-box seam over one shared SeamState: each box first appends to the shown
 * record, then the mode decides. Outside test mode a real box runs its own loop and the record is
 * cleared. In test mode without shown boxes the answer comes from the queues at once. With shown
 * boxes a real box runs and a zero-delay timer answers it. execModal treats other dialogs the same
 * way through an optional handler.
 */
#include "common/MessageBox.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "common/SendKeys.h"

namespace
{
// State shared by every call. answers and inputs are queues, each box taking from the front; shown
// grows until clearShown, or outside test mode until the box ends.
struct SeamState {
    bool testMode = false;
    bool showBoxes = false;
    QList<MessageBox::Answer> answers;
    QStringList inputs;
    QList<MessageBox::Shown> shown;
    std::function<int(QDialog*)> modalHandler;
};

SeamState& state()
{
    static SeamState s;
    return s;
}

QString titleOrDefault(const QString& title)
{
    return title.isEmpty() ? QStringLiteral("QEL") : title;
}

MessageBox::Answer nextAnswer()
{
    // An empty queue answers Yes, so a test that queues nothing takes the Yes branch of every
    // question.
    return state().answers.isEmpty() ? MessageBox::Yes : state().answers.takeFirst();
}

// A box shown in tests: answered by a timer once its own event loop runs.
bool showInTest()
{
    return state().testMode && state().showBoxes;
}

// Tests without shown boxes: the answer comes from the queue at once.
bool scriptedOnly()
{
    return state().testMode && !state().showBoxes;
}

QMessageBox::StandardButton standardButton(MessageBox::Answer answer)
{
    switch (answer) {
    case MessageBox::Yes:
        return QMessageBox::Yes;
    case MessageBox::No:
        return QMessageBox::No;
    case MessageBox::Cancel:
        return QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

// Runs the box's own event loop; a box shown in a test is answered as soon as that loop runs.
QMessageBox::StandardButton execBox(QMessageBox& box, MessageBox::Answer testAnswer)
{
    if (showInTest())
        QTimer::singleShot(0, &box, [&box, testAnswer] {
            // A Cancel queued for a Yes/No question finds no button, so that box is rejected
            // instead.
            if (QAbstractButton* button = box.button(standardButton(testAnswer)))
                button->click();
            else
                box.reject();
        });
    box.exec();
    // After reject() no button was clicked, so this gives NoButton, which askInBox handles in its
    // default branch.
    return box.standardButton(box.clickedButton());
}

// A Yes/No or Yes/No/Cancel question box, shown.
MessageBox::Answer askInBox(QWidget* parent, const QString& text, const QString& title,
                            QMessageBox::StandardButtons buttons)
{
    QMessageBox box(QMessageBox::Question, title, text, buttons, parent);
    // Only a shown test box takes a queued answer; otherwise execBox starts no timer and the
    // Cancel passed here is unused.
    switch (execBox(box, showInTest() ? nextAnswer() : MessageBox::Cancel)) {
    case QMessageBox::Yes:
        return MessageBox::Yes;
    case QMessageBox::No:
        return MessageBox::No;
    default:
        // Any other result, such as NoButton after a reject, reads as Cancel when the box offers
        // Cancel and as No when it does not.
        return buttons.testFlag(QMessageBox::Cancel) ? MessageBox::Cancel : MessageBox::No;
    }
}

// The box's text as wide as its widest line, as far as the box may grow on its screen: beyond that
// QMessageBox breaks lines anywhere, even inside a word (about the screen's width less 480 pixels, at
// most 1000; a small screen's whole width), less room for the box's margins.
void keepLinesWhole(QMessageBox& box, const QString& text)
{
    // The label is found by its object name; without it the box keeps its usual line breaking.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString& line : text.split('\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    // With no screen known a width of 1024 is assumed, which makes the whole width the limit.
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    const int boxLimit = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    constexpr int kMargins = 80;
    // On a 1920-pixel screen the limit is min(1440, 1000) = 1000, less 80 = 920: a 700-pixel
    // widest line asks for 700 plus one average character, and a 1200-pixel line gets 920.
    label->setMinimumWidth(std::min(widest + metrics.averageCharWidth(), boxLimit - kMargins));
}

void showMessage(QWidget* parent, const QString& text, const QString& title, MessageBox::Kind kind,
                 bool linesWhole)
{
    // Recorded before anything else, so a test reads the text even when no box appears.
    state().shown.append({kind, titleOrDefault(title), text});
    if (scriptedOnly())
        return;
    QMessageBox box(parent);
    box.setWindowTitle(titleOrDefault(title));
    box.setText(text);
    if (linesWhole)
        keepLinesWhole(box, text);
    switch (kind) {
    case MessageBox::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageBox::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageBox::Information:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    execBox(box, MessageBox::Ok);
    if (!state().testMode)
        state().shown.clear(); // only tests read the record
}
} // namespace

void MessageBox::message(QWidget* parent, const QString& text, const QString& title, Kind kind)
{
    showMessage(parent, text, title, kind, false);
}

void MessageBox::messageLinesWhole(QWidget* parent, const QString& text, const QString& title)
{
    showMessage(parent, text, title, Plain, true);
}

MessageBox::Answer MessageBox::question(QWidget* parent, const QString& text, const QString& title)
{
    state().shown.append({Question, titleOrDefault(title), text});
    if (scriptedOnly())
        return nextAnswer();
    // Cleared before the box runs, so the record never grows outside tests.
    if (!state().testMode)
        state().shown.clear();
    return askInBox(parent, text, titleOrDefault(title), QMessageBox::Yes | QMessageBox::No);
}

MessageBox::Answer MessageBox::questionCancel(QWidget* parent, const QString& text, const QString& title)
{
    state().shown.append({Question, titleOrDefault(title), text});
    if (scriptedOnly())
        return nextAnswer();
    if (!state().testMode)
        state().shown.clear();
    return askInBox(parent, text, titleOrDefault(title),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

QString MessageBox::input(QWidget* parent, const QString& prompt, const QString& title, int maxLength)
{
    state().shown.append({Input, titleOrDefault(title), prompt});
    // With an empty queue, scripted input returns empty text, the same as a cancelled box.
    if (scriptedOnly())
        return state().inputs.isEmpty() ? QString() : state().inputs.takeFirst();
    if (!state().testMode)
        state().shown.clear(); // only tests read the record
    QInputDialog dialog(parent);
    dialog.setWindowTitle(titleOrDefault(title));
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    // The line edit is found by its type; without it no length limit is set and a shown test box
    // is cancelled.
    auto* box = dialog.findChild<QLineEdit*>();
    if (box && maxLength > 0)
        box->setMaxLength(maxLength);
    if (showInTest()) {
        // Typed as a user types, so that the box takes what it takes; no queued text cancels.
        const bool answered = !state().inputs.isEmpty();
        const QString typed = answered ? state().inputs.takeFirst() : QString();
        QTimer::singleShot(0, &dialog, [&dialog, box, answered, typed] {
            if (!answered || !box) {
                dialog.reject();
                return;
            }
            box->setFocus();
            SendKeys::send(&dialog, typed);
            dialog.accept();
        });
    }
    // Only an accepted dialog gives its text, so an empty entry and a cancel return the same empty
    // text.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

int MessageBox::execModal(QDialog* dialog)
{
    if (!state().testMode)
        return dialog->exec();
    if (state().modalHandler)
        return state().modalHandler(dialog);
    // Without a handler the dialog is only shown, not run, so the test goes on at once with
    // Rejected.
    dialog->show();
    return QDialog::Rejected;
}

void MessageBox::setTestMode(bool on)
{
    state().testMode = on;
}

void MessageBox::setShowBoxes(bool on)
{
    state().showBoxes = on;
}

bool MessageBox::testMode()
{
    return state().testMode;
}

void MessageBox::queueAnswer(Answer answer)
{
    state().answers.append(answer);
}

const QList<MessageBox::Shown>& MessageBox::shown()
{
    return state().shown;
}

QStringList MessageBox::shownTexts()
{
    QStringList texts;
    for (const Shown& s : state().shown)
        texts << s.text;
    return texts;
}

void MessageBox::queueInput(const QString& text)
{
    state().inputs.append(text);
}

void MessageBox::clearShown()
{
    state().shown.clear();
    // The answer and input queues are emptied too, so leftovers from one test never answer the
    // next.
    state().answers.clear();
    state().inputs.clear();
}

void MessageBox::setModalHandler(std::function<int(QDialog*)> handler)
{
    // An empty function removes the handler and brings back the show-and-reject behaviour.
    state().modalHandler = std::move(handler);
}
