/*
 * Builds, in the shared gSQL, the queries that read a course's groups, time slots, programs and
 * rooms, and turns the results into compact text. Lists of names are joined with commas and quoted
 * as one SQL literal, and listOrNull puts NULL in place of an empty list, so the text can go into
 * a later statement as it is. Slots are written as day:start;end entries joined by commas.
 * Subjects are read from qeltest.dbo.subject, while the other tables are in the current database.
 */
#include "masterdata/CourseGroupChangeText.h"

#include <QStringList>

#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"

namespace
{
QString number(qint64 value)
{
    return QString::number(value);
}

// The values of one column of every row joined by ",", as one quoted literal; empty for no row.
QString quotedList(RowSet rows, const QString& column)
{
    QStringList items;
    for (; !rows.eof(); rows.moveNext())
        items << rows.text(column);
    // Rows A and O'B give 'A,O''B'. No row gives an empty string, not ''.
    return items.isEmpty() ? QString() : modMain::quoteSql(items.join(','));
}
} // namespace

namespace CourseGroupChangeText
{

RowSet courseGroupsOf(qint32 crsId, qint32 grpId)
{
    // grpId 0 reads every group of the course; any other value adds a filter on that group.
    gSQL = "select cgId, Grp.Grp_ID, grp, sbj_code, cgMaxStud, cgGrpStatus, cgOpenReg, cgModeOfStudy "
           "from aCourseGroup, Grp, qeltest.dbo.subject where cgGrpId = Grp.Grp_ID and "
           "qeltest.dbo.subject.Sbj_ID = cgCrsId and cgCrsId = " +
           number(crsId) + (grpId != 0 ? " and cgGrpId = " + number(grpId) : QString()) + " order by grp";
    return ModData::getRecordset(gSQL);
}

RowSet slotsOfGroup(qint32 crsId, qint32 grpId)
{
    gSQL = "select Slot_Sbj.SbjSlot_ID, DayIndex, StartIndex, EndIndex, itType from Slot_Sbj, Slot_Grp, "
           "aInstructionType where Slot_Sbj.SbjSlot_ID = Slot_Grp.SbjSlot_ID and ssitId = itId and "
           "Slot_Grp.Grp_ID = " +
           number(grpId) + " and Slot_Sbj.Sbj_ID = " + number(crsId);
    return ModData::getRecordset(gSQL);
}

QString programList(qint32 cgId)
{
    gSQL =
        "select prgProgram from aCrsGrpProg, aProgram where cgpPrgId = prgId and cgpcgId = " + number(cgId);
    // The program names of one course group come back as a single quoted list.
    return quotedList(ModData::getRecordset(gSQL), "prgProgram");
}

QString roomList(qint32 slotId)
{
    gSQL = "select Room from Slot_Room, Room where Slot_Room.Room_ID = Room.Room_ID and SbjSlot_ID = " +
           number(slotId);
    return quotedList(ModData::getRecordset(gSQL), "Room");
}

QString slotList(qint32 cgId)
{
    gSQL = "select DayIndex, StartIndex, EndIndex from aCourseGroup, Slot_Sbj, Slot_Grp, "
           "qeltest.dbo.subject, Grp "
           "where cgCrsId = qeltest.dbo.subject.Sbj_ID and cgGrpId = Grp.Grp_ID and Slot_Sbj.Sbj_ID = "
           "cgCrsId and "
           "Slot_Grp.SbjSlot_ID = Slot_Sbj.SbjSlot_ID and Slot_Grp.Grp_ID = cgGrpId and cgId = " +
           number(cgId) +
           " group by Slot_Sbj.SbjSlot_ID, DayIndex, StartIndex, EndIndex, Grp, Sbj_Code "
           "order by DayIndex, StartIndex, EndIndex";
    QStringList items;
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext())
        items << rows.text("DayIndex") + ':' + rows.text("StartIndex") + ';' + rows.text("EndIndex");
    return items.join(',');
}

QHash<qint32, QStringList> programsOfFacultyCourseGroups()
{
    // Each course group once, then its program links through their course-group index.
    gSQL = "select straight_join c.cgId, prgProgram from (select distinct cgId from aCourseGroup, Grp where "
           "Grp.Grp_ID = aCourseGroup.cgGrpId" +
           modMain::campusFacultyFilter("Grp") +
           ") c, aCrsGrpProg, aProgram where aCrsGrpProg.cgpcgId = c.cgId and aCrsGrpProg.cgpPrgId = "
           "aProgram.prgId";
    QHash<qint32, QStringList> programs;
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext())
        programs[qint32(rows.field("cgId").toLongLong())] << rows.text("prgProgram");
    return programs;
}

QString listOrNull(const QString& quotedList)
{
    return quotedList.isEmpty() ? QStringLiteral("NULL") : quotedList;
}

} // namespace CourseGroupChangeText
