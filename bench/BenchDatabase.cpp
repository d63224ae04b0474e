/*
 * Builds one benchmark database per size and keeps it for the rest of the run. The constructor
 * makes settings in a temporary folder, initialises a local server, loads the demo institution of
 * that size and refreshes the table statistics. It then points the process at that server and
 * picks the items the timings open. ofSize caches instances in a function-local map until
 * shutdownAll. The counting helpers read the session's Handler_read counters and the server's
 * general log.
 */
#include "BenchDatabase.h"

#include <QDir>
#include <QRegularExpression>
#include <cstdio>
#include <map>

#include "common/LoginState.h"
#include "dataaccess/ModData.h"
#include "db/DemoData.h"
#include "db/DemoSlots.h"
#include "db/ServerSetup.h"
#include "platform/Connection.h"
#include "view/aModDisplayTT.h"

namespace
{
// Created on the first call; entries live until shutdownAll clears them or the program ends.
std::map<int, std::unique_ptr<BenchDatabase>>& databases()
{
    static std::map<int, std::unique_ptr<BenchDatabase>> all;
    return all;
}

// " t.campus = 2 and t.faculty = 5 ": rows of the main demo faculty.
QString mainOwner(const QString& table)
{
    return QStringLiteral(" %1.campus = %2 and %1.faculty = %3 ")
        .arg(table)
        .arg(DemoData::kMainCampus)
        .arg(DemoData::kCivilFaculty);
}
} // namespace

BenchDatabase& BenchDatabase::ofSize(int size)
{
    auto& all = databases();
    auto it = all.find(size);
    if (it == all.end())
        it = all.emplace(size, std::unique_ptr<BenchDatabase>(new BenchDatabase(size))).first;
    return *it->second;
}

void BenchDatabase::shutdownAll()
{
    // The connections are reset before the map is cleared, because clearing destroys each server
    // and its temporary folder.
    ModData::resetConnections();
    databases().clear();
}

// m_dir is declared before m_server, so the folder exists before the server is placed in it and is
// removed only after the server has been destroyed.
BenchDatabase::BenchDatabase(int size) : m_size(size), m_dir(QDir::tempPath() + "/qelbench-XXXXXX")
{
    m_settings = ServerSetup::newLocalSettings(m_dir.path() + "/server");
    m_server = std::make_unique<LocalServer>(m_settings.localDataDir);
    m_server->initialise();
    // Port and address are read from the server after initialise, so the settings match the server
    // that was started.
    m_settings.localPort = m_server->port();
    m_settings.serverAddress = m_server->serverAddress();
    ServerSetup::ensureLocalServer(*m_server, m_settings, false, size);
    {
        // As after any bulk load: the optimizer needs the tables' real statistics.
        Connection root;
        root.open(m_server->rootConnectionString());
        DemoSlots::refreshStatistics(root, m_settings);
    }
    // activate comes before chooseItems, whose name check goes through aModDisplayTT rather than
    // the root connection opened there.
    activate();
    chooseItems();
}

// Resetting connections drops any connection to a previously activated database, so every
// benchmark size can be switched to in turn.
void BenchDatabase::activate()
{
    ServerSetup::activate(m_settings);
    ModData::resetConnections();
    resetLoginState();
    gCampusId = DemoData::kMainCampus;
    gFacultyId = DemoData::kCivilFaculty;
}

// Handler_read_rnd_next counts as scans and Handler_read_key plus Handler_read_next as indexed;
// the other Handler_read counters are ignored. For example, key 10 and next 40 give indexed 50.
QPair<qint64, qint64> BenchDatabase::rowReads()
{
    RowSet rows = ModData::getRecordset("show session status like 'Handler_read%'");
    qint64 scans = 0, indexed = 0;
    for (; !rows.eof(); rows.moveNext()) {
        const QString name = rows.field(0).toString();
        const qint64 value = rows.field(1).toLongLong();
        if (name.compare("Handler_read_rnd_next", Qt::CaseInsensitive) == 0)
            scans += value;
        else if (name.compare("Handler_read_key", Qt::CaseInsensitive) == 0 ||
                 name.compare("Handler_read_next", Qt::CaseInsensitive) == 0)
            indexed += value;
    }
    return {scans, indexed};
}

// The statements are counted by the connection layer; the rows are the timetable connection's
// session figures, whose every reading costs rows itself: two readings back to back measure that
// share, which is taken off.
void BenchDatabase::countOne(benchmark::State& state, const std::function<void()>& run)
{
    // reads1's own cost shows up only in reads2, and reads1 minus reads0 measures one reading.
    // With scans at 100, 110 and 250, the call read (250-110)-(110-100) = 130 rows. The statement
    // count starts after the second reading and ends before the third, so neither reading is
    // counted.
    const auto reads0 = rowReads();
    const auto reads1 = rowReads();
    const qint64 statements0 = Connection::statementsSent();
    run();
    state.counters["statements"] = double(Connection::statementsSent() - statements0);
    const auto reads2 = rowReads();
    state.counters["scan_rows"] = double((reads2.first - reads1.first) - (reads1.first - reads0.first));
    state.counters["index_rows"] = double((reads2.second - reads1.second) - (reads1.second - reads0.second));
}

QString BenchDatabase::rootConnectionString(const QString& database) const
{
    // An empty database name means the timetable database.
    return m_server->rootConnectionString(database.isEmpty() ? m_settings.timetableDb : database);
}

void BenchDatabase::explain(const QString& title, const std::function<void()>& run)
{
    // The log goes to a table that is emptied first. thread_id <> connection_id() drops this root
    // connection's own statements. The general log is global, so statements from other sessions
    // during run are listed too.
    Connection root;
    root.open(m_server->rootConnectionString(m_settings.timetableDb));
    root.executeNative("SET GLOBAL log_output = 'TABLE'");
    root.executeNative("TRUNCATE mysql.general_log");
    root.executeNative("SET GLOBAL general_log = 1");
    run();
    root.executeNative("SET GLOBAL general_log = 0");
    RowSet log =
        root.executeNative("select convert(argument using utf8mb4) from mysql.general_log where "
                           "command_type = 'Query' and thread_id <> connection_id() order by event_time");
    // Only statements that read tables can be EXPLAINed, and lock, last_insert_id and
    // counter-reading helpers are skipped as noise.
    const QRegularExpression explainable("^\\s*(select|update|delete|insert\\s+into\\s+\\S+\\s+select)\\s",
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression plumbing("get_lock|release_lock|database\\(\\)|last_insert_id|handler_read",
                                      QRegularExpression::CaseInsensitiveOption);
    // This count covers every logged query, before the filters below.
    fprintf(stderr, "%s: %d statements logged\n", qPrintable(title), log.recordCount());
    for (; !log.eof(); log.moveNext()) {
        const QString statement = log.field(0).toString();
        if (!explainable.match(statement).hasMatch() || plumbing.match(statement).hasMatch())
            continue;
        fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(statement.simplified().left(160)));
        // EXPLAIN runs on the root connection opened on the timetable database.
        for (RowSet plan = root.executeNative("EXPLAIN " + statement); !plan.eof(); plan.moveNext())
            fprintf(stderr, "    %s %s key=%s rows=%s %s\n", qPrintable(plan.text("table")),
                    qPrintable(plan.text("type")), qPrintable(plan.text("key")),
                    qPrintable(plan.text("rows")), qPrintable(plan.text("Extra")));
    }
}

void BenchDatabase::chooseItems()
{
    Connection root;
    root.open(m_server->rootConnectionString(m_settings.timetableDb));
    // Counts slots of all faculties, since no owner filter is applied.
    m_slotCount = root.executeNative("select count(*) from Slot_Sbj").field(0).toInt();

    // Picks the staff member whose slot count is nearest 30, breaking ties by lowest Staff_ID:
    // counts 28 and 33 give 28, a distance of 2 against 3. mainOwner supplies the spaces around
    // its condition.
    RowSet staff = root.executeNative(
        "select t.Staff_ID, f.Staff_Num, count(*) as n from Slot_Staff t join Staff f on f.Staff_ID = "
        "t.Staff_ID where" +
        mainOwner("f") + "group by t.Staff_ID, f.Staff_Num order by abs(count(*) - 30), t.Staff_ID limit 1");
    m_staff = {"L", staff.field(0).toInt(), staff.field(1).toString()};
    m_staffSlots = staff.field(2).toInt();

    // Ordinary items: a few slots each, as a department's composite would have.
    auto add = [&](const QString& category, const QString& sql) {
        for (RowSet rows = root.executeNative(sql); !rows.eof(); rows.moveNext())
            m_composite << Item{category, rows.field(0).toInt(), rows.field(1).toString()};
    };
    // Adds up to four staff members with 6 to 15 slots, three groups, two rooms that have slots
    // and one course, each in id order; fewer are added if fewer match.
    add("L",
        "select t.Staff_ID, f.Staff_Num from Slot_Staff t join Staff f on f.Staff_ID = t.Staff_ID where" +
            mainOwner("f") +
            "group by t.Staff_ID, f.Staff_Num having count(*) between 6 and 15 order by t.Staff_ID "
            "limit 4");
    add("G", "select Grp_ID, Grp from Grp where" + mainOwner("Grp") + "order by Grp_ID limit 3");
    add("R", "select r.Room_ID, m.Room from Slot_Room r join Room m on m.Room_ID = r.Room_ID where" +
                 mainOwner("m") + "group by r.Room_ID, m.Room order by r.Room_ID limit 2");
    // The course code lives in the reference database's subject table, joined across databases by
    // name.
    add("C", "select s.Sbj_ID, c.Sbj_Code from Slot_Sbj s join `" + m_settings.referenceDb +
                 "`.subject c on c.Sbj_ID = s.Sbj_ID where" + mainOwner("s") + "order by s.Sbj_ID limit 1");

    // The timed opens look the items up by name: each name must lead back to the chosen record.
    for (const Item& item : QVector<Item>{m_staff} + m_composite) {
        const qint32 found = aModDisplayTT::getItemId(item.category, item.name);
        if (found != item.id)
            qFatal("Bench item %s \"%s\" is found as id %d, not %d", qPrintable(item.category),
                   qPrintable(item.name), found, item.id);
    }
}
