/*
 * Converts typed text to numbers: each conversion trims spaces and raises error 13 for non-numbers
 * and infinities, and whole-number conversion rounds, then range-checks and raises error 6.
 * isWithin and isWholeWithin call isNumeric first, so they never raise.
 */
#include "common/Numbers.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include "platform/QelError.h"

namespace
{
[[noreturn]] void typeMismatch()
{
    throw QelError(13, QStringLiteral("Type mismatch"));
}

[[noreturn]] void overflow()
{
    throw QelError(6, QStringLiteral("Overflow"));
}

template <typename Int> Int roundInto(double value)
{
    if (!std::isfinite(value))
        overflow();
    // The default rounding mode rounds halves to the even neighbour.
    const double rounded = std::nearbyint(value);
    // The range is checked after rounding: 32767.4 gives 32767, but 32767.5 rounds to 32768 and
    // overflows qint16.
    if (rounded < double(std::numeric_limits<Int>::min()) ||
        rounded > double(std::numeric_limits<Int>::max()))
        overflow();
    return Int(rounded);
}
} // namespace

namespace Numbers
{

bool isNumeric(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

bool isWithin(const QString& text, double low, double high)
{
    if (!isNumeric(text))
        return false;
    const double value = toDouble(text);
    return value >= low && value <= high;
}

bool isWholeWithin(const QString& text, qint32 low, qint32 high)
{
    if (!isNumeric(text))
        return false;
    const double rounded = std::nearbyint(toDouble(text));
    // Rounds as the whole-number conversions do, so "2.5" counts as 2 and "-0.5" as 0.
    return rounded >= double(low) && rounded <= double(high);
}

double toDouble(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        typeMismatch();
    return value;
}

qint16 roundToInt16(double value)
{
    return roundInto<qint16>(value);
}

qint32 roundToInt32(double value)
{
    return roundInto<qint32>(value);
}

qint16 toInt16(const QString& text)
{
    return roundToInt16(toDouble(text));
}

qint32 toInt32(const QString& text)
{
    return roundToInt32(toDouble(text));
}

double leadingValue(const QString& text)
{
    QString number;
    bool point = false;
    for (const QChar c : text.trimmed()) {
        if (c.isDigit() && c.unicode() < 128)
            number += c;
        else if (c == QLatin1Char('.') && !point)
            point = true, number += c;
        else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && number.isEmpty())
            number += c;
        else
            break;
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

} // namespace Numbers
