#pragma once

#include <QString>

#include "common/InstallationSettings.h"

// The backup template qel_backup.mdb, made from our script db/backup/qel_backup.sql under the
// installation's backup password (so it is made when the installation is, not at build time).
namespace BackupTemplate
{
// Writes a new template at path; an existing file there is an error.
void write(const QString& path, const QString& password);
// Puts the template in the installation's QEL folder when it is missing; false when the
// installation has no backup password to make it with.
bool install(const InstallationSettings& settings);
} // namespace BackupTemplate
