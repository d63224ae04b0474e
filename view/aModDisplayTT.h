#pragma once

#include <QString>

// Display of a timetable on the main window. The drawing (doDisplayTT, doCreateSlotLabel,
// doClearTT, doArrangeDayRow over DayRowLayout) and the caption (setTTForCaption) come with the main
// window; here are the lookups they use.
namespace aModDisplayTT
{

// Record id of an item by its category letter and name: "L" staff number, "G" group name, "R" room
// name (all in the login's campus and faculty), "C" course code; 0 for an unknown name or another
// category.
qint32 getItemId(const QString& category, const QString& name);

// Full name of the staff member with that staff number in the login's campus and faculty (stored
// procedure getStaffFullName); empty when there is none.
QString getStaffFullNameByNum(const QString& staffNum);

} // namespace aModDisplayTT
