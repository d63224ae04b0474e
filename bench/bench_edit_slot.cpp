// The clash check of a candidate slot (two staff members, two groups and a room of the main demo
// faculty) and the save of a slot with the same members: new (each run stores one more slot) and
// as an update of one stored slot, alternating between two lengths so that part-time hours are
// trimmed.
#include "bench_edit_slot.h"

#include "BenchDatabase.h"
#include "common/LoginState.h"
#include "dataaccess/ModData.h"
#include "db/DemoData.h"
#include "editing/aModInsertSlot.h"

namespace
{

// The database of the case running.
BenchDatabase* s_db = nullptr;

// The plans of one call, printed once per case and database.
void explainOnce(const QString& title, int size, const std::function<void()>& run)
{
    s_db->explain(title + (size == DemoData::kMaxSize ? "/large" : "/demo"), run);
}

// The candidate of a database: its course, first staff members, groups and room, on Wednesday from
// the third to the fifth period.
SlotRecord candidateOf(const BenchDatabase& db)
{
    SlotRecord r;
    r.dayIndex = 2;
    r.startIndex = 2;
    r.endIndex = 5;
    r.weight = 1;
    r.instrType =
        ModData::getRecordset("select itType from aInstructionType order by itId limit 1").text("itType");
    for (const BenchDatabase::Item& item : db.composite()) {
        if (item.category == "L" && r.staffNums.size() < 2)
            r.staffNums << item.name;
        else if (item.category == "G" && r.grps.size() < 2)
            r.grps << item.name;
        else if (item.category == "R" && r.rooms.isEmpty())
            r.rooms << item.name;
        else if (item.category == "C")
            r.crsCode = item.name;
    }
    return r;
}

// Takes back, at the end of a case, the slots it stored with their links and part-time hours and
// the course groups it created, so that the cases after it find the database as generated.
class StoredSlotsTakenBack
{
public:
    StoredSlotsTakenBack()
        : m_slot(largest("SbjSlot_ID", "Slot_Sbj")), m_courseGroup(largest("cgId", "aCourseGroup"))
    {
    }
    ~StoredSlotsTakenBack()
    {
        const QString slot = QString::number(m_slot);
        const QString courseGroup = QString::number(m_courseGroup);
        for (const QString& statement :
             {"delete from Slot_Staff where SbjSlot_ID > " + slot,
              "delete from Slot_Grp where SbjSlot_ID > " + slot,
              "delete from Slot_Room where SbjSlot_ID > " + slot,
              "delete from aPTSlot where ptsSlotSbjId > " + slot,
              "delete from aCrsGrpSlotSbj where cgssSlotSbjId > " + slot + " or cgsscgId > " + courseGroup,
              "delete from aCrsGrpProg where cgpcgId > " + courseGroup,
              "delete from aCourseGroup where cgId > " + courseGroup,
              "delete from Slot_Sbj where SbjSlot_ID > " + slot})
            ModData::getRecordset(statement);
    }

private:
    static qint32 largest(const char* column, const char* table)
    {
        RowSet rows = ModData::getRecordset(QStringLiteral("select max(%1) as m from %2").arg(column, table));
        return rows.eof() || rows.isNull("m") ? 0 : rows.field("m").toInt();
    }
    qint32 m_slot;
    qint32 m_courseGroup;
};

// Logs in as the database's busy staff member and gives the candidate.
SlotRecord prepare(benchmark::State& state, int size)
{
    BenchDatabase& db = BenchDatabase::ofSize(size);
    s_db = &db;
    db.activate();
    gUserStaffId = db.staffMember().id;
    gSesi = 1;
    state.counters["db_slots"] = db.slotCount();
    return candidateOf(db);
}

void clashCheck(benchmark::State& state, int size)
{
    const SlotRecord candidate = prepare(state, size);
    QString item;
    QString kind;
    // Also opens the connection, as the running program has it open.
    aModInsertSlot::isSlotClash(candidate, item, kind);
    state.counters["conflicts"] = gConflictList.count();
    explainOnce("clash", size, [&] { aModInsertSlot::isSlotClash(candidate, item, kind); });
    BenchDatabase::countOne(state, [&] { aModInsertSlot::isSlotClash(candidate, item, kind); });
    for (auto _ : state)
        benchmark::DoNotOptimize(aModInsertSlot::isSlotClash(candidate, item, kind));
}

void saveNew(benchmark::State& state, int size)
{
    const SlotRecord candidate = prepare(state, size);
    const StoredSlotsTakenBack takeBack;
    SlotRecord r = candidate;
    // The first save creates the course groups; the timed ones find them.
    aModInsertSlot::doSaveSlot(r);
    explainOnce("save/new", size, [&] {
        r = candidate;
        aModInsertSlot::doSaveSlot(r);
    });
    BenchDatabase::countOne(state, [&] {
        r = candidate;
        aModInsertSlot::doSaveSlot(r);
    });
    for (auto _ : state) {
        r = candidate;
        aModInsertSlot::doSaveSlot(r);
    }
}

void saveUpdate(benchmark::State& state, int size)
{
    SlotRecord r = prepare(state, size);
    const StoredSlotsTakenBack takeBack;
    aModInsertSlot::doSaveSlot(r);
    const qint32 slotId = r.slotId;
    // The first staff member of the slot, whose part-time hours the updates trim.
    const qint32 staffId = ModData::getRecordset("select Staff_ID from Slot_Staff where SbjSlot_ID = " +
                                                 QString::number(slotId) + " order by sstNum limit 1")
                               .field("Staff_ID")
                               .toInt();
    // Every other update shortens the slot from 3 hours to 1 after marking hours 2 and 3 part-time.
    auto update = [&](int n) {
        r.endIndex = qint16(n % 2 == 0 ? 3 : 5);
        if (r.endIndex == 3)
            ModData::getRecordset(QString("insert into aPTSlot (ptsSlotSbjId, ptsStaffId, ptsSlotPos) values "
                                          "(%1, %2, 2), (%1, %2, 3)")
                                      .arg(slotId)
                                      .arg(staffId));
        aModInsertSlot::doSaveSlot(r);
    };
    int n = 0;
    explainOnce("save/update", size, [&] { update(n++); });
    BenchDatabase::countOne(state, [&] { update(n++); });
    for (auto _ : state)
        update(n++);
}

void registerCase(const std::string& name, void (*timing)(benchmark::State&, int), int size)
{
    benchmark::RegisterBenchmark(name.c_str(), timing, size)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

void registerEditCases()
{
    for (const auto& [db, size] : {std::pair{"demo", 1}, std::pair{"large", DemoData::kMaxSize}}) {
        registerCase(std::string("clash/five/") + db, clashCheck, size);
        registerCase(std::string("save/new/") + db, saveNew, size);
        registerCase(std::string("save/update/") + db, saveUpdate, size);
    }
}
