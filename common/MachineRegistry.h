#pragma once

#include <QString>

// The machine registry as the SQL client aliases need it, standing in an INI file (path in the
// installation's settings, else registry.ini in the per-user QEL folder). A key is a section path
// such as "HKEY_LOCAL_MACHINE\SOFTWARE\...\ConnectTo"; a file that does not exist yet is an empty
// registry. Nothing here has any effect on connections.
namespace MachineRegistry
{
QString path();

// Opens a key for reading and tells whether it holds the value; false when the registry cannot
// be read.
bool openKeyForReading(const QString& key, const QString& valueName, bool* exists);
// Creates (or opens) the key and writes a text value; false when that fails.
bool writeText(const QString& key, const QString& valueName, const QString& data);
// The text of a value; empty when there is none.
QString readText(const QString& key, const QString& valueName);
} // namespace MachineRegistry
