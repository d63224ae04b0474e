// Connection policies of the query functions against a real server.
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "common/InstallationSettings.h"
#include "common/LoginState.h"
#include "dataaccess/ModData.h"
#include "dataaccess/TableLocks.h"
#include "dataaccess/TimetableTransaction.h"
#include "dataaccess/modMain.h"
#include "db/ServerSetup.h"
#include "login/clsLogin.h"
#include "platform/Connection.h"
#include "platform/QelError.h"
#include "support/FrozenServer.h"
#include "support/TestServer.h"

namespace
{
class QueryFunctions : public ::testing::Test
{
protected:
    void SetUp() override { TestServer::instance().resetProcess(); }
    static qint64 timetableConnectionId()
    {
        return ModData::getRecordset("select connection_id() as id").field("id").toLongLong();
    }
    static QString timetableDatabase() { return ModData::getRecordset("select database() as db").text("db"); }
    // The tests' scratch tables are made and dropped by the administrator: on the databases the
    // installation names, the application login reads and writes rows only.
    static void asAdministrator(const QString& sql)
    {
        Connection root;
        root.open(TestServer::instance().server().rootConnectionString(
            TestServer::instance().settings().timetableDb));
        root.executeNative(sql);
    }
};
} // namespace

TEST_F(QueryFunctions, TimetableConnectionIsKeptAcrossCalls)
{
    const qint64 first = timetableConnectionId();
    EXPECT_EQ(timetableConnectionId(), first);
    EXPECT_TRUE(timetableDatabase().compare(gDBName, Qt::CaseInsensitive) == 0);
}

TEST_F(QueryFunctions, NamedDatabaseStatementThenBackOnTheCurrentOne)
{
    const qint64 before = timetableConnectionId();
    const QString ref = TestServer::instance().settings().referenceDb;
    EXPECT_EQ(ModData::getRecordset("select database() as db", ref).text("db").toLower(), ref.toLower());
    // The next call without a name opens a new connection on gDBName.
    EXPECT_NE(timetableConnectionId(), before);
    EXPECT_EQ(timetableDatabase().toLower(), gDBName.toLower());
}

TEST_F(QueryFunctions, ChangingTheDatabaseNameTakesEffectOnlyAfterAClose)
{
    const QString original = gDBName;
    timetableConnectionId();
    gDBName = TestServer::instance().settings().referenceDb;
    EXPECT_EQ(timetableDatabase().toLower(), original.toLower());
    ModData::closeTimetableConnection();
    EXPECT_EQ(timetableDatabase().toLower(), gDBName.toLower());
}

TEST_F(QueryFunctions, FailingNamedDatabaseStatementLeavesTheConnectionClosed)
{
    timetableConnectionId();
    const QString ref = TestServer::instance().settings().referenceDb;
    EXPECT_THROW(ModData::getRecordset("select * from NoSuchTable", ref), QelError);
    EXPECT_FALSE(ModData::connTimetable().isOpen());
    // The next statement runs on gDBName again, not on the named database.
    EXPECT_EQ(timetableDatabase().toLower(), gDBName.toLower());
}

TEST_F(QueryFunctions, WritesOnEveryFunctionGiveAClosedRowSet)
{
    const QString t = TestServer::instance().settings().timetableDb;
    asAdministrator("create table tmp_w (n int)");
    EXPECT_FALSE(ModData::getRecordset("insert into tmp_w values (1)").isOpen());
    EXPECT_FALSE(ModData::getRecordsetCurrent("insert into " + t + ".dbo.tmp_w values (2)").isOpen());
    EXPECT_FALSE(ModData::getRecordsetDBManager("update " + t + ".dbo.tmp_w set n = n + 10").isOpen());
    EXPECT_FALSE(modMain::getRecordsetCentral("delete from " + t + ".dbo.tmp_w where n = 11").isOpen());
    EXPECT_FALSE(modMain::getRecordsetFacultyData("insert into " + t + ".dbo.tmp_w values (3)").isOpen());
    EXPECT_FALSE(ModData::getRecordsetAcademic("insert into " + t + ".dbo.tmp_w values (4)").isOpen());
    EXPECT_EQ(ModData::getRecordset("select sum(n) as s from tmp_w").field("s").toInt(), 12 + 3 + 4);
    asAdministrator("drop table tmp_w");
}

TEST_F(QueryFunctions, EachFunctionReachesItsOwnDatabase)
{
    const InstallationSettings& s = TestServer::instance().settings();
    const QString q = "select database() as db";
    EXPECT_EQ(ModData::getRecordsetCurrent(q).text("db").toLower(), s.stagingDb.toLower());
    EXPECT_EQ(ModData::getRecordsetDBManager(q).text("db").toLower(), s.catalogueDb.toLower());
    EXPECT_EQ(ModData::getRecordsetAcademic(q).text("db").toLower(), s.academicDb.toLower());
    EXPECT_EQ(modMain::getRecordsetCentral(q).text("db").toLower(), s.referenceDb.toLower());
    EXPECT_EQ(modMain::getRecordsetFacultyData(q).text("db").toLower(), s.dataDb.toLower());
    // Per-call connections are dropped after the call, the academic one is left open.
    EXPECT_FALSE(ModData::connFacultyData().isOpen());
    ModData::getRecordsetAcademic(q);
    EXPECT_TRUE(ModData::connCentral().isOpen());
    modMain::getRecordsetCentral(q);
    EXPECT_FALSE(ModData::connCentral().isOpen());
}

TEST_F(QueryFunctions, EmptyDataDatabaseOpensTheLoginsDefaultDatabase)
{
    gFacultyDataDB.clear();
    EXPECT_EQ(modMain::getRecordsetFacultyData("select database() as db").text("db").toLower(),
              TestServer::instance().settings().appDefaultDb.toLower());
}

TEST_F(QueryFunctions, LoginTestsNeverRaise)
{
    EXPECT_TRUE(modMain::isRegmasterLoginValid(gServer));
    // A server that does not answer.
    EXPECT_FALSE(modMain::isRegmasterLoginValid(QString("127.0.0.1,%1").arg(LocalServer::freePort())));
    gSaPassword = TestServer::instance().settings().saPassword;
    EXPECT_TRUE(ModData::isSaLoginValid());
    gSaPassword = "not the password";
    EXPECT_FALSE(ModData::isSaLoginValid());
}

TEST_F(QueryFunctions, DeadServerRaisesAndTheNextCallTriesAgain)
{
    const QString alive = gServer;
    gServer = QString("127.0.0.1,%1").arg(LocalServer::freePort());
    try {
        ModData::getRecordset("select 1 as one");
        FAIL() << "no error raised";
    } catch (const QelError& e) {
        EXPECT_NE(e.number(), 0);
        EXPECT_FALSE(e.description().isEmpty());
    }
    EXPECT_FALSE(ModData::connTimetable().isOpen());
    gServer = alive;
    EXPECT_EQ(ModData::getRecordset("select 1 as one").field("one").toInt(), 1);
}

TEST_F(QueryFunctions, FilterAndNextId)
{
    gCampusId = 2;
    gFacultyId = 14;
    EXPECT_EQ(modMain::campusFacultyFilter(), " and campus = 2 and faculty =  14");
    EXPECT_EQ(modMain::campusFacultyFilter("staff"), " and staff.campus = 2 and staff.faculty =  14");
    EXPECT_EQ(modMain::campusFacultyWhere(), " where campus = 2 and faculty =  14");
    asAdministrator("create table tmp_ids (xId int)");
    EXPECT_EQ(modMain::nextId("tmp_ids", "xId", "NewId"), 1);
    EXPECT_EQ(gSQL, "select max(xId) as NewId from tmp_ids");
    ModData::getRecordset("insert into tmp_ids values (41)");
    EXPECT_EQ(modMain::nextId("tmp_ids", "xId", "NewId"), 42);
    asAdministrator("drop table tmp_ids");
}

// A wait for another user's rows that ran out is told at once, after that one wait; a run the
// server gave up in a deadlock (rolled back at once) runs once more.
TEST_F(QueryFunctions, AnActionWaitsOnceForAnotherUsersRowsAndRunsAgainOnlyAfterADeadlock)
{
    const QString busy = "Another user was changing the same data. Nothing was saved.";
    asAdministrator("create table tmp_busy (k int primary key, v int) engine=InnoDB");
    ModData::getRecordset("insert into tmp_busy values (1, 0), (2, 0)");
    ModData::getRecordset("set session innodb_lock_wait_timeout = 1");
    const QString rootConnection = TestServer::instance().server().rootConnectionString(gDBName);
    auto count = [](int k) {
        return ModData::getRecordset("select count(*) as n from tmp_busy where k = " + QString::number(k))
            .field("n")
            .toInt();
    };

    // Another user holds row 1 in a transaction of his own for longer than the wait: one run, then
    // words, and nothing of the run stays.
    Connection other;
    other.open(rootConnection);
    other.executeNative("start transaction");
    other.executeNative("update tmp_busy set v = 9 where k = 1");
    int runs = 0;
    QElapsedTimer timer;
    timer.start();
    try {
        TimetableTransaction::run({}, busy, [&] {
            ++runs;
            ModData::getRecordset("insert into tmp_busy values (3, 0)");
            ModData::getRecordset("update tmp_busy set v = 2 where k = 1");
        });
        ADD_FAILURE() << "the action went through";
    } catch (const QelError& e) {
        EXPECT_EQ(e.description(), busy);
    }
    EXPECT_EQ(runs, 1);
    EXPECT_LT(timer.elapsed(), 2000);
    other.executeNative("rollback");
    EXPECT_EQ(count(3), 0);
    EXPECT_EQ(ModData::getRecordset("select v from tmp_busy where k = 1").field("v").toInt(), 0);

    // A deadlock on the first run: this run holds row 1 and asks for row 2, which the other user
    // (whose transaction weighs more, so that the server gives this one up) holds while he waits
    // for row 1. The second run goes through; the first left nothing.
    runs = 0;
    std::thread deadlocked;
    TimetableTransaction::run({}, busy, [&] {
        ++runs;
        ModData::getRecordset("insert into tmp_busy values (4, 0)");
        ModData::getRecordset("update tmp_busy set v = 4 where k = 1");
        if (runs == 1) {
            deadlocked = std::thread([rootConnection] {
                try {
                    Connection heavier;
                    heavier.open(rootConnection);
                    heavier.executeNative("start transaction");
                    for (int k = 100; k < 150; ++k)
                        heavier.executeNative(QStringLiteral("insert into tmp_busy values (%1, 0)").arg(k));
                    heavier.executeNative("update tmp_busy set v = 8 where k = 2");
                    heavier.executeNative("update tmp_busy set v = 8 where k = 1");
                    heavier.executeNative("rollback");
                } catch (const QelError& e) {
                    ADD_FAILURE() << "the other user's transaction was given up: "
                                  << e.description().toStdString();
                }
            });
            Connection watch;
            watch.open(rootConnection);
            for (int i = 0; i < 200; ++i) {
                if (watch
                        .executeNative("select count(*) from information_schema.innodb_trx where trx_state = "
                                       "'LOCK WAIT'")
                        .field(0)
                        .toInt() > 0)
                    break;
                QThread::msleep(25);
            }
        }
        ModData::getRecordset("update tmp_busy set v = 4 where k = 2");
    });
    deadlocked.join();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(count(4), 1);
    EXPECT_EQ(ModData::getRecordset("select count(*) as n from tmp_busy where k >= 100").field("n").toInt(),
              0);
    asAdministrator("drop table tmp_busy");
}

TEST_F(QueryFunctions, AFailedTransactionLeavesNothingOnEveryDatabase)
{
    using Database = TimetableTransaction::Database;
    const QString table = TestServer::instance().settings().timetableDb + ".dbo.tmp_rollback";
    asAdministrator("create table tmp_rollback (n int) engine=InnoDB");
    auto count = [] {
        return ModData::getRecordset("select count(*) as n from tmp_rollback").field("n").toInt();
    };
    for (Database database :
         {Database::Timetable, Database::Staging, Database::Catalogue, Database::FacultyData}) {
        SCOPED_TRACE(static_cast<int>(database));
        // The action fails after its first insert.
        try {
            TimetableTransaction transaction({}, database);
            transaction.execute("insert into " + table + " values (1)");
            throw QelError(-1, "injected failure");
        } catch (const QelError& e) {
            EXPECT_EQ(e.description(), "injected failure");
        }
        EXPECT_EQ(count(), 0);
        // A statement of the list fails after the first went through.
        EXPECT_THROW(
            TimetableTransaction::runStatements(
                database, {"insert into " + table + " values (2)", "insert into " + table + " values ('x')"}),
            QelError);
        EXPECT_EQ(count(), 0);
        EXPECT_FALSE(TimetableTransaction::anyOpen());
        // The same database still takes a transaction that goes through.
        TimetableTransaction::runStatements(database, {"insert into " + table + " values (3)"});
        EXPECT_EQ(count(), 1);
        ModData::getRecordset("delete from tmp_rollback");
    }
    // The data database's transactions run on a connection of their own, closed at their end.
    EXPECT_FALSE(ModData::connFacultyData().isOpen());
    asAdministrator("drop table tmp_rollback");
}

TEST_F(QueryFunctions, CatalogueRowThatRewritesTheConnectionReachesNoServer)
{
    // A listener stands for the server that the row points at: it must see no connection.
    const int port = LocalServer::freePort();
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(quint16(port));
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, 4), 0);

    const QString injected = QString("QELTimetable;SERVER=127.0.0.1,%1").arg(port);
    Connection admin;
    admin.open(
        TestServer::instance().server().rootConnectionString(TestServer::instance().settings().catalogueDb));
    admin.executeNative("insert into atimetable (ttId, ttName, ttDBName) select max(ttId) + 1, 'Injected', " +
                        modMain::quoteSql(injected) + " from atimetable");

    const QString before = gDBName;
    clsLogin login;
    try {
        login.DoGetUsedDB();
        ADD_FAILURE() << "the catalogue's name was taken";
    } catch (const QelError& e) {
        EXPECT_TRUE(e.description().contains("database name")) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains(injected));
    }
    EXPECT_EQ(gDBName, before);
    EXPECT_THROW(login.isServerConfigurationCorrect(), QelError);
    EXPECT_THROW(ModData::getRecordset("select 1 as one", injected), QelError);
    EXPECT_FALSE(ModData::connTimetable().isOpen());

    pollfd waiting{listener, POLLIN, 0};
    EXPECT_EQ(::poll(&waiting, 1, 200), 0) << "a connection reached the injected server";
    ::close(listener);
    admin.executeNative("delete from atimetable where ttName = 'Injected'");
}

namespace
{
// The query functions on a second server of their own, which the tests freeze and restart.
TEST_F(QueryFunctions, LongJobsWaitForTheCommandTimeoutTheRestForTheReadTimeout)
{
    InstallationSettings s = TestServer::instance().settings();
    s.readTimeout = 1;
    s.commandTimeout = 5;
    ServerSetup::activate(s);
    ModData::resetConnections();
    const QString original = gDBName;
    const auto restore = qScopeGuard([original] {
        gDBName = original;
        TestServer::instance().resetProcess();
    });
    const QString slow = QStringLiteral("select sleep(1.5) as slept");
    timetableConnectionId();
    // The kept connection stays on the database it was opened on, across the job too.
    gDBName = TestServer::instance().settings().referenceDb;
    // The session's waits for other sessions' locks follow the read timeout in force.
    const auto lockWaits = [] {
        const RowSet r = ModData::getRecordset("select @@session.innodb_lock_wait_timeout as rows_wait, "
                                               "@@session.lock_wait_timeout as tables_wait");
        return r.text("rows_wait") + '/' + r.text("tables_wait");
    };
    // A second, however short the read timeout, so that a contended write is not refused at once.
    EXPECT_EQ(lockWaits(), "1/1");
    {
        const ModData::LongTimeout job;
        EXPECT_EQ(ModData::readTimeout(), 5);
        EXPECT_EQ(ModData::connTimetable().readTimeout(), 5);
        EXPECT_EQ(lockWaits(), "3/3");
        EXPECT_EQ(ModData::getRecordset(slow).field("slept").toInt(), 0);
        EXPECT_EQ(modMain::getRecordsetCentral(slow).field("slept").toInt(), 0);
        EXPECT_EQ(timetableDatabase().toLower(), original.toLower());
    }
    EXPECT_EQ(ModData::connTimetable().readTimeout(), 1);
    EXPECT_EQ(lockWaits(), "1/1");
    EXPECT_EQ(timetableDatabase().toLower(), original.toLower());
    try {
        ModData::getRecordset(slow);
        ADD_FAILURE() << "an interactive statement waited past the read timeout";
    } catch (const QelError& e) {
        EXPECT_EQ(e.number(), 2013);
    }
}

// A session that holds locks or an open transaction has the installation's lock lifetime as its
// idle limit, and the server's own again when they end; a lock held on a connection of its own
// outlives that lifetime while the client goes on working on its other connections.
TEST_F(QueryFunctions, LocksAndTransactionsLiveTheLockLifetimeAfterTheirClientFallsSilent)
{
    InstallationSettings s = TestServer::instance().settings();
    s.lockLifetime = 2;
    ServerSetup::activate(s);
    const auto restore = qScopeGuard([] { TestServer::instance().resetProcess(); });
    const auto idleLimit = [] {
        return ModData::getRecordset("select @@session.wait_timeout as t").field("t").toInt();
    };
    const int serverOwn = ModData::getRecordset("select @@global.wait_timeout as t").field("t").toInt();
    ASSERT_GT(serverOwn, 2);
    EXPECT_EQ(idleLimit(), serverOwn);
    qint64 sent = 0;
    {
        const qint64 before = Connection::statementsSent();
        TimetableTransaction transaction({"aTime", "Grp", "Room"});
        // The lifetime, the database's name, three locks and the start.
        sent = Connection::statementsSent() - before;
        EXPECT_EQ(idleLimit(), 2);
        {
            TimetableTransaction inner(QStringLiteral("Staff"));
            EXPECT_EQ(idleLimit(), 2);
        }
        EXPECT_EQ(idleLimit(), 2);
        const qint64 beforeEnd = Connection::statementsSent();
        transaction.commit();
        // The commit, and the locks released with the server's own limit back in one statement.
        sent += Connection::statementsSent() - beforeEnd;
    }
    EXPECT_EQ(sent, 8);
    EXPECT_EQ(idleLimit(), serverOwn);
    try {
        TimetableTransaction transaction(QStringLiteral("aTime"));
        throw QelError(-1, "injected failure");
    } catch (const QelError&) {
    }
    EXPECT_EQ(idleLimit(), serverOwn);

    Connection root;
    root.open(TestServer::instance().server().rootConnectionString());
    const QString name = modMain::quoteSql(s.referenceDb.toLower() + ".subject");
    {
        const TableLockHold lock(s.serverAddress, s.referenceDb, {QStringLiteral("subject")});
        // One statement longer than the lifetime, then a few short ones.
        ModData::getRecordset("select sleep(3)");
        for (int i = 0; i < 4; ++i)
            ModData::getRecordset("select sleep(0.5)");
        EXPECT_FALSE(root.executeNative("select is_used_lock(" + name + ") as h").isNull("h"));
    }
}

class LostServer : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_server = TestServer::instance().startAnother(&s_settings); }
    static void TearDownTestSuite()
    {
        s_server->stop();
        s_server.reset();
        TestServer::instance().resetProcess();
    }
    void SetUp() override { use(s_settings); }
    void TearDown() override { TestServer::instance().resetProcess(); }

    static void use(const InstallationSettings& s)
    {
        ServerSetup::activate(s);
        ModData::resetConnections();
        resetLoginState();
    }
    static int one() { return ModData::getRecordset("select 1 as one").field("one").toInt(); }

    static inline std::unique_ptr<LocalServer> s_server;
    static inline InstallationSettings s_settings;
};

} // namespace

TEST_F(LostServer, FrozenServerGivesAnErrorWithinTheReadTimeout)
{
    InstallationSettings s = s_settings;
    s.readTimeout = 2;
    use(s);
    ASSERT_EQ(one(), 1);
    long number = 0;
    QString said;
    QElapsedTimer timer;
    {
        const FrozenServer frozen(*s_server);
        ASSERT_TRUE(frozen.stopped());
        timer.start();
        try {
            one();
        } catch (const QelError& e) {
            number = e.number();
            said = e.description();
        }
    }
    const qint64 waited = timer.elapsed();
    EXPECT_EQ(number, 2013);
    EXPECT_EQ(said.toStdString(),
              ("The server " + s.serverAddress + " stopped answering (nothing came within 2 seconds).")
                  .toStdString());
    EXPECT_GE(waited, 1500);
    EXPECT_LT(waited, 2 * 2000);
    // The connection does not claim to be open; the server answers again and the next call is served.
    EXPECT_FALSE(ModData::connTimetable().isOpen());
    EXPECT_EQ(one(), 1);
}

// Only where it is so: a statement of an open transaction dies with it; of a commit nobody knows.
TEST_F(LostServer, AnOpenTransactionLostToAStoppedServerChangedNothing)
{
    InstallationSettings s = s_settings;
    s.readTimeout = 2;
    use(s);
    const QString stopped =
        "The server " + s.serverAddress + " stopped answering (nothing came within 2 seconds)";
    const struct {
        bool commit;
        QString said;
    } cases[] = {{false, stopped + "; nothing was changed."}, {true, stopped + "."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commit);
        QString said;
        try {
            TimetableTransaction transaction(QStringLiteral("aTime"));
            transaction.execute("update aTime set tmName = tmName where 1 = 0");
            const FrozenServer frozen(*s_server);
            ASSERT_TRUE(frozen.stopped());
            if (c.commit)
                transaction.commit();
            else
                transaction.execute("select 1 as one");
        } catch (const QelError& e) {
            EXPECT_EQ(e.number(), 2013);
            said = e.description();
        }
        EXPECT_EQ(said.toStdString(), c.said.toStdString());
        EXPECT_EQ(one(), 1);
    }
}

// A job that found the server silent is not held up again by each connection it opens to tidy up:
// until the server answers, opening waits a second.
TEST_F(LostServer, AServerFoundSilentHoldsUpTheNextConnectionOnlyBriefly)
{
    InstallationSettings s = s_settings;
    s.readTimeout = 3;
    use(s);
    ASSERT_EQ(one(), 1);
    qint64 statementWaited = 0, connectWaited = 0;
    QString said;
    {
        const FrozenServer frozen(*s_server);
        ASSERT_TRUE(frozen.stopped());
        QElapsedTimer timer;
        timer.start();
        EXPECT_THROW(one(), QelError);
        statementWaited = timer.restart();
        try {
            one();
        } catch (const QelError& e) {
            said = e.description();
        }
        connectWaited = timer.elapsed();
    }
    EXPECT_GE(statementWaited, 2500);
    EXPECT_LT(statementWaited, 3500);
    EXPECT_LT(connectWaited, 1500);
    EXPECT_EQ(said.toStdString(),
              ("The server " + s.serverAddress + " stopped answering (nothing came within 1 second).")
                  .toStdString());
    EXPECT_EQ(one(), 1);
}

// A kept connection whose server was stopped or killed and started again is found closed before
// anything is sent on it, and opened anew: the first call is served. A connection that holds a
// transaction is not: what it held is gone, and the statement fails in words.
TEST_F(LostServer, RestartedServerIsServedOnTheFirstCall)
{
    const QString q = "select 1 as one";
    using Query = RowSet (*)(const QString&);
    const Query kept[] = {[](const QString& sql) { return ModData::getRecordset(sql); },
                          ModData::getRecordsetCurrent, ModData::getRecordsetDBManager};
    for (bool killed : {false, true}) {
        SCOPED_TRACE(killed);
        for (Query query : kept)
            ASSERT_EQ(query(q).field("one").toInt(), 1);
        if (killed)
            killServer(*s_server);
        else
            s_server->stop();
        s_server->start();
        for (Query query : kept)
            EXPECT_EQ(query(q).field("one").toInt(), 1);
    }

    QString said;
    try {
        TimetableTransaction transaction(QStringLiteral("aTime"));
        killServer(*s_server);
        s_server->start();
        transaction.execute(q);
    } catch (const QelError& e) {
        said = e.description();
    }
    EXPECT_EQ(said,
              "The connection to the server " + s_settings.serverAddress + " was lost; nothing was changed.");
    EXPECT_EQ(one(), 1);
}

TEST(LoginState, StartValuesAndChangeTableNames)
{
    TestServer::instance().resetProcess();
    EXPECT_TRUE(gUserName.isEmpty());
    EXPECT_EQ(gCampusId, 0);
    EXPECT_EQ(gUserId, 0);
    EXPECT_FALSE(gRowAutofit);
    EXPECT_EQ(gDBName, TestServer::instance().settings().timetableDb);
    EXPECT_EQ(gServer, TestServer::instance().settings().serverAddress);
    setFacultyBranchCode("EC");
    EXPECT_EQ(gChgClashInfoTable, "aChanges_ClashInfo_EC");
    EXPECT_EQ(gChgDeletedGrpTable, "aChanges_DeletedGrp_EC");
    EXPECT_EQ(gChgGrpPropTable, "aChanges_grpProp_EC");
    EXPECT_EQ(gChgSlotInfoTable, "aChanges_SlotInfo_EC");
}
