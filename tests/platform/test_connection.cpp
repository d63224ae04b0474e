// The connection layer against a real server: row sets, errors, procedures, two servers.
#include <QScopeGuard>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "dataaccess/modMain.h"
#include "platform/Connection.h"
#include "platform/ConnectionString.h"
#include "platform/LocalServer.h"
#include "platform/QelError.h"
#include "platform/ServerWait.h"
#include "support/TestServer.h"

namespace
{
QString appConnection(const InstallationSettings& s, const QString& database)
{
    return ConnectionString::build(s.serverAddress, s.appLogin, database, s.appPassword);
}
// The connection string of a database of the kind the client makes ("QEL_" names), where the
// application login may make the tests' scratch tables: on the databases the installation names it
// reads and writes rows only.
QString scratchConnection(const InstallationSettings& s)
{
    // The database is created only when missing, so it survives between runs and each test that
    // uses it creates and drops its own table; the connection string returned names the same
    // server and login with only the database changed.
    Connection c;
    c.open(appConnection(s, s.timetableDb));
    c.executeNative("CREATE DATABASE IF NOT EXISTS QEL_tmp_scratch");
    return appConnection(s, "QEL_tmp_scratch");
}
// One packet of the server protocol: 3-byte length, sequence number, payload.
QByteArray packet(quint8 sequence, const QByteArray& payload)
{
    // Length goes little-endian in the first two bytes with the third always 0: a 300-byte payload
    // gives 0x2C, 0x01, 0x00, then the sequence byte.
    QByteArray p;
    p.append(char(payload.size() & 0xFF)).append(char((payload.size() >> 8) & 0xFF)).append(char(0));
    p.append(char(sequence)).append(payload);
    return p;
}

// A server on a port of the given address (loopback unless told) that greets a client as MariaDB
// does, offering no TLS, then asks it to switch to the clear-text password plugin; it keeps every
// byte the client sends until the client hangs up.
class ClearTextServer
{
public:
    // The port is picked before the socket exists, and bind and listen both have to succeed for
    // listening() to report true; the serving thread starts either way and returns at once when
    // they did not.
    explicit ClearTextServer(in_addr_t address = htonl(INADDR_LOOPBACK)) : m_port(LocalServer::freePort())
    {
        // Backlog of 1: one client is accepted, then the thread serves it alone.
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = address;
        addr.sin_port = htons(quint16(m_port));
        m_listening = ::bind(m_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
                      ::listen(m_listener, 1) == 0;
        m_thread = std::thread([this] { serve(); });
    }
    ~ClearTextServer()
    {
        // Waits for serve() to finish, which may take up to its 10-second poll if no client ever
        // came; received() leaves a joinable empty thread behind so this join still has one to
        // wait on.
        m_thread.join();
        ::close(m_listener);
    }
    bool listening() const { return m_listening; }
    int port() const { return m_port; }
    // Everything the client sent (read after the client has given up).
    QByteArray received()
    {
        // Joining first makes m_received complete and no longer written by the serving thread
        // before it is read.
        m_thread.join();
        // A std::thread that is not joinable cannot be joined, so an empty one replaces it for the
        // destructor's join.
        m_thread = std::thread([] {});
        return m_received;
    }

private:
    void serve()
    {
        pollfd waiting{m_listener, POLLIN, 0};
        // Gives up after 10 seconds without a client, so a test whose client never connects still
        // ends.
        if (!m_listening || ::poll(&waiting, 1, 10000) != 1)
            return;
        const int client = ::accept(m_listener, nullptr, nullptr);
        QByteArray greeting;
        greeting.append(char(10)).append("5.5.5-10.11.0-MariaDB").append(char(0));
        greeting.append(QByteArray("\x01\x00\x00\x00", 4));          // connection id
        greeting.append("abcdefgh").append(char(0));                 // scramble, first part
        greeting.append(QByteArray("\x0f\xa2", 2));                  // capabilities: protocol 4.1, secure
        greeting.append(char(45)).append(QByteArray("\x02\x00", 2)); // utf8mb4, autocommit
        greeting.append(QByteArray("\x0b\x00", 2));                  // multi results, plugin auth
        greeting.append(char(21)).append(QByteArray(10, '\0'));
        greeting.append("ijklmnopqrst").append(char(0)); // scramble, second part
        greeting.append("mysql_native_password").append(char(0));
        ::send(client, packet(0, greeting).constData(), size_t(packet(0, greeting).size()), MSG_NOSIGNAL);
        bool switched = false;
        for (;;) {
            pollfd in{client, POLLIN, 0};
            // Ten seconds of silence from the client ends the reading, as does its hanging up
            // (recv returning 0) or an error.
            if (::poll(&in, 1, 10000) != 1)
                break;
            char buffer[4096];
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            m_received.append(buffer, int(n));
            // The switch request is sent once, after the first bytes of the client's answer; later
            // bytes are only kept.
            if (!switched) {
                switched = true;
                const QByteArray ask = QByteArray(1, char(0xFE)) + "mysql_clear_password" + char(0);
                ::send(client, packet(2, ask).constData(), size_t(packet(2, ask).size()), MSG_NOSIGNAL);
            }
        }
        ::close(client);
    }

    int m_port;
    int m_listener = -1;
    bool m_listening = false;
    std::thread m_thread;
    QByteArray m_received;
};
} // namespace

TEST(Connection, NoPasswordGoesInClearTextToAServerAskingForIt)
{
    ClearTextServer server;
    ASSERT_TRUE(server.listening());
    const QString password = "Pw4ClearTextCheck";
    Connection c;
    // Bounds how long the client waits for the server's answers, which this server never
    // completes.
    c.setReadTimeout(5);
    // The host is given as "address,port", the form ParsesTheSystemForm reads back as host and
    // port.
    EXPECT_THROW(
        c.open(ConnectionString::build(QString("127.0.0.1,%1").arg(server.port()), "qelapp", "", password)),
        QelError);
    EXPECT_FALSE(c.isOpen());
    // Blocks until the client has hung up or gone quiet, so everything it sent is in.
    const QByteArray sent = server.received();
    EXPECT_FALSE(sent.isEmpty()) << "the client never answered the greeting";
    // The password's UTF-8 bytes must not appear anywhere in what the client sent.
    EXPECT_FALSE(sent.contains(password.toUtf8()));
}

// An IPv4 address of this machine that is not a loopback one (as a server elsewhere is reached);
// 0 when the machine has none.
static in_addr_t outsideAddress()
{
    ifaddrs* list = nullptr;
    // Returns 0 when the interface list cannot be read, the same as a machine with no such
    // address.
    if (::getifaddrs(&list) != 0)
        return 0;
    in_addr_t found = 0;
    // Stops at the first match; the address keeps the network byte order that sockaddr_in holds.
    for (ifaddrs* i = list; i && !found; i = i->ifa_next)
        if (i->ifa_addr && i->ifa_addr->sa_family == AF_INET && !(i->ifa_flags & IFF_LOOPBACK))
            found = reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr;
    ::freeifaddrs(list);
    return found;
}

TEST(Connection, NoPasswordGoesToAServerElsewhereWithoutTls)
{
    const in_addr_t address = outsideAddress();
    if (!address)
        GTEST_SKIP() << "this machine has no address but loopback";
    // The address is turned back into dotted text because the connection string takes a host name
    // or address, not a number.
    char text[INET_ADDRSTRLEN] = {};
    in_addr a{address};
    ::inet_ntop(AF_INET, &a, text, sizeof text);
    const QString host = QString::fromLatin1(text);
    // The non-loopback address must not count as this machine, or the TLS rule would not apply to
    // it.
    EXPECT_FALSE(Connection::isLocalHost(host));
    for (const char* local : {"127.0.0.1", "127.0.1.1", "localhost", "::1"})
        EXPECT_TRUE(Connection::isLocalHost(local)) << local;
    // Puts the default policy back when the test ends, on an early ASSERT return too, so later
    // tests do not inherit the relaxed one.
    auto restore = qScopeGuard([] { Connection::setTlsPolicy({}); });

    // Required (the default): refused in words before anything, the login's name included, is sent.
    {
        Connection::setTlsPolicy({});
        ClearTextServer server(address);
        ASSERT_TRUE(server.listening());
        Connection c;
        c.setReadTimeout(5);
        try {
            c.open(ConnectionString::build(QString("%1,%2").arg(host).arg(server.port()), "qelapp", "",
                                           "Pw4TlsCheck"));
            FAIL() << "connected without TLS";
        } catch (const QelError& e) {
            EXPECT_TRUE(e.description().contains("no verified encrypted (TLS) connection could be made"))
                << e.description().toStdString();
            EXPECT_TRUE(e.description().contains("password was not sent")) << e.description().toStdString();
        }
        // Empty means the client sent not a single byte after the greeting.
        EXPECT_TRUE(server.received().isEmpty());
    }
    // The installation allows it: the login goes out without TLS (and still no clear-text password).
    {
        Connection::setTlsPolicy({false, {}});
        ClearTextServer server(address);
        ASSERT_TRUE(server.listening());
        Connection c;
        c.setReadTimeout(5);
        EXPECT_THROW(c.open(ConnectionString::build(QString("%1,%2").arg(host).arg(server.port()), "qelapp",
                                                    "", "Pw4TlsCheck")),
                     QelError);
        const QByteArray sent = server.received();
        // The login name did go out, which proves the client got past the greeting and answered
        // the server.
        EXPECT_TRUE(sent.contains("qelapp"));
        EXPECT_FALSE(sent.contains("Pw4TlsCheck"));
    }
}

TEST(ConnectionString, ParsesTheSystemForm)
{
    struct Case {
        QString text, host, socket, user, database, password;
        int port;
    };
    const Case cases[] = {
        {"DRIVER=SQL Server;SERVER=10.1.2.3;uid=qel;DATABASE=QELTest;PWD=secret;", "10.1.2.3", "", "qel",
         "QELTest", "secret", 0},
        {"DRIVER=SQL Server;SERVER=127.0.0.1,3307;uid=qel;DATABASE=;PWD=p=w;", "127.0.0.1", "", "qel", "",
         "p=w", 3307},
        {"driver=SQL Server;server=/tmp/x.sock;UID=root;database=db;pwd=;", "", "/tmp/x.sock", "root", "db",
         "", 0},
    };
    for (const Case& c : cases) {
        const ConnectionString cs = ConnectionString::parse(c.text);
        EXPECT_EQ(cs.host, c.host) << c.text.toStdString();
        EXPECT_EQ(cs.socket, c.socket);
        EXPECT_EQ(cs.user, c.user);
        EXPECT_EQ(cs.database, c.database);
        EXPECT_EQ(cs.password, c.password);
        EXPECT_EQ(cs.port, c.port);
    }
    // build writes the items in a fixed order with a trailing ';'.
    EXPECT_EQ(ConnectionString::build("srv", "u", "db", "pw"),
              "DRIVER=SQL Server;SERVER=srv;uid=u;DATABASE=db;PWD=pw;");
}

TEST(ConnectionString, ValuesThatCouldAddOrOverrideAnItemAreRefused)
{
    struct Case {
        QString server, login, database, password;
    };
    const Case cases[] = {
        {"srv", "u", "QELTimetable;SERVER=127.0.0.1,27964", "pw"},
        {"srv;uid=root", "u", "db", "pw"},
        {"srv", "u;PWD=", "db", "pw"},
        {"srv", "u", "db", "secret;SERVER=evil"},
        {"srv", "u", "db", "{secret}"},
        {"srv", "u=v", "db", "pw"},
        {"srv", "u", "a b", "pw"},
        {"srv", "u", "a`b", "pw"},
        {"srv", "u", QString::fromUtf8("d\xc3\xbcn"), "pw"},
    };
    for (const Case& c : cases) {
        try {
            ConnectionString::build(c.server, c.login, c.database, c.password);
            ADD_FAILURE() << "accepted: " << c.server.toStdString() << " " << c.database.toStdString();
        } catch (const QelError& e) {
            EXPECT_FALSE(e.description().isEmpty());
            // The message names the item, never a password.
            EXPECT_FALSE(e.description().contains("secret"));
        }
    }
    // An empty database is the login's default one.
    EXPECT_NO_THROW(ConnectionString::build("/tmp/x.sock", "u", "", "p-w.x!"));
    // A string whose later item would override an earlier one is refused, not obeyed.
    EXPECT_THROW(ConnectionString::parse("SERVER=a;uid=u;DATABASE=d;SERVER=b;PWD=p;"), QelError);
}

TEST(Connection, CreateDatabaseWithANameThatIsNotPlainRunsNothing)
{
    const InstallationSettings& s = TestServer::instance().settings();
    Connection c;
    c.open(appConnection(s, s.timetableDb));
    // The name holds ';' and '=', which would make an extra item if it were put into a connection
    // string.
    EXPECT_THROW(c.execute("CREATE DATABASE [QEL_X;SERVER=127.0.0.1,1]"), QelError);
    // An empty result shows that nothing was created before the refusal.
    EXPECT_TRUE(c.execute("SHOW DATABASES LIKE 'qel_x%'").eof());
    // Refusing the statement leaves the connection open.
    EXPECT_TRUE(c.isOpen());
}

TEST(Connection, TextThatIsNotUnicodeIsRefusedNotStoredAsQuestionMarks)
{
    const InstallationSettings& s = TestServer::instance().settings();
    Connection c;
    c.open(scratchConnection(s));
    c.execute("create table tmp_unicode (t varchar(20))");
    // 0xD800 is a high surrogate with no low surrogate after it, so the text has no UTF-8 form.
    const QString loneSurrogate = QString("ab") + QChar(0xD800) + "c";
    try {
        c.execute("insert into tmp_unicode (t) values (" + modMain::quoteSql(loneSurrogate) + ")");
        ADD_FAILURE() << "no error raised";
    } catch (const QelError& e) {
        EXPECT_TRUE(e.description().contains("not valid Unicode")) << e.description().toStdString();
    }
    // A character outside the BMP (a valid surrogate pair) is stored as typed.
    const QString emoji = QString::fromUtf8("x\xf0\x9f\x98\x80");
    c.execute("insert into tmp_unicode (t) values (" + modMain::quoteSql(emoji) + ")");
    RowSet rows = c.execute("select t from tmp_unicode");
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.text("t"), emoji);
    c.execute("drop table tmp_unicode");
}

TEST(LocalServerAccounts, RootOverTcpWithoutPasswordIsRefused)
{
    TestServer& test = TestServer::instance();
    const InstallationSettings& s = test.settings();
    Connection root;
    // Both an empty password and "root" are tried; after each one the same object must have stayed
    // closed.
    for (const QString& password : {QString(), QString("root")})
        EXPECT_THROW(root.open(ConnectionString::build(s.serverAddress, "root", "", password)), QelError);
    EXPECT_FALSE(root.isOpen());

    // The administrator is the folder owner's Unix-socket account; every other account comes from
    // loopback only and has a password.
    Connection admin;
    // The root connection string reaches the server through its Unix socket, the only way in for
    // the administrator.
    admin.open(test.server().rootConnectionString());
    RowSet accounts = admin.executeNative(
        "SELECT TRIM(user) AS user, TRIM(host) AS host, JSON_VALUE(priv, '$.plugin') AS plugin, "
        "JSON_VALUE(priv, '$.authentication_string') AS secret FROM mysql.global_priv "
        "WHERE user <> 'mariadb.sys'");
    // More than three accounts must exist, so the checks below are not passed by an empty table.
    ASSERT_GT(accounts.recordCount(), 3);
    for (; !accounts.eof(); accounts.moveNext()) {
        const QString user = accounts.text("user"), host = accounts.text("host");
        SCOPED_TRACE((user + "@" + host).toStdString());
        if (user == test.server().adminLogin()) {
            EXPECT_EQ(host, "localhost");
            EXPECT_EQ(accounts.text("plugin"), "unix_socket");
        } else {
            EXPECT_NE(user, "root");
            // Every account other than the administrator must be bound to a loopback host.
            EXPECT_TRUE(QStringList({"localhost", "127.0.0.1", "::1"}).contains(host));
            EXPECT_EQ(accounts.text("plugin"), "mysql_native_password");
            EXPECT_FALSE(accounts.text("secret").isEmpty());
        }
    }
    // The application login still creates the databases the client makes and works across them.
    Connection app;
    app.open(appConnection(s, s.timetableDb));
    // Creates and drops its own database, so it needs the create rights named in
    // scratchConnection.
    app.executeNative("CREATE DATABASE QEL_tmp_accounts");
    app.executeNative("CREATE TABLE QEL_tmp_accounts.t (n int)");
    app.executeNative("DROP DATABASE QEL_tmp_accounts");
}

TEST(Connection, RowSetsFieldsByNameWithoutCaseAndClosedForNoRows)
{
    const InstallationSettings& s = TestServer::instance().settings();
    Connection c;
    c.open(scratchConnection(s));
    // Brackets, IDENTITY, nvarchar and the dbo. prefix are accepted by execute on this server; a
    // statement without rows yields a RowSet that is not open.
    RowSet none = c.execute(
        "create table tmp_rows ([Id] int IDENTITY(1,1), Name nvarchar(20) null, Code char(4) null)");
    EXPECT_FALSE(none.isOpen());
    EXPECT_FALSE(c.execute("insert into dbo.tmp_rows (Name, Code) values ('a', 'x')").isOpen());
    c.execute("insert into tmp_rows (Name, Code) values (NULL, 'yy')");
    // Names differ in case from the table's columns; lookups by name below do too.
    RowSet rows = c.execute("select id, NAME, code from QEL_tmp_scratch.dbo.tmp_rows order by Id");
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.field("ID").toInt(), 1);
    EXPECT_EQ(rows.text("name"), "a");
    EXPECT_EQ(rows.text("Code"), "x   "); // char(n) keeps its padding
    rows.moveNext();
    EXPECT_TRUE(rows.isNull("Name"));
    // Index 2 is the third column selected, code, counting from 0.
    EXPECT_EQ(rows.field(2).toString(), "yy  ");
    rows.moveNext();
    EXPECT_TRUE(rows.eof());
    // Reading a field at eof throws rather than returning a value.
    EXPECT_THROW(rows.field("Name"), QelError);
    rows.moveFirst();
    // An unknown column name throws even on a valid row.
    EXPECT_THROW(rows.field("missing"), QelError);
    c.execute("drop table tmp_rows");
}

TEST(Connection, ServerErrorsCarryTheServersNumberAndMessage)
{
    const InstallationSettings& s = TestServer::instance().settings();
    Connection c;
    c.open(appConnection(s, s.timetableDb));
    try {
        c.execute("select * from NoSuchTable");
        FAIL() << "no error raised";
    } catch (const QelError& e) {
        // The number is the server's own, passed through as it came.
        EXPECT_EQ(e.number(), 1146);
        EXPECT_TRUE(e.description().contains("nosuchtable", Qt::CaseInsensitive));
    }
    // The connection stays usable after a failed statement.
    EXPECT_EQ(c.execute("select 1 as one").field("one").toInt(), 1);

    Connection refused;
    // A copy, so the shared settings keep the right password.
    InstallationSettings wrong = s;
    wrong.appPassword = "wrong";
    EXPECT_THROW(refused.open(appConnection(wrong, s.timetableDb)), QelError);
    EXPECT_FALSE(refused.isOpen());
}

TEST(Connection, ProcedureRowsWithTheirStatusDrained)
{
    const InstallationSettings& s = TestServer::instance().settings();
    Connection c;
    c.open(appConnection(s, s.referenceDb));
    // The procedure is called by its bare name; the check on the next statement shows that the
    // call leaves no result pending on the link.
    RowSet faculties = c.execute("getfaculty");
    ASSERT_TRUE(faculties.isOpen());
    EXPECT_GT(faculties.recordCount(), 2);
    EXPECT_GE(faculties.columnIndex("faFakId"), 0);
    // The next statement on the same connection runs: nothing of the call is left pending.
    EXPECT_EQ(c.execute("select 2 as two").field("two").toInt(), 2);
}

TEST(Connection, UnderAServerWaitTheHandlerRunsWhileTheServerWorks)
{
    const InstallationSettings& s = TestServer::instance().settings();
    Connection c;
    // One second: long enough for the 0.4-second sleep below, too short for the 3-second one.
    c.setReadTimeout(1);
    c.open(appConnection(s, s.referenceDb));
    int passes = 0;
    long refused = 0;
    {
        // The handler is called repeatedly while a statement waits for the server; only the first
        // call tries a nested statement.
        const ServerWait wait([&] {
            if (++passes == 1) {
                // Another statement on the link that is waiting is refused, the first one goes on.
                try {
                    c.execute("select 1");
                } catch (const QelError& e) {
                    // Keeps the number of the refusal so it can be checked after the wait has
                    // ended.
                    refused = e.number();
                }
            }
        });
        RowSet rows = c.execute("select sleep(0.4) as slept, 7 as seven");
        EXPECT_EQ(rows.field("seven").toInt(), 7);
        // A procedure's rows and its drained status, step by step as well.
        EXPECT_GT(c.execute("getfaculty").recordCount(), 2);
        // The read timeout still ends a statement the server does not answer in time.
        try {
            // Takes longer than the read timeout, so the client gives up and the connection is
            // closed.
            c.execute("select sleep(3)");
            ADD_FAILURE() << "no timeout";
        } catch (const QelError& e) {
            EXPECT_EQ(e.number(), 2013);
        }
        EXPECT_FALSE(c.isOpen());
    }
    // Five or more calls across the three statements show that the handler kept running during the
    // waits.
    EXPECT_GE(passes, 5);
    EXPECT_EQ(refused, 2014);
    // The same object can be opened again after the timeout closed it.
    c.open(appConnection(s, s.referenceDb));
    EXPECT_EQ(c.execute("select 2 as two").field("two").toInt(), 2);
}

TEST(Connection, BackslashInTypedTextCannotChangeAStatement)
{
    const InstallationSettings& s = TestServer::instance().settings();
    Connection c;
    c.open(scratchConnection(s));
    c.execute("create table tmp_text (t varchar(100))");
    // Each value has a backslash or a quote that, if left unescaped, would end the literal early
    // or change the statement.
    const QStringList typed = {"a\\", "x\\' or 1=1 -- ", "O'Brien", "\\\\'; drop table tmp_text; --"};
    for (const QString& t : typed)
        c.execute("insert into tmp_text (t) values (" + modMain::quoteSql(t) + ")");
    RowSet rows = c.execute("select t from tmp_text");
    QStringList stored;
    for (; !rows.eof(); rows.moveNext())
        stored << rows.text("t");
    // Equal lists mean every value came back exactly as typed and no extra statement ran.
    EXPECT_EQ(stored, typed);
    c.execute("drop table tmp_text");
}

TEST(Connection, TwoServersAnswerEachWithItsOwnData)
{
    TestServer& main = TestServer::instance();
    InstallationSettings otherSettings;
    // Starts a second server, whose connection settings are written into otherSettings.
    auto other = main.startAnother(&otherSettings);
    Connection a, b;
    a.open(scratchConnection(main.settings()));
    b.open(scratchConnection(otherSettings));
    a.execute("create table tmp_where (n int)");
    a.execute("insert into tmp_where values (1)");
    EXPECT_EQ(a.execute("select count(*) as n from tmp_where").field("n").toInt(), 1);
    // The table exists only on the first server, so the same query on the second fails.
    EXPECT_THROW(b.execute("select count(*) as n from tmp_where"), QelError);
    // Different ports show the two connections reach different server processes.
    EXPECT_NE(a.execute("select @@port as p").field("p").toInt(),
              b.execute("select @@port as p").field("p").toInt());
    a.execute("drop table tmp_where");
    // Stops the second server so it does not outlast the test.
    other->stop();
}
