#pragma once

#include <QString>

// Turns the T-SQL forms the client sends into MariaDB SQL. Works on tokens: string literals
// (apostrophes doubled), bracketed and double-quoted names and comments are never rewritten inside.
struct AdaptedStatement {
    QString sql;             // the MariaDB text to run
    QString createdDatabase; // set for CREATE DATABASE x: the timetable procedures must be applied to x
};

class StatementAdapter
{
public:
    static AdaptedStatement adapt(const QString& tsql);
};
