#include "view/clsSlot.h"

#include <algorithm>

#include "common/LoginState.h"
#include "login/ModData.h"
#include "platform/QelError.h"

namespace
{

const QString kSource = QStringLiteral("clsSlot");

// The link table of each item category and its id column.
struct CategoryLink {
    const char* category;
    const char* table;
    const char* idColumn;
};

const CategoryLink kLinks[] = {
    {"L", "Slot_Staff", "staff_id"},
    {"G", "Slot_Grp", "grp_id"},
    {"R", "Slot_Room", "room_id"},
    {"C", "Slot_Sbj", "sbj_id"},
};

RowSet run(const QString& statement)
{
    gSQL = statement;
    return ModData::getRecordset(gSQL);
}

qint32 firstInt(const QString& statement, const QString& column)
{
    RowSet rows = run(statement);
    return rows.eof() ? 0 : qint32(rows.field(column).toLongLong());
}

// Every entry of `part` is among the entries of `whole`.
bool containsAll(const QVector<qint32>& whole, const QVector<qint32>& part)
{
    return std::all_of(part.cbegin(), part.cend(), [&](qint32 id) { return whole.contains(id); });
}

} // namespace

void clsSlot::setItemCnt(qint32 count)
{
    if (count < 0)
        throw QelError(9, QStringLiteral("Subscript out of range"), kSource);
    m_items = QVector<Item>(count);
}

void clsSlot::setcatItem(const QString& i_catItem, qint32 dataIndex)
{
    item(dataIndex).category = i_catItem;
}

void clsSlot::setvalItem(qint32 i_valItem, qint32 dataIndex)
{
    item(dataIndex).id = i_valItem;
}

qint32 clsSlot::getslotCnt(qint32 curItemCnt) const
{
    return qint32(item(curItemCnt).slotList.size());
}

QString clsSlot::getcrsCode(qint32 curItemCnt, qint32 curDataCnt) const
{
    return slot(curItemCnt, curDataCnt).crsCode;
}

QString clsSlot::getstfUsername(qint32 curItemCnt, qint32 curDataCnt) const
{
    return slot(curItemCnt, curDataCnt).staffNums.join(',');
}

qint32 clsSlot::getstfId(qint32 curItemCnt, qint32 curDataCnt) const
{
    const Slot& s = slot(curItemCnt, curDataCnt);
    return s.staffIds.isEmpty() ? 0 : s.staffIds.first();
}

qint32 clsSlot::getsbjSlotId(qint32 curItemCnt, qint32 curDataCnt) const
{
    return slot(curItemCnt, curDataCnt).slotId;
}

qint32 clsSlot::getdayIndex(qint32 curItemCnt, qint32 curDataCnt) const
{
    return slot(curItemCnt, curDataCnt).dayIndex;
}

qint32 clsSlot::getstartIndex(qint32 curItemCnt, qint32 curDataCnt) const
{
    return slot(curItemCnt, curDataCnt).startIndex;
}

qint32 clsSlot::getendIndex(qint32 curItemCnt, qint32 curDataCnt) const
{
    return slot(curItemCnt, curDataCnt).endIndex;
}

QString clsSlot::getslotString(qint32 curItemCnt, qint32 curDataCnt) const
{
    return slot(curItemCnt, curDataCnt).slotString;
}

qint32 clsSlot::getcgId(qint32 curItemCnt, qint32 curDataCnt) const
{
    return slot(curItemCnt, curDataCnt).cgId;
}

qint32 clsSlot::getcolourId(qint32 curItemCnt, qint32 curDataCnt) const
{
    return slot(curItemCnt, curDataCnt).colourId;
}

qint32 clsSlot::getvalItem(qint32 curItemCnt) const
{
    return item(curItemCnt).id;
}

QString clsSlot::getcatItem(qint32 curItemCnt) const
{
    return item(curItemCnt).category;
}

qint32 clsSlot::getslotLevel(qint32 curItemCnt, qint32 curDataCnt) const
{
    return slot(curItemCnt, curDataCnt).level;
}

QString clsSlot::getstfFullNameForStfId(qint32 stfId) const
{
    RowSet rows = run(QStringLiteral("select Name from Staff where Staff_ID = %1").arg(stfId));
    return rows.eof() ? QString() : rows.text(QStringLiteral("Name"));
}

void clsSlot::setslotLevel(qint32 curItemCnt, qint32 curDataCnt, qint32 i_slotLevel)
{
    slot(curItemCnt, curDataCnt).level = i_slotLevel;
}

void clsSlot::setSlotDtl()
{
    doGetMaxCount();
    for (Item& it : m_items) {
        it.slotList.clear();
        it.slotList.reserve(m_bounds.slotsPerItem);
    }
    m_colourCounter = 0;
    for (qint32 i = 1; i <= itemCnt(); ++i)
        doLoadItemSlots(i);
}

void clsSlot::setslotString(qint32 curItemCnt, qint32 curDataCnt)
{
    const QString category = item(curItemCnt).category;
    Slot& s = slot(curItemCnt, curDataCnt);
    QString text = "T:" + s.instrType + s.ptString + ' ';
    if (category != QLatin1String("C"))
        text += "C:" + s.crsCode + ' ';
    if (category != QLatin1String("L") && !s.staffNums.isEmpty())
        text += "S:" + s.staffNums.join(',') + ' ';
    if (category != QLatin1String("G") && !s.grpNames.isEmpty())
        text += "G:" + s.grpNames.join(',') + ' ';
    if (category != QLatin1String("R") && !s.roomNames.isEmpty())
        text += "R:" + s.roomNames.join(',') + ' ';
    s.slotString = text;
}

// The bounds only size the tables beforehand; the tables still grow when another user adds rows
// between these queries and the loads.
void clsSlot::doGetMaxCount()
{
    m_bounds = Bounds();
    for (const CategoryLink& link : kLinks) {
        QStringList ids;
        for (const Item& it : std::as_const(m_items))
            if (it.category == QLatin1String(link.category))
                ids << QString::number(it.id);
        if (ids.isEmpty())
            continue;
        const QString list = ids.join(',');
        const QString table = QString::fromLatin1(link.table);
        const QString column = QString::fromLatin1(link.idColumn);
        m_bounds.slotsPerItem = std::max(m_bounds.slotsPerItem, getMaxNoOfSlot(table, column, list));
        m_bounds.staffPerSlot =
            std::max(m_bounds.staffPerSlot, getMaxNoOfItem(QStringLiteral("Slot_Staff"),
                                                           QStringLiteral("staff_id"), table, column, list));
        m_bounds.groupsPerSlot =
            std::max(m_bounds.groupsPerSlot, getMaxNoOfItem(QStringLiteral("Slot_Grp"),
                                                            QStringLiteral("grp_id"), table, column, list));
        m_bounds.roomsPerSlot =
            std::max(m_bounds.roomsPerSlot, getMaxNoOfItem(QStringLiteral("Slot_Room"),
                                                           QStringLiteral("room_id"), table, column, list));
    }
}

qint32 clsSlot::getMaxNoOfSlot(const QString& linkTable, const QString& idColumn, const QString& ids) const
{
    return firstInt(
        QStringLiteral("select count(SbjSlot_ID) as maxnoofslot from %1 where %2 in (%3) group by %2 "
                       "order by maxnoofslot desc")
            .arg(linkTable, idColumn, ids),
        QStringLiteral("maxnoofslot"));
}

qint32 clsSlot::getMaxNoOfItem(const QString& memberTable, const QString& memberColumn,
                               const QString& linkTable, const QString& idColumn, const QString& ids) const
{
    return firstInt(
        QStringLiteral("select count(%2) as maxNoOfItem from %1 where SbjSlot_ID in (select SbjSlot_ID "
                       "from %3 where %4 in (%5)) group by SbjSlot_ID order by maxNoOfItem desc")
            .arg(memberTable, memberColumn, linkTable, idColumn, ids),
        QStringLiteral("maxNoOfItem"));
}

void clsSlot::doLoadItemSlots(qint32 itemNo)
{
    Item& it = item(itemNo);
    RowSet rows = run(getSlotSQL(it));
    for (; !rows.eof(); rows.moveNext()) {
        Slot s;
        s.crsId = qint32(rows.field(QStringLiteral("sbj_id")).toLongLong());
        s.crsCode = rows.text(QStringLiteral("Sbj_Code"));
        s.slotId = qint32(rows.field(QStringLiteral("SbjSlot_ID")).toLongLong());
        s.dayIndex = qint32(rows.field(QStringLiteral("DayIndex")).toLongLong());
        s.startIndex = qint32(rows.field(QStringLiteral("StartIndex")).toLongLong());
        s.endIndex = qint32(rows.field(QStringLiteral("EndIndex")).toLongLong());
        s.instrType = rows.text(QStringLiteral("itType"));
        s.weight = rows.field(QStringLiteral("ssWeight")).toFloat();
        s.slotLength = qint32(rows.field(QStringLiteral("slotLength")).toLongLong());
        s.staffIds.reserve(m_bounds.staffPerSlot);
        s.grpIds.reserve(m_bounds.groupsPerSlot);
        s.roomIds.reserve(m_bounds.roomsPerSlot);
        setSlotMembers(s);
        it.slotList << s;
        const qint32 slotNo = qint32(it.slotList.size());
        setcolourId(itemNo, slotNo);
        if (it.category == QLatin1String("L"))
            setPTString(it.slotList.last(), it.id);
        setslotString(itemNo, slotNo);
    }
}

// Slots with the same staff and groups as an earlier slot of the item share its colour; otherwise
// the next colour of the model's counter, which serves all items.
void clsSlot::setcolourId(qint32 itemNo, qint32 slotNo)
{
    if (m_colourCounter == kColourCount)
        m_colourCounter = 0;
    Slot& b = slot(itemNo, slotNo);
    const QVector<Slot>& earlier = item(itemNo).slotList;
    for (qint32 k = 0; k < slotNo - 1; ++k) {
        const Slot& other = earlier[k];
        if (other.staffIds.size() == b.staffIds.size() && other.grpIds.size() == b.grpIds.size() &&
            containsAll(other.staffIds, b.staffIds) && containsAll(other.grpIds, b.grpIds)) {
            b.colourId = other.colourId;
            return;
        }
    }
    b.colourId = ++m_colourCounter;
}

qint32 clsSlot::getcgIdForSlot(qint32 slotId) const
{
    return firstInt(
        QStringLiteral("select cgsscgId from aCrsGrpSlotSbj where cgssSlotSbjId = %1 order by cgsscgId")
            .arg(slotId),
        QStringLiteral("cgsscgId"));
}

void clsSlot::setSlotMembers(Slot& s) const
{
    RowSet staff =
        run(QStringLiteral("select Staff.Staff_ID, Staff_Num from Staff, Slot_Staff where Staff.Staff_ID "
                           "= Slot_Staff.Staff_ID and Slot_Staff.SbjSlot_ID = %1")
                .arg(s.slotId));
    for (; !staff.eof(); staff.moveNext()) {
        s.staffIds << qint32(staff.field(QStringLiteral("Staff_ID")).toLongLong());
        s.staffNums << staff.text(QStringLiteral("Staff_Num"));
    }
    RowSet groups = run(QStringLiteral("select Grp, Grp.Grp_ID from Grp, Slot_Grp where Grp.Grp_ID = "
                                       "Slot_Grp.Grp_ID and Slot_Grp.SbjSlot_ID = %1")
                            .arg(s.slotId));
    for (; !groups.eof(); groups.moveNext()) {
        s.grpIds << qint32(groups.field(QStringLiteral("Grp_ID")).toLongLong());
        s.grpNames << groups.text(QStringLiteral("Grp"));
    }
    RowSet rooms = run(QStringLiteral("select Room, Room.Room_ID from Room, Slot_Room where Room.Room_ID = "
                                      "Slot_Room.Room_ID and Slot_Room.SbjSlot_ID = %1")
                           .arg(s.slotId));
    for (; !rooms.eof(); rooms.moveNext()) {
        s.roomIds << qint32(rooms.field(QStringLiteral("Room_ID")).toLongLong());
        s.roomNames << rooms.text(QStringLiteral("Room"));
    }
}

// " (PT)" when the staff member teaches every hour of the slot part-time, " (PTn)" for n such
// hours, nothing for none.
void clsSlot::setPTString(Slot& s, qint32 staffId) const
{
    const qint32 count = firstInt(QStringLiteral("select count(ptsSlotPos) as noOfPTSlot from aPTSlot where "
                                                 "ptsSlotSbjId = %1 and ptsStaffId = %2")
                                      .arg(s.slotId)
                                      .arg(staffId),
                                  QStringLiteral("noOfPTSlot"));
    if (count == s.slotLength)
        s.ptString = QStringLiteral(" (PT)");
    else if (count > 0)
        s.ptString = QStringLiteral(" (PT%1)").arg(count);
    else
        s.ptString.clear();
}

// Slots of one item in day order, then by slot id. A slot whose course or instruction type has no
// row is left out by the joins.
QString clsSlot::getSlotSQL(const Item& it) const
{
    QString link, filter;
    const QString id = QString::number(it.id);
    if (it.category == QLatin1String("L")) {
        link = QStringLiteral(", Slot_Staff");
        filter = " and Slot_Staff.SbjSlot_ID = Slot_Sbj.SbjSlot_ID and Slot_Staff.Staff_Id = " + id;
    } else if (it.category == QLatin1String("G")) {
        link = QStringLiteral(", Slot_Grp");
        filter = " and Slot_Grp.SbjSlot_ID = Slot_Sbj.SbjSlot_ID and Slot_Grp.Grp_Id = " + id;
    } else if (it.category == QLatin1String("R")) {
        link = QStringLiteral(", Slot_Room");
        filter = " and Slot_Room.SbjSlot_ID = Slot_Sbj.SbjSlot_ID and Slot_Room.Room_ID = " + id;
    } else if (it.category == QLatin1String("C")) {
        filter = " and qeltest.dbo.subject.Sbj_ID = " + id +
                 " and Slot_Sbj.campus = " + QString::number(gCampusId) +
                 " and Slot_Sbj.faculty = " + QString::number(gFacultyId);
    } else {
        throw QelError(
            5,
            QStringLiteral("Invalid procedure call or argument: no timetable for the item category "
                           "\"%1\".")
                .arg(it.category),
            kSource);
    }
    const QString columns =
        QStringLiteral("ssWeight, itType, Slot_Sbj.SbjSlot_ID, DayIndex, StartIndex, EndIndex, Sbj_Code, "
                       "qeltest.dbo.subject.Sbj_ID");
    return "select " + columns +
           ", EndIndex - StartIndex as slotLength from qeltest.dbo.subject, Slot_Sbj, "
           "aInstructionType" +
           link + " where qeltest.dbo.subject.Sbj_ID = Slot_Sbj.Sbj_ID and itId = ssitId" + filter +
           " group by " + columns + " order by DayIndex, Slot_Sbj.SbjSlot_ID, slotLength desc";
}

const clsSlot::Item& clsSlot::item(qint32 curItemCnt) const
{
    if (curItemCnt < 1 || curItemCnt > itemCnt())
        throw QelError(9, QStringLiteral("Subscript out of range"), kSource);
    return m_items[curItemCnt - 1];
}

clsSlot::Item& clsSlot::item(qint32 curItemCnt)
{
    return const_cast<Item&>(std::as_const(*this).item(curItemCnt));
}

const clsSlot::Slot& clsSlot::slot(qint32 curItemCnt, qint32 curDataCnt) const
{
    const Item& it = item(curItemCnt);
    if (curDataCnt < 1 || curDataCnt > it.slotList.size())
        throw QelError(9, QStringLiteral("Subscript out of range"), kSource);
    return it.slotList[curDataCnt - 1];
}

clsSlot::Slot& clsSlot::slot(qint32 curItemCnt, qint32 curDataCnt)
{
    return const_cast<Slot&>(std::as_const(*this).slot(curItemCnt, curDataCnt));
}
