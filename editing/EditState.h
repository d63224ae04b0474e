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
// The selected slot label: the source of every paste and the label the popup and View items act
// on; survives redraws, lowered by one after a removal. 0 when none was selected.
extern qint32 gSelLabelIndex;
// The last grid cell clicked (1 to 98); 0 when none.
extern qint32 gSelCellIndex;
// True only while the conflict dialog's Accept runs the Navigator's save again: that save goes on
// although the clash check still reports the clash.
extern bool gAcceptClash;
// What the available-rooms window examines: 1 the selected cell, 2 the selected slot label; the
// window puts it back to 0.
extern qint16 gAvailRoomMode;
// The grid shows a composite timetable (set around a composite display or save).
extern bool gCompositeView;

// The edit modes of the grid, at most one set; aModCopyPaste::setEditMode keeps them with the
// indicator lblSlotStatus and the popup item Cancel.
extern bool gCutMode;
extern bool gCopyAltMode;
extern bool gCopyMode;
extern bool gShrinkExpandMode;
