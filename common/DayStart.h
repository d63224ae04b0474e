#pragma once

#include <QString>

// The faculty setting DayStart: only the number 1 starts the week on Sunday; any other number,
// a word included unless strict, means Monday. strict: a value that is no number raises a type
// mismatch (13).
bool isSundayFirst(const QString& dayStart, bool strict);
