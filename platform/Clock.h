#pragma once

#include <QDateTime>

// The one clock of time-dependent behaviour; tests may pin it.
namespace Clock
{
QDateTime now();
// A fixed moment for every later now(); an invalid one returns to the system time.
void setFixed(const QDateTime& moment);
} // namespace Clock
