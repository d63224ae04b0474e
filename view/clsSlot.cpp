/*
 * Loads and holds the slots of a composite timetable, reached through 1-based item and slot
 * numbers. setSlotDtl empties every item's slot list and runs one slot query per item, built by
 * getSlotSQL. It then fills in staff, groups and rooms for all slots at once, adds part-time
 * suffixes to staff items, and last gives each slot a colour and a slot text. That order is needed
 * because colours compare members and texts include members and suffixes. item and slot turn
 * 1-based numbers into vector indices and raise QelError 9 outside the loaded range, and idLists
 * splits long id lists so that each statement stays bounded.
 */
#include "view/clsSlot.h"

#include <QHash>
#include <QPair>
#include <algorithm>

#include "common/LoginState.h"
#include "dataaccess/ModData.h"
#include "platform/QelError.h"

namespace
{

const QString kSource = QStringLiteral("clsSlot");

RowSet run(const QString& statement)
{
    // The statement is stored in the global gSQL, so after a call gSQL holds the last statement
    // sent from this file.
    gSQL = statement;
    return ModData::getRecordset(gSQL);
}

qint32 firstInt(const QString& statement, const QString& column)
{
    RowSet rows = run(statement);
    // Only the first row is read; no rows gives 0, the same as a stored 0.
    return rows.eof() ? 0 : qint32(rows.field(column).toLongLong());
}

// The ids, ascending and each once, as comma-separated lists of at most kSlotIdsPerStatement ids:
// the statement text stays a few kilobytes however large the composite.
QStringList idLists(QList<qint32> ids)
{
    // Sorting and removing duplicates makes each id appear once, even when a slot belongs to
    // several items. For example, 2500 distinct ids give three lists of 1000, 1000 and 500 ids.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    QStringList lists;
    for (qsizetype i = 0; i < ids.size(); i += clsSlot::kSlotIdsPerStatement) {
        QStringList part;
        for (qsizetype k = i; k < std::min(ids.size(), i + clsSlot::kSlotIdsPerStatement); ++k)
            part << QString::number(ids[k]);
        lists << part.join(',');
    }
    return lists;
}

// Every entry of `part` is among the entries of `whole`.
bool containsAll(const QVector<qint32>& whole, const QVector<qint32>& part)
{
    // setcolourId calls this together with a size check. For lists without repeats, equal size
    // plus containment means the same set in any order, so {4,7} matches {7,4}.
    return std::all_of(part.cbegin(), part.cend(), [&](qint32 id) { return whole.contains(id); });
}

} // namespace

void clsSlot::setItemCnt(qint32 count)
{
    // A count of 0 is allowed and gives a model with no items.
    if (count < 0)
        throw QelError(9, QStringLiteral("Subscript out of range"), kSource);
    // Replacing the vector drops every earlier item together with its category, id and slots.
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
    // Only the first member in link-row order is returned; all of them are joined in
    // getstfUsername.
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
    // The id is formatted as a number, so it needs no quoting; only the first matching row is
    // read.
    RowSet rows = run(QStringLiteral("select Name from Staff where Staff_ID = %1").arg(stfId));
    return rows.eof() ? QString() : rows.text(QStringLiteral("Name"));
}

void clsSlot::setslotLevel(qint32 curItemCnt, qint32 curDataCnt, qint32 i_slotLevel)
{
    slot(curItemCnt, curDataCnt).level = i_slotLevel;
}

// The slots of every item first, then the members and part-time hours of all of them at once; the
// colours and texts need the members, and the colour counter runs through the items in order.
void clsSlot::setSlotDtl()
{
    // Clearing first makes a second setSlotDtl on the same items reload the slots rather than
    // append them.
    for (Item& it : m_items)
        it.slotList.clear();
    // The counter restarts, so each load numbers its colours from 1 whatever earlier loads did.
    m_colourCounter = 0;
    for (qint32 i = 1; i <= itemCnt(); ++i)
        doLoadItemSlots(i);
    // Members must be in place before setcolourId compares staff and group ids. Both members and
    // part-time suffixes must be set before setslotString writes them into the text.
    setSlotMembers();
    setPTString();
    for (qint32 i = 1; i <= itemCnt(); ++i) {
        for (qint32 k = 1; k <= getslotCnt(i); ++k) {
            setcolourId(i, k);
            setslotString(i, k);
        }
    }
}

void clsSlot::setslotString(qint32 curItemCnt, qint32 curDataCnt)
{
    const QString category = item(curItemCnt).category;
    Slot& s = slot(curItemCnt, curDataCnt);
    // Example: a staff item's slot with instruction type Lec, suffix " (PT2)", course ABC, group
    // G1 and room R1 gives "T:Lec (PT2) C:ABC G:G1 R:R1 ". The part for the item's own category is
    // left out, and an empty member list adds nothing.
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

void clsSlot::doLoadItemSlots(qint32 itemNo)
{
    Item& it = item(itemNo);
    // Rows are appended in the query's order (day, then slot id, then longer first), and that
    // order becomes the slot numbering that levels and colours work on.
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
        it.slotList << s;
    }
}

// Slots with the same staff and groups as an earlier slot of the item share its colour; otherwise
// the next colour of the model's counter, which serves all items.
void clsSlot::setcolourId(qint32 itemNo, qint32 slotNo)
{
    // The wrap check comes before the increment, so numbers stay in 1..kColourCount: after 35 the
    // counter drops to 0 and the next new colour is 1. The check also runs for a slot that then
    // reuses an earlier colour.
    if (m_colourCounter == kColourCount)
        m_colourCounter = 0;
    Slot& b = slot(itemNo, slotNo);
    const QVector<Slot>& earlier = item(itemNo).slotList;
    // Only earlier slots of the same item are compared, and the first match supplies the colour,
    // so slots in different items never share a colour this way.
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
    // The lowest matching cgsscgId, or 0 when the slot has no row.
    return firstInt(
        QStringLiteral("select cgsscgId from aCrsGrpSlotSbj where cgssSlotSbjId = %1 order by cgsscgId")
            .arg(slotId),
        QStringLiteral("cgsscgId"));
}

// Staff, groups and rooms of every loaded slot, one query per kind. A slot in several items of a
// composite gets its members in each. The link table leads the join, so that each slot's members
// come in the order its own query on the slot id gives them: the order of the link rows.
void clsSlot::setSlotMembers()
{
    struct MemberKind {
        const char* select;
        const char* idColumn;
        const char* nameColumn;
        // Pointers to members let the one loop below fill staffIds/staffNums, grpIds/grpNames or
        // roomIds/roomNames.
        QVector<qint32> Slot::*ids;
        QStringList Slot::*names;
    };
    static const MemberKind kinds[] = {
        {"select straight_join Slot_Staff.SbjSlot_ID, Staff.Staff_ID, Staff_Num from Slot_Staff, Staff where "
         "Staff.Staff_ID = Slot_Staff.Staff_ID and Slot_Staff.SbjSlot_ID in (%1)",
         "Staff_ID", "Staff_Num", &Slot::staffIds, &Slot::staffNums},
        {"select straight_join Slot_Grp.SbjSlot_ID, Grp, Grp.Grp_ID from Slot_Grp, Grp where Grp.Grp_ID = "
         "Slot_Grp.Grp_ID and Slot_Grp.SbjSlot_ID in (%1)",
         "Grp_ID", "Grp", &Slot::grpIds, &Slot::grpNames},
        {"select straight_join Slot_Room.SbjSlot_ID, Room, Room.Room_ID from Slot_Room, Room where "
         "Room.Room_ID = Slot_Room.Room_ID and Slot_Room.SbjSlot_ID in (%1)",
         "Room_ID", "Room", &Slot::roomIds, &Slot::roomNames},
    };
    // A slot id can occur in several items, so each key maps to every copy of that slot. The
    // pointers stay valid because no slot list changes size in this function.
    QHash<qint32, QVector<Slot*>> bySlotId;
    for (Item& it : m_items)
        for (Slot& s : it.slotList)
            bySlotId[s.slotId] << &s;
    const QStringList lists = idLists(bySlotId.keys());
    for (const MemberKind& kind : kinds) {
        for (const QString& list : lists) {
            // One statement per kind and id list; each row adds one member to every copy of its
            // slot.
            RowSet rows = run(QString::fromLatin1(kind.select).arg(list));
            for (; !rows.eof(); rows.moveNext()) {
                const qint32 slotId = qint32(rows.field(QStringLiteral("SbjSlot_ID")).toLongLong());
                const qint32 id = qint32(rows.field(QString::fromLatin1(kind.idColumn)).toLongLong());
                const QString name = rows.text(QString::fromLatin1(kind.nameColumn));
                // value() gives an empty list for a slot id that was not loaded, so such rows add
                // nothing.
                for (Slot* s : bySlotId.value(slotId)) {
                    (s->*kind.ids) << id;
                    (s->*kind.names) << name;
                }
            }
        }
    }
}

// The part-time suffix of the slots of staff items: " (PT)" when the staff member teaches every
// hour of the slot part-time, " (PTn)" for n such hours, nothing for none. One query counts the
// part-time hours of every staff member in those slots.
void clsSlot::setPTString()
{
    // Only staff items get suffixes, so only their slot ids are queried. With no staff items,
    // idLists gives no lists and no statement is sent.
    QList<qint32> slotIds;
    for (const Item& it : std::as_const(m_items))
        if (it.category == QLatin1String("L"))
            for (const Slot& s : it.slotList)
                slotIds << s.slotId;
    QHash<QPair<qint32, qint32>, qint32> hours; // (slot id, staff id) -> part-time hours
    for (const QString& list : idLists(slotIds)) {
        RowSet rows =
            run(QStringLiteral("select ptsSlotSbjId, ptsStaffId, count(ptsSlotPos) as noOfPTSlot from "
                               "aPTSlot where ptsSlotSbjId in (%1) group by ptsSlotSbjId, ptsStaffId")
                    .arg(list));
        for (; !rows.eof(); rows.moveNext())
            hours.insert({qint32(rows.field(QStringLiteral("ptsSlotSbjId")).toLongLong()),
                          qint32(rows.field(QStringLiteral("ptsStaffId")).toLongLong())},
                         qint32(rows.field(QStringLiteral("noOfPTSlot")).toLongLong()));
    }
    for (Item& it : m_items) {
        if (it.category != QLatin1String("L"))
            continue;
        for (Slot& s : it.slotList) {
            // The count is looked up for the item's own staff id, and a missing pair gives 0.
            // Example with slotLength 3: 3 hours give " (PT)", 2 give " (PT2)" and none clears the
            // suffix.
            const qint32 count = hours.value({s.slotId, it.id});
            if (count == s.slotLength)
                s.ptString = QStringLiteral(" (PT)");
            else if (count > 0)
                s.ptString = QStringLiteral(" (PT%1)").arg(count);
            else
                s.ptString.clear();
        }
    }
}

// Slots of one item in day order, then by slot id. A slot whose course or instruction type has no
// row is left out by the joins.
QString clsSlot::getSlotSQL(const Item& it) const
{
    QString link, filter;
    const QString id = QString::number(it.id);
    // The category picks the link table to join and the id to filter on. A course item is filtered
    // on the subject id and on the login's campus and faculty instead.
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
        // Any other category, an empty one included, stops the load with QelError 5, which names
        // the category.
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
    // Grouping on every selected column leaves one row per distinct combination of them.
    // slotLength is EndIndex minus StartIndex, which treats EndIndex as exclusive.
    return "select " + columns +
           ", EndIndex - StartIndex as slotLength from qeltest.dbo.subject, Slot_Sbj, "
           "aInstructionType" +
           link + " where qeltest.dbo.subject.Sbj_ID = Slot_Sbj.Sbj_ID and itId = ssitId" + filter +
           " group by " + columns + " order by DayIndex, Slot_Sbj.SbjSlot_ID, slotLength desc";
}

const clsSlot::Item& clsSlot::item(qint32 curItemCnt) const
{
    // Numbers are 1-based, so item 1 is m_items[0]; 0 or a number above itemCnt raises QelError 9.
    if (curItemCnt < 1 || curItemCnt > itemCnt())
        throw QelError(9, QStringLiteral("Subscript out of range"), kSource);
    return m_items[curItemCnt - 1];
}

clsSlot::Item& clsSlot::item(qint32 curItemCnt)
{
    // The non-const form calls the const one, so the bounds check exists only once.
    return const_cast<Item&>(std::as_const(*this).item(curItemCnt));
}

const clsSlot::Slot& clsSlot::slot(qint32 curItemCnt, qint32 curDataCnt) const
{
    const Item& it = item(curItemCnt);
    // The item is checked first, so a bad item number raises before the slot number is looked at.
    if (curDataCnt < 1 || curDataCnt > it.slotList.size())
        throw QelError(9, QStringLiteral("Subscript out of range"), kSource);
    return it.slotList[curDataCnt - 1];
}

clsSlot::Slot& clsSlot::slot(qint32 curItemCnt, qint32 curDataCnt)
{
    return const_cast<Slot&>(std::as_const(*this).slot(curItemCnt, curDataCnt));
}
