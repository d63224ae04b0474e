#pragma once

#include <QApplication>

// The application object: no exception escapes an event handler. One that would is shown as the
// error's description in a plain message box and the program goes on.
class Application : public QApplication
{
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
