#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

#include "editing/SlotRecord.h"

// The details of a course group deleted while a stored slot is updated, carried over to the course
// group of the same group that the same save creates again.
struct SavedCrsGrp {
    qint32 grpId = 0;
    qint32 maxStud = 0;
    QString grpStatus; // as read, trailing blanks included
    qint32 openReg = 0;
    QString modeOfStudy; // as read
    QString programs;    // program codes joined by ","
};

// The saved details: entries 1 to gSavedCrsGrp.size() (index i is gSavedCrsGrp[i - 1]); empty at
// start, at the start of every doRemoveCrsGrpOfSlot and at the end of every doInsertCrsGrpForSlot.
extern QVector<SavedCrsGrp> gSavedCrsGrp;

// The course groups of saved slots: every saved slot is linked (aCrsGrpSlotSbj) to one course group
// (aCourseGroup) per group of its record; a course group comes with the first slot of its course
// and group and goes, with its programs (aCrsGrpProg), with the last slot linked to it. Course
// groups are found by course id and group id alone. Statements run on the timetable database; the
// writes belong in the caller's transaction, which holds the aCourseGroup id lock
// (TimetableTransaction) whenever new course groups may be created. A database error reaches the
// caller.
namespace amodCrsGrp
{
// Links the saved slot (record.slotId) to the course group of its course and each of its groups,
// creating the missing ones with the saved details of their group (or the only saved entry), else
// with 30 students, "BOTH", open for registration and "FT"; then empties the saved details. A group
// that no longer exists is refused in words (aModInsertSlot::storedMemberId).
void doInsertCrsGrpForSlot(const SlotRecord& record);
// Deletes the course groups that only this slot links, with their programs (keeping their details
// in gSavedCrsGrp when keepDetails is set), then every link of the slot.
void doRemoveCrsGrpOfSlot(qint32 slotId, bool keepDetails);

bool isCrsGrpExist(qint32 crsId, qint32 grpId);
// cgId of the first course group of that course and group; 0 when none.
qint32 getcgIdForCrsGrpId(qint32 crsId, qint32 grpId);
// True when a slot other than slotId is linked to the course group.
bool iscgIdUsedByOtherSlot(qint32 slotId, qint32 cgId);
// The highest cgId plus one; 1 for an empty table.
qint32 getNewcgId();
// The course group's program codes, trimmed and joined by ","; empty when it has none.
QString getLstOfProgForcgId(qint32 cgId);
// One aCrsGrpProg row per code of the ","-joined list (codes as they stand; an unknown code gives
// program id 0); nothing for empty text.
void doInsertCrsGrpProg(qint32 cgId, const QString& programs);
// The saved entry (1-based) for a group: the only entry when there is one, else the first with that
// group id; 0 for none.
qint32 getSavedGrpIndex(qint32 grpId);
} // namespace amodCrsGrp
