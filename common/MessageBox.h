#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

// The one seam for message boxes, question boxes and modal windows. In production it shows
// QMessageBox and runs exec(); tests script the answers and read back every text shown.
class MessageBox
{
public:
    enum Answer { Ok, Yes, No, Cancel };
    enum Kind { Plain, Question, Critical, Exclamation, Information, Input };

    struct Shown {
        Kind kind;
        QString title;
        QString text;
    };

    // A plain message box with OK (the application's title "QEL" unless one is given).
    static void message(QWidget* parent, const QString& text, const QString& title = {}, Kind kind = Plain);
    // A plain message box whose lines are kept whole wherever the screen is wide enough for the
    // widest of them (the box grows rather than breaking a line inside an address).
    static void messageLinesWhole(QWidget* parent, const QString& text, const QString& title = {});
    // A Yes/No question box.
    static Answer question(QWidget* parent, const QString& text, const QString& title = {});
    // Yes/No/Cancel.
    static Answer questionCancel(QWidget* parent, const QString& text, const QString& title = {});

    // An input box with OK and Cancel: the text typed, or empty text when it is cancelled. A
    // maxLength above 0 is the most characters its box takes (the column the answer is stored in).
    static QString input(QWidget* parent, const QString& prompt, const QString& title = {},
                         int maxLength = 0);

    // Runs a window modally; tests may handle it instead (see setModalHandler).
    static int execModal(QDialog* dialog);

    // Test seam: no box is shown; answers come from the queue (Yes when it is empty).
    static void setTestMode(bool on);
    static bool testMode();
    // In test mode, message, question and input boxes are also shown for real and run their own
    // event loop, as in production, until a timer answers them as soon as that loop runs (OK, or the
    // queued answer; an input box has the queued text typed into it, key by key, then OK, or Cancel
    // when the queue is empty); their texts are still recorded. For tests of what a box's loop lets
    // happen meanwhile, and of what a box takes.
    static void setShowBoxes(bool on);
    static void queueAnswer(Answer answer);
    // The text the next input box answers (empty, as a cancelled box, when the queue is empty).
    static void queueInput(const QString& text);
    static const QList<Shown>& shown();
    static QStringList shownTexts();
    static void clearShown();
    // In test mode, called with every modal window instead of exec(); its result is returned. Without
    // a handler the window is shown modeless and Rejected is returned.
    static void setModalHandler(std::function<int(QDialog*)> handler);
};
