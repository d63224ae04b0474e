/*
 * Runs the SQL scripts stored as Qt resources against a server connection. scripts() lists a
 * folder's .sql files in name order, and runScript() substitutes the installation's placeholder
 * values and sends the script one statement at a time. install() and applyModel() chain these two
 * for the central and model folders. Each database name that can reach the SQL text is checked
 * before any statement is built. runInTransaction() wraps a caller's work in START TRANSACTION,
 * then COMMIT or ROLLBACK.
 */
#include "db/CentralDatabase.h"

#include <QDir>
#include <QFile>

#include "platform/Connection.h"
#include "platform/QelError.h"
#include "platform/SqlNames.h"
#include "platform/SqlScript.h"

// The resources live in a static library: reference them so that the linker keeps them.
static void initDbResources()
{
    // The function-local static runs the lambda only once, so the resources are registered on the
    // first call alone.
    static const bool done = [] {
        Q_INIT_RESOURCE(db);
        return true;
    }();
    Q_UNUSED(done);
}

namespace
{

const QString kSource = QStringLiteral("CentralDatabase");

QMap<QString, QString> checkedPlaceholders(const InstallationSettings& s)
{
    // All seven names are checked before the placeholder map is handed out, so no script receives
    // an unchecked name.
    for (const QString& name :
         {s.referenceDb, s.catalogueDb, s.stagingDb, s.academicDb, s.dataDb, s.timetableDb, s.ombrelDb})
        CentralDatabase::checkDatabaseName(name);
    return s.placeholders();
}

} // namespace

void CentralDatabase::checkDatabaseName(const QString& name)
{
    SqlNames::checkDatabaseName(name);
}

void CentralDatabase::runInTransaction(Connection& c, const std::function<void()>& body)
{
    c.executeNative(QStringLiteral("START TRANSACTION"));
    try {
        body();
        c.executeNative(QStringLiteral("COMMIT"));
    } catch (...) {
        // A failing ROLLBACK must not hide the body's exception, which the bare throw then passes
        // on unchanged.
        try {
            c.executeNative(QStringLiteral("ROLLBACK"));
        } catch (const QelError&) {
            // the connection is gone; the server rolls back on its own
        }
        throw;
    }
}

QStringList CentralDatabase::scripts(const QString& folder)
{
    initDbResources();
    const QString base = QStringLiteral(":/db/") + folder;
    QStringList paths;
    for (const QString& name : QDir(base).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        paths << base + '/' + name;
    // An empty folder is an error, so a missing resource is not taken for an empty script list.
    if (paths.isEmpty())
        throw QelError(-1, QStringLiteral("No scripts in %1.").arg(base), kSource);
    return paths;
}

void CentralDatabase::runScript(Connection& c, const QString& resource, const QMap<QString, QString>& values)
{
    initDbResources();
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw QelError(-1, QStringLiteral("Cannot read %1.").arg(resource), kSource);
    const QString script = SqlScript::substitute(QString::fromUtf8(file.readAll()), values);
    // Statements sent before a failing one stay done, unless the caller's transaction rolls them
    // back.
    for (const QString& statement : SqlScript::split(script)) {
        try {
            c.executeNative(statement);
        } catch (const QelError& e) {
            // Name the script: a server message alone does not say which file went wrong.
            throw QelError(e.number(), e.description() + QStringLiteral(" (%1)").arg(resource), kSource);
        }
    }
}

void CentralDatabase::install(Connection& root, const InstallationSettings& s)
{
    const QMap<QString, QString> values = checkedPlaceholders(s);
    for (const QString& script : scripts(QStringLiteral("central")))
        runScript(root, script, values);
    applyModel(root, s.timetableDb, s);
}

void CentralDatabase::applyModel(Connection& c, const QString& database, const InstallationSettings& s)
{
    QMap<QString, QString> values = checkedPlaceholders(s);
    // The database is checked as well, because it goes into MODEL_DB and into the USE statement.
    checkDatabaseName(database);
    // The system views of a database name the database they describe.
    values.insert(QStringLiteral("MODEL_DB"), database);
    // After USE, the model scripts' unqualified names refer to this database.
    c.executeNative(QStringLiteral("USE `%1`").arg(database));
    for (const QString& script : scripts(QStringLiteral("model")))
        runScript(c, script, values);
}
