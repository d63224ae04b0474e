#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

// The staff rows (Slot_Staff) of one staff member with their slot's course, groups, time, rooms,
// instruction type and number of weeks, in the database's order. Rows are numbered 1 to sstCnt().
class clsLectureDuration
{
public:
    qint32 staffId() const { return m_staffId; }
    void setStaffId(qint32 id) { m_staffId = id; }
    qint16 sstCnt() const { return qint16(m_rows.size()); }

    qint32 getsstId(qint16 dataIndex) const { return row(dataIndex).sstId; }
    QString getcrsCode(qint16 dataIndex) const { return row(dataIndex).crsCode; }
    QString getGrp(qint16 dataIndex) const { return row(dataIndex).groups; }
    QString getslot(qint16 dataIndex) const { return row(dataIndex).slotTime; }
    QString getroom(qint16 dataIndex) const { return row(dataIndex).rooms; }
    QString getInstructType(qint16 dataIndex) const { return row(dataIndex).instrType; }
    QString getduration(qint16 dataIndex) const { return row(dataIndex).weeks; }

    // Loads the rows of staffId(); a slot whose instruction type has no row is left out.
    void setDataLectureDuration();
    // Stores the number of weeks ("1" to "15" or "FULL") in that staff row.
    void doUpdateLectureDuration(qint32 sstId, const QString& noOfWeek);

private:
    struct Row {
        qint32 sstId = 0;
        QString crsCode, groups, slotTime, rooms, instrType, weeks;
    };
    const Row& row(qint16 dataIndex) const { return m_rows.at(dataIndex - 1); }
    static QString getSlotRooms(qint32 slotId);
    static QString getSlotTime(qint32 slotId);
    static QString getSlotGroups(qint32 slotId);

    qint32 m_staffId = 0;
    QVector<Row> m_rows;
};
