#pragma once

#include <QtGlobal>

class QLabel;
struct SlotRecord;

// The grid's slot labels and the Navigator: which slot a label shows and back, the highlight of
// the selected label, and the Navigator filled with a stored slot or with the unsaved new slot.
// The highlight is kept on each label as explicit state and painted in the window-background
// colour; it is never read back from a colour. Statements go to the timetable database; a
// database error reaches the caller.
namespace aModDispDataUpdate
{
// The loaded slot label of that number; nullptr when none is loaded.
QLabel* slotLabel(qint32 label);

// Label number of the first address entry with that slot id; 0 when none (slot id 0 finds the
// unsaved new slot's label).
qint32 getLabelOfSlot(qint32 slotId);
// Slot id of the first address entry with that label number; 0 when none.
qint32 getSlotOfLabel(qint32 label);
// The label's width in whole periods (990 twips each), rounded down.
qint16 getLabelLength(qint32 label);

// keep false: the label is highlighted (painted in the window-background colour); true: nothing.
void doHighlightLabel(qint32 label, bool keep);
// Takes the highlight off the label and paints it with its own colour.
void doRestoreLabelColour(qint32 label);
bool isLabelHighlighted(qint32 label);
// The colour the label was drawn with, which it gets back when the selection moves on.
qint32 getLabelOwnColour(qint32 label);
void setLabelOwnColour(QLabel* label, qint32 colour);

// Highlights the label, empties the Navigator and loads the label's slot into it (current slot id,
// day, periods, course, type, weight, then staff, groups and rooms); "Update" with New Slot
// enabled; shows the Navigator when show is set. A slot another user has removed leaves the
// Navigator empty in "Insert" mode with no current slot.
void doSelectSlot(qint32 label, bool show);
// The same load of a stored slot by its id, without touching the grid: the slot as now stored.
void doLoadSlot(qint32 slotId, bool show);
// Day, periods, course, type and weight of a stored slot read into the record.
void setNavigatorSlotDetail(const SlotRecord& record);
// The record's staff numbers, then groups, then rooms, each added to the selection and its own list.
void setNavigatorSlotMembers(const SlotRecord& record);
// Empties the selection and the entry fields (instruction type "S", weight "1").
void doClearNavigator();

// The Navigator for the unsaved new slot's label: its day and periods, the item on show, "Update",
// shown.
void doPrepareNewSlot(qint32 label);
// Period index of a cell (1 to 98): column - 1 for a start, the column for an end. QelError 9 for
// a cell outside the grid.
qint16 getSlotIndexOfCell(qint32 cell, bool wantStart);
// Day index (0 to 6) of a cell (1 to 98); QelError 9 for a cell outside the grid.
qint16 getDayIndexOfCell(qint32 cell);
} // namespace aModDispDataUpdate
