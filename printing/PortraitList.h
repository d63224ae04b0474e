#pragma once

class clsPrint;

// The page of the portrait lists (staff list, ATA list): the system printer, widths as set,
// portrait, margins 1000 top and right, 2000 bottom, 400 left, 40 between text and border.
void setUpPortraitList(clsPrint& print);
