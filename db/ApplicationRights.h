#pragma once

#include <QStringList>

#include "common/InstallationSettings.h"

class Connection;

// The rights of the application login, the login of every query of the client. On the databases
// the installation names (reference, catalogue, staging, academic, data, shared timetable and its
// default one) only what the system does there: rows read and written, procedures run; the tables
// made there at run time (a faculty's tables in the data database) are made by procedures that run
// with their definer's rights, so the login can neither drop nor alter those databases or their
// tables. Every right on the timetable databases the catalogue lists (the schema upgrades alter
// them) and on the databases the client creates itself, whose names all start with "QEL_" (semester
// databases "QEL_<code>_<semester>", faculty data databases "QEL_<code>"); `master`'s system views
// read only. Nothing on any other database and no server-wide right.
namespace ApplicationRights
{
// The name pattern of the databases the client creates, as a grant writes it.
QString createdDatabasePattern();
// The timetable databases the catalogue lists (names checked).
QStringList catalogueDatabases(Connection& root, const InstallationSettings& s);
// The databases the installation names (names checked, each once).
QStringList namedDatabases(const InstallationSettings& s);
// The rights the application login holds on each of them.
QString namedDatabaseRights();
// Grants the application login (at every loopback host) its rights; safe to run again.
void grant(Connection& root, const InstallationSettings& s);
} // namespace ApplicationRights
