// Timings of opening a timetable: loading the model of one busy staff member (about 30 slotCount) and of
// a composite of ten items, on the demo database and on one whose shared timetable database holds
// about 90,000 slotCount of many faculties. Each database runs on its own server in a temporary folder.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "BenchDatabase.h"
#include "db/DemoData.h"
#include "view/clsSlot.h"

namespace
{

constexpr int kDemoSize = 1;
constexpr int kLargeSize = DemoData::kMaxSize;

int open(const QVector<BenchDatabase::Item>& items)
{
    clsSlot model;
    model.setItemCnt(qint32(items.size()));
    for (int i = 0; i < items.size(); ++i) {
        model.setcatItem(items[i].category, i + 1);
        model.setvalItem(items[i].id, i + 1);
    }
    model.setSlotDtl();
    int slotCount = 0;
    for (int i = 1; i <= model.itemCnt(); ++i)
        slotCount += model.getslotCnt(i);
    return slotCount;
}

void openTimetable(benchmark::State& state, int size, bool composite)
{
    BenchDatabase& db = BenchDatabase::ofSize(size);
    db.activate();
    const QVector<BenchDatabase::Item> items = composite ? db.composite() : QVector{db.staffMember()};
    const int slotCount = open(items); // opens the connection, as the running program has it open

    // Rows one open reads, by table scan and through indexes (less what the status query reads).
    const auto base = BenchDatabase::rowReads();
    const auto idle = BenchDatabase::rowReads();
    open(items);
    const auto after = BenchDatabase::rowReads();
    const qint64 overhead = idle.first - base.first;
    state.counters["scan_rows"] = double(after.first - idle.first - overhead);
    state.counters["index_rows"] = double(after.second - idle.second - (idle.second - base.second));

    for (auto _ : state)
        benchmark::DoNotOptimize(open(items));
    state.counters["slotCount"] = slotCount;
    state.counters["db_slots"] = db.slotCount();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const auto& [name, size] : {std::pair{"demo", kDemoSize}, std::pair{"large", kLargeSize}}) {
        benchmark::RegisterBenchmark((std::string("open/staff/") + name).c_str(), openTimetable, size, false)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("open/composite10/") + name).c_str(), openTimetable, size,
                                     true)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchDatabase::shutdownAll();
    return 0;
}
