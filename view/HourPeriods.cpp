/*
 * Reads the login faculty's aTime rows ordered by id into HourPeriod values, keeping at most the
 * first 14. The query text goes through the shared gSQL.
 */
#include "view/HourPeriods.h"

#include "common/LoginState.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"

namespace HourPeriods
{

QVector<HourPeriod> read()
{
    constexpr int kPeriods = 14;
    gSQL = "select tmId,tmName,tmStart,tmLength from aTime atime" + modMain::campusFacultyWhere() +
           " order by tmid";
    RowSet rows = ModData::getRecordset(gSQL);
    QVector<HourPeriod> periods;
    // The loop stops at the end of the rows or at 14 periods, whichever comes first.
    for (; !rows.eof() && periods.size() < kPeriods; rows.moveNext())
        periods << HourPeriod{rows.field("tmId").toInt(), rows.text("tmName"), rows.text("tmStart"),
                              rows.text("tmLength")};
    return periods;
}

} // namespace HourPeriods
