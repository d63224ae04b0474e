// Connection policies of the query functions against a real server.
#include <gtest/gtest.h>

#include "common/LoginState.h"
#include "login/ModData.h"
#include "login/modMain.h"
#include "platform/Connection.h"
#include "platform/QelError.h"
#include "support/TestServer.h"

namespace
{
// Before each test the process is reset. The helpers call getRecordset without a database name, so
// they run on the timetable connection.
class QueryFunctions : public ::testing::Test
{
protected:
    void SetUp() override { TestServer::instance().resetProcess(); }
    static qint64 timetableConnectionId()
    {
        // connection_id() is the server's id for the session, so the same value on two calls means
        // the connection was reused.
        return ModData::getRecordset("select connection_id() as id").field("id").toLongLong();
    }
    static QString timetableDatabase() { return ModData::getRecordset("select database() as db").text("db"); }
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
    // Passing a database name runs the statement in that database rather than in gDBName.
    EXPECT_EQ(ModData::getRecordset("select database() as db", ref).text("db").toLower(), ref.toLower());
    // The next call without a name opens a new connection on gDBName.
    EXPECT_NE(timetableConnectionId(), before);
    EXPECT_EQ(timetableDatabase().toLower(), gDBName.toLower());
}

TEST_F(QueryFunctions, ChangingTheDatabaseNameTakesEffectOnlyAfterAClose)
{
    const QString original = gDBName;
    timetableConnectionId();
    // Changing gDBName alone does not move the open connection; only closeTimetableConnection
    // makes the next call reopen on the new name.
    gDBName = TestServer::instance().settings().referenceDb;
    EXPECT_EQ(timetableDatabase().toLower(), original.toLower());
    ModData::closeTimetableConnection();
    EXPECT_EQ(timetableDatabase().toLower(), gDBName.toLower());
}

TEST_F(QueryFunctions, FailingNamedDatabaseStatementLeavesTheConnectionClosed)
{
    timetableConnectionId();
    const QString ref = TestServer::instance().settings().referenceDb;
    // The failing statement throws QelError and leaves connTimetable closed.
    EXPECT_THROW(ModData::getRecordset("select * from NoSuchTable", ref), QelError);
    EXPECT_FALSE(ModData::connTimetable().isOpen());
    // The next statement runs on gDBName again, not on the named database.
    EXPECT_EQ(timetableDatabase().toLower(), gDBName.toLower());
}

TEST_F(QueryFunctions, WritesOnEveryFunctionGiveAClosedRowSet)
{
    const QString t = TestServer::instance().settings().timetableDb;
    EXPECT_FALSE(ModData::getRecordset("create table tmp_w (n int)").isOpen());
    EXPECT_FALSE(ModData::getRecordset("insert into tmp_w values (1)").isOpen());
    // The other functions connect to other databases, so the table is named with the timetable
    // database and ".dbo." to reach the same tmp_w.
    EXPECT_FALSE(ModData::getRecordsetCurrent("insert into " + t + ".dbo.tmp_w values (2)").isOpen());
    EXPECT_FALSE(ModData::getRecordsetDBManager("update " + t + ".dbo.tmp_w set n = n + 10").isOpen());
    EXPECT_FALSE(modMain::getRecordsetCentral("delete from " + t + ".dbo.tmp_w where n = 11").isOpen());
    EXPECT_FALSE(modMain::getRecordsetFacultyData("insert into " + t + ".dbo.tmp_w values (3)").isOpen());
    EXPECT_FALSE(ModData::getRecordsetAcademic("insert into " + t + ".dbo.tmp_w values (4)").isOpen());
    // 19 traced: inserts 1 and 2; the update adds 10 to each (11, 12); the delete removes 11; then
    // inserts 3 and 4 give 12 + 3 + 4.
    EXPECT_EQ(ModData::getRecordset("select sum(n) as s from tmp_w").field("s").toInt(), 12 + 3 + 4);
    ModData::getRecordset("drop table tmp_w");
}

TEST_F(QueryFunctions, EachFunctionReachesItsOwnDatabase)
{
    const InstallationSettings& s = TestServer::instance().settings();
    const QString q = "select database() as db";
    // Each function opens the database that the installation settings give it.
    EXPECT_EQ(ModData::getRecordsetCurrent(q).text("db").toLower(), s.stagingDb.toLower());
    EXPECT_EQ(ModData::getRecordsetDBManager(q).text("db").toLower(), s.catalogueDb.toLower());
    EXPECT_EQ(ModData::getRecordsetAcademic(q).text("db").toLower(), s.academicDb.toLower());
    EXPECT_EQ(modMain::getRecordsetCentral(q).text("db").toLower(), s.referenceDb.toLower());
    EXPECT_EQ(modMain::getRecordsetFacultyData(q).text("db").toLower(), s.dataDb.toLower());
    // Per-call connections are dropped after the call, the academic one is left open.
    EXPECT_FALSE(ModData::connFacultyData().isOpen());
    // The academic function runs on connCentral and leaves it open; getRecordsetCentral closes it
    // after its call.
    ModData::getRecordsetAcademic(q);
    EXPECT_TRUE(ModData::connCentral().isOpen());
    modMain::getRecordsetCentral(q);
    EXPECT_FALSE(ModData::connCentral().isOpen());
}

TEST_F(QueryFunctions, EmptyDataDatabaseOpensTheLoginsDefaultDatabase)
{
    // An empty gFacultyDataDB makes the function open the login's default database.
    gFacultyDataDB.clear();
    EXPECT_EQ(modMain::getRecordsetFacultyData("select database() as db").text("db").toLower(),
              TestServer::instance().settings().appDefaultDb.toLower());
}

TEST_F(QueryFunctions, LoginTestsNeverRaise)
{
    // These checks return true or false and never throw, whether the server does not answer or the
    // sa password is wrong.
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
    // A free local port makes the open fail: the error carries a non-zero number and a
    // description, the connection is left closed, and restoring gServer lets the next call connect
    // again.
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
    // The two spaces before the faculty id are part of the exact text these functions produce.
    EXPECT_EQ(modMain::campusFacultyFilter(), " and campus = 2 and faculty =  14");
    EXPECT_EQ(modMain::campusFacultyFilter("staff"), " and staff.campus = 2 and staff.faculty =  14");
    EXPECT_EQ(modMain::campusFacultyWhere(), " where campus = 2 and faculty =  14");
    ModData::getRecordset("create table tmp_ids (xId int)");
    // nextId returns the column's maximum plus one, 1 on an empty table and 42 after 41, and
    // leaves its query in gSQL.
    EXPECT_EQ(modMain::nextId("tmp_ids", "xId", "NewId"), 1);
    EXPECT_EQ(gSQL, "select max(xId) as NewId from tmp_ids");
    ModData::getRecordset("insert into tmp_ids values (41)");
    EXPECT_EQ(modMain::nextId("tmp_ids", "xId", "NewId"), 42);
    ModData::getRecordset("drop table tmp_ids");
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
    // Each change-table name is its fixed prefix followed by the code, so "EC" gives
    // "aChanges_ClashInfo_EC" and so on.
    setFacultyBranchCode("EC");
    EXPECT_EQ(gChgClashInfoTable, "aChanges_ClashInfo_EC");
    EXPECT_EQ(gChgDeletedGrpTable, "aChanges_DeletedGrp_EC");
    EXPECT_EQ(gChgGrpPropTable, "aChanges_grpProp_EC");
    EXPECT_EQ(gChgSlotInfoTable, "aChanges_SlotInfo_EC");
}
