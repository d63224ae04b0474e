#include "editing/aModInsertSlot.h"

#include "login/ModData.h"
#include "login/modMain.h"

qint32 gFoundSlotId = 0;

namespace
{
// A stored slot from StartIndex to EndIndex overlaps start..end when it covers it, ends inside it or
// starts inside it.
QString overlapCondition(qint16 start, qint16 end)
{
    const QString s = QString::number(start);
    const QString e = QString::number(end);
    return "((Slot_Sbj.StartIndex <= " + s + " and Slot_Sbj.EndIndex >= " + e + ") or (" + s +
           " < Slot_Sbj.EndIndex and Slot_Sbj.EndIndex < " + e + ") or (" + s +
           " < Slot_Sbj.StartIndex and " + "Slot_Sbj.StartIndex < " + e + "))";
}
} // namespace

namespace aModInsertSlot
{

bool isRoomFree(const QString& room, qint16 dayIndex, qint16 startIndex, qint16 endIndex, qint32 slotId)
{
    gFoundSlotId = 0;
    gSQL = "select Slot_Sbj.SbjSlot_ID from Slot_Sbj inner join Slot_Room on Slot_Sbj.SbjSlot_ID = "
           "Slot_Room.SbjSlot_ID inner join Room on Slot_Room.Room_ID = Room.Room_ID where Room.Room = " +
           modMain::quoteSql(room) + " and Slot_Sbj.DayIndex = " + QString::number(dayIndex) +
           " and Slot_Sbj.SbjSlot_ID <> " + QString::number(slotId) + " and " +
           overlapCondition(startIndex, endIndex) + modMain::campusFacultyFilter("Slot_Sbj");
    RowSet rows = ModData::getRecordset(gSQL);
    if (rows.eof())
        return true;
    gFoundSlotId = rows.field("SbjSlot_ID").toInt();
    return false;
}

} // namespace aModInsertSlot
