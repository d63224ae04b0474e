#include "common/DayStart.h"

#include "common/Numbers.h"

bool isSundayFirst(const QString& dayStart, bool strict)
{
    // The Setup window has always read the word as Sunday; every other reader agrees with it.
    if (dayStart.trimmed() == QLatin1String("Sunday"))
        return true;
    if (!Numbers::isNumeric(dayStart)) {
        if (strict)
            Numbers::toDouble(dayStart); // raises the type mismatch
        return false;
    }
    return Numbers::toDouble(dayStart) == 1;
}
