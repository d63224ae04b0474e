#pragma once

#include <QPair>
#include <QString>
#include <QTemporaryDir>
#include <QVector>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

#include "common/InstallationSettings.h"
#include "platform/LocalServer.h"

// A generated database for the timings: its own server in a temporary folder with the demo
// institution of one size, and the items the timings open (of the main demo faculty).
class BenchDatabase
{
public:
    // An item by its category letter, record id and the name the user opens it by (staff number,
    // group name, room name or course code).
    struct Item {
        QString category;
        qint32 id;
        QString name;
    };

    // The database of that size, started on first use and kept until shutdownAll().
    static BenchDatabase& ofSize(int size);
    static void shutdownAll();

    // Wires the process to this database's server and logs in to the main demo faculty.
    void activate();

    int size() const { return m_size; }
    // Slots in the shared timetable database, of all faculties.
    int slotCount() const { return m_slotCount; }
    // The staff member whose slot count is nearest to 30, and that count.
    const Item& staffMember() const { return m_staff; }
    int staffSlots() const { return m_staffSlots; }
    // Ten items of the main faculty: four staff members, three groups, two rooms and a course.
    const QVector<Item>& composite() const { return m_composite; }

    // The session's count of rows read by table scans and of rows read through an index, on the
    // timetable connection: a full scan of a large table shows in the first.
    static QPair<qint64, qint64> rowReads();
    // Statements, table-scan rows and index rows of one call of `run`, as the counters statements,
    // scan_rows and index_rows.
    static void countOne(benchmark::State& state, const std::function<void()>& run);
    // Runs `run` with the server's general log on and prints to stderr, for every table-reading
    // statement it sent, the EXPLAIN line of each table: access type, index and estimated rows.
    void explain(const QString& title, const std::function<void()>& run);
    // The server administrator's connection text, on a database (the timetable's by default).
    QString rootConnectionString(const QString& database = {}) const;
    const InstallationSettings& settings() const { return m_settings; }

private:
    explicit BenchDatabase(int size);
    void chooseItems();

    int m_size;
    QTemporaryDir m_dir;
    InstallationSettings m_settings;
    std::unique_ptr<LocalServer> m_server;
    int m_slotCount = 0;
    Item m_staff;
    int m_staffSlots = 0;
    QVector<Item> m_composite;
};
