// The free tests of a slot's members, the clash check and the small reads of the slot store.
#include "editing/aModInsertSlot.h"

#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"

ConflictList gConflictList;
qint32 gFoundSlotId = 0;

// All three lists are emptied together so that entry i of each still belongs to the same conflict.
void ConflictList::clear()
{
    items.clear();
    categories.clear();
    slotIds.clear();
}

// Each call adds exactly one entry to every list, so the three lists keep the same length.
void ConflictList::append(const QString& item, const QString& category, qint32 slotId)
{
    items << item;
    categories << category;
    slotIds << slotId;
}

namespace
{
// A stored slot from StartIndex to EndIndex overlaps start..end when it covers it, ends inside it or
// starts inside it.
QString overlapCondition(qint16 start, qint16 end)
{
    // Example: a stored slot 3..6 against 4..8 gives 4 < 6 and 6 < 8, so they overlap. A stored
    // slot 6..8 against 4..6 fails all three tests, because touching ranges do not overlap. Equal
    // ranges are caught by the first test.
    const QString s = QString::number(start);
    const QString e = QString::number(end);
    return "((Slot_Sbj.StartIndex <= " + s + " and Slot_Sbj.EndIndex >= " + e + ") or (" + s +
           " < Slot_Sbj.EndIndex and Slot_Sbj.EndIndex < " + e + ") or (" + s +
           " < Slot_Sbj.StartIndex and " + "Slot_Sbj.StartIndex < " + e + "))";
}

// One member kind of a slot: its link table, master table, id column and name column.
struct MemberKind {
    const char* link;
    const char* master;
    const char* id;
    const char* name;
};

constexpr MemberKind kStaff{"Slot_Staff", "Staff", "Staff_ID", "Staff_Num"};
constexpr MemberKind kGroup{"Slot_Grp", "Grp", "Grp_ID", "Grp"};
constexpr MemberKind kRoom{"Slot_Room", "Room", "Room_ID", "Room"};

// The query joins the slot to its link rows, and the link rows to the master row by id, then
// matches the member by its name column. Leaving out slotId keeps a stored slot from clashing with
// itself.
bool isFree(const MemberKind& kind, const QString& name, qint16 dayIndex, qint16 startIndex, qint16 endIndex,
            qint32 slotId)
{
    // The value is reset first, so a free answer always leaves 0 behind.
    gFoundSlotId = 0;
    const QString link = QLatin1String(kind.link);
    const QString master = QLatin1String(kind.master);
    const QString id = QLatin1String(kind.id);
    gSQL = "select Slot_Sbj.SbjSlot_ID from Slot_Sbj inner join " + link +
           " on Slot_Sbj.SbjSlot_ID = " + link + ".SbjSlot_ID inner join " + master + " on " + link + "." +
           id + " = " + master + "." + id + " where " + master + "." + QLatin1String(kind.name) + " = " +
           modMain::quoteSql(name) + " and Slot_Sbj.DayIndex = " + QString::number(dayIndex) +
           " and Slot_Sbj.SbjSlot_ID <> " + QString::number(slotId) + " and " +
           overlapCondition(startIndex, endIndex) + modMain::campusFacultyFilter("Slot_Sbj");
    RowSet rows = ModData::getRecordset(gSQL);
    if (rows.eof())
        return true;
    // Only the first returned row is read. With no ordering in the query, which overlapping slot
    // that is is up to the database.
    gFoundSlotId = rows.field("SbjSlot_ID").toInt();
    return false;
}
} // namespace

namespace aModInsertSlot
{

bool isStaffFree(const QString& staffNum, qint16 dayIndex, qint16 startIndex, qint16 endIndex, qint32 slotId)
{
    return isFree(kStaff, staffNum, dayIndex, startIndex, endIndex, slotId);
}

bool isGroupFree(const QString& group, qint16 dayIndex, qint16 startIndex, qint16 endIndex, qint32 slotId)
{
    return isFree(kGroup, group, dayIndex, startIndex, endIndex, slotId);
}

bool isRoomFree(const QString& room, qint16 dayIndex, qint16 startIndex, qint16 endIndex, qint32 slotId)
{
    return isFree(kRoom, room, dayIndex, startIndex, endIndex, slotId);
}

bool isSlotClash(const SlotRecord& record, QString& item, QString& kind)
{
    using FreeTest = bool (*)(const QString&, qint16, qint16, qint16, qint32);
    // Each member list of the record is tied to its free test, the kind word handed back in kind,
    // and the category stored in gConflictList.
    struct Members {
        const QStringList& names;
        FreeTest isMemberFree;
        const char* kind;
        const char* category;
    };
    // This order sets the order of gConflictList: staff first, then groups, then rooms.
    const Members all[] = {{record.staffNums, isStaffFree, "Staff", "staff"},
                           {record.grps, isGroupFree, "Group", "Group"},
                           {record.rooms, isRoomFree, "Room", "Room"}};
    // Clearing first makes the list show only this check, even when this check finds no clash.
    gConflictList.clear();
    bool clash = false;
    for (const Members& members : all) {
        for (const QString& name : members.names) {
            // The loop does not stop at the first busy member, so every busy member is listed.
            // item and kind are overwritten each time, which leaves them holding the last one
            // found.
            if (members.isMemberFree(name, record.dayIndex, record.startIndex, record.endIndex,
                                     record.slotId))
                continue;
            item = name;
            kind = QLatin1String(members.kind);
            gConflictList.append(name, QLatin1String(members.category), gFoundSlotId);
            clash = true;
        }
    }
    return clash;
}

qint16 getSlotLength(qint32 slotId)
{
    gSQL = "select EndIndex - StartIndex as slotLength from Slot_Sbj where SbjSlot_ID = " +
           QString::number(slotId);
    const RowSet rows = ModData::getRecordset(gSQL);
    // An id with no row gives 0 rather than an error.
    return rows.eof() ? 0 : qint16(rows.field("slotLength").toInt());
}

qint16 getInstructionTypeId(const QString& typeName)
{
    gSQL = "select itId from aInstructionType where itType = " + modMain::quoteSql(typeName);
    const RowSet rows = ModData::getRecordset(gSQL);
    return rows.eof() ? 0 : qint16(rows.field("itId").toInt());
}

qint32 getNewSstId()
{
    // sstNum is the indexed numeric value of the text id (a generated column of Slot_Staff).
    gSQL = "select max(sstNum) as maxSstId from Slot_Staff";
    const RowSet rows = ModData::getRecordset(gSQL);
    // max over an empty table returns one row holding NULL, so both the end-of-rows test and the
    // null test lead to 1.
    if (rows.eof() || rows.isNull("maxSstId"))
        return 1;
    // Example: a largest sstNum of 41 gives 42.
    return qint32(rows.field("maxSstId").toLongLong()) + 1;
}

} // namespace aModInsertSlot
