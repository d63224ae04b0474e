#pragma once

#include <QString>
#include <QtGlobal>

// Upkeep of a timetable database's instruction types: adds "R" (Research) and "AD"
// (Administration) when they are missing.
class clsUpdateTT
{
public:
    void doUpdateLstofInstructionType();

private:
    // Adds the type unless a row has its code; the test, the new id and the insert run under one
    // lock, so that two clients opening at once add it once.
    void addMissingType(const QString& type, const QString& description);
    qint16 getNewitId();
};
