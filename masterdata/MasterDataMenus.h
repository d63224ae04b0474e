#pragma once

class frmMain2;

// The main window's ways into the master-data windows: the Data menu's Program, Course, Group, Room
// and Instruction Type items and toolbar buttons 4, 5, 7 and 8 open their windows modally.
namespace MasterDataMenus
{
void connectToMainWindow(frmMain2& main);
} // namespace MasterDataMenus
