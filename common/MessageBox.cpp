#include "common/MessageBox.h"

#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace
{
struct SeamState {
    bool testMode = false;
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
} // namespace

void MessageBox::message(QWidget* parent, const QString& text, const QString& title, Kind kind)
{
    state().shown.append({kind, titleOrDefault(title), text});
    if (state().testMode)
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
    box.exec();
    state().shown.clear(); // only tests read the record
}

MessageBox::Answer MessageBox::question(QWidget* parent, const QString& text, const QString& title)
{
    state().shown.append({Question, titleOrDefault(title), text});
    if (state().testMode)
        return nextAnswer();
    state().shown.clear();
    return QMessageBox::question(parent, titleOrDefault(title), text, QMessageBox::Yes | QMessageBox::No) ==
                   QMessageBox::Yes
               ? Yes
               : No;
}

MessageBox::Answer MessageBox::questionCancel(QWidget* parent, const QString& text, const QString& title)
{
    state().shown.append({Question, titleOrDefault(title), text});
    if (state().testMode)
        return nextAnswer();
    state().shown.clear();
    switch (QMessageBox::question(parent, titleOrDefault(title), text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return Yes;
    case QMessageBox::No:
        return No;
    default:
        return Cancel;
    }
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
