/*
 * Opens the simulation window modally over the main window when the Simulation menu action fires,
 * and runs the handler under modErrorTrap with the handler's name.
 */
#include "workload/SimulationMenu.h"

#include <QAction>

#include "common/MessageBox.h"
#include "dataaccess/modErrorTrap.h"
#include "view/frmMain2.h"
#include "workload/frmSimulation.h"

namespace SimulationMenu
{

void connectToMainWindow(frmMain2& main)
{
    QObject::connect(main.mnSimulation, &QAction::triggered, main.mnSimulation, [] {
        modErrorTrap::run("mnSimulation_Click", [] {
            frmSimulation window(&frmMain2::instance());
            MessageBox::execModal(&window);
        });
    });
}

} // namespace SimulationMenu
