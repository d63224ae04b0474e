/*
 * Checks the demo institution the installation leaves on the test server. It covers: the faculty
 * list from getfaculty; the accepted client version and central settings; how each start raises or
 * keeps the stored version; the administrator's login through the two login procedures, with a
 * hashed password; staff of each privilege and status matched against central records; hour
 * periods and faculty settings; and that DemoData::generate scales and rebuilds the same rows.
 * Reads go through application connections, and root is used to set up or compare. kCampus and
 * kFaculty select the faculty most checks use. The version and size tests put the stored data back
 * before they end.
 */
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "common/ClientVersion.h"
#include "common/PasswordHash.h"
#include "db/DemoData.h"
#include "db/ServerSetup.h"
#include "platform/LocalServer.h"
#include "platform/QelError.h"

namespace
{

const int kCampus = DemoData::kMainCampus;
const int kFaculty = DemoData::kCivilFaculty;

TEST(DemoDataTest, FacultyListComesFromGetfaculty)
{
    const InstallationSettings& s = TestServer::instance().settings();
    auto ref = appConnection(s.referenceDb);
    // getfaculty runs as a bare procedure name. Its columns must come back in exactly this order.
    RowSet rows = ref->execute(QStringLiteral("getfaculty"));
    EXPECT_EQ(rows.columns(), QStringList({"faName", "faDescrip", "faLocalServerIP", "faKmpId", "faFakId"}));
    QStringList names;
    bool sawNullFaculty = false, sawEc = false;
    for (; !rows.eof(); rows.moveNext()) {
        const QString name = rows.text(QStringLiteral("faName"));
        names << name;
        // Every row carries the installation's server address.
        EXPECT_EQ(rows.text(QStringLiteral("faLocalServerIP")), s.serverAddress);
        // At least one listed row must have a null faFakId.
        sawNullFaculty = sawNullFaculty || rows.isNull(QStringLiteral("faFakId"));
        if (name == QLatin1String("EC")) {
            sawEc = true;
            EXPECT_EQ(rows.field(QStringLiteral("faKmpId")).toInt(), kCampus);
            EXPECT_EQ(rows.field(QStringLiteral("faFakId")).toInt(), kFaculty);
            EXPECT_EQ(rows.text(QStringLiteral("faDescrip")), QStringLiteral("Fakulti Kejuruteraan Awam"));
        }
    }
    EXPECT_TRUE(sawEc);
    EXPECT_TRUE(sawNullFaculty);
    EXPECT_TRUE(names.contains(QStringLiteral("Yem")));
    EXPECT_TRUE(names.contains(QStringLiteral("Ombrel")));
    // The list must already be in case-insensitive name order; sorting a copy with a
    // case-insensitive comparison gives the expected order.
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(names, sorted);

    // Both campuses are there; the faculty code of a row is read by its ids.
    RowSet campuses = ref->execute(QStringLiteral("select distinct faKmpId from afaculty order by faKmpId"));
    EXPECT_EQ(campuses.recordCount(), 2);
    // The three-part name reads afaculty from the timetable connection. The row for kFaculty at
    // kCampus must have code EC, matching the EC row above.
    RowSet code =
        appConnection(s.timetableDb)
            ->execute(
                QStringLiteral("select facode from qeltest.dbo.afaculty where fafakid = %1 and fakmpid = %2")
                    .arg(kFaculty)
                    .arg(kCampus));
    ASSERT_FALSE(code.eof());
    EXPECT_EQ(code.text(QStringLiteral("facode")), QStringLiteral("EC"));
}

TEST(DemoDataTest, VersionAndCentralSettings)
{
    const InstallationSettings& s = TestServer::instance().settings();
    RowSet version = appConnection(s.timetableDb)->execute(QStringLiteral("getversion"));
    ASSERT_FALSE(version.eof());
    // The accepted version is this client's: clients of 3.30 and before call the login's password
    // procedure in its old form and are told by the version check instead.
    EXPECT_EQ(version.text(QStringLiteral("adVal")), clientVersion());
    // The client's version, read as a number, must exceed 3.30.
    EXPECT_GT(clientVersion().toFloat(), 3.30f);
    RowSet config =
        appConnection(s.referenceDb)
            ->execute(QStringLiteral("select adVal from aAdminData where adTitle='adSvrConfiguration'"));
    ASSERT_FALSE(config.eof());
    EXPECT_FALSE(config.text(QStringLiteral("adVal")).isEmpty());
    // The newest catalogue entry, the one with the highest ttId, must name the shared timetable.
    RowSet latest = appConnection(s.catalogueDb)
                        ->execute(QStringLiteral("Select ttDBName From atimetable Order By ttId DESC"));
    ASSERT_FALSE(latest.eof());
    EXPECT_EQ(latest.text(QStringLiteral("ttDBName")), s.timetableDb);
}

// On every start a stored accepted version lower than this client's is raised to it, whether the
// server's scripts changed or are current (an installation given them before the version was raised
// with them); a higher one is never lowered.
TEST(DemoDataTest, EveryStartRaisesAnOlderAcceptedVersionAndKeepsANewerOne)
{
    const InstallationSettings& s = TestServer::instance().settings();
    LocalServer& server = TestServer::instance().server();
    // The newer version is the client's plus 0.5, written with two decimals; a client version of
    // 3.40 gives "3.90".
    const QString newer = QString::number(clientVersion().toDouble() + 0.5, 'f', 2);
    const struct {
        const char* what;
        QString stored;
        bool olderScripts;
        QString expected;
    } cases[] = {
        {"scripts current, version older", "3.30", false, clientVersion()},
        {"scripts of an older client", "3.30", true, clientVersion()},
        {"version of a newer client", newer, false, newer},
        {"version of a newer client, scripts changed", newer, true, newer},
    };
    // Each case stores a version, optionally rewrites the marker, runs a start and reads
    // getversion. An older stored version ends as the client's and a newer one stays as it was.
    // Either way exactly one adVersionQEL row remains, so raising updates the row rather than
    // adding one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rootConnection(s.referenceDb)
            ->executeNative("UPDATE aadmindata SET adVal = '" + c.stored +
                            "' WHERE adTitle = 'adVersionQEL'");
        if (c.olderScripts) {
            // The central-installed marker in the server's data directory is overwritten, so the
            // start finds a record of scripts other than the current ones.
            QFile marker(server.dataDir() + QStringLiteral("/central-installed"));
            ASSERT_TRUE(marker.open(QIODevice::WriteOnly | QIODevice::Truncate));
            marker.write("scripts of an older client");
        }

        ServerSetup::ensureLocalServer(server, s, false);
        RowSet version = appConnection(s.timetableDb)->execute(QStringLiteral("getversion"));
        ASSERT_FALSE(version.eof());
        EXPECT_EQ(version.text(QStringLiteral("adVal")), c.expected);
        EXPECT_EQ(rootConnection(s.referenceDb)
                      ->executeNative(
                          QStringLiteral("SELECT COUNT(*) FROM aadmindata WHERE adTitle = 'adVersionQEL'"))
                      .field(0)
                      .toInt(),
                  1);
    }
    // Puts the client's own version back for the tests that follow.
    rootConnection(s.referenceDb)
        ->executeNative("UPDATE aadmindata SET adVal = '" + clientVersion() +
                        "' WHERE adTitle = 'adVersionQEL'");
}

TEST(DemoDataTest, AdministratorCanLogIn)
{
    const InstallationSettings& s = TestServer::instance().settings();
    auto tt = appConnection(s.timetableDb);
    // Both faculties of the main campus must find exactly one row for the demo user, with
    // privilege 3.
    for (const int faculty : {DemoData::kCivilFaculty, DemoData::kComputingFaculty}) {
        RowSet staff = tt->execute(
            QStringLiteral("GetLoginStaff %1 ,%2, %3").arg(sqlText(s.demoUser)).arg(kCampus).arg(faculty));
        ASSERT_EQ(staff.recordCount(), 1) << faculty;
        EXPECT_EQ(staff.field(QStringLiteral("stfPrivilege")).toInt(), 3);
        EXPECT_EQ(staff.columnIndex(QStringLiteral("stfPwd")), -1); // only the password check reads it
        const int id = staff.field(QStringLiteral("Staff_ID")).toInt();

        // The login's check: the stored value of his row, checked by the client.
        RowSet row = tt->execute(QStringLiteral("GetLoginPasswordStaff %1 ,%2, %3")
                                     .arg(sqlText(s.demoUser))
                                     .arg(kCampus)
                                     .arg(faculty));
        // The password procedure must return the same staff_id as GetLoginStaff.
        ASSERT_EQ(row.recordCount(), 1) << faculty;
        EXPECT_EQ(row.field(QStringLiteral("staff_id")).toInt(), id);
        // The client checks the stored value with PasswordHash::verify: the right password passes,
        // and the same password with one more character fails.
        EXPECT_TRUE(PasswordHash::verify(row.text(QStringLiteral("stfPwd")), s.demoPassword));
        EXPECT_FALSE(PasswordHash::verify(row.text(QStringLiteral("stfPwd")), s.demoPassword + "x"));
    }
    // The password is stored hashed.
    RowSet stored =
        tt->executeNative(QStringLiteral("select stfPwd from Staff where Staff_Num = %1 and campus = %2")
                              .arg(sqlText(s.demoUser))
                              .arg(kCampus));
    // The stored value must start with this fixed prefix and must not contain the plain password.
    EXPECT_TRUE(stored.text(QStringLiteral("stfPwd")).startsWith(QStringLiteral("sha256i$1000$")));
    EXPECT_FALSE(stored.text(QStringLiteral("stfPwd")).contains(s.demoPassword));
    // No other staff member has a password.
    EXPECT_EQ(tt->executeNative(
                    QStringLiteral("select count(*) from Staff where stfPwd is not null and Staff_Num <> %1")
                        .arg(sqlText(s.demoUser)))
                  .field(0)
                  .toInt(),
              0);
}

TEST(DemoDataTest, StaffOfEveryPrivilegeAndStatus)
{
    const InstallationSettings& s = TestServer::instance().settings();
    auto tt = appConnection(s.timetableDb);
    // Grouping by privilege and status gives one row per pair, which is collected into two sets.
    RowSet rows = tt->execute(
        QStringLiteral(
            "select stfPrivilege, Status, count(*) as n from Staff where campus = %1 and faculty =  %2 "
            "group by stfPrivilege, Status")
            .arg(kCampus)
            .arg(kFaculty));
    QSet<int> privileges;
    QSet<QString> statuses;
    for (; !rows.eof(); rows.moveNext()) {
        privileges.insert(rows.field(QStringLiteral("stfPrivilege")).toInt());
        statuses.insert(rows.text(QStringLiteral("Status")));
    }
    // The faculty's staff must cover exactly privileges 0, 1, 3 and 4 and both statuses.
    EXPECT_EQ(privileges, QSet<int>({0, 1, 3, 4}));
    EXPECT_EQ(statuses, QSet<QString>({"Full Time", "Part Time"}));
    // Short names are unique in the faculty and fit the 15 characters of the staff window.
    RowSet names = tt->execute(
        QStringLiteral("select Staff_Num, count(*) as n, max(char_length(Staff_Num)) as len "
                       "from Staff group by campus, faculty, Staff_Num having n > 1 or len > 15"));
    EXPECT_TRUE(names.eof());
    // Every staff member but one is in the central records, full-time staff as permanent ones,
    // part-time staff as part-time ones, with the same name (letter case aside); the one the central
    // records do not know is the seventh.
    RowSet missing = tt->executeNative(
        QStringLiteral(
            "select group_concat(Staff_No) from Staff s where campus = %1 and faculty = %2 and not exists "
            "(select 1 from `%3`.aStaff a where a.stfStaffNumber = s.Staff_No and a.stfName = s.Name "
            "and s.Status = 'Full Time') and not exists (select 1 from `%3`.aStaffPartTime p where "
            "p.stfStaffNumber = s.Staff_No and p.stfName = s.Name and s.Status = 'Part Time')")
            .arg(kCampus)
            .arg(kFaculty)
            .arg(s.referenceDb));
    EXPECT_EQ(missing.field(0).toString(), "100007");
    // Central staff of the faculty that it lacks, and a number in both central copies.
    RowSet extra = tt->executeNative(
        QStringLiteral(
            "select (select count(*) from `%1`.aStaff where stfStaffNumber in ('190001', '100005')) "
            "+ (select count(*) from `%1`.aStaffPartTime where stfStaffNumber in ('190002', "
            "'100005')) as n")
            .arg(s.referenceDb));
    EXPECT_EQ(extra.field(QStringLiteral("n")).toInt(), 4);
}

TEST(DemoDataTest, HourPeriodsAndSettings)
{
    const InstallationSettings& s = TestServer::instance().settings();
    auto tt = appConnection(s.timetableDb);
    RowSet periods = tt->execute(
        QStringLiteral(
            "select tmname,tmStart,tmLength from atime where campus = %1 and faculty =  %2 order by tmid")
            .arg(kCampus)
            .arg(kFaculty));
    // Fourteen hour names; they wrap after 12.00, so 8.00 and 9.00 each appear twice. Row i is
    // matched to hours[i] in tmid order, and every period starts at 0 and lasts 60.
    const QStringList hours = {"8.00", "9.00", "10.00", "11.00", "12.00", "1.00", "2.00",
                               "3.00", "4.00", "5.00",  "6.00",  "7.00",  "8.00", "9.00"};
    ASSERT_EQ(periods.recordCount(), 14);
    for (int i = 0; !periods.eof(); periods.moveNext(), ++i) {
        EXPECT_EQ(periods.text(QStringLiteral("tmName")), hours[i]) << i;
        EXPECT_EQ(periods.text(QStringLiteral("tmStart")).toInt(), 0) << i;
        EXPECT_EQ(periods.text(QStringLiteral("tmLength")).toInt(), 60) << i;
    }

    // Each setting must appear as exactly one row for the faculty, with exactly this value.
    const QMap<QString, QString> expected = {{"FacultyBranchCode", "EC"},
                                             {"DayStart", "0"},
                                             {"TotalWeek", "14"},
                                             {"WithinGroup", "0"},
                                             {"AllowUpdateLevel", "0"}};
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        RowSet row =
            tt->execute(QStringLiteral("select adValue from aAdminData where adParam=%1 and campus = %2 "
                                       "and faculty =  %3")
                            .arg(sqlText(it.key()))
                            .arg(kCampus)
                            .arg(kFaculty));
        ASSERT_EQ(row.recordCount(), 1) << it.key().toStdString();
        EXPECT_EQ(row.text(QStringLiteral("adValue")), it.value()) << it.key().toStdString();
    }
    // These two settings are only required to be present and not empty.
    for (const char* title : {"FacultyBranchName", "SemPrintTitle"}) {
        RowSet row =
            tt->execute(QStringLiteral("select adValue from aAdminData where adParam='%1' and campus = %2 "
                                       "and faculty =  %3")
                            .arg(QString::fromUtf8(title))
                            .arg(kCampus)
                            .arg(kFaculty));
        ASSERT_EQ(row.recordCount(), 1) << title;
        EXPECT_FALSE(row.text(QStringLiteral("adValue")).isEmpty()) << title;
    }
    // Instruction type "S", proposed for every new slot, exists.
    EXPECT_FALSE(tt->execute(QStringLiteral("select itId from aInstructionType where itType = 'S'")).eof());
}

// The defaulted == compares all four counts, so EXPECT_EQ can compare whole Counts.
struct Counts {
    int staff, rooms, groups, courses;
    bool operator==(const Counts&) const = default;
};

// Counts the faculty's staff, rooms and groups in the timetable, and the courses in the reference
// database whose code starts with EC.
Counts civilCounts(Connection& root, const InstallationSettings& s)
{
    auto count = [&](const QString& sql) { return root.executeNative(sql).field(0).toInt(); };
    const QString owner = QStringLiteral(" where campus = %1 and faculty = %2").arg(kCampus).arg(kFaculty);
    return {count("select count(*) from `" + s.timetableDb + "`.Staff" + owner),
            count("select count(*) from `" + s.timetableDb + "`.Room" + owner),
            count("select count(*) from `" + s.timetableDb + "`.Grp" + owner),
            count("select count(*) from `" + s.referenceDb + "`.subject where Sbj_Code like 'EC%'")};
}

// Joins each staff row as Staff_Num|Name|Staff_No in Staff_No order, so two runs can be compared
// row by row.
QStringList civilStaffNames(Connection& root, const InstallationSettings& s)
{
    RowSet rows =
        root.executeNative(QStringLiteral("select Staff_Num, Name, Staff_No from `%1`.Staff where campus = "
                                          "%2 and faculty = %3 order by Staff_No")
                               .arg(s.timetableDb)
                               .arg(kCampus)
                               .arg(kFaculty));
    QStringList out;
    for (; !rows.eof(); rows.moveNext())
        out << rows.text(QStringLiteral("Staff_Num")) + '|' + rows.text(QStringLiteral("Name")) + '|' +
                   rows.text(QStringLiteral("Staff_No"));
    return out;
}

// The size multiplies the main faculty's master data; running again replaces the earlier rows and
// gives the same institution.
TEST(DemoDataTest, SizeScalesAndRunsAgainDeterministically)
{
    const InstallationSettings& s = TestServer::instance().settings();
    auto root = rootConnection();
    const Counts one = civilCounts(*root, s);
    // At size 1 the faculty has 9 staff, 8 rooms, 6 groups and 10 courses.
    EXPECT_EQ(one, (Counts{9, 8, 6, 10}));
    const QStringList namesBefore = civilStaffNames(*root, s);
    const int faculties =
        root->executeNative("select count(*) from `" + s.referenceDb + "`.afaculty").field(0).toInt();

    DemoOptions options;
    options.adminUser = s.demoUser;
    options.adminPassword = s.demoPassword;
    options.size = 3;
    DemoData::generate(*root, s, options);
    // At size 3, rooms, groups and courses triple (8→24, 6→18, 10→30), while staff reach 25 rather
    // than 27.
    EXPECT_EQ(civilCounts(*root, s), (Counts{25, 24, 18, 30}));

    options.size = 1;
    // Going back to size 1 gives the first counts and the same staff names in the same order. The
    // afaculty and atimetable counts are unchanged, so a new run replaces the earlier rows rather
    // than adding to them.
    DemoData::generate(*root, s, options);
    EXPECT_EQ(civilCounts(*root, s), one);
    EXPECT_EQ(civilStaffNames(*root, s), namesBefore);
    EXPECT_EQ(root->executeNative("select count(*) from `" + s.referenceDb + "`.afaculty").field(0).toInt(),
              faculties);
    EXPECT_EQ(root->executeNative("select count(*) from `" + s.catalogueDb + "`.atimetable").field(0).toInt(),
              1);
    // Course codes stay unique and fit their column.
    EXPECT_TRUE(root->executeNative("select Sbj_Code from `" + s.referenceDb +
                                    "`.subject group by Sbj_Code having count(*) > 1")
                    .eof());

    // A size of 0 throws. The size is then set back to 1, so the last call fails only for its
    // empty password.
    options.size = 0;
    EXPECT_THROW(DemoData::generate(*root, s, options), QelError);
    options.size = 1;
    options.adminPassword.clear();
    EXPECT_THROW(DemoData::generate(*root, s, options), QelError);
}

} // namespace
