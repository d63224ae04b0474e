#pragma once

#include <QString>
#include <functional>

// The application event log: entries go to syslog under the name "QEL".
namespace EventLog
{
void writeError(const QString& text);
// Tests see every entry written (the entry still goes to syslog).
void setObserver(std::function<void(const QString&)> observer);
} // namespace EventLog
