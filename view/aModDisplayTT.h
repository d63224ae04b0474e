#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

#include "view/NavigatorSelection.h"

class QColor;
class QLabel;
class QWidget;
class clsSlot;

// The grid row height in twips for the next drawing: kRowHeightAutofit when row autofit is on, else
// kRowHeightFixed. Whoever opens a timetable sets it first (aModDisplayTT::rowHeightFor).
extern qint32 gRowHeight;
// The composite on the grid was built from the Navigator's selection (true) or from the main
// window's saved composite lists (false); the caption reads the same list.
extern bool gCompositeFromNavigator;

// Display of a timetable on the main window's grid: one slot label per slot over the cells it
// covers, the label-number pool and the two label registries (SlotLabelRegistry.h), overlapping
// labels stacked per day row, the caption, and the lookups that open a timetable.
namespace aModDisplayTT
{

constexpr qint32 kRowHeightAutofit = 255;
constexpr qint32 kRowHeightFixed = 615;
// Below this bottom (twips) the laid-out grid fits the window without the scroll bar.
constexpr qint32 kScrollBottom = 10560;

// The row height that goes with the row-autofit choice.
inline qint32 rowHeightFor(bool autofit)
{
    return autofit ? kRowHeightAutofit : kRowHeightFixed;
}

// Paints a grid control's background (cells, day titles, slot labels).
void setBackColour(QWidget* w, const QColor& colour);
// Paints a slot label's background, with the template's text colour where it reads well on it and
// black or white otherwise.
void paintSlotLabel(QLabel* label, const QColor& background);

// Draws a loaded timetable: resets the grid and the edit mode, creates one label per slot in model
// order, lays out the seven day rows, clears the selection, shows the scroll bar when the rows pass
// kScrollBottom, and shows the KS figure of a single staff member ("0" otherwise). An error of the
// figure (no TotalWeek setting) reaches the caller after the grid is complete.
void doDisplayTT(const clsSlot& model);

// Creates and registers one slot label: top, left and width in twips, the slot text, the day, slot
// id and start cell, and a colour value (0: the window background). Returns the label number.
qint32 doCreateSlotLabel(int top, int left, int width, const QString& slotText, int dayIndex, qint32 slotId,
                         qint32 startCell, qint32 colour);

// Resets the grid: rows back to the row height, cells shown, labels unloaded, the pool "0", both
// registries and the caption empty, the scroll bar at 0, the selection cleared (the selected cells,
// the unsaved new slot, the saved label colour and the selected label number). Before the first
// login and after logout (empty pool) only the selection is cleared.
void doClearTT();

// Lays out the labels of day row dayIndex (0..6) from the day registry, moves the next day row to
// its bottom and raises bottom (twips) to it. Days are laid out in order, 0 first.
void doArrangeDayRow(int dayIndex, qint32& bottom);

// The caption lblTimeTableFor: several, the names of the composite's list joined by ", " (the
// Navigator's selection or the saved composite list, as gCompositeFromNavigator says); else the
// Navigator's selected line, a staff member's full name for "L".
void setTTForCaption(bool several);

// Record id of an item by its category letter and name: "L" staff number, "G" group name, "R" room
// name (all in the login's campus and faculty), "C" course code; 0 for an unknown name or another
// category.
qint32 getItemId(const QString& category, const QString& name);

// Sizes the model's item list to the lines and sets each item's category and id (getItemId).
void setModelItems(clsSlot& model, const QVector<NavigatorLine>& lines);

// Full name of the staff member with that staff number in the login's campus and faculty (stored
// procedure getStaffFullName); empty when there is none.
QString getStaffFullNameByNum(const QString& staffNum);

} // namespace aModDisplayTT
