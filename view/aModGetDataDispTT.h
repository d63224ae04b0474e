#pragma once

#include <QString>

// Data of the timetable view: the teaching-load figure (KS) of a staff member and the faculty's
// number of teaching weeks. Statements go to the timetable database through ModData::getRecordset;
// a database error reaches the caller.
namespace aModGetDataDispTT
{

// The staff member's teaching load: over the staff member's slots, ssWeight times the slot length;
// a slot taught for a number of weeks instead of "FULL" counts that share of TotalWeek, to the
// nearest hundredth (halves to even). Without includePT a slot with any part-time hour of the
// staff member is left out. The staff member is the one with staffId when it is 1 or more, else the
// one with staffNum, in the login's campus and faculty. A missing or non-numeric TotalWeek raises
// QelError 13 before any row is read; a TotalWeek of 0 or less raises QelError 11 at the first slot
// taught for a number of weeks.
float getStaffATA(const QString& staffNum, bool includePT, qint32 staffId);

// The value of the login faculty's TotalWeek setting; empty when the faculty has none.
QString getTotalWeek();

// The figure as the label shows it: the decimal text of the 32-bit value (at most 7 significant
// digits), such as "7.5".
QString ataText(float figure);

// Shows the figure of getStaffATA in the main window's lblAtaNum.
void doDisplayATA(const QString& staffNum, bool includePT, qint32 staffId);

} // namespace aModGetDataDispTT
