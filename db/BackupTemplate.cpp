/*
 * Makes the backup template file: it runs the backup SQL script inside one transaction in a new
 * password-protected BackupFile. If any step fails, the partial file is deleted. install only
 * writes the template when none exists, so it can run again safely.
 */
#include "db/BackupTemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "db/CentralDatabase.h"
#include "platform/BackupFile.h"
#include "platform/QelError.h"

namespace BackupTemplate
{

void write(const QString& path, const QString& password)
{
    // Takes the first backup script. With none, value(0) gives an empty file name, the open fails,
    // and an error is thrown.
    QFile script(CentralDatabase::scripts(QStringLiteral("backup")).value(0));
    if (!script.open(QIODevice::ReadOnly))
        throw QelError(-1, "The template script " + script.fileName() + " cannot be read.", "BackupTemplate");
    QDir().mkpath(QFileInfo(path).absolutePath());
    BackupFile file;
    file.open(path, password, BackupFile::Mode::New);
    try {
        file.begin();
        file.executeScript(QString::fromUtf8(script.readAll()));
        file.commit();
        file.close();
    } catch (...) {
        file.close();
        // Deleting the partial file keeps install from later finding it and skipping the write.
        QFile::remove(path);
        throw;
    }
}

bool install(const InstallationSettings& settings)
{
    if (settings.backupPassword.isEmpty())
        return false;
    if (!QFileInfo::exists(settings.backupTemplatePath()))
        write(settings.backupTemplatePath(), settings.backupPassword);
    return true;
}

} // namespace BackupTemplate
