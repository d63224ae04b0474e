// Semester timetable databases against a real server: the creation of the next semester's database
// through its window (checks, tables, reference data, catalogue, the main window moved to it, a
// failure that leaves nothing behind), the sa password window, and the schema upgrades of every
// database of the catalogue.
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <functional>
#include <memory>

#include "administration/DBMaintenance.h"
#include "administration/clsAlterDatabase.h"
#include "administration/clsCreateDB.h"
#include "administration/frm_saPwd.h"
#include "common/InstallationSettings.h"
#include "common/PasswordHash.h"
#include "dataaccess/ModData.h"
#include "db/CentralDatabase.h"
#include "db/TimetableSchema.h"
#include "masterdata/StaffFixture.h"
#include "platform/Clock.h"
#include "platform/ConnectionString.h"
#include "platform/QelError.h"

namespace
{
const QString kNewDB = QStringLiteral("QEL_TSX_Jun27Oct27");
const QStringList kLoopbackHosts = {"localhost", "127.0.0.1", "::1"};

// Runs one statement as the server's root login through a connection opened for this call, on
// `database` when one is given, and hands back the row set for rowsOf to read.
RowSet runAsRoot(const QString& sql, const QString& database = {})
{
    Connection root;
    root.open(TestServer::instance().server().rootConnectionString(database));
    return root.executeNative(sql);
}

// Every row of a statement, cells joined by "|", rows in the statement's order.
QStringList rowsOf(const QString& sql, const QString& database = {})
{
    QStringList rows;
    // A row set that is not open yields no rows, so a statement that returns no result gives an
    // empty list here instead of a failure.
    for (RowSet r = runAsRoot(sql, database); r.isOpen() && !r.eof(); r.moveNext()) {
        QStringList cells;
        for (int c = 0; c < r.fieldCount(); ++c)
            cells << (r.field(c).isNull() ? QStringLiteral("NULL") : r.field(c).toString());
        rows << cells.join('|');
    }
    return rows;
}

// True when the server lists a schema of exactly that name; the name goes through quoteSql, so odd
// characters cannot break the query.
bool databaseExists(const QString& name)
{
    return !rowsOf("select schema_name from information_schema.schemata where schema_name = " +
                   modMain::quoteSql(name))
                .isEmpty();
}

// Runs `grants` for the database-manager login on every loopback host (e.g. "REVOKE CREATE ON *.*
// FROM %1"); the guard gives it every right again.
[[nodiscard]] auto changeRegmasterRights(const QString& statement)
{
    // The server keeps rights per login and host, so the statement runs once for each loopback
    // host the tests may connect from.
    const QString login = TestServer::instance().settings().regmasterLogin;
    // `%1` becomes the quoted 'login'@'host' pair, e.g. "REVOKE CREATE ON *.* FROM
    // 'login'@'localhost'".
    for (const QString& host : kLoopbackHosts)
        runAsRoot(statement.arg(modMain::quoteSql(login) + "@" + modMain::quoteSql(host)));
    // The guard captures the login by value and grants every right on every database when it is
    // destroyed, whatever the rights were before. A discarded result would be destroyed at once
    // and undo the change immediately, which is why the function is marked nodiscard.
    return qScopeGuard([login] {
        for (const QString& host : kLoopbackHosts)
            runAsRoot("GRANT ALL PRIVILEGES ON *.* TO " + modMain::quoteSql(login) + "@" +
                      modMain::quoteSql(host));
    });
}

// Creation tests run against the shared timetable, reference, data and catalogue databases. The
// suite adds fixed data once, and each test resets the per-test rows and the globals that the main
// window reads.
class CreateTimetable : public StaffFixture
{
protected:
    // Gives the reference database a preset semester of Jun 2027 to Oct 2027. ' Oct ' is stored
    // padded, yet the window must still show "Oct", as WindowShowsThePresetSemesterLocked expects.
    static void SetUpTestSuite()
    {
        // Touches the shared test server before any statement is run against it.
        TestServer::instance();
        // The ATA table of the TSX faculty. A row in it is what the ATA transfer check looks for,
        // and SetUp puts that row back for every test.
        runAsRoot("create table if not exists ATA_TSX (atSlotId int, atStaffNumber varchar(50))",
                  settings().dataDb);
        // The next semester as the reference database presets it.
        runAsRoot(
            "delete from aadmindata where adTitle in ('adStartSem', 'adEndSem', 'adStartYear', 'adEndYear')",
            settings().referenceDb);
        runAsRoot(
            "insert into aadmindata (adTitle, adVal) values ('adStartSem', 'Jun'), ('adEndSem', ' Oct '), "
            "('adStartYear', '2027'), ('adEndYear', '2027')",
            settings().referenceDb);
        // Every copied table has a row to copy.
        runAsRoot("insert into aEquivalentCode (ecCrsId, ecEqCrsCode) values (91901, 'TEQ01')",
                  settings().timetableDb);
        // Id 91901 is used only by these tests, so TearDownTestSuite can delete exactly this row.
        // AnUnfinishedCreationOfAClientThatDiedIsRemovedAndMadeAgain looks for its copy in the new
        // database.
        runAsRoot("insert into Subject values (91901, 'TSB01', 'Copied subject', 3, 0, 1)",
                  settings().timetableDb);
    }

    // Removes only the rows that SetUpTestSuite added to the shared timetable database.
    static void TearDownTestSuite()
    {
        runAsRoot("delete from aEquivalentCode where ecCrsId = 91901", settings().timetableDb);
        runAsRoot("delete from Subject where Sbj_ID = 91901", settings().timetableDb);
    }

    // Each test starts with ATA transferred, the admin TADM present both locally and in the
    // central staff table, and the logged-in user pointing at the shared timetable database.
    void SetUp() override
    {
        StaffFixture::SetUp();
        // A fixed date in December 2026 makes the year lists begin at 2026, which the window test
        // checks.
        Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
        // The delete comes first so that exactly one ATA row is present, even after a test that
        // removed it or added more.
        runAsRoot("delete from ATA_TSX", settings().dataDb);
        runAsRoot("insert into ATA_TSX values (1, 'TADM')", settings().dataDb);
        // TADM has the same number locally and centrally, so the staff synchronisation check
        // passes. The refusal case adds a staff member who exists only locally.
        addStaff({.num = "TADM", .name = "Admin", .no = "TADM", .privilege = 3});
        addCentral("aStaff", "TADM", "Admin", "AKADEMIK", "TSD01", "Full Time");
        // The main window must exist before creation runs, because a successful creation moves it
        // to the new database.
        frmMain2::instance();
        MainWindowState::setUserName("TADM");
        // Both globals start on the shared timetable database. After a successful creation they
        // must name the new database instead.
        gLatestDB = settings().timetableDb;
        gOpenedDB = settings().timetableDb;
    }

    // Drops the database and catalogue row that a successful creation leaves, and removes TADM
    // from the central staff table before the base fixture tears down.
    void TearDown() override
    {
        runAsRoot("DROP DATABASE IF EXISTS " + kNewDB);
        runAsRoot("delete from atimetable where ttName = 'Jun27Oct27'", settings().catalogueDb);
        runAsRoot("delete from aStaff where stfStaffNumber = 'TADM'", settings().referenceDb);
        Clock::setFixed({});
        StaffFixture::TearDown();
    }

    // Clicks Create on a fresh window; returns the messages shown.
    static QString create(DBMaintenance& w)
    {
        // Clearing first means the result holds only the messages of this click, joined with "|"
        // when there are several.
        MessageBox::clearShown();
        w.cmdCreate->click();
        return MessageBox::shownTexts().join("|");
    }

    // A new window for each call, so no state from an earlier click carries over.
    static QString create()
    {
        DBMaintenance w;
        return create(w);
    }

    // Ordered by ttId, so a newly added row appears at the end.
    static QStringList catalogueRows()
    {
        return rowsOf("select ttId, ttName, ttDBName from atimetable order by ttId", settings().catalogueDb);
    }

    // Columns of the base tables of a database: table, column, type, null, default, extra.
    static QStringList columnsOf(const QString& db)
    {
        // Only base tables are listed, which keeps views out of the comparison. Table names are
        // lowercased so a difference in case alone does not count, and columns are sorted by their
        // position so column order is compared too.
        return rowsOf(
            "select lower(c.table_name), c.column_name, c.column_type, c.is_nullable, c.column_default, "
            "c.extra from information_schema.columns c join information_schema.tables t on "
            "t.table_schema = c.table_schema and t.table_name = c.table_name where t.table_type = "
            "'BASE TABLE' and c.table_schema = " +
            modMain::quoteSql(db) + " order by 1, c.ordinal_position");
    }

    // Index rows of the named tables, ordered by table, index and position in the index. `tables`
    // must not be empty, because "in ()" is rejected by the server.
    static QStringList keysOf(const QString& db, const QStringList& tables)
    {
        QStringList quoted;
        for (const QString& t : tables)
            quoted << modMain::quoteSql(t);
        return rowsOf("select lower(table_name), index_name, seq_in_index, column_name from "
                      "information_schema.statistics where table_schema = " +
                      modMain::quoteSql(db) + " and lower(table_name) in (" + quoted.join(',') +
                      ") order by 1, 2, 3");
    }
};

// The window shows the preset semester and locks its combos against the mouse, so the user cannot
// pick another semester.
TEST_F(CreateTimetable, WindowShowsThePresetSemesterLocked)
{
    DBMaintenance w;
    EXPECT_EQ(w.windowTitle(), "QEL  - Create New Timetable");
    EXPECT_EQ(w.cbStartMonth->count(), 12);
    EXPECT_EQ(w.cbStartMonth->itemText(0), "Jan");
    EXPECT_EQ(w.cbStartYear->itemText(0), "2026");
    // The end-year list also begins at 2026 from the fixed clock, so its second entry is 2027.
    EXPECT_EQ(w.cbEndYear->itemText(1), "2027");
    EXPECT_EQ(w.cbStartMonth->currentText() + w.cbStartYear->currentText() + w.cbEndMonth->currentText() +
                  w.cbEndYear->currentText(),
              "Jun2027Oct2027");
    // Only the start-month combo is checked for the lock.
    EXPECT_TRUE(w.cbStartMonth->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(w.pbCreateNewTT->value(), 0);
    saveShot(w, "DBMaintenance.png");
}

// The menu entry starts hidden and disabled. The test enables it and triggers it to reach the
// window.
TEST_F(CreateTimetable, MenuItemIsHiddenAndDisabledAndOpensTheWindow)
{
    frmMain2& main = frmMain2::instance();
    EXPECT_FALSE(main.mnCreateNewTT->isVisible());
    EXPECT_FALSE(main.mnCreateNewTT->isEnabled());
    QString opened;
    // The modal handler takes the place of the dialog's event loop. It records the title and
    // rejects, so the test never blocks.
    MessageBox::setModalHandler([&](QDialog* d) {
        opened = d->windowTitle();
        return int(QDialog::Rejected);
    });
    main.mnCreateNewTT->setEnabled(true);
    main.mnCreateNewTT->trigger();
    EXPECT_EQ(opened, "QEL  - Create New Timetable");
}

// A full successful creation, followed by a second attempt at the same semester, which must be
// refused.
TEST_F(CreateTimetable, CreatesFillsRegistersAndOpensTheNewDatabase)
{
    const QStringList before = catalogueRows();
    // The next id as max + 1, or 1 for an empty catalogue through coalesce. For example, with ids
    // 3 and 7 it is 8.
    const int nextId =
        rowsOf("select coalesce(max(ttId), 0) + 1 from atimetable", settings().catalogueDb).first().toInt();
    DBMaintenance w;
    QList<int> progress;
    // Every progress step must find both buttons disabled, so the user cannot start a second
    // creation or close the window partway through.
    QObject::connect(w.pbCreateNewTT, &QProgressBar::valueChanged, [&](int v) {
        progress << v;
        EXPECT_FALSE(w.cmdCreate->isEnabled() || w.cmdClose->isEnabled()) << v;
    });
    ASSERT_EQ(create(w), "A database for the new timetable has been successfully created");

    // The exact 30 steps, in order, that a complete creation reports.
    EXPECT_EQ(progress, (QList<int>{5,  10, 13, 15, 17, 20, 23, 25, 27, 30, 33, 35, 37, 40, 42,
                                    45, 47, 50, 53, 55, 58, 60, 65, 70, 75, 80, 85, 90, 95, 100}));
    EXPECT_EQ(w.pbCreateNewTT->value(), 100);
    EXPECT_TRUE(w.cmdCreate->isEnabled() && w.cmdClose->isEnabled());

    // The 18 tables, column for column and key for key as the shared timetable database has them.
    const QStringList tables = TimetableSchema(kNewDB).tables();
    ASSERT_EQ(tables.size(), 18);
    QStringList lowerTables;
    for (const QString& t : tables)
        lowerTables << t.toLower();
    const QStringList newColumns = columnsOf(kNewDB);
    QStringList demoColumns;
    // The shared database may hold more tables, so only the rows of the 18 schema tables are kept
    // for the comparison.
    for (const QString& row : columnsOf(settings().timetableDb))
        if (lowerTables.contains(row.section('|', 0, 0)))
            demoColumns << row;
    EXPECT_EQ(newColumns, demoColumns);
    // Exactly one slot_staff column is named sstNum, with that exact case.
    EXPECT_EQ(newColumns.filter(QRegularExpression("^slot_staff\\|sstNum\\|")).size(), 1);
    EXPECT_EQ(keysOf(kNewDB, lowerTables), keysOf(settings().timetableDb, lowerTables));

    // The nine reference tables equal their source, ids kept; the other nine are empty.
    const std::pair<const char*, const char*> copied[] = {
        {"aAdminData", "adParam, adValue, campus, faculty"},
        {"aInstructionType", "itId, itType, itDescription"},
        {"aProgram", "prgId, prgProgram, prgDescription, prgfaName"},
        {"aTime", "tmId, tmName, tmStart, tmLength, campus, faculty"},
        {"Grp", "Grp_ID, Grp, Description, campus, faculty"},
        {"Room", "Room_ID, Room, Capacity, Description, campus, faculty"},
        {"Staff", "Staff_ID, Staff_Num, Name, Staff_No, Status, FacBranch, stfDepartmentCode, stfPwd, "
                  "stfPrivilege, stfUserGrp, stfJobCategory, campus, faculty"},
        {"Subject", "Sbj_ID, Sbj_Code, Sbj_Name, Crd_Hrs, crsstfId, crsOpenForReg"},
        {"aEquivalentCode", "ecCrsId, ecEqCrsCode"}};
    // Each table is sorted on all of its listed columns, so both sides return rows in the same
    // order. A non-empty source keeps the comparison from passing on two empty tables.
    for (const auto& [table, columns] : copied) {
        const QString sql = QString("select %1 from %2 order by %1").arg(columns, table);
        const QStringList source = rowsOf(sql, settings().timetableDb);
        EXPECT_EQ(rowsOf(sql, kNewDB), source) << table;
        EXPECT_FALSE(source.isEmpty()) << table;
    }
    // count(*) comes back as the single cell "0" for each table that must stay empty.
    for (const char* table : {"aClashInfo", "aCourseGroup", "aCrsGrpProg", "aCrsGrpSlotSbj", "aPTSlot",
                              "Slot_Grp", "Slot_Room", "Slot_Sbj", "Slot_Staff"})
        EXPECT_EQ(rowsOf(QString("select count(*) from %1").arg(table), kNewDB), QStringList{"0"}) << table;
    // The procedures of a timetable database came with it.
    EXPECT_FALSE(rowsOf("select routine_name from information_schema.routines where routine_schema = " +
                        modMain::quoteSql(kNewDB) + " and routine_name = 'getStaffPrivilegeNum'")
                     .isEmpty());

    // Exactly one row is added, at the end, with the computed id, the semester name and the
    // database name.
    EXPECT_EQ(catalogueRows(), before + QStringList{QString::number(nextId) + "|Jun27Oct27|" + kNewDB});

    // The login state and the main window moved to the new database, open for editing.
    EXPECT_EQ(gDBName, kNewDB);
    // The login globals, the main window title and the edit status all follow the new database.
    EXPECT_EQ(gOpenedDB, kNewDB);
    EXPECT_EQ(gLatestDB, kNewDB);
    EXPECT_TRUE(frmMain2::instance().windowTitle().contains(" Status=UnLocked"));
    EXPECT_EQ(MainWindowState::editStatus(), 0);
    // The database name is compared lowercased, so a server that folds the case of names still
    // matches.
    EXPECT_EQ(ModData::getRecordset("select database() as db").text("db").toLower(), kNewDB.toLower());

    // The same semester again is refused before anything is made.
    EXPECT_EQ(create(w), "The selected semester is already exist.");
    // The refused second attempt added no catalogue row.
    EXPECT_EQ(catalogueRows().size(), before.size() + 1);
}

// Each case sets up one reason for refusal. It expects that reason's message, then checks that no
// database was made, the catalogue is unchanged and the login stays on the shared database.
TEST_F(CreateTimetable, EachRefusalShowsItsMessageAndCreatesNothing)
{
    struct Case {
        const char* name;
        std::function<std::function<void()>()> arrange; // returns the undo
        QString message;
    };
    const Case cases[] = {
        {"staff not synchronised",
         [] {
             addStaff({.num = "TLOCAL9", .name = "Local", .no = "TLOCAL9"});
             return [] {};
         },
         "There is at least one staff not exist in Doven. Please do the staff synchronization. -> click "
         "Staff "
         "Button -> Click Synchronize button. "},
        {"ATA not transferred",
         [] {
             runAsRoot("delete from ATA_TSX", settings().dataDb);
             return [] {};
         },
         "Please transfer ATA data for the current semester before creating a new timetable for the next "
         "semester."},
        {"no right to create databases",
         [] {
             // std::function needs a copyable callable, so the move-only guard is held in a
             // shared_ptr. decltype does not call the function. Rights come back when the last
             // copy of the undo function is destroyed at the end of the inner block, not when
             // undo() is called.
             auto restore = std::make_shared<decltype(changeRegmasterRights(""))>(
                 changeRegmasterRights("REVOKE CREATE ON *.* FROM %1"));
             return [restore] {};
         },
         "QEL is not given a privilege to create database on this server, therefore new timetable cannot be "
         "created. Please contact your liason officer for further action."},
        {"incomplete choice",
         [] {
             // With the end year set to 2031, the window refuses the choice as incomplete. The
             // undo puts 2027 back.
             runAsRoot("update aadmindata set adVal = '2031' where adTitle = 'adEndYear'",
                       settings().referenceDb);
             return [] {
                 runAsRoot("update aadmindata set adVal = '2027' where adTitle = 'adEndYear'",
                           settings().referenceDb);
             };
         },
         "Please select all items (start month, start year, end month and end year)."},
        {"semester already there",
         [] {
             // The semester name is taken under another database name. The refusal goes by the
             // name Jun27Oct27, not by the database.
             runAsRoot(
                 "insert into atimetable (ttId, ttName, ttDBName) values (9001, 'Jun27Oct27', 'QEL_Other')",
                 settings().catalogueDb);
             return [] {};
         },
         "The selected semester is already exist."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = catalogueRows();
        {
            const std::function<void()> undo = c.arrange();
            EXPECT_EQ(create(), c.message);
            undo();
        }
        EXPECT_FALSE(databaseExists(kNewDB));
        // In the duplicate case the catalogue row added by arrange is still there, so the
        // comparison with `before` is skipped.
        if (QString(c.name) != "semester already there") {
            EXPECT_EQ(catalogueRows(), before);
        }
        EXPECT_EQ(gDBName, settings().timetableDb);
        // The cleanup runs after every case, whichever case it was. ATA_TSX has no key, so the row
        // is re-added even when it was never removed.
        runAsRoot("delete from Staff where Staff_Num = 'TLOCAL9'", settings().timetableDb);
        runAsRoot("delete from atimetable where ttId = 9001", settings().catalogueDb);
        runAsRoot("insert into ATA_TSX values (1, 'TADM')", settings().dataDb);
    }
}

// A demo faculty installation has an empty ATA table, and an older installation has none. Both
// must be asked to transfer ATA rather than fail.
TEST_F(CreateTimetable, AFreshInstallationAsksForTheAtaTransfer)
{
    const QString ata =
        "Please transfer ATA data for the current semester before creating a new timetable for "
        "the next semester.";
    // A demo faculty: its ATA table came with the installation and holds no row yet.
    setFacultyBranchCode("EC");
    // Switches the faculty back to TSX when the test ends, however it ends.
    const auto back = qScopeGuard([] { setFacultyBranchCode("TSX"); });
    EXPECT_EQ(create(), ata);
    EXPECT_FALSE(databaseExists(kNewDB));

    // An installation made before the table existed gets it on its next start.
    runAsRoot("drop table ATA_EC", settings().dataDb);
    // Running the faculty-tables script again, as root, recreates ATA_EC with its ten columns in
    // order.
    Connection root;
    root.open(TestServer::instance().server().rootConnectionString());
    CentralDatabase::runScript(root, ":/db/central/11_faculty_tables.sql", settings().placeholders());
    EXPECT_EQ(rowsOf("select column_name from information_schema.columns where table_schema = " +
                     modMain::quoteSql(settings().dataDb) +
                     " and lower(table_name) = 'ata_ec' order by ordinal_position"),
              (QStringList{"atSlotId", "atStaffNumber", "atStaffName", "atStaffStatus", "atCourseCode",
                           "atInstructType", "atContactHrs", "atGroup", "atPTSlot", "atSlotDuration"}));
    // The recreated table is empty, so the same request appears again.
    EXPECT_EQ(create(), ata);
}

// A failure after the database exists must remove it, leave the catalogue alone and keep the login
// where it was. A later attempt must then succeed.
TEST_F(CreateTimetable, FailureAfterCreateDatabaseLeavesNothingAndARetrySucceeds)
{
    const QStringList before = catalogueRows();
    // The trigger makes every catalogue insert fail with the text "catalogue refused", which
    // creation shows as its message.
    runAsRoot(
        "create trigger atimetable_refuse before insert on atimetable for each row signal sqlstate '45000' "
        "set message_text = 'catalogue refused'",
        settings().catalogueDb);
    // The guard removes the trigger if the test leaves early.
    auto dropTrigger =
        qScopeGuard([] { runAsRoot("drop trigger if exists atimetable_refuse", settings().catalogueDb); });
    EXPECT_EQ(create(), "catalogue refused");
    EXPECT_FALSE(databaseExists(kNewDB));
    EXPECT_EQ(catalogueRows(), before);
    EXPECT_EQ(gDBName, settings().timetableDb);
    // The guard is dismissed and the trigger dropped here, so the retry runs without it.
    dropTrigger.dismiss();
    runAsRoot("drop trigger atimetable_refuse", settings().catalogueDb);

    EXPECT_EQ(create(), "A database for the new timetable has been successfully created");
    EXPECT_TRUE(databaseExists(kNewDB));
    EXPECT_EQ(catalogueRows().size(), before.size() + 1);
}

// A database that already has the name but was not made by this creation is reported and kept. Its
// table `keep` must still answer.
TEST_F(CreateTimetable, ADatabaseOfThatNameIsNeitherReplacedNorDropped)
{
    runAsRoot("CREATE DATABASE " + kNewDB);
    runAsRoot("create table keep (k int)", kNewDB);
    EXPECT_EQ(create(), "A database named " + kNewDB +
                            " already exists on the server and is not a timetable that QEL is creating. "
                            "Nothing was changed; please ask the administrator of the server about it.");
    EXPECT_EQ(rowsOf("select count(*) from keep", kNewDB), QStringList{"0"});
}

// A database that a dead client left unfinished is dropped and made again by the next creation.
TEST_F(CreateTimetable, AnUnfinishedCreationOfAClientThatDiedIsRemovedAndMadeAgain)
{
    const QStringList before = catalogueRows();
    {
        // What a client leaves that died after making the database and its tables: a database marked
        // unfinished, no catalogue row, and its lock gone with its connection.
        clsCreateDB died;
        // The database and its tables are made, but no catalogue row is added. Leaving the block
        // destroys `died`, which ends its connection and its lock.
        died.doCreateDB_QEL_Local(kNewDB);
    }
    ASSERT_TRUE(databaseExists(kNewDB));
    EXPECT_EQ(create(), "A database for the new timetable has been successfully created");
    EXPECT_EQ(catalogueRows().size(), before.size() + 1);
    // The remade database received the copied reference data.
    EXPECT_EQ(rowsOf("select Sbj_Code from Subject where Sbj_ID = 91901", kNewDB), QStringList{"TSB01"});
    // Once finished, the schema comment is empty. An unfinished database is the one whose comment
    // still marks it.
    EXPECT_EQ(rowsOf("select schema_comment from information_schema.schemata where schema_name = " +
                     modMain::quoteSql(kNewDB)),
              QStringList{""});
}

// `other` stays alive for the whole test, so its lock is held and its database must be neither
// dropped nor filled.
TEST_F(CreateTimetable, ACreationUnderWayOnAnotherClientIsLeftAlone)
{
    const QStringList before = catalogueRows();
    clsCreateDB other;
    other.doCreateDB_QEL_Local(kNewDB);
    EXPECT_EQ(create(), "Another user is creating the timetable database " + kNewDB +
                            " at this moment. Nothing was changed; please try again when that creation has "
                            "finished.");
    EXPECT_TRUE(databaseExists(kNewDB));
    // The tables exist but hold no copied data, which shows that this creation did not touch them.
    EXPECT_EQ(rowsOf("select count(*) from Subject", kNewDB), QStringList{"0"});
    EXPECT_EQ(catalogueRows(), before);
}

// Names holding ';' or a space throw QelError. The schemata query confirms that no database like
// them was made.
TEST_F(CreateTimetable, NameThatIsNotPlainIsRefusedBeforeAnyStatement)
{
    clsCreateDB createDB;
    EXPECT_THROW(createDB.doCreateDB("QEL_T;X_Jun27Oct27", "Jun27Oct27"), QelError);
    EXPECT_THROW(createDB.doCreateDB_QEL_Local("QEL_T X"), QelError);
    EXPECT_TRUE(
        rowsOf("select schema_name from information_schema.schemata where schema_name like 'QEL_T%X%'")
            .isEmpty());
}

// The configured default administrator is inserted once. Its password is stored as a hash that
// verifies against the configured password.
TEST_F(CreateTimetable, DefaultAdministratorIsAddedOnceWithAHashedPassword)
{
    InstallationSettings s = settings();
    s.defaultAdminNumber = "TDEFADM";
    s.defaultAdminPassword = "first-Pass";
    setInstallation(s);
    // Points the synchronisation globals at the shared timetable database, where the administrator
    // is inserted.
    gSyncServer = gServer;
    gSyncDB = settings().timetableDb;
    auto cleanup = qScopeGuard(
        [] { runAsRoot("delete from Staff where Staff_Num = 'TDEFADM'", settings().timetableDb); });
    // The new row must take max(Staff_ID) + 1 from before the insert.
    const int next = rowsOf("select max(Staff_ID) + 1 from Staff", settings().timetableDb).first().toInt();
    clsCreateDB createDB;
    createDB.doEnsureAdminUser();
    // The insert held a password.
    EXPECT_TRUE(gSQL.isEmpty());
    // A second call must not add a second row.
    createDB.doEnsureAdminUser();
    const QStringList rows =
        rowsOf("select Staff_ID, Name, Staff_No, Status, stfPrivilege, campus, faculty, stfPwd "
               "from Staff where Staff_Num = 'TDEFADM'",
               settings().timetableDb);
    ASSERT_EQ(rows.size(), 1);
    // The first seven cells are compared; the password cell is checked separately.
    EXPECT_EQ(rows.first().section('|', 0, 6),
              QString::number(next) + "|administrator|123|Full Time|3|81|82");
    EXPECT_TRUE(PasswordHash::verify(rows.first().section('|', 7), "first-Pass"));
}

// A wrong sa password shows a message and keeps the window open with nothing accepted. The right
// password closes the window as Accepted and stores the password in gSaPassword.
TEST_F(CreateTimetable, SaPasswordWindow)
{
    frm_saPwd w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "QEL - sa password");
    EXPECT_EQ(w.txtsaPwd->echoMode(), QLineEdit::Password);
    saveShot(w, "frm_saPwd.png");
    w.txtsaPwd->setText("wrong");
    MessageBox::clearShown();
    w.cmdOK->click();
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{"your sa password is not accepted. Please re-enter password for sa."});
    EXPECT_FALSE(gSaAccepted);
    EXPECT_TRUE(w.isVisible());

    w.txtsaPwd->setText(settings().saPassword);
    MessageBox::clearShown();
    w.cmdOK->click();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_TRUE(gSaAccepted);
    EXPECT_EQ(gSaPassword, settings().saPassword);
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// --- schema upgrades ---

const QString kDbA = QStringLiteral("QEL_TAL_A"), kDbB = QStringLiteral("QEL_TAL_B");

// Upgrade tests use two semester databases, A and B, listed in the catalogue. Header rows activate
// an alteration, and detail rows record it per faculty code.
class AlterDatabase : public MasterDataFixture
{
protected:
    static void SetUpTestSuite()
    {
        // resetProcess is called once, before the suite builds its two databases.
        TestServer::instance().resetProcess();
        // Two semester databases made as the client makes them: the procedures and system views
        // come with CREATE DATABASE.
        for (const QString& db : {kDbA, kDbB}) {
            // Drops any database left from an earlier run before making it again.
            runAsRoot("DROP DATABASE IF EXISTS " + db);
            Connection app;
            const InstallationSettings& s = settings();
            // The database is created through the application login, not root, as the client
            // creates it.
            app.open(ConnectionString::build(gServer, s.appLogin, "master", s.appPassword));
            app.execute("CREATE DATABASE " + db);
            Connection tables;
            tables.open(ConnectionString::build(gServer, s.appLogin, db, s.appPassword));
            // Each schema table is then created in the new database through a connection to it.
            const TimetableSchema schema(db);
            for (const QString& table : schema.tables())
                schema.createTable(tables, table);
        }
        // The catalogue is saved so TearDownTestSuite can rebuild it after SetUp replaces its
        // rows.
        s_catalogue = rowsOf("select ttId, ttName, ttDBName from atimetable", settings().catalogueDb);
    }

    // Rebuilds each saved row, with the id left unquoted and the name and database name quoted.
    static void TearDownTestSuite()
    {
        for (const QString& db : {kDbA, kDbB})
            runAsRoot("DROP DATABASE IF EXISTS " + db);
        runAsRoot("delete from atimetable", settings().catalogueDb);
        for (const QString& row : s_catalogue)
            runAsRoot("insert into atimetable values (" + row.section('|', 0, 0) + ", " +
                          modMain::quoteSql(row.section('|', 1, 1)) + ", " +
                          modMain::quoteSql(row.section('|', 2, 2)) + ")",
                      settings().catalogueDb);
    }

    // The faculty is TAL, so recorded rows read like "1TAL". Alteration and program tables start
    // empty, with A listed before B.
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        setFacultyBranchCode("TAL");
        // The catalogue lists the two databases, A first.
        runAsRoot("delete from atimetable", settings().catalogueDb);
        runAsRoot("insert into atimetable values (101, 'Jan27May27', 'QEL_TAL_A'), (102, 'Jun27Oct27', "
                  "'QEL_TAL_B')",
                  settings().catalogueDb);
        runAsRoot("delete from aAlterDataBaseHdr", settings().referenceDb);
        runAsRoot("delete from aAlterDataBaseDtl", settings().referenceDb);
        runAsRoot("delete from aProgram", settings().referenceDb);
    }

    // Marks alteration `id` as active in the reference header.
    static void activate(int id)
    {
        runAsRoot(QString("insert into aAlterDataBaseHdr (adbId, adbActive) values (%1, 1)").arg(id),
                  settings().referenceDb);
    }

    static QStringList recorded()
    {
        // Joins the id and the faculty code, e.g. 2 and 'TAL' become "2TAL", sorted as text.
        return rowsOf("select concat(adbdadbId, adbdfaCode) from aAlterDataBaseDtl order by 1",
                      settings().referenceDb);
    }

    static QStringList staffJobs(const QString& db)
    {
        // Char padding is trimmed and NULL shows as 'NULL', e.g. "A1=AKADEMIK".
        return rowsOf(
            "select concat(Staff_Num, '=', coalesce(trim(stfJobCategory), 'NULL')) from Staff order by 1",
            db);
    }

    static QStringList programs(const QString& db)
    {
        // prgProgram is char(6), so it is trimmed to compare the plain code.
        return rowsOf(
            "select prgId, trim(prgProgram), prgDescription, prgfaName from aProgram order by prgId", db);
    }

    // setDataUpdateHistory must run before doAlterDatabase. The result is what doAlterDatabase
    // returns: 0 for a run that finishes, 1 when a database is not the manager login's.
    static qint16 upgrade()
    {
        clsAlterDatabase alter;
        alter.setDataUpdateHistory();
        return alter.doAlterDatabase();
    }

    // Holds the catalogue rows saved by SetUpTestSuite.
    static inline QStringList s_catalogue;
};

// Pending alterations are the active header ids without a detail row for TAL. Id 1 is recorded for
// TAL and id 4 is inactive, so 2 and 3 remain and the count is 2. Afterwards only 3 remains.
TEST_F(AlterDatabase, PendingAlterationsAreTheActiveOnesNotRecordedForTheFaculty)
{
    runAsRoot("insert into aAlterDataBaseHdr values (1, 1), (2, 1), (3, 1), (4, 0)", settings().referenceDb);
    runAsRoot("insert into aAlterDataBaseDtl values (1, 'TAL'), (2, 'OTH')", settings().referenceDb);
    clsAlterDatabase alter;
    alter.setDataUpdateHistory();
    EXPECT_EQ(alter.adbIdCnt(), 2);
    EXPECT_EQ(alter.doAlterDatabase(), 0);
    // 2 applied and recorded; 3 is unknown to the client: neither applied nor recorded.
    EXPECT_EQ(recorded(), (QStringList{"1TAL", "2OTH", "2TAL"}));
    alter.setDataUpdateHistory();
    EXPECT_EQ(alter.adbIdCnt(), 1);

    // Nothing pending: ownership is still checked, nothing is recorded.
    runAsRoot("delete from aAlterDataBaseHdr where adbId = 3", settings().referenceDb);
    alter.setDataUpdateHistory();
    EXPECT_EQ(alter.adbIdCnt(), 0);
    EXPECT_EQ(alter.doAlterDatabase(), 0);
    EXPECT_EQ(recorded(), (QStringList{"1TAL", "2OTH", "2TAL"}));
}

// The missing stfJobCategory column on A shows whether alteration 1 ran. The guard puts the column
// back afterwards.
TEST_F(AlterDatabase, ADatabaseNotOwnedByTheManagerLoginStopsEverything)
{
    runAsRoot("ALTER TABLE Staff DROP COLUMN IF EXISTS stfJobCategory", kDbA);
    auto restoreColumn = qScopeGuard([] {
        runAsRoot("ALTER TABLE Staff ADD COLUMN IF NOT EXISTS stfJobCategory char(50) NULL AFTER stfUserGrp",
                  kDbA);
    });
    // The manager login loses every right and then regains them on A only, so B is not its
    // database.
    activate(1);
    {
        // The manager login keeps its rights on A only.
        auto restore = changeRegmasterRights("REVOKE ALL PRIVILEGES ON *.* FROM %1");
        const QString login = modMain::quoteSql(settings().regmasterLogin);
        for (const QString& host : kLoopbackHosts)
            runAsRoot("GRANT ALL PRIVILEGES ON qel_tal_a.* TO " + login + "@" + modMain::quoteSql(host));
        // Guards are destroyed in reverse order: revokeA removes the grant on A first, then
        // `restore` grants every right back.
        auto revokeA = qScopeGuard([&] {
            for (const QString& host : kLoopbackHosts)
                runAsRoot("REVOKE ALL PRIVILEGES ON qel_tal_a.* FROM " + login + "@" +
                          modMain::quoteSql(host));
        });
        EXPECT_EQ(upgrade(), 1);
    }
    // The check happens before any change, so not even A was altered and nothing was recorded.
    EXPECT_TRUE(
        rowsOf("select column_name from information_schema.columns where table_schema = 'QEL_TAL_A' and "
               "table_name = 'staff' and column_name = 'stfJobCategory'")
            .isEmpty());
    EXPECT_TRUE(recorded().isEmpty());
    // With every right back, both databases are the manager login's.
    EXPECT_EQ(upgrade(), 0);
    EXPECT_EQ(recorded(), QStringList{"1TAL"});
}

// Alteration 1 adds stfJobCategory where it is missing and sets AKADEMIK on the existing rows. B
// already has the column, so B1 keeps its value.
TEST_F(AlterDatabase, JobCategoryIsAddedAndSetOnce)
{
    runAsRoot("delete from Staff", kDbA);
    runAsRoot("delete from Staff", kDbB);
    runAsRoot("ALTER TABLE Staff DROP COLUMN IF EXISTS stfJobCategory", kDbA);
    runAsRoot("insert into Staff (Staff_Num, stfPrivilege) values ('A1', 0), ('A2', 1)", kDbA);
    runAsRoot("insert into Staff (Staff_Num, stfPrivilege, stfJobCategory) values ('B1', 0, 'PENTADBIRAN')",
              kDbB);
    activate(1);
    EXPECT_EQ(upgrade(), 0);
    EXPECT_EQ(staffJobs(kDbA), (QStringList{"A1=AKADEMIK", "A2=AKADEMIK"}));
    EXPECT_EQ(staffJobs(kDbB), QStringList{"B1=PENTADBIRAN"});
    EXPECT_EQ(recorded(), QStringList{"1TAL"});

    // A second run finds the column and changes nothing.
    runAsRoot("update Staff set stfJobCategory = 'SOKONGAN' where Staff_Num = 'A2'", kDbA);
    runAsRoot("delete from aAlterDataBaseDtl", settings().referenceDb);
    EXPECT_EQ(upgrade(), 0);
    EXPECT_EQ(staffJobs(kDbA), (QStringList{"A1=AKADEMIK", "A2=SOKONGAN"}));
}

// Alteration 2 brings A's aProgram in line with the reference list. A program matching by code
// keeps its local id, e.g. P1 keeps 5 with the reference description. A local-only program keeps
// its row with NA. New programs take ids after the local maximum of 7, giving 8 and 9, and a NULL
// faculty becomes NA. B, which has no aProgram, gets none.
TEST_F(AlterDatabase, ProgramsFollowTheReferenceListAndASecondRunChangesNothing)
{
    runAsRoot("DROP TABLE IF EXISTS aProgram", kDbA);
    runAsRoot("create table aProgram (prgId int NOT NULL, prgProgram char(6) NOT NULL, prgDescription "
              "varchar(200) NOT NULL)",
              kDbA);
    runAsRoot("insert into aProgram values (5, 'P1', 'old one'), (7, 'PX', 'local only')", kDbA);
    runAsRoot("DROP TABLE IF EXISTS aProgram", kDbB);
    // The doubled quote checks that a description containing an apostrophe is copied intact.
    runAsRoot(
        "insert into aProgram (prgId, prgProgram, prgDescription, prgfaName) values (1, 'P1', 'Program one', "
        "'FK'), (2, 'P2', 'O''Brien studies', NULL), (3, 'P3', 'Program three', 'FS')",
        settings().referenceDb);
    activate(2);
    const QStringList expected{"5|P1|Program one|FK", "7|PX|local only|NA", "8|P2|O'Brien studies|NA",
                               "9|P3|Program three|FS"};
    EXPECT_EQ(upgrade(), 0);
    EXPECT_EQ(programs(kDbA), expected);
    EXPECT_TRUE(
        rowsOf("select table_name from information_schema.tables where table_schema = 'QEL_TAL_B' and "
               "table_name = 'aprogram'")
            .isEmpty());
    EXPECT_EQ(recorded(), QStringList{"2TAL"});

    // The record is cleared so the same alteration runs again; the result must be identical.
    runAsRoot("delete from aAlterDataBaseDtl", settings().referenceDb);
    EXPECT_EQ(upgrade(), 0);
    EXPECT_EQ(programs(kDbA), expected);
    // B gets its program table back for the other tests.
    runAsRoot("create table aProgram like QEL_TAL_A.aProgram", kDbB);
}

} // namespace
