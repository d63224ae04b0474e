// The unsaved new slot's label over a run of selected cells.
#include <QLabel>

#include "common/SlotPalette.h"
#include "common/Twips.h"
#include "editing/EditState.h"
#include "editing/aModCopyPaste.h"
#include "editing/aModDispDataUpdate.h"
#include "editing/aModUpdateSlotGrid.h"
#include "platform/QelError.h"
#include "view/frmMain2.h"

namespace aModCopyPaste
{

void doSetAsNewSlot()
{
    const qint32 c = gSelCellIndex;
    if (c < 1 || c > frmMain2::kCells)
        throw QelError(9, QStringLiteral("Subscript out of range: cell %1 is not on the grid").arg(c),
                       QStringLiteral("doSetAsNewSlot"));
    // The selected cells around c within its day.
    const qint32 dayFirst = c - (c - 1) % frmMain2::kPeriods;
    const qint32 dayLast = dayFirst + frmMain2::kPeriods - 1;
    qint32 last = c;
    // The run grows both ways while the neighbouring cell is selected, never crossing into another
    // day.
    while (last < dayLast && aModUpdateSlot::isCellSelected(last + 1))
        ++last;
    qint32 first = c;
    while (first > dayFirst && aModUpdateSlot::isCellSelected(first - 1))
        --first;

    frmMain2& w = frmMain2::instance();
    const qint32 label = getNewSlotLabel();
    QLabel* l = w.lblSlotLabel[label];
    const QLabel* firstCell = w.lblSlot[first];
    // The label's geometry comes from the run's first cell and c's cell height. Its width is the
    // run's cell count converted from twips.
    l->setGeometry(firstCell->x(), firstCell->y(), twips((last - first + 1) * frmMain2::kCellWidth),
                   w.lblSlot[c]->height());
    l->setText(QString());
    // The window-background colour is stored as the label's own colour, which is what a later
    // restore repaints.
    aModDispDataUpdate::setLabelOwnColour(l, colourValue(windowBackgroundColour()));
    aModDispDataUpdate::doHighlightLabel(label, false);
    gSelLabelIndex = label;
    for (qint32 cell = first; cell <= last; ++cell)
        w.lblSlot[cell]->hide();
    // Slot id 0 in the registry marks the label as the unsaved new slot.
    doAddSlotAddress(label, first, 0);
}

} // namespace aModCopyPaste
