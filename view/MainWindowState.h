#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

#include "view/NavigatorSelection.h"

// The main window's hidden state, read and written only here. The hidden controls stay on the
// window (under their own names, for the windows and checks that look at them), but every other
// file goes through these typed accessors instead of parsing or writing their text.
namespace MainWindowState
{
// Edit status: "0" the opened timetable may be edited, "1" read-only.
qint16 editStatus();
void setEditStatus(qint16 status);
// True when the edit status reads 1 (a status that is no number counts as not read-only).
bool isReadOnly();
// The grid's edit gate: clicks are refused while the lock reads "1", or while it reads "0" and the
// edit status is not "0".
bool isGridLocked();

// The user of the session ("" after logout) and the faculties compared by the edit status.
QString userName();
void setUserName(const QString& userName);
void clearSession();

// Nothing on show and no slot in hand: category, slot id and staff number back to "0".
void clearView();

// The item category of the timetable on show: "L", "G", "R", "C", "CP" or "0".
QString viewCategory();
void setViewCategory(const QString& category);
// The name of the item on show, as its caption holds it.
QString viewItem();

// The id of the slot being edited; 0 for none or for an unsaved new slot.
qint32 currentSlotId();
void setCurrentSlotId(qint32 slotId);

// The staff number of a single staff member's timetable.
QString staffNum();
void setStaffNum(const QString& staffNum);

// The lines of the composite timetable last shown.
QVector<NavigatorLine> compositeLines();
void setCompositeLines(const QVector<NavigatorLine>& lines);
} // namespace MainWindowState
