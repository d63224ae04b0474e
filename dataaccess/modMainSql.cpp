/*
 * Builds SQL text pieces: values as quoted literals, length checks on name arguments, the campus
 * and faculty conditions, and the next free id of a table. The conditions read gCampusId and
 * gFacultyId each time they are called, so they follow the current login. nextId overwrites gSQL.
 */
#include "common/LoginState.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"

namespace modMain
{

// Doubles each apostrophe and then wraps the text in apostrophes, so "it's" becomes 'it''s'.
QString quoteSql(const QString& value)
{
    QString doubled = value;
    doubled.replace('\'', "''");
    return '\'' + doubled + '\'';
}

bool fitsParameter(const QString& value, int maxChars)
{
    // A character outside the BMP is two UTF-16 units but one character for the server.
    return value.size() <= maxChars || value.toUcs4().size() <= maxChars;
}

QString campusFacultyFilter(const QString& table)
{
    // Table "r", campus 3 and faculty 12 give " and r.campus = 3 and r.faculty =  12"; an empty
    // table name leaves the columns unqualified.
    const QString prefix = table.isEmpty() ? QString() : table + ".";
    return " and " + prefix + "campus = " + QString::number(gCampusId) + " and " + prefix +
           "faculty =  " + QString::number(gFacultyId);
}

QString campusFacultyWhere(const QString& table)
{
    const QString prefix = table.isEmpty() ? QString() : table + ".";
    return " where " + prefix + "campus = " + QString::number(gCampusId) + " and " + prefix +
           "faculty =  " + QString::number(gFacultyId);
}

qint32 nextId(const QString& table, const QString& column, const QString& alias)
{
    gSQL = "select max(" + column + ") as " + alias + " from " + table;
    RowSet rows = ModData::getRecordset(gSQL);
    // An empty table gives max() a null, so its first id is 1.
    if (rows.eof() || rows.isNull(alias))
        return 1;
    return qint32(rows.field(alias).toLongLong()) + 1;
}

} // namespace modMain
