#include "platform/LocalServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/Connection.h"
#include "platform/ConnectionString.h"
#include "platform/QelError.h"

namespace
{
constexpr long kAccessDenied = 1045;
constexpr long kAccessDeniedNoPassword = 1698;

QString sqlText(const QString& value)
{
    QString v = value;
    v.replace('\'', "''");
    return '\'' + v + '\'';
}
} // namespace

const QStringList& LocalServer::loopbackHosts()
{
    static const QStringList hosts = {QStringLiteral("localhost"), QStringLiteral("127.0.0.1"),
                                      QStringLiteral("::1")};
    return hosts;
}

LocalServer::LocalServer(QString dataDir, int port) : m_dir(QDir(dataDir).absolutePath()), m_port(port)
{
    QFile portFile(m_dir + "/port");
    if (m_port == 0 && portFile.open(QIODevice::ReadOnly))
        m_port = QString::fromUtf8(portFile.readAll()).trimmed().toInt();
}

LocalServer::~LocalServer()
{
    if (m_process && m_process->state() != QProcess::NotRunning)
        stop();
}

QString LocalServer::socketPath() const
{
    return m_dir + "/mysqld.sock";
}

QString LocalServer::serverAddress() const
{
    return QString("127.0.0.1,%1").arg(m_port);
}

QString LocalServer::adminLogin() const
{
    const QFileInfo folder(m_dir);
    if (folder.exists() && !folder.owner().isEmpty())
        return folder.owner();
    const passwd* user = ::getpwuid(::geteuid());
    return user ? QString::fromLocal8Bit(user->pw_name) : QStringLiteral("root");
}

QString LocalServer::rootConnectionString(const QString& database) const
{
    return ConnectionString::build(socketPath(), adminLogin(), database, QString());
}

void LocalServer::openAdmin(Connection& c) const
{
    try {
        c.open(rootConnectionString());
    } catch (const QelError& e) {
        // A folder installed before the administrator's socket account existed has root without a
        // password on the socket; createAccounts puts the administrator in its place.
        if (e.number() != kAccessDenied && e.number() != kAccessDeniedNoPassword)
            throw;
        c.open(ConnectionString::build(socketPath(), "root", {}, {}));
    }
}

QString LocalServer::configPath() const
{
    return m_dir + "/my.cnf";
}

QString LocalServer::findProgram(const QString& name)
{
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(
            name, {"/usr/sbin", "/usr/bin", "/usr/local/sbin", "/usr/local/bin"});
    if (found.isEmpty())
        throw QelError(-1, "The program " + name + " is not installed.", "LocalServer");
    return found;
}

int LocalServer::freePort()
{
    // Below the kernel's ephemeral range, so that the outgoing connections of clients (which take
    // ephemeral ports) cannot take the port between this check and the server's bind.
    constexpr int kFirst = 20000, kCount = 12000;
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int port = kFirst + int(QRandomGenerator::global()->bounded(kCount));
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0)
            break;
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(quint16(port));
        const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        ::close(fd);
        if (free)
            return port;
    }
    throw QelError(-1, "No free TCP port on the loopback address.", "LocalServer");
}

void LocalServer::writeConfig() const
{
    QDir().mkpath(m_dir + "/tmp");
    QFile f(configPath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw QelError(-1, "Cannot write " + configPath(), "LocalServer");
    QString cnf;
    cnf += "[mariadbd]\n";
    cnf += "datadir=" + m_dir + "/data\n";
    cnf += "socket=" + socketPath() + "\n";
    cnf += QString("port=%1\n").arg(m_port);
    cnf += "bind-address=127.0.0.1\n";
    if (::geteuid() == 0)
        cnf += "user=root\n";
    // Names, comparisons and char(n) values behave as on the original server.
    cnf += "lower_case_table_names=1\n";
    cnf += "character-set-server=utf8mb4\n";
    cnf += "collation-server=utf8mb4_general_ci\n";
    cnf +=
        "sql_mode=STRICT_TRANS_TABLES,NO_BACKSLASH_ESCAPES,PAD_CHAR_TO_FULL_LENGTH,NO_ENGINE_SUBSTITUTION\n";
    // A small server: its file needs stay within the usual limit of open files, so that a start
    // does not warn that it could not raise that limit.
    cnf += "max_connections=100\n";
    cnf += "table_open_cache=400\n";
    cnf += "table_open_cache_instances=1\n";
    cnf += "open_files_limit=1024\n";
    cnf += "skip-log-bin\n";
    cnf += "skip-name-resolve\n";
    cnf += "innodb_buffer_pool_size=64M\n";
    cnf += "innodb_log_file_size=16M\n";
    cnf += "innodb_flush_log_at_trx_commit=2\n";
    // Several servers start at once in tests; native AIO would exhaust the kernel's AIO contexts.
    cnf += "innodb_use_native_aio=0\n";
    // A temporary folder of its own: servers that share one trip over each other's files.
    cnf += "tmpdir=" + m_dir + "/tmp\n";
    cnf += "log-error=" + m_dir + "/error.log\n";
    cnf += "pid-file=" + m_dir + "/mysqld.pid\n";
    for (const QString& line : m_extraSettings)
        cnf += line + "\n";
    f.write(cnf.toUtf8());
}

bool LocalServer::isInitialised() const
{
    return QFile::exists(m_dir + "/data/mysql");
}

void LocalServer::initialise()
{
    QDir().mkpath(m_dir);
    QFile::setPermissions(m_dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (m_port == 0)
        m_port = freePort();
    QFile portFile(m_dir + "/port");
    if (portFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        portFile.write(QByteArray::number(m_port));
    writeConfig();
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    // Only the folder's owner administers the server, by its operating-system identity.
    install.start(findProgram("mariadb-install-db"),
                  {"--defaults-file=" + configPath(), "--auth-root-authentication-method=socket",
                   "--auth-root-socket-user=" + adminLogin(), "--skip-test-db"});
    if (!install.waitForFinished(120000) || install.exitCode() != 0) {
        // The server's own log says why; the tool's output is only advice.
        QFile log(m_dir + "/error.log");
        log.open(QIODevice::ReadOnly);
        throw QelError(-1, "mariadb-install-db failed: " + QString::fromUtf8(log.readAll().right(2000)),
                       "LocalServer");
    }
}

bool LocalServer::isAnswering() const
{
    if (!QFile::exists(socketPath()))
        return false;
    try {
        Connection c;
        c.open(rootConnectionString());
        return true;
    } catch (const QelError& e) {
        // A refused login is an answer too (a folder of an earlier layout, before createAccounts).
        return e.number() == kAccessDenied || e.number() == kAccessDeniedNoPassword;
    }
}

void LocalServer::start(bool detached)
{
    if (!isInitialised())
        initialise();
    writeConfig();
    if (isAnswering())
        return;
    const QString program = findProgram("mariadbd");
    const QStringList args{"--defaults-file=" + configPath()};
    if (detached) {
        // The server's own log takes what it writes to its channels: it outlives the caller and must
        // not hold the caller's output (a command substitution, a pipe) open.
        QProcess server;
        server.setProgram(program);
        server.setArguments(args);
        server.setStandardInputFile(QProcess::nullDevice());
        server.setStandardOutputFile(m_dir + "/error.log", QIODevice::Append);
        server.setStandardErrorFile(m_dir + "/error.log", QIODevice::Append);
        if (!server.startDetached())
            throw QelError(-1, "mariadbd could not be started.", "LocalServer");
    } else {
        m_process = std::make_unique<QProcess>();
        m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process->start(program, args);
        if (!m_process->waitForStarted(10000))
            throw QelError(-1, "mariadbd could not be started.", "LocalServer");
    }
    QElapsedTimer timer;
    timer.start();
    while (!isAnswering()) {
        if ((m_process && m_process->state() == QProcess::NotRunning) || timer.elapsed() > 60000) {
            QFile log(m_dir + "/error.log");
            log.open(QIODevice::ReadOnly);
            throw QelError(-1,
                           "The local server did not start: " + QString::fromUtf8(log.readAll().right(2000)),
                           "LocalServer");
        }
        QThread::msleep(50);
    }
}

qint64 LocalServer::processId() const
{
    QFile pidFile(m_dir + "/mysqld.pid");
    return pidFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(pidFile.readAll()).trimmed().toLongLong()
                                             : 0;
}

void LocalServer::stop()
{
    const qint64 pid = processId();
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(60000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
        m_process.reset();
        return;
    }
    if (pid > 0) {
        ::kill(pid_t(pid), SIGTERM);
        QElapsedTimer timer;
        timer.start();
        while (::kill(pid_t(pid), 0) == 0 && timer.elapsed() < 60000)
            QThread::msleep(50);
    }
}

void LocalServer::createAccounts(const Accounts& a)
{
    Connection admin;
    openAdmin(admin);
    const QString owner = adminLogin();
    admin.executeNative("CREATE USER IF NOT EXISTS " + sqlText(owner) +
                        "@'localhost' IDENTIFIED VIA unix_socket");
    admin.executeNative("ALTER USER " + sqlText(owner) + "@'localhost' IDENTIFIED VIA unix_socket");
    admin.executeNative("GRANT ALL PRIVILEGES ON *.* TO " + sqlText(owner) +
                        "@'localhost' WITH GRANT OPTION");

    // The application login starts from no right at all (an older installation gave it every one):
    // ApplicationRights grants it the installation's databases.
    const QList<std::pair<QString, QString>> logins = {
        {a.appLogin, a.appPassword}, {a.regmasterLogin, a.regmasterPassword}, {"sa", a.saPassword}};
    for (const auto& [login, password] : logins)
        for (const QString& host : loopbackHosts()) {
            const QString account = sqlText(login) + "@" + sqlText(host);
            admin.executeNative("CREATE USER IF NOT EXISTS " + account + " IDENTIFIED BY " +
                                sqlText(password));
            admin.executeNative("ALTER USER " + account + " IDENTIFIED BY " + sqlText(password));
            if (login == a.appLogin)
                admin.executeNative("REVOKE ALL PRIVILEGES, GRANT OPTION FROM " + account);
            else
                admin.executeNative("GRANT ALL PRIVILEGES ON *.* TO " + account +
                                    (login == "sa" ? " WITH GRANT OPTION" : ""));
        }

    // Every other account goes: root of any host, accounts of any host but loopback, anonymous ones.
    // mariadb.sys (locked, the owner of the system views) and roles stay.
    RowSet accounts =
        admin.executeNative("SELECT user, host FROM mysql.global_priv WHERE user <> 'mariadb.sys' AND "
                            "COALESCE(JSON_VALUE(priv, '$.is_role'), 'false') <> 'true'");
    for (; !accounts.eof(); accounts.moveNext()) {
        // char columns come padded (PAD_CHAR_TO_FULL_LENGTH).
        const QString user = accounts.text("user").trimmed(), host = accounts.text("host").trimmed();
        const bool kept = (user == owner && host == "localhost") ||
                          (loopbackHosts().contains(host) &&
                           std::any_of(logins.begin(), logins.end(),
                                       [&](const auto& login) { return login.first == user; }));
        if (!kept)
            admin.executeNative("DROP USER " + sqlText(user) + "@" + sqlText(host));
    }
    // Proxy rights of accounts that no longer exist (install-db gives one to root of the host name).
    admin.executeNative("DELETE FROM mysql.proxies_priv WHERE (user, host) NOT IN "
                        "(SELECT user, host FROM mysql.global_priv)");
    admin.executeNative("FLUSH PRIVILEGES");
}
