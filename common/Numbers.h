#pragma once

#include <QString>
#include <QtGlobal>

// Typed text as a number, with the conversion rules the program has always had: whole-number
// conversion rounds halves to even ("40.5" gives 40, "41.5" gives 42), a text that is no number
// raises error 13 "Type mismatch", and a value outside the target's range raises error 6
// "Overflow". "inf" and "nan" are no numbers.
namespace Numbers
{
// True when the text, spaces around it ignored, is a finite number.
bool isNumeric(const QString& text);
// True when the text is a number from low to high: what a box whose value has a range may take.
bool isWithin(const QString& text, double low, double high);
// True when the text is a number that, rounded half to even, is a whole number from low to high.
bool isWholeWithin(const QString& text, qint32 low, qint32 high);
// The number of a numeric text; error 13 otherwise.
double toDouble(const QString& text);
// A number rounded half to even into 16 or 32 bits; error 6 outside the range.
qint16 roundToInt16(double value);
qint32 roundToInt32(double value);
// Text converted and rounded; error 13 for a non-numeric text, error 6 outside the range.
qint16 toInt16(const QString& text);
qint32 toInt32(const QString& text);
// The number at the start of a text (sign, digits, one decimal point, spaces before it); 0 when
// the text starts with none. Never an error.
double leadingValue(const QString& text);
} // namespace Numbers
