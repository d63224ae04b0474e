#include "common/MessageBox.h"

#include <QAbstractButton>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

namespace
{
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
            if (QAbstractButton* button = box.button(standardButton(testAnswer)))
                button->click();
            else
                box.reject();
        });
    box.exec();
    return box.standardButton(box.clickedButton());
}

// A Yes/No or Yes/No/Cancel question box, shown.
MessageBox::Answer askInBox(QWidget* parent, const QString& text, const QString& title,
                            QMessageBox::StandardButtons buttons)
{
    QMessageBox box(QMessageBox::Question, title, text, buttons, parent);
    switch (execBox(box, showInTest() ? nextAnswer() : MessageBox::Cancel)) {
    case QMessageBox::Yes:
        return MessageBox::Yes;
    case QMessageBox::No:
        return MessageBox::No;
    default:
        return buttons.testFlag(QMessageBox::Cancel) ? MessageBox::Cancel : MessageBox::No;
    }
}
} // namespace

void MessageBox::message(QWidget* parent, const QString& text, const QString& title, Kind kind)
{
    state().shown.append({kind, titleOrDefault(title), text});
    if (scriptedOnly())
        return;
    QMessageBox box(parent);
    box.setWindowTitle(titleOrDefault(title));
    box.setText(text);
    switch (kind) {
    case Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case Information:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    execBox(box, MessageBox::Ok);
    if (!state().testMode)
        state().shown.clear(); // only tests read the record
}

MessageBox::Answer MessageBox::question(QWidget* parent, const QString& text, const QString& title)
{
    state().shown.append({Question, titleOrDefault(title), text});
    if (scriptedOnly())
        return nextAnswer();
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

QString MessageBox::input(QWidget* parent, const QString& prompt, const QString& title)
{
    state().shown.append({Input, titleOrDefault(title), prompt});
    if (state().testMode)
        return state().inputs.isEmpty() ? QString() : state().inputs.takeFirst();
    state().shown.clear();
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, titleOrDefault(title), prompt, QLineEdit::Normal, QString(), &ok);
    return ok ? text : QString();
}

int MessageBox::execModal(QDialog* dialog)
{
    if (!state().testMode)
        return dialog->exec();
    if (state().modalHandler)
        return state().modalHandler(dialog);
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
    state().answers.clear();
    state().inputs.clear();
}

void MessageBox::setModalHandler(std::function<int(QDialog*)> handler)
{
    state().modalHandler = std::move(handler);
}
