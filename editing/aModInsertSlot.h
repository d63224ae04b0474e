#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include "editing/SlotRecord.h"

// The members of a slot found busy by the last clash check, in the order staff, groups, rooms: the
// member's name, its category ("staff", "Group" or "Room") and the first other slot the database
// returned for it. Entry i of the three lists belongs together; the lists grow as needed.
struct ConflictList {
    QStringList items;
    QStringList categories;
    QVector<qint32> slotIds;

    qint32 count() const { return qint32(items.size()); }
    void clear();
    void append(const QString& item, const QString& category, qint32 slotId);
};

// Filled by aModInsertSlot::isSlotClash, read by the conflict dialog.
extern ConflictList gConflictList;

// The slot id found by the last free test; 0 when that test found the member free.
extern qint32 gFoundSlotId;

// Checks of a slot before it is stored (the Navigator's form, the free tests of its members and the
// clash check) and the slot store. A database error reaches the caller.
namespace aModInsertSlot
{

// The first problem of the Navigator's form: 0 none; 1 nothing selected; 2 course, day, start, end
// or instruction type not chosen, or the weight empty; 3 start not before end; 4 weight not a number.
qint16 getNavigatorInputError();

// Free tests of one member: True when no slot of the login's campus and faculty other than slotId
// lies on that day, holds a staff member with that number (a group, a room of that name) and
// overlaps start..end (end exclusive; ranges that only touch do not overlap). Slots of every
// semester count. gFoundSlotId := the first overlapping slot found, 0 when none.
bool isStaffFree(const QString& staffNum, qint16 dayIndex, qint16 startIndex, qint16 endIndex, qint32 slotId);
bool isGroupFree(const QString& group, qint16 dayIndex, qint16 startIndex, qint16 endIndex, qint32 slotId);
bool isRoomFree(const QString& room, qint16 dayIndex, qint16 startIndex, qint16 endIndex, qint32 slotId);

// Clash check of a slot: every staff member, group and room of the record is tested (all of them,
// in that order) and each one not free is listed in gConflictList. True when any is not free; then
// item and kind hold the last member found not free and "Staff", "Group" or "Room", else they are
// left as they were.
bool isSlotClash(const SlotRecord& record, QString& item, QString& kind);

// EndIndex - StartIndex of the stored slot; 0 when there is none.
qint16 getSlotLength(qint32 slotId);
// itId of the instruction type of that name; 0 when there is none.
qint16 getInstructionTypeId(const QString& typeName);
// The largest sstId of Slot_Staff (all faculties) taken as a number, plus one; 1 for an empty table.
// Drawn inside a transaction that holds the Slot_Staff id lock (TimetableTransaction), so that no
// other client draws the same id before this one is inserted.
qint32 getNewSstId();

// The locks every save and removal of a slot holds (TimetableTransaction), in one order: the
// slots of the timetable database, and the tables whose ids a save draws. Two users' slot changes
// thus never interleave: the clash check and the course-group reads of one see the other's writes.
QStringList slotLocks();
// What a user is told when the server gave a slot change up for another user's rows or locks.
QString slotBusyText();
// Inside a slot change's transaction (under slotLocks): locks the stored slot's row, or refuses in
// words (QelError) when another user has removed the slot, so that nothing is written for it.
void lockStoredSlot(qint32 slotId);

// The kinds of record a slot names, each with its lookup (modMain).
enum class Member { Course, Staff, Group, Room };
// Inside a slot change's transaction (under slotLocks, which every removal of these records also
// holds): the id of the record of that kind and name (a staff member by its number), or a refusal
// in words (QelError) when it is not found: another user has removed it since it was chosen, and a
// link to it would refer to nothing.
qint32 storedMemberId(Member kind, const QString& name);

// Stores the record as one transaction: a new slot when slotId is 0 (slotId then becomes the new
// slot's generated id), else an update of that stored slot. Writes the slot row and its staff
// ("FULL"), group and room rows, trims the part-time hours beyond a shortened slot's length, keeps
// its course groups in step and makes it the main window's current slot. Refuses (QelError) an
// update of a slot that no longer exists, and a course, staff member, group or room that no longer
// exists (storedMemberId), writing nothing. On any error nothing of the save stays.
void doSaveSlot(SlotRecord& record);
// The clash check repeated inside the save's transaction, then the store: a clash the user has
// not accepted (gAcceptClash) stores nothing and answers false, with gConflictList, item and kind
// as isSlotClash leaves them; else as doSaveSlot, true.
bool saveSlotUnlessClash(SlotRecord& record, QString& item, QString& kind);

} // namespace aModInsertSlot
