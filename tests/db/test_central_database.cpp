/*
 * Checks the central installation on the shared test server. It covers: script sets found and run
 * in file name order; database names rejected before use; each database's character set and
 * collation; the shared timetable's tables and procedures; column defaults and generated ids; the
 * master views over server logins; a repeat install keeping rows; and the model's procedures
 * reaching every new database. Tests open root or application connections from TestServer's
 * settings. Those that add rows, roles or databases remove them again at their end.
 */
#include <QSet>
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "db/CentralDatabase.h"
#include "platform/QelError.h"

namespace
{

// Both the schema name and the returned routine names are lower-cased, so the sets compare without
// regard to letter case.
QSet<QString> routinesOf(Connection& c, const QString& database)
{
    RowSet rows =
        c.executeNative("SELECT ROUTINE_NAME FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = " +
                        sqlText(database.toLower()));
    QSet<QString> names;
    for (; !rows.eof(); rows.moveNext())
        names.insert(rows.text(QStringLiteral("ROUTINE_NAME")).toLower());
    return names;
}

// Procedures the shared timetable must carry. The check uses a set difference, so extra procedures
// are allowed.
const QSet<QString> kModelRoutines = {"getversion", "getloginstaff", "getloginpasswordstaff"};

// scripts() returns the file paths of a named script set. The central set must hold at least two
// files, start with 01_databases.sql and equal its own sorted copy, so numbered file names fix the
// run order. An unknown set name throws rather than returning an empty list.
TEST(CentralDatabaseTest, ScriptsRunInFileNameOrder)
{
    const QStringList central = CentralDatabase::scripts(QStringLiteral("central"));
    ASSERT_GE(central.size(), 2);
    EXPECT_TRUE(central.first().endsWith(QStringLiteral("01_databases.sql")));
    QStringList sorted = central;
    sorted.sort();
    EXPECT_EQ(central, sorted);
    EXPECT_FALSE(CentralDatabase::scripts(QStringLiteral("model")).isEmpty());
    EXPECT_THROW(CentralDatabase::scripts(QStringLiteral("nothing")), QelError);
}

TEST(CentralDatabaseTest, DatabaseNamesAreChecked)
{
    // The accepted names use only ASCII letters, digits and underscores. Each rejected name is
    // empty or holds a backquote, space, semicolon, hyphen or non-ASCII letters.
    for (const char* good : {"QELTest", "QEL_EC_Sep16Jan17", "x1"})
        EXPECT_NO_THROW(CentralDatabase::checkDatabaseName(QString::fromUtf8(good))) << good;
    for (const char* bad : {"", "a`b", "a b", "a;drop", "qel-test", "ünï"})
        EXPECT_THROW(CentralDatabase::checkDatabaseName(QString::fromUtf8(bad)), QelError) << bad;
    // A copy of the settings, so the injected name never reaches the shared ones; install must
    // refuse it with a QelError.
    InstallationSettings s = TestServer::instance().settings();
    s.referenceDb = QStringLiteral("QELTest`; DROP DATABASE x; --");
    auto root = rootConnection();
    EXPECT_THROW(CentralDatabase::install(*root, s), QelError);
}

TEST(CentralDatabaseTest, EveryDatabaseIsCreatedWithTheServerCollation)
{
    const InstallationSettings& s = TestServer::instance().settings();
    auto root = rootConnection();
    for (const QString& name : {s.referenceDb, s.catalogueDb, s.stagingDb, s.academicDb, s.dataDb,
                                s.timetableDb, QStringLiteral("master")}) {
        // Each database the install makes, and master, is looked up lower-cased in SCHEMATA.
        // ASSERT stops the test at the first one missing.
        RowSet rows = root->executeNative(
            "SELECT DEFAULT_CHARACTER_SET_NAME, DEFAULT_COLLATION_NAME FROM information_schema.SCHEMATA "
            "WHERE SCHEMA_NAME = " +
            sqlText(name.toLower()));
        ASSERT_FALSE(rows.eof()) << name.toStdString();
        EXPECT_EQ(rows.text(QStringLiteral("DEFAULT_CHARACTER_SET_NAME")), QStringLiteral("utf8mb4"));
        EXPECT_EQ(rows.text(QStringLiteral("DEFAULT_COLLATION_NAME")), QStringLiteral("utf8mb4_general_ci"));
    }
}

TEST(CentralDatabaseTest, SharedTimetableHasTheEighteenTables)
{
    const InstallationSettings& s = TestServer::instance().settings();
    auto root = rootConnection();
    // Only base tables are listed, so views do not count. Names are lower-cased, and the set must
    // equal exactly these eighteen.
    RowSet rows = root->executeNative(
        "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_TYPE = 'BASE TABLE' "
        "AND TABLE_SCHEMA = " +
        sqlText(s.timetableDb.toLower()));
    QSet<QString> tables;
    for (; !rows.eof(); rows.moveNext())
        tables.insert(rows.text(QStringLiteral("TABLE_NAME")).toLower());
    const QSet<QString> expected = {"aadmindata",
                                    "aclashinfo",
                                    "acoursegroup",
                                    "acrsgrpprog",
                                    "acrsgrpslotsbj",
                                    "aequivalentcode",
                                    "ainstructiontype",
                                    "aprogram",
                                    "aptslot",
                                    "atime",
                                    "grp",
                                    "room",
                                    "slot_grp",
                                    "slot_room",
                                    "slot_sbj",
                                    "slot_staff",
                                    "staff",
                                    "subject"};
    EXPECT_EQ(tables, expected);
    // An empty difference means every model routine exists in the shared timetable.
    EXPECT_TRUE(kModelRoutines - routinesOf(*root, s.timetableDb) == QSet<QString>());
    // Passwords are checked by the client: the server has no function that takes one.
    EXPECT_FALSE(routinesOf(*root, s.timetableDb).contains("passwordmatches"));
}

// Inserts that name only the ids take the schema's defaults; generated ids come from the database.
TEST(CentralDatabaseTest, DefaultsAndGeneratedIds)
{
    const InstallationSettings& s = TestServer::instance().settings();
    auto app = appConnection(s.timetableDb);
    // Every insert below is undone by the ROLLBACK at the end, which the last check confirms.
    app->executeNative(QStringLiteral("START TRANSACTION"));
    app->execute(QStringLiteral("insert into aCourseGroup (cgId, cgCrsId, cgGrpId) values (90001, 1, 2)"));
    RowSet cg = app->execute(QStringLiteral("select * from aCourseGroup where cgId = 90001"));
    ASSERT_FALSE(cg.eof());
    // Only the three ids were named, so cgMaxStud takes its default of 30.
    EXPECT_EQ(cg.field(QStringLiteral("cgMaxStud")).toInt(), 30);
    // char(n) values keep their padding, as on the original server.
    EXPECT_EQ(cg.text(QStringLiteral("cgGrpStatus")), QStringLiteral("BOTH      "));
    EXPECT_EQ(cg.text(QStringLiteral("cgOpenReg")), QStringLiteral("1"));
    EXPECT_EQ(cg.text(QStringLiteral("cgModeOfStudy")), QStringLiteral("BOTH      "));

    // sstNoOfWeek is not named, so it takes its default "FULL".
    app->execute(
        QStringLiteral("insert into Slot_Staff (sstId, SbjSlot_ID, Staff_ID) values ('90001', 1, 1)"));
    EXPECT_EQ(app->execute(QStringLiteral("select sstNoOfWeek from Slot_Staff where sstId = '90001'"))
                  .text(QStringLiteral("sstNoOfWeek")),
              QStringLiteral("FULL"));

    // Naming only three columns must succeed, so every other aProgram column has a default or
    // accepts null.
    EXPECT_NO_THROW(app->execute(QStringLiteral(
        "insert into aProgram (prgId, prgProgram, prgDescription) values (90001, 'XX100', 'Test')")));

    // Each case inserts without its id column. The id then read back for campus 99, faculty 99
    // must exceed the largest id found before the insert.
    const struct {
        const char* insert;
        const char* idColumn;
        const char* table;
    } generated[] = {
        {"insert into Slot_Sbj (Sbj_ID, DayIndex, StartIndex, EndIndex, campus, faculty) values (1, 0, 0, 2, "
         "99, 99)",
         "SbjSlot_ID", "Slot_Sbj"},
        {"insert into Staff (Staff_Num, stfPrivilege, campus, faculty) values ('IDTEST', 0, 99, 99)",
         "Staff_ID", "Staff"},
        {"insert into Grp (Grp, campus, faculty) values ('IDTEST', 99, 99)", "Grp_ID", "Grp"},
        {"insert into Room (Room, Capacity, campus, faculty) values ('IDTEST', 10, 99, 99)", "Room_ID",
         "Room"},
    };
    for (const auto& g : generated) {
        // coalesce gives 0 for an empty table, so any positive generated id passes.
        const int before =
            app->executeNative(QStringLiteral("select coalesce(max(%1), 0) from %2")
                                   .arg(QString::fromUtf8(g.idColumn), QString::fromUtf8(g.table)))
                .field(0)
                .toInt();
        app->execute(QString::fromUtf8(g.insert));
        const int id =
            app->executeNative(QStringLiteral("select %1 from %2 where campus = 99 and faculty = 99")
                                   .arg(QString::fromUtf8(g.idColumn), QString::fromUtf8(g.table)))
                .field(0)
                .toInt();
        EXPECT_GT(id, before) << g.table;
    }
    app->executeNative(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(app->execute(QStringLiteral("select * from aCourseGroup where cgId = 90001")).eof());
}

// The master database's views present server accounts: syslogins, sysusers and sysmembers are
// joined through suid and uid.
TEST(CentralDatabaseTest, MasterViewsShowTheServerLogins)
{
    const InstallationSettings& s = TestServer::instance().settings();
    auto app = appConnection(QStringLiteral("master"));
    // syslogins is searched by the upper-cased login name, while sysusers must return the name
    // exactly as configured.
    RowSet login = app->execute("select suid, dbcreator from syslogins where name = " +
                                sqlText(s.regmasterLogin.toUpper()));
    ASSERT_FALSE(login.eof());
    EXPECT_EQ(login.field(QStringLiteral("dbcreator")).toInt(), 1);
    // suid links the syslogins row to sysusers here and to sysmembers below.
    const int suid = login.field(QStringLiteral("suid")).toInt();
    RowSet user = app->execute(QStringLiteral("select name, uid from sysusers where suid = %1").arg(suid));
    ASSERT_FALSE(user.eof());
    EXPECT_EQ(user.text(QStringLiteral("name")), s.regmasterLogin);

    // A role and its member appear in sysusers and sysmembers.
    auto root = rootConnection();
    // A server role granted to the login for any host ('%') must show as a group in sysusers, with
    // the login as its member in sysmembers. It is revoked and dropped afterwards.
    root->executeNative(QStringLiteral("CREATE ROLE IF NOT EXISTS db_owner"));
    root->executeNative("GRANT db_owner TO " + sqlText(s.regmasterLogin) + "@'%'");
    RowSet member = app->execute(
        QStringLiteral(
            "select m.memberuid from sysmembers m, sysusers g, sysusers u "
            "where m.groupuid = g.uid and g.name = 'db_owner' and m.memberuid = u.uid and u.suid = %1")
            .arg(suid));
    EXPECT_FALSE(member.eof());
    root->executeNative("REVOKE db_owner FROM " + sqlText(s.regmasterLogin) + "@'%'");
    root->executeNative(QStringLiteral("DROP ROLE db_owner"));
}

// Installing again over a filled server must keep every afaculty row. ASSERT_GT makes sure there
// were rows to lose.
TEST(CentralDatabaseTest, InstallRunsAgainWithoutLosingRows)
{
    const InstallationSettings& s = TestServer::instance().settings();
    auto root = rootConnection();
    const QString countFaculties = "SELECT COUNT(*) FROM `" + s.referenceDb + "`.afaculty";
    const int before = root->executeNative(countFaculties).field(0).toInt();
    ASSERT_GT(before, 0);
    CentralDatabase::install(*root, s);
    EXPECT_EQ(root->executeNative(countFaculties).field(0).toInt(), before);
}

TEST(CentralDatabaseTest, ModelGoesIntoEveryNewDatabase)
{
    const InstallationSettings& s = TestServer::instance().settings();
    auto root = rootConnection();
    root->executeNative(QStringLiteral("DROP DATABASE IF EXISTS ModelByHand"));
    root->executeNative(QStringLiteral("CREATE DATABASE ModelByHand"));
    // applyModel on a database made by hand must give the same routine set as the shared
    // timetable; a name with a space throws.
    CentralDatabase::applyModel(*root, QStringLiteral("ModelByHand"), s);
    // Every timetable database carries the same procedures as the shared one.
    EXPECT_EQ(routinesOf(*root, QStringLiteral("ModelByHand")), routinesOf(*root, s.timetableDb));
    EXPECT_THROW(CentralDatabase::applyModel(*root, QStringLiteral("bad name"), s), QelError);
    root->executeNative(QStringLiteral("DROP DATABASE ModelByHand"));

    // A database the client creates gets the procedures through the connection's hook.
    TestServer::instance().resetProcess();
    auto app = appConnection(s.timetableDb);
    // The database is made through execute on the application connection, and its routines must
    // then equal the shared timetable's. It is dropped under root.
    app->execute(QStringLiteral("CREATE DATABASE QEL_EC_Feb17Jun17"));
    EXPECT_EQ(routinesOf(*root, QStringLiteral("QEL_EC_Feb17Jun17")), routinesOf(*root, s.timetableDb));
    root->executeNative(QStringLiteral("DROP DATABASE QEL_EC_Feb17Jun17"));
}

} // namespace
