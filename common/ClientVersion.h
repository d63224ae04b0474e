#pragma once

#include <QString>

// The version of this client, the project's own (CMakeLists.txt). An installation stores the oldest
// version it accepts (the central setting adVersionQEL); it is raised whenever the server's
// procedures change what a client sends, so that an older client is told by the version check.
QString clientVersion();
// Whether a stored version is a number lower than this client's, compared as the login's version
// check compares them (single precision); a text that is no number is not lower.
bool isOlderThanClient(const QString& version);
