#include "db/ApplicationRights.h"

#include "db/BatchInsert.h"
#include "platform/Connection.h"
#include "platform/LocalServer.h"
#include "platform/QelError.h"
#include "platform/SqlNames.h"

namespace
{
// A database name as a grant's exact name: "_" would otherwise match any character.
QString exactName(const QString& name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return escaped;
}

// `master` holds only the system views that database administration reads.
constexpr char kReadOnlyRights[] = "SELECT, SHOW VIEW, EXECUTE";
const QStringList kRowRights = {"SELECT", "INSERT", "UPDATE", "DELETE", "EXECUTE"};

// True when the account holds on the database (as a grant writes its name) a right beyond the
// rows and procedures: every right, as an older installation granted.
bool holdsMoreThanRows(Connection& root, const QString& user, const QString& host, const QString& scope)
{
    const QString grantee = BatchInsert::literal("'" + user + "'@'" + host + "'");
    QStringList rights;
    for (const QString& right : kRowRights)
        rights << BatchInsert::literal(right);
    return !root.executeNative("SELECT 1 FROM information_schema.SCHEMA_PRIVILEGES WHERE GRANTEE = " +
                               grantee + " AND TABLE_SCHEMA = " + BatchInsert::literal(scope) +
                               " AND PRIVILEGE_TYPE NOT IN (" + rights.join(", ") + ") LIMIT 1")
                .eof();
}
} // namespace

namespace ApplicationRights
{

QString createdDatabasePattern()
{
    return QStringLiteral("QEL\\_%");
}

QStringList catalogueDatabases(Connection& root, const InstallationSettings& s)
{
    SqlNames::checkDatabaseName(s.catalogueDb);
    QStringList names;
    RowSet catalogue = root.executeNative("SELECT ttDBName FROM `" + s.catalogueDb + "`.atimetable");
    for (; !catalogue.eof(); catalogue.moveNext()) {
        const QString name = catalogue.text(QStringLiteral("ttDBName")).trimmed();
        SqlNames::checkDatabaseName(name);
        names << name;
    }
    return names;
}

QStringList namedDatabases(const InstallationSettings& s)
{
    QStringList names = {s.referenceDb, s.catalogueDb, s.stagingDb,   s.academicDb,
                         s.dataDb,      s.timetableDb, s.appDefaultDb};
    for (const QString& name : names)
        SqlNames::checkDatabaseName(name);
    names.removeDuplicates();
    return names;
}

QString namedDatabaseRights()
{
    return kRowRights.join(", ");
}

void grant(Connection& root, const InstallationSettings& s)
{
    const QStringList named = namedDatabases(s);
    // A listed timetable that the installation also names keeps the named databases' rights.
    QStringList full;
    for (const QString& name : catalogueDatabases(root, s))
        if (!named.contains(name, Qt::CaseInsensitive))
            full << exactName(name);
    full.removeDuplicates();
    // The server takes a database's grant by its exact name before a pattern's: a named database
    // whose name the pattern matches ("QEL_Data") keeps its own rights.
    full << createdDatabasePattern();
    for (const QString& host : LocalServer::loopbackHosts()) {
        const QString account = BatchInsert::literal(s.appLogin) + "@" + BatchInsert::literal(host);
        for (const QString& name : named) {
            const QString scope = exactName(name);
            if (holdsMoreThanRows(root, s.appLogin, host, scope))
                root.executeNative("REVOKE ALL PRIVILEGES ON `" + scope + "`.* FROM " + account);
            root.executeNative("GRANT " + namedDatabaseRights() + " ON `" + scope + "`.* TO " + account);
        }
        for (const QString& scope : full)
            root.executeNative("GRANT ALL PRIVILEGES ON `" + scope + "`.* TO " + account);
        root.executeNative(QStringLiteral("GRANT %1 ON `master`.* TO ").arg(QLatin1String(kReadOnlyRights)) +
                           account);
    }
}

} // namespace ApplicationRights
