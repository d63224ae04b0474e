#pragma once

#include <QString>

// The version of this client, the project's own (CMakeLists.txt). An installation stores the oldest
// version it accepts (the central setting adVersionQEL); it is raised whenever the server's
// procedures change what a client sends, so that an older client is told by the version check.
QString clientVersion();
// Versions are compared as numbers of single precision ("3.31" < "3.4"); a text that is no number
// is neither accepted nor older.
// Whether an installation whose oldest accepted version is this one lets this client in.
bool isClientAccepted(const QString& oldestAccepted);
// Whether a stored version is a number lower than this client's.
bool isOlderThanClient(const QString& version);
