#pragma once

#include <QtGlobal>

// Grid-editing state of the process, shared by the grid drawing and slot editing. The drawing and
// the grid reset put the selection values back to their "none" values.

// The run of empty cells selected for a new slot: first and last cell number, 0 when none.
extern qint32 gSelCellFirst;
extern qint32 gSelCellLast;
// An unsaved new-slot label is on the grid.
extern bool gNewSlotPending;
// The background colour value (red + 256 x green + 65536 x blue) saved when a slot label was
// selected; 0 when none.
extern qint32 gSelLabelColour;
// The grid shows a composite timetable (set around a composite display or save).
extern bool gCompositeView;

// The edit modes of the grid, at most one set; aModCopyPaste::setEditMode keeps them with the
// indicator lblSlotStatus and the popup item Cancel.
extern bool gCutMode;
extern bool gCopyAltMode;
extern bool gCopyMode;
extern bool gShrinkExpandMode;
