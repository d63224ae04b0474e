#pragma once

#include <QStringList>
#include <functional>

namespace modMain
{
// runFacultyDataTransaction for a long run: `between` runs after each statement, where the run lets
// the event loop run.
void runFacultyDataTransaction(const QStringList& statements, const std::function<void()>& between);
} // namespace modMain
