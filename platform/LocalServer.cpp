#include "platform/LocalServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/Connection.h"
#include "platform/ConnectionString.h"
#include "platform/QelError.h"

namespace
{
QString sqlText(const QString& value)
{
    QString v = value;
    v.replace('\'', "''");
    return '\'' + v + '\'';
}
} // namespace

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

QString LocalServer::rootConnectionString(const QString& database) const
{
    return ConnectionString::build(socketPath(), "root", database, QString());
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
    install.start(
        findProgram("mariadb-install-db"),
        {"--defaults-file=" + configPath(), "--auth-root-authentication-method=normal", "--skip-test-db"});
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
    } catch (const QelError&) {
        return false;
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
        if (!QProcess::startDetached(program, args))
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

void LocalServer::stop()
{
    QFile pidFile(m_dir + "/mysqld.pid");
    qint64 pid = 0;
    if (pidFile.open(QIODevice::ReadOnly))
        pid = QString::fromUtf8(pidFile.readAll()).trimmed().toLongLong();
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
    Connection root;
    root.open(rootConnectionString());
    auto account = [&](const QString& login, const QString& password, const QString& grants) {
        root.executeNative("CREATE USER IF NOT EXISTS " + sqlText(login) + "@'%' IDENTIFIED BY " +
                           sqlText(password));
        root.executeNative("ALTER USER " + sqlText(login) + "@'%' IDENTIFIED BY " + sqlText(password));
        root.executeNative("GRANT " + grants + " ON *.* TO " + sqlText(login) + "@'%'");
    };
    account(a.appLogin, a.appPassword, "ALL PRIVILEGES");
    account(a.regmasterLogin, a.regmasterPassword, "ALL PRIVILEGES");
    account("sa", a.saPassword, "ALL PRIVILEGES");
    root.executeNative("GRANT GRANT OPTION ON *.* TO 'sa'@'%'");
    root.executeNative("FLUSH PRIVILEGES");
}
