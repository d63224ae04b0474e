#pragma once

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "common/EventLoopPacer.h"

// The teaching load (ATA) of every full-time and part-time staff member of the login's campus and
// faculty: one row per group of each slot taught, a subtotal row after each staff member. Built
// from the timetable database, transferred into the faculty's workload table ATA_<code>. Traps no
// error: a failing statement reaches the caller.
class clsATA
{
public:
    // One row of the list; a further group row carries only its group and -1 counts, a subtotal
    // row only its sums.
    struct AtaRow {
        qint32 slotId = 0;
        QString staffNumber;
        QString staffName;
        QString staffStatus;
        QString courseCode;
        QString instructType;
        float contactHrs = 0;
        QString group;
        qint16 noOfPTSlot = 0;
        float slotDuration = 0;
    };

    // The per-staff summary: plain properties, and getters of arrays that nothing sizes or fills
    // (any row number is error 9); setDataATA does nothing. Nothing in the program uses them.
    qint32 staffId() const { return m_staffId; }
    void setstaffId(qint32 vNewValue) { m_staffId = vNewValue; }
    qint16 itCnt() const { return m_itCnt; }
    void setitCnt(qint16 vNewValue) { m_itCnt = vNewValue; }
    qint16 fullTimeLoad() const { return m_fullTimeLoad; }
    void setfullTimeLoad(qint16 vNewValue) { m_fullTimeLoad = vNewValue; }
    qint16 partTimeLoad() const { return m_partTimeLoad; }
    void setpartTimeLoad(qint16 vNewValue) { m_partTimeLoad = vNewValue; }
    QString getstaffNo(qint16 dataIndex) const;
    QString getstaffName(qint16 dataIndex) const;
    // Without leading and trailing blanks.
    QString getCourseCode(qint16 dataIndex) const;
    QString getInstructType(qint16 dataIndex) const;
    QString getGrp(qint16 dataIndex) const;
    qint16 getcontactHrs(qint16 dataIndex) const;
    qint16 getFulltime(qint16 dataIndex) const;
    qint16 getPartTime(qint16 dataIndex) const;
    QString getitType(qint16 dataIndex) const;
    qint16 getitTotal(qint16 dataIndex) const;
    void setDataATA();

    // Called with the row number after each row the build adds; the event loop then runs when it
    // has not run for a few hundredths of a second.
    void setProgress(std::function<void(qint32)> progress) { m_progress = std::move(progress); }

    qint32 atCnt() const { return m_atCnt; }
    void setatCnt(qint32 vNewValue) { m_atCnt = vNewValue; }
    qint32 getatSlotId(qint32 dataIndex) const { return row(dataIndex).slotId; }
    QString getatStaffNumber(qint32 dataIndex) const { return row(dataIndex).staffNumber; }
    QString getatStaffName(qint32 dataIndex) const { return row(dataIndex).staffName; }
    QString getatStaffStatus(qint32 dataIndex) const { return row(dataIndex).staffStatus; }
    QString getatCourseCode(qint32 dataIndex) const { return row(dataIndex).courseCode; }
    QString getatInstructType(qint32 dataIndex) const { return row(dataIndex).instructType; }
    float getatContactHrs(qint32 dataIndex) const { return row(dataIndex).contactHrs; }
    QString getatGroup(qint32 dataIndex) const { return row(dataIndex).group; }
    qint16 getatNoOfPTSlot(qint32 dataIndex) const { return row(dataIndex).noOfPTSlot; }
    float getatSlotDuration(qint32 dataIndex) const { return row(dataIndex).slotDuration; }

    void setDataATAallStaff();
    // Replaces the rows of the faculty's ATA_ table by the list, all in one transaction; always 0.
    qint16 doTransferDataATA();
    // The faculty's ATA_ table holds at least one row.
    bool isPrevDataExist() const;

    // A number in its shortest decimal form (3, 1.5).
    static QString numberText(float value);
    // The faculty's workload table, ATA_ followed by the faculty-branch code (checked).
    static QString ataTable();
    // The statements of a transfer of these rows: the delete, then one insert per slot row.
    static QStringList transferStatements(const QVector<AtaRow>& rows, qint32 count);

private:
    friend class clsATAAccess; // tests reach the empty procedure that nothing calls

    // An empty procedure.
    void doNothing();
    const AtaRow& row(qint32 dataIndex) const;
    AtaRow& addRow();
    // Part-time hours per (slot id, staff id) of the faculty's staff, and the faculty's groups of
    // each slot id.
    static QHash<QPair<qint32, qint32>, qint16> getNoOfPTSlots();
    static QHash<qint32, QStringList> getGroupsOfSlots();
    static float getSlotDuration(qint32 staffId, qint32 slotId);

    qint32 m_staffId = 0;
    qint16 m_itCnt = 0;
    qint16 m_fullTimeLoad = 0;
    qint16 m_partTimeLoad = 0;
    QVector<QString> m_sumStaffNo, m_sumStaffName, m_sumCourseCode, m_sumInstructType, m_sumGrp, m_sumItType;
    QVector<qint16> m_sumContactHrs, m_sumFulltime, m_sumPartTime, m_sumItTotal;

    QVector<AtaRow> m_rows;
    qint32 m_atCnt = 0;
    std::function<void(qint32)> m_progress;
    EventLoopPacer m_pacer;
};
