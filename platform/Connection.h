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
    // fails with 2013, in words, and the connection closes; 0 waits for ever. The wait starts again
    // whenever the server sends or takes something, and it is this many seconds in all (not the
    // client library's own count). Interactive statements keep the installation's short limit; a
    // long job sets a longer one. Takes effect at once. Opening waits as long for the server's
    // greeting, at most 15 seconds, and 1 second while a server has just stopped answering (until
    // it answers again), so that a job that found it silent is not held up again by each attempt.
    void setReadTimeout(int seconds) { m_readTimeout = seconds; }
    int readTimeout() const { return m_readTimeout; }

    // Seconds a statement may wait for another session's locks (rows, tables, the named locks of
    // TableLocks) on a connection with this read timeout (0: for ever): at most 30, and ended by the
    // server clearly before the client gives the answer up, so that a statement told as refused is
    // never carried out later; at least 1 (so with a read timeout of 1 or 2 seconds), so that a
    // contended write is not refused at once. Every session gets it for its row and table waits when
    // it opens, and again before its next statement when its read timeout changes.
    static int lockWaitSeconds(int readTimeout);
    // The server's numbers for a statement given up for another session's locks: a wait that ran out
    // (the statement alone undone), a deadlock (the whole transaction rolled back at once).
    static constexpr long kLockWaitTimeout = 1205;
    static constexpr long kDeadlock = 1213;
    // What the user reads when the server refused a statement for another user's locks: "nothing
    // was changed" only while the user's action has stored nothing (StoredChanges).
    static QString anotherUserText();

    // The server ends this connection's session after `seconds` without a request (its wait_timeout,
    // which the caller sets on it), and with it the session's locks and open transaction. While so
    // marked, the statements of this thread's other connections first ping it once half of that has
    // passed, so that the session ends only when this client stops working. 0 (and close) ends the
    // mark.
    void keepAlive(int seconds);

    void open(const QString& connectionString);
    // After a lost server (2006, 2013) the connection closes itself, so that the next open starts
    // afresh instead of failing on a dead link. A connection that holds no transaction and no locks
    // and whose server closed it while it was idle (a restart) is opened again before its next
    // statement is sent; a statement that reached a server is never sent again.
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
    // the server offers no TLS; not required: TLS when the server offers it, its certificate and the
    // name it is reached by verified against caFile when one is named. Set once by the application;
    // the default requires it.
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
    // open, with TLS asked of a server elsewhere or not (only for one that offered none, where the
    // installation does not require it).
    void open(const QString& connectionString, bool askTls);
    [[noreturn]] void raise(const QString& source);
    // The statement as it stands, with no check before it.
    RowSet send(const QString& sql);
    // Before a statement: a session that relies on nothing of its own, found closed by its server
    // while idle, is opened anew.
    void reopenIfFoundDead();
    bool inTransaction() const;
    // After a statement: a change it committed counts for the user's action.
    void noteStored(const QString& sql, bool wroteRows);
    // A lost link in words: silent (the wait ran out) or closed, and whether its work was undone.
    QString lostLinkText() const;
    // Before a statement: whether the server rolls back what it does when the link is lost now.
    void noteTransaction(const QString& sql);
    // A statement sent while another waits for its answer would break both: refused (2014).
    void refuseWhileBusy() const;
    // One call of the client library, step by step under our own wait of waitSeconds (0: for ever);
    // while a ServerWait lives its handler runs every interval. A wait that runs out marks the
    // server silent.
    template <typename Start, typename Continue>
    void stepped(Start start, Continue resume, int waitSeconds, bool withHandler = true);
    // The server answered: it is no longer taken for silent.
    void heard();
    // Pings the connections marked by keepAlive whose servers have not heard from them for half
    // their time.
    static void keepOthersAlive(const Connection* caller);
    void ping();

    st_mysql* m_mysql = nullptr;
    int m_readTimeout = 0;
    // A statement is waiting for its answer (the event loop may run meanwhile).
    bool m_busy = false;
    QString m_database;
    QString m_connectionString;
    // The server as the connection string names it ("host,port" or a socket), for words and for
    // the servers found silent.
    QString m_server;
    // The seconds of the last wait that ran out (0: none); the statement under way was inside a
    // transaction that the server rolls back with the lost link.
    int m_silentAfter = 0;
    bool m_undone = false;
    // The lock wait the session has (-1: not set); a statement of the open transaction wrote rows.
    int m_lockWait = -1;
    bool m_transactionWrote = false;
    int m_keepAlive = 0;
    qint64 m_lastHeardMs = 0;
};
