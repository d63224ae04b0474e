#pragma once

#include <QMap>
#include <QString>

// Settings of the installation: one INI file (path in QEL_CONFIG, else a per-user default), mode
// 0600. Every login, password, key, address and database name lives here, never in code.
struct InstallationSettings {
    // Central server: "host,port" or a Unix socket path.
    QString serverAddress;
    // A local server managed by QEL itself (the demo installation).
    bool localServer = false;
    QString localDataDir;
    int localPort = 0;
    // Seconds an interactive statement waits for the server before it fails (a frozen server must
    // not freeze the window).
    int readTimeout = 30;
    // Connections to a server that is not on this machine: TLS required (no password goes to such a
    // server without it) unless this is false; the file of the authorities that sign the servers'
    // certificates (empty: the system's trusted ones).
    bool tlsRequired = true;
    QString tlsCa;
    // The command timeout of the long jobs (database creation, the transfer, the import, the upload
    // and the copy), in seconds.
    int commandTimeout = 2000;
    // Seconds the server keeps the locks and the open transaction of a client that stopped
    // answering (a laptop suspended in the middle of a save) before it ends that client's session.
    int lockLifetime = 60;

    QString appLogin;
    QString appPassword;
    QString regmasterLogin = "regmaster";
    QString regmasterPassword;
    QString saPassword;

    QString referenceDb = "QELTest";
    QString catalogueDb = "QELDBManager";
    QString stagingDb = "QEL_Current";
    QString academicDb = "DBAcademicLive";
    QString dataDb = "QEL_Data";
    QString timetableDb = "QELTimetable";
    // Default database of the application login (used for an empty DATABASE= item).
    QString appDefaultDb = "QEL_Data";

    QString semesterLabel = "20164";
    int sesi = 1146;
    int sesiPrevious1 = 1145;
    int sesiPrevious2 = 1144;

    QString downloadUrl;
    QString developerCode;
    // The name and telephone numbers of the contact person for transfer permissions.
    QString transferContact;
    // The INI file that stands for the machine registry (SQL client aliases); empty: registry.ini
    // in the per-user QEL folder. It has no effect on connections.
    QString registryFile;

    // Printing: a printer of the system; empty means the system's default printer, else PDF files
    // in the print folder; "pdf" always means PDF files.
    QString printer;
    QString printFolder = defaultPrintFolder();

    // Backups: the QEL folder that holds the backup template qel_backup.mdb, the folder of the
    // backup files, and the password of the template and of every backup file.
    QString qelFolder = defaultQelFolder();
    QString backupFolder = defaultQelFolder() + "/backup";
    QString backupPassword;

    // The registration system's report web service: its address ("http://host:port"), the key that
    // scrambles the posted statements (209 printable characters, the same as the service's) and the
    // seconds a post may take.
    QString webHost;
    QString scrambleKey;
    int webTimeout = 60;
    // Where our stand-in of that service keeps its data: a database of the local server and a login
    // with rights on that database only.
    QString ombrelDb = "Ombrel";
    QString ombrelLogin;
    QString ombrelPassword;

    // The demo institution's user, written at first start of a local installation.
    QString demoUser;
    QString demoPassword;

    // The default administrator that a new timetable database may be given: staff number and
    // initial password (stored hashed in the staff row). Empty: none is set for the installation.
    QString defaultAdminNumber;
    QString defaultAdminPassword;

    // The one database server on which the older table copy runs a failed statement again (up to
    // 1000 times in a copy object's life); empty: none.
    QString retryServer;

    static QString defaultPath();
    static QString defaultPrintFolder();
    static QString defaultQelFolder();
    QString backupTemplatePath() const { return qelFolder + "/qel_backup.mdb"; }
    // QEL_CONFIG, else the default path.
    static QString path();
    static InstallationSettings load(const QString& file);
    void save(const QString& file) const; // mode 0600

    // The port of webHost (0 when it names none).
    int webPort() const;

    // ${NAME} values for the server-side scripts.
    QMap<QString, QString> placeholders() const;
};

// The settings in force for this process.
const InstallationSettings& installation();
void setInstallation(const InstallationSettings& settings);
