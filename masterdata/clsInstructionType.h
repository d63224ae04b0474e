#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

// The instruction types of the timetable database (table aInstructionType, one list for every
// campus and faculty), loaded by code. A failing statement raises to the caller.
class clsInstructionType
{
public:
    qint16 itCnt() const { return m_itCnt; }
    void setitCnt(qint16 count) { m_itCnt = count; }
    // Row i, 1 to itCnt; a NULL code or description reads as empty.
    qint16 getitId(int i) const;
    QString getitType(int i) const;
    QString getitDescription(int i) const;
    void setDataInstructionType();

private:
    QVector<qint16> m_itId;
    QVector<QString> m_itType;
    QVector<QString> m_itDescription;
    qint16 m_itCnt = 0;
};
