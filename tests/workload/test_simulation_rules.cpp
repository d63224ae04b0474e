// The point rules of one simulation row and the calculation of the three sections with their shared
// and section caps, as tables of cases.
#include <gtest/gtest.h>

#include "workload/SimulationCalculation.h"
#include "workload/clsSimulation.h"

namespace
{
using namespace SimulationCalculation;

// Each case is one call of getATAForPengajaran together with the points it must return. The
// strings are passed exactly as written, so spelling and letter case count, as the lower-case "s"
// and "degree/diploma" rows show.
struct TeachingCase {
    qint16 hours;
    const char* studentLevel;
    qint16 students;
    const char* supervisor;
    const char* type;
    float points;
};

// For three hours of degree teaching, the table expects 3 points at 59 students and 4.5 at 60.
// Type S rows give 9 where the matching K row gives 3, and 13.5 at 60 students. Master and Phd
// rows step up at 3 students, and one Phd hour gives 1.5 where three give 4. An empty or
// lower-case level gives 0.
const TeachingCase kTeaching[] = {
    {3, "Degree/Diploma", 59, "Utama", "K", 3},
    {3, "Degree/Diploma", 60, "Utama", "K", 4.5f},
    {3, "Degree/Diploma", 60, "Bersama", "S", 13.5f},
    {3, "Degree/Diploma", 59, "Utama", "S", 9},
    // The type is compared letter for letter.
    {3, "Degree/Diploma", 59, "Utama", "s", 3},
    {3, "Master", 2, "Utama", "K", 6},
    {3, "Master", 3, "Utama", "K", 8},
    {3, "Phd", 2, "Bersama", "K", 3},
    {3, "Phd", 3, "Bersama", "K", 4},
    {1, "Phd", 3, "Bersama", "K", 1.5f},
    {3, "", 30, "Utama", "K", 0},
    {3, "degree/diploma", 30, "Utama", "K", 0},
};

TEST(SimulationRules, Teaching)
{
    for (const TeachingCase& c : kTeaching) {
        // The two-argument arg fills both %4 and %5 in one call, so the trace reads "3 h
        // Degree/Diploma 59 Utama K".
        SCOPED_TRACE(QString("%1 h %2 %3 %4 %5")
                         .arg(c.hours)
                         .arg(c.studentLevel)
                         .arg(c.students)
                         .arg(c.supervisor, c.type)
                         .toStdString());
        // EXPECT_FLOAT_EQ allows a few units of rounding, so fractional points such as 4.5 and
        // 13.5 compare reliably.
        EXPECT_FLOAT_EQ(
            clsSimulation::getATAForPengajaran(c.hours, c.studentLevel, c.students, c.supervisor, c.type),
            c.points);
    }
}

struct ResearchCase {
    qint16 level;
    qint16 projects;
    const char* status;
    float points;
};

// Read across each line: level 0 with one Ketua project gives 8, two give 12, and Ahli gives 4. At
// level 4, Ahli with three projects gives 3 and with five gives 4. Level 5 and level -1 are
// outside the list and give 0.
const ResearchCase kResearch[] = {
    {0, 1, "Ketua", 8}, {0, 2, "Ketua", 12}, {0, 1, "Ahli", 4},  {1, 1, "Ketua", 6},
    {1, 4, "Ahli", 10}, {2, 1, "Ahli", 2},   {3, 1, "Ketua", 3}, {4, 3, "Ahli", 3},
    {4, 5, "Ahli", 4},  {4, 1, "Ketua", 2},  {5, 1, "Ketua", 0}, {-1, 1, "Ketua", 0},
};

TEST(SimulationRules, Research)
{
    for (const ResearchCase& c : kResearch) {
        SCOPED_TRACE(QString("level %1, %2 %3").arg(c.level).arg(c.projects).arg(c.status).toStdString());
        EXPECT_FLOAT_EQ(clsSimulation::getATAForResearch(c.level, c.projects, c.status), c.points);
    }
}

TEST(SimulationRules, Service)
{
    // Kinds 0 to 8 each map to a fixed value. Kind 9 and kind -1 fall outside that range and give
    // 0.
    const std::pair<qint16, float> cases[] = {{0, 14}, {1, 12}, {2, 10},   {3, 8}, {4, 2}, {5, 2},
                                              {6, 1},  {7, 1},  {8, 0.5f}, {9, 0}, {-1, 0}};
    for (const auto& [kind, points] : cases)
        EXPECT_FLOAT_EQ(clsSimulation::getATAForKhidmat(kind), points) << "kind " << kind;
}

// Builds a research row with status "Ketua". The row holds its project count as text, so the
// number is converted here.
ResearchRow ketua(int level, int projects = 1)
{
    return {level, QString::number(projects), "Ketua"};
}

// Builds a teaching row with defaults of 30 students, "Degree/Diploma", "Utama" and type "K".
// Hours and students are held as text.
TeachingRow teaching(int hours, int students = 30, const char* level = "Degree/Diploma")
{
    return {QString::number(hours), level, QString::number(students), "Utama", "K"};
}

// Turns each optional point into its numberText, or into "-" when it is empty. An empty point is
// how calculate marks a row it skipped, so the tables can list skipped rows.
QStringList texts(const QVector<std::optional<float>>& points)
{
    QStringList t;
    for (const auto& p : points)
        t << (p ? numberText(*p) : QStringLiteral("-"));
    return t;
}

struct CalculationCase {
    const char* name;
    Rows rows;
    QStringList teaching, research, service;
    const char* subTotals; // teaching|research|service|total
    // The three shares in the order teaching|research|service, as whole percents.
    const char* percents;
};

// The subtotals show the caps at work. Research never exceeds 12: 8+4 fills it, so a third level-0
// row gets 0, and 12+6 for levels 0 and 1 still totals 12. Service kinds 4 to 8 share 2 points
// between them, so 4 then 6 gives 2 and 0, while 6 then 4 gives 1 and 1. Kinds 0 and 1 give 14+12,
// but the service total is capped at 8. In the rounding case, 1/8 becomes 12 and 6/8 becomes 75,
// so the shares add up to 99.
const CalculationCase kCalculations[] = {
    {"two level-0 leaders", {{}, {ketua(0), ketua(0)}, {}}, {}, {"8", "4"}, {}, "0|12|0|12", "0|100|0"},
    {"three level-0 leaders",
     {{}, {ketua(0), ketua(0), ketua(0)}, {}},
     {},
     {"8", "4", "0"},
     {},
     "0|12|0|12",
     "0|100|0"},
    {"levels 0 and 1 together",
     {{}, {ketua(0, 2), ketua(1)}, {}},
     {},
     {"12", "6"},
     {},
     "0|12|0|12",
     "0|100|0"},
    {"a row without a level is skipped",
     {{}, {{-1, "3", ""}, ketua(4)}, {}},
     {},
     {"-", "2"},
     {},
     "0|2|0|2",
     "0|100|0"},
    {"kinds 4 then 6", {{}, {}, {4, 6}}, {}, {}, {"2", "0"}, "0|0|2|2", "0|0|100"},
    {"kinds 6 then 4", {{}, {}, {6, 4}}, {}, {}, {"1", "1"}, "0|0|2|2", "0|0|100"},
    {"kinds 6, 7, 8, 8", {{}, {}, {6, 7, 8, 8}}, {}, {}, {"1", "1", "0", "0"}, "0|0|2|2", "0|0|100"},
    {"kinds 8, 8, 6: the remainder", {{}, {}, {8, 8, 6}}, {}, {}, {"0.5", "0.5", "1"}, "0|0|2|2", "0|0|100"},
    {"kinds 0 and 1 capped", {{}, {}, {0, 1, -1}}, {}, {}, {"14", "12", "-"}, "0|0|8|8", "0|0|100"},
    {"shares 30/60/10", {{teaching(6)}, {ketua(0, 2)}, {4}}, {"6"}, {"12"}, {"2"}, "6|12|2|20", "30|60|10"},
    {"three equal shares", {{teaching(2)}, {ketua(4)}, {4}}, {"2"}, {"2"}, {"2"}, "2|2|2|6", "33|33|33"},
    {"0.125 rounds to even",
     {{teaching(1)}, {{3, "2", "Ahli"}, ketua(4)}, {6}},
     {"1"},
     {"4", "2"},
     {"1"},
     "1|6|1|8",
     "12|75|12"},
    {"a zero total", {{teaching(3, 30, "")}, {}, {}}, {"0"}, {}, {}, "0|0|0|0", "0|0|0"},
    {"teaching rows without hours or students",
     {{teaching(3), {"", "Master", "3", "Utama", "K"}, {"3", "Master", "", "Utama", "K"}}, {}, {}},
     {"3", "-", "-"},
     {},
     {},
     "3|0|0|3",
     "100|0|0"},
};

TEST(SimulationCalculation, Cases)
{
    for (const CalculationCase& c : kCalculations) {
        SCOPED_TRACE(c.name);
        // Every case must pass check before it is calculated. Because this is an ASSERT inside the
        // loop, one failing case ends the test and skips the cases after it.
        ASSERT_TRUE(check(c.rows).isEmpty());
        const Result r = calculate(c.rows);
        EXPECT_EQ(texts(r.teaching), c.teaching);
        EXPECT_EQ(texts(r.research), c.research);
        EXPECT_EQ(texts(r.service), c.service);
        EXPECT_EQ(QStringList({numberText(r.subTotalPP), numberText(r.subTotalP), numberText(r.subTotalKU),
                               numberText(r.total)})
                      .join('|'),
                  c.subTotals);
        EXPECT_EQ(QString("%1|%2|%3").arg(r.percentPP).arg(r.percentP).arg(r.percentKU), c.percents);
    }
}

TEST(SimulationCalculation, ShareRoundsHalfToEven)
{
    // The tie 12.5 rounds down to the even 12, while 37.5 rounds up to 38. A zero total gives 0
    // rather than dividing.
    EXPECT_EQ(percentOf(1, 8), 12); // 0.125
    EXPECT_EQ(percentOf(3, 8), 38); // 0.375
    EXPECT_EQ(percentOf(1, 3), 33);
    EXPECT_EQ(percentOf(2, 3), 67);
    EXPECT_EQ(percentOf(0, 0), 0);
    EXPECT_EQ(percentOf(6, 20), 30);
}

TEST(SimulationCalculation, NumbersAsShortestText)
{
    EXPECT_EQ(numberText(4.5f), "4.5");
    EXPECT_EQ(numberText(12), "12");
    EXPECT_EQ(numberText(0.5f), "0.5");
    // The float sum 0.1f+0.2f is not exactly 0.3, yet the text reads "0.3". This shows that
    // numberText prints the shortest text that reads back as the same float.
    EXPECT_EQ(numberText(0.1f + 0.2f), "0.3");
    EXPECT_EQ(numberText(2.0f / 3), "0.6666667");
}

TEST(SimulationCalculation, RefusedRows)
{
    // A research row with an empty status, or with an empty project count, makes check refuse the
    // whole set with the section's message.
    Rows incomplete{{}, {ketua(1), {0, "2", ""}}, {}};
    EXPECT_EQ(check(incomplete), "Please fill all boxes for Penyelidikan.");
    incomplete.research[1] = {0, "", "Ahli"};
    EXPECT_EQ(check(incomplete), "Please fill all boxes for Penyelidikan.");

    // Ten rows at level 2 are accepted, but only the first two score (4 and 2). An eleventh row at
    // the same level is refused.
    Rows ten{{}, QVector<ResearchRow>(10, ketua(2)), {}};
    EXPECT_TRUE(check(ten).isEmpty());
    const Result r = calculate(ten);
    EXPECT_EQ(texts(r.research), (QStringList{"4", "2", "0", "0", "0", "0", "0", "0", "0", "0"}));
    Rows eleven = ten;
    eleven.research << ketua(2);
    EXPECT_EQ(check(eleven), "Please choose at most 10 rows of one level for Penyelidikan.");
    // Eleven rows spread over two levels are fine.
    eleven.research.last() = ketua(3);
    EXPECT_TRUE(check(eleven).isEmpty());
}

} // namespace
