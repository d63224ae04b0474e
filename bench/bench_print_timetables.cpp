// Timings of printing timetables: every staff member of the main demo faculty printed to PDF, one
// print document each, as "Multiple Timetables" does it with all staff selected.
#include "bench_print_timetables.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include "BenchDatabase.h"
#include "BenchMainWindow.h"
#include "common/SystemPrinter.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"
#include "platform/Connection.h"
#include "platform/PrinterSurface.h"
#include "printing/modPrint2.h"

namespace
{
// Collects the staff numbers of the rows that the condition from modMain::campusFacultyWhere
// selects, in ascending order; the list is empty when no row matches.
QStringList facultyStaff()
{
    QStringList numbers;
    RowSet rows = ModData::getRecordset("select Staff_Num from Staff" + modMain::campusFacultyWhere() +
                                        " order by Staff_Num");
    for (; !rows.eof(); rows.moveNext())
        numbers << rows.text("Staff_Num");
    return numbers;
}

// Makes one printTimetable call with category S for each staff number, in the list's order.
void printAll(const QStringList& staff)
{
    for (const QString& number : staff)
        modPrint2::printTimetable(QStringLiteral("S"), number);
}

void printStaff(benchmark::State& state, int size)
{
    BenchDatabase& db = BenchDatabase::ofSize(size);
    db.activate();
    BenchMainWindow::prepare();
    QTemporaryDir folder;
    // The PDF surface writes into the temporary folder and becomes the system printer, so each
    // print lands there; it is unset before the surface goes out of scope.
    PrinterSurface pdf(PrintTarget::choose(QStringLiteral("pdf"), folder.path()));
    setSystemPrinter(&pdf);
    const QStringList staff = facultyStaff();
    printAll(staff.mid(0, 1)); // titles inserted, connection open
    // Counting starts after the warm-up print of the first member, so that print's statements stay
    // out of the counter.
    const qint64 statements0 = Connection::statementsSent();
    for (auto _ : state) {
        printAll(staff);
        state.PauseTiming();
        // The PDF files are not part of what is timed to pile up.
        for (const QString& file : QDir(folder.path()).entryList(QDir::Files))
            QFile::remove(folder.filePath(file));
        state.ResumeTiming();
    }
    // Average statements per printed timetable: 4 members over 3 iterations sending 120 statements
    // give 120 / 12 = 10; qMax keeps an empty list from dividing by zero.
    state.counters["statements_per_item"] = double(Connection::statementsSent() - statements0) /
                                            double(qMax<qsizetype>(1, staff.size()) * state.iterations());
    setSystemPrinter(nullptr);
    BenchMainWindow::close();
    state.counters["items"] = double(staff.size());
    // As an invariant rate this is staff.size() / 1000 times iterations per second; inverted it
    // gives milliseconds per item: 40 members in 2 s give 2000 / 40 = 50.
    state.counters["ms_per_item"] =
        benchmark::Counter(double(staff.size()) / 1000.0,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["db_slots"] = db.slotCount();
}
} // namespace

void registerPrintBenchmarks(const char* db, int size)
{
    benchmark::RegisterBenchmark((std::string("print/all-staff/") + db).c_str(), printStaff, size)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(size == 1 ? 3 : 1);
}
