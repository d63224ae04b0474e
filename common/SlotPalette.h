#pragma once

#include <QColor>
#include <QtGlobal>

// The slot colours: numbers 1 to 35, each a colour value red + 256 x green + 65536 x blue. Entry 0
// stays 0, which stands for the window-background colour of the platform.
constexpr int kSlotPaletteSize = 35;
extern qint32 slotPalette[kSlotPaletteSize + 1];

// Fills entries 1 to 35 (the main window does it when it loads).
void fillSlotPalette();

// The colour of a colour value; 0 is the window-background colour.
QColor colourOfValue(qint32 value);
// The colour value of a colour (red + 256 x green + 65536 x blue).
qint32 colourValue(const QColor& colour);
// The background of a slot's colour number; 0 and numbers outside the palette give the
// window-background colour.
QColor slotColour(int number);
// The system colours the grid uses.
QColor windowBackgroundColour();
QColor buttonFaceColour();
