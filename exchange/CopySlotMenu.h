#pragma once

class frmMain2;

// The main window's way into the Import Slot window: the Edit menu's (hidden) Import Slot item.
namespace CopySlotMenu
{
void connectToMainWindow(frmMain2& main);
} // namespace CopySlotMenu
