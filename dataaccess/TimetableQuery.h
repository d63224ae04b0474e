#pragma once

#include "dataaccess/ModData.h"

// One statement of the master-data classes and windows on the current timetable database, its text
// first stored in gSQL as every statement's is.
inline RowSet timetableQuery(const QString& statement)
{
    gSQL = statement;
    return ModData::getRecordset(gSQL);
}
