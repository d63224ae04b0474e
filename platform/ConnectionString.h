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

    static ConnectionString parse(const QString& text);
    static QString build(const QString& server, const QString& login, const QString& database,
                         const QString& password);
};
