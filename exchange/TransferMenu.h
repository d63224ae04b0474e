#pragma once

class frmMain2;

// Administrator > Transfer Data opens the transfer window. The item is designed hidden and
// disabled, and nothing shows or enables it.
namespace TransferMenu
{
void connectToMainWindow(frmMain2& main);
}
