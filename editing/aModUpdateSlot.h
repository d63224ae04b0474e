#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// The audit values of the slot examined last by the update permission rule: creator, last modifier
// and the two dates (null when unknown). Valid for a slot right after getUpdatePermission answered
// 1 or 2 for it; for a slot that has no row they are 0 and null, so that no message names another
// slot's creator or dates.
extern qint32 gSlotCreatorId;
extern qint32 gSlotModifierId;
extern QDateTime gSlotCreateDate;
extern QDateTime gSlotModifyDate;

// Whether the logged-in user may change or remove a stored slot, from the slot's creator, the user
// groups of creator and user and the faculty settings AllowUpdateLevel and WithinGroup. Writes
// nothing; a database error reaches the caller.
namespace aModUpdateSlot
{
// 0 the change goes ahead, 1 ask the user first, 2 refused. The creator always gets 0; with
// WithinGroup on, a slot of a user of another group is refused; otherwise the level decides (1 and
// 2 as themselves, anything else 0). Loads the audit values when the answer is 1 or 2.
qint16 getUpdatePermission(qint32 slotId);
// ssusIdCreate of the slot; 0 when there is no such slot (or no creator is stored).
qint32 getSlotCreator(qint32 slotId);
// The login faculty's AllowUpdateLevel; 0 when it has none.
qint16 getAllowUpdateLevel();
// True when the login faculty's WithinGroup setting is 1.
bool isWithinGroup();
// True when the creator and the logged-in user are both in Staff with one user group that is not
// empty text (blank-padded values compared as they come, so two blank groups are the same).
bool isSameUserGroup(qint32 creatorId);
// Sets the four audit values from the slot's row; 0 and null when the slot has no row.
void getSlotAuditInfo(qint32 slotId);
// A stored slot date (the server's date-time text, or the older "Sep  5 2016  9:00AM" form); null
// when it is none.
QDateTime readSlotDate(const QString& text);

// The texts built from the audit values, for an action ("update", "delete") on the slot examined
// last: "The slot you attemp to <action> is created by user: <staff number> on <date> and last
// modified by user <staff number> on <date>", then the question ". Do you want to <action> this slot
// now?" (answer 1) or, after "You have no privilege to <action> this slot. ", the refusal's "."
// (answer 2). Dates in the general date form; a staff id without a staff row gives empty text.
QString auditSentence(const QString& action);
QString askText(const QString& action);
QString refusalText(const QString& action);
} // namespace aModUpdateSlot
