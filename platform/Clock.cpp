/*
 * now() returns the system time unless setFixed pinned a valid moment; an invalid one unpins it.
 */
#include "platform/Clock.h"

namespace
{
QDateTime& fixedMoment()
{
    static QDateTime moment;
    return moment;
}
} // namespace

namespace Clock
{
QDateTime now()
{
    return fixedMoment().isValid() ? fixedMoment() : QDateTime::currentDateTime();
}

void setFixed(const QDateTime& moment)
{
    fixedMoment() = moment;
}
} // namespace Clock
