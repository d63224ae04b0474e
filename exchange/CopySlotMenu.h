#pragma once

class frmMain2;

// The main window's way into the Import Slot and Synchronize Slot windows: the Edit menu's (hidden)
// Import Slot and Synchronize Slot items.
namespace CopySlotMenu
{
void connectToMainWindow(frmMain2& main);
} // namespace CopySlotMenu
