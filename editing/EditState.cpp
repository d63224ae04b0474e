/*
 * Defines the process's shared grid-editing state, with every index and colour at zero and every
 * flag and mode off.
 */
#include "editing/EditState.h"

qint32 gSelCellFirst = 0;
qint32 gSelCellLast = 0;
bool gNewSlotPending = false;
qint32 gSelLabelColour = 0;
bool gCompositeView = false;
qint32 gSelLabelIndex = 0;
qint32 gSelCellIndex = 0;
bool gAcceptClash = false;
qint16 gAvailRoomMode = 0;

bool gCutMode = false;
bool gCopyAltMode = false;
bool gCopyMode = false;
bool gShrinkExpandMode = false;
