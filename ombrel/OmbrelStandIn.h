#pragma once

#include <QString>
#include <memory>

#include "common/InstallationSettings.h"

class QProcess;

// Starting and stopping our stand-in of the registration system's web service (the program
// qel-ombrel), which reads the installation's settings from the file it is given.
namespace OmbrelStandIn
{
// Something answers on the loopback port of the installation's web-service address.
bool isAnswering(const InstallationSettings& s);
// Starts the program detached (it outlives the caller, writes to its own log beside the settings and
// holds none of the caller's channels) unless the port already answers, and waits until it
// answers; its process id goes to a file beside the settings.
void ensureRunning(const InstallationSettings& s, const QString& settingsPath, const QString& program);
// The process id of the stand-in that ensureRunning started for these settings, 0 when none runs.
qint64 runningPid(const QString& settingsPath);
// The log file of that stand-in (its standard output and error).
QString logPath(const QString& settingsPath);
// Stops the stand-in that ensureRunning started for these settings and returns its process id; 0
// when none ran. One that does not end within 10 seconds is an error.
qint64 stop(const QString& settingsPath);
// Starts the program as a child of the caller and waits until it answers (tests).
std::unique_ptr<QProcess> startChild(const InstallationSettings& s, const QString& settingsPath,
                                     const QString& program);
} // namespace OmbrelStandIn
