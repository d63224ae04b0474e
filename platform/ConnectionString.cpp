#include "platform/ConnectionString.h"

#include <QStringList>

ConnectionString ConnectionString::parse(const QString& text)
{
    ConnectionString cs;
    // Items are "key=value" separated by ";"; keys are not case-sensitive, as ODBC's.
    for (const QString& item : text.split(';')) {
        int eq = item.indexOf('=');
        if (eq < 0)
            continue;
        const QString key = item.left(eq).trimmed().toUpper();
        const QString value = item.mid(eq + 1);
        if (key == "DRIVER")
            cs.driver = value;
        else if (key == "SERVER") {
            const QString server = value.trimmed();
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
    return "DRIVER=SQL Server;SERVER=" + server + ";uid=" + login + ";" + "DATABASE=" + database +
           ";PWD=" + password + ";";
}
