// Removal of a slot with everything stored for it.
#include "dataaccess/ModData.h"
#include "dataaccess/TimetableTransaction.h"
#include "editing/aModDispDataUpdate.h"
#include "editing/aModInsertSlot.h"
#include "editing/aModUpdateSlot.h"
#include "editing/aModUpdateSlotGrid.h"
#include "editing/amodCrsGrp.h"
#include "view/MainWindowState.h"

namespace
{
void run(const QString& statement)
{
    gSQL = statement;
    ModData::getRecordset(gSQL);
}
} // namespace

namespace aModUpdateSlot
{

void doDeleteSlot(qint32 label)
{
    doRemoveSlot(aModDispDataUpdate::getSlotOfLabel(label));
    MainWindowState::setCurrentSlotId(0);
}

void doRemoveSlot(qint32 slotId)
{
    if (slotId == 0)
        return;
    // All or nothing: a slot is never left with some of its rows. Under the locks of every slot
    // change, so that a save of another user never links a course group this removal deletes, and
    // two removals never both leave a course group that neither slot keeps.
    TimetableTransaction::run(aModInsertSlot::slotLocks(), aModInsertSlot::slotBusyText(), [slotId] {
        const QString slot = QString::number(slotId);
        // Part-time hours of the slot's staff, while its staff rows are still there.
        run("delete from aPTSlot where ptsSlotSbjId = " + slot +
            " and ptsStaffId in (select Staff_ID from Slot_Staff where SbjSlot_ID = " + slot + ")");
        for (const char* table : {"Slot_Staff", "Slot_Grp", "Slot_Room", "Slot_Sbj"})
            run(QStringLiteral("delete from %1 where SbjSlot_ID = %2").arg(QLatin1String(table), slot));
        amodCrsGrp::doRemoveCrsGrpOfSlot(slotId, false);
    });
}

} // namespace aModUpdateSlot
