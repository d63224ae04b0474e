#pragma once

#include <QString>
#include <QVector>
#include <optional>

// The pricing of the simulation's rows: each row's points by the point rules, the shared caps of
// research rows of one level and of the minor kinds of service, the section caps, the total and
// each section's share. Works on the rows' choices only; the window reads and writes its boxes.
namespace SimulationCalculation
{

struct TeachingRow {
    // Empty when the row has no choice.
    QString contactHrs;
    QString studentLevel;
    QString noOfStudent;
    QString supervisorLevel;
    QString instrucType;
};

struct ResearchRow {
    int level = -1; // position 0 to 4, -1 when none is chosen
    QString jumlah;
    QString statusAhli;
};

struct Rows {
    QVector<TeachingRow> teaching;
    QVector<ResearchRow> research;
    QVector<int> service; // position of the kind, -1 when none is chosen
};

struct Result {
    // Each row's points after the shared caps; none for a row that takes no part.
    QVector<std::optional<float>> teaching, research, service;
    float subTotalPP = 0, subTotalP = 0, subTotalKU = 0, total = 0;
    // Shares in percent, whole numbers.
    int percentPP = 0, percentP = 0, percentKU = 0;
};

// At most this many research rows of one level share its cap.
constexpr int kMaxResearchRowsOfLevel = 10;

// The message that refuses the rows, empty when they can be priced.
QString check(const Rows& rows);
// Prices rows that passed the check.
Result calculate(const Rows& rows);
// A section's share of the total as a whole percentage: the ratio rounded to two places, halves to
// the even digit; 0 when the total is 0.
int percentOf(float subTotal, float total);
// A number as the result boxes show it.
QString numberText(float value);

} // namespace SimulationCalculation
