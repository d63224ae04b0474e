#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "platform/RowSet.h"

// The reads behind the central change rows of course groups, shared by the course-group editor's
// change log and the transfer: the course groups of a course, a group's slots, and the program,
// room and slot lists as the registration system reads them. Statements go through gSQL to the
// current timetable database; errors reach the caller.
namespace CourseGroupChangeText
{
// cgId, Grp_ID, grp, sbj_code, cgMaxStud, cgGrpStatus, cgOpenReg, cgModeOfStudy of the course's
// course groups (one group with grpId), ordered by group name; no campus or faculty filter.
RowSet courseGroupsOf(qint32 crsId, qint32 grpId = 0);
// SbjSlot_ID, DayIndex, StartIndex, EndIndex, itType of the course's slots that the group attends.
RowSet slotsOfGroup(qint32 crsId, qint32 grpId);
// The course group's program codes joined by "," as one quoted literal; empty when it has none.
QString programList(qint32 cgId);
// The slot's room names joined by "," as one quoted literal; empty when it has none.
QString roomList(qint32 slotId);
// "day:start;end" of each slot of the course group, ordered by day, start and end, joined by ",".
QString slotList(qint32 cgId);
// The program codes (as stored) of every course group of the login's campus and faculty (by its
// group), by course-group id, each in the order of its links as programList reads them; one statement.
QHash<qint32, QStringList> programsOfFacultyCourseGroups();
// A quoted list as it stands, or NULL when it is empty.
QString listOrNull(const QString& quotedList);
} // namespace CourseGroupChangeText
