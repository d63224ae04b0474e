#pragma once

#include <QString>

// Names that become part of SQL text or of a connection string (database, table and column names,
// faculty-branch codes) are checked here before they are used.
namespace SqlNames
{
// Letters, digits and "_" of ASCII only, and not empty.
bool isPlainName(const QString& name);
// Raises QelError unless `name` is a plain name of at most 64 characters (MariaDB's limit).
void checkDatabaseName(const QString& name);
} // namespace SqlNames
