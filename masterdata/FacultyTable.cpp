/*
 * Builds and runs, through timetableQuery, the statements for one table whose rows carry a campus
 * and faculty, from the table, id column and name column given at construction. Each read, update
 * and delete appends modMain::campusFacultyFilter, so it only touches rows of the login's campus
 * and faculty. The insert instead writes the campus and faculty values itself through
 * campusFacultyArgs. Names enter each statement as literals quoted by quoteSql.
 */
#include "masterdata/FacultyTable.h"

#include <QStringList>

#include "dataaccess/TimetableQuery.h"
#include "dataaccess/modMain.h"

FacultyTable::FacultyTable(QString table, QString idColumn, QString nameColumn)
    : m_table(std::move(table)), m_idColumn(std::move(idColumn)), m_nameColumn(std::move(nameColumn))
{
}

RowSet FacultyTable::rowByName(const QString& name) const
{
    return timetableQuery("select * from " + m_table + " where " + m_nameColumn + " = " +
                          modMain::quoteSql(name) + modMain::campusFacultyFilter());
}

bool FacultyTable::isNameTaken(const QString& name, qint32 exceptId) const
{
    // Non-empty means taken. Leaving out exceptId keeps a record being edited from clashing with
    // its own stored name.
    return !timetableQuery("select " + m_idColumn + " from " + m_table + " where " + m_nameColumn + " = " +
                           modMain::quoteSql(name) + " and " + m_idColumn + " <> " +
                           QString::number(exceptId) + modMain::campusFacultyFilter())
                .eof();
}

bool FacultyTable::isUsedIn(const QString& slotTable, const QString& name) const
{
    // The id column with a leading dot, so it can be joined onto either table name and both sides
    // of the join name the same column.
    const QString id = "." + m_idColumn;
    return !timetableQuery("select " + slotTable + id + " from " + m_table + " inner join " + slotTable +
                           " on " + m_table + id + " = " + slotTable + id + " where " + m_table + "." +
                           m_nameColumn + " = " + modMain::quoteSql(name) +
                           modMain::campusFacultyFilter(m_table))
                .eof();
}

void FacultyTable::deleteByName(const QString& name) const
{
    timetableQuery("delete from " + m_table + " where " + m_nameColumn + " = " + modMain::quoteSql(name) +
                   modMain::campusFacultyFilter());
}

void FacultyTable::save(qint32 id, const QList<std::pair<QString, QString>>& columnValues) const
{
    QStringList columns, values, assignments;
    // Builds three parallel lists from the pairs. For example, {("Name","'A'"),("Cap","30")} gives
    // columns "Name, Cap", values "'A', 30" and assignments "Name = 'A', Cap = 30".
    for (const auto& [column, value] : columnValues) {
        columns << column;
        values << value;
        assignments << column + " = " + value;
    }
    // A nonzero id updates that row. Zero inserts a row whose column list names no id column, so
    // the database supplies the id.
    if (id != 0)
        timetableQuery("update " + m_table + " set " + assignments.join(", ") + " where " + m_idColumn +
                       " = " + QString::number(id) + modMain::campusFacultyFilter());
    else
        timetableQuery("insert into " + m_table + " (" + columns.join(", ") + ", campus, faculty) values (" +
                       values.join(", ") + ", " + modMain::campusFacultyArgs() + ")");
}
