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

QStringList namedDatabases(Connection& root, const InstallationSettings& s)
{
    QStringList names = {s.referenceDb, s.catalogueDb, s.stagingDb,   s.academicDb,
                         s.dataDb,      s.timetableDb, s.appDefaultDb};
    for (const QString& name : names)
        SqlNames::checkDatabaseName(name);
    names << catalogueDatabases(root, s);
    names.removeDuplicates();
    return names;
}

void grant(Connection& root, const InstallationSettings& s)
{
    QStringList scopes;
    for (const QString& name : namedDatabases(root, s))
        scopes << exactName(name);
    scopes << createdDatabasePattern();
    for (const QString& host : LocalServer::loopbackHosts()) {
        const QString account = BatchInsert::literal(s.appLogin) + "@" + BatchInsert::literal(host);
        for (const QString& scope : scopes)
            root.executeNative("GRANT ALL PRIVILEGES ON `" + scope + "`.* TO " + account);
        root.executeNative(QStringLiteral("GRANT %1 ON `master`.* TO ").arg(QLatin1String(kReadOnlyRights)) +
                           account);
    }
}

} // namespace ApplicationRights
