// Timings of opening a timetable: one busy staff member (about 30 slots) and a composite of ten
// items, on the demo database and on one whose shared timetable database holds about 90,000 slots of
// many faculties. Each database runs on its own server in a temporary folder.
//
// open/...: the whole open as the user gets it: names looked up, model loaded, labels drawn on the
// shown main window, caption and KS figure, then the event loop's deletion of the old labels and the
// painting. To show where the time goes: model/... the model load (clsSlot) alone, draw/... the
// drawing of a loaded model with the event loop's share (and, for a staff member, the KS figure).
#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>

#include "BenchDatabase.h"
#include "BenchMainWindow.h"
#include "bench_edit_slot.h"
#include "bench_long_operations.h"
#include "bench_print_timetables.h"
#include "db/DemoData.h"
#include "platform/Connection.h"
#include "view/clsSlot.h"

namespace
{

constexpr int kDemoSize = 1;
constexpr int kLargeSize = DemoData::kMaxSize;

void load(clsSlot& model, const QVector<BenchDatabase::Item>& items)
{
    model.setItemCnt(qint32(items.size()));
    for (int i = 0; i < items.size(); ++i) {
        model.setcatItem(items[i].category, i + 1);
        model.setvalItem(items[i].id, i + 1);
    }
    model.setSlotDtl();
}

int loadModel(const QVector<BenchDatabase::Item>& items)
{
    clsSlot model;
    load(model, items);
    int slotCount = 0;
    for (int i = 1; i <= model.itemCnt(); ++i)
        slotCount += model.getslotCnt(i);
    return slotCount;
}

QVector<BenchDatabase::Item> itemsOf(const BenchDatabase& db, bool composite)
{
    return composite ? db.composite() : QVector{db.staffMember()};
}

void modelOnly(benchmark::State& state, int size, bool composite)
{
    BenchDatabase& db = BenchDatabase::ofSize(size);
    db.activate();
    const QVector<BenchDatabase::Item> items = itemsOf(db, composite);
    // Also opens the connection, as the running program has it open.
    const int slotCount = loadModel(items);
    BenchDatabase::countOne(state, [&] { loadModel(items); });
    for (auto _ : state)
        benchmark::DoNotOptimize(loadModel(items));
    state.counters["slots"] = slotCount;
    state.counters["db_slots"] = db.slotCount();
}

void wholeOpen(benchmark::State& state, int size, bool composite)
{
    BenchDatabase& db = BenchDatabase::ofSize(size);
    db.activate();
    BenchMainWindow::prepare();
    const QVector<BenchDatabase::Item> items = itemsOf(db, composite);
    const int labels = BenchMainWindow::open(items);
    BenchDatabase::countOne(state, [&] { BenchMainWindow::open(items); });
    for (auto _ : state)
        benchmark::DoNotOptimize(BenchMainWindow::open(items));
    BenchMainWindow::close();
    state.counters["labels"] = labels;
    state.counters["db_slots"] = db.slotCount();
}

void drawOnly(benchmark::State& state, int size, bool composite)
{
    BenchDatabase& db = BenchDatabase::ofSize(size);
    db.activate();
    BenchMainWindow::prepare();
    clsSlot model;
    load(model, itemsOf(db, composite));
    const int labels = BenchMainWindow::draw(model);
    BenchDatabase::countOne(state, [&] { BenchMainWindow::draw(model); });
    for (auto _ : state)
        benchmark::DoNotOptimize(BenchMainWindow::draw(model));
    BenchMainWindow::close();
    state.counters["labels"] = labels;
    state.counters["db_slots"] = db.slotCount();
}

void registerCase(const std::string& name, void (*timing)(benchmark::State&, int, bool), int size,
                  bool composite)
{
    benchmark::RegisterBenchmark(name.c_str(), timing, size, composite)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The long operations take minutes on the large database: they run only when a filter names them.
    bool longOperations = false;
    for (int i = 1; i < argc; ++i)
        longOperations = longOperations || (QByteArray(argv[i]).startsWith("--benchmark_filter=") &&
                                            QByteArray(argv[i]).contains("long"));
    benchmark::Initialize(&argc, argv);
    if (longOperations)
        registerLongOperations();
    registerEditCases();
    for (const auto& [db, size] : {std::pair{"demo", kDemoSize}, std::pair{"large", kLargeSize}}) {
        registerCase(std::string("open/staff/") + db, wholeOpen, size, false);
        registerCase(std::string("open/composite10/") + db, wholeOpen, size, true);
        registerCase(std::string("model/staff/") + db, modelOnly, size, false);
        registerCase(std::string("model/composite10/") + db, modelOnly, size, true);
        registerCase(std::string("draw/staff/") + db, drawOnly, size, false);
        registerCase(std::string("draw/composite10/") + db, drawOnly, size, true);
        registerPrintBenchmarks(db, size);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchMainWindow::close();
    BenchDatabase::shutdownAll();
    return 0;
}
