#pragma once

#include <QString>

// Set while the grid reset puts the scroll bar back to 0, so that the scroll handler moves nothing.
extern bool gGridResetting;

// Shared procedures of the main window.
namespace modMain2
{
// Returns the main window to its logged-out state.
void doResetForLogout();
// True, after a message, when the opened timetable may not be edited; callers stop their change.
bool isEditBlocked();

// Loads and draws the timetable of one item ("L" staff number, "G" group, "R" room, "C" course
// code) and sets the caption (and, for a staff member, txtStaffNum and the KS figure).
void doShowTT(const QString& category, const QString& name);
// Loads the listed items as one model and draws it; the caption joins their names. fromNavigator:
// the items are the Navigator's selection, else the saved composite lists of the main window.
void doShowCompositeTT(bool fromNavigator);
// Fills the staff slot-status window (loaded on first use) for the staff member: the course codes
// of the staff member's slots, the name, the staff number and the Lecture Duration tab.
void loadStaffCourses(const QString& staffNum);
} // namespace modMain2
