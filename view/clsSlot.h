#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// One loaded timetable: a list of items (staff member "L", group "G", room "R" or course "C", each by
// its record id) and, per item, its slots with course, day, periods, instruction type, staff, groups
// and rooms, a colour number and a ready-made slot text. Several items make a composite timetable.
//
// Use: setItemCnt; setcatItem and setvalItem for items 1..n; setSlotDtl once; then the getters.
// Items and slots are numbered from 1. An item or slot number outside the loaded ones raises
// QelError 9. Every statement goes to the timetable database through ModData::getRecordset; a
// failed statement stops the load and reaches the caller. A load sends one slot query per item and
// then, for the slots of all items together, one query per member kind and one for part-time hours
// (more only when the slots are too many for one statement's id list).
class clsSlot
{
public:
    // Sizes the item list afresh (all items empty).
    void setItemCnt(qint32 count);
    void setcatItem(const QString& i_catItem, qint32 dataIndex);
    void setvalItem(qint32 i_valItem, qint32 dataIndex);
    qint32 itemCnt() const { return qint32(m_items.size()); }
    qint32 getslotCnt(qint32 curItemCnt) const;
    QString getcrsCode(qint32 curItemCnt, qint32 curDataCnt) const;
    // The staff numbers of the slot joined by ",".
    QString getstfUsername(qint32 curItemCnt, qint32 curDataCnt) const;
    // The staff id of the slot's first staff member; 0 when it has none.
    qint32 getstfId(qint32 curItemCnt, qint32 curDataCnt) const;
    qint32 getsbjSlotId(qint32 curItemCnt, qint32 curDataCnt) const;
    qint32 getdayIndex(qint32 curItemCnt, qint32 curDataCnt) const;
    qint32 getstartIndex(qint32 curItemCnt, qint32 curDataCnt) const;
    // Exclusive.
    qint32 getendIndex(qint32 curItemCnt, qint32 curDataCnt) const;
    QString getslotString(qint32 curItemCnt, qint32 curDataCnt) const;
    // Never filled: always 0.
    qint32 getcgId(qint32 curItemCnt, qint32 curDataCnt) const;
    // 1..35, an index into the slot palette.
    qint32 getcolourId(qint32 curItemCnt, qint32 curDataCnt) const;
    qint32 getvalItem(qint32 curItemCnt) const;
    QString getcatItem(qint32 curItemCnt) const;
    qint32 getslotLevel(qint32 curItemCnt, qint32 curDataCnt) const;
    // Name of the Staff row with that id; empty when there is none.
    QString getstfFullNameForStfId(qint32 stfId) const;
    void setslotLevel(qint32 curItemCnt, qint32 curDataCnt, qint32 i_slotLevel);
    // Loads every item's slots with members, colours, part-time suffixes and slot texts.
    void setSlotDtl();
    // (Re)builds the slot text of one slot from its loaded fields.
    void setslotString(qint32 curItemCnt, qint32 curDataCnt);

    // The colour numbers run 1..kColourCount and then start again at 1.
    static constexpr qint32 kColourCount = 35;
    // Slot ids listed in one member query at most; more slots take further statements.
    static constexpr qint32 kSlotIdsPerStatement = 1000;

private:
    struct Slot {
        qint32 crsId = 0;
        QString crsCode;
        qint32 slotId = 0;
        qint32 dayIndex = 0;
        qint32 startIndex = 0;
        qint32 endIndex = 0;
        qint32 slotLength = 0;
        float weight = 0;
        QString instrType;
        QVector<qint32> staffIds;
        QStringList staffNums;
        QVector<qint32> grpIds;
        QStringList grpNames;
        QVector<qint32> roomIds;
        QStringList roomNames;
        QString ptString;
        qint32 colourId = 0;
        QString slotString;
        qint32 level = 0;
        qint32 cgId = 0;
    };
    struct Item {
        QString category;
        qint32 id = 0;
        QVector<Slot> slotList;
    };

    void doLoadItemSlots(qint32 item);
    void setcolourId(qint32 item, qint32 slot);
    qint32 getcgIdForSlot(qint32 slotId) const;
    void setSlotMembers();
    void setPTString();
    QString getSlotSQL(const Item& item) const;

    const Item& item(qint32 curItemCnt) const;
    Item& item(qint32 curItemCnt);
    const Slot& slot(qint32 curItemCnt, qint32 curDataCnt) const;
    Slot& slot(qint32 curItemCnt, qint32 curDataCnt);

    QVector<Item> m_items;
    qint32 m_colourCounter = 0;
};
