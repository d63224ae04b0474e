#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

// The data of the workload simulation of one staff member: the staff search by weekly contact hours
// of one instruction type, the staff member's teaching items (slots merged by course code, group
// text and instruction type), and the point rules that price one row of teaching, research or
// service. Reads the current timetable database, writes nothing; a failing statement reaches the
// caller. Staff and slot ids are 32-bit.
class clsSimulation
{
public:
    // Operators of the staff search.
    enum Operator : qint16 { Less = 0, Equal = 1, Greater = 2 };

    qint16 staffCnt() const { return m_staffCnt; }
    void setStaffCnt(qint16 count) { m_staffCnt = count; }
    qint32 selstaffId() const { return m_selstaffId; }
    void setSelstaffId(qint32 id) { m_selstaffId = id; }
    qint16 slotCnt() const { return m_slotCnt; }
    void setSlotCnt(qint16 count) { m_slotCnt = count; }

    // Teaching item dataIndex, 1 to slotCnt.
    QString getcrsCode(int dataIndex) const;
    QString getGrp(int dataIndex) const;
    QString getinstrucType(int dataIndex) const;
    qint32 getcontactHrs(int dataIndex) const;
    // Found staff member dataIndex, 1 to staffCnt.
    QString getstaffName(int dataIndex) const;
    qint32 getstaffId(int dataIndex) const;

    // The teaching items of selstaffId.
    void setDataATA();
    // The staff whose hours of the instruction type, summed over their slots, are below (0), equal to
    // (1) or above (2) i_ataNum, by name. Staff without a slot of the type take no part.
    void setDataSearchStaff(const QString& i_itType, qint16 i_operator, qint16 i_ataNum);

    // Points of one teaching and supervision row.
    static float getATAForPengajaran(qint16 contactHrs, const QString& studentLevel, qint16 noOfStudent,
                                     const QString& supervisorLevel, const QString& InstrucType);
    // Points of one research row: projects times the level's factor for a leader ("Ketua") or a
    // member, at most the level's cap.
    static float getATAForResearch(qint16 levelPenyelidikan, qint16 jumlah, const QString& statusAhli);
    // Points of one kind of service.
    static float getATAForKhidmat(qint16 khidmatItem);
    // The cap of the research rows of one level, together; 0 for an unknown level.
    static float researchLevelCap(qint16 levelPenyelidikan);

private:
    int getItemIndex(const QString& crsCode, const QString& grp, const QString& instrucType) const;
    static QString getSlotGrpNames(qint32 slotId);

    qint16 m_staffCnt = 0;
    qint32 m_selstaffId = 0;
    qint16 m_slotCnt = 0;
    QVector<QString> m_staffName;
    QVector<qint32> m_staffId;
    QVector<QString> m_crsCode;
    QVector<QString> m_grp;
    QVector<QString> m_instrucType;
    QVector<qint32> m_contactHrs;
};
