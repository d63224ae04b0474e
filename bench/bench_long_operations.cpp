// Timings of the long operations of a whole faculty, one iteration each: the transfer run, the checks
// before it, the ATA list of all staff, the validation list of all courses and the backup of the
// semester database. Each leaves the database as it found it.
//
// Counters: statements (round trips), items (what the operation goes through: courses, rows or
// copied rows) and gap_ms, the longest time the event loop did not run (a zero-interval timer
// fires on every pass of the event loop).
#include "bench_long_operations.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <memory>

#include "BenchDatabase.h"
#include "administration/clsBackup.h"
#include "common/InstallationSettings.h"
#include "common/LoginState.h"
#include "dataaccess/ModData.h"
#include "db/BackupTemplate.h"
#include "db/DemoData.h"
#include "exchange/clsTransferData.h"
#include "platform/Connection.h"
#include "printing/clsValidationList.h"
#include "workload/clsATA.h"

namespace
{

// The longest time between two passes of the event loop while it is watched.
class EventLoopProbe
{
public:
    EventLoopProbe()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { mark(); });
    }
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_longest = 0;
        m_timer.start();
    }
    double stopMs()
    {
        mark();
        m_timer.stop();
        return double(m_longest) / 1e6;
    }

private:
    void mark()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// A shown window with the two progress labels a long operation writes.
struct ProgressWindow {
    QWidget window;
    QLabel* first = new QLabel(&window);
    QLabel* second = new QLabel(&window);
    ProgressWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.resize(480, 120);
        window.show();
        QCoreApplication::processEvents();
    }
};

// Keeps copies of tables and of some values, and puts them back at the end of the case.
class Keeper
{
public:
    explicit Keeper(BenchDatabase& db) { m_root.open(db.rootConnectionString()); }
    ~Keeper() { restore(); }

    // `table` is a full name (`db`.table).
    void keepTable(const QString& table)
    {
        const QString copy = "`qel_bench_keep`.t" + QString::number(m_tables.size());
        m_root.executeNative("CREATE DATABASE IF NOT EXISTS qel_bench_keep");
        m_root.executeNative("DROP TABLE IF EXISTS " + copy);
        m_root.executeNative("CREATE TABLE " + copy + " AS SELECT * FROM " + table);
        m_tables << qMakePair(table, copy);
    }
    // Puts the kept tables back (and keeps them for the next restore).
    void restoreTables()
    {
        for (const auto& [table, copy] : m_tables) {
            m_root.executeNative("DELETE FROM " + table);
            m_root.executeNative("INSERT INTO " + table + " SELECT * FROM " + copy);
        }
    }
    // A statement that puts something back at the end.
    void atEnd(const QString& statement) { m_atEnd << statement; }
    Connection& root() { return m_root; }

private:
    void restore()
    {
        restoreTables();
        for (const QString& statement : m_atEnd)
            m_root.executeNative(statement);
        m_root.executeNative("DROP DATABASE IF EXISTS qel_bench_keep");
    }
    Connection m_root;
    QVector<QPair<QString, QString>> m_tables;
    QStringList m_atEnd;
};

// Logs in to the main demo faculty as a user who may transfer.
BenchDatabase& prepare(benchmark::State& state, int size)
{
    BenchDatabase& db = BenchDatabase::ofSize(size);
    db.activate();
    setFacultyBranchCode(QStringLiteral("EC"));
    gUserName = QStringLiteral("BENCH");
    state.counters["db_slots"] = db.slotCount();
    return db;
}

// Runs one timed call per iteration with the counters; `reset` runs untimed before each, `items`
// after the last. The statements that took 0.1 s or more are printed to stderr (the server's slow
// log): they are what the event loop waits for.
void timed(benchmark::State& state, BenchDatabase& db, const std::function<void()>& run,
           const std::function<void()>& reset, const std::function<double()>& items)
{
    const std::string caseName = db.size() == 1 ? "demo" : "large";
    Connection root;
    root.open(db.rootConnectionString());
    root.executeNative("SET GLOBAL log_output = 'TABLE'");
    root.executeNative("SET GLOBAL long_query_time = 0.1");
    root.executeNative("TRUNCATE mysql.slow_log");
    root.executeNative("SET GLOBAL slow_query_log = 1");
    // Connections opened from now on take the threshold.
    ModData::resetConnections();
    EventLoopProbe probe;
    double gap = 0;
    qint64 statements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reset();
        state.ResumeTiming();
        const qint64 statements0 = Connection::statementsSent();
        probe.start();
        run();
        gap = std::max(gap, probe.stopMs());
        statements += Connection::statementsSent() - statements0;
    }
    root.executeNative("SET GLOBAL slow_query_log = 0");
    for (RowSet slow = root.executeNative("select time_to_sec(query_time) + microsecond(query_time) / 1e6 as "
                                          "s, convert(sql_text using utf8mb4) as q from mysql.slow_log");
         !slow.eof(); slow.moveNext())
        fprintf(stderr, "%s: %.3f s %s\n", caseName.c_str(), slow.field("s").toDouble(),
                qPrintable(slow.text("q").simplified().left(200)));
    state.counters["statements"] = double(statements) / double(std::max<qint64>(1, state.iterations()));
    state.counters["items"] = items();
    state.counters["gap_ms"] = gap;
}

// The faculty's change tables and lists as before the case, the transfer's flags and lock rows too.
void keepTransferState(Keeper& keep, const BenchDatabase& db)
{
    const InstallationSettings& s = db.settings();
    for (const char* table : {"aChanges_SlotInfo_EC", "aChanges_grpProp_EC", "aChanges_ClashInfo_EC",
                              "achanges_deletedGrp_EC", "aListOfCrsGrp_EC", "aListOfCourses_EC"})
        keep.keepTable('`' + s.dataDb + "`." + table);
    keep.keepTable('`' + s.timetableDb + "`.aAdminData");
    RowSet faculty = keep.root().executeNative("SELECT faRequestUpdate, faCreateCrsFiles FROM `" +
                                               s.referenceDb + "`.afaculty WHERE faName = 'EC'");
    keep.atEnd(
        "UPDATE `" + s.referenceDb + "`.afaculty SET faRequestUpdate = " +
        (faculty.isNull("faRequestUpdate") ? QStringLiteral("NULL") : faculty.text("faRequestUpdate")) +
        ", faCreateCrsFiles = " +
        (faculty.isNull("faCreateCrsFiles") ? QStringLiteral("NULL") : faculty.text("faCreateCrsFiles")) +
        " WHERE faName = 'EC'");
}

qint64 countOf(Connection& root, const QString& sql)
{
    return root.executeNative(sql).field(0).toLongLong();
}

void transferRun(benchmark::State& state, int size)
{
    BenchDatabase& db = prepare(state, size);
    Keeper keep(db);
    keepTransferState(keep, db);
    ProgressWindow window;
    clsTransferData transfer;
    transfer.setProgressLabels(window.first, window.second);
    const QString reference = '`' + db.settings().referenceDb + '`';
    timed(
        state, db,
        [&] {
            if (!transfer.doChkChanges())
                state.SkipWithError("the transfer lock was taken");
        },
        [&] {
            keep.restoreTables();
            keep.root().executeNative("UPDATE " + reference +
                                      ".afaculty SET faRequestUpdate = 0 WHERE faName = 'EC'");
            // The lock rows exist and are free, as the checks before a run leave them.
            transfer.isTransferInProcess();
            keep.root().executeNative(
                "UPDATE aAdminData SET adValue = '-1' WHERE adParam = 'Transferstatus'");
        },
        [&] {
            // Courses of the list the run wrote.
            return double(countOf(keep.root(), "SELECT COUNT(DISTINCT crsCode) FROM `" +
                                                   db.settings().dataDb + "`.aListOfCourses_EC"));
        });
}

void checksBeforeTransfer(benchmark::State& state, int size)
{
    BenchDatabase& db = prepare(state, size);
    Keeper keep(db);
    keepTransferState(keep, db);
    clsTransferData transfer;
    transfer.isTransferInProcess();
    QString missing;
    timed(
        state, db,
        [&] {
            transfer.isFacultyBranchCanTransferData();
            transfer.isTransferInProcess();
            transfer.isPrevTransferStillExist();
            missing = transfer.getCrsNotExistInOmbrel();
        },
        [] {},
        // The courses missing from the registration system's table.
        [&] { return double(missing.isEmpty() ? 0 : missing.count(',') + 1); });
}

void ataList(benchmark::State& state, int size)
{
    BenchDatabase& db = prepare(state, size);
    ProgressWindow window;
    clsATA ata;
    ata.setProgress([&](qint32 n) { window.first->setText("Data = " + QString::number(n)); });
    timed(
        state, db, [&] { ata.setDataATAallStaff(); }, [] {}, [&] { return double(ata.atCnt()); });
}

// The list's rows written to the faculty's ATA table (kept and put back).
void ataTransfer(benchmark::State& state, int size)
{
    BenchDatabase& db = prepare(state, size);
    Keeper keep(db);
    const QString table = '`' + db.settings().dataDb + "`.ATA_EC";
    keep.keepTable(table);
    clsATA ata;
    ata.setDataATAallStaff();
    timed(
        state, db, [&] { ata.doTransferDataATA(); }, [] {},
        [&] { return double(countOf(keep.root(), "SELECT COUNT(*) FROM " + table)); });
}

void validationList(benchmark::State& state, int size)
{
    BenchDatabase& db = prepare(state, size);
    ProgressWindow window;
    clsValidationList list;
    list.setProgress([&](const QString& text) { window.first->setText(text); });
    timed(
        state, db, [&] { list.setDataPrintValidation(true, QString()); }, [] {},
        [&] { return double(list.crsCnt()); });
}

void backup(benchmark::State& state, int size)
{
    BenchDatabase& db = prepare(state, size);
    QTemporaryDir folder;
    const QString templatePath = folder.filePath("template.mdb");
    BackupTemplate::write(templatePath, installation().backupPassword);
    const QString target = folder.filePath("backup.mdb");
    ProgressWindow window;
    clsBackup backup;
    backup.setsourceDBName(db.settings().timetableDb);
    backup.setProgress([&](const QString& text) { window.first->setText(text); });
    timed(
        state, db, [&] { backup.doBackupData(target); },
        [&] {
            QFile::remove(target);
            QFile::copy(templatePath, target);
        },
        [&] {
            // Rows copied: those of the semester database's tables and of the course table.
            Connection root;
            root.open(db.rootConnectionString());
            qint64 rows = 0;
            for (const char* table :
                 {"aAdminData", "aClashInfo", "aCourseGroup", "aCrsGrpProg", "aCrsGrpSlotSbj",
                  "aEquivalentCode", "aInstructionType", "aProgram", "aPTSlot", "aTime", "Slot_Grp",
                  "Slot_Room", "Slot_Sbj", "Slot_Staff", "Staff", "Grp", "Room"})
                rows += countOf(root, QStringLiteral("SELECT COUNT(*) FROM ") + table);
            return double(rows +
                          countOf(root, "SELECT COUNT(*) FROM `" + db.settings().referenceDb + "`.subject"));
        });
}

void registerLong(const std::string& name, void (*timing)(benchmark::State&, int), int size)
{
    benchmark::RegisterBenchmark(("long/" + name).c_str(), timing, size)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
}

} // namespace

void registerLongOperations()
{
    for (const auto& [db, size] : {std::pair{"demo", 1}, std::pair{"large", DemoData::kMaxSize}}) {
        registerLong(std::string("transfer/") + db, transferRun, size);
        registerLong(std::string("checks/") + db, checksBeforeTransfer, size);
        registerLong(std::string("ata/") + db, ataList, size);
        registerLong(std::string("ata-transfer/") + db, ataTransfer, size);
        registerLong(std::string("validation/") + db, validationList, size);
        registerLong(std::string("backup/") + db, backup, size);
    }
}
