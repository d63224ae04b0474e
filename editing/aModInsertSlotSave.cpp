// The slot store: one slot record written as a new slot or over a stored one, in one transaction.
#include <QScopeGuard>
#include <map>

#include "common/LoginState.h"
#include "dataaccess/ModData.h"
#include "dataaccess/TimetableTransaction.h"
#include "dataaccess/modMain.h"
#include "editing/EditState.h"
#include "editing/aModInsertSlot.h"
#include "editing/amodCrsGrp.h"
#include "platform/QelError.h"
#include "view/MainWindowState.h"

namespace
{
QString number(qint64 value)
{
    return QString::number(value);
}

RowSet query(const QString& statement)
{
    gSQL = statement;
    return ModData::getRecordset(gSQL);
}

// The database server's current date and time, as the text the audit reads back.
const QString kServerNow = QStringLiteral("date_format(now(), '%Y-%m-%d %H:%i:%s')");

// A column of the slot row and the SQL value a save writes to it.
struct SlotValue {
    QString column;
    QString value;
};

// The values every save writes to the slot row; a new slot gets the further ones of newSlotValues.
QVector<SlotValue> savedValues(const SlotRecord& record, qint32 crsId, qint16 typeId)
{
    return {{"Sbj_ID", number(crsId)},
            {"DayIndex", number(record.dayIndex)},
            {"StartIndex", number(record.startIndex)},
            {"EndIndex", number(record.endIndex)},
            {"ssWeight", QString::number(double(record.weight), 'g', 9)},
            {"ssitId", number(typeId)},
            {"ssusIdModified", number(gUserStaffId)},
            {"ssDateModified", kServerNow}};
}

QVector<SlotValue> newSlotValues()
{
    return {{"Status", "0"},         {"ssusIdcreate", number(gUserStaffId)}, {"ssDatecreate", kServerNow},
            {"sesi", number(gSesi)}, {"campus", number(gCampusId)},          {"faculty", number(gFacultyId)}};
}

qint32 insertSlotRow(const SlotRecord& record, qint32 crsId, qint16 typeId)
{
    QStringList columns;
    QStringList values;
    for (const SlotValue& v : savedValues(record, crsId, typeId) + newSlotValues()) {
        columns << v.column;
        values << v.value;
    }
    query("insert into Slot_Sbj (" + columns.join(", ") + ") values (" + values.join(", ") + ")");
    // The id the server generated for this insert on this connection, whatever other clients insert.
    return query(QStringLiteral("select last_insert_id() as newSlotId")).field("newSlotId").toInt();
}

void updateSlotRow(qint32 slotId, const SlotRecord& record, qint32 crsId, qint16 typeId)
{
    const qint16 oldLength = aModInsertSlot::getSlotLength(slotId);
    const qint16 newLength = qint16(record.endIndex - record.startIndex);
    // Hours beyond the new length lose their part-time marks; the first newLength stay by position.
    if (oldLength > newLength)
        query("delete aPTSlot from aPTSlot inner join Slot_Staff on Slot_Staff.SbjSlot_ID = "
              "aPTSlot.ptsSlotSbjId "
              "and Slot_Staff.Staff_ID = aPTSlot.ptsStaffId where aPTSlot.ptsSlotSbjId = " +
              number(slotId) + " and aPTSlot.ptsSlotPos > " + number(newLength) +
              " and aPTSlot.ptsSlotPos <= " + number(oldLength));
    for (const char* link : {"Slot_Staff", "Slot_Room", "Slot_Grp"})
        query(QStringLiteral("delete from ") + QLatin1String(link) + " where SbjSlot_ID = " + number(slotId));
    amodCrsGrp::doRemoveCrsGrpOfSlot(slotId, true);
    QStringList assignments;
    for (const SlotValue& v : savedValues(record, crsId, typeId))
        assignments << v.column + " = " + v.value;
    query("update Slot_Sbj set " + assignments.join(", ") + " where SbjSlot_ID = " + number(slotId));
}

// One multi-row insert of the slot's link rows; nothing when there are none.
void insertLinks(const QString& table, const QString& columns, const QStringList& rows)
{
    if (!rows.isEmpty())
        query("insert into " + table + " (" + columns + ") values (" + rows.join("), (") + ")");
}

void insertMembers(const SlotRecord& record, qint32 slotId)
{
    const QString slot = number(slotId);
    QStringList staff;
    qint32 sstId = record.staffNums.isEmpty() ? 0 : aModInsertSlot::getNewSstId();
    for (const QString& staffNum : record.staffNums)
        staff << modMain::quoteSql(number(sstId++)) + ", " + slot + ", " +
                     number(aModInsertSlot::storedMemberId(aModInsertSlot::Member::Staff, staffNum)) +
                     ", 'FULL'";
    insertLinks("Slot_Staff", "sstId, SbjSlot_ID, Staff_ID, sstNoOfWeek", staff);
    QStringList groups;
    for (const QString& group : record.grps)
        groups << slot + ", " + number(aModInsertSlot::storedMemberId(aModInsertSlot::Member::Group, group));
    insertLinks("Slot_Grp", "SbjSlot_ID, Grp_ID", groups);
    QStringList rooms;
    for (const QString& room : record.rooms)
        rooms << slot + ", " + number(aModInsertSlot::storedMemberId(aModInsertSlot::Member::Room, room));
    insertLinks("Slot_Room", "SbjSlot_ID, Room_ID", rooms);
}

// The writes of one save inside its transaction; the record as stored (with its id).
SlotRecord store(const SlotRecord& record)
{
    // Details kept for course groups that a failed save did not create again must not reach the
    // next save: the transaction takes back their deletion.
    const auto forgetSavedDetails = qScopeGuard([] { gSavedCrsGrp.clear(); });
    const qint32 crsId = aModInsertSlot::storedMemberId(aModInsertSlot::Member::Course, record.crsCode);
    const qint16 typeId = aModInsertSlot::getInstructionTypeId(record.instrType);
    SlotRecord saved = record;
    if (saved.slotId == 0) {
        saved.slotId = insertSlotRow(saved, crsId, typeId);
    } else {
        aModInsertSlot::lockStoredSlot(saved.slotId);
        updateSlotRow(saved.slotId, saved, crsId, typeId);
    }
    amodCrsGrp::doInsertCrsGrpForSlot(saved);
    insertMembers(saved, saved.slotId);
    return saved;
}

// The save under the slot locks, after the clash check when one is asked for (item and kind then
// set); false, with nothing written, when that check found a clash the user has not accepted.
bool save(SlotRecord& record, QString* item, QString* kind)
{
    SlotRecord saved;
    bool clash = false;
    TimetableTransaction::run(aModInsertSlot::slotLocks(), aModInsertSlot::slotBusyText(), [&] {
        clash = item && !gAcceptClash && aModInsertSlot::isSlotClash(record, *item, *kind);
        if (!clash)
            saved = store(record);
    });
    if (clash)
        return false;
    record.slotId = saved.slotId;
    MainWindowState::setCurrentSlotId(saved.slotId);
    return true;
}
} // namespace

namespace aModInsertSlot
{

QStringList slotLocks()
{
    // Slot_Sbj stands for the slots of the timetable database; the other two draw ids.
    return {QStringLiteral("Slot_Sbj"), QStringLiteral("Slot_Staff"), QStringLiteral("aCourseGroup")};
}

QString slotBusyText()
{
    return QStringLiteral("Another user was changing the same slot at the same moment, so nothing was "
                          "changed. Please try again.");
}

void lockStoredSlot(qint32 slotId)
{
    if (query("select SbjSlot_ID from Slot_Sbj where SbjSlot_ID = " + number(slotId) + " for update").eof())
        throw QelError(-1,
                       QStringLiteral("This slot no longer exists: another user has removed it. Nothing was "
                                      "saved."),
                       QStringLiteral("doSaveSlot"));
}

qint32 storedMemberId(Member kind, const QString& name)
{
    struct Lookup {
        qint32 (*id)(const QString&);
        const char* noun;
    };
    static const std::map<Member, Lookup> lookups = {{Member::Course, {modMain::getCourseId, "course"}},
                                                     {Member::Staff, {modMain::getStaffId, "staff member"}},
                                                     {Member::Group, {modMain::getGroupId, "group"}},
                                                     {Member::Room, {modMain::getRoomId, "room"}}};
    const Lookup& lookup = lookups.at(kind);
    const qint32 id = lookup.id(name);
    if (id == 0)
        throw QelError(-1,
                       "The " + QLatin1String(lookup.noun) + " \"" + name +
                           "\" no longer exists: another user has removed it. Nothing was saved.",
                       QStringLiteral("doSaveSlot"));
    return id;
}

void doSaveSlot(SlotRecord& record)
{
    save(record, nullptr, nullptr);
}

bool saveSlotUnlessClash(SlotRecord& record, QString& item, QString& kind)
{
    return save(record, &item, &kind);
}

} // namespace aModInsertSlot
