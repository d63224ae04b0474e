#pragma once

#include <QString>

// The per-user settings store, by application, section and key (one INI file per application in
// the user's configuration folder).
QString getSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultValue = {});
void saveSetting(const QString& application, const QString& section, const QString& key,
                 const QString& value);
