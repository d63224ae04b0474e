#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class QelError;

// The pending error of the error trap: the first error of the current user event. gErrNumber 0
// means that none is pending; operations that run inside such an event test it and do nothing
// while it is set.
extern qint32 gErrNumber;
extern QString gErrDescription;
extern QString gErrProcedure;

// The error trap of the windows that report errors once per event: the first error is kept; the end
// of the event reports it with the procedure's name and puts "procedure = description" on the
// clipboard. One failure is told once: inside an event run through the trap (run with Report::Trap)
// only that report shows it; an error kept outside such an event is shown at once as well.
namespace modErrorTrap
{
// Keeps the error if none is pending (showing its description when no trap event will report it).
// Later errors of the same event are dropped without a message.
void doTrapError(const QString& procedure, const QelError& error);
// The same for the exception being handled: call it from a catch block.
void doTrapError(const QString& procedure);
// At the end of every path of an event: reports and clears a pending error; otherwise nothing.
void doReportError();

// The description of the exception being handled, secrets masked: call it from a catch block.
QString currentErrorDescription();

// How an event handler's error reaches the user.
enum class Report {
    // The description in a plain message box, and the error is cleared (most windows).
    Message,
    // Through the trap: the first error of the event is kept under the procedure's name and
    // reported once at the end of the event (the Navigator, the print preview and a few others).
    Trap,
};

// The one way every event handler runs its body: no exception leaves it, what the user is shown
// has its secrets masked, and the body is one user action (StoredChanges).
void run(const char* procedure, const std::function<void()>& body, Report report = Report::Message);
} // namespace modErrorTrap
