#pragma once

#include <QtGlobal>

class clsSlot;

// Gives every slot of a loaded timetable its stacking level: per item and day, the first slot gets
// level 1 and every later slot the lowest level that no earlier overlapping slot of that day holds.
class clsDisplayTT
{
public:
    // Keeps the model and stores the level of each of its slots through clsSlot::setslotLevel.
    void setslotLevel(clsSlot& model);
    // Does nothing: the mini windows are painted by clsMultiTT.
    void doDisplayTimetable() {}

private:
    // An earlier slot of the item, on the same day, already holds the level and overlaps slot k.
    bool isLevelTaken(qint32 item, qint32 slot, qint32 level) const;

    clsSlot* m_model = nullptr;
};
