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
                       int demoSize = 1, const QString& semester = {});

// The second local server of a demo installation (and of the tests that need one): another
// faculty's server with the same accounts and central databases and a semester timetable of its
// own, with slots, that the import of slots reads from.
QString sourceServerDataDir(const InstallationSettings& settings);
// Starts it (creating it on first use) and points every faculty of the first server's reference
// database at it; returns its settings (those of the first, with its own folder, port and timetable
// database).
InstallationSettings ensureSourceServer(LocalServer& first, const InstallationSettings& settings,
                                        LocalServer& source, bool detached);
// Starts every program of a local installation, each outliving the caller with its own log and none
// of the caller's channels: the local server (created on first use with a demo institution of the
// given size), the second server and the web-service stand-in (program, started with the settings
// file settingsPath). Returns the second server's settings.
InstallationSettings startLocalInstallation(const InstallationSettings& settings, const QString& settingsPath,
                                            const QString& ombrelProgram, int demoSize = 1);
// Makes the settings the process's own: the login's default database and the timetable procedures
// applied to every database the client creates.
void activate(const InstallationSettings& settings);
// A random text of letters and digits.
QString generatePassword(int length);
} // namespace ServerSetup
