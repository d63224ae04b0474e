#pragma once

#include <QtGlobal>

// Notes of the mini timetables: a count of items and an operation that does nothing yet. Nothing
// in the program creates one.
class clsNotes
{
public:
    qint16 itemCnt() const { return m_itemCnt; }
    void setitemCnt(qint16 vNewValue) { m_itemCnt = vNewValue; }
    // Does nothing.
    void setNotes() {}

private:
    qint16 m_itemCnt = 0;
};
