#include "common/DayStart.h"

#include "common/Numbers.h"

bool isSundayFirst(const QString& dayStart, bool strict)
{
    if (!Numbers::isNumeric(dayStart)) {
        if (strict)
            Numbers::toDouble(dayStart); // raises the type mismatch
        return false;
    }
    return Numbers::toDouble(dayStart) == 1;
}
