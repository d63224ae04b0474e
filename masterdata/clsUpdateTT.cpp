/*
 * Keeps a timetable database's instruction types complete. For each required code, addMissingType
 * looks the code up, takes the next free id and inserts the row, all inside one transaction on
 * aInstructionType. A code that is already present leaves the table untouched.
 */
#include "masterdata/clsUpdateTT.h"

#include "common/Numbers.h"
#include "dataaccess/TimetableQuery.h"
#include "dataaccess/TimetableTransaction.h"
#include "dataaccess/modMain.h"

void clsUpdateTT::doUpdateLstofInstructionType()
{
    addMissingType(QStringLiteral("R"), QStringLiteral("Research"));
    addMissingType(QStringLiteral("AD"), QStringLiteral("Administration"));
}

void clsUpdateTT::addMissingType(const QString& type, const QString& description)
{
    TimetableTransaction transaction(QStringLiteral("aInstructionType"));
    // When a row already has the code, the method returns before any insert and without calling
    // commit.
    if (!timetableQuery("Select * from aInstructionType where itType=" + modMain::quoteSql(type)).eof())
        return;
    const qint16 id = getNewitId();
    timetableQuery("Insert into aInstructionType (itId,itType,itDescription) VALUES(" + QString::number(id) +
                   "," + modMain::quoteSql(type) + "," + modMain::quoteSql(description) + ")");
    transaction.commit();
}

qint16 clsUpdateTT::getNewitId()
{
    // modMain::nextId supplies the next itId value, and Numbers::roundToInt16 narrows it to the
    // qint16 that the insert writes.
    return Numbers::roundToInt16(modMain::nextId("aInstructionType", "itId", "NewitId"));
}
