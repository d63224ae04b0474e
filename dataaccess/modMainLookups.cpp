// Id lookups by name, the day and period labels, and the apostrophe doubling of SQL text.
#include <array>

#include "common/DayStart.h"
#include "common/LoginState.h"
#include "common/PasswordHash.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"
#include "platform/QelError.h"
#include "platform/SqlNames.h"

namespace
{
// The id in `column` of the first row of gSQL, 0 when the procedure gives no row.
qint32 firstId(const QString& column)
{
    RowSet rows = ModData::getRecordset(gSQL);
    // A null id is treated the same as a missing row.
    if (rows.eof() || rows.isNull(column))
        return 0;
    // The field is read as 64 bits and then narrowed to qint32.
    return qint32(rows.field(column).toLongLong());
}
} // namespace

namespace modMain
{

// With gCampusId 3 and gFacultyId 12 this gives "3, 12", the trailing arguments of the procedures
// below.
QString campusFacultyArgs()
{
    return QString::number(gCampusId) + ", " + QString::number(gFacultyId);
}

qint32 getLoginPasswordStaff(const QString& userName, const QString& password)
{
    // Text longer than the parameter limit returns 0 without a query, the same result as no match.
    if (!fitsParameter(userName, kUserNameParam) || !fitsParameter(password, kPasswordParam))
        return 0;
    // The name goes in through quoteSql, so "O'Neil" is passed as 'O''Neil'.
    gSQL = "GetLoginPasswordStaff " + quoteSql(userName) + " ," + campusFacultyArgs();
    qint32 staffId = 0;
    // Every row is checked, the first match kept: the time taken does not tell which one matched.
    for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof(); rows.moveNext()) {
        // A null stored password is given to verify as an empty string.
        const QString stored = rows.isNull("stfPwd") ? QString() : rows.text("stfPwd");
        if (PasswordHash::verify(stored, password) && staffId == 0)
            staffId = qint32(rows.field("staff_id").toLongLong());
    }
    return staffId;
}

// Changes the caller's string in place and also returns a copy of it.
QString doubleApostrophes(QString& text)
{
    text.replace('\'', "''");
    return text;
}

qint32 getRoomId(const QString& room)
{
    if (!fitsParameter(room, kNameParam))
        return 0;
    gSQL = "GetRoomID " + quoteSql(room) + " , " + campusFacultyArgs();
    return firstId("Room_ID");
}

qint32 getCourseId(const QString& courseCode)
{
    if (!fitsParameter(courseCode, kNameParam))
        return 0;
    // A course code is looked up without the campus and faculty arguments.
    gSQL = "getSubjectID " + quoteSql(courseCode);
    return firstId("Sbj_ID");
}

qint32 getStaffId(const QString& staffNumber)
{
    if (!fitsParameter(staffNumber, kNameParam))
        return 0;
    gSQL = "getStaffID " + quoteSql(staffNumber) + " , " + campusFacultyArgs();
    return firstId("Staff_ID");
}

qint32 getGroupId(const QString& group)
{
    if (!fitsParameter(group, kNameParam))
        return 0;
    gSQL = "getGroupID " + quoteSql(group) + " , " + campusFacultyArgs();
    return firstId("Grp_ID");
}

QString getCrsCodeForSlot(qint32 slotId)
{
    // The slot id is a number, so it needs neither a length check nor quoting; no row gives an
    // empty string.
    gSQL = "GetCrsCodeFromSlotSbjId " + QString::number(slotId) + " , " + campusFacultyArgs();
    RowSet rows = ModData::getRecordset(gSQL);
    return rows.eof() ? QString() : rows.text("sbj_code");
}

qint32 getNewRoomId()
{
    // One more than the largest Room_ID, or 1 when the table is empty.
    return nextId("Room", "Room_ID", "NewRoomId");
}

QString getDayName(int dayIndex)
{
    static const std::array<const char*, 7> sundayFirst = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                           "Thursday", "Friday", "Saturday"};
    static const std::array<const char*, 7> mondayFirst = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                           "Friday", "Saturday", "Sunday"};
    gSQL = "getDay " + campusFacultyArgs();
    RowSet rows = ModData::getRecordset(gSQL);
    // The query runs before the range check; an index outside 0 to 6, or no setting row, gives an
    // empty string.
    if (rows.eof() || dayIndex < 0 || dayIndex > 6)
        return {};
    // Index 6 gives "Saturday" when the setting says Sunday comes first, and "Sunday" otherwise.
    const auto& names = isSundayFirst(rows.text("adValue"), false) ? sundayFirst : mondayFirst;
    return QString::fromLatin1(names[size_t(dayIndex)]);
}

QString getSlotTimeLabel(int periodIndex)
{
    static const std::array<const char*, 15> labels = {"8.00AM", "9.00AM", "10.00AM", "11.00AM", "12.00PM",
                                                       "1.00PM", "2.00PM", "3.00PM",  "4.00PM",  "5.00PM",
                                                       "6.00PM", "7.00PM", "8.00PM",  "9.00PM",  "10.00PM"};
    // Index 0 gives "8.00AM", each next index is one hour later, and 14 gives "10.00PM".
    if (periodIndex < 0 || periodIndex >= int(labels.size()))
        return {};
    return QString::fromLatin1(labels[size_t(periodIndex)]);
}

void fillNullColumn(const QString& table, const QString& column, const QString& sourceColumn)
{
    // Names cannot be quoted the way values are, so each one must pass isPlainName before it is
    // spliced into the statement.
    for (const QString& name : {table, column, sourceColumn})
        if (!SqlNames::isPlainName(name))
            throw QelError(5, "Invalid procedure call or argument", "fillNullColumn");
    // ("Room", "Cap", "Size") gives "Update Room set Cap = Size Where Cap is null".
    gSQL = "Update " + table + " set " + column + " = " + sourceColumn + " Where " + column + " is null";
    // Runs through getRecordset only for its effect; no rows are read.
    ModData::getRecordset(gSQL);
}

} // namespace modMain
