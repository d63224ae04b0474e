#pragma once

#include <QString>

// The transfer lock of a timetable database: the aAdminData rows "Transferstatus" (the minute of
// the hour a transfer began, "-1" when none runs) and "UserTransfer" (who began the latest one).
// One lock per timetable database, shared by every faculty working in it.
namespace TransferLock
{
// A held lock older than this many minutes is stale.
constexpr int kStaleAfterMinutes = 5;

// Age in minutes of a lock taken at storedMinute, judged at nowMinute: the difference modulo 60, so
// a lock left for an hour or more is judged by the minutes past the hour alone.
int age(int storedMinute, int nowMinute);
bool isStale(int storedMinute, int nowMinute);

// The conditional update that takes a free lock at a minute: it changes the row only while the
// value is "-1", so of two workstations that both found the lock free only one takes it.
QString takeStatement(int minute);
// Run right after takeStatement on the same connection: "taken" is 1 when the update took the lock.
QString takenStatement();

// The statement that writes both lock rows of that timetable database free ("-1"): a database made
// as a copy of another must not hold the lock of a transfer that runs in the original.
QString freeRowsStatement(const QString& database);

// The current minute of the hour (the one clock).
int currentMinute();
} // namespace TransferLock
