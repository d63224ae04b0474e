#pragma once

#include <QString>

// The faculty setting DayStart: the number 1, or the word "Sunday" (blanks around either ignored),
// starts the week on Sunday; any other number, a word included unless strict, means Monday.
// strict: a value that is no number and not "Sunday" raises a type mismatch (13).
bool isSundayFirst(const QString& dayStart, bool strict);
