#pragma once

#include <QtGlobal>

// The grid's selection (explicit state, painted in the window-background colour) and the removal
// of a slot.
namespace aModUpdateSlot
{
// The first loaded label, in number order, that is highlighted; 0 when none.
qint32 getSelectedSlotLabel();
// Takes the highlight off the label (its own colour back) and lets the current slot go (current
// slot id 0).
void doClearSlotSelection(qint32 label);
// Enables Cut, the View submenu, Shrink / Expand and Copy of the label popup by the edit flag, and
// Remove by the remove flag.
void setSlotMenuEnabled(bool enableEdit, bool enableRemove);
// The current slot id is 0: no slot in hand, or the unsaved new slot. Whether an unsaved new slot
// stands on the grid is gNewSlotPending, never this with a highlighted label.
bool isNewSlot();

// The run rule of the selected cells: a free cell joins the run only next to one of its ends, on
// its day; a selected cell leaves it only from an end. False, changing nothing, when refused.
// QelError 9 for a cell outside 1 to 98.
bool doToggleCellSelection(qint32 cell);
// True when the cell is in the selected run.
bool isCellSelected(qint32 cell);
// Day 0 to 6 of a cell; 0 for a number outside 1 to 98.
qint16 getDayOfCell(qint32 cell);

// Deletes the slot of the label with its part-time hours, staff, groups and rooms and its course
// groups that no other slot uses, in one transaction; then the current slot id is 0. The unsaved
// new slot has nothing stored: nothing is deleted.
void doDeleteSlot(qint32 label);
// The same removal of a stored slot by its id; nothing for 0.
void doRemoveSlot(qint32 slotId);
} // namespace aModUpdateSlot
