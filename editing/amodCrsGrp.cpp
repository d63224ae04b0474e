// The course groups of saved slots: links, creation with defaults or saved details, release.
#include "editing/amodCrsGrp.h"

#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"
#include "editing/aModInsertSlot.h"
#include "masterdata/clsProgram.h"

// Filled only by doRemoveCrsGrpOfSlot with keepDetails set, and read by the next
// doInsertCrsGrpForSlot; an insert with no such removal before it finds the vector empty and uses
// the defaults.
QVector<SavedCrsGrp> gSavedCrsGrp;

namespace
{
QString number(qint64 value)
{
    return QString::number(value);
}

// Leaves each statement in the shared gSQL, overwriting whatever a caller had put there.
RowSet query(const QString& statement)
{
    gSQL = statement;
    return ModData::getRecordset(gSQL);
}

QString courseGroupFilter(qint32 crsId, qint32 grpId)
{
    return " where cgCrsId = " + number(crsId) + " and cgGrpId = " + number(grpId);
}

// A new course group of that course and group: the saved entry's details and programs, or the
// defaults.
void insertCourseGroup(qint32 cgId, qint32 crsId, qint32 grpId, qint32 savedIndex)
{
    SavedCrsGrp details{grpId, 30, QStringLiteral("BOTH"), 1, QStringLiteral("FT"), {}};
    // savedIndex is 1-based and 0 means no saved entry: savedIndex 2 takes gSavedCrsGrp.at(1). The
    // saved grpId is never written; the row gets this call's grpId, so the only saved entry's
    // details also serve another group.
    if (savedIndex >= 1)
        details = gSavedCrsGrp.at(savedIndex - 1);
    query(
        "insert into aCourseGroup (cgId, cgCrsId, cgGrpId, cgMaxStud, cgGrpStatus, cgOpenReg, cgModeOfStudy) "
        "values (" +
        number(cgId) + ", " + number(crsId) + ", " + number(grpId) + ", " + number(details.maxStud) + ", " +
        modMain::quoteSql(details.grpStatus) + ", " + modMain::quoteSql(number(details.openReg)) + ", " +
        modMain::quoteSql(details.modeOfStudy) + ")");
    // The defaults bring no programs; a saved entry brings back its ","-joined codes.
    if (savedIndex >= 1)
        amodCrsGrp::doInsertCrsGrpProg(cgId, details.programs);
}

// The saved details of a course group about to be deleted; false when it has no row.
bool readDetails(qint32 cgId, SavedCrsGrp& saved)
{
    const RowSet rows = query("select cgMaxStud, cgGrpStatus, cgOpenReg, cgModeOfStudy, cgGrpId from "
                              "aCourseGroup where cgId = " +
                              number(cgId));
    if (rows.eof())
        return false;
    saved.grpId = rows.field("cgGrpId").toInt();
    saved.maxStud = rows.field("cgMaxStud").toInt();
    saved.grpStatus = rows.text("cgGrpStatus");
    // cgOpenReg is read as text, so it is trimmed before parsing; text that is no number gives 0.
    saved.openReg = rows.text("cgOpenReg").trimmed().toInt();
    saved.modeOfStudy = rows.text("cgModeOfStudy");
    // Read here, before the caller deletes this course group's aCrsGrpProg rows.
    saved.programs = amodCrsGrp::getLstOfProgForcgId(cgId);
    return true;
}
} // namespace

namespace amodCrsGrp
{

void doInsertCrsGrpForSlot(const SlotRecord& record)
{
    const qint32 crsId = modMain::getCourseId(record.crsCode);
    for (const QString& group : record.grps) {
        // A group removed meanwhile is refused, never given a course group of group 0.
        const qint32 grpId = aModInsertSlot::storedMemberId(aModInsertSlot::Member::Group, group);
        // With nothing saved the lookup is skipped, and index 0 picks the defaults.
        const qint32 savedIndex = gSavedCrsGrp.isEmpty() ? 0 : getSavedGrpIndex(grpId);
        qint32 cgId = 0;
        // An existing course group of this course and group is reused as it stands; saved details
        // apply only to one created here.
        if (isCrsGrpExist(crsId, grpId)) {
            cgId = getcgIdForCrsGrpId(crsId, grpId);
        } else {
            cgId = getNewcgId();
            insertCourseGroup(cgId, crsId, grpId, savedIndex);
        }
        // One link per group of the record; a group named twice links the same course group twice.
        query("insert into aCrsGrpSlotSbj (cgsscgId, cgssSlotSbjId) values (" + number(cgId) + ", " +
              number(record.slotId) + ")");
    }
    // Emptied even when no entry was used, so saved details serve only this save.
    gSavedCrsGrp.clear();
}

void doRemoveCrsGrpOfSlot(qint32 slotId, bool keepDetails)
{
    gSavedCrsGrp.clear();
    QVector<qint32> links;
    for (RowSet rows = query("select cgsscgId from aCrsGrpSlotSbj where cgssSlotSbjId = " + number(slotId));
         !rows.eof(); rows.moveNext())
        links << rows.field("cgsscgId").toInt();
    // All links were read before this loop, which runs queries and deletes of its own.
    for (const qint32 cgId : links) {
        // A course group still linked by another slot keeps its row and programs; only this slot's
        // link to it goes at the end.
        if (iscgIdUsedByOtherSlot(slotId, cgId))
            continue;
        SavedCrsGrp saved;
        // Read before the two deletes below, which remove the rows the details come from.
        if (keepDetails && readDetails(cgId, saved))
            gSavedCrsGrp << saved;
        query("delete from aCourseGroup where cgId = " + number(cgId));
        query("delete from aCrsGrpProg where cgpcgId = " + number(cgId));
    }
    query("delete from aCrsGrpSlotSbj where cgssSlotSbjId = " + number(slotId));
}

bool isCrsGrpExist(qint32 crsId, qint32 grpId)
{
    return !query("select cgId from aCourseGroup" + courseGroupFilter(crsId, grpId)).eof();
}

qint32 getcgIdForCrsGrpId(qint32 crsId, qint32 grpId)
{
    const RowSet rows = query("select cgId from aCourseGroup" + courseGroupFilter(crsId, grpId));
    return rows.eof() ? 0 : rows.field("cgId").toInt();
}

bool iscgIdUsedByOtherSlot(qint32 slotId, qint32 cgId)
{
    // Asked as existence: a course group linked by many slots is answered at its first other link.
    return query("select case when exists (select 1 from aCrsGrpSlotSbj where cgsscgId = " + number(cgId) +
                 " and cgssSlotSbjId <> " + number(slotId) + ") then 1 else 0 end as used")
               .field("used")
               .toInt() == 1;
}

qint32 getNewcgId()
{
    return modMain::nextId(QStringLiteral("aCourseGroup"), QStringLiteral("cgId"), QStringLiteral("maxcgId"));
}

QString getLstOfProgForcgId(qint32 cgId)
{
    QStringList codes;
    for (RowSet rows = query("select prgProgram from aProgram inner join aCrsGrpProg on aProgram.prgId = "
                             "aCrsGrpProg.cgpPrgId where cgpcgId = " +
                             number(cgId));
         !rows.eof(); rows.moveNext())
        codes << rows.text("prgProgram").trimmed();
    return codes.join(',');
}

void doInsertCrsGrpProg(qint32 cgId, const QString& programs)
{
    // Without this return, empty text would split into one empty code and store a program row for
    // it.
    if (programs.isEmpty())
        return;
    const clsProgram program;
    for (const QString& code : programs.split(',')) {
        const qint16 prgId = program.getprgIdForProgram(code);
        query("insert into aCrsGrpProg (cgpId, cgpcgId, cgpPrgId) values (0, " + number(cgId) + ", " +
              number(prgId) + ")");
    }
}

qint32 getSavedGrpIndex(qint32 grpId)
{
    // With a single entry, its index is returned whatever the group: one saved entry of group 5 is
    // also index 1 for group 7.
    if (gSavedCrsGrp.size() == 1)
        return 1;
    // Entries of groups 4 and 7 give 2 for group 7 and 0 for group 9; of two entries with the same
    // group, the first wins.
    for (qint32 i = 0; i < gSavedCrsGrp.size(); ++i)
        if (gSavedCrsGrp.at(i).grpId == grpId)
            return i + 1;
    return 0;
}

} // namespace amodCrsGrp
