#pragma once

#include <QString>
#include <QtGlobal>

// The SQL client alias of a database server (TCP/IP, port 1433) in the machine registry.
namespace bmodAutoDSN
{
// The registry key of the client aliases, under HKEY_LOCAL_MACHINE.
inline constexpr const char* kConnectToKey =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\MSSQLServer\\Client\\ConnectTo";

// Writes the alias "DBMSSOCN,<server>,1433" named after the server: 0 written; 1 the key cannot be
// opened for reading; 2 the server already has an alias (left as it is); 3 creating the key or
// writing the value failed.
qint16 doRegisterServerAlias(const QString& server);
} // namespace bmodAutoDSN
