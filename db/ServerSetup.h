#pragma once

#include <QString>

#include "common/InstallationSettings.h"

class LocalServer;

// Putting a central server in place and wiring the process to it.
namespace ServerSetup
{
// Settings of a new local installation in dataDir, with generated passwords and the demo user.
InstallationSettings newLocalSettings(const QString& dataDir);
// Fills the web-service settings that an installation lacks: the stand-in's loopback address on a
// free port, a new scramble key, and the stand-in's database login.
void completeWebSettings(InstallationSettings& settings);
// Gives an installation without one a backup password (backup files and their template).
void completeBackupSettings(InstallationSettings& settings);
// A new scramble key: 209 characters of codes 32 to 125.
QString generateScrambleKey();
// Starts the local server the settings name; on first use also creates the accounts, the central
// databases and the demo institution (of the given size).
void ensureLocalServer(LocalServer& server, const InstallationSettings& settings, bool detached,
                       int demoSize = 1);
// Makes the settings the process's own: the login's default database and the timetable procedures
// applied to every database the client creates.
void activate(const InstallationSettings& settings);
// A random text of letters and digits.
QString generatePassword(int length);
} // namespace ServerSetup
