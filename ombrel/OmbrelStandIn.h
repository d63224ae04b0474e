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
// Starts the program detached (it outlives the caller) unless the port already answers, and
// waits until it answers; its process id goes to a file beside the settings.
void ensureRunning(const InstallationSettings& s, const QString& settingsPath, const QString& program);
// Stops the stand-in that ensureRunning started for these settings; nothing when none runs.
void stop(const QString& settingsPath);
// Starts the program as a child of the caller and waits until it answers (tests).
std::unique_ptr<QProcess> startChild(const InstallationSettings& s, const QString& settingsPath,
                                     const QString& program);
} // namespace OmbrelStandIn
