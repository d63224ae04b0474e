#pragma once

#include <QString>
#include <memory>

#include "platform/Connection.h"
#include "platform/ConnectionString.h"
#include "support/TestServer.h"

// Connections to the test binary's server: as the application's login (as the client connects)
// and as root (for the server-side set-up).
inline std::unique_ptr<Connection> appConnection(const QString& database)
{
    const InstallationSettings& s = TestServer::instance().settings();
    auto c = std::make_unique<Connection>();
    c->open(ConnectionString::build(s.serverAddress, s.appLogin, database, s.appPassword));
    return c;
}

inline std::unique_ptr<Connection> rootConnection(const QString& database = {})
{
    auto c = std::make_unique<Connection>();
    c->open(TestServer::instance().server().rootConnectionString(database));
    return c;
}

// A text as an SQL literal, apostrophes doubled.
inline QString sqlText(const QString& value)
{
    QString v = value;
    v.replace('\'', "''");
    return '\'' + v + '\'';
}
