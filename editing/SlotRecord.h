#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The slot that every editing flow fills and passes on: one course on one day over the periods
// startIndex up to but not including endIndex, carried by names (course code, staff numbers, group
// names, room names, instruction type), never by the ids of its link rows. slotId is 0 for a slot
// not yet stored. The member lists grow as needed, so a stored slot with many members is read
// whole.
struct SlotRecord {
    QString crsCode;
    qint16 dayIndex = 0;
    qint16 startIndex = 0;
    qint16 endIndex = 0;
    QStringList staffNums;
    QStringList grps;
    QStringList rooms;
    qint32 slotId = 0;
    float weight = 0;
    QString instrType;

    qint32 staffCnt() const { return qint32(staffNums.size()); }
    qint32 grpCnt() const { return qint32(grps.size()); }
    qint32 roomCnt() const { return qint32(rooms.size()); }
};

// Reading a stored slot into a record. By slot id alone (no campus or faculty condition); a
// database error reaches the caller.
namespace aModGetDataDispTT
{
// Course, day, periods, weight and instruction type of the slot (found only when its course and
// instruction type have rows; otherwise these fields and slotId keep what they held), then its
// staff, groups and rooms, which are read in any case.
void getSlotDetail(qint32 slotId, SlotRecord& record);
// Only the member lists: each one unless category names it ("L" staff, "G" groups, "R" rooms) while
// gCompositeView is off. A list skipped and every other field keep what they held.
void getSlotMembers(const QString& category, qint32 slotId, SlotRecord& record);
} // namespace aModGetDataDispTT
