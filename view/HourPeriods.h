#pragma once

#include <QString>
#include <QVector>

// One hourly period of the faculty (a row of aTime): its name ("8.00"), start minute and length,
// and the row's id, which orders the periods.
struct HourPeriod {
    qint32 id;
    QString name;
    QString start;
    QString length;
};

namespace HourPeriods
{
// The login faculty's periods in their order; the grid has 14, so later rows are left out.
QVector<HourPeriod> read();
} // namespace HourPeriods
