// The application login's rights: the databases the installation names, the timetables the
// catalogue lists and the "QEL_" databases the client creates, and nothing else on the server.
#include <gtest/gtest.h>

#include "db/ApplicationRights.h"
#include "db/DbTestSupport.h"
#include "platform/QelError.h"

namespace
{
// True when the server refuses the statement for want of a right; `why` tells what happened.
bool refused(Connection& c, const QString& sql, QString* why)
{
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

class ApplicationRightsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        auto root = rootConnection();
        root->executeNative("CREATE DATABASE IF NOT EXISTS OtherSystem");
        root->executeNative("CREATE TABLE IF NOT EXISTS OtherSystem.secrets (s varchar(20))");
        root->executeNative("DELETE FROM OtherSystem.secrets");
        root->executeNative("INSERT INTO OtherSystem.secrets VALUES ('kept')");
    }
    static void TearDownTestSuite()
    {
        rootConnection()->executeNative("DROP DATABASE IF EXISTS OtherSystem");
    }
};

TEST_F(ApplicationRightsTest, ReadsAndWritesNoDatabaseThatQelDoesNotName)
{
    const InstallationSettings& s = TestServer::instance().settings();
    auto app = appConnection(s.timetableDb);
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
    EXPECT_EQ(rootConnection()->executeNative("SELECT s FROM OtherSystem.secrets").text("s"), "kept");
    EXPECT_THROW(appConnection(QStringLiteral("OtherSystem")), QelError);
    EXPECT_THROW(appConnection(QStringLiteral("mysql")), QelError);
}

TEST_F(ApplicationRightsTest, WorksOnEveryDatabaseTheInstallationNames)
{
    const InstallationSettings& s = TestServer::instance().settings();
    for (const QString& db : {s.referenceDb, s.catalogueDb, s.stagingDb, s.academicDb, s.dataDb,
                              s.timetableDb, QStringLiteral("master")}) {
        SCOPED_TRACE(db.toStdString());
        auto app = appConnection(db);
        EXPECT_TRUE(
            app->executeNative("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = " +
                               sqlText(db))
                .field(0)
                .toInt() > 0);
    }
    // Databases the client creates: semester and faculty data databases.
    auto app = appConnection(s.timetableDb);
    app->executeNative("CREATE DATABASE QEL_TRT_Feb30Jun30");
    app->executeNative("CREATE TABLE QEL_TRT_Feb30Jun30.t (n int)");
    app->executeNative("INSERT INTO QEL_TRT_Feb30Jun30.t VALUES (1)");
    app->executeNative("DROP DATABASE QEL_TRT_Feb30Jun30");

    // A timetable that the catalogue lists under a name of its own is granted when the rights are
    // put in place again.
    auto root = rootConnection();
    root->executeNative("CREATE DATABASE IF NOT EXISTS TermTimetable");
    root->executeNative("CREATE TABLE IF NOT EXISTS TermTimetable.t (n int)");
    root->executeNative("INSERT INTO `" + s.catalogueDb +
                        "`.atimetable VALUES (9901, 'Term', 'TermTimetable')");
    QString why;
    EXPECT_TRUE(refused(*app, "SELECT n FROM TermTimetable.t", &why)) << why.toStdString();
    ApplicationRights::grant(*root, s);
    auto again = appConnection(s.timetableDb);
    EXPECT_TRUE(again->executeNative("SELECT n FROM TermTimetable.t").eof());
    root->executeNative("DELETE FROM `" + s.catalogueDb + "`.atimetable WHERE ttId = 9901");
    root->executeNative("DROP DATABASE TermTimetable");
}
} // namespace
