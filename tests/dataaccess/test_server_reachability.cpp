// Server reachability: the ping through a stand-in pinger (and one real echo to the loopback
// address where the kernel allows an ICMP socket), the client alias in the registry stand-in, and
// the sign-on test of the database-manager login with its one retry.
#include <QFile>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "common/EventLog.h"
#include "common/InstallationSettings.h"
#include "common/MachineRegistry.h"
#include "dataaccess/IcmpPinger.h"
#include "dataaccess/ModDataPing.h"
#include "dataaccess/bmodAutoDSN.h"
#include "dataaccess/modMain.h"
#include "support/TestServer.h"

namespace
{

// A pinger that answers as told and records what it was asked.
class FakePinger : public IcmpPinger
{
public:
    // Answers each test can set before calling ping. The defaults give a successful ping: start-up
    // result 0, a grant of 257, 100 sockets, cleanup result 0, one reply with status 0, and the
    // payload echoed back.
    int startupResult = 0;
    quint16 version = 257;
    quint16 maxSockets = 100;
    int cleanupResult = 0;
    int replies = 1;
    quint32 status = 0;
    quint32 roundTrip = 7;
    // How the data area is filled: the payload echoed, another text, or nothing.
    enum Echo { Same, Other, None } echo = Same;

    // Counters and last arguments that tests read back to see what pingServer called and with
    // what. The case table clears echoes before each case.
    int startups = 0;
    int cleanups = 0;
    int echoes = 0;
    quint32 lastAddress = 0;
    QByteArray lastPayload;
    int lastTimeout = 0;

    // Fails the test on any request other than 257, which has low byte 1 and high byte 1 (see
    // PingBytes). It then writes the configured grant into info.
    int startup(quint16 requestedVersion, SocketLayerInfo& info) override
    {
        ++startups;
        EXPECT_EQ(requestedVersion, 257);
        info.version = version;
        info.maxSockets = maxSockets;
        return startupResult;
    }
    int cleanup() override
    {
        ++cleanups;
        return cleanupResult;
    }
    // Records the call and fills the reply from the configured fields. A reply count of 0 is how
    // tests simulate an unanswered echo.
    int sendEcho(quint32 address, const QByteArray& payload, IcmpEchoReply& reply, int timeoutMs) override
    {
        ++echoes;
        lastAddress = address;
        lastPayload = payload;
        lastTimeout = timeoutMs;
        reply.status = status;
        reply.roundTripTime = roundTrip;
        const QByteArray data = echo == Same ? payload : echo == Other ? QByteArray("other") : QByteArray();
        // The count and data.left are both clipped to kDataSize, so the replaced span and the new
        // bytes have the same length. A 32-byte payload overwrites the first 32 bytes. With None
        // the count is 0, so reply.data keeps what it held.
        reply.data.replace(0, qMin(data.size(), qsizetype(IcmpEchoReply::kDataSize)),
                           data.left(IcmpEchoReply::kDataSize));
        return replies;
    }
};

// Each test gets a fresh FakePinger. TearDown removes the hook and any EventLog observer so later
// tests, RealPing among them, see neither.
class Ping : public ::testing::Test
{
protected:
    void SetUp() override { setIcmpPinger(&pinger); }
    void TearDown() override
    {
        setIcmpPinger(nullptr);
        EventLog::setObserver(nullptr);
    }

    // Resets the out-parameters so a test sees only what pingServer wrote. Because matches starts
    // true, a false afterwards means the echo differed. size goes in as the asked packet size and
    // may come back changed. The 200 ms timeout is checked through lastTimeout.
    qint32 ping(const QString& address, qint32 packetSize = 32)
    {
        roundTrip.clear();
        matches = true;
        size = packetSize;
        return ModData::pingServer(address, roundTrip, matches, size, 200);
    }

    FakePinger pinger;
    QString roundTrip;
    bool matches = true;
    qint32 size = 32;
};

TEST_F(Ping, AnsweredEcho)
{
    pinger.roundTrip = 12;
    EXPECT_EQ(ping("127.0.0.1"), 0);
    EXPECT_EQ(roundTrip, "12 ms");
    EXPECT_TRUE(matches);
    EXPECT_EQ(size, 32);
    EXPECT_EQ(pinger.lastAddress, htonl(0x7F000001));
    EXPECT_EQ(pinger.lastTimeout, 200);
    ASSERT_EQ(pinger.lastPayload.size(), 32);
    // The generated payload has no zero byte. This is why a 250-byte payload that fills the data
    // area leaves no terminator in the case table below.
    EXPECT_FALSE(pinger.lastPayload.contains('\0'));
    EXPECT_EQ(pinger.startups, 1);
    EXPECT_EQ(pinger.cleanups, 1);
}

TEST_F(Ping, PacketSizeZeroOrBelowBecomesTen)
{
    // Both 0 and a negative size come back as 10, in the out-parameter and in the payload actually
    // sent.
    for (qint32 asked : {0, -5}) {
        EXPECT_EQ(ping("10.0.0.1", asked), 0);
        EXPECT_EQ(size, 10);
        EXPECT_EQ(pinger.lastPayload.size(), 10);
    }
}

TEST_F(Ping, NoReplyIsNegative)
{
    pinger.replies = 0;
    pinger.echo = FakePinger::None;
    pinger.status = kIpRequestTimedOut;
    // With no reply the result depends on the status. The timed-out status gives -11010, and
    // status 0 gives -1. The round trip is still taken from the reply.
    EXPECT_EQ(ping("127.0.0.1"), -11010);
    EXPECT_EQ(roundTrip, "7 ms");
    // No data came back: the caller's flag stays as it was.
    EXPECT_TRUE(matches);
    pinger.status = 0;
    EXPECT_EQ(ping("127.0.0.1"), -1);
}

TEST_F(Ping, EchoOfOtherDataClearsTheFlag)
{
    pinger.echo = FakePinger::Other;
    EXPECT_EQ(ping("127.0.0.1"), 0);
    EXPECT_FALSE(matches);
}

TEST_F(Ping, SocketLayerAndRunTimeErrorsGive11050)
{
    struct Case {
        const char* name;
        int startupResult;
        quint16 version;
        quint16 maxSockets;
        QString address;
        qint32 packetSize;
        qint32 expected;
    };
    // Traced through the byte split: 0x0001 (low 1, high 0) and 0x0200 (low 0, high 2) fail.
    // 0x0002 (low 2, high 0) and the default 257 pass.
    const Case cases[] = {
        {"start-up refused", 10091, 257, 100, "127.0.0.1", 32, 11050},
        {"version 1.0 granted", 0, 0x0001, 100, "127.0.0.1", 32, 11050},
        {"version 0.2 granted", 0, 0x0200, 100, "127.0.0.1", 32, 11050},
        {"no socket available", 0, 257, 0, "127.0.0.1", 32, 11050},
        {"version 2.0 granted", 0, 0x0002, 100, "127.0.0.1", 32, 0},
        {"no dotted address", 0, 257, 100, "central.example", 32, 11050},
        {"octet out of range", 0, 257, 100, "256.1.1.1", 32, 11050},
        // A payload that fills the whole data area leaves no terminator in it.
        {"payload of 250 bytes", 0, 257, 100, "127.0.0.1", 250, 11050},
        {"payload of 249 bytes", 0, 257, 100, "127.0.0.1", 249, 0},
    };
    // Each case sets only the start-up fields. Everything else keeps the fixture defaults, so a
    // case fails only for its own reason.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pinger.startupResult = c.startupResult;
        pinger.version = c.version;
        pinger.maxSockets = c.maxSockets;
        pinger.echoes = 0;
        EXPECT_EQ(ping(c.address, c.packetSize), c.expected);
    }
}

TEST_F(Ping, SocketLayerRefusedSendsNoEcho)
{
    pinger.startupResult = 10091;
    // A refused start-up ends the ping before any echo is sent.
    EXPECT_EQ(ping("127.0.0.1"), ModData::kPingFailed);
    EXPECT_EQ(pinger.echoes, 0);
}

TEST_F(Ping, FailedCleanupWritesTheEventLogOnly)
{
    QStringList entries;
    EventLog::setObserver([&entries](const QString& text) { entries << text; });
    pinger.cleanupResult = 10093;
    // A cleanup failure leaves the result at 0. Its only trace is one event-log entry.
    EXPECT_EQ(ping("127.0.0.1"), 0);
    EXPECT_EQ(entries, QStringList{"Socket error occurred in Cleanup."});
}

TEST(PingBytes, LowAndHighByte)
{
    EXPECT_EQ(ModData::getLoByte(257), 1);
    EXPECT_EQ(ModData::getHiByte(257), 1);
    EXPECT_EQ(ModData::getLoByte(0x0302), 2);
    EXPECT_EQ(ModData::getHiByte(0x0302), 3);
}

// Opens a socket only to learn whether raw or datagram ICMP is allowed, and closes it at once.
// Clearing the pinger hook then lets pingServer send a real echo with a 1000 ms timeout.
TEST(RealPing, EchoToLoopback)
{
    bool raw = false;
    QString reason;
    const int fd = SystemIcmpPinger::openSocket(&raw, &reason);
    if (fd < 0)
        GTEST_SKIP() << "the kernel allows no ICMP socket here: " << reason.toStdString();
    ::close(fd);
    setIcmpPinger(nullptr);
    QString roundTrip;
    bool matches = false;
    qint32 size = 32;
    EXPECT_EQ(ModData::pingServer("127.0.0.1", roundTrip, matches, size, 1000), 0)
        << (raw ? "raw socket" : "datagram socket");
    EXPECT_TRUE(roundTrip.endsWith(" ms"));
    EXPECT_TRUE(matches);
}

// The registry stand-in in a folder of the test.
class ClientAlias : public ::testing::Test
{
protected:
    // Saves the installation settings and points the registry file into the temporary folder.
    // TearDown puts the saved settings back.
    void SetUp() override
    {
        m_saved = installation();
        useRegistry(m_dir.path() + "/registry.ini");
    }
    void TearDown() override { setInstallation(m_saved); }

    // Copies the current settings and changes only the registry file.
    static void useRegistry(const QString& file)
    {
        InstallationSettings s = installation();
        s.registryFile = file;
        setInstallation(s);
    }

    static QString alias(const QString& server)
    {
        return MachineRegistry::readText(bmodAutoDSN::kConnectToKey, server);
    }

    QTemporaryDir m_dir;
    InstallationSettings m_saved;
};

// Writing returns 0. An existing value returns 2 and is left as it is. The value is the prefix,
// the server text as given and port 1433, even when the text already names a port.
TEST_F(ClientAlias, WrittenOnceAndLeftAloneTheSecondTime)
{
    for (const QString server : {"10.1.2.3", "db.kolm.example,1433", "/run/qel/server.sock"}) {
        SCOPED_TRACE(server.toStdString());
        EXPECT_EQ(bmodAutoDSN::doRegisterServerAlias(server), 0);
        EXPECT_EQ(alias(server), "DBMSSOCN," + server + ",1433");
        MachineRegistry::writeText(bmodAutoDSN::kConnectToKey, server, "DBMSSOCN,kept,1433");
        EXPECT_EQ(bmodAutoDSN::doRegisterServerAlias(server), 2);
        EXPECT_EQ(alias(server), "DBMSSOCN,kept,1433");
    }
    // Each server has its own value.
    EXPECT_EQ(alias("10.1.2.4"), "");
}

// A registry path that is a folder gives 1. A path whose parent is a plain file gives 3.
TEST_F(ClientAlias, UnreadableOrUnwritableRegistry)
{
    // A folder where the file should be cannot be read: 1.
    useRegistry(m_dir.path());
    EXPECT_EQ(bmodAutoDSN::doRegisterServerAlias("10.1.2.3"), 1);
    // Under a plain file no key can be created: 3.
    QFile plain(m_dir.path() + "/plain");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    useRegistry(m_dir.path() + "/plain/registry.ini");
    EXPECT_EQ(bmodAutoDSN::doRegisterServerAlias("10.1.2.3"), 3);
}

class ServerCheck : public ClientAlias
{
protected:
    // Resets the test server's process before the registry is redirected, and again after the
    // settings are restored.
    void SetUp() override
    {
        TestServer::instance().resetProcess();
        ClientAlias::SetUp();
    }
    void TearDown() override
    {
        ClientAlias::TearDown();
        TestServer::instance().resetProcess();
    }
};

TEST_F(ServerCheck, WorkingSignOnLeavesTheRegistryAlone)
{
    const QString server = installation().serverAddress;
    // A working sign-on returns 0 without ever creating the registry file.
    EXPECT_EQ(modMain::checkServerConnection(server), 0);
    EXPECT_FALSE(QFile::exists(MachineRegistry::path()));
}

TEST_F(ServerCheck, FailedSignOnRegistersTheAliasOnceAndRetries)
{
    const QString server = installation().serverAddress;
    InstallationSettings s = installation();
    s.regmasterPassword = "not-the-password";
    setInstallation(s);
    // With a wrong password the first call writes the alias, retries, and returns 2.
    EXPECT_EQ(modMain::checkServerConnection(server), 2);
    EXPECT_EQ(alias(server), "DBMSSOCN," + server + ",1433");
    // The alias exists now: no retry.
    EXPECT_EQ(modMain::checkServerConnection(server), 1);
    // A server that does not answer gives no error either.
    EXPECT_EQ(modMain::checkServerConnection("127.0.0.1,1"), 2);
}

} // namespace
