// The slot-label pool, the address registry, the cells under a label and the edit-mode indicator,
// shared by the grid drawing and slot editing.
#include "editing/aModCopyPaste.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>

#include "common/SlotPalette.h"
#include "common/Twips.h"
#include "editing/EditState.h"
#include "platform/QelError.h"
#include "view/SlotLabel.h"
#include "view/SlotLabelRegistry.h"
#include "view/aModDisplayTT.h"
#include "view/frmMain2.h"

namespace
{

// A pool entry as a number; the pool holds nothing else.
qint32 poolNumber(const QListWidgetItem* item)
{
    bool ok = false;
    const qint32 n = item->text().trimmed().toInt(&ok);
    // An entry that is not a whole number raises error 13, so the pool is never read as 0 by
    // mistake.
    if (!ok)
        throw QelError(13, QStringLiteral("Type mismatch"), QStringLiteral("getNewSlotLabel"));
    return n;
}

// Only elements 1 to size-1 that are loaded pass. Element 0 is the template and is never handed
// out. Anything else raises error 340.
QLabel* loadedLabel(const frmMain2& w, qint32 number)
{
    if (number < 1 || number >= w.lblSlotLabel.size() || !w.lblSlotLabel[number])
        throw QelError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(number),
                       QStringLiteral("lblSlotLabel"));
    return w.lblSlotLabel[number];
}

// Cells run from 1 to frmMain2::kCells. A number outside that range raises error 340 instead of
// reading past the array.
QLabel* cell(const frmMain2& w, qint32 number)
{
    if (number < 1 || number > frmMain2::kCells)
        throw QelError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(number),
                       QStringLiteral("lblSlot"));
    return w.lblSlot[number];
}

// Loads element `number` of the slot labels as a copy of the hidden template (element 0).
QLabel* loadSlotLabel(frmMain2& w, qint32 number)
{
    // Element 0 is the template itself, so it can never be loaded as a slot label.
    if (number < 1)
        throw QelError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(number),
                       QStringLiteral("lblSlotLabel"));
    // A number whose label is already loaded raises error 360. An existing label is never replaced
    // or leaked.
    if (number < w.lblSlotLabel.size() && w.lblSlotLabel[number])
        throw QelError(360, QStringLiteral("Object already loaded"), QStringLiteral("lblSlotLabel"));
    const QLabel* tmpl = w.lblSlotLabel[0];
    // The new label gets the template's parent and its look: geometry, frame, wrapping, alignment,
    // margins, font, palette and fill.
    auto* l = new SlotLabel(tmpl->parentWidget());
    l->setObjectName(QStringLiteral("lblSlotLabel%1").arg(number));
    l->setProperty("index", number);
    l->setGeometry(tmpl->geometry());
    l->setFrameStyle(tmpl->frameStyle());
    l->setWordWrap(tmpl->wordWrap());
    l->setAlignment(tmpl->alignment());
    l->setMargin(tmpl->margin());
    l->setIndent(tmpl->indent());
    l->setFont(tmpl->font());
    l->setPalette(tmpl->palette());
    l->setAutoFillBackground(tmpl->autoFillBackground());
    // The label's mouse events go to the main window's event filter (grid editing).
    l->installEventFilter(&w);
    // The array grows with null gaps so that element number exists. For example, number 7 on a
    // size-5 array gives size 8, with elements 5 and 6 left null.
    if (number >= w.lblSlotLabel.size())
        w.lblSlotLabel.resize(number + 1, nullptr);
    w.lblSlotLabel[number] = l;
    return l;
}

} // namespace

namespace aModCopyPaste
{

// The pool works one of two ways. With at most one entry, that entry is the highest number in use:
// "12" yields 13 and the pool becomes "13". With more entries, entry 0 is taken and removed:
// ["4","9","13"] yields 4 and leaves ["9","13"].
qint32 getNewSlotLabel()
{
    frmMain2& w = frmMain2::instance();
    QListWidget* pool = w.lstSlotNum;
    qint32 number = 0;
    if (pool->count() <= 1) {
        // One entry: the highest number in use; the next one above it. An empty pool (nobody
        // logged in) counts as "0".
        number = (pool->count() == 0 ? 0 : poolNumber(pool->item(0))) + 1;
        pool->clear();
        pool->addItem(QString::number(number));
    } else {
        // The smallest free number below the highest.
        number = poolNumber(pool->item(0));
        delete pool->takeItem(0);
    }
    // The label is shown and raised above the grid cells it will cover.
    QLabel* label = loadSlotLabel(w, number);
    label->show();
    label->raise();
    return number;
}

void doAddSlotAddress(qint32 labelNumber, qint32 startCell, qint32 slotId)
{
    frmMain2::instance().lstAddressSlot->addItem(slotLabelAddress(labelNumber, startCell, slotId));
}

// Entries that do not parse are skipped. The first entry in registry order for that label wins.
qint32 getLabelStartCell(qint32 labelNumber)
{
    const QListWidget* registry = frmMain2::instance().lstAddressSlot;
    for (int i = 0; i < registry->count(); ++i) {
        qint32 label = 0, startCell = 0;
        if (parseSlotLabelAddress(registry->item(i)->text(), &label, &startCell, nullptr) &&
            label == labelNumber)
            return startCell;
    }
    return 0;
}

void setCellsUnderLabel(qint32 labelNumber, qint32 startCell)
{
    frmMain2& w = frmMain2::instance();
    const QLabel* label = loadedLabel(w, labelNumber);
    // The number of cells is the label's width in twips over one cell's width, rounded. A label
    // three cell widths wide covers three cells even when the pixel-to-twip conversion is slightly
    // off.
    const int count = qRound(pixelTwips(label->width()) / double(frmMain2::kCellWidth));
    // Hiding uses the start cell it is given. Showing again (startCell 0) uses the start cell
    // registered for the label.
    if (startCell != 0) {
        for (qint32 c = startCell; c < startCell + count; ++c)
            cell(w, c)->hide();
        return;
    }
    const qint32 first = getLabelStartCell(labelNumber);
    // A label with no registry entry leaves every cell as it was.
    if (first == 0)
        return;
    for (qint32 c = first; c < first + count; ++c) {
        QLabel* l = cell(w, c);
        aModDisplayTT::setBackColour(l, buttonFaceColour());
        l->show();
    }
}

bool inPasteMode()
{
    return gCutMode || gCopyMode || gShrinkExpandMode;
}

void setEditMode(int mode)
{
    frmMain2& w = frmMain2::instance();
    // All four flags, the status text and Cancel are cleared first, so at most one mode is ever
    // on. Mode 0 or any unknown value stops here with everything off.
    gCutMode = false;
    gCopyAltMode = false;
    gCopyMode = false;
    gShrinkExpandMode = false;
    w.lblSlotStatus->clear();
    w.mnCancel->setEnabled(false);
    switch (mode) {
    case 1:
        gCutMode = true;
        w.lblSlotStatus->setText(QStringLiteral("Cut"));
        break;
    // Modes 2 and 3 both read "Copy". Only their flags differ, and inPasteMode counts mode 3
    // alone.
    case 2:
        gCopyAltMode = true;
        w.lblSlotStatus->setText(QStringLiteral("Copy"));
        break;
    case 3:
        gCopyMode = true;
        w.lblSlotStatus->setText(QStringLiteral("Copy"));
        break;
    case 4:
        gShrinkExpandMode = true;
        w.lblSlotStatus->setText(QStringLiteral("Shrink/Expand"));
        break;
    default:
        return;
    }
    // Cancel is enabled only when a mode was set.
    w.mnCancel->setEnabled(true);
}

} // namespace aModCopyPaste
