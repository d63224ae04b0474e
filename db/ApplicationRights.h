#pragma once

#include <QStringList>

#include "common/InstallationSettings.h"

class Connection;

// The rights of the application login, the login of every query of the client: the databases the
// installation names (reference, catalogue, staging, academic, data, shared timetable, its default
// one and `master`'s system views), the timetable databases the catalogue lists, and the databases
// the client creates itself, whose names all start with "QEL_" (semester databases
// "QEL_<code>_<semester>", faculty data databases "QEL_<code>"). Nothing on any other database and
// no server-wide right.
namespace ApplicationRights
{
// The name pattern of the databases the client creates, as a grant writes it.
QString createdDatabasePattern();
// The timetable databases the catalogue lists (names checked).
QStringList catalogueDatabases(Connection& root, const InstallationSettings& s);
// The databases the installation names and those the catalogue lists (names checked).
QStringList namedDatabases(Connection& root, const InstallationSettings& s);
// Grants the application login (at every loopback host) its rights; safe to run again.
void grant(Connection& root, const InstallationSettings& s);
} // namespace ApplicationRights
