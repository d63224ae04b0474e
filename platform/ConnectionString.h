#pragma once

#include <QString>

// The parts of "DRIVER=SQL Server;SERVER=...;uid=...;DATABASE=...;PWD=...;". SERVER is
// "host", "host,port" or the path of a Unix socket.
struct ConnectionString {
    QString driver;
    QString host;
    int port = 0;
    QString socket;
    QString user;
    QString database;
    QString password;

    // Raises QelError for a key given twice: a later item must never override an earlier one.
    static ConnectionString parse(const QString& text);
    // Raises QelError, before anything connects, for a value holding ';', '=', '{' or '}' (it could
    // add or override items) and for a database name that is neither empty nor a plain name.
    static QString build(const QString& server, const QString& login, const QString& database,
                         const QString& password);
};
