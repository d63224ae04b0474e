/*
 * Reads the installation's developer code and the user's stored setting, and reports whether the
 * two match.
 */
#include "common/DeveloperMode.h"

#include "common/InstallationSettings.h"
#include "common/UserSettings.h"

bool isDeveloperModeOn()
{
    const QString code = installation().developerCode;
    return !code.isEmpty() && getSetting("kzot", "security", "compName", "O") == code;
}
