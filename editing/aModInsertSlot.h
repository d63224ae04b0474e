#pragma once

#include <QString>
#include <QtGlobal>

// The slot id found by the last free test; 0 when that test found the member free.
extern qint32 gFoundSlotId;

// Checks of a slot before it is stored: the Navigator's form, and whether a member is free at the
// slot's time.
namespace aModInsertSlot
{

// The first problem of the Navigator's form: 0 none; 1 nothing selected; 2 course, day, start, end
// or instruction type not chosen, or the weight empty; 3 start not before end; 4 weight not a number.
qint16 getNavigatorInputError();

// True when no slot of the login's campus and faculty other than slotId lies on that day in a room
// of that name and overlaps start..end (end exclusive; ranges that only touch do not overlap).
// gFoundSlotId := the first overlapping slot found, 0 when none. A database error reaches the
// caller.
bool isRoomFree(const QString& room, qint16 dayIndex, qint16 startIndex, qint16 endIndex, qint32 slotId);

} // namespace aModInsertSlot
