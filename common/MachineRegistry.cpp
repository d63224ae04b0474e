#include "common/MachineRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

#include "common/InstallationSettings.h"

namespace
{
// Registry keys separate their parts with backslashes, settings groups with slashes; a value name
// (a server address, maybe a socket path) is percent-encoded so that it stays one name.
QString settingsKey(const QString& key, const QString& valueName)
{
    return QString(key).replace('\\', '/') + '/' +
           QString::fromLatin1(QUrl::toPercentEncoding(valueName, ",:"));
}
} // namespace

namespace MachineRegistry
{

QString path()
{
    const QString configured = installation().registryFile;
    if (!configured.isEmpty())
        return configured;
    return QFileInfo(InstallationSettings::defaultPath()).absolutePath() + "/registry.ini";
}

bool openKeyForReading(const QString& key, const QString& valueName, bool* exists)
{
    const QFileInfo file(path());
    if (file.exists() && (!file.isFile() || !file.isReadable()))
        return false;
    QSettings registry(path(), QSettings::IniFormat);
    if (registry.status() != QSettings::NoError)
        return false;
    *exists = registry.contains(settingsKey(key, valueName));
    return true;
}

bool writeText(const QString& key, const QString& valueName, const QString& data)
{
    const QFileInfo file(path());
    if (!QDir().mkpath(file.absolutePath()))
        return false;
    QSettings registry(path(), QSettings::IniFormat);
    registry.setValue(settingsKey(key, valueName), data);
    registry.sync();
    return registry.status() == QSettings::NoError;
}

QString readText(const QString& key, const QString& valueName)
{
    return QSettings(path(), QSettings::IniFormat).value(settingsKey(key, valueName)).toString();
}

} // namespace MachineRegistry
