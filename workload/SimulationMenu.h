#pragma once

class frmMain2;

// The main window's way into the simulation window: the Data menu's (hidden) Simulation item.
namespace SimulationMenu
{
void connectToMainWindow(frmMain2& main);
} // namespace SimulationMenu
