/*
 * Reads one staff member's slot assignments (the Slot_Staff rows of m_staffId) into m_rows, each
 * with its course code, instruction type and weeks, plus the slot's groups, rooms and day-and-time
 * text, which take three more queries per row. It also writes one assignment's weeks back. Every
 * statement passes through the shared gSQL, so after a load gSQL holds the last statement run.
 */
#include "editing/clsLectureDuration.h"

#include <QStringList>

#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"

namespace
{
// The names of the slot's link rows of one kind joined by ",".
QString memberNames(const char* table, const char* link, const char* idColumn, qint32 slotId)
{
    // The first arg fills %1 to %3 and the second fills %4: Grp, Slot_Grp, Grp_ID and slot 12 give
    // "select t.Grp from Slot_Grp l inner join Grp t on t.Grp_ID = l.Grp_ID where l.SbjSlot_ID =
    // 12".
    gSQL = QStringLiteral("select t.%1 from %2 l inner join %1 t on t.%3 = l.%3 where l.SbjSlot_ID = %4")
               .arg(QLatin1String(table), QLatin1String(link), QLatin1String(idColumn))
               .arg(slotId);
    QStringList names;
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext())
        names << rows.field(0).toString().trimmed();
    return names.join(',');
}
} // namespace

QString clsLectureDuration::getSlotGroups(qint32 slotId)
{
    return memberNames("Grp", "Slot_Grp", "Grp_ID", slotId);
}

QString clsLectureDuration::getSlotRooms(qint32 slotId)
{
    return memberNames("Room", "Slot_Room", "Room_ID", slotId);
}

QString clsLectureDuration::getSlotTime(qint32 slotId)
{
    gSQL = QStringLiteral("select DayIndex, StartIndex, EndIndex from Slot_Sbj where SbjSlot_ID = %1")
               .arg(slotId);
    const RowSet slot = ModData::getRecordset(gSQL);
    if (slot.eof())
        return {};
    return modMain::getDayName(slot.field("DayIndex").toInt()) + " (" +
           modMain::getSlotTimeLabel(slot.field("StartIndex").toInt()) + " - " +
           modMain::getSlotTimeLabel(slot.field("EndIndex").toInt()) + ")";
}

void clsLectureDuration::setDataLectureDuration()
{
    // Cleared first, so a reload replaces the rows instead of adding to them.
    m_rows.clear();
    gSQL = QStringLiteral(
               "select Slot_Staff.sstId, Slot_Staff.SbjSlot_ID, qeltest.dbo.subject.Sbj_Code, "
               "Slot_Staff.sstNoOfWeek, aInstructionType.itType from Slot_Staff inner join Slot_Sbj on "
               "Slot_Staff.SbjSlot_ID = Slot_Sbj.SbjSlot_ID inner join qeltest.dbo.subject on "
               "qeltest.dbo.subject.Sbj_ID = Slot_Sbj.Sbj_ID inner join aInstructionType on itId = "
               "ssitId where Slot_Staff.Staff_ID = %1")
               .arg(m_staffId);
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext()) {
        Row r;
        // sstId is parsed from trimmed text; a value that is no number gives 0.
        r.sstId = rows.field("sstId").toString().trimmed().toInt();
        const qint32 slotId = rows.field("SbjSlot_ID").toInt();
        r.crsCode = rows.text("Sbj_Code");
        r.groups = getSlotGroups(slotId);
        r.slotTime = getSlotTime(slotId);
        r.rooms = getSlotRooms(slotId);
        r.instrType = rows.text("itType");
        r.weeks = rows.text("sstNoOfWeek");
        m_rows << r;
    }
}

void clsLectureDuration::doUpdateLectureDuration(qint32 sstId, const QString& noOfWeek)
{
    // Both values go in as quoted text, with the weeks exactly as given.
    gSQL = QStringLiteral("update Slot_Staff set sstNoOfWeek = %1 where sstId = '%2'")
               .arg(modMain::quoteSql(noOfWeek))
               .arg(sstId);
    ModData::getRecordset(gSQL);
}
