#pragma once

#include <QString>

#include "platform/RowSet.h"

// Shared procedures of the main module: the query functions of the data, reference and comparison
// databases, the login tests, and the helpers every query builder uses.
namespace modMain
{
RowSet getRecordsetFacultyData(const QString& statement);
RowSet getRecordsetCentral(const QString& statement);
RowSet getRecordsetSyncSource(const QString& statement);
// The database-manager login can open the catalogue database on the server; never raises.
bool isRegmasterLoginValid(const QString& server);

// A text as an SQL string literal with every apostrophe doubled.
QString quoteSql(const QString& value);
// " and campus = <gCampusId> and faculty =  <gFacultyId>", optionally qualified with a table name.
QString campusFacultyFilter(const QString& table = {});
// " where campus = ... and faculty =  ..." for a statement whose filter is the first condition.
QString campusFacultyWhere(const QString& table = {});
// The next client-assigned id: "select max(column) as alias from table" plus one, or 1 when empty.
qint32 nextId(const QString& table, const QString& column, const QString& alias);
} // namespace modMain
