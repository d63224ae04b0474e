#include "exchange/TransferLock.h"

#include "platform/Clock.h"

namespace TransferLock
{

int age(int storedMinute, int nowMinute)
{
    return ((nowMinute - storedMinute) % 60 + 60) % 60;
}

bool isStale(int storedMinute, int nowMinute)
{
    return age(storedMinute, nowMinute) > kStaleAfterMinutes;
}

QString takeStatement(int minute)
{
    return "Update aAdminData set adValue = '" + QString::number(minute) +
           "' Where adParam = 'Transferstatus' and adValue = '-1'";
}

QString takenStatement()
{
    return QStringLiteral("select row_count() as taken");
}

int currentMinute()
{
    return Clock::now().time().minute();
}

} // namespace TransferLock
