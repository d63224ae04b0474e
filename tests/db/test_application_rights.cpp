// The application login's rights: rows and procedures on the databases the installation names,
// every right on the timetables the catalogue lists and the "QEL_" databases the client creates,
// and nothing else on the server.
#include <gtest/gtest.h>

#include "db/ApplicationRights.h"
#include "db/DbTestSupport.h"
#include "platform/LocalServer.h"
#include "platform/QelError.h"

namespace
{
// True when the server refuses the statement for want of a right; `why` tells what happened.
bool refused(Connection& c, const QString& sql, QString* why)
{
    // The statement runs on the given connection. A success means the server allowed it, so the
    // function reports false with "allowed" as the reason. Only a QelError is caught, so any other
    // exception leaves the test.
    try {
        c.executeNative(sql);
        *why = "allowed";
        return false;
    } catch (const QelError& e) {
        *why = QString::number(e.number()) + " " + e.description();
        // 1044 database, 1142 table, 1227 server-wide right, 1045/1049 denied on use.
        return QList<long>{1044, 1142, 1227, 1045, 1049, 1410, 1370, 1143}.contains(e.number());
    }
}

// The first row's first field as text, empty when there is no row.
QString firstText(Connection& c, const QString& sql)
{
    RowSet rows = c.executeNative(sql);
    // eof() right after the query means no row came back, so an empty QString is returned. Callers
    // treat empty as nothing found: the drop test asserts a table exists and skips the procedure
    // check when there is none.
    return rows.eof() ? QString() : rows.field(0).toString();
}

// Fixture for all three tests: a database outside every installation name, holding one row. It
// lives for the whole suite, so each test can check that the application login can neither read,
// change nor drop it.
class ApplicationRightsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Runs under root once, before the first test.
        auto root = rootConnection();
        root->executeNative("CREATE DATABASE IF NOT EXISTS OtherSystem");
        root->executeNative("CREATE TABLE IF NOT EXISTS OtherSystem.secrets (s varchar(20))");
        // Emptying the table before the insert leaves exactly one 'kept' row even when an earlier
        // run left the database behind; the read-back after the cases relies on this.
        root->executeNative("DELETE FROM OtherSystem.secrets");
        root->executeNative("INSERT INTO OtherSystem.secrets VALUES ('kept')");
    }
    static void TearDownTestSuite()
    {
        // Dropped under root once every test of the suite has run.
        rootConnection()->executeNative("DROP DATABASE IF EXISTS OtherSystem");
    }
};

// Every statement in the table must be refused for want of a right. One that succeeds, or that
// fails for another reason such as syntax or a missing object, fails the expectation, and the
// message gives the case name and the server's answer.
TEST_F(ApplicationRightsTest, ReadsAndWritesNoDatabaseThatQelDoesNotName)
{
    const InstallationSettings& s = TestServer::instance().settings();
    // The login connects to the shared timetable, a database it may use, so a refusal below comes
    // from the statement and not from the connection.
    auto app = appConnection(s.timetableDb);
    // Each case pairs a label for the failure message with its SQL. "QELxData" differs from the
    // "QEL_" prefix only in its fourth character, and must still be refused.
    const struct {
        const char* name;
        QString sql;
    } cases[] = {
        {"another system's rows", "SELECT s FROM OtherSystem.secrets"},
        {"another system's table written", "INSERT INTO OtherSystem.secrets VALUES ('x')"},
        {"another system's table dropped", "DROP TABLE OtherSystem.secrets"},
        {"another system's database dropped", "DROP DATABASE OtherSystem"},
        {"a database of another name made", "CREATE DATABASE OtherSystem2"},
        {"a database whose name only looks alike", "CREATE DATABASE QELxData"},
        {"the server's accounts", "SELECT User, authentication_string FROM mysql.user"},
        {"the server's account rights", "SELECT * FROM mysql.db"},
        {"the stand-in's rows", "SELECT * FROM `" + s.ombrelDb + "`.class_hdr"},
        {"a login made", "CREATE USER intruder@localhost IDENTIFIED BY 'x'"},
        {"a right given",
         "GRANT SELECT ON `" + s.timetableDb + "`.* TO " + sqlText(s.regmasterLogin) + "@localhost"},
        {"the server's settings", "SET GLOBAL max_connections = 10"},
        {"the master views changed", "DROP VIEW `master`.syslogins"},
    };
    for (const auto& c : cases) {
        QString why;
        EXPECT_TRUE(refused(*app, c.sql, &why)) << c.name << ": " << why.toStdString();
    }
    // Read back under root: the first row still reads 'kept', so no refused write changed the
    // table.
    EXPECT_EQ(rootConnection()->executeNative("SELECT s FROM OtherSystem.secrets").text("s"), "kept");
    // Opening a connection with another system's database, or the server's own, as default must
    // fail too, not only statements that name them.
    EXPECT_THROW(appConnection(QStringLiteral("OtherSystem")), QelError);
    EXPECT_THROW(appConnection(QStringLiteral("mysql")), QelError);
}

TEST_F(ApplicationRightsTest, NoNamedDatabaseNorItsTablesCanBeDroppedOrAltered)
{
    const InstallationSettings& s = TestServer::instance().settings();
    auto root = rootConnection();
    // An installation made before held every right on them: taken back when the rights are put in
    // place again.
    const QStringList named = ApplicationRights::namedDatabases(s);
    // For every loopback host, root gives the login every right on each named database.
    // Underscores are escaped because "_" in a GRANT database name matches any one character;
    // escaped, each grant covers only that exact name.
    for (const QString& host : LocalServer::loopbackHosts())
        for (const QString& db : named)
            root->executeNative("GRANT ALL PRIVILEGES ON `" + QString(db).replace("_", "\\_") + "`.* TO " +
                                sqlText(s.appLogin) + "@" + sqlText(host));
    // The checks below test grant against this planted state rather than against a fresh server.
    ApplicationRights::grant(*root, s);

    // Opened after grant, so no session from before the change is used.
    auto app = appConnection(s.timetableDb);
    for (const QString& db : named) {
        SCOPED_TRACE(db.toStdString());
        // The alphabetically first base table gives the table statements a real target. ASSERT
        // ends the whole test, not just this database's pass, when a named database has no base
        // table.
        const QString table = firstText(
            *root, "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = " + sqlText(db) +
                       " AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME LIMIT 1");
        ASSERT_FALSE(table.isEmpty());
        // The first column by position only names the index column; with no column, the index case
        // would fail on syntax rather than on rights.
        const QString column = firstText(
            *root, "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = " + sqlText(db) +
                       " AND TABLE_NAME = " + sqlText(table) + " ORDER BY ORDINAL_POSITION LIMIT 1");
        // d is the backquoted database and t the backquoted database.table.
        const QString d = "`" + db + "`", t = d + ".`" + table + "`";
        const struct {
            const char* name;
            QString sql;
        } cases[] = {
            {"database dropped", "DROP DATABASE " + d},
            {"database altered", "ALTER DATABASE " + d + " COMMENT 'gone'"},
            {"table dropped", "DROP TABLE " + t},
            {"table emptied by truncation", "TRUNCATE TABLE " + t},
            {"table altered", "ALTER TABLE " + t + " ADD COLUMN qel_probe int"},
            {"table renamed", "RENAME TABLE " + t + " TO " + d + ".qel_probe"},
            {"index made", "CREATE INDEX qel_probe ON " + t + " (`" + column + "`)"},
            {"table made", "CREATE TABLE " + d + ".qel_probe (n int)"},
            {"temporary table made", "CREATE TEMPORARY TABLE " + d + ".qel_probe (n int)"},
            {"tables locked", "LOCK TABLES " + t + " WRITE"},
            {"view made", "CREATE VIEW " + d + ".qel_probe AS SELECT 1 AS n"},
            {"trigger made",
             "CREATE TRIGGER " + d + ".qel_probe BEFORE INSERT ON " + t + " FOR EACH ROW SET @qel_probe = 1"},
            {"procedure made", "CREATE PROCEDURE " + d + ".qel_probe() SELECT 1"},
            {"event made", "CREATE EVENT " + d + ".qel_probe ON SCHEDULE EVERY 1 DAY DO SELECT 1"},
        };
        // qel_probe is the only name the cases create; afterwards the test checks that no such
        // table is left.
        for (const auto& c : cases) {
            QString why;
            EXPECT_TRUE(refused(*app, c.sql, &why)) << c.name << ": " << why.toStdString();
        }
        // A procedure of the database, where it has one, stays too.
        const QString routine =
            firstText(*root, "SELECT ROUTINE_NAME FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = " +
                                 sqlText(db) + " AND ROUTINE_TYPE = 'PROCEDURE' ORDER BY 1 LIMIT 1");
        QString why;
        // Databases without a procedure skip this check, because firstText returned empty.
        if (!routine.isEmpty()) {
            EXPECT_TRUE(refused(*app, "DROP PROCEDURE " + d + ".`" + routine + "`", &why))
                << why.toStdString();
        }
        // Under root, the probed table must still exist and no qel_probe table may be left behind.
        EXPECT_FALSE(root->executeNative("SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = " +
                                         sqlText(db) + " AND TABLE_NAME = " + sqlText(table))
                         .eof());
        EXPECT_TRUE(root->executeNative("SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = " +
                                        sqlText(db) + " AND TABLE_NAME = 'qel_probe'")
                        .eof());
    }
}

// The other side of the rights: the login can open and see into each named database and master. It
// can make and use a faculty's tables through the data database's procedure, and make and drop a
// "QEL_" database. It can also reach a catalogued timetable once grant runs again.
TEST_F(ApplicationRightsTest, WorksOnEveryDatabaseTheInstallationNames)
{
    const InstallationSettings& s = TestServer::instance().settings();
    for (const QString& db : {s.referenceDb, s.catalogueDb, s.stagingDb, s.academicDb, s.dataDb,
                              s.timetableDb, QStringLiteral("master")}) {
        SCOPED_TRACE(db.toStdString());
        // The connection must open with the database as its default. information_schema must also
        // show the login at least one of its tables, since tables it has no right on are not
        // counted.
        auto app = appConnection(db);
        EXPECT_TRUE(
            app->executeNative("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = " +
                               sqlText(db))
                .field(0)
                .toInt() > 0);
    }
    // A faculty's tables, made at run time in the data database by its procedure.
    auto data = appConnection(s.dataDb);
    // The procedure makes tables with the suffix _TRQ; the insert and count show the login can
    // write and read them.
    data->executeNative("CALL makeFacultyTables('TRQ')");
    data->executeNative("INSERT INTO aAnnouncement_TRQ (anId, anTitle, anAnnouncement) VALUES (1, 'T', 'A')");
    EXPECT_EQ(data->executeNative("SELECT COUNT(*) FROM aAnnouncement_TRQ").field(0).toInt(), 1);
    // The eight listed tables are dropped under root, so a later run can call the procedure again.
    auto root = rootConnection(s.dataDb);
    for (const char* table :
         {"aChanges_SlotInfo", "aChanges_grpProp", "aChanges_ClashInfo", "aChanges_DeletedGrp",
          "aListOfCrsGrp", "aListOfCourses", "ATA", "aAnnouncement"})
        root->executeNative(QStringLiteral("DROP TABLE %1_TRQ").arg(QLatin1String(table)));

    // Databases the client creates: semester and faculty data databases.
    auto app = appConnection(s.timetableDb);
    // The sequence the client uses: make, fill and drop a database whose name begins with "QEL_".
    // Each step must succeed under the login.
    app->executeNative("CREATE DATABASE QEL_TRT_Feb30Jun30");
    app->executeNative("CREATE TABLE QEL_TRT_Feb30Jun30.t (n int)");
    app->executeNative("INSERT INTO QEL_TRT_Feb30Jun30.t VALUES (1)");
    app->executeNative("DROP DATABASE QEL_TRT_Feb30Jun30");

    // A timetable that the catalogue lists under a name of its own is granted when the rights are
    // put in place again.
    root = rootConnection();
    // Root makes a database outside the naming pattern and lists it in the catalogue's atimetable
    // under id 9901.
    root->executeNative("CREATE DATABASE IF NOT EXISTS TermTimetable");
    root->executeNative("CREATE TABLE IF NOT EXISTS TermTimetable.t (n int)");
    root->executeNative("INSERT INTO `" + s.catalogueDb +
                        "`.atimetable VALUES (9901, 'Term', 'TermTimetable')");
    QString why;
    // Until grant runs again, the login has no right on it.
    EXPECT_TRUE(refused(*app, "SELECT n FROM TermTimetable.t", &why)) << why.toStdString();
    // grant reads the catalogue again, so the new row now gives the login rights on TermTimetable.
    ApplicationRights::grant(*root, s);
    auto again = appConnection(s.timetableDb);
    // The select must now succeed and find no row, since the table was left empty.
    EXPECT_TRUE(again->executeNative("SELECT n FROM TermTimetable.t").eof());
    // The catalogue row and the database are removed, so later tests see the catalogue as it was.
    root->executeNative("DELETE FROM `" + s.catalogueDb + "`.atimetable WHERE ttId = 9901");
    root->executeNative("DROP DATABASE TermTimetable");
}
} // namespace
