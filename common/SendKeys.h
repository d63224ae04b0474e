#pragma once

#include <QString>

class QWidget;

// Keystrokes sent to a window as if the user typed them, so that its shortcuts and access keys
// answer: "%" before a character holds Alt for it ("%d" is Alt+D); any other character is typed
// as it stands. The window must be the active one for its access keys to answer.
namespace SendKeys
{
void send(QWidget* window, const QString& keys);
}
