#pragma once

#include <QApplication>

// The application object: no exception escapes an event handler. One that would is shown as the
// error's description in a plain message box and the program goes on.
class Application : public QApplication
{
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Gives every window the one font the twips geometry was designed for (the legacy 8-point
    // dialog font, stood in for by a face of the same metrics; docs/architecture.md says which).
    static void useDesignFont();
};
