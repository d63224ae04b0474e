/*
 * Checks and prices the simulation's rows section by section, with check meant to run before
 * calculate. Teaching rows are priced by clsSimulation's teaching rule. Research rows are priced
 * one at a time and then clipped so that the rows of one level stay within that level's cap.
 * Service kinds are priced by position, with the minor kinds sharing one small allowance. Each
 * subtotal is then clipped to its section cap, and the total and the three whole-number shares
 * come from the clipped subtotals.
 */
#include "workload/SimulationCalculation.h"

#include "common/Numbers.h"
#include "view/aModGetDataDispTT.h"
#include "workload/clsSimulation.h"

namespace SimulationCalculation
{

namespace
{
// Caps are in points; a service position at or above kFirstMinorService draws on the shared
// kMinorServiceCap, and kLevels is the number of research levels counted by check and shared by
// calculate.
constexpr float kResearchCap = 12;
constexpr float kServiceCap = 8;
constexpr float kRaisedServiceCap = 12;
constexpr float kMinorServiceCap = 2;
constexpr int kFirstMinorService = 4;
constexpr int kLevels = 5;

// Whether the service section is capped at 12 instead of 8: no appointment raises it.
bool isServiceCapRaised()
{
    return false;
}

bool complete(const TeachingRow& row)
{
    return !row.contactHrs.isEmpty() && !row.noOfStudent.isEmpty();
}
} // namespace

QString check(const Rows& rows)
{
    // A row whose level is 5 or more is still checked for filled boxes but is counted under no
    // level.
    QVector<int> ofLevel(kLevels, 0);
    for (const ResearchRow& row : rows.research) {
        if (row.level < 0)
            continue;
        if (row.jumlah.isEmpty() || row.statusAhli.isEmpty())
            return QStringLiteral("Please fill all boxes for Penyelidikan.");
        if (row.level < kLevels)
            ++ofLevel[row.level];
    }
    // For example, eleven rows of one level give a count of 11, which is above 10, so the rows are
    // refused.
    for (int count : ofLevel) {
        if (count > kMaxResearchRowsOfLevel)
            return QStringLiteral("Please choose at most %1 rows of one level for Penyelidikan.")
                .arg(kMaxResearchRowsOfLevel);
    }
    return {};
}

Result calculate(const Rows& rows)
{
    Result r;

    // Teaching: a row without hours or students has no points and takes no part.
    for (const TeachingRow& row : rows.teaching) {
        // An incomplete row still gets an entry, empty, so that each result position matches its
        // row's position.
        if (!complete(row)) {
            r.teaching << std::nullopt;
            continue;
        }
        const float points = clsSimulation::getATAForPengajaran(
            Numbers::toInt16(row.contactHrs), row.studentLevel, Numbers::toInt16(row.noOfStudent),
            row.supervisorLevel, row.instrucType);
        r.teaching << points;
        r.subTotalPP += points;
    }

    // Research: each row priced alone, then the rows of one level share the level's cap in row order.
    for (const ResearchRow& row : rows.research) {
        if (row.level < 0) {
            r.research << std::nullopt;
            continue;
        }
        const float points =
            clsSimulation::getATAForResearch(qint16(row.level), Numbers::toInt16(row.jumlah), row.statusAhli);
        r.research << points;
        r.subTotalP += points;
    }
    // For example, at level 0 (cap 12) rows priced 8, 8 and 4, in row order, keep 8, then 4 (8 + 8
    // passes 12, so only 12 − 8 is kept), then 0, and the subtotal falls from 20 to 12.
    for (int level = 0; level < kLevels; ++level) {
        QVector<int> ofLevel;
        for (int i = 0; i < rows.research.size(); ++i) {
            if (rows.research[i].level == level)
                ofLevel << i;
        }
        // A single row needs no sharing, because getATAForResearch already limits each row to its
        // level's cap.
        if (ofLevel.size() < 2)
            continue;
        const float cap = clsSimulation::researchLevelCap(qint16(level));
        float sum = 0;
        for (int i : ofLevel) {
            const float old = *r.research[i];
            if (sum + old > cap) {
                const float kept = cap - sum;
                sum = cap;
                r.subTotalP = r.subTotalP - old + kept;
                r.research[i] = kept;
            } else {
                sum += old;
            }
        }
    }
    // The section cap applies after the per-level sharing, so several levels together still give
    // at most 12.
    if (r.subTotalP > kResearchCap)
        r.subTotalP = kResearchCap;

    // Service: the minor kinds share 2 points in row order.
    float minor = 0;
    for (int kind : rows.service) {
        if (kind < 0) {
            r.service << std::nullopt;
            continue;
        }
        float points = 0;
        // Kinds 0 to 3 are priced in full. For example, kinds 6 (1 point) then 4 (2 points) keep 1
        // and then 1, because 1 + 2 passes 2; any later minor kind gets 0.
        if (kind < kFirstMinorService) {
            points = clsSimulation::getATAForKhidmat(qint16(kind));
        } else if (minor < kMinorServiceCap) {
            const float value = clsSimulation::getATAForKhidmat(qint16(kind));
            if (minor + value > kMinorServiceCap) {
                points = kMinorServiceCap - minor;
                minor = kMinorServiceCap;
            } else {
                points = value;
                minor += value;
            }
        }
        r.service << points;
        r.subTotalKU += points;
    }
    // Service is capped at 8 here, because isServiceCapRaised returns false.
    const float serviceCap = isServiceCapRaised() ? kRaisedServiceCap : kServiceCap;
    if (r.subTotalKU > serviceCap)
        r.subTotalKU = serviceCap;

    // The shares are rounded one at a time, so they need not add up to 100: subtotals of 1, 1 and
    // 1 give 33 each.
    r.total = r.subTotalPP + r.subTotalP + r.subTotalKU;
    r.percentPP = percentOf(r.subTotalPP, r.total);
    r.percentP = percentOf(r.subTotalP, r.total);
    r.percentKU = percentOf(r.subTotalKU, r.total);
    return r;
}

int percentOf(float subTotal, float total)
{
    // A zero total, for example when no row takes part, gives 0 instead of dividing by zero.
    if (total == 0)
        return 0;
    return Numbers::roundToInt32(double(subTotal / total) * 100);
}

QString numberText(float value)
{
    return aModGetDataDispTT::ataText(value);
}

} // namespace SimulationCalculation
