/*
 * Holds the one set of installation settings for the process and moves it to and from an INI file.
 * A function-local static is built with the struct's defaults on first use. installation() hands
 * out a const reference to it and setInstallation() overwrites it, so until that call every reader
 * sees the defaults. load() reads each key over a default-constructed object, and save() writes
 * the same keys after making the file owner-only. The file's path comes from QEL_CONFIG, else from
 * the XDG configuration folder.
 */
#include "common/InstallationSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace
{
InstallationSettings& current()
{
    static InstallationSettings settings;
    return settings;
}
} // namespace

const InstallationSettings& installation()
{
    // The reference stays valid for the whole process and shows any later setInstallation().
    return current();
}

void setInstallation(const InstallationSettings& settings)
{
    current() = settings;
}

QString InstallationSettings::defaultPath()
{
    // An empty or unset XDG_CONFIG_HOME falls back to ~/.config: with HOME /home/u that gives
    // /home/u/.config/QEL/installation.ini.
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + "/.config";
    return base + "/QEL/installation.ini";
}

QString InstallationSettings::defaultPrintFolder()
{
    return QDir::homePath() + "/QEL/print";
}

QString InstallationSettings::defaultQelFolder()
{
    return QDir::homePath() + "/QEL";
}

QString InstallationSettings::path()
{
    // A QEL_CONFIG that is set but empty counts as unset.
    const QString configured = qEnvironmentVariable("QEL_CONFIG");
    return configured.isEmpty() ? defaultPath() : configured;
}

InstallationSettings InstallationSettings::load(const QString& file)
{
    // Every member starts at its default, and each read below passes that default as the fallback,
    // so a missing key or a missing file leaves it unchanged.
    InstallationSettings s;
    QSettings ini(file, QSettings::IniFormat);
    // INI keys are section/name: server/address is the key address under [server].
    auto text = [&](const char* key, const QString& fallback) { return ini.value(key, fallback).toString(); };
    s.serverAddress = text("server/address", s.serverAddress);
    // A text value reads as true unless it is empty, 0 or false.
    s.localServer = ini.value("server/local", s.localServer).toBool();
    s.localDataDir = text("server/local_data_dir", s.localDataDir);
    // A key that is present but not a number reads as 0 through toInt(), not as the default; the
    // same holds for the other integer keys.
    s.localPort = ini.value("server/local_port", s.localPort).toInt();
    s.readTimeout = ini.value("server/read_timeout", s.readTimeout).toInt();
    s.tlsRequired = ini.value("server/tls_required", s.tlsRequired).toBool();
    s.tlsCa = text("server/tls_ca", s.tlsCa);
    s.commandTimeout = ini.value("server/command_timeout", s.commandTimeout).toInt();
    s.lockLifetime = ini.value("server/lock_lifetime", s.lockLifetime).toInt();
    s.appLogin = text("logins/app_login", s.appLogin);
    s.appPassword = text("logins/app_password", s.appPassword);
    s.regmasterLogin = text("logins/regmaster_login", s.regmasterLogin);
    s.regmasterPassword = text("logins/regmaster_password", s.regmasterPassword);
    s.saPassword = text("logins/sa_password", s.saPassword);
    s.referenceDb = text("databases/reference", s.referenceDb);
    s.catalogueDb = text("databases/catalogue", s.catalogueDb);
    s.stagingDb = text("databases/staging", s.stagingDb);
    s.academicDb = text("databases/academic", s.academicDb);
    s.dataDb = text("databases/data", s.dataDb);
    s.timetableDb = text("databases/timetable", s.timetableDb);
    s.appDefaultDb = text("databases/app_default", s.appDefaultDb);
    s.semesterLabel = text("semester/label", s.semesterLabel);
    s.sesi = ini.value("semester/sesi", s.sesi).toInt();
    s.sesiPrevious1 = ini.value("semester/previous1", s.sesiPrevious1).toInt();
    s.sesiPrevious2 = ini.value("semester/previous2", s.sesiPrevious2).toInt();
    s.downloadUrl = text("client/download_url", s.downloadUrl);
    s.developerCode = text("client/developer_code", s.developerCode);
    s.transferContact = text("client/transfer_contact", s.transferContact);
    s.printer = text("printing/printer", s.printer);
    s.printFolder = text("printing/folder", s.printFolder);
    s.qelFolder = text("backup/qel_folder", s.qelFolder);
    s.backupFolder = text("backup/folder", s.backupFolder);
    s.backupPassword = text("backup/password", s.backupPassword);
    s.retryServer = text("transfer/retry_server", s.retryServer);
    s.registryFile = text("client/registry_file", s.registryFile);
    s.webHost = text("web/host", s.webHost);
    s.scrambleKey = text("web/scramble_key", s.scrambleKey);
    s.webTimeout = ini.value("web/timeout_seconds", s.webTimeout).toInt();
    s.ombrelDb = text("ombrel/database", s.ombrelDb);
    s.ombrelLogin = text("ombrel/login", s.ombrelLogin);
    s.ombrelPassword = text("ombrel/password", s.ombrelPassword);
    s.demoUser = text("demo/user", s.demoUser);
    s.demoPassword = text("demo/password", s.demoPassword);
    s.defaultAdminNumber = text("admin/staff_number", s.defaultAdminNumber);
    s.defaultAdminPassword = text("admin/initial_password", s.defaultAdminPassword);
    return s;
}

void InstallationSettings::save(const QString& file) const
{
    // Creates any missing folders on the way to the file first, so that the file can be created.
    QDir().mkpath(QFileInfo(file).absolutePath());
    // Create the file owner-only before anything secret is written to it.
    {
        QFile f(file);
        if (!f.exists() && f.open(QIODevice::WriteOnly))
            f.close();
        // Applied to an existing file as well, so a file whose mode was wider than owner read and
        // write is narrowed before new values reach it.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QSettings ini(file, QSettings::IniFormat);
    // Each key here must match the one load() reads; a key renamed on one side only makes load()
    // fall back to the default for it.
    ini.setValue("server/address", serverAddress);
    ini.setValue("server/local", localServer);
    ini.setValue("server/local_data_dir", localDataDir);
    ini.setValue("server/local_port", localPort);
    ini.setValue("server/read_timeout", readTimeout);
    ini.setValue("server/tls_required", tlsRequired);
    ini.setValue("server/tls_ca", tlsCa);
    ini.setValue("server/command_timeout", commandTimeout);
    ini.setValue("server/lock_lifetime", lockLifetime);
    ini.setValue("logins/app_login", appLogin);
    ini.setValue("logins/app_password", appPassword);
    ini.setValue("logins/regmaster_login", regmasterLogin);
    ini.setValue("logins/regmaster_password", regmasterPassword);
    ini.setValue("logins/sa_password", saPassword);
    ini.setValue("databases/reference", referenceDb);
    ini.setValue("databases/catalogue", catalogueDb);
    ini.setValue("databases/staging", stagingDb);
    ini.setValue("databases/academic", academicDb);
    ini.setValue("databases/data", dataDb);
    ini.setValue("databases/timetable", timetableDb);
    ini.setValue("databases/app_default", appDefaultDb);
    ini.setValue("semester/label", semesterLabel);
    ini.setValue("semester/sesi", sesi);
    ini.setValue("semester/previous1", sesiPrevious1);
    ini.setValue("semester/previous2", sesiPrevious2);
    ini.setValue("client/download_url", downloadUrl);
    ini.setValue("client/developer_code", developerCode);
    ini.setValue("client/transfer_contact", transferContact);
    ini.setValue("printing/printer", printer);
    ini.setValue("printing/folder", printFolder);
    ini.setValue("backup/qel_folder", qelFolder);
    ini.setValue("backup/folder", backupFolder);
    ini.setValue("backup/password", backupPassword);
    ini.setValue("transfer/retry_server", retryServer);
    ini.setValue("client/registry_file", registryFile);
    ini.setValue("web/host", webHost);
    ini.setValue("web/scramble_key", scrambleKey);
    ini.setValue("web/timeout_seconds", webTimeout);
    ini.setValue("ombrel/database", ombrelDb);
    ini.setValue("ombrel/login", ombrelLogin);
    ini.setValue("ombrel/password", ombrelPassword);
    ini.setValue("demo/user", demoUser);
    ini.setValue("demo/password", demoPassword);
    ini.setValue("admin/staff_number", defaultAdminNumber);
    ini.setValue("admin/initial_password", defaultAdminPassword);
    // Writes to disk now instead of when ini is destroyed, so that the permissions below apply to
    // the written file.
    ini.sync();
    // Set again in case the write put a new file in place of the old one.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

int InstallationSettings::webPort() const
{
    return QUrl(webHost).port(0);
}

QMap<QString, QString> InstallationSettings::placeholders() const
{
    // Eight names, given without the ${ } braces; no password is among them. With the defaults,
    // DATA_DB stands for QEL_Data.
    return {{"REFERENCE_DB", referenceDb}, {"CATALOGUE_DB", catalogueDb}, {"STAGING_DB", stagingDb},
            {"ACADEMIC_DB", academicDb},   {"DATA_DB", dataDb},           {"TIMETABLE_DB", timetableDb},
            {"APP_LOGIN", appLogin},       {"OMBREL_DB", ombrelDb}};
}
