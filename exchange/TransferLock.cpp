/*
 * Builds the transfer-lock statements and does the minute arithmetic that decides when a held lock
 * has gone stale.
 */
#include "exchange/TransferLock.h"

#include "platform/Clock.h"

namespace TransferLock
{

int age(int storedMinute, int nowMinute)
{
    // C++ % keeps the sign of a negative difference, so 60 is added before the final % 60. For
    // example, stored 58 and now 3 gives (-55 + 60) % 60 = 5, which isStale does not count as
    // stale, since 5 is not greater than 5.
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

QString freeRowsStatement(const QString& database)
{
    return "Update " + database +
           ".dbo.aAdminData set adValue = '-1' Where adParam in ('Transferstatus', 'UserTransfer')";
}

int currentMinute()
{
    return Clock::now().time().minute();
}

} // namespace TransferLock
