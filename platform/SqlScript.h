#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Server-side scripts (MariaDB SQL): placeholder substitution and the split into the statements the
// server runs one at a time, as the mariadb command-line client reads a script file.
class SqlScript
{
public:
    // The statements of the script, without comments and delimiters, empty ones dropped. A line
    // "DELIMITER x" sets the delimiter for what follows. Literals ('..', "..", `..`) double their
    // quote character to contain it; a backslash is an ordinary character (NO_BACKSLASH_ESCAPES).
    // An unterminated literal or block comment is an error (QelError).
    static QStringList split(const QString& script);

    // The script with every ${NAME} replaced by values[NAME]; an unknown or malformed name is an
    // error (QelError), so that no statement runs with a placeholder left in it.
    static QString substitute(const QString& script, const QMap<QString, QString>& values);
};
