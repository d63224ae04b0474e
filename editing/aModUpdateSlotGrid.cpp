// The grid's selection: the highlighted slot label, the run of selected cells and the label popup's
// item states.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <cstdlib>

#include "common/SlotPalette.h"
#include "editing/EditState.h"
#include "editing/aModDispDataUpdate.h"
#include "editing/aModUpdateSlotGrid.h"
#include "platform/QelError.h"
#include "view/MainWindowState.h"
#include "view/SlotLabelRegistry.h"
#include "view/aModDisplayTT.h"
#include "view/frmMain2.h"

namespace
{
// Collects the text of every item in the main window's lstSlotNum pool, trimmed, in list order,
// for slotLabelsInUse to turn into label numbers.
QStringList poolEntries()
{
    const QListWidget* pool = frmMain2::instance().lstSlotNum;
    QStringList entries;
    for (int i = 0; i < pool->count(); ++i)
        entries << pool->item(i)->text().trimmed();
    return entries;
}

// Selected cells take the window-background colour and deselected cells go back to button face.
// The cell number indexes lblSlot directly, so callers pass only cells already checked against 1
// to kCells.
void paintCell(qint32 cell, bool selected)
{
    aModDisplayTT::setBackColour(frmMain2::instance().lblSlot[cell],
                                 selected ? windowBackgroundColour() : buttonFaceColour());
}
} // namespace

namespace aModUpdateSlot
{

qint32 getSelectedSlotLabel()
{
    // The order is the one slotLabelsInUse returns, so when several labels are highlighted the
    // first of them wins.
    for (qint32 label : slotLabelsInUse(poolEntries()))
        if (aModDispDataUpdate::isLabelHighlighted(label))
            return label;
    return 0;
}

void doClearSlotSelection(qint32 label)
{
    // Its slot is let go, so the label is no longer the selection: a highlighted label without a
    // current slot would look like the unsaved new slot.
    aModDispDataUpdate::doRestoreLabelColour(label);
    MainWindowState::setCurrentSlotId(0);
}

void setSlotMenuEnabled(bool enableEdit, bool enableRemove)
{
    frmMain2& w = frmMain2::instance();
    for (QAction* item : {w.mnCutSlot, w.mnDisplay, w.mnShrinkExpandSlot, w.mnCopy})
        item->setEnabled(enableEdit);
    w.mnRemoveSlot->setEnabled(enableRemove);
}

bool isNewSlot()
{
    return MainWindowState::currentSlotId() == 0;
}

bool isCellSelected(qint32 cell)
{
    // gSelCellFirst 0 stands for an empty run. Otherwise the run covers gSelCellFirst to
    // gSelCellLast, both included.
    return gSelCellFirst != 0 && cell >= gSelCellFirst && cell <= gSelCellLast;
}

qint16 getDayOfCell(qint32 cell)
{
    if (cell < 1 || cell > frmMain2::kCells)
        return 0;
    // The days are consecutive blocks of kPeriods cells. With 14 periods a day (98 cells), cell 15
    // gives (15 - 1) / 14 = 1. The 0 returned for an out-of-range number is the same as day 0.
    return qint16((cell - 1) / frmMain2::kPeriods);
}

bool doToggleCellSelection(qint32 cell)
{
    if (cell < 1 || cell > frmMain2::kCells)
        throw QelError(9, QStringLiteral("Subscript out of range: cell %1 is not on the grid").arg(cell),
                       QStringLiteral("doToggleCellSelection"));
    if (!isCellSelected(cell)) {
        // An empty run starts at this cell, whatever its day.
        if (gSelCellFirst == 0) {
            gSelCellFirst = cell;
            gSelCellLast = cell;
        } else if (getDayOfCell(cell) != getDayOfCell(gSelCellFirst) ||
                   (std::abs(gSelCellLast - cell) != 1 && std::abs(gSelCellFirst - cell) != 1)) {
            return false;
        } else if (cell >= gSelCellFirst) {
            gSelCellLast = cell;
        } else {
            gSelCellFirst = cell;
        }
        paintCell(cell, true);
        return true;
    }
    // A one-cell run becomes empty (0, 0). Otherwise the first end moves up one cell.
    if (cell == gSelCellFirst) {
        if (gSelCellFirst == gSelCellLast) {
            gSelCellFirst = 0;
            gSelCellLast = 0;
        } else {
            gSelCellFirst = cell + 1;
        }
    } else if (cell == gSelCellLast) {
        gSelCellLast = cell - 1;
    } else {
        // Inside the run: the run would break in two.
        return false;
    }
    paintCell(cell, false);
    return true;
}

} // namespace aModUpdateSlot
