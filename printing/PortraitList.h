#pragma once

#include <QString>

class clsPrint;

// The page of the portrait lists (staff list, ATA list): the system printer, under the name of what
// is printed, widths as set, portrait, margins 1000 top and right, 2000 bottom, 400 left, 40 between
// text and border.
void setUpPortraitList(clsPrint& print, const QString& documentName);
