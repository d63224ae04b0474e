/*
 * Holds the mini timetables' colour table and maps a slot colour number to a QColor. Numbers with
 * no palette entry fall back to the window's base colour.
 */
#include "view/MiniPalette.h"

#include <QApplication>
#include <QPalette>

const qint32 miniSlotPalette[kMiniPaletteSize + 1] = {
    0,        0xC0C0FF, 0xC0E0FF, 0xC0FFFF, 0xC0FFC0, 0xFFFFC0, 0xFFC0C0,
    0xFFC0FF, 0x8080FF, 0x80C0FF, 0x80FFFF, 0x80FF80, 0xFFFF80, 0xFF8080,
    0xFF80FF, 0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000,
};

int miniPaletteEntry(int colourNumber)
{
    if (colourNumber < 1)
        return 0;
    if (colourNumber <= kMiniPaletteSize)
        return colourNumber;
    // 27 % 20 gives entry 7; 40 % 20 gives 0, which miniSlotColour turns into the window
    // background.
    return colourNumber % kMiniPaletteSize;
}

QColor miniWindowBackground()
{
    return QApplication::palette().color(QPalette::Base);
}

QColor miniSlotColour(int colourNumber)
{
    const int entry = miniPaletteEntry(colourNumber);
    if (entry == 0)
        return miniWindowBackground();
    const qint32 value = miniSlotPalette[entry];
    // The low byte is red, so 0x0080FF gives red 255, green 128 and blue 0.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}
