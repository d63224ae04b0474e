#pragma once

#include <QColor>
#include <QtGlobal>

// The colours of the mini timetables: 20 back colours (red + 256 x green + 65536 x blue), entries 1
// to 20; entry 0 is not used.
constexpr int kMiniPaletteSize = 20;
extern const qint32 miniSlotPalette[kMiniPaletteSize + 1];

// The palette entry of a slot's colour number (1 to 35): the number itself up to 20, else the
// number mod 20, so that 21 to 35 reuse entries 1 to 15. 0 for a number below 1.
int miniPaletteEntry(int colourNumber);

// The back colour of a slot's colour number; a number without an entry gives the window background.
QColor miniSlotColour(int colourNumber);

// The system colour of a window's background (the cells' colour before any slot is painted).
QColor miniWindowBackground();
