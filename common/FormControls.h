#pragma once

#include <QRect>
#include <QString>

class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// Controls of windows built in code, named and placed as designed (rectangles from twipsRect).
namespace FormControls
{
template <typename Control> Control* placed(Control* control, const char* name, const QRect& rect)
{
    control->setObjectName(name);
    control->setGeometry(rect);
    return control;
}

// A fixed dialog frame without minimise and maximise buttons, of the given client size in twips,
// centred on the screen when shown.
void setUpDialog(QDialog* dialog, const char* name, const QString& caption, int width, int height);
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& rect);
QLabel* label(QWidget* parent, const char* name, const QString& caption, const QRect& rect);
QLineEdit* textBox(QWidget* parent, const char* name, const QRect& rect, int maxLength = 0);
// A multi-line box; with maxLength above 0 it holds at most that many characters (UTF-16 units, as a
// one-line box counts them): typing, pasting, dropping and composing stop at the limit where they
// are, as in a one-line box with a maximum length, and text the program sets loses its end.
QPlainTextEdit* multiLineBox(QWidget* parent, const char* name, const QRect& rect, int maxLength = 0);
QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, const QRect& rect);
// A graphical-style button green while the faculty's changes go to the central change log, red
// otherwise.
void setTriggerColour(QPushButton* button, bool triggerOn);
} // namespace FormControls
