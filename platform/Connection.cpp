#include "platform/Connection.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <errmsg.h>
#include <mysql.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <vector>

#include "platform/ConnectionString.h"
#include "platform/QelError.h"
#include "platform/ServerWait.h"
#include "platform/SqlNames.h"
#include "platform/StatementAdapter.h"
#include "platform/StoredChanges.h"

namespace
{
Connection::CreateDatabaseHook& createDatabaseHook()
{
    static Connection::CreateDatabaseHook hook;
    return hook;
}

std::atomic<qint64> gStatementsSent{0};

QMap<QString, QString>& loginDefaultDatabases()
{
    static QMap<QString, QString> names;
    return names;
}

Connection::TlsPolicy& tlsPolicy()
{
    static Connection::TlsPolicy policy;
    return policy;
}

std::atomic<bool> gLoopbackElsewhere{false};

// The server settings every connection works under: apostrophe doubling is only safe without
// backslash escapes, and char(n) values keep their padding as on the original server.
const char* const kSessionInit =
    "SET SESSION "
    "sql_mode='STRICT_TRANS_TABLES,NO_BACKSLASH_ESCAPES,PAD_CHAR_TO_FULL_LENGTH,NO_ENGINE_SUBSTITUTION'";

// The server's own number for text it cannot store as typed (incorrect string value).
constexpr long kInvalidText = 1366;

// The longest wait for another session's locks, and the part of the read timeout kept clear of it
// (a quarter, at least 2 seconds), so that the server's refusal comes before the client gives up.
// A wait of at least a second, so that a very short read timeout does not refuse every contended
// write at once.
constexpr int kMaxLockWaitSeconds = 30;
constexpr int kMinLockWaitMargin = 2;
constexpr int kMinLockWaitSeconds = 1;

// Row (InnoDB) and table (metadata) lock waits of the session.
QString lockWaitSettings(int seconds)
{
    return QStringLiteral("innodb_lock_wait_timeout = %1, lock_wait_timeout = %1").arg(seconds);
}

// A statement sent on a connection that is still waiting for the answer to another (the client
// library's own "commands out of sync").
constexpr long kBusy = 2014;

// The wait for a server's greeting; the one while that server has just stopped answering (a live
// server greets within milliseconds).
constexpr int kConnectWaitSeconds = 15;
constexpr int kSilentConnectWaitSeconds = 1;
// The stack of the client library's stepwise calls (its default is 60 KiB).
constexpr size_t kStepStackBytes = 256 * 1024;
// Without a ServerWait a wait for the server still wakes this often, to keep locking sessions alive.
constexpr int kIdleSliceMs = 1000;

qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The servers whose last wait ran out, by their SERVER item; per thread, as connections are.
QSet<QString>& silentServers()
{
    thread_local QSet<QString> servers;
    return servers;
}

std::vector<Connection*>& keptAlive()
{
    thread_local std::vector<Connection*> connections;
    return connections;
}

// The statement's first word in lower case ("update", "commit").
QString kindOf(const QString& sql)
{
    const QString text = sql.trimmed();
    qsizetype end = 0;
    while (end < text.size() && text[end].isLetter())
        ++end;
    return text.left(end).toLower();
}

// Statements whose effect the server undoes with the rest of an open transaction when the link is
// lost before they are answered; a commit, or anything that may commit by itself (a procedure, DDL,
// SET autocommit), is not one of them.
bool undoneWithTransaction(const QString& sql)
{
    static const QStringList kKinds = {"select",  "insert", "update", "delete",
                                       "replace", "with",   "do",     "rollback"};
    return kKinds.contains(kindOf(sql));
}

// Statements that change the schema, whatever rows they report.
bool changesSchema(const QString& sql)
{
    static const QStringList kKinds = {"create", "drop", "alter", "rename", "truncate"};
    return kKinds.contains(kindOf(sql));
}

// The SERVER item of a connection string: "host,port", "host" or a socket's path.
QString serverItem(const ConnectionString& cs)
{
    if (!cs.socket.isEmpty())
        return cs.socket;
    return cs.port ? cs.host + "," + QString::number(cs.port) : cs.host;
}

// The client library found no server to talk to: the socket could not be made, the server refused
// the connection or was not there (stopped, another port), or its name is not known.
bool isUnreachable(long number)
{
    return number == CR_SOCKET_CREATE_ERROR || number == CR_CONNECTION_ERROR ||
           number == CR_CONN_HOST_ERROR || number == CR_IPSOCK_ERROR || number == CR_UNKNOWN_HOST;
}

QString unreachableText(const QString& server)
{
    return QStringLiteral("The server %1 could not be reached: it may be stopped, or it does not accept "
                          "connections.")
        .arg(server);
}

// Scrambled or key-based client plugins only: mysql_clear_password and dialog (PAM) are left out.
const char* const kAllowedAuthPlugins = "mysql_native_password,client_ed25519";

QVariant toVariant(const MYSQL_FIELD& field, const char* data, unsigned long length)
{
    if (!data)
        return QVariant();
    switch (field.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR:
        return QVariant(QByteArray(data, int(length)).toLongLong());
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return QVariant(QByteArray(data, int(length)).toDouble());
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
        if (field.charsetnr == 63) // binary
            return QVariant(QByteArray(data, int(length)));
        [[fallthrough]];
    default:
        return QVariant(QString::fromUtf8(data, int(length)));
    }
}

// The record-set interface's data type code of a server field.
int adoType(const MYSQL_FIELD& field)
{
    const bool binary = field.charsetnr == 63;
    switch (field.type) {
    case MYSQL_TYPE_BIT:
        return 11; // boolean
    case MYSQL_TYPE_TINY:
        return 17; // unsigned tiny integer
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_YEAR:
        return 2; // small integer
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
        return 3; // integer
    case MYSQL_TYPE_LONGLONG:
        return 20; // big integer
    case MYSQL_TYPE_FLOAT:
        return 4; // single
    case MYSQL_TYPE_DOUBLE:
        return 5; // double
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return 131; // numeric
    case MYSQL_TYPE_DATE:
        return 133;
    case MYSQL_TYPE_TIME:
        return 134;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return 135; // date and time stamp
    case MYSQL_TYPE_STRING:
        return binary ? 128 : 129; // fixed-length text
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
        return binary ? 205 : 201; // long text
    default:
        return binary ? 204 : 200; // variable text
    }
}

RowSet rowSetOf(const QStringList& columns, QVector<QVector<QVariant>> rows, const MYSQL_FIELD* fields)
{
    RowSet out(columns, std::move(rows));
    QVector<int> types;
    for (int i = 0; i < columns.size(); ++i)
        types << adoType(fields[i]);
    out.setFieldTypes(types);
    return out;
}

RowSet toRowSet(MYSQL_RES* result)
{
    const unsigned count = mysql_num_fields(result);
    MYSQL_FIELD* fields = mysql_fetch_fields(result);
    QStringList columns;
    for (unsigned i = 0; i < count; ++i)
        columns << QString::fromUtf8(fields[i].name);
    QVector<QVector<QVariant>> rows;
    rows.reserve(int(mysql_num_rows(result)));
    // A long job's window goes on painting while a large answer becomes rows.
    ServerWait* const wait = ServerWait::current();
    QElapsedTimer sincePass;
    sincePass.start();
    while (MYSQL_ROW row = mysql_fetch_row(result)) {
        if (wait && (rows.size() & 511) == 0 && sincePass.elapsed() >= wait->intervalMs()) {
            wait->pass();
            sincePass.restart();
        }
        unsigned long* lengths = mysql_fetch_lengths(result);
        QVector<QVariant> values(static_cast<int>(count));
        for (unsigned i = 0; i < count; ++i)
            values[int(i)] = toVariant(fields[i], row[i], lengths[i]);
        rows.push_back(std::move(values));
    }
    return rowSetOf(columns, std::move(rows), fields);
}

} // namespace

qint64 Connection::statementsSent()
{
    return gStatementsSent;
}

Connection::~Connection()
{
    close();
}

void Connection::setCreateDatabaseHook(CreateDatabaseHook hook)
{
    createDatabaseHook() = std::move(hook);
}

void Connection::setLoginDefaultDatabase(const QString& login, const QString& database)
{
    loginDefaultDatabases()[login.toLower()] = database;
}

void Connection::setTlsPolicy(const TlsPolicy& policy)
{
    tlsPolicy() = policy;
}

void Connection::setLoopbackTreatedAsElsewhere(bool on)
{
    gLoopbackElsewhere = on;
}

bool Connection::isLocalHost(const QString& host)
{
    // Only what the client library reaches without looking a name up: an empty host and "localhost"
    // (its Unix socket), and a loopback address written in the standard form that the library reads
    // as this same address. Any other name, however it starts, may resolve to another machine; the
    // short, octal and hexadecimal IPv4 forms ("127.1", "0x7f.0.0.1", "0127.0.0.1" = 87.0.0.1) count
    // as elsewhere too.
    if (host.isEmpty() || host == QLatin1String("localhost"))
        return true;
    const QByteArray text = host.toLatin1();
    in_addr v4{};
    if (::inet_pton(AF_INET, text.constData(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == IN_LOOPBACKNET; // 127.0.0.0/8
    in6_addr v6{};
    if (::inet_pton(AF_INET6, text.constData(), &v6) != 1)
        return false;
    // ::1, or an IPv4-mapped address of 127.0.0.0/8 (::ffff:127.x.y.z).
    return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
}

int Connection::lockWaitSeconds(int readTimeout)
{
    if (readTimeout <= 0)
        return kMaxLockWaitSeconds;
    const int margin = std::max(kMinLockWaitMargin, readTimeout / 4);
    return std::clamp(readTimeout - margin, kMinLockWaitSeconds, kMaxLockWaitSeconds);
}

QString Connection::anotherUserText()
{
    return StoredChanges::any()
               ? QStringLiteral("Another user was changing the same data at the same moment, so this change "
                                "was not stored. Please try again.")
               : QStringLiteral("Another user was changing the same data at the same moment, so nothing was "
                                "changed. Please try again.");
}

void Connection::raise(const QString& source)
{
    const long number = long(mysql_errno(m_mysql));
    QString description = QString::fromUtf8(mysql_error(m_mysql));
    // The link is dead (server gone, restarted or not answering in time): a kept connection must not
    // claim to be open, so that its next use opens a new one.
    if (number == CR_SERVER_GONE_ERROR || number == CR_SERVER_LOST) {
        description = lostLinkText();
        close();
    }
    // The server answered and refused the statement itself (rolled back), its number kept so that a
    // transaction can be run again.
    if (number == kLockWaitTimeout || number == kDeadlock)
        description = anotherUserText();
    throw QelError(number, description, source);
}

QString Connection::lostLinkText() const
{
    const QString what =
        m_silentAfter > 0
            ? QStringLiteral("The server %1 stopped answering (nothing came within %2)")
                  .arg(m_server, m_silentAfter == 1 ? QStringLiteral("1 second")
                                                    : QString::number(m_silentAfter) + " seconds")
            : QStringLiteral("The connection to the server %1 was lost").arg(m_server);
    // Only where it is so: the open transaction the statement belonged to dies with the link, and
    // the user's action had stored nothing before it.
    const bool nothing = m_undone && !StoredChanges::any();
    return what + (nothing ? QStringLiteral("; nothing was changed.") : QStringLiteral("."));
}

bool Connection::inTransaction() const
{
    unsigned int status = 0;
    mariadb_get_infov(m_mysql, MARIADB_CONNECTION_SERVER_STATUS, &status);
    return (status & SERVER_STATUS_IN_TRANS) != 0;
}

void Connection::noteTransaction(const QString& sql)
{
    m_silentAfter = 0;
    m_undone = inTransaction() && undoneWithTransaction(sql);
}

void Connection::noteStored(const QString& sql, bool wroteRows)
{
    const bool changed = wroteRows || changesSchema(sql);
    if (inTransaction()) {
        m_transactionWrote = m_transactionWrote || changed;
        return;
    }
    // Outside a transaction a change is stored at once; a transaction that wrote is stored by
    // whatever ended it, unless that was its rollback.
    if (changed || (m_transactionWrote && kindOf(sql) != QLatin1String("rollback")))
        StoredChanges::note();
    m_transactionWrote = false;
}

void Connection::heard()
{
    m_lastHeardMs = nowMs();
    if (!silentServers().isEmpty())
        silentServers().remove(m_server);
}

void Connection::keepAlive(int seconds)
{
    std::vector<Connection*>& kept = keptAlive();
    kept.erase(std::remove(kept.begin(), kept.end(), this), kept.end());
    m_keepAlive = seconds;
    if (seconds > 0)
        kept.push_back(this);
}

void Connection::keepOthersAlive(const Connection* caller)
{
    thread_local bool pinging = false;
    if (pinging || keptAlive().empty())
        return;
    pinging = true;
    const auto done = qScopeGuard([] { pinging = false; });
    const qint64 now = nowMs();
    // A copy: a ping that fails closes its connection, which leaves the list.
    const std::vector<Connection*> kept = keptAlive();
    for (Connection* c : kept)
        if (c != caller && c->isOpen() && !c->m_busy &&
            now - c->m_lastHeardMs >= qint64(c->m_keepAlive) * 500)
            c->ping();
}

void Connection::ping()
{
    m_busy = true;
    const auto idle = qScopeGuard([this] { m_busy = false; });
    MYSQL* const mysql = m_mysql;
    int error = 0;
    stepped([&] { return mysql_ping_start(&error, mysql); },
            [&](int status) { return mysql_ping_cont(&error, mysql, status); }, m_readTimeout, false);
    // A session the server has ended has lost its locks already.
    if (error != 0)
        close();
    else
        heard();
}

void Connection::refuseWhileBusy() const
{
    if (m_busy)
        throw QelError(kBusy,
                       "The server is still answering an earlier request on this connection. Please try "
                       "again when it has finished.",
                       "Connection");
}

void Connection::open(const QString& connectionString)
{
    open(connectionString, true);
}

void Connection::open(const QString& connectionString, bool askTls)
{
    close();
    const ConnectionString cs = ConnectionString::parse(connectionString);
    m_server = serverItem(cs);
    m_mysql = mysql_init(nullptr);
    if (!m_mysql)
        throw QelError(2008, "Out of memory while opening a connection.", "Connection");
    // The greeting is an answer like any other.
    int connectWait = m_readTimeout > 0 ? std::min(m_readTimeout, kConnectWaitSeconds) : kConnectWaitSeconds;
    if (silentServers().contains(m_server))
        connectWait = std::min(connectWait, kSilentConnectWaitSeconds);
    unsigned int connectTimeout = unsigned(connectWait);
    mysql_options(m_mysql, MYSQL_OPT_CONNECT_TIMEOUT, &connectTimeout);
    if (m_readTimeout > 0) {
        unsigned int t = unsigned(m_readTimeout);
        mysql_options(m_mysql, MYSQL_OPT_READ_TIMEOUT, &t);
        mysql_options(m_mysql, MYSQL_OPT_WRITE_TIMEOUT, &t);
    }
    // Only plugins that never put the password on the wire in clear text, whatever the server asks
    // for (unix_socket sends no password at all and needs no client plugin).
    if (mysql_optionsv(m_mysql, MARIADB_OPT_RESTRICTED_AUTH, kAllowedAuthPlugins) != 0) {
        close();
        throw QelError(2059, "The client library cannot restrict authentication to safe methods.",
                       "Connection");
    }
    mysql_options(m_mysql, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // The session's waits for other sessions' locks end before its read timeout, whatever the
    // server's own settings.
    const int lockWait = lockWaitSeconds(m_readTimeout);
    const QByteArray sessionInit = QByteArray(kSessionInit) + ", " + lockWaitSettings(lockWait).toUtf8();
    mysql_options(m_mysql, MYSQL_INIT_COMMAND, sessionInit.constData());
    // The client library's own stepwise calls, so that every wait is counted by us and can run a
    // ServerWait's handler. They run on a stack of their own, which the connection's opening (name
    // lookup, authentication, TLS) needs to be large.
    const size_t stepStack = kStepStackBytes;
    mysql_optionsv(m_mysql, MYSQL_OPT_NONBLOCK, &stepStack);

    // A server elsewhere is reached over TLS; with TLS required the client library refuses a server
    // without it before the login's password is sent. Where TLS is required or an authority is
    // named, the server's certificate and the name it is reached by are verified: a certificate
    // that names another address is refused as one of another authority is.
    const bool remote = cs.socket.isEmpty() && (gLoopbackElsewhere || !isLocalHost(cs.host));
    const TlsPolicy& tls = tlsPolicy();
    const QByteArray caFile = QFile::encodeName(tls.caFile);
    const bool verified = remote && askTls && (tls.required || !caFile.isEmpty());
    if (remote && askTls) {
        const my_bool on = 1;
        if (!caFile.isEmpty())
            mysql_options(m_mysql, MYSQL_OPT_SSL_CA, caFile.constData());
        if (tls.required)
            mysql_options(m_mysql, MYSQL_OPT_SSL_ENFORCE, &on);
        if (verified)
            mysql_options(m_mysql, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
        else
            // TLS when the server offers it, though no authority is named to verify it by.
            mysql_ssl_set(m_mysql, nullptr, nullptr, nullptr, nullptr, nullptr);
    }

    // An empty DATABASE= item means the login's default database, a setting of the installation.
    const QString database =
        cs.database.isEmpty() ? loginDefaultDatabases().value(cs.user.toLower()) : cs.database;
    const QByteArray host = cs.host.toUtf8(), user = cs.user.toUtf8(), password = cs.password.toUtf8(),
                     db = database.toUtf8(), socket = cs.socket.toUtf8();
    // Step by step as a statement: a long job's window goes on painting while the server is asked.
    MYSQL* connected = nullptr;
    m_silentAfter = 0;
    m_undone = false;
    {
        m_busy = true;
        const auto idle = qScopeGuard([this] { m_busy = false; });
        stepped(
            [&] {
                return mysql_real_connect_start(
                    &connected, m_mysql, cs.socket.isEmpty() ? host.constData() : "localhost",
                    user.constData(), password.constData(), db.isEmpty() ? nullptr : db.constData(),
                    unsigned(cs.port), cs.socket.isEmpty() ? nullptr : socket.constData(),
                    CLIENT_MULTI_RESULTS);
            },
            [&](int status) { return mysql_real_connect_cont(&connected, m_mysql, status); }, connectWait);
    }
    if (!connected) {
        const long number = long(mysql_errno(m_mysql));
        QString description = QString::fromUtf8(mysql_error(m_mysql));
        // Silent (the greeting, or the network's answer, never came) or the link closed on the way.
        if (m_silentAfter > 0 || number == CR_SERVER_LOST || number == CR_SERVER_GONE_ERROR)
            description = lostLinkText();
        else if (isUnreachable(number))
            description = unreachableText(m_server);
        // Verification asks the server for TLS. One that greeted without offering it, where TLS is
        // not required, is opened again without asking: nothing of the login was sent to it.
        unsigned long capabilities = 0;
        mariadb_get_infov(m_mysql, MARIADB_CONNECTION_SERVER_CAPABILITIES, &capabilities);
        const bool offeredNoTls =
            number == CR_SSL_CONNECTION_ERROR && capabilities != 0 && !(capabilities & CLIENT_SSL);
        mysql_close(m_mysql);
        m_mysql = nullptr;
        if (verified && !tls.required && offeredNoTls) {
            open(connectionString, false);
            return;
        }
        if (verified && number == CR_SSL_CONNECTION_ERROR)
            description = "The server " + cs.host +
                          " is not on this machine and no verified encrypted (TLS) connection could be "
                          "made to it, so the login's password was not sent (" +
                          description +
                          "). The installation's settings name the authority that signs the server's "
                          "certificate (server/tls_ca)" +
                          (tls.required ? " or allow a connection without TLS (server/tls_required)." : ".");
        throw QelError(number, description, "Connection");
    }
    m_database = database;
    m_connectionString = connectionString;
    m_lockWait = lockWait;
    m_transactionWrote = false;
    heard();
}

QString Connection::connectionStringFor(const QString& database) const
{
    const ConnectionString cs = ConnectionString::parse(m_connectionString);
    return ConnectionString::build(serverItem(cs), cs.user, database, cs.password);
}

void Connection::close()
{
    keepAlive(0);
    if (m_mysql) {
        mysql_close(m_mysql);
        m_mysql = nullptr;
    }
    m_database.clear();
    m_connectionString.clear();
}

RowSet Connection::execute(const QString& statement)
{
    const AdaptedStatement adapted = StatementAdapter::adapt(statement);
    // The new database also goes into the connection string of the procedures' connection.
    if (!adapted.createdDatabase.isEmpty())
        SqlNames::checkDatabaseName(adapted.createdDatabase);
    RowSet rows = executeNative(adapted.sql);
    if (!adapted.createdDatabase.isEmpty() && createDatabaseHook())
        createDatabaseHook()(*this, adapted.createdDatabase);
    return rows;
}

RowSet Connection::executeNative(const QString& sql)
{
    if (!m_mysql)
        throw QelError(3704, "Operation is not allowed when the object is closed.", "Connection");
    if (!sql.isValidUtf16())
        throw QelError(kInvalidText,
                       "The text typed holds a character that is not valid Unicode. Please type it again.",
                       "Connection");
    refuseWhileBusy();
    reopenIfFoundDead();
    // The read timeout changed since the session's lock waits were set (a long job began or ended).
    const int lockWait = lockWaitSeconds(m_readTimeout);
    if (m_lockWait != lockWait) {
        send("SET SESSION " + lockWaitSettings(lockWait));
        m_lockWait = lockWait;
    }
    return send(sql);
}

void Connection::reopenIfFoundDead()
{
    // Only a session that holds nothing the statement relies on: no open transaction and no locks (a
    // lock holder is kept alive).
    if (m_keepAlive > 0 || m_connectionString.isEmpty() || inTransaction())
        return;
    // Between statements the server sends nothing: what came is the end of the link (a restart, its
    // idle limit) or a record of the encryption layer, which the ping reads. Nothing of the
    // statement has been sent yet.
    pollfd socket{};
    socket.fd = mysql_get_socket(m_mysql);
    socket.events = POLLIN;
    if (::poll(&socket, 1, 0) <= 0)
        return;
    const QString connectionString = m_connectionString;
    ping();
    if (isOpen())
        return;
    try {
        open(connectionString);
    } catch (const QelError& e) {
        // The server that closed the link is not back: told as the lost link it is.
        if (isUnreachable(e.number()))
            throw QelError(CR_SERVER_GONE_ERROR, lostLinkText(), "Connection");
        throw;
    }
}

RowSet Connection::send(const QString& sql)
{
    keepOthersAlive(this);
    noteTransaction(sql);
    m_busy = true;
    const auto idle = qScopeGuard([this] { m_busy = false; });
    const QByteArray text = sql.toUtf8();
    ++gStatementsSent;
    MYSQL* const mysql = m_mysql;
    int error = 0;
    stepped([&] { return mysql_real_query_start(&error, mysql, text.constData(), text.size()); },
            [&](int status) { return mysql_real_query_cont(&error, mysql, status); }, m_readTimeout);
    if (error != 0)
        raise("Connection");
    // The first result with columns is the row set; further results (a procedure's status) are drained.
    RowSet first;
    bool haveRows = false;
    bool wroteRows = false;
    for (;;) {
        MYSQL_RES* result = nullptr;
        stepped([&] { return mysql_store_result_start(&result, mysql); },
                [&](int status) { return mysql_store_result_cont(&result, mysql, status); }, m_readTimeout);
        if (result) {
            if (!haveRows) {
                try {
                    first = toRowSet(result);
                } catch (...) {
                    // The wait's handler failed: the rest of the answer is never read.
                    mysql_free_result(result);
                    close();
                    throw;
                }
                haveRows = true;
            }
            mysql_free_result(result);
        } else if (mysql_field_count(mysql) != 0) {
            raise("Connection");
        } else {
            const my_ulonglong affected = mysql_affected_rows(mysql);
            wroteRows = wroteRows || (affected != my_ulonglong(-1) && affected > 0);
        }
        int next = 0;
        stepped([&] { return mysql_next_result_start(&next, mysql); },
                [&](int status) { return mysql_next_result_cont(&next, mysql, status); }, m_readTimeout);
        if (next < 0)
            break;
        if (next > 0)
            raise("Connection");
    }
    heard();
    noteStored(sql, wroteRows);
    return first;
}

template <typename Start, typename Continue>
void Connection::stepped(Start start, Continue resume, int waitSeconds, bool withHandler)
{
    ServerWait* const wait = withHandler ? ServerWait::current() : nullptr;
    // Our own wait, counted from the last time the server sent or took something: the library's
    // timeouts are left out of it.
    const qint64 limitMs = waitSeconds > 0 ? qint64(waitSeconds) * 1000 : -1;
    QElapsedTimer sinceActivity;
    sinceActivity.start();
    // The library returns what it waits for (socket readable or writable, its own timeout, which we
    // leave to our count).
    int status = start();
    while (status != 0) {
        pollfd socket{};
        socket.fd = mysql_get_socket(m_mysql);
        socket.events =
            short(((status & MYSQL_WAIT_READ) ? POLLIN : 0) | ((status & MYSQL_WAIT_WRITE) ? POLLOUT : 0) |
                  ((status & MYSQL_WAIT_EXCEPT) ? POLLPRI : 0));
        int sliceMs = wait ? wait->intervalMs() : kIdleSliceMs;
        if (limitMs >= 0)
            sliceMs = int(std::clamp<qint64>(limitMs - sinceActivity.elapsed(), 0, sliceMs));
        const int ready = ::poll(&socket, 1, sliceMs);
        if (ready < 0 && errno == EINTR)
            continue;
        int happened = 0;
        if (ready != 0) {
            if (ready < 0 || (socket.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)))
                happened |= MYSQL_WAIT_READ;
            if (socket.revents & POLLOUT)
                happened |= MYSQL_WAIT_WRITE;
            if (socket.revents & POLLPRI)
                happened |= MYSQL_WAIT_EXCEPT;
            sinceActivity.restart();
        } else if (limitMs >= 0 && sinceActivity.elapsed() >= limitMs) {
            // Silent for the whole wait: the library gives the call up (2013), and a later
            // connection to this server waits only briefly until it answers again.
            m_silentAfter = waitSeconds;
            silentServers().insert(m_server);
            status = resume(MYSQL_WAIT_TIMEOUT);
            // A call that would still wait finds the link closed instead.
            if (status != 0)
                ::shutdown(socket.fd, SHUT_RDWR);
            continue;
        }
        if (happened) {
            status = resume(happened);
            continue;
        }
        keepOthersAlive(this);
        if (!wait)
            continue;
        try {
            wait->pass();
        } catch (...) {
            // The statement's answer is half read: the link cannot be used again.
            close();
            throw;
        }
    }
}
