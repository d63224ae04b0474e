/*
 * Opens the transfer window modally from its menu item, under an error trap named after the
 * handler.
 */
#include "exchange/TransferMenu.h"

#include <QAction>

#include "common/MessageBox.h"
#include "dataaccess/modErrorTrap.h"
#include "exchange/frmTransData.h"
#include "view/frmMain2.h"

namespace TransferMenu
{

void connectToMainWindow(frmMain2& main)
{
    QObject::connect(main.mnTransData, &QAction::triggered, main.mnTransData, [] {
        modErrorTrap::run("mnTransData_Click", [] {
            // The window is destroyed when its modal run returns.
            frmTransData window(&frmMain2::instance());
            MessageBox::execModal(&window);
        });
    });
}

} // namespace TransferMenu
