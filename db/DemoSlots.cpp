/*
 * Builds a demo timetable week for the two demo faculties and, from size 7 on, for generated
 * neighbouring faculties. Generator first deletes earlier demo slots and neighbour master data,
 * inserts fresh neighbours and reads every faculty's staff, groups, rooms and courses; then a
 * WeekPlanner per faculty fills the week, and one shared SlotWriter batches the slot rows.
 * WeekPlanner keeps bitsets of busy periods per group, staff member and room, tries times and
 * rooms in a fixed order and marks a slot busy before writing it. Nothing comes from the clock, so
 * equal sizes on equal prior data give the same slots.
 */
#include "db/DemoSlots.h"

#include <QHash>
#include <QStringList>
#include <QVector>
#include <bitset>

#include "db/BatchInsert.h"
#include "db/CentralDatabase.h"
#include "db/DemoData.h"
#include "db/DemoNames.h"
#include "platform/Connection.h"
#include "platform/QelError.h"

namespace
{

const QString kSource = QStringLiteral("DemoSlots");
// Seed of the neighbour staff names, so reruns give the same names.
constexpr quint64 kSeed = 90417;
constexpr int kBatch = 1000;

// Slots lie on the five working days; periods 0 to 9 (8 am to 6 pm) are tried first.
constexpr int kDays = 5;
// Each day has 14 period cells in the Week bitset, bit day * 14 + period, 70 bits in all; periods
// 10 to 13 are used only when no earlier start fits.
constexpr int kPeriods = 14;
constexpr int kDayPeriods = 10;
// Courses per pair of groups: pair p takes courses 5p to 5p + 4, wrapping round the faculty's
// course list.
constexpr int kCoursesPerPair = 5;
// How far the search for a free staff member or room goes before it gives up.
constexpr int kTries = 6;
constexpr int kRoomTries = 24;

// Shape of a neighbouring faculty.
constexpr int kNeighbourStaff = 80;
constexpr int kNeighbourGroups = 70;
constexpr int kNeighbourRooms = 40;
constexpr int kNeighbourCourses = 60;
// Faculty numbers 1 to 8 on a campus, the campus number going up by one every eight neighbours.
constexpr int kNeighboursPerCampus = 8;
// One neighbouring faculty per seven steps of size: size 20 gives two.
constexpr int kSizesPerNeighbour = 7;

// Creation and change time of the demo slots, in the server's text form.
const char* const kSlotDate = "Sep  5 2016  9:00AM";

using Week = std::bitset<kDays * kPeriods>;

struct Teacher {
    int id;
    bool partTime;
};

struct RoomRef {
    int id;
    char kind; // 'D' lecture hall, 'B' lecture room, 'M' laboratory
};

// creator is the staff id recorded as creating and modifying user of the faculty's slots; it is
// kept out of staff, which holds only teachers.
struct FacultyData {
    int campus = 0;
    int faculty = 0;
    int creator = 0;
    QVector<Teacher> staff;
    QVector<int> groups;
    QVector<RoomRef> rooms;
    QVector<int> courses;
};

// A slot being placed: day 0 to 4, start a period from 0 to 13, length in periods; weeks runs
// parallel to staff.
struct SlotPlan {
    int course = 0;
    int day = 0;
    int start = 0;
    int length = 1;
    char type = 'S';
    double weight = 1;
    QVector<int> groups;
    QVector<int> staff; // indexes into FacultyData::staff
    QStringList weeks;  // sstNoOfWeek of each staff member
    int room = 0;       // 0: no room
};

// Example: day 2, start 3, length 2 sets bits 31 and 32.
Week cells(int day, int start, int length)
{
    Week w;
    for (int p = start; p < start + length; ++p)
        w.set(day * kPeriods + p);
    return w;
}

char roomKind(const QString& name)
{
    if (name.startsWith(QLatin1String("DK")))
        return 'D';
    if (name.startsWith(QLatin1String("MK")))
        return 'M';
    return 'B';
}

// Writes planned slots with their staff, groups, rooms and part-time hours.
class SlotWriter
{
public:
    // Slot and staff ids continue from the tables' current maximum, read after the old demo rows
    // are deleted, and the instruction type letters are mapped to ids before any slot is written.
    SlotWriter(Connection& c, const InstallationSettings& s)
        : m_c(c), m_s(s), m_slots(c, tt("Slot_Sbj"),
                                  {"SbjSlot_ID", "Sbj_ID", "DayIndex", "StartIndex", "EndIndex", "Status",
                                   "ssWeight", "ssitId", "ssusIdcreate", "ssusIdModified", "ssDatecreate",
                                   "ssDateModified", "sesi", "campus", "faculty"},
                                  kBatch),
          m_staff(c, tt("Slot_Staff"), {"sstId", "SbjSlot_ID", "Staff_ID", "sstNoOfWeek"}, kBatch),
          m_groups(c, tt("Slot_Grp"), {"SbjSlot_ID", "Grp_ID"}, kBatch),
          m_rooms(c, tt("Slot_Room"), {"SbjSlot_ID", "Room_ID"}, kBatch),
          m_partTime(c, tt("aPTSlot"), {"ptsSlotSbjId", "ptsStaffId", "ptsSlotPos"}, kBatch)
    {
        m_nextSlot = scalar("SELECT COALESCE(MAX(SbjSlot_ID), 0) + 1 FROM " + tt("Slot_Sbj"));
        // sstId is written as text, so the maximum is taken on its numeric value: "10" then beats
        // "9".
        m_nextSst = scalar("SELECT COALESCE(MAX(CAST(sstId AS UNSIGNED)), 0) + 1 FROM " + tt("Slot_Staff"));
        RowSet types =
            c.executeNative("SELECT itType, itId FROM " + tt("aInstructionType") + " ORDER BY itId");
        for (; !types.eof(); types.moveNext()) {
            const QString type = types.text(QStringLiteral("itType")).trimmed();
            // Only one-letter types count, and with ids read in ascending order the lowest id of
            // each letter wins.
            if (type.size() == 1 && !m_types.contains(type[0].toLatin1()))
                m_types.insert(type[0].toLatin1(), types.field(QStringLiteral("itId")).toInt());
        }
        // Fails before any slot is written when a letter the planner uses has no type, so the type
        // lookup in write() always finds one.
        for (char type : {'S', 'T', 'A', 'P'})
            if (!m_types.contains(type))
                throw QelError(
                    -1, QStringLiteral("The demo slots need the instruction type %1.").arg(QChar(type)),
                    kSource);
    }

    QString tt(const char* table) const { return '`' + m_s.timetableDb + "`." + table; }

    int scalar(const QString& sql)
    {
        RowSet rows = m_c.executeNative(sql);
        return rows.eof() ? 0 : rows.field(0).toInt();
    }

    void write(const FacultyData& f, const SlotPlan& p)
    {
        const int id = m_nextSlot++;
        // EndIndex is exclusive: a two-period slot from period 3 gets 3 and 5.
        m_slots.add({id, p.course, p.day, p.start, p.start + p.length, 0, p.weight, m_types.value(p.type),
                     f.creator, f.creator, kSlotDate, kSlotDate, m_s.sesi, f.campus, f.faculty});
        for (int i = 0; i < p.staff.size(); ++i) {
            const Teacher& t = f.staff[p.staff[i]];
            m_staff.add({QString::number(m_nextSst++), id, t.id, p.weeks[i]});
            if (!t.partTime)
                continue;
            // Of a part-time member's slots, one in three is taught part-time in full, one in three
            // for its first hour only.
            const int turn = m_partTimeLinks++ % 3;
            const int hours = turn == 0 ? p.length : (turn == 1 && p.length > 1 ? 1 : 0);
            for (int pos = 1; pos <= hours; ++pos)
                m_partTime.add({id, t.id, pos});
        }
        for (int g : p.groups)
            m_groups.add({id, g});
        if (p.room != 0)
            m_rooms.add({id, p.room});
    }

    // Sends the rows still held in the five batches; the generator calls it once, after every
    // faculty is planned.
    void flush()
    {
        m_slots.flush();
        m_staff.flush();
        m_groups.flush();
        m_rooms.flush();
        m_partTime.flush();
    }

private:
    Connection& m_c;
    const InstallationSettings& m_s;
    BatchInsert m_slots, m_staff, m_groups, m_rooms, m_partTime;
    QHash<char, int> m_types;
    int m_nextSlot = 1;
    int m_nextSst = 1;
    int m_partTimeLinks = 0;
};

// The week of one faculty: groups in pairs, each pair with five courses.
class WeekPlanner
{
public:
    // Rounds 0 and 1 add every teacher, rounds 2 to 6 only those whose index is a multiple of 8,
    // so these appear 7 times and the rest twice. With 16 teachers the wheel holds 42 entries.
    WeekPlanner(const FacultyData& f, SlotWriter& w) : m_f(f), m_w(w)
    {
        // Every eighth teacher comes up 3.5 times as often as the others: they carry about 30 slots.
        for (int round = 0; round < 7; ++round)
            for (int t = 0; t < f.staff.size(); ++t)
                if (t % 8 == 0 || round < 2)
                    m_wheel << t;
        // Each room is listed under its kind and under '*', the list freeRoom falls back to.
        for (int r = 0; r < f.rooms.size(); ++r) {
            m_roomsByKind[f.rooms[r].kind] << r;
            m_roomsByKind['*'] << r;
        }
    }

    void run()
    {
        // Returning here keeps nextTeacher off an empty wheel and the course index off a modulo by
        // zero.
        if (m_f.staff.isEmpty() || m_f.groups.isEmpty() || m_f.courses.isEmpty())
            return;
        // Groups go in pairs 0 and 1, 2 and 3, and so on; with five groups the third pair holds
        // group 4 alone.
        for (int pair = 0; 2 * pair < m_f.groups.size(); ++pair)
            planPair(pair);
    }

private:
    void planPair(int pair)
    {
        QVector<int> groups = {m_f.groups[2 * pair]};
        if (2 * pair + 1 < m_f.groups.size())
            groups << m_f.groups[2 * pair + 1];
        QVector<int> courses;
        for (int j = 0; j < kCoursesPerPair; ++j) {
            // With three courses every pair gets all three, the repeats of the wrap dropped.
            const int course = m_f.courses[(pair * kCoursesPerPair + j) % m_f.courses.size()];
            if (!courses.contains(course))
                courses << course;
        }
        SlotPlan firstLecture;
        bool haveLecture = false;
        for (int j = 0; j < courses.size(); ++j) {
            const int lecturer = nextTeacher();
            // Lectures: both groups, the same lecturer in every session.
            const QVector<int> sessions = j % 3 == 2 ? QVector<int>{3} : QVector<int>{2, 1};
            for (int k = 0; k < sessions.size(); ++k) {
                SlotPlan p = plan(courses[j], sessions[k], 'S', groups.size() == 2 ? 1.5 : 1.0, groups);
                // The first lecture placed is kept for the project below, which overlaps it.
                if (placeWithStaff(p, {lecturer}, (pair + j + 2 * k) % kDays, 'D')) {
                    if (!haveLecture)
                        firstLecture = p;
                    haveLecture = true;
                }
            }
            for (int g = 0; g < groups.size(); ++g) {
                // Tutorials: one group each, every other course by its lecturer.
                SlotPlan tutorial = plan(courses[j], 1, 'T', 1.0, {groups[g]});
                placeWithStaff(tutorial, {j % 2 == 0 ? lecturer : nextTeacher()}, (pair + j + 1 + g) % kDays,
                               'B');
                // Labs follow only odd j (1 or 3), three periods long for j of 3.
                if (j % 2 == 0)
                    continue;
                // Laboratories: the lecturer and a second teacher, who may teach only some weeks.
                SlotPlan lab = plan(courses[j], j == 3 ? 3 : 2, 'A', 0.5, {groups[g]});
                // The second teacher of every fourth lab gets weeks "7", of the lab two after it
                // "10", of the others "FULL"; the lecturer always gets "FULL".
                const int turn = m_labs++ % 4;
                const QString weeks =
                    turn == 0 ? QStringLiteral("7") : (turn == 2 ? QStringLiteral("10") : "FULL");
                placeWithStaff(lab, {lecturer, -1}, (pair + j + 3 + g) % kDays, 'M', weeks);
            }
        }
        // Every fourth pair: a project of the first group that overlaps its first lecture.
        if (pair % 4 == 1 && haveLecture)
            placeOverlap(firstLecture, groups.first());
    }

    SlotPlan plan(int course, int length, char type, double weight, const QVector<int>& groups) const
    {
        SlotPlan p;
        p.course = course;
        p.length = length;
        p.type = type;
        p.weight = weight;
        p.groups = groups;
        return p;
    }

    int nextTeacher()
    {
        // Cycles through the wheel, which must not be empty.
        const int t = m_wheel[m_wheelPos];
        m_wheelPos = (m_wheelPos + 1) % m_wheel.size();
        return t;
    }

    // staff: teacher indexes, -1 for one drawn from the wheel. When the first choice finds no free
    // time, the drawn teacher (or, for a single teacher, the teacher) is drawn again a few times.
    bool placeWithStaff(SlotPlan& p, QVector<int> staff, int preferDay, char kind,
                        const QString& lastWeeks = QStringLiteral("FULL"))
    {
        // drawn is the position of -1, or the last entry. For {lecturer} the first attempt keeps
        // that teacher and later attempts replace it with drawn ones; for {lecturer, -1} the
        // second entry is drawn on every attempt.
        const int drawn = staff.indexOf(-1) >= 0 ? staff.indexOf(-1) : int(staff.size()) - 1;
        for (int attempt = 0; attempt < kTries; ++attempt) {
            if (staff[drawn] == -1 || attempt > 0) {
                int t = nextTeacher();
                // A drawn teacher already on the slot is drawn once more, but only when the
                // faculty has more staff than the slot needs.
                if (staff.count(t) > 0 && m_f.staff.size() > staff.size())
                    t = nextTeacher();
                staff[drawn] = t;
            }
            p.staff = staff;
            p.weeks = QStringList();
            for (int i = 0; i < staff.size(); ++i)
                p.weeks << (i == staff.size() - 1 && staff.size() > 1 ? lastWeeks : QStringLiteral("FULL"));
            // place also succeeds without a room, so false comes only when no attempt found a free
            // time at all.
            if (place(p, preferDay, kind)) {
                commit(p);
                return true;
            }
        }
        return false;
    }

    Week busyOf(const SlotPlan& p) const
    {
        // Rooms are not part of this: freeRoom checks them per start.
        Week busy;
        for (int g : p.groups)
            busy |= m_groupBusy.value(g);
        for (int t : p.staff)
            busy |= m_staffBusy.value(m_f.staff[t].id);
        return busy;
    }

    // The first free time from the preferred day on, with a free room of the kind (or any free room);
    // without any free room, the first free time and no room.
    bool place(SlotPlan& p, int preferDay, char kind)
    {
        const Week busy = busyOf(p);
        bool haveFallback = false;
        SlotPlan fallback = p;
        // starts counts every start that fits in 14 periods, dayStarts those that end by period
        // 10; the latter are rotated by m_offset. For length 2 and offset 4 the order is 4, 5, 6,
        // 7, 8, 0, 1, 2, 3, then 9 to 12.
        const int starts = kPeriods - p.length + 1;
        const int dayStarts = std::max(1, kDayPeriods - p.length + 1);
        for (int d = 0; d < kDays; ++d) {
            // Days are tried from the preferred one, wrapping from day 4 to day 0.
            const int day = (preferDay + d) % kDays;
            for (int s = 0; s < starts; ++s) {
                const int start = s < dayStarts ? (s + m_offset) % dayStarts : s;
                const Week want = cells(day, start, p.length);
                if ((busy & want).any())
                    continue;
                p.day = day;
                p.start = start;
                p.room = freeRoom(kind, want);
                if (p.room == 0)
                    p.room = freeRoom('*', want);
                if (p.room != 0) {
                    // The offset moves only when a slot gets a room, so the next search starts one
                    // period later.
                    m_offset = (m_offset + 1) % kDayPeriods;
                    return true;
                }
                // The first free time without any free room is kept in case no time has one; such
                // a slot gets no Slot_Room row.
                if (!haveFallback) {
                    fallback = p;
                    haveFallback = true;
                }
            }
        }
        if (haveFallback)
            p = fallback;
        return haveFallback;
    }

    int freeRoom(char kind, const Week& want)
    {
        // A kind with no rooms gives an empty list, the loop below does not run and 0 is returned
        // without a modulo by zero.
        const QVector<int> rooms = m_roomsByKind.value(kind);
        int& cursor = m_roomCursor[kind];
        // At most 24 rooms from the kind's cursor are checked, and choosing one moves the cursor
        // just past it, so rooms are used in turn. With 40 rooms and cursor 38, rooms 38, 39, 0
        // and on are checked, and taking 0 sets the cursor to 1.
        for (int i = 0; i < std::min(int(rooms.size()), kRoomTries); ++i) {
            const int r = rooms[(cursor + i) % rooms.size()];
            if ((m_roomBusy.value(m_f.rooms[r].id) & want).none()) {
                cursor = (cursor + i + 1) % rooms.size();
                return m_f.rooms[r].id;
            }
        }
        return 0;
    }

    void commit(const SlotPlan& p)
    {
        // Busy times are marked before the slot is written, so every later placement in this
        // faculty sees it.
        const Week w = cells(p.day, p.start, p.length);
        for (int g : p.groups)
            m_groupBusy[g] |= w;
        for (int t : p.staff)
            m_staffBusy[m_f.staff[t].id] |= w;
        if (p.room != 0)
            m_roomBusy[p.room] |= w;
        m_w.write(m_f, p);
    }

    // A two-hour project without a room, one period after the lecture starts, by a teacher free then.
    void placeOverlap(const SlotPlan& lecture, int group)
    {
        // Only the teacher's busy time is checked: the group shares periods with the lecture and
        // no room is set. After six busy teachers no project is written.
        SlotPlan p = plan(lecture.course, 2, 'P', 1.0, {group});
        p.day = lecture.day;
        // A lecture from period 3 gives a project in periods 4 and 5; the min keeps it inside
        // period 13.
        p.start = std::min(lecture.start + 1, kPeriods - p.length);
        const Week want = cells(p.day, p.start, p.length);
        for (int attempt = 0; attempt < kTries; ++attempt) {
            const int t = nextTeacher();
            if ((m_staffBusy.value(m_f.staff[t].id) & want).any())
                continue;
            p.staff = {t};
            p.weeks = QStringList{QStringLiteral("FULL")};
            commit(p);
            return;
        }
    }

    const FacultyData& m_f;
    SlotWriter& m_w;
    QVector<int> m_wheel;
    int m_wheelPos = 0;
    int m_offset = 0;
    int m_labs = 0;
    QHash<char, QVector<int>> m_roomsByKind;
    QHash<char, int> m_roomCursor;
    QHash<int, Week> m_staffBusy, m_groupBusy, m_roomBusy;
};

class Generator
{
public:
    Generator(Connection& c, const InstallationSettings& s, int size) : m_c(c), m_s(s), m_size(size) {}

    void run()
    {
        // Runs before any reading, so the neighbours are created afresh and slot ids start after
        // the rows that remain.
        clearOldRows();
        // Courses of the demo faculties are found by code: EC, a letter and three digits, or CSC
        // or MAT and three digits.
        QVector<FacultyData> faculties = {
            demoFaculty(DemoData::kMainCampus, DemoData::kCivilFaculty, QStringLiteral("^EC[A-Z][0-9]{3}$")),
            demoFaculty(DemoData::kMainCampus, DemoData::kComputingFaculty,
                        QStringLiteral("^(CSC|MAT)[0-9]{3}$")),
        };
        faculties << neighbours();
        // One writer for all faculties, so slot ids and the part-time turn run on from faculty to
        // faculty.
        SlotWriter writer(m_c, m_s);
        for (const FacultyData& f : std::as_const(faculties))
            WeekPlanner(f, writer).run();
        writer.flush();
    }

private:
    QString tt(const char* table) const { return '`' + m_s.timetableDb + "`." + table; }
    QString ref(const char* table) const { return '`' + m_s.referenceDb + "`." + table; }

    int scalar(const QString& sql)
    {
        RowSet rows = m_c.executeNative(sql);
        return rows.eof() ? 0 : rows.field(0).toInt();
    }

    // Slots of the demo and neighbouring faculties with every row that hangs on them, and the
    // neighbours' master data.
    void clearOldRows()
    {
        // Multi-table deletes name every table in full: the root connection has no default database.
        const QString slotTable = tt("Slot_Sbj");
        // The condition names the slot table so it also works inside the joins below; campus from
        // kNeighbourCampus upward covers every neighbour.
        const QString owners =
            QStringLiteral("(%1.campus = %2 AND %1.faculty IN (%3, %4)) OR %1.campus >= %5")
                .arg(slotTable)
                .arg(DemoData::kMainCampus)
                .arg(DemoData::kCivilFaculty)
                .arg(DemoData::kComputingFaculty)
                .arg(DemoSlots::kNeighbourCampus);
        // The linked rows go first: their join needs the slot rows to tell whose they are.
        const QList<QPair<const char*, const char*>> links = {{"Slot_Staff", "SbjSlot_ID"},
                                                              {"Slot_Grp", "SbjSlot_ID"},
                                                              {"Slot_Room", "SbjSlot_ID"},
                                                              {"aPTSlot", "ptsSlotSbjId"},
                                                              {"aCrsGrpSlotSbj", "cgssSlotSbjId"}};
        for (const auto& [table, column] : links)
            m_c.executeNative(QStringLiteral("DELETE %1 FROM %1 JOIN %2 ON %2.SbjSlot_ID = %1.%3 WHERE %4")
                                  .arg(tt(table), slotTable, QString::fromLatin1(column), owners));
        m_c.executeNative("DELETE FROM " + slotTable + " WHERE " + owners);
        for (const char* table : {"Staff", "Grp", "Room"})
            m_c.executeNative(QStringLiteral("DELETE FROM %1 WHERE campus >= %2")
                                  .arg(tt(table))
                                  .arg(DemoSlots::kNeighbourCampus));
        // The binary cast makes the match case-sensitive; ZQ and four digits are the codes
        // neighbours() gives.
        m_c.executeNative("DELETE FROM " + ref("subject") +
                          " WHERE CAST(Sbj_Code AS binary) REGEXP '^ZQ[0-9]{4}$'");
    }

    QVector<int> ids(const QString& sql)
    {
        QVector<int> out;
        for (RowSet rows = m_c.executeNative(sql); !rows.eof(); rows.moveNext())
            out << rows.field(0).toInt();
        return out;
    }

    QString ownerFilter(int campus, int faculty) const
    {
        return QStringLiteral(" WHERE campus = %1 AND faculty = %2").arg(campus).arg(faculty);
    }

    // Master data of a faculty as DemoData (or the neighbours' step) wrote it; the demo user is the
    // creator of the slots and teaches none.
    FacultyData readFaculty(int campus, int faculty)
    {
        FacultyData f;
        f.campus = campus;
        f.faculty = faculty;
        RowSet staff = m_c.executeNative("SELECT Staff_ID, Staff_Num, Status FROM " + tt("Staff") +
                                         ownerFilter(campus, faculty) + " ORDER BY Staff_ID");
        for (; !staff.eof(); staff.moveNext()) {
            const int id = staff.field(0).toInt();
            // The demo user, matched without regard to case, becomes the creator and teaches
            // nothing.
            if (staff.text(QStringLiteral("Staff_Num")).compare(m_s.demoUser, Qt::CaseInsensitive) == 0) {
                f.creator = id;
                continue;
            }
            f.staff << Teacher{id, staff.text(QStringLiteral("Status")) == QLatin1String("Part Time")};
        }
        // Without a demo user the first staff member is the creator and still teaches.
        if (f.creator == 0 && !f.staff.isEmpty())
            f.creator = f.staff.first().id;
        f.groups = ids("SELECT Grp_ID FROM " + tt("Grp") + ownerFilter(campus, faculty) + " ORDER BY Grp_ID");
        RowSet rooms = m_c.executeNative("SELECT Room_ID, Room FROM " + tt("Room") +
                                         ownerFilter(campus, faculty) + " ORDER BY Room_ID");
        for (; !rooms.eof(); rooms.moveNext())
            f.rooms << RoomRef{rooms.field(0).toInt(), roomKind(rooms.text(QStringLiteral("Room")))};
        return f;
    }

    FacultyData demoFaculty(int campus, int faculty, const QString& coursePattern)
    {
        FacultyData f = readFaculty(campus, faculty);
        f.courses = ids("SELECT Sbj_ID FROM " + ref("subject") + " WHERE CAST(Sbj_Code AS binary) REGEXP " +
                        BatchInsert::literal(coursePattern) + " ORDER BY Sbj_ID");
        return f;
    }

    // Faculties of other campuses in the same timetable database, eight to a campus.
    QVector<FacultyData> neighbours()
    {
        // Zero below size 7, and then nothing is inserted.
        const int count = DemoSlots::neighbourFaculties(m_size);
        if (count == 0)
            return {};
        DemoNames names(kSeed);
        BatchInsert staff(m_c, tt("Staff"),
                          {"Staff_Num", "Name", "Staff_No", "Status", "FacBranch", "stfDepartmentCode",
                           "stfPrivilege", "stfUserGrp", "stfJobCategory", "campus", "faculty"},
                          kBatch);
        BatchInsert groups(m_c, tt("Grp"), {"Grp", "Description", "campus", "faculty"}, kBatch);
        BatchInsert rooms(m_c, tt("Room"), {"Room", "Capacity", "Description", "campus", "faculty"}, kBatch);
        BatchInsert courses(
            m_c, ref("subject"),
            {"Sbj_ID", "Sbj_Code", "Sbj_Name", "Crd_Hrs", "crsstfId", "crsOpenForReg", "status"}, kBatch);
        const int firstCourse = scalar("SELECT COALESCE(MAX(Sbj_ID), 0) + 1 FROM " + ref("subject"));
        QVector<FacultyData> out;
        for (int n = 0; n < count; ++n) {
            // Example: n of 9 gives campus kNeighbourCampus + 1, faculty 2 and code "N010".
            const int campus = DemoSlots::kNeighbourCampus + n / kNeighboursPerCampus;
            const int faculty = 1 + n % kNeighboursPerCampus;
            const QString code = QStringLiteral("N%1").arg(n + 1, 3, 10, QLatin1Char('0'));
            for (int i = 0; i < kNeighbourStaff; ++i) {
                const DemoNames::Person person = names.next();
                // Staff numbers are the code and four digits ("N0010001"); every fourth member is
                // part-time.
                staff.add({person.shortName, person.name,
                           QStringLiteral("%1%2").arg(code).arg(i + 1, 4, 10, QChar('0')),
                           i % 4 == 3 ? QStringLiteral("Part Time") : QStringLiteral("Full Time"), code, code,
                           0, code, "AKADEMIK", campus, faculty});
            }
            for (int i = 0; i < kNeighbourGroups; ++i)
                groups.add({QStringLiteral("%1-%2%3").arg(code).arg(1 + i / 2).arg(QChar('A' + i % 2)),
                            QStringLiteral("Kumpulan %1").arg(i + 1), campus, faculty});
            for (int i = 0; i < kNeighbourRooms; ++i) {
                // Of the 40 rooms, 5 are DK halls of 150 seats (i of 0, 8 up to 32), 10 are MK
                // labs and 25 BK rooms, named like "DKN001-1".
                const char* prefix = i % 8 == 0 ? "DK" : (i % 4 == 3 ? "MK" : "BK");
                rooms.add({QStringLiteral("%1%2-%3").arg(QLatin1String(prefix), code).arg(i + 1),
                           i % 8 == 0 ? 150 : 40, QStringLiteral("Bilik %1").arg(i + 1), campus, faculty});
            }
            FacultyData f;
            f.campus = campus;
            f.faculty = faculty;
            for (int i = 0; i < kNeighbourCourses; ++i) {
                // Course ids follow the highest Sbj_ID read above, and codes run from ZQ0001
                // upward across all neighbours.
                const int id = firstCourse + n * kNeighbourCourses + i;
                courses.add({id, QStringLiteral("ZQ%1").arg(n * kNeighbourCourses + i + 1, 4, 10, QChar('0')),
                             QStringLiteral("Kursus %1").arg(i + 1), 3, 0, 1, "APPROVED"});
                f.courses << id;
            }
            out << f;
        }
        // Flushed before reading back, since readFaculty needs the staff, group and room ids the
        // inserts left to the database.
        staff.flush();
        groups.flush();
        rooms.flush();
        courses.flush();
        for (FacultyData& f : out) {
            const QVector<int> courseIds = f.courses;
            // readFaculty replaces the whole faculty but reads no courses, so the course ids are
            // carried over.
            f = readFaculty(f.campus, f.faculty);
            f.courses = courseIds;
        }
        return out;
    }

    Connection& m_c;
    const InstallationSettings& m_s;
    int m_size;
};

} // namespace

int DemoSlots::neighbourFaculties(int size)
{
    return size / kSizesPerNeighbour;
}

void DemoSlots::refreshStatistics(Connection& root, const InstallationSettings& s)
{
    // The names are checked before they are spliced into the statement.
    for (const QString& name : {s.referenceDb, s.timetableDb})
        CentralDatabase::checkDatabaseName(name);
    QStringList tables;
    for (const char* table :
         {"Slot_Sbj", "Slot_Staff", "Slot_Grp", "Slot_Room", "aPTSlot", "Staff", "Grp", "Room"})
        tables << '`' + s.timetableDb + "`." + table;
    tables << '`' + s.referenceDb + "`.subject";
    root.executeNative("ANALYZE TABLE " + tables.join(", "));
}

void DemoSlots::generate(Connection& root, const InstallationSettings& s, int size)
{
    // The size is checked first, then the database names, before any row is touched.
    if (size < 1 || size > DemoData::kMaxSize)
        throw QelError(-1, QStringLiteral("The demo size must be between 1 and %1.").arg(DemoData::kMaxSize),
                       kSource);
    for (const QString& name : {s.referenceDb, s.timetableDb})
        CentralDatabase::checkDatabaseName(name);
    Generator(root, s, size).run();
}
