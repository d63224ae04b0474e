// Routines of the transfer that no step of the run calls: most work on the staging database, whose
// change tables carry the names without the faculty's suffix.
#include <functional>
#include <vector>

#include "common/LoginState.h"
#include "dataaccess/ModData.h"
#include "dataaccess/TimetableTransaction.h"
#include "dataaccess/modMain.h"
#include "exchange/clsTransferData.h"
#include "masterdata/clsCourse.h"
#include "platform/QelError.h"
#include "platform/SqlNames.h"

namespace
{
QString number(qint64 value)
{
    return QString::number(value);
}

// The statements of one call on the staging database as one transaction.
void inStagingTransaction(const std::function<void()>& body)
{
    TimetableTransaction transaction({}, TimetableTransaction::Database::Staging);
    body();
    transaction.commit();
}

// A staged change table and the faculty's table of the same rows, with its columns; true marks a
// text column.
struct CopiedTable {
    const char* staged;
    const QString* faculty;
    std::vector<std::pair<const char*, bool>> columns;
};

// A staged value as it goes into the faculty's table: NULL as NULL, text quoted, numbers bare.
QString valueOf(const RowSet& rows, const char* column, bool text)
{
    if (rows.isNull(column))
        return QStringLiteral("NULL");
    return text ? modMain::quoteSql(rows.text(column)) : number(rows.field(column).toLongLong());
}
} // namespace

bool clsTransferData::isCrsOpenForRegInTT(const QString& crsCode, bool inTimetable)
{
    gSQL =
        "select Sbj_Code from qeltest.dbo.subject, Slot_Sbj, Slot_Grp, Grp where qeltest.dbo.subject.Sbj_ID "
        "= Slot_Sbj.Sbj_ID and Slot_Grp.SbjSlot_ID = Slot_Sbj.SbjSlot_ID and Grp.Grp_ID = Slot_Grp.Grp_ID "
        "and "
        "crsOpenForReg = 1 and Sbj_Code = " +
        modMain::quoteSql(crsCode);
    const RowSet rows = inTimetable ? ModData::getRecordset(gSQL) : ModData::getRecordsetCurrent(gSQL);
    return rows.isOpen() && !rows.eof();
}

bool clsTransferData::isCrsGrpExist(qint32 crsId, qint32 grpId)
{
    gSQL =
        "select cgId from aCourseGroup where cgCrsId = " + number(crsId) + " and cgGrpId = " + number(grpId);
    const RowSet rows = ModData::getRecordset(gSQL);
    return rows.isOpen() && !rows.eof();
}

void clsTransferData::doInsertDeletedGrp(const QString& crsCode, qint32 grpId, const QString& grp)
{
    // The id is drawn inside the insert's transaction, so that two workstations never draw the same.
    inStagingTransaction([&] {
        const qint32 id = getNewchdgId();
        gSQL = "Insert Into aChanges_DeletedGrp (chdgId, chdggrpId, chdggrp, chdgCrsCode) Values(" +
               number(id) + "," + number(grpId) + "," + modMain::quoteSql(grp) + "," +
               modMain::quoteSql(crsCode) + ")";
        ModData::getRecordsetCurrent(gSQL);
    });
}

qint32 clsTransferData::getNewchdgId()
{
    gSQL = "select max(chdgId) as NewchdgId from aChanges_DeletedGrp for update";
    const RowSet rows = ModData::getRecordsetCurrent(gSQL);
    return rows.eof() || rows.isNull("NewchdgId") ? 1 : rows.field("NewchdgId").toInt() + 1;
}

QString clsTransferData::getSbjCodeForSbjId(qint32 crsId)
{
    return clsCourse().getCrsCodeForcrsId(crsId);
}

void clsTransferData::doCopyChangesToCentral()
{
    facultyTableCode(); // the faculty's code ends the table names: checked first
    const CopiedTable tables[] = {
        {"aChanges_SlotInfo",
         &gChgSlotInfoTable,
         {{"chsiId", false},
          {"chsicrsCode", true},
          {"chsigrp", true},
          {"chsimodofstudy", true},
          {"chsigrpStatus", true},
          {"chsiprogram", true},
          {"chsidayIndex", false},
          {"chsistartIndex", false},
          {"chsiendIndex", false},
          {"chsiRoom", true},
          {"chsiIntrucType", true}}},
        {"aChanges_GrpProp",
         &gChgGrpPropTable,
         {{"chgpId", false},
          {"chgpcrsCode", true},
          {"chgpgrp", true},
          {"chgpgrpId", false},
          {"chgpmaxStud", false},
          {"chgpgrpStatus", true},
          {"chgpopenreg", false},
          {"chgpModeOfStudy", true},
          {"chgpProgram", true},
          {"chgpSlotInfo", true}}},
        {"aChanges_ClashInfo",
         &gChgClashInfoTable,
         {{"chciId", false},
          {"chcicrsCode1", true},
          {"chcigrpId1", false},
          {"chcigrp1", true},
          {"chcicrsCode2", true},
          {"chcigrpId2", false},
          {"chcigrp2", true},
          {"chciAction", false}}},
    };
    QStringList inserts;
    for (const CopiedTable& table : tables) {
        if (!SqlNames::isPlainName(*table.faculty))
            throw QelError(-1, QStringLiteral("\"%1\" cannot name a central table.").arg(*table.faculty),
                           QStringLiteral("clsTransferData"));
        QStringList names;
        for (const auto& [column, text] : table.columns)
            names << QString::fromLatin1(column);
        gSQL = "select " + names.join(", ") + " from " + QString::fromLatin1(table.staged);
        for (RowSet rows = ModData::getRecordsetCurrent(gSQL); !rows.eof(); rows.moveNext()) {
            QStringList values;
            for (const auto& [column, text] : table.columns)
                values << valueOf(rows, column, text);
            inserts << "Insert Into " + *table.faculty + " (" + names.join(',') + ") Values(" +
                           values.join(',') + ")";
        }
    }
    // The copies reach the faculty's tables together or not at all.
    modMain::runFacultyDataTransaction(inserts);
}

void clsTransferData::doClearChanges()
{
    inStagingTransaction([] {
        for (const char* table :
             {"aChanges_ClashInfo", "aChanges_GrpProp", "aChanges_SlotInfo", "aChanges_DeletedGrp"}) {
            gSQL = "Delete From " + QString::fromLatin1(table);
            ModData::getRecordsetCurrent(gSQL);
        }
    });
}

bool clsTransferData::isExtraCheck1(const QString&)
{
    return true;
}

bool clsTransferData::isExtraCheck2(const QString&)
{
    return true;
}

void clsTransferData::doEmptyStep() {}

void clsTransferData::doNothing() {}
