#pragma once

#include <QString>
#include <functional>

#include "platform/RowSet.h"

struct st_mysql;

// One connection to a MariaDB server, opened from the system's connection-string form
// ("DRIVER=SQL Server;SERVER=host,port;uid=login;DATABASE=db;PWD=password;"). Statements in
// T-SQL form go through the statement adapter; every error is raised as QelError.
class Connection
{
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Seconds a statement waits for the server (reading its answer, sending the statement) before it
    // fails with 2013 and the connection closes; 0 waits for ever. Interactive statements keep the
    // installation's short limit; a long job sets a longer one on its own connection. Takes effect
    // when the connection is next opened.
    void setReadTimeout(int seconds) { m_readTimeout = seconds; }
    int readTimeout() const { return m_readTimeout; }

    void open(const QString& connectionString);
    // After a lost server (2006, 2013) the connection closes itself, so that the next open starts
    // afresh instead of failing on a dead link.
    void close();
    bool isOpen() const { return m_mysql != nullptr; }
    // The database named when the connection was opened (empty: the login's default).
    const QString& database() const { return m_database; }
    // The connection string this connection was opened with, with another database (for a second
    // connection as the same login). Holds the password: never show or log it.
    QString connectionStringFor(const QString& database) const;

    // Runs one client statement (T-SQL form) and returns its rows, or a closed row set when it
    // returns none. A procedure's further results are drained. A database that CREATE DATABASE
    // names must be a plain name.
    RowSet execute(const QString& statement);
    // Runs MariaDB SQL as it stands (server-side scripts). Under a ServerWait the wait for the
    // server's answer calls its handler; another statement on this connection meanwhile is refused
    // (2014) instead of breaking the one under way. Text that is not valid Unicode (a lone
    // surrogate, which would reach the server as "?") is refused before anything is sent.
    RowSet executeNative(const QString& sql);
    // Runs MariaDB SQL with "?" placeholders as a prepared statement: the values (text or whole
    // numbers) travel apart from the statement's text, so that a secret such as a typed password
    // never becomes part of it (nor of the server's logs of statements). Rows as execute's.
    RowSet executeWithParameters(const QString& sql, const QVariantList& values);

    // Statements sent by every connection of the process so far (round trips: a procedure's own
    // statements are not counted), for the timings and for tests of how many a load sends.
    static qint64 statementsSent();

    // Called after a CREATE DATABASE statement with the new database's name, so that the timetable
    // procedures are applied to it. Set once by the application (and the tests).
    using CreateDatabaseHook = std::function<void(Connection&, const QString& database)>;
    static void setCreateDatabaseHook(CreateDatabaseHook hook);
    // The database an empty DATABASE= item opens for a login (as a login's default database on the
    // original server); without an entry the connection opens with no database.
    static void setLoginDefaultDatabase(const QString& login, const QString& database);

    // Encryption of connections to a server that is not on this machine (any host but the loopback
    // addresses, "localhost" and a Unix socket). required: TLS with the server's certificate
    // verified (against caFile, else the system's trusted authorities), and no password is sent when
    // the server offers no TLS; not required: TLS when the server offers it. Set once by the
    // application; the default requires it.
    struct TlsPolicy {
        bool required = true;
        QString caFile;
    };
    static void setTlsPolicy(const TlsPolicy& policy);
    // A host, as the SERVER item names it, that is certainly this machine: "localhost", an empty
    // host or a loopback address in standard form (127.0.0.0/8, ::1, ::ffff:127.x.y.z). A name is
    // never judged by its look, since it may resolve to another machine.
    static bool isLocalHost(const QString& host);
    // For the tests of the encrypted path only: every host, loopback addresses included, is treated as
    // a server elsewhere (a Unix socket stays local), so that a test server on this machine is reached
    // under the rules of a remote one. It can only ask for more (TLS where none is needed), never
    // less; the application never sets it.
    static void setLoopbackTreatedAsElsewhere(bool on);

private:
    [[noreturn]] void raise(const QString& source);
    // A statement sent while another waits for its answer would break both: refused (2014).
    void refuseWhileBusy() const;
    // One call of the client library: blocking, or step by step while a ServerWait lives.
    template <typename Start, typename Continue, typename Blocking>
    void stepped(Start start, Continue resume, Blocking blocking);

    st_mysql* m_mysql = nullptr;
    int m_readTimeout = 0;
    // A statement is waiting for its answer (the event loop may run meanwhile).
    bool m_busy = false;
    QString m_database;
    QString m_connectionString;
};
