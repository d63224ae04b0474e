/*
 * Keeps per-user strings under "section/key" in an INI store that takes the application as both
 * organisation and application name.
 */
#include "common/UserSettings.h"

#include <QSettings>

namespace
{
QSettings store(const QString& application)
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, application, application);
}
} // namespace

QString getSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultValue)
{
    return store(application).value(section + "/" + key, defaultValue).toString();
}

void saveSetting(const QString& application, const QString& section, const QString& key, const QString& value)
{
    // Pending changes are written out when s is destroyed as the function returns.
    QSettings s = store(application);
    s.setValue(section + "/" + key, value);
}
