#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "common/InstallationSettings.h"

class Connection;

// The server-side part of the system: the central databases with their tables, views and
// procedures, and the procedures of every timetable database ("model"). The scripts are resources
// under :/db/central and :/db/model, run in file-name order with the installation's ${NAME} values.
class CentralDatabase
{
public:
    // Creates (or completes) the central databases, then applies the model to the shared timetable
    // database. Runs as a login that may create databases, views and routines; safe to run again.
    static void install(Connection& root, const InstallationSettings& s);

    // Makes `database` the connection's default database (it stays so) and creates the timetable
    // procedures in it. install() leaves the shared timetable database as the default one.
    static void applyModel(Connection& c, const QString& database, const InstallationSettings& s);

    // The resource paths of one script folder ("central" or "model"), in the order they run.
    static QStringList scripts(const QString& folder);

    // Runs one script resource, statement by statement.
    static void runScript(Connection& c, const QString& resource, const QMap<QString, QString>& values);

    // Runs the statements of body in one transaction on the connection: committed at its end, rolled
    // back when it raises (the error goes on to the caller).
    static void runInTransaction(Connection& c, const std::function<void()>& body);

    // Throws QelError unless the name is letters, digits and underscores (it becomes part of SQL).
    static void checkDatabaseName(const QString& name);
};
