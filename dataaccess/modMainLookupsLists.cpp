// The shared list fillers and the search of a list entry by text or item data.
#include <cmath>
#include <functional>
#include <limits>

#include "common/Numbers.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"
#include "platform/QelError.h"

namespace
{
// Empties the list and adds one entry per row, in row order, with the id column as item data.
// The rows are read before the list is touched, so a failed statement leaves the list as it was.
void fill(ListControl list, RowSet rows, const QString& idColumn,
          const std::function<QString(const RowSet&)>& textOf)
{
    list.beginFill();
    try {
        list.clear();
        for (; !rows.eof(); rows.moveNext())
            list.addItem(textOf(rows), qint32(rows.field(idColumn).toLongLong()));
    } catch (...) {
        list.endFill();
        throw;
    }
    list.endFill();
}

std::function<QString(const RowSet&)> column(const QString& name)
{
    return [name](const RowSet& rows) { return rows.text(name); };
}

// A list value read as a 32-bit number, rounded half to even; the error names the lookup.
qint32 toItemData(const QString& value)
{
    try {
        return Numbers::toInt32(value);
    } catch (const QelError& e) {
        throw QelError(e.number(), e.description(), "findListIndex");
    }
}
} // namespace

namespace modMain
{

void fillStaffList(ListControl list)
{
    gSQL = "getStaffNumID " + campusFacultyArgs();
    fill(list, ModData::getRecordset(gSQL), "staff_id", column("Staff_Num"));
}

void fillCourseList(ListControl list)
{
    gSQL = "GetLstOfSbj";
    fill(list, getRecordsetFacultyData(gSQL), "sbj_id", column("Sbj_Code"));
}

void fillRoomList(ListControl list, bool withCapacity)
{
    gSQL = "GetLstOfRoom " + campusFacultyArgs();
    fill(list, ModData::getRecordset(gSQL), "room_id", [withCapacity](const RowSet& rows) {
        return withCapacity ? rows.text("Room") + " (" + rows.text("Capacity") + ")" : rows.text("Room");
    });
}

void fillGroupList(ListControl list)
{
    gSQL = "GetLstOfGrp " + campusFacultyArgs();
    fill(list, ModData::getRecordset(gSQL), "grp_id", column("Grp"));
}

void fillInstructionTypeList(ListControl list)
{
    gSQL = "GetLstOfInstructionType";
    fill(list, ModData::getRecordset(gSQL), "itId",
         [](const RowSet& rows) { return rows.text("itType").trimmed(); });
}

int findListIndex(ListControl list, const QString& value, bool byItemData)
{
    const int count = list.count();
    if (byItemData) {
        const qint32 wanted = toItemData(value);
        for (int i = 0; i < count; ++i)
            if (list.itemData(i) == wanted)
                return i;
        return -1;
    }
    for (int i = 0; i < count; ++i)
        if (list.text(i) == value)
            return i;
    return -1;
}

} // namespace modMain
