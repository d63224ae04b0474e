// Backups of a semester timetable database against a real server and real encrypted files: the 18
// tables and their columns, the running number, quoting and NULLs, backupinfo, the password, the
// template and file checks, and the Backup/Restore window's refusals, names, listing and restore.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "administration/clsBackup.h"
#include "administration/frmBackupRestoreDB.h"
#include "dataaccess/ModData.h"
#include "db/BackupTemplate.h"
#include "db/CentralDatabase.h"
#include "db/ServerSetup.h"
#include "platform/BackupFile.h"
#include "platform/Clock.h"
#include "platform/QelError.h"
#include "support/FrozenServer.h"
#include "view/GridFixture.h"

namespace
{
// The semester's database on the test server; the catalogue entry added in SetUp maps kSem to it.
const QString kSemDb = QStringLiteral("QEL_TBK_Jun16Oct16");
const QString kSem = QStringLiteral("Jun16Oct16");
// Ids chosen for the rows these tests add to the catalogue and the central course table; SetUp and
// TearDown delete exactly these.
constexpr int kCatalogueId = 9001;
constexpr int kCourseId = 900001;

// Root statements on one database of the binary's server.
RowSet onDatabase(const QString& database, const QString& sql)
{
    Connection root;
    root.open(TestServer::instance().server().rootConnectionString(database));
    return root.executeNative(sql);
}

// The settings of the binary's server: database names, folders, the backup password and the
// template path.
const InstallationSettings& settings()
{
    return TestServer::instance().settings();
}

// Every row of a file's table as "a|b|c" (NULL shown as NULL), in rowid order.
QStringList fileRows(const QString& path, const QString& table, QStringList* columns = nullptr)
{
    // A fresh BackupFile is opened with the installation password on every call. An unreadable
    // file or a missing table therefore shows up here, as the error the opening or the query
    // gives.
    BackupFile file;
    file.open(path, settings().backupPassword);
    RowSet rs = file.execute("select * from " + table + " order by rowid");
    if (columns)
        *columns = rs.columns();
    QStringList out;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList values;
        for (int i = 0; i < rs.fieldCount(); ++i)
            values << (rs.field(i).isValid() ? rs.field(i).toString() : QStringLiteral("NULL"));
        out << values.join('|');
    }
    return out;
}

// Changes a backup or template file in place, so a test can spoil it before running a check
// against it.
void runOnFile(const QString& path, const QString& statement)
{
    BackupFile file;
    file.open(path, settings().backupPassword);
    file.executeScript(statement);
}

// The semester database of these tests: the 18 tables made by our timetable script, once per binary.
void ensureSemesterDatabase()
{
    // Kept across tests, so the database and its tables are created only once; SetUp then empties
    // each table instead of recreating it.
    static bool made = false;
    if (made)
        return;
    Connection root;
    root.open(TestServer::instance().server().rootConnectionString());
    root.executeNative("CREATE DATABASE IF NOT EXISTS " + kSemDb);
    // The script names its target through TIMETABLE_DB, which is replaced here by the tests'
    // semester database.
    CentralDatabase::runScript(root, ":/db/central/05_timetable.sql", {{"TIMETABLE_DB", kSemDb}});
    made = true;
}

// The semester tables that are emptied in SetUp, checked empty in a backup and counted around a
// restore.
const QStringList kTables = {"aAdminData",
                             "aClashInfo",
                             "aCourseGroup",
                             "aCrsGrpProg",
                             "aCrsGrpSlotSbj",
                             "aEquivalentCode",
                             "aInstructionType",
                             "aProgram",
                             "aPTSlot",
                             "aTime",
                             "Slot_Grp",
                             "Slot_Room",
                             "Slot_Sbj",
                             "Slot_Staff",
                             "Staff",
                             "Grp",
                             "Room"};

// Each test starts from an empty semester, a freshly written template, no backup folder, a
// catalogue entry for kSem, the login's and the latest database set to kSemDb, and the branch code
// TBK.
class Backups : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestServer::instance().resetProcess();
        MessageBox::clearShown();
        MessageBox::setModalHandler(nullptr);
        ensureSemesterDatabase();
        for (const QString& t : kTables)
            onDatabase(kSemDb, "delete from " + t);
        onDatabase(settings().referenceDb, QString("delete from subject where Sbj_ID = %1").arg(kCourseId));
        onDatabase(settings().catalogueDb,
                   QString("delete from atimetable where ttId = %1").arg(kCatalogueId));
        onDatabase(
            settings().catalogueDb,
            QString("insert into atimetable values (%1, '%2', '%3')").arg(kCatalogueId).arg(kSem, kSemDb));
        // Removing the whole folder deletes backups and the template left by earlier tests; the
        // template is then written again so it is current.
        QDir(settings().qelFolder).removeRecursively();
        BackupTemplate::write(settings().backupTemplatePath(), settings().backupPassword);
        // The window and clsBackup compare a backup's database name against gDBName, and the
        // Restore button depends on gLatestDB; both are set to the semester chosen by default.
        gDBName = kSemDb;
        gLatestDB = kSemDb;
        setFacultyBranchCode("TBK");
    }

    void TearDown() override
    {
        onDatabase(settings().catalogueDb,
                   QString("delete from atimetable where ttId = %1").arg(kCatalogueId));
        onDatabase(settings().referenceDb, QString("delete from subject where Sbj_ID = %1").arg(kCourseId));
        Clock::setFixed({});
        MessageBox::setModalHandler(nullptr);
        MessageBox::clearShown();
    }

    // One row in each table. The values include apostrophes, NULLs and spaced char values, plus
    // one course in the central subject table, so quoting, NULL handling and padding all reach the
    // file.
    static void populate()
    {
        const QStringList rows = {
            "insert into aAdminData values ('FacultyBranchCode', 'TBK', 81, 82), ('SemPrintTitle', NULL, 81, "
            "82)",
            "insert into aClashInfo values (1, 10, 20, 11, 21)",
            "insert into aCourseGroup values (5, 10, 20, 30, 'BOTH', '1', 'FT')",
            "insert into aCrsGrpProg values (0, 5, 1), (7, 5, 2), (0, 6, 1)",
            "insert into aCrsGrpSlotSbj values (5, 100)",
            "insert into aEquivalentCode values (10, 'XYZ101')",
            "insert into aInstructionType values (1, 'R', NULL)",
            "insert into aProgram values (1, 'P01', 'Dean''s programme', 'EC')",
            "insert into aPTSlot values (100, 3, 2)",
            "insert into aTime values (1, '8.00', '0', '50', 81, 82)",
            "insert into Slot_Grp values (100, 20), (101, NULL)",
            "insert into Slot_Room values (100, 4)",
            "insert into Slot_Sbj values (100, 10, 0, 1, 3, NULL, 1.5, 1, 3, NULL, '2016-06-01 08:00', NULL, "
            "1, "
            "81, 82)",
            "insert into Slot_Staff (sstId, SbjSlot_ID, Staff_ID, sstNoOfWeek) values ('7', 100, 3, 'FULL')",
            "insert into Staff values (3, 'S003', 'Ali O''Brien', 'N3', 'Full Time', 'TBK', 'D1', 'pw-hash', "
            "2, "
            "'ADMIN', 'AKADEMIK', 81, 82)",
            "insert into Grp values (20, 'G1', 'Group''s', 81, 82)",
            "insert into Room values (4, 'R1', 40, NULL, 81, 82)",
        };
        for (const QString& r : rows)
            onDatabase(kSemDb, r);
        onDatabase(settings().referenceDb,
                   QString("insert into subject values (%1, 'TBK101', 'Course''s name', 3, 3, 1, 'A')")
                       .arg(kCourseId));
    }

    // A backup as the window makes it: the template copied, then the copy and backupinfo.
    static QString backUp(const QString& name = "b.mdb")
    {
        const QString path = settings().backupFolder + "/" + name;
        QDir().mkpath(settings().backupFolder);
        // QFile::copy does not overwrite an existing file, so an old backup of the same name is
        // removed first.
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(settings().backupTemplatePath(), path));
        clsBackup b;
        b.setsourceDBName(kSemDb);
        b.doBackupData(path);
        // The stamp is hhmmss_ddMMyyyy: the window test freezes the clock at 09:30:15 on 7 March
        // 2016 and gets this same string.
        b.doUpdateBackupInfo(kSem, "093015_07032016");
        return path;
    }

    static void saveShot(QWidget& w)
    {
        ASSERT_TRUE(QDir().mkpath(QStringLiteral(QEL_SCREENSHOT_DIR)));
        EXPECT_TRUE(w.grab().save(QStringLiteral(QEL_SCREENSHOT_DIR) + "/frmBackupRestoreDB.png"));
    }

    static QStringList backupFiles()
    {
        return QDir(settings().backupFolder).entryList(QDir::Files, QDir::Name);
    }
};

TEST_F(Backups, PopulatedSemesterGoesIntoTheFileTableByTable)
{
    populate();
    const QString path = backUp();

    struct Expected {
        const char* table;
        QStringList columns;
        QStringList rows;
    };
    // Several things show here. Columns not listed, such as aAdminData's two trailing ids, do not
    // reach the file. aCrsGrpProg's ids 0, 7 and 0 become 1, 2 and 3. Char columns keep their
    // padding. A server NULL comes back empty in some columns (adValue, itDescription,
    // Description) but as NULL in others (Grp_ID, Status).
    const QVector<Expected> expected = {
        {"aAdminData", {"adParam", "adValue"}, {"FacultyBranchCode|TBK", "SemPrintTitle|"}},
        {"aClashInfo", {"ciId", "ciCrsId1", "cigrpId1", "cicrsId2", "cigrpId2"}, {"1|10|20|11|21"}},
        {"aCourseGroup",
         {"cgId", "cgCrsId", "cgGrpId", "cgMaxStud", "cgGrpStatus", "cgOpenReg", "cgModeOfStudy"},
         {"5|10|20|30|BOTH      |1|FT        "}},
        {"aCrsGrpProg", {"cgpId", "cgpcgId", "cgpPrgId"}, {"1|5|1", "2|5|2", "3|6|1"}},
        {"aCrsGrpSlotSbj", {"cgsscgId", "cgssSlotSbjId"}, {"5|100"}},
        {"aEquivalentCode", {"ecCrsId", "ecEqCrsCode"}, {"10|XYZ101"}},
        {"aInstructionType", {"itId", "itType", "itDescription"}, {"1|R|"}},
        {"aProgram", {"prgId", "prgProgram", "prgDescription"}, {"1|P01   |Dean's programme"}},
        {"aPTSlot", {"ptsSlotSbjId", "ptsStaffId", "ptsSlotPos"}, {"100|3|2"}},
        {"aTime", {"tmId", "tmName", "tmStart", "tmLength"}, {"1|8.00|0|50"}},
        {"Slot_Grp", {"SbjSlot_ID", "Grp_ID"}, {"100|20", "101|NULL"}},
        {"Slot_Room", {"SbjSlot_ID", "Room_ID"}, {"100|4"}},
        {"Slot_Sbj",
         {"SbjSlot_ID", "Sbj_ID", "DayIndex", "StartIndex", "EndIndex", "Status", "ssWeight", "ssitId",
          "ssusIdCreate", "ssusIdModified", "ssDateCreate", "ssDateModified"},
         {"100|10|0|1|3|NULL|1.5|1|3|NULL|2016-06-01 08:00|"}},
        {"Slot_Staff", {"sstId", "SbjSlot_ID", "Staff_ID", "sstNoOfWeek"}, {"7|100|3|FULL"}},
        {"Staff",
         {"Staff_ID", "Staff_Num", "FacBranch", "Name", "Staff_No", "Status", "stfDepartmentCode", "stfPwd",
          "stfPrivilege", "stfUserGrp"},
         {"3|S003|TBK|Ali O'Brien|N3|Full Time|D1        |pw-hash|2|ADMIN               "}},
        {"Grp", {"Grp_ID", "Grp", "Description"}, {"20|G1|Group's"}},
        {"Room", {"Room_ID", "Room", "Capacity", "Description"}, {"4|R1|40|"}},
    };
    for (const Expected& e : expected) {
        QStringList columns;
        EXPECT_EQ(fileRows(path, e.table, &columns), e.rows) << e.table;
        EXPECT_EQ(columns, e.columns) << e.table;
    }

    // The whole central course table, under its three-part name.
    QStringList columns;
    // The bracketed name is a single table in the file, holding every row of the central subject
    // table, not only this faculty's courses.
    const QStringList courses = fileRows(path, "[qeltest.dbo.subject]", &columns);
    EXPECT_EQ(columns,
              (QStringList{"Sbj_ID", "Sbj_Code", "Sbj_Name", "Crd_Hrs", "crsstfId", "crsOpenForReg"}));
    EXPECT_TRUE(courses.contains(QString("%1|TBK101|Course's name|3|3|1").arg(kCourseId)));
    EXPECT_EQ(courses.size(),
              onDatabase(settings().referenceDb, "select count(*) from subject").field(0).toInt());

    // backupinfo holds the stamp, the semester, the source database and the file configuration
    // 1.0.
    EXPECT_EQ(fileRows(path, "backupinfo"), QStringList{"093015_07032016|Jun16Oct16|QEL_TBK_Jun16Oct16|1.0"});
}

TEST_F(Backups, EmptySemesterGivesEmptyTablesAndAnUpdatedBackupInfo)
{
    const QString path = backUp();
    for (const QString& t : kTables)
        EXPECT_TRUE(fileRows(path, t).isEmpty()) << t.toStdString();
    EXPECT_EQ(fileRows(path, "backupinfo"), QStringList{"093015_07032016|Jun16Oct16|QEL_TBK_Jun16Oct16|1.0"});
}

TEST_F(Backups, ProgramRowsAreNumberedPastSixteenBits)
{
    // MariaDB's sequence table adds 32800 rows, more than a signed 16-bit number can count.
    // Because cgpcgId equals the insertion order, the last check shows that the numbering follows
    // read order.
    onDatabase(kSemDb, "insert into aCrsGrpProg select 0, seq, 1 from seq_1_to_32800");
    const QString path = backUp();
    BackupFile file;
    file.open(path, settings().backupPassword);
    RowSet rs = file.execute("select count(*), min(cgpId), max(cgpId), count(distinct cgpId), "
                             "sum(cgpId <> cgpcgId) from aCrsGrpProg");
    EXPECT_EQ(rs.field(0).toInt(), 32800);
    EXPECT_EQ(rs.field(1).toInt(), 1);
    EXPECT_EQ(rs.field(2).toInt(), 32800);
    EXPECT_EQ(rs.field(3).toInt(), 32800);
    // Numbered in read order, which here is the order the rows went in.
    EXPECT_EQ(rs.field(4).toInt(), 0);
}

TEST_F(Backups, FileCannotBeReadWithoutThePassword)
{
    populate();
    const QString path = backUp();
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // The file is encrypted: it has no SQLite header, and no plain value from the rows can be
    // found in its bytes.
    EXPECT_FALSE(bytes.startsWith("SQLite format 3"));
    EXPECT_FALSE(bytes.contains("O'Brien"));
    EXPECT_FALSE(bytes.contains("FacultyBranchCode"));

    // An empty, a wrong and a lowercased password must all fail to open the file, and the error
    // text must never contain the real password.
    for (const QString& password : {QString(), QString("wrong"), settings().backupPassword.toLower()}) {
        BackupFile file;
        try {
            file.open(path, password);
            ADD_FAILURE() << "opened with " << password.toStdString();
        } catch (const QelError& e) {
            EXPECT_FALSE(e.description().contains(settings().backupPassword));
        }
    }
}

TEST_F(Backups, TemplateChecks)
{
    const QString tpl = settings().backupTemplatePath();
    struct Case {
        const char* change;
        bool current;
    };
    // Only an unchanged template counts as current. A missing backupinfo row, another version,
    // '1.0' with a trailing space, a lowercased column name and a missing FileConfiguration column
    // all fail the check.
    const Case cases[] = {
        {"", true},
        {"delete from backupinfo", false},
        {"update backupinfo set FileConfiguration = '1.1'", false},
        {"update backupinfo set FileConfiguration = '1.0 '", false},
        {"drop table backupinfo; create table backupinfo (backDateTime, sem, DBServerName, "
         "fileconfiguration); "
         "insert into backupinfo values (NULL, NULL, NULL, '1.0')",
         false},
        {"drop table backupinfo; create table backupinfo (backDateTime, sem, DBServerName); "
         "insert into backupinfo values (NULL, NULL, NULL)",
         false},
    };
    // The installation puts a missing template in place, given a password to make it with.
    QFile::remove(tpl);
    // Without a password no template can be made: install reports failure and leaves no file.
    InstallationSettings noPassword = settings();
    noPassword.backupPassword.clear();
    EXPECT_FALSE(BackupTemplate::install(noPassword));
    EXPECT_FALSE(QFile::exists(tpl));
    EXPECT_TRUE(BackupTemplate::install(settings()));
    EXPECT_TRUE(QFile::exists(tpl));
    for (const Case& c : cases) {
        QFile::remove(tpl);
        BackupTemplate::write(tpl, settings().backupPassword);
        if (*c.change)
            runOnFile(tpl, c.change);
        EXPECT_EQ(clsBackup().isFileConfigCurrent(), c.current) << c.change;
    }
}

TEST_F(Backups, SemesterAndFacultyChecksCompareExactly)
{
    populate();
    const QString path = backUp();
    clsBackup b;
    EXPECT_TRUE(b.isBackupSemSimilarToSvr(path));
    EXPECT_TRUE(b.isBackupBelongsToUserFaculty(path));

    // Both checks compare exactly: a lowercased database name or branch code is not a match.
    gDBName = kSemDb.toLower();
    EXPECT_FALSE(b.isBackupSemSimilarToSvr(path));
    gDBName = kSemDb;
    setFacultyBranchCode("tbk");
    EXPECT_FALSE(b.isBackupBelongsToUserFaculty(path));
    setFacultyBranchCode("TBK");

    // The faculty check needs the aAdminData entry keyed FacultyBranchCode; renaming that key
    // alone makes it fail.
    runOnFile(path, "update aAdminData set adParam = 'OtherKey'");
    EXPECT_FALSE(b.isBackupBelongsToUserFaculty(path));
    runOnFile(path, "delete from backupinfo");
    EXPECT_FALSE(b.isBackupSemSimilarToSvr(path));

    // Restoring changes nothing.
    const QString before = fileRows(path, "aTime").join(',');
    b.doRestoreData(path);
    EXPECT_EQ(onDatabase(kSemDb, "select count(*) from aTime").field(0).toInt(), 1);
    EXPECT_EQ(fileRows(path, "aTime").join(','), before);
    // With backupinfo gone there is no backup date left to read.
    EXPECT_EQ(b.getLastDateBackup(), "");
}

TEST_F(Backups, SemesterListComesFromTheCatalogue)
{
    clsBackup b;
    b.doLoadLstOfSemester();
    const int count = onDatabase(settings().catalogueDb, "select count(*) from atimetable").field(0).toInt();
    // Semesters are indexed from 1 up to semCnt; one past the end throws instead of returning an
    // empty name.
    ASSERT_EQ(b.semCnt(), count);
    bool found = false;
    for (int i = 1; i <= b.semCnt(); ++i)
        found = found || (b.getsemName(i) == kSem && b.getdbaseName(i) == kSemDb);
    EXPECT_TRUE(found);
    EXPECT_THROW(b.getsemName(count + 1), QelError);

    // The catalogue is shared by all tests, so its rows are copied aside and put back once the
    // empty case has been seen.
    onDatabase(settings().catalogueDb, "create table atimetable_keep as select * from atimetable");
    onDatabase(settings().catalogueDb, "delete from atimetable");
    clsBackup empty;
    empty.doLoadLstOfSemester();
    EXPECT_EQ(empty.semCnt(), 0);
    frmBackupRestoreDB w;
    EXPECT_EQ(w.cbSemester->count(), 0);
    w.cmdBackup_Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"Please select semester."});
    onDatabase(settings().catalogueDb, "insert into atimetable select * from atimetable_keep");
    onDatabase(settings().catalogueDb, "drop table atimetable_keep");
}

TEST_F(Backups, WindowBacksUpNamesListsAndTellsWhere)
{
    populate();
    QDir().mkpath(settings().backupFolder);
    // The listing shows a.mdb and b.mdb.old but not C.MDB, so the match on the extension depends
    // on case.
    for (const char* name : {"a.mdb", "b.mdb.old", "C.MDB"}) {
        QFile f(settings().backupFolder + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The fixed clock makes the file name and the backupinfo stamp predictable.
    Clock::setFixed(QDateTime(QDate(2016, 3, 7), QTime(9, 30, 15)));
    frmBackupRestoreDB w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "QEL - Backup / Restore Database");
    EXPECT_EQ(w.txtLocation->text(), QDir::toNativeSeparators(settings().backupFolder));
    EXPECT_FALSE(w.lstDBName->isVisible());
    EXPECT_EQ(w.cbSemester->currentText(), kSem);
    EXPECT_TRUE(w.cmdRestore->isEnabled());
    ASSERT_EQ(w.lstBackup->count(), 2);
    EXPECT_EQ(w.lstBackup->item(0)->text(), "a.mdb");
    EXPECT_EQ(w.lstBackup->item(1)->text(), "b.mdb.old");

    w.cmdBackup_Click();
    // The name joins the source database and the time stamp.
    const QString name = "QEL_TBK_Jun16Oct16_093015_07032016.mdb";
    EXPECT_EQ(
        MessageBox::shownTexts(),
        QStringList{"The backup operation of the selected timetable has been successfully done. the backup "
                    "file is " +
                    name + " and is located in folder " +
                    QDir::toNativeSeparators(settings().backupFolder + "/")});
    // The wait cursor set during the backup must be gone afterwards.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QStringList listed;
    for (int i = 0; i < w.lstBackup->count(); ++i)
        listed << w.lstBackup->item(i)->text();
    // The new backup is listed first, ahead of the files that were already there.
    EXPECT_EQ(listed, (QStringList{name, "a.mdb", "b.mdb.old"}));
    const QString path = settings().backupFolder + "/" + name;
    EXPECT_EQ(fileRows(path, "backupinfo"), QStringList{"093015_07032016|Jun16Oct16|QEL_TBK_Jun16Oct16|1.0"});
    EXPECT_EQ(fileRows(path, "Grp"), QStringList{"20|G1|Group's"});

    // The same second again replaces the file.
    onDatabase(kSemDb, "insert into Grp values (21, 'G2', NULL, 81, 82)");
    MessageBox::clearShown();
    w.cmdBackup_Click();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_EQ(w.lstBackup->count(), 3);
    EXPECT_EQ(fileRows(path, "Grp"), (QStringList{"20|G1|Group's", "21|G2|"}));
    saveShot(w);
}

// The refusals come in order: no semester chosen, then no template, then an old template. No
// backup file is written in any of these cases.
TEST_F(Backups, WindowRefusesInOrder)
{
    // No catalogue entry names the login's database: nothing chosen, Restore stays as designed.
    gDBName = "QEL_TBK_Other";
    frmBackupRestoreDB w;
    EXPECT_EQ(w.cbSemester->currentIndex(), -1);
    EXPECT_TRUE(w.cmdRestore->isEnabled());
    w.cmdBackup_Click();

    const int ours = w.cbSemester->findText(kSem);
    ASSERT_GE(ours, 0);
    // Restore is enabled only while the chosen semester's database is the latest one.
    gLatestDB = "QEL_TBK_Other";
    w.cbSemester->setCurrentIndex(ours);
    EXPECT_FALSE(w.cmdRestore->isEnabled());
    gLatestDB = kSemDb;
    // Leaving the semester and coming back makes the window check the selection again after
    // gLatestDB has changed.
    w.cbSemester->setCurrentIndex(-1);
    w.cbSemester->setCurrentIndex(ours);
    EXPECT_TRUE(w.cmdRestore->isEnabled());

    const QString tpl = settings().backupTemplatePath();
    QFile::rename(tpl, tpl + ".away");
    w.cmdBackup_Click();
    QFile::rename(tpl + ".away", tpl);
    runOnFile(tpl, "update backupinfo set FileConfiguration = '1.1'");
    w.cmdBackup_Click();
    EXPECT_EQ(
        MessageBox::shownTexts(),
        (QStringList{"Please select semester.",
                     "File qel_backup.mdb used as a template for backup cannot be found. Please run QEL "
                     "Installer to obtain this file.",
                     "A copy of file qel_backup.mdb (used as a template for backup) in your computer is not "
                     "the latest version. Please run QEL Installer to obtain this file."}));
    EXPECT_TRUE(backupFiles().isEmpty());
}

TEST_F(Backups, SemesterThatCannotNameAFileIsRefusedInWords)
{
    onDatabase(settings().catalogueDb, "delete from atimetable where ttId = 9901");
    // The apostrophe in the semester name cannot go into a file name, so the backup is refused
    // before any copy is made.
    onDatabase(settings().catalogueDb, "insert into atimetable values (9901, 'Feb''26', '" + kSemDb + "')");
    frmBackupRestoreDB w;
    const int index = w.cbSemester->findText("Feb'26");
    ASSERT_GE(index, 0);
    w.cbSemester->setCurrentIndex(index);
    MessageBox::clearShown();
    w.cmdBackup_Click();
    onDatabase(settings().catalogueDb, "delete from atimetable where ttId = 9901");
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{"The backup file cannot be named after the faculty/branch code \"TBK\" and the "
                          "semester \"Feb'26\": a backup file name holds only letters, digits and _."});
    EXPECT_TRUE(backupFiles().isEmpty());
}

TEST_F(Backups, FailedBackupLeavesNoFileAndSaysWhy)
{
    populate();
    // A template that lacks the last table: the copy fails after 17 tables.
    runOnFile(settings().backupTemplatePath(), "drop table Room");
    Clock::setFixed(QDateTime(QDate(2016, 3, 7), QTime(9, 30, 15)));
    frmBackupRestoreDB w;
    ASSERT_EQ(w.cbSemester->currentText(), kSem);
    w.cmdBackup_Click();
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_TRUE(MessageBox::shownTexts()[0].contains("no such table: Room"))
        << MessageBox::shownTexts()[0].toStdString();
    EXPECT_TRUE(backupFiles().isEmpty());
    EXPECT_EQ(w.lstBackup->count(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Backups, OpensFromTheAdministratorMenu)
{
    QStringList opened;
    MessageBox::setModalHandler([&opened](QDialog* dialog) {
        opened << dialog->windowTitle();
        return int(QDialog::Rejected);
    });
    // The menu item stays hidden but still opens the window when triggered.
    EXPECT_FALSE(frmMain2::instance().mnBackupDB->isVisible());
    frmMain2::instance().mnBackupDB->trigger();
    EXPECT_EQ(opened, QStringList{"QEL - Backup / Restore Database"});
    frmMain2::destroyInstance();
}

// Restore on a drawn grid: checked, asked, and the grid emptied with every row left as it was.
class BackupRestore : public GridFixture
{
protected:
    // Both backups copy kSemDb's rows. other.mdb then records another database in backupinfo, so
    // only ours.mdb passes the semester check.
    void SetUp() override
    {
        GridFixture::SetUp();
        ensureSemesterDatabase();
        for (const QString& t : kTables)
            onDatabase(kSemDb, "delete from " + t);
        onDatabase(kSemDb, "insert into aAdminData values ('FacultyBranchCode', 'TBK', 81, 82)");
        onDatabase(kSemDb, "insert into aTime values (1, '8.00', '0', '50', 81, 82)");
        QDir(settings().qelFolder).removeRecursively();
        BackupTemplate::write(settings().backupTemplatePath(), settings().backupPassword);
        QDir().mkpath(settings().backupFolder);
        for (const auto& [name, database] :
             {std::pair<QString, QString>{"ours.mdb", kSemDb}, {"other.mdb", "QEL_TBK_Feb17Jun17"}}) {
            const QString path = settings().backupFolder + "/" + name;
            QFile::copy(settings().backupTemplatePath(), path);
            clsBackup b;
            b.setsourceDBName(kSemDb);
            b.doBackupData(path);
            // The source name is changed only for backupinfo, after the copy has been made from
            // kSemDb.
            b.setsourceDBName(database);
            b.doUpdateBackupInfo(kSem, "093015_07032016");
        }
    }

    static void choose(frmBackupRestoreDB& w, const QString& name)
    {
        const auto found = w.lstBackup->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        w.lstBackup->setCurrentItem(found[0]);
    }

    // The row count of each semester table, joined with commas, to show what a restore leaves on
    // the server.
    static QString counts()
    {
        QStringList out;
        for (const QString& t : kTables)
            out << onDatabase(kSemDb, "select count(*) from " + t).field(0).toString();
        return out.join(',');
    }
};

TEST_F(BackupRestore, ChecksAsksAndClearsTheGrid)
{
    const int a1 = staff("A1", "Aminah binti Abu");
    slot(1, m_crs, 0, 0, 3, m_type, 1.5, {{a1}});
    draw({{"L", a1}});
    ASSERT_EQ(labelCount(), 1);
    const QString before = counts();
    gDBName = kSemDb;
    setFacultyBranchCode("TBK");

    frmBackupRestoreDB w;
    // The refusals come in order: nothing selected, then a file of another semester, then a file
    // of another faculty. The grid is not touched by any of them.
    w.cmdRestore_Click();
    choose(w, "other.mdb");
    w.cmdRestore_Click();
    choose(w, "ours.mdb");
    setFacultyBranchCode("TBX");
    w.cmdRestore_Click();
    setFacultyBranchCode("TBK");
    EXPECT_EQ(MessageBox::shownTexts(),
              (QStringList{"Please select the backup file (.mdb)",
                           "You can only backup the timetable data of current semester.",
                           "You can only backup the timetable data belongs to your faculty/branch."}));
    EXPECT_EQ(labelCount(), 1);

    MessageBox::clearShown();
    MessageBox::queueAnswer(MessageBox::No);
    w.cmdRestore_Click();
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown()[0].kind, MessageBox::Question);
    EXPECT_EQ(MessageBox::shown()[0].text,
              "This process will replace the existing timetable data with the data "
              "in backup file. do you want to proceed?");
    EXPECT_EQ(labelCount(), 1);

    MessageBox::clearShown();
    MessageBox::queueAnswer(MessageBox::Yes);
    w.cmdRestore_Click();
    EXPECT_EQ(MessageBox::shown().size(), 1);
    // After Yes, the grid's labels and its title are cleared while every table keeps its row
    // count.
    EXPECT_EQ(labelCount(), 0);
    EXPECT_EQ(main().lblTimeTableFor->text(), "");
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    w.cmdView_Click();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
// A text file, an empty file and the first third of a real backup each get the same message, and
// the server's tables are left unchanged.
TEST_F(BackupRestore, AFileThatIsNoBackupIsRefusedInWords)
{
    gDBName = kSemDb;
    setFacultyBranchCode("TBK");
    const QString before = counts();
    QFile ours(settings().backupFolder + "/ours.mdb");
    ASSERT_TRUE(ours.open(QIODevice::ReadOnly));
    const QByteArray backup = ours.readAll();
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"junk.mdb", QByteArray("This is a letter, not a timetable.\n").repeated(200)},
        {"empty.mdb", QByteArray()},
        {"cut.mdb", backup.left(backup.size() / 3)},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        QFile file(settings().backupFolder + "/" + f.name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.bytes);
        file.close();
        frmBackupRestoreDB w;
        choose(w, f.name);
        MessageBox::clearShown();
        w.cmdRestore_Click();
        EXPECT_EQ(
            MessageBox::shownTexts(),
            QStringList{QString("The file %1 is not a backup file of QEL or it is damaged.").arg(f.name)});
        EXPECT_EQ(counts(), before);
    }
}

// The backup of another server's timetable, which the tests stop (SIGSTOP) as a machine that stops
// answering: the backup ends within the installation's command timeout and says so in words, its
// wait for the server painting the window meanwhile, from the connection's opening on.
class FrozenBackups : public ::testing::Test
{
protected:
    // Seconds; the waits below are checked in milliseconds around this value.
    static constexpr int kCommandTimeout = 3;

    // A second server is started for the whole suite, so stopping it cannot affect the server the
    // other tests use.
    static void SetUpTestSuite() { s_server = TestServer::instance().startAnother(&s_settings); }
    static void TearDownTestSuite()
    {
        s_server->stop();
        s_server.reset();
        TestServer::instance().resetProcess();
    }
    void SetUp() override
    {
        // Activating a copy with a short command timeout makes a stopped server give up within a
        // few seconds.
        InstallationSettings s = s_settings;
        s.commandTimeout = kCommandTimeout;
        ServerSetup::activate(s);
        ModData::resetConnections();
        resetLoginState();
        // The server answers: nothing of an earlier test's silence is left.
        ASSERT_EQ(ModData::getRecordsetDBManager("select 1 as one").field("one").toInt(), 1);
        QDir(s.qelFolder).removeRecursively();
        BackupTemplate::write(s.backupTemplatePath(), s.backupPassword);
        QDir().mkpath(s.backupFolder);
        m_path = s.backupFolder + "/frozen.mdb";
        ASSERT_TRUE(QFile::copy(s.backupTemplatePath(), m_path));
        // Stands for the window's painting: counted while the server is stopped.
        QObject::connect(&m_paint, &QTimer::timeout, [this] { m_paints += m_frozen ? 1 : 0; });
        // The timer fires only while the event loop runs. Its count therefore shows whether the
        // backup keeps processing events while it waits on the stopped server.
        m_paint.start(20);
    }
    void TearDown() override
    {
        m_frozen.reset();
        TestServer::instance().resetProcess();
    }

    // Stops the server process and starts timing from that moment.
    void freeze()
    {
        m_frozen = std::make_unique<FrozenServer>(*s_server);
        ASSERT_TRUE(m_frozen->stopped());
        m_sinceFrozen.start();
    }

    // The backup of the server's timetable database; the error the user is told.
    QString backUp(const std::function<void()>& atFirstTable = {})
    {
        clsBackup b;
        b.setsourceDBName(s_settings.timetableDb);
        bool started = false;
        // The first progress report comes after the connection is open, so the server is stopped
        // in the middle of the backup.
        b.setProgress([&](const QString&) {
            if (!started && atFirstTable)
                atFirstTable();
            started = true;
        });
        try {
            b.doBackupData(m_path);
        } catch (const QelError& e) {
            // Taken when the error arrives, so it measures how long the stopped server held the
            // backup.
            m_waited = m_sinceFrozen.elapsed();
            return e.description();
        }
        return {};
    }

    // The text the user is told, with "1 second" in the singular.
    QString stopped(int seconds) const
    {
        return "The server " + s_settings.serverAddress + " stopped answering (nothing came within " +
               (seconds == 1 ? QStringLiteral("1 second") : QString::number(seconds) + " seconds") + ").";
    }

    static inline std::unique_ptr<LocalServer> s_server;
    static inline InstallationSettings s_settings;
    QString m_path;
    QTimer m_paint;
    int m_paints = 0;
    std::unique_ptr<FrozenServer> m_frozen;
    QElapsedTimer m_sinceFrozen;
    qint64 m_waited = -1;
};

TEST_F(FrozenBackups, AServerThatStopsAnsweringEndsTheBackupWithinTheCommandTimeout)
{
    EXPECT_EQ(backUp([this] { freeze(); }).toStdString(), stopped(kCommandTimeout).toStdString());
    // The wait must last at least the timeout minus half a second and must end within a second of
    // it, and the window must have painted more than twenty times meanwhile.
    EXPECT_GE(m_waited, kCommandTimeout * 1000 - 500);
    EXPECT_LT(m_waited, kCommandTimeout * 1000 + 1000);
    EXPECT_GT(m_paints, 20);
}

TEST_F(FrozenBackups, ABackupStartedAgainstAStoppedServerPaintsAndSaysSo)
{
    // The server is stopped before the backup starts, so the wait begins with opening the
    // connection; only the upper bound is checked.
    freeze();
    EXPECT_EQ(backUp().toStdString(), stopped(kCommandTimeout).toStdString());
    EXPECT_LT(m_waited, kCommandTimeout * 1000 + 1000);
    EXPECT_GT(m_paints, 20);
}

} // namespace
