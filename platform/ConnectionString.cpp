/*
 * Splits a connection string into its parts and builds one from a server, login, database and
 * password. parse reads ';'-separated "key=value" items, upper-casing keys and refusing a key seen
 * twice, and splits SERVER into either a socket path or a host and port. build checks every value
 * first and then joins the values in a fixed item order that parse reads back.
 */
#include "platform/ConnectionString.h"

#include <QSet>
#include <QStringList>

#include "platform/QelError.h"
#include "platform/SqlNames.h"

namespace
{
const QString kSource = QStringLiteral("ConnectionString");

// `what` names the item in the message; the value itself may be a password and is never shown.
void checkItem(const QString& value, const QString& what)
{
    // Any one of the four characters is enough to refuse the value: a password "a;PWD=b" throws
    // here before any string is built.
    for (const QChar c : value)
        if (c == u';' || c == u'=' || c == u'{' || c == u'}')
            throw QelError(-1,
                           QStringLiteral("The %1 of a connection may not hold ';', '=', '{' or '}'. "
                                          "Nothing was connected.")
                               .arg(what),
                           kSource);
}
} // namespace

ConnectionString ConnectionString::parse(const QString& text)
{
    ConnectionString cs;
    QSet<QString> seen;
    // Items are "key=value" separated by ";"; keys are not case-sensitive, as ODBC's.
    for (const QString& item : text.split(';')) {
        int eq = item.indexOf('=');
        // The empty item after a final ';' has no '=' and is skipped, so "DRIVER=SQL Server;"
        // yields a single item.
        if (eq < 0)
            continue;
        // Only the key is trimmed and upper-cased, so " uid " matches "UID"; values keep their
        // spaces, except SERVER.
        const QString key = item.left(eq).trimmed().toUpper();
        // seen holds every key, the unknown ones included, so a repeated unknown key also throws.
        if (seen.contains(key))
            throw QelError(-1, QStringLiteral("The connection string names %1 twice.").arg(key), kSource);
        seen.insert(key);
        // The value is everything after the first '=', so "PWD=a=b" gives the password "a=b".
        const QString value = item.mid(eq + 1);
        if (key == "DRIVER")
            cs.driver = value;
        else if (key == "SERVER") {
            const QString server = value.trimmed();
            // A leading '/' marks a socket path; host and port then keep their defaults, empty and
            // 0.
            if (server.startsWith('/')) {
                cs.socket = server;
            } else {
                int comma = server.indexOf(',');
                cs.host = comma < 0 ? server : server.left(comma).trimmed();
                cs.port = comma < 0 ? 0 : server.mid(comma + 1).trimmed().toInt();
            }
        } else if (key == "UID")
            cs.user = value;
        else if (key == "DATABASE")
            cs.database = value;
        else if (key == "PWD")
            cs.password = value;
    }
    return cs;
}

QString ConnectionString::build(const QString& server, const QString& login, const QString& database,
                                const QString& password)
{
    checkItem(server, QStringLiteral("server address"));
    checkItem(login, QStringLiteral("login"));
    checkItem(password, QStringLiteral("password"));
    // An empty name is the login's default database.
    if (!database.isEmpty())
        SqlNames::checkDatabaseName(database);
    // An empty database gives "DATABASE=;", which parse reads back as an empty name.
    return "DRIVER=SQL Server;SERVER=" + server + ";uid=" + login + ";" + "DATABASE=" + database +
           ";PWD=" + password + ";";
}
