// Encrypted connections for real: which hosts count as this machine, and a MariaDB server that takes
// nothing but TLS, with a certificate of a test authority made by openssl in the run's folder.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/InstallationSettings.h"
#include "common/LoginState.h"
#include "dataaccess/ModData.h"
#include "db/ServerSetup.h"
#include "platform/Connection.h"
#include "platform/ConnectionString.h"
#include "platform/LocalServer.h"
#include "platform/QelError.h"
#include "support/TestServer.h"

TEST(ConnectionHost, OnlyLoopbackAddressesLocalhostAndTheLibrarysSocketAreThisMachine)
{
    struct Case {
        const char* host;
        bool local;
    };
    const Case cases[] = {
        {"127.0.0.1", true},
        {"127.1.2.3", true},
        {"127.255.255.254", true},
        {"::1", true},
        {"0:0:0:0:0:0:0:1", true},
        {"::ffff:127.0.0.1", true},
        {"::ffff:7f00:1", true},
        {"localhost", true},
        {"", true}, // the client library's own socket
        // Names are looked up when connecting and may point anywhere, whatever they look like.
        {"127.qel.example.test", false},
        {"127.0.0.1.example", false},
        {"127.0.0.1.", false},
        {"localhost.example.com", false},
        {"localhost.", false},
        {"LOCALHOST", false}, // not the library's socket: a name looked up over TCP
        {"my-host", false},
        {"[::1]", false}, // the library reads no brackets: a name
        // Forms of the old IPv4 parser: "0127" is octal, 87.0.0.1 elsewhere.
        {"0127.0.0.1", false},
        {"0x7f.0.0.1", false},
        {"127.1", false},
        {"2130706433", false},
        {"127.0.0.01", false},
        {"127.0.0.256", false},
        {" 127.0.0.1", false},
        {"127.0.0.1 ", false},
        // Addresses of other machines, or of no machine in particular.
        {"128.0.0.1", false},
        {"126.255.255.255", false},
        {"10.0.0.1", false},
        {"0.0.0.0", false},
        {"::", false},
        {"::127.0.0.1", false},
        {"::ffff:10.0.0.1", false},
        {"fe80::1%lo", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Connection::isLocalHost(QString::fromLatin1(c.host)), c.local) << '"' << c.host << '"';
}

namespace
{
// Runs openssl with the arguments in the folder; the test fails with its output when it fails.
void openssl(const QString& folder, const QStringList& arguments)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("openssl", arguments);
    const bool done = p.waitForFinished(30000);
    ASSERT_TRUE(done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        << "openssl " << arguments.join(' ').toStdString() << ": " << p.readAll().toStdString()
        << p.errorString().toStdString();
}

// A certificate authority of its own (name.pem, name.key).
void makeAuthority(const QString& folder, const QString& name)
{
    openssl(folder, {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                     "-keyout", name + ".key", "-out", name + ".pem", "-days", "2", "-subj",
                     "/CN=QEL test authority " + name, "-addext", "basicConstraints=critical,CA:TRUE",
                     "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
}
} // namespace

// A second server of the test binary that refuses every connection without TLS
// (require_secure_transport), its certificate signed by a test authority for the address 127.0.0.1
// only. It also listens on 127.0.0.2, an address of this machine that the certificate does not name.
//
// Loopback addresses are this machine and get no TLS; to reach the server as a server elsewhere,
// these tests set Connection::setLoopbackTreatedAsElsewhere, which only asks for more. Every other
// step is the application's own: the settings file with server/tls_required and server/tls_ca,
// ServerSetup::activate, the query functions' connections.
class ConnectionTls : public ::testing::Test
{
protected:
    static inline QTemporaryDir* s_folder = nullptr;
    static inline std::unique_ptr<LocalServer> s_server;
    static inline InstallationSettings s_settings;

    static QString file(const QString& name) { return s_folder->path() + "/" + name; }

    static void SetUpTestSuite()
    {
        s_folder = new QTemporaryDir(QDir::tempPath() + "/qeltls-XXXXXX");
        const QString dir = s_folder->path();
        makeAuthority(dir, "authority");
        makeAuthority(dir, "other-authority");
        openssl(dir, {"req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                      "-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=QEL test server"});
        QFile extensions(file("server.ext"));
        ASSERT_TRUE(extensions.open(QIODevice::WriteOnly));
        extensions.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                         "extendedKeyUsage=serverAuth\n");
        extensions.close();
        openssl(dir, {"x509", "-req", "-in", "server.csr", "-CA", "authority.pem", "-CAkey", "authority.key",
                      "-set_serial", "2", "-days", "2", "-extfile", "server.ext", "-out", "server.pem"});
        if (::testing::Test::HasFatalFailure())
            return;
        s_server = TestServer::instance().startAnother(
            &s_settings, {"bind-address=127.0.0.1,127.0.0.2", "ssl-ca=" + file("authority.pem"),
                          "ssl-cert=" + file("server.pem"), "ssl-key=" + file("server.key"),
                          "require_secure_transport=ON"});
        // Every login the server receives, failed ones too, for the tests to read back.
        root("SET GLOBAL log_output = 'TABLE'");
        root("SET GLOBAL general_log = ON");
    }

    static void TearDownTestSuite()
    {
        if (s_server)
            s_server->stop();
        s_server.reset();
        delete s_folder;
        s_folder = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_server) << "the TLS server did not start";
        Connection::setLoopbackTreatedAsElsewhere(true);
    }

    void TearDown() override
    {
        Connection::setLoopbackTreatedAsElsewhere(false);
        TestServer::instance().resetProcess();
    }

    // The TLS server's administrator, over its Unix socket (a socket is this machine: no TLS asked).
    static RowSet root(const QString& sql)
    {
        Connection c;
        c.open(s_server->rootConnectionString());
        return c.executeNative(sql);
    }

    // Login attempts the TLS server received under the login name (the general log keeps one
    // "Connect" row per attempt, refused ones too).
    static int attemptsOf(const QString& login)
    {
        return root("SELECT COUNT(*) AS n FROM mysql.general_log WHERE command_type = 'Connect' AND "
                    "CONVERT(argument USING utf8mb4) LIKE '%" +
                    login + "%'")
            .field("n")
            .toInt();
    }

    // The settings as the application has them: written to an installation file with the TLS
    // settings, read back and made the process's own, as at the program's start.
    static void activate(InstallationSettings settings, bool required, const QString& authority)
    {
        settings.tlsRequired = required;
        settings.tlsCa = authority;
        const QString path = file("installation.ini");
        settings.save(path);
        ServerSetup::activate(InstallationSettings::load(path));
        ModData::resetConnections();
        resetLoginState();
    }

    // The session's value of a status variable, on the query functions' connection.
    static QString status(const QString& name)
    {
        RowSet rows = ModData::getRecordsetDBManager("SHOW SESSION STATUS LIKE '" + name + "'");
        return rows.eof() ? QString() : rows.text("Value");
    }
};

TEST_F(ConnectionTls, WithTheInstallationsAuthorityTheServerIsVerifiedAndTheSessionEncrypted)
{
    for (const bool required : {true, false}) {
        SCOPED_TRACE(required ? "required" : "not required");
        activate(s_settings, required, file("authority.pem"));
        EXPECT_EQ(ModData::getRecordsetDBManager("select @@port as p").field("p").toInt(), s_server->port());
        EXPECT_TRUE(status("Ssl_version").startsWith("TLSv1.")) << status("Ssl_version").toStdString();
        EXPECT_FALSE(status("Ssl_cipher").isEmpty());
        // The data of the central databases comes over it as over any connection.
        EXPECT_GT(ModData::getRecordsetDBManager("select count(*) as n from " + s_settings.referenceDb +
                                                 ".afaculty")
                      .field("n")
                      .toInt(),
                  0);
    }
}

TEST_F(ConnectionTls, AServerNotVerifiedIsRefusedInWordsBeforeAnyLoginReachesIt)
{
    struct Case {
        const char* why;
        bool required;
        QString authority;
        QString host;
    };
    // Without TLS required, a named authority still verifies a server that offers TLS.
    const Case cases[] = {
        {"a certificate of another authority", true, file("other-authority.pem"), "127.0.0.1"},
        {"no authority named: the system's, which never signed it", true, QString(), "127.0.0.1"},
        {"an address that the certificate does not name", true, file("authority.pem"), "127.0.0.2"},
        {"not required: a certificate of another authority", false, file("other-authority.pem"), "127.0.0.1"},
        {"not required: an address that the certificate does not name", false, file("authority.pem"),
         "127.0.0.2"},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        activate(s_settings, c.required, c.authority);
        const QString login = QString("tlsrefused%1").arg(++number);
        Connection connection;
        try {
            connection.open(ConnectionString::build(QString("%1,%2").arg(c.host).arg(s_server->port()), login,
                                                    "", "Pw-Tls-Refused"));
            ADD_FAILURE() << "connected";
        } catch (const QelError& e) {
            EXPECT_TRUE(e.description().contains("no verified encrypted (TLS) connection could be made"))
                << e.description().toStdString();
            EXPECT_TRUE(e.description().contains("password was not sent")) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains("server/tls_ca")) << e.description().toStdString();
        }
        EXPECT_FALSE(connection.isOpen());
        EXPECT_EQ(attemptsOf(login), 0);
    }
    // The log does keep a login that reaches the server: a wrong password over the verified link.
    activate(s_settings, true, file("authority.pem"));
    Connection connection;
    try {
        connection.open(ConnectionString::build(s_settings.serverAddress, "tlsreached", "", "Pw-Tls-Wrong"));
        ADD_FAILURE() << "connected";
    } catch (const QelError& e) {
        EXPECT_EQ(e.number(), 1045) << e.description().toStdString();
    }
    EXPECT_GT(attemptsOf("tlsreached"), 0);
}

TEST_F(ConnectionTls, WithoutTlsRequiredAServerWithoutTlsStillServes)
{
    // The binary's first server offers no TLS at all.
    const InstallationSettings plain = TestServer::instance().settings();
    for (const QString& authority : {QString(), file("authority.pem")}) {
        SCOPED_TRACE(authority.toStdString());
        activate(plain, false, authority);
        EXPECT_EQ(ModData::getRecordsetDBManager("select @@port as p").field("p").toInt(),
                  TestServer::instance().server().port());
        EXPECT_EQ(status("Ssl_version"), "");
    }
    // Required, it is refused in words.
    activate(plain, true, file("authority.pem"));
    try {
        ModData::getRecordsetDBManager("select 1");
        ADD_FAILURE() << "connected without TLS";
    } catch (const QelError& e) {
        EXPECT_TRUE(e.description().contains("password was not sent")) << e.description().toStdString();
    }
}
