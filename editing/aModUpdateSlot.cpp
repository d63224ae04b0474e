// The update permission rule of a stored slot and the slot's audit values.
#include "editing/aModUpdateSlot.h"

#include <QLocale>

#include "common/GeneralDate.h"
#include "common/LoginState.h"
#include "common/Numbers.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"
#include "login/aModLogin.h"

qint32 gSlotCreatorId = 0;
qint32 gSlotModifierId = 0;
QDateTime gSlotCreateDate;
QDateTime gSlotModifyDate;

namespace
{
RowSet query(const QString& statement)
{
    gSQL = statement;
    return ModData::getRecordset(gSQL);
}

// adValue of the login faculty's setting; a null QString when the row is missing or NULL.
QString setting(const char* param)
{
    const RowSet rows = query(QStringLiteral("select adValue from aAdminData where adParam = '") +
                              QLatin1String(param) + "'" + modMain::campusFacultyFilter());
    return rows.eof() || rows.isNull("adValue") ? QString() : rows.text("adValue");
}

qint32 idField(const RowSet& rows, const char* name)
{
    return rows.isNull(QLatin1String(name)) ? 0 : rows.field(QLatin1String(name)).toInt();
}
} // namespace

namespace aModUpdateSlot
{

qint16 getUpdatePermission(qint32 slotId)
{
    const qint32 creator = getSlotCreator(slotId);
    const qint16 level = getAllowUpdateLevel();
    const bool withinGroup = isWithinGroup();
    const bool sameGroup = isSameUserGroup(creator);
    if (creator == gUserStaffId)
        return 0;
    if (withinGroup && !sameGroup) {
        getSlotAuditInfo(slotId);
        return 2;
    }
    if (level != 1 && level != 2)
        return 0;
    getSlotAuditInfo(slotId);
    return level;
}

qint32 getSlotCreator(qint32 slotId)
{
    const RowSet rows =
        query("select ssusIdCreate from Slot_Sbj where SbjSlot_ID = " + QString::number(slotId));
    return rows.eof() ? 0 : idField(rows, "ssusIdCreate");
}

qint16 getAllowUpdateLevel()
{
    const QString value = setting("AllowUpdateLevel");
    return value.isNull() ? 0 : Numbers::toInt16(value);
}

bool isWithinGroup()
{
    const QString value = setting("WithinGroup");
    return Numbers::isNumeric(value) && Numbers::toDouble(value) == 1;
}

bool isSameUserGroup(qint32 creatorId)
{
    RowSet rows =
        query("select Staff_ID, stfUserGrp from Staff where Staff_ID = " + QString::number(creatorId) +
              " or Staff_ID = " + QString::number(gUserStaffId));
    // The first group that is not empty text is the reference; a later row with the same text (its
    // blank padding included) makes them one group.
    QString reference;
    bool same = false;
    for (; !rows.eof(); rows.moveNext()) {
        const QString group = rows.text("stfUserGrp");
        if (reference.isEmpty())
            reference = group;
        else if (group == reference)
            same = true;
    }
    return same;
}

void getSlotAuditInfo(qint32 slotId)
{
    const RowSet rows =
        query("select ssusIdCreate, ssusIdModified, ssDateCreate, ssDateModified from Slot_Sbj "
              "where SbjSlot_ID = " +
              QString::number(slotId));
    if (rows.eof()) {
        // No slot, no audit: nothing of the slot examined before may be shown for this one.
        gSlotCreatorId = 0;
        gSlotModifierId = 0;
        gSlotCreateDate = QDateTime();
        gSlotModifyDate = QDateTime();
        return;
    }
    gSlotCreatorId = idField(rows, "ssusIdCreate");
    gSlotModifierId = idField(rows, "ssusIdModified");
    gSlotCreateDate = readSlotDate(rows.text("ssDateCreate"));
    gSlotModifyDate = readSlotDate(rows.text("ssDateModified"));
}

QDateTime readSlotDate(const QString& text)
{
    const QString simple = text.simplified();
    const QDateTime iso = QDateTime::fromString(simple, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (iso.isValid())
        return iso;
    // The text form of the older server: "Sep  5 2016  9:00AM".
    return QLocale::c().toDateTime(simple, QStringLiteral("MMM d yyyy h:mmAP"));
}

QString auditSentence(const QString& action)
{
    return "The slot you attemp to " + action +
           " is created by user: " + aModLogin::getStaffNum(gSlotCreatorId) + " on " +
           generalDate(gSlotCreateDate) + " and last modified by " + "user " +
           aModLogin::getStaffNum(gSlotModifierId) + " on " + generalDate(gSlotModifyDate);
}

QString askText(const QString& action)
{
    return auditSentence(action) + ". Do you want " + "to " + action + " this slot now?";
}

QString refusalText(const QString& action)
{
    return "You have no privilege to " + action + " this slot. " + auditSentence(action) + ".";
}

} // namespace aModUpdateSlot
