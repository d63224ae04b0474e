// A stored slot read into a slot record.
#include "editing/SlotRecord.h"

#include "dataaccess/ModData.h"
#include "editing/EditState.h"

namespace
{
// The names of one member kind of the slot: the master table's name column through its link table.
QStringList memberNames(const char* nameColumn, const char* master, const char* link, const char* idColumn,
                        qint32 slotId)
{
    const QString id = QString::fromLatin1(idColumn);
    // The first arg() fills %1 to %4 and the second fills %5, so for staff of slot 7 the query is:
    // select Staff.Staff_Num from Slot_Staff inner join Staff on Slot_Staff.Staff_ID =
    // Staff.Staff_ID where Slot_Staff.SbjSlot_ID = 7.
    gSQL = QStringLiteral("select %1.%2 from %3 inner join %1 on %3.%4 = %1.%4 where %3.SbjSlot_ID = %5")
               .arg(QLatin1String(master), QLatin1String(nameColumn), QLatin1String(link), id)
               .arg(slotId);
    QStringList names;
    // One name per matching link row; a slot with no links of this kind gives an empty list.
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext())
        names << rows.text(QLatin1String(nameColumn));
    return names;
}

QStringList staffOf(qint32 slotId)
{
    return memberNames("Staff_Num", "Staff", "Slot_Staff", "Staff_ID", slotId);
}

QStringList groupsOf(qint32 slotId)
{
    return memberNames("Grp", "Grp", "Slot_Grp", "Grp_ID", slotId);
}

QStringList roomsOf(qint32 slotId)
{
    return memberNames("Room", "Room", "Slot_Room", "Room_ID", slotId);
}
} // namespace

namespace aModGetDataDispTT
{

void getSlotDetail(qint32 slotId, SlotRecord& record)
{
    gSQL = "select ssWeight, itType, DayIndex, StartIndex, EndIndex, Sbj_Code from Slot_Sbj inner join "
           "qeltest.dbo.subject on Slot_Sbj.Sbj_ID = qeltest.dbo.subject.Sbj_ID inner join aInstructionType "
           "on aInstructionType.itId = Slot_Sbj.ssitId where Slot_Sbj.SbjSlot_ID = " +
           QString::number(slotId);
    const RowSet rows = ModData::getRecordset(gSQL);
    // With no row (including when the inner joins find no matching subject or instruction type),
    // the record's timing, course, weight and id fields keep their earlier values, while the three
    // member lists below are still replaced.
    if (!rows.eof()) {
        record.dayIndex = qint16(rows.field("DayIndex").toInt());
        record.startIndex = qint16(rows.field("StartIndex").toInt());
        record.endIndex = qint16(rows.field("EndIndex").toInt());
        record.crsCode = rows.text("Sbj_Code");
        record.instrType = rows.text("itType");
        record.weight = rows.field("ssWeight").toFloat();
        record.slotId = slotId;
    }
    record.staffNums = staffOf(slotId);
    record.grps = groupsOf(slotId);
    record.rooms = roomsOf(slotId);
}

void getSlotMembers(const QString& category, qint32 slotId, SlotRecord& record)
{
    // Outside a composite view, the category's own kind is skipped (L staff, G groups, R rooms)
    // and keeps what the record already holds; a composite view reads all three.
    if (category != QLatin1String("L") || gCompositeView)
        record.staffNums = staffOf(slotId);
    if (category != QLatin1String("G") || gCompositeView)
        record.grps = groupsOf(slotId);
    if (category != QLatin1String("R") || gCompositeView)
        record.rooms = roomsOf(slotId);
}

} // namespace aModGetDataDispTT
