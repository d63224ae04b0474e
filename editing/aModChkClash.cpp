// Filling the conflict dialog for a slot about to be saved that clashes.
#include "editing/aModChkClash.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "editing/SlotRecord.h"
#include "editing/aModCopyPaste.h"
#include "editing/aModInsertSlot.h"
#include "editing/afrmConflictDtl.h"

namespace aModChkClash
{

void doShowConflictDetail(const QString& item, const QString& kind)
{
    afrmConflictDtl::unload();
    afrmConflictDtl& w = afrmConflictDtl::instance();
    SlotRecord record;
    aModCopyPaste::getSlotRecordFromNavigator(record);
    {
        // The lines go in before any is chosen; choosing the first one comes last.
        const QSignalBlocker quiet(w.lstConflictItem);
        w.lstConflictItem->addItems(gConflictList.items);
        w.lstConflictItem->setCurrentRow(-1);
    }
    w.lblItem->setText(item);
    afrmConflictDtl::fillColumn(w.lblNewSlotDtl, record);
    w.setWindowTitle(QStringLiteral("Conflict slot"));
    w.cmdTTAndRoom->setText(kind == QLatin1String("Room") ? QStringLiteral("Available Room")
                                                          : QStringLiteral("Composite TT"));
    if (w.lstConflictItem->count() > 0)
        w.lstConflictItem->setCurrentRow(0);
}

} // namespace aModChkClash
