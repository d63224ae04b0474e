/*
 * Builds a demo institution on the server inside one transaction. Central faculty, department,
 * settings, catalogue and message rows go to the reference and catalogue databases, along with
 * shared instruction types and programs. Each planned faculty then gets its settings, periods,
 * staff, rooms, groups and courses in the timetable database. The Generator first deletes what an
 * earlier run left, so generating again replaces the demo rows instead of adding to them.
 * generate() validates the options, then runs the Generator, DemoSlots and DemoCourseGroups in
 * that order. raiseAcceptedVersion() and initialPasswordHolds() can also be called alone against
 * an existing installation.
 */
#include "db/DemoData.h"

#include <QStringList>
#include <QVector>
#include <iterator>

#include "common/ClientVersion.h"
#include "common/PasswordHash.h"
#include "db/BatchInsert.h"
#include "db/CentralDatabase.h"
#include "db/DemoCourseGroups.h"
#include "db/DemoNames.h"
#include "db/DemoSlots.h"
#include "platform/Connection.h"
#include "platform/QelError.h"

namespace
{

const QString kSource = QStringLiteral("DemoData");
// Department of permanent staff filed under no faculty.
constexpr const char* kStructuresDepartment = "JKS01";
// A faculty with at least this many teaching staff gets central records that differ from its own.
constexpr int kDivergingStaff = 8;
// The same seed is handed to DemoNames on every run.
constexpr quint64 kSeed = 20164;

// The faculties and branches of the institution. A negative faculty id is stored as NULL.
struct FacultyRow {
    // The afaculty faId; the messages address faculties by these ids.
    int id;
    const char* code;
    const char* description;
    int campus;
    // The faculty number within its campus. The value -1 becomes NULL in afaculty, while 0 is
    // stored as 0.
    int faculty;
    const char* facultyCode;
    const char* department;
    int allowTransfer;
    int groupUpdate;
};

// clearOldRows() deletes the central faculty rows and staff of every code and department listed
// here before faculties() inserts them again.
const FacultyRow kFaculties[] = {
    {1, "EC", "Fakulti Kejuruteraan Awam", DemoData::kMainCampus, DemoData::kCivilFaculty, "EC", "JKA01", 1,
     1},
    {2, "CS", "Fakulti Sains Komputer dan Matematik", DemoData::kMainCampus, DemoData::kComputingFaculty,
     "CS", "JSK01", 1, 1},
    {3, "BM", "Fakulti Pengurusan Perniagaan", DemoData::kMainCampus, 3, "BM", "JPP01", 1, 0},
    {4, "PPEC", "Kejuruteraan Awam, Kampus Pulau Pinang", DemoData::kBranchCampus, DemoData::kCivilFaculty,
     "PP", "PKA01", 1, 0},
    {5, "PPCS", "Sains Komputer, Kampus Pulau Pinang", DemoData::kBranchCampus, DemoData::kComputingFaculty,
     "PP", "PSK01", 0, 0},
    // The central academic office and the registration system: listed at login, left out elsewhere.
    {6, "Yem", "Pejabat Akademik Pusat", DemoData::kMainCampus, -1, "YM", "PAP01", 0, 0},
    {7, "Ombrel", "Sistem Pendaftaran Kursus Ombrel", DemoData::kMainCampus, 0, "OM", "SPK01", 0, 0},
};

struct Program {
    const char* code;
    const char* description;
    const char* faculty;
};

const Program kPrograms[] = {
    {"EC110", "Diploma Kejuruteraan Awam", "EC"},
    {"EC220", "Ijazah Sarjana Muda Kejuruteraan Awam (Kepujian)", "EC"},
    {"EC221", "Ijazah Sarjana Muda Kejuruteraan Awam dan Alam Sekitar (Kepujian)", "EC"},
    {"CS110", "Diploma Sains Komputer", "CS"},
    {"CS230", "Ijazah Sarjana Muda Sains Komputer (Kepujian)", "CS"},
};

struct InstructionType {
    const char* type;
    const char* description;
};

const InstructionType kInstructionTypes[] = {
    {"S", "Syarahan"},
    {"T", "Tutorial"},
    {"A", "Amali"},
    {"P", "Projek"},
};

// Course areas: a code prefix and the names of its courses.
struct CourseArea {
    const char* prefix;
    QVector<const char*> topics;
};

// The hour labels of the 14 periods, from 8 in the morning.
const char* const kHourNames[] = {"8.00", "9.00", "10.00", "11.00", "12.00", "1.00", "2.00",
                                  "3.00", "4.00", "5.00",  "6.00",  "7.00",  "8.00", "9.00"};
// Suffixes for repeated course names, taken from index 1 onward, because series 0 gets no suffix.
const char* const kRoman[] = {"I", "II", "III", "IV"};

// Central messages: id, title, text, display seconds, creation date and the faculty rows (afaculty
// faId) they are addressed to.
struct Message {
    int id;
    const char* title;
    const char* text;
    int seconds;
    const char* created;
    // afaculty faId values, matching the id column of kFaculties.
    QVector<int> faculties;
};

const Message kMessages[] = {
    {1,
     "Selamat datang ke QEL",
     "Jadual waktu semester September 2016 - Januari 2017 kini dibuka untuk dikemaskini oleh fakulti.",
     5,
     "2016-08-01",
     {1, 2, 3, 4, 5}},
    {2,
     "Tarikh akhir kemaskini jadual waktu",
     "Semua slot hendaklah dikemaskini sebelum 19 Ogos 2016. Selepas tarikh tersebut jadual waktu akan "
     "dipindahkan ke sistem pendaftaran kursus.",
     8,
     "2016-08-05",
     {1, 2}},
    {3,
     "Bilik makmal baharu",
     "Makmal Hidraulik di Aras 2 boleh digunakan mulai minggu ketiga semester.",
     5,
     "2016-08-10",
     {1}},
    {4,
     "Penyelenggaraan pelayan",
     "Pelayan pangkalan data akan diselenggara pada 20 Ogos 2016 dari jam 8.00 malam hingga 11.00 malam.",
     6,
     "2016-08-12",
     {1, 2, 4}},
};

// What one demo faculty gets in the shared timetable database.
struct FacultyPlan {
    const char* code;
    int campus;
    int faculty;
    const char* name;
    const char* department;
    const char* dayStart;
    const char* withinGroup;
    const char* allowUpdateLevel;
    QStringList programs;
    QVector<CourseArea> areas;
    // The faculty's staff numbers start one above this base.
    int staffNumberBase;
    // The count of teaching staff; staff() adds the administrator row on top of it.
    int staff;
    int rooms;
    int groups;
    int courses;
};

// The ids of a faculty's master data, for the slots that a later step builds on them.
struct FacultyIds {
    QVector<int> staff;
    QVector<int> rooms;
    QVector<int> groups;
    QVector<int> courses;
};

// Gives the text as a quoted SQL literal with apostrophes doubled, for building WHERE clauses.
QString quoted(const QString& text)
{
    return BatchInsert::literal(text);
}

class Generator
{
public:
    Generator(Connection& c, const InstallationSettings& s, const DemoOptions& o)
        : m_c(c), m_s(s), m_o(o), m_names(kSeed)
    {
    }

    void run()
    {
        const QVector<FacultyPlan> plans = facultyPlans();
        // The plans drive both the clearing and the per-faculty inserts, so they are built once
        // here.
        clearOldRows(plans);
        faculties();
        centralSettings();
        catalogue();
        instructionTypes();
        programs();
        messages();
        for (const FacultyPlan& plan : plans) {
            FacultyIds ids = faculty(plan);
            // Slots of the faculty come here once slot storage exists; they use ids.
            Q_UNUSED(ids);
        }
    }

private:
    QString ref(const char* table) const { return '`' + m_s.referenceDb + "`." + table; }
    QString tt(const char* table) const { return '`' + m_s.timetableDb + "`." + table; }
    QString cat(const char* table) const { return '`' + m_s.catalogueDb + "`." + table; }

    int scalar(const QString& sql)
    {
        RowSet rows = m_c.executeNative(sql);
        // When no row comes back the result is 0. The COUNT and COALESCE queries used here always
        // return one row anyway.
        return rows.eof() ? 0 : rows.field(0).toInt();
    }

    QVector<FacultyPlan> facultyPlans() const
    {
        // The civil faculty grows with the size option: size 2 gives 16 staff, 16 rooms, 12 groups
        // and 20 courses. The computing faculty stays at 3, 2, 2 and 4.
        const int k = m_o.size;
        QVector<CourseArea> civil = {
            {"ECW", {"Mekanik Bendalir", "Hidraulik", "Kejuruteraan Sumber Air", "Hidrologi"}},
            {"ECS", {"Analisis Struktur", "Rekabentuk Konkrit Bertetulang", "Rekabentuk Keluli"}},
            {"ECG", {"Mekanik Tanah", "Kejuruteraan Geoteknik", "Geologi Kejuruteraan"}},
            {"ECT", {"Kejuruteraan Jalan Raya", "Perancangan Pengangkutan", "Kejuruteraan Trafik"}},
            {"ECM", {"Matematik Kejuruteraan", "Statik", "Dinamik", "Kekuatan Bahan"}},
            {"ECE", {"Kejuruteraan Alam Sekitar", "Rawatan Air Sisa"}},
            {"ECC", {"Pengurusan Pembinaan", "Teknologi Binaan"}},
            {"ECL", {"Ukur Kejuruteraan", "Lukisan Kejuruteraan"}},
        };
        QVector<CourseArea> computing = {
            {"CSC", {"Pengaturcaraan Komputer", "Struktur Data", "Pangkalan Data"}},
            {"MAT", {"Kalkulus"}},
        };
        return {
            {"EC",
             DemoData::kMainCampus,
             DemoData::kCivilFaculty,
             "Fakulti Kejuruteraan Awam",
             "JKA01",
             "0",
             "0",
             "0",
             {"EC110", "EC220", "EC221"},
             civil,
             100000,
             8 * k,
             8 * k,
             6 * k,
             10 * k},
            {"CS",
             DemoData::kMainCampus,
             DemoData::kComputingFaculty,
             "Fakulti Sains Komputer dan Matematik",
             "JSK01",
             "1",
             "1",
             "1",
             {"CS110", "CS230"},
             computing,
             300000,
             3,
             2,
             2,
             4},
        };
    }

    // Rows of an earlier run: the demo faculties' rows of the timetable database, the demo faculty
    // and settings rows, the courses of the demo areas and the central staff of the demo departments.
    void clearOldRows(const QVector<FacultyPlan>& plans)
    {
        // Codes and departments come from every kFaculties row, plus the department of no faculty.
        // This way, central staff that staff() files under that department or under JSK01 are
        // removed as well.
        QStringList codes, departments, prefixes;
        for (const FacultyRow& f : kFaculties) {
            codes << quoted(QString::fromUtf8(f.code));
            departments << quoted(QString::fromUtf8(f.department));
        }
        departments << quoted(QString::fromUtf8(kStructuresDepartment));
        for (const FacultyPlan& plan : plans) {
            for (const CourseArea& area : plan.areas)
                prefixes << QString::fromUtf8(area.prefix);
            // Each plan's rows in these five timetable tables are removed by campus and faculty,
            // whatever their ids.
            for (const char* table : {"aAdminData", "aTime", "Staff", "Grp", "Room"})
                m_c.executeNative(QStringLiteral("DELETE FROM %1 WHERE campus = %2 AND faculty = %3")
                                      .arg(tt(table))
                                      .arg(plan.campus)
                                      .arg(plan.faculty));
        }
        m_c.executeNative("DELETE FROM " + ref("afaculty") + " WHERE faName IN (" + codes.join(", ") + ")");
        // These settings are deleted by title and written again by centralSettings(); adVersionQEL
        // is left to raiseAcceptedVersion().
        m_c.executeNative("DELETE FROM " + ref("aadmindata") +
                          " WHERE adTitle IN ('adSvrConfiguration', 'adStartSem', 'adEndSem', 'adStartYear',"
                          " 'adEndYear')");
        // Example: with prefixes ECW through ECL plus CSC and MAT, the test reads CAST(Sbj_Code AS
        // binary) REGEXP '^(ECW|ECS|...|MAT)[0-9]{3}$'. The binary cast makes the match
        // case-sensitive, so only demo-style codes with exactly three digits are removed.
        const QString demoCode = " AS binary) REGEXP " + quoted("^(" + prefixes.join('|') + ")[0-9]{3}$");
        m_c.executeNative("DELETE FROM " + ref("subject") + " WHERE CAST(Sbj_Code" + demoCode);
        m_c.executeNative("DELETE FROM " + ref("aCourse") + " WHERE CAST(crsCourseCode" + demoCode);
        for (const char* table : {"aStaff", "aStaffPartTime"})
            m_c.executeNative("DELETE FROM " + ref(table) + " WHERE stfDepartmentCode IN (" +
                              departments.join(", ") + ")");
        m_c.executeNative("DELETE FROM " + ref("apermanentDepartmentQiv") + " WHERE Perm_dept_id IN (" +
                          departments.join(", ") + ")");
    }

    void faculties()
    {
        // An empty server address falls back to the loopback address.
        const QString server = m_s.serverAddress.isEmpty() ? QStringLiteral("127.0.0.1") : m_s.serverAddress;
        BatchInsert faculty(m_c, ref("afaculty"),
                            {"faId", "faName", "faDescrip", "faLocalServerIP", "faKmpId", "faFakId", "facode",
                             "faDB", "fakodJabatanQiv", "faAllowTransfer", "faRequestUpdate", "faGrpUpdate",
                             "autotrigger"});
        BatchInsert department(m_c, ref("apermanentDepartmentQiv"), {"Perm_dept_id", "Perm_dept_desc"});
        for (const FacultyRow& f : kFaculties) {
            // Every faculty row points to the same timetable database, and faRequestUpdate and
            // autotrigger start at 0.
            faculty.add({f.id, QString::fromUtf8(f.code), QString::fromUtf8(f.description), server, f.campus,
                         f.faculty < 0 ? QVariant() : QVariant(f.faculty), QString::fromUtf8(f.facultyCode),
                         m_s.timetableDb, QString::fromUtf8(f.department), f.allowTransfer, 0, f.groupUpdate,
                         0});
            department.add({QString::fromUtf8(f.department), QString::fromUtf8(f.description)});
        }
        // A department of permanent staff that belongs to no faculty row.
        department.add({QString::fromUtf8(kStructuresDepartment), "Jabatan Kejuruteraan Struktur"});
        // With 500 rows allowed per batch, the seven faculties and the eight departments each go
        // out in one statement here.
        faculty.flush();
        department.flush();
    }

    void centralSettings()
    {
        // The accepted client version is raised first, inside the same transaction as these
        // settings.
        DemoData::raiseAcceptedVersion(m_c, m_s);
        BatchInsert settings(m_c, ref("aadmindata"), {"adTitle", "adVal"});
        settings.add({"adSvrConfiguration", "1"});
        // The semester that the next timetable database is proposed for.
        settings.add({"adStartSem", "Feb"});
        settings.add({"adEndSem", "Jun"});
        settings.add({"adStartYear", "2017"});
        settings.add({"adEndYear", "2017"});
        settings.flush();
    }

    void catalogue()
    {
        // A timetable database already in the catalogue keeps its row. Otherwise it gets the next
        // id, which is 1 on an empty table.
        if (scalar("SELECT COUNT(*) FROM " + cat("atimetable") +
                   " WHERE ttDBName = " + quoted(m_s.timetableDb)) > 0)
            return;
        const int id = scalar("SELECT COALESCE(MAX(ttId), 0) + 1 FROM " + cat("atimetable"));
        BatchInsert row(m_c, cat("atimetable"), {"ttId", "ttName", "ttDBName"});
        row.add({id, m_o.semester, m_s.timetableDb});
        row.flush();
    }

    // Instruction types and programs are shared by all faculties: only the missing ones are added.
    void instructionTypes()
    {
        BatchInsert rows(m_c, tt("aInstructionType"), {"itId", "itType", "itDescription"});
        // Ids continue from the stored maximum and grow only for rows actually added. With S and T
        // stored as 1 and 2, A gets 3 and P gets 4.
        int id = scalar("SELECT COALESCE(MAX(itId), 0) + 1 FROM " + tt("aInstructionType"));
        for (const InstructionType& t : kInstructionTypes) {
            const QString type = QString::fromUtf8(t.type);
            // Each check queries the table before anything here is flushed, which works because
            // the listed types are distinct.
            if (scalar("SELECT COUNT(*) FROM " + tt("aInstructionType") +
                       " WHERE itType = " + quoted(type)) == 0)
                rows.add({id++, type, QString::fromUtf8(t.description)});
        }
        rows.flush();
    }

    void programs()
    {
        BatchInsert rows(m_c, tt("aProgram"), {"prgId", "prgProgram", "prgDescription", "prgfaName"});
        int id = scalar("SELECT COALESCE(MAX(prgId), 0) + 1 FROM " + tt("aProgram"));
        for (const Program& p : kPrograms) {
            const QString code = QString::fromUtf8(p.code);
            // Programs follow the same pattern, matched by program code.
            if (scalar("SELECT COUNT(*) FROM " + tt("aProgram") + " WHERE prgProgram = " + quoted(code)) == 0)
                rows.add({id++, code, QString::fromUtf8(p.description), QString::fromUtf8(p.faculty)});
        }
        rows.flush();
    }

    // The demo messages, replacing those of an earlier run with their addressees and read marks.
    void messages()
    {
        QStringList ids;
        for (const Message& m : kMessages)
            ids << QString::number(m.id);
        const QString idList = " IN (" + ids.join(", ") + ")";
        // Read marks and addressees are deleted before the messages they refer to, and only the
        // demo ids are touched.
        m_c.executeNative("DELETE FROM " + ref("aMessageUser") + " WHERE mumsId" + idList);
        m_c.executeNative("DELETE FROM " + ref("aMessageFaculty") + " WHERE mfmsId" + idList);
        m_c.executeNative("DELETE FROM " + ref("aMessage") + " WHERE msId" + idList);
        BatchInsert rows(m_c, ref("aMessage"),
                         {"msId", "msMsgTitle", "msMessage", "msLengthView", "msDateCreated"});
        BatchInsert addressees(m_c, ref("aMessageFaculty"), {"mfmsId", "mffaId"});
        for (const Message& m : kMessages) {
            rows.add({m.id, QString::fromUtf8(m.title), QString::fromUtf8(m.text), m.seconds,
                      QString::fromUtf8(m.created)});
            // One addressee row is written per faculty id, so message 1 reaches five faculties.
            for (int faculty : m.faculties)
                addressees.add({m.id, faculty});
        }
        rows.flush();
        addressees.flush();
    }

    FacultyIds faculty(const FacultyPlan& plan)
    {
        // Settings and periods need no ids. Staff come before courses, because course coordinators
        // are picked from the staff ids.
        settings(plan);
        periods(plan);
        FacultyIds ids;
        ids.staff = staff(plan);
        ids.rooms = rooms(plan);
        ids.groups = groups(plan);
        ids.courses = courses(plan, ids.staff);
        return ids;
    }

    void settings(const FacultyPlan& plan)
    {
        // clearOldRows() deleted these eight rows per faculty, so they are not duplicated.
        BatchInsert rows(m_c, tt("aAdminData"), {"adParam", "adValue", "campus", "faculty"});
        const QString code = QString::fromUtf8(plan.code);
        const QString name = QString::fromUtf8(plan.name);
        const QList<QPair<QString, QString>> values = {
            {"FacultyBranchCode", code},
            {"FacultyBranchName", name},
            {"SemPrintTitle", "Jadual Waktu Kuliah Semester September 2016 - Januari 2017"},
            {"DayStart", QString::fromUtf8(plan.dayStart)},
            {"TotalWeek", "14"},
            {"WithinGroup", QString::fromUtf8(plan.withinGroup)},
            {"AllowUpdateLevel", QString::fromUtf8(plan.allowUpdateLevel)},
            {"DBSynchro", "1"},
        };
        for (const auto& [param, value] : values)
            rows.add({param, value, plan.campus, plan.faculty});
        rows.flush();
    }

    void periods(const FacultyPlan& plan)
    {
        BatchInsert rows(m_c, tt("aTime"), {"tmId", "tmName", "tmStart", "tmLength", "campus", "faculty"});
        // The fourteen periods get ids 1 to 14, each starting on the hour ('00') and lasting 60.
        for (int i = 0; i < int(std::size(kHourNames)); ++i)
            rows.add({i + 1, QString::fromUtf8(kHourNames[i]), "00", "60", plan.campus, plan.faculty});
        rows.flush();
    }

    QVector<int> readIds(const char* idColumn, const char* table, const FacultyPlan& plan)
    {
        // Ids come back in ascending order for the plan's campus and faculty, so callers must
        // flush their rows first.
        RowSet rows = m_c.executeNative(
            QStringLiteral("SELECT %1 FROM %2 WHERE campus = %3 AND faculty = %4 ORDER BY %1")
                .arg(QString::fromUtf8(idColumn), tt(table))
                .arg(plan.campus)
                .arg(plan.faculty));
        QVector<int> ids;
        for (; !rows.eof(); rows.moveNext())
            ids << rows.field(0).toInt();
        return ids;
    }

    // The Administrator (the installation's demo user) first, then teaching staff: every eighth a
    // Committee member, the next one of privilege 1, the others Guests; every fourth part-time.
    QVector<int> staff(const FacultyPlan& plan)
    {
        BatchInsert rows(m_c, tt("Staff"),
                         {"Staff_Num", "Name", "Staff_No", "Status", "FacBranch", "stfDepartmentCode",
                          "stfPwd", "stfPrivilege", "stfUserGrp", "stfJobCategory", "campus", "faculty"});
        BatchInsert permanent(
            m_c, ref("aStaff"),
            {"stfStaffNumber", "stfName", "stfPositionType", "stfDepartmentCode", "stfStatusPosition"});
        BatchInsert partTime(
            m_c, ref("aStaffPartTime"),
            {"stfStaffNumber", "stfName", "stfPositionType", "stfDepartmentCode", "stfStatusPosition"});
        const QString name = QString::fromUtf8(plan.name);
        const QString department = QString::fromUtf8(plan.department);
        const QString code = QString::fromUtf8(plan.code);
        m_names.reserve(m_o.adminUser);
        // The loop runs plan.staff + 1 times: i = 0 is the administrator, followed by plan.staff
        // teachers.
        for (int i = 0; i <= plan.staff; ++i) {
            const bool admin = i == 0;
            DemoNames::Person person = m_names.next();
            // Example: with the civil base of 100000 the administrator gets 100001, and i = 3 gets
            // 100004.
            const QString staffNumber = QString::number(plan.staffNumberBase + i + 1);
            // The administrator gets privilege 3. For the others, i % 8 gives 4 at i = 1, 9, 17…,
            // 1 at i = 2, 10, 18…, and 0 for the rest.
            const int privilege = admin ? 3 : (i % 8 == 1 ? 4 : (i % 8 == 2 ? 1 : 0));
            // Part time applies to i = 4, 8, 12 and so on; the administrator is always full time.
            const QString status =
                !admin && i % 4 == 0 ? QStringLiteral("Part Time") : QStringLiteral("Full Time");
            // Only the administrator gets a hashed password; every other row stores NULL.
            const QVariant password = admin ? QVariant(PasswordHash::make(m_o.adminPassword)) : QVariant();
            // The administrator's Staff_Num is the user name from the options, which generate()
            // limits to 15 characters.
            rows.add({admin ? m_o.adminUser : person.shortName, person.name, staffNumber, status, name,
                      department, password, privilege, code, "AKADEMIK", plan.campus, plan.faculty});
            // The central copy goes to the part-time or the permanent table according to the same
            // status.
            BatchInsert& central = status == QLatin1String("Part Time") ? partTime : permanent;
            QString centralName = person.name, centralDepartment = department;
            // Because the civil plan has 8 staff per size unit, it always reaches these cases,
            // while the computing plan with 3 never does. The member at i = 4 is part time, so the
            // permanent row sits beside the part-time one.
            if (plan.staff >= kDivergingStaff) {
                // The staff comparison meets each of its cases in a larger faculty: a name that the
                // central records spell in capitals, a part-time member who is also in the
                // permanent copy, a member filed under another faculty, one whom the central
                // records do not know and one filed under a department of no faculty.
                if (i == 3)
                    centralName = centralName.toUpper();
                else if (i == 4)
                    permanent.add({staffNumber, person.name, "PENTADBIRAN", department, "Full Time"});
                else if (i == 5)
                    centralDepartment = QStringLiteral("JSK01");
                else if (i == 6)
                    continue;
                else if (i == 7)
                    centralDepartment = QString::fromUtf8(kStructuresDepartment);
            }
            central.add({staffNumber, centralName, "AKADEMIK", centralDepartment, status});
        }
        // Example: the civil base gives the central-only staff numbers 190001 and 190002.
        if (plan.staff >= kDivergingStaff) {
            // Central staff of the faculty that it has not yet taken in.
            const QString first = QString::number(plan.staffNumberBase + 90001);
            const QString second = QString::number(plan.staffNumberBase + 90002);
            permanent.add({first, "Zaki bin Hamzah", "AKADEMIK", department, "Full Time"});
            partTime.add({second, "Lau Siew Ping", "AKADEMIK", department, "Part Time"});
        }
        // The Staff rows must be flushed before readIds() can find them.
        rows.flush();
        permanent.flush();
        partTime.flush();
        return readIds("Staff_ID", "Staff", plan);
    }

    // Lecture halls, lecture rooms and laboratories in turn.
    QVector<int> rooms(const FacultyPlan& plan)
    {
        BatchInsert rows(m_c, tt("Room"), {"Room", "Capacity", "Description", "campus", "faculty"});
        const QString code = QString::fromUtf8(plan.code);
        static const int roomSizes[] = {30, 40, 60};
        // Of every eight rooms, i % 8 = 0 is a lecture hall, i % 4 = 3 (i % 8 = 3 or 7) a
        // laboratory and the other five are lecture rooms. For EC, i = 0 gives DKEC-1, i = 1 gives
        // BKEC-2-2 and i = 3 gives MKEC-4.
        for (int i = 0; i < plan.rooms; ++i) {
            const int number = i + 1;
            if (i % 8 == 0)
                rows.add({QStringLiteral("DK%1-%2").arg(code).arg(number), 120 + 20 * m_names.below(5),
                          QStringLiteral("Dewan Kuliah %1").arg(number), plan.campus, plan.faculty});
            else if (i % 4 == 3)
                rows.add({QStringLiteral("MK%1-%2").arg(code).arg(number), 25 + 5 * m_names.below(2),
                          QStringLiteral("Makmal %1").arg(number), plan.campus, plan.faculty});
            else
                rows.add({QStringLiteral("BK%1-%2-%3").arg(code).arg(1 + i % 4).arg(number),
                          roomSizes[m_names.below(3)], QStringLiteral("Bilik Kuliah Aras %1").arg(1 + i % 4),
                          plan.campus, plan.faculty});
        }
        rows.flush();
        return readIds("Room_ID", "Room", plan);
    }

    // Groups are program, part (semester) and class: EC2203A is part 3 of EC220, class A.
    QVector<int> groups(const FacultyPlan& plan)
    {
        BatchInsert rows(m_c, tt("Grp"), {"Grp", "Description", "campus", "faculty"});
        const int programCount = int(plan.programs.size());
        for (int i = 0; i < plan.groups; ++i) {
            const QString program = plan.programs[i % programCount];
            // Example for EC's three programs: i = 0, 1 and 2 give EC1101A, EC2201A and EC2211A,
            // and i = 3 gives EC1102A. After 24 groups the class moves to B. From class 26 on a
            // number follows the letter, so class 27 is B1.
            const int part = 1 + (i / programCount) % 8;
            const int cls = i / (programCount * 8);
            QString classLabel = QString(QChar('A' + cls % 26));
            if (cls >= 26)
                classLabel += QString::number(cls / 26);
            QString description = program;
            // The description takes the program's long name when kPrograms lists it, and otherwise
            // keeps the code.
            for (const Program& p : kPrograms)
                if (program == QLatin1String(p.code))
                    description = QString::fromUtf8(p.description);
            rows.add({program + QString::number(part) + classLabel,
                      QStringLiteral("%1, Bahagian %2").arg(description).arg(part), plan.campus,
                      plan.faculty});
        }
        rows.flush();
        return readIds("Grp_ID", "Grp", plan);
    }

    // Courses in the shared course table; ids follow the table's maximum. Most have a coordinator,
    // are open for registration and approved.
    QVector<int> courses(const FacultyPlan& plan, const QVector<int>& staffIds)
    {
        BatchInsert rows(
            m_c, ref("subject"),
            {"Sbj_ID", "Sbj_Code", "Sbj_Name", "Crd_Hrs", "crsstfId", "crsOpenForReg", "status"});
        // The registration system knows every demo course.
        BatchInsert known(m_c, ref("aCourse"), {"crsCourseCode", "crsCourseCode1"});
        // New subject ids continue from the table's maximum, because every faculty shares the
        // subject table.
        const int first = scalar("SELECT COALESCE(MAX(Sbj_ID), 0) + 1 FROM " + ref("subject"));
        const int areaCount = int(plan.areas.size());
        QVector<int> ids;
        for (int i = 0; i < plan.courses; ++i) {
            // Areas take turns, and each area's topics cycle. For the eight civil areas, i = 0 is
            // ECW101 Mekanik Bendalir and i = 8 is ECW102 Hidraulik. i = 32 is ECW105 Mekanik
            // Bendalir II, the second series of the four ECW topics.
            const CourseArea& area = plan.areas[i % areaCount];
            const int inArea = i / areaCount; // below 899 within kMaxSize: codes stay 3 digits
            const int topicCount = int(area.topics.size());
            QString name = QString::fromUtf8(area.topics[inArea % topicCount]);
            const int series = inArea / topicCount;
            if (series > 0)
                name += ' ' + (series < int(std::size(kRoman)) ? QString::fromUtf8(kRoman[series])
                                                               : QString::number(series + 1));
            const QString code = QString::fromUtf8(area.prefix) + QString::number(101 + inArea);
            // Every fifth course (i % 5 = 4) has no coordinator, and neither does any course when
            // there are fewer than two staff ids. Otherwise the index 1 + i % (n - 1) never picks
            // the first id, so with 9 ids, i = 7 picks the ninth.
            const int coordinator =
                i % 5 == 4 || staffIds.size() < 2 ? 0 : staffIds[1 + i % int(staffIds.size() - 1)];
            // Credit hours cycle with i % 6: 4 at 2, 2 at 5 and 3 otherwise. i % 7 = 6 closes
            // registration, and i % 9 = 8 leaves the course as DRAFT.
            const int creditHours = i % 6 == 5 ? 2 : (i % 6 == 2 ? 4 : 3);
            rows.add({first + i, code, name, creditHours, coordinator, i % 7 == 6 ? 0 : 1,
                      i % 9 == 8 ? QStringLiteral("DRAFT") : QStringLiteral("APPROVED")});
            known.add({code, code});
            ids << first + i;
        }
        rows.flush();
        known.flush();
        return ids;
    }

    Connection& m_c;
    const InstallationSettings& m_s;
    const DemoOptions& m_o;
    DemoNames m_names;
};

} // namespace

void DemoData::raiseAcceptedVersion(Connection& root, const InstallationSettings& s)
{
    CentralDatabase::checkDatabaseName(s.referenceDb);
    const QString table = '`' + s.referenceDb + "`.aadmindata";
    // FOR UPDATE locks the version rows until the caller's transaction ends. If any stored version
    // is not older than the client's, all rows stay as they are. Otherwise, including when no row
    // exists, they are replaced by a single row holding the client's version.
    for (RowSet stored =
             root.executeNative("SELECT adVal FROM " + table + " WHERE adTitle = 'adVersionQEL' FOR UPDATE");
         !stored.eof(); stored.moveNext())
        if (!isOlderThanClient(stored.text(QStringLiteral("adVal"))))
            return;
    root.executeNative("DELETE FROM " + table + " WHERE adTitle = 'adVersionQEL'");
    root.executeNative("INSERT INTO " + table + " (adTitle, adVal) VALUES ('adVersionQEL', " +
                       quoted(clientVersion()) + ")");
}

bool DemoData::initialPasswordHolds(Connection& root, const InstallationSettings& s)
{
    CentralDatabase::checkDatabaseName(s.timetableDb);
    // Only the demo user's rows in the main campus's civil faculty are looked at.
    RowSet rows = root.executeNative(
        "SELECT stfPwd FROM `" + s.timetableDb + "`.Staff WHERE Staff_Num = " + quoted(s.demoUser) +
        QStringLiteral(" AND campus = %1 AND faculty = %2").arg(kMainCampus).arg(kCivilFaculty));
    // Returns true as soon as one stored hash matches; no rows, or no match, gives false.
    for (; !rows.eof(); rows.moveNext())
        if (PasswordHash::verify(rows.text(QStringLiteral("stfPwd")), s.demoPassword))
            return true;
    return false;
}

void DemoData::generate(Connection& root, const InstallationSettings& s, const DemoOptions& o)
{
    // The size, administrator name and password are checked before any statement runs, so bad
    // options change nothing.
    if (o.size < 1 || o.size > kMaxSize)
        throw QelError(-1, QStringLiteral("The demo size must be between 1 and %1.").arg(kMaxSize), kSource);
    if (o.adminUser.trimmed().isEmpty() || o.adminUser.size() > 15 || o.adminPassword.isEmpty())
        throw QelError(
            -1, QStringLiteral("The demo institution needs an administrator's user name and password."),
            kSource);
    // Only these three names are checked here; DemoCourseGroups::generate() checks the others that
    // it uses.
    for (const QString& name : {s.referenceDb, s.catalogueDb, s.timetableDb})
        CentralDatabase::checkDatabaseName(name);

    // All three steps share one transaction, so a failure in any of them rolls back the whole
    // demo. DemoCourseGroups comes last, because it builds course groups from the stored slots.
    CentralDatabase::runInTransaction(root, [&] {
        Generator(root, s, o).run();
        DemoSlots::generate(root, s, o.size);
        DemoCourseGroups::generate(root, s);
    });
}
