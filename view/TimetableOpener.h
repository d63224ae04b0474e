#pragma once

#include <QString>

// Opening a timetable on the main window from any window: the row height the window asks for, the
// hourglass, the drawing, and the view category the grid then shows. The staff, group, room and
// course windows, the Navigator and the refresh after a slot edit all open timetables here.
namespace TimetableOpener
{
// One item ("L" staff number, "G" group, "R" room, "C" course code).
void open(const QString& category, const QString& name, bool rowAutofit);
// The Navigator's selection as one composite: the KS figure "0", gCompositeView while it draws,
// the category "CP" and the main window's composite lists taken from the selection.
void openComposite(bool rowAutofit);
// Draws again what the grid shows, after an edit: a staff member by the staff number, a composite
// from the Navigator's selection, nothing on show the Navigator's first line, any other view by
// its caption. The row height stays as the last opening set it.
void refresh();
} // namespace TimetableOpener
