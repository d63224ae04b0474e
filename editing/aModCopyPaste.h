#pragma once

#include <QtGlobal>

struct SlotRecord;

// Grid editing: the slot-label pool and registries shared with the drawing, and the slot the
// Navigator hands over for saving.
namespace aModCopyPaste
{
// Takes a label number from the pool, creates that label from the template and shows it.
qint32 getNewSlotLabel();
// Appends "label=startCell;slotId" to the address registry.
void doAddSlotAddress(qint32 labelNumber, qint32 startCell, qint32 slotId);
// Start cell of the first registry entry of that label; 0 when none.
qint32 getLabelStartCell(qint32 labelNumber);
// startCell not 0: hides the cells under the label; 0: shows them again in the button-face colour.
void setCellsUnderLabel(qint32 labelNumber, qint32 startCell);
// Covers the run of selected cells that holds gSelCellIndex with the unsaved new slot's label:
// highlighted, no caption, registered with slot id 0, the cells under it hidden; it becomes the
// selected label. QelError 9 when gSelCellIndex is not a cell of the grid.
void doSetAsNewSlot();
// Edit-mode indicator: 0 none, 1 cut, 2 copy (alt), 3 copy, 4 shrink/expand.
void setEditMode(int mode);
// One of the modes whose click is a paste is on: cut, copy or shrink/expand (not the alternative
// copy, which no click pastes).
bool inPasteMode();

// Saves the slot in the Navigator (a new slot when the main window's current slot id is 0, else an
// update of that slot): the input check, for a stored slot the update permission with its question
// or refusal, the clash check (a clash opens the conflict dialog unless gAcceptClash is set), then
// the store, the redisplay and the Navigator in Update mode. True only when it was saved.
bool doInsertFromNavigator();
// The slot of the Navigator's form: the current slot id, course, day, start and end positions,
// instruction type, weight and the chosen staff numbers, groups and rooms in list order.
void getSlotRecordFromNavigator(SlotRecord& record);
// Draws again what the main window shows, clears the edit-mode text and resets the grid's selection
// (cell run, unsaved new slot, saved label colour, selected label).
void doRefreshTimetable();
// The Navigator's Insert button reads "Update".
void setNavigatorUpdateMode();
// Shows the message of a Navigator input-check code (aModInsertSlot::getNavigatorInputError);
// codes other than 1 to 4 show nothing.
void doShowInputError(qint16 code);

// The edit modes' pastes. The source is a slot label, the destination a grid cell (1 to 98); a
// destination outside the grid is refused with nothing stored. Check codes: 0 allowed; 1 the slot
// does not fit between the destination and the end of its day; 11 the destination lies on another
// day than the label; 2 or 12 the update permission asks first; 3 or 13 it refuses.
// The cell under a pointer x twips from the left edge of the label (the label's start cell for
// 0 < x <= 990, the next for up to 1980, ...).
qint16 getCellAtLabelPos(float x, qint16 label);
// The label's slot moved (same id), copied (a new slot with the same members) or resized within
// its day up to or back to the destination: check, question, clash check with the conflict dialog,
// save and redraw; the mode ends unless the conflict dialog is left open by its title bar.
void doPasteCut(qint16 label, qint16 cell);
void doPasteCopy(qint16 label, qint16 cell);
void doShrinkExpand(qint16 label, qint16 cell);
qint16 getPasteCutCheck(qint16 label, qint16 cell);
qint16 getPasteCopyCheck(qint16 label, qint16 cell);
qint16 getShrinkExpandCheck(qint16 label, qint16 cell);
bool isFitInDay(qint16 label, qint16 cell);
bool isSameDayAsLabel(qint16 label, qint16 cell);
// The label's stored slot placed from the destination on, its length kept.
void getMovedSlotRecord(SlotRecord& record, qint16 label, qint16 cell);
// The label's stored slot ending with a destination after its start, or running from a destination
// at or before its start to the end of its first hour.
void getResizedSlotRecord(SlotRecord& record, qint16 label, qint16 cell);
// Empties the Navigator and fills it with the record's day, periods, course, type, weight and
// members.
void setNavigatorFromSlot(const SlotRecord& record);
// The message of check codes 1, 3, 11 and 13; nothing for any other code.
void doShowEditError(qint16 code);
} // namespace aModCopyPaste
