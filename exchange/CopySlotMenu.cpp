/*
 * Hooks the hidden Import Slot and Synchronize Slot menu items to their windows. Each item runs
 * its window modally, under an error trap named after its menu handler.
 */
#include "exchange/CopySlotMenu.h"

#include <QAction>

#include "common/MessageBox.h"
#include "dataaccess/modErrorTrap.h"
#include "exchange/frmCopySlot.h"
#include "exchange/frmSynchroSlot.h"
#include "view/frmMain2.h"

namespace CopySlotMenu
{

void connectToMainWindow(frmMain2& main)
{
    // The window lives on the stack, parented to the main window, and is destroyed once its modal
    // run ends.
    QObject::connect(main.mnCopySlot, &QAction::triggered, main.mnCopySlot, [] {
        modErrorTrap::run("mnCopySlot_Click", [] {
            frmCopySlot window(&frmMain2::instance());
            MessageBox::execModal(&window);
        });
    });
    QObject::connect(main.mnSynchronizeSlot, &QAction::triggered, main.mnSynchronizeSlot, [] {
        modErrorTrap::run("mnSynchronizeSlot_Click", [] {
            frmSynchroSlot window(&frmMain2::instance());
            MessageBox::execModal(&window);
        });
    });
}

} // namespace CopySlotMenu
