#pragma once

#include <QStringList>
#include <functional>

// A master-data write that a check decides (a name not yet taken, a record not in use), as one step
// of the one transaction helper under the locks of what the check reads, so that two users never
// both pass it; a lost race is told in words (TimetableTransaction::busyText). Without locks the two run
// as they stand.
namespace CheckedWrite
{
// Runs check and, when it answers 0, write; the check's answer.
qint16 run(const QStringList& locks, const std::function<qint16()>& check,
           const std::function<void()>& write);
} // namespace CheckedWrite
