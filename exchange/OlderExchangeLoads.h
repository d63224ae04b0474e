#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The loads that the older exchange routines (the pre-transfer checks and the step-wise upload)
// share. Each puts its statement into the caller's own statement text, runs it on the current
// timetable database and lets any database error reach the caller.
namespace OlderExchangeLoads
{
// The timetable's faculty-branch code setting. With a row, code := its value (refused unless
// letters and digits: it names the faculty's central data database) and gFacultyDataDB :=
// "QEL_" + code; without one both stay as they are.
void loadFacultyBranchCode(QString& sql, QString& code);
// The number of courses of the shared course table.
qint32 countCourses(QString& sql);
// Each course code used in at least one slot, once, in the order the server returns them.
QString courseCodesInSlotsStatement();
QStringList courseCodesInSlots(QString& sql);
} // namespace OlderExchangeLoads
