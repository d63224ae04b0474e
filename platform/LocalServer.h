#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class Connection;
class QProcess;

// A MariaDB server of our own in a data folder: initialised with mariadb-install-db, run as mariadbd
// on a Unix socket and a loopback TCP port with the server settings the system needs. The demo
// installation runs one that outlives QEL; each test binary runs one in a temporary folder.
class LocalServer
{
public:
    struct Accounts {
        QString appLogin;
        QString appPassword;
        QString regmasterLogin;
        QString regmasterPassword;
        QString saPassword;
    };

    // port 0: a free loopback port is chosen when the folder is initialised.
    explicit LocalServer(QString dataDir, int port = 0);
    ~LocalServer(); // stops a server that this object started as its child

    const QString& dataDir() const { return m_dir; }
    int port() const { return m_port; }
    QString socketPath() const;
    // "127.0.0.1,port": the SERVER item of a connection string.
    QString serverAddress() const;
    // The server's administrator: the operating-system user who owns the data folder, let in only
    // over the Unix socket by its operating-system identity (no password).
    QString adminLogin() const;
    // The administrator over the Unix socket.
    QString rootConnectionString(const QString& database = {}) const;

    // Lines added at the end of the server's settings, so that one of them overrides a setting of
    // the same name (a test server's TLS files and addresses). Take effect at the next start.
    void setExtraSettings(const QStringList& lines) { m_extraSettings = lines; }

    bool isInitialised() const;
    void initialise();
    // Starts mariadbd and waits until it answers. detached: the server outlives this process.
    void start(bool detached = false);
    bool isAnswering() const;
    void stop();
    // The server's process (from its pid file), or 0.
    qint64 processId() const;

    // Puts the accounts in place and drops every other one: the administrator's Unix-socket account
    // stays, every other account (root over TCP included) goes; the given logins come in only from
    // the loopback hosts, with their passwords. The database manager and sa hold every right; the
    // application login is left with none here: its rights are on the databases the installation
    // names (ApplicationRights). Safe to run again.
    void createAccounts(const Accounts& accounts);

    // The hosts a client on this machine connects from: the socket ("localhost") and TCP on loopback.
    static const QStringList& loopbackHosts();

    // A free TCP port on the loopback address.
    static int freePort();

private:
    QString configPath() const;
    void openAdmin(Connection& c) const;
    void writeConfig() const;
    static QString findProgram(const QString& name);

    QString m_dir;
    int m_port;
    QStringList m_extraSettings;
    std::unique_ptr<QProcess> m_process;
};
