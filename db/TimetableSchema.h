#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// The tables of a timetable database, as the central script makes them for the shared timetable
// database (db/central/05_timetable.sql): the same script makes them in a new semester database,
// one table at a time with the later additions to that table (columns, keys) right after it.
class TimetableSchema
{
public:
    // The script's statements for `database` (a plain name, checked).
    explicit TimetableSchema(const QString& database);

    // The tables in the script's order of creation.
    QStringList tables() const;
    // Runs the statements of one table (no statement when the script has none for it).
    void createTable(Connection& c, const QString& table) const;

private:
    struct Statement {
        QString table;
        QString sql;
    };
    QList<Statement> m_statements;
};
