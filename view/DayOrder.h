#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QLabel;

// The order of the day rows: the faculty setting DayStart (1 the week starts on Sunday, otherwise
// on Monday) orders them on every grid and list.
namespace DayOrder
{
// The day-row titles in the Monday-first order of the design.
QStringList designTitles();
// The DayStart value of the login's campus and faculty; none when the faculty has no such row.
std::optional<QString> readDayStart();
// The seven titles for a DayStart value. strict: a value that is no number raises a type mismatch
// (13); otherwise such a value means Monday first.
QStringList titles(const QString& dayStart, bool strict);
// Sets the seven day-row title labels from the faculty's setting; leaves them as they are when the
// faculty has none.
void loadTitles(QLabel* const (&labels)[7], bool strict);
} // namespace DayOrder
