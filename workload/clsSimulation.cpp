/*
 * Holds the point rules of the simulation, plus two timetable lookups. The static pricing
 * functions turn a teaching row's choices, a research level with its count and member status, or a
 * service kind into points, and return 0 for a position outside the rule tables. setDataATA merges
 * the selected staff member's slots into items of equal course, group text and instruction type,
 * summing their hours. setDataSearchStaff lists the staff whose summed hours of one instruction
 * type compare with a number by the chosen operator. Both fill arrays that the getters read from
 * 1.
 */
#include "workload/clsSimulation.h"

#include <QStringList>
#include <algorithm>

#include "common/OneBased.h"
#include "dataaccess/TimetableQuery.h"
#include "dataaccess/modMain.h"

namespace
{
constexpr const char* kSource = "clsSimulation";

// The research levels by position: the factor of a leader, of a member, and the cap.
struct ResearchRule {
    float ketua;
    float ahli;
    float cap;
};
// For example, a leader at level 1 with jumlah 2 gets 2 × 6 = 12, which is capped at 10.
constexpr ResearchRule kResearchRules[] = {{8, 4, 12}, {6, 3, 10}, {4, 2, 6}, {3, 2, 5}, {2, 1, 4}};

// The points of the kinds of service by position.
constexpr float kServicePoints[] = {14, 12, 10, 8, 2, 2, 1, 1, 0.5f};

qint32 number(const RowSet& rows, const char* column)
{
    return rows.isNull(column) ? 0 : rows.field(column).toInt();
}

// Any other operator value fails, so no staff member is listed.
bool passes(qint32 sum, qint16 op, qint16 hours)
{
    switch (op) {
    case clsSimulation::Less:
        return sum < hours;
    case clsSimulation::Equal:
        return sum == hours;
    case clsSimulation::Greater:
        return sum > hours;
    default:
        return false;
    }
}
} // namespace

QString clsSimulation::getcrsCode(int dataIndex) const
{
    return oneBased(m_crsCode, dataIndex, kSource);
}

QString clsSimulation::getGrp(int dataIndex) const
{
    return oneBased(m_grp, dataIndex, kSource);
}

QString clsSimulation::getinstrucType(int dataIndex) const
{
    return oneBased(m_instrucType, dataIndex, kSource);
}

qint32 clsSimulation::getcontactHrs(int dataIndex) const
{
    return oneBased(m_contactHrs, dataIndex, kSource);
}

QString clsSimulation::getstaffName(int dataIndex) const
{
    return oneBased(m_staffName, dataIndex, kSource);
}

qint32 clsSimulation::getstaffId(int dataIndex) const
{
    return oneBased(m_staffId, dataIndex, kSource);
}

void clsSimulation::setDataATA()
{
    // An empty result returns with slotCnt 0 and leaves the earlier arrays in place.
    m_slotCnt = 0;
    // Ordered by slot, and each slot's group names by name, so that slots of one item always give
    // the same group text and merge.
    RowSet rows = timetableQuery(
        "select Slot_Sbj.SbjSlot_ID, qeltest.dbo.subject.Sbj_Code, Slot_Sbj.EndIndex - Slot_Sbj.StartIndex "
        "as contactHrs, aInstructionType.itType from Slot_Sbj inner join Slot_Staff on Slot_Sbj.SbjSlot_ID = "
        "Slot_Staff.SbjSlot_ID inner join aInstructionType on aInstructionType.itId = Slot_Sbj.ssitId inner "
        "join qeltest.dbo.subject on Slot_Sbj.Sbj_ID = qeltest.dbo.subject.Sbj_ID where Slot_Staff.Staff_ID "
        "= " +
        QString::number(m_selstaffId) + " order by Slot_Sbj.SbjSlot_ID");
    if (rows.eof())
        return;
    m_crsCode.clear();
    m_grp.clear();
    m_instrucType.clear();
    m_contactHrs.clear();
    for (; !rows.eof(); rows.moveNext()) {
        const QString crsCode = rows.text("Sbj_Code");
        // Each slot row costs one more query, which fetches the slot's group text.
        const QString grp = getSlotGrpNames(number(rows, "SbjSlot_ID"));
        const QString instrucType = rows.text("itType");
        const qint32 hours = number(rows, "contactHrs");
        // For example, two slots of one course, with the same group text and type and with 2 and 3
        // hours, merge into one item of 5 hours.
        const int item = getItemIndex(crsCode, grp, instrucType);
        if (item > 0) {
            m_contactHrs[item - 1] += hours;
            continue;
        }
        m_crsCode << crsCode;
        m_grp << grp;
        m_instrucType << instrucType;
        m_contactHrs << hours;
    }
    m_slotCnt = qint16(m_crsCode.size());
}

void clsSimulation::setDataSearchStaff(const QString& i_itType, qint16 i_operator, qint16 i_ataNum)
{
    m_staffCnt = 0;
    RowSet rows = timetableQuery(
        "select Staff.Name, Slot_Staff.Staff_ID, Slot_Sbj.EndIndex - Slot_Sbj.StartIndex as contactHrs from "
        "Staff, Slot_Sbj, Slot_Staff, aInstructionType where Slot_Sbj.SbjSlot_ID = Slot_Staff.SbjSlot_ID and "
        "aInstructionType.itId = Slot_Sbj.ssitId and Slot_Staff.Staff_ID = Staff.Staff_ID and "
        "aInstructionType.itType = " +
        modMain::quoteSql(i_itType) + " order by Staff.Name, Slot_Staff.Staff_ID");
    if (rows.eof())
        return;
    m_staffName.clear();
    m_staffId.clear();
    // The rows are ordered by name and then id, so all of one staff member's rows arrive together
    // and a change of id ends that member.
    qint32 currentId = 0;
    QString currentName;
    qint32 sum = 0;
    const auto takeCurrent = [&] {
        if (passes(sum, i_operator, i_ataNum)) {
            m_staffName << currentName;
            m_staffId << currentId;
        }
    };
    for (; !rows.eof(); rows.moveNext()) {
        const qint32 id = number(rows, "Staff_ID");
        if (id != currentId) {
            if (currentId > 0)
                takeCurrent();
            sum = 0;
            currentId = id;
            currentName = rows.text("Name");
        }
        sum += number(rows, "contactHrs");
    }
    // After the loop the last staff member is still pending, and is weighed only when that
    // member's hours sum above 0.
    if (sum > 0)
        takeCurrent();
    m_staffCnt = qint16(m_staffId.size());
}

float clsSimulation::getATAForPengajaran(qint16 contactHrs, const QString& studentLevel, qint16 noOfStudent,
                                         const QString& supervisorLevel, const QString& InstrucType)
{
    // For example, 3 hours with 80 students gives 3 × 1.5 = 4.5, and type S triples that to 13.5;
    // with 59 students the hours count as they stand.
    if (studentLevel == QLatin1String("Degree/Diploma")) {
        float points = noOfStudent < 60 ? float(contactHrs) : float(contactHrs) * 1.5f;
        if (InstrucType == QLatin1String("S"))
            points *= 3;
        return points;
    }
    if (studentLevel == QLatin1String("Master") || studentLevel == QLatin1String("Phd")) {
        // For example, 3 students at 2 hours give 6: Utama keeps 6 (at most 8), and any other
        // supervisor level gets half, 3 (at most 4).
        const qint32 product = qint32(noOfStudent) * contactHrs;
        if (supervisorLevel == QLatin1String("Utama"))
            return float(std::min(product, 8));
        return std::min(float(product) / 2, 4.0f);
    }
    // Any other student level, including none, gives 0 points.
    return 0;
}

float clsSimulation::getATAForResearch(qint16 levelPenyelidikan, qint16 jumlah, const QString& statusAhli)
{
    // A level outside 0 to 4, including −1 for none, gives 0 points.
    if (levelPenyelidikan < 0 || levelPenyelidikan >= qint16(std::size(kResearchRules)))
        return 0;
    const ResearchRule& rule = kResearchRules[levelPenyelidikan];
    const float factor = statusAhli == QLatin1String("Ketua") ? rule.ketua : rule.ahli;
    return std::min(float(jumlah) * factor, rule.cap);
}

float clsSimulation::getATAForKhidmat(qint16 khidmatItem)
{
    if (khidmatItem < 0 || khidmatItem >= qint16(std::size(kServicePoints)))
        return 0;
    // Positions 0 to 3 are the full-priced kinds; SimulationCalculation makes the positions from 4
    // share 2 points.
    return kServicePoints[khidmatItem];
}

float clsSimulation::researchLevelCap(qint16 levelPenyelidikan)
{
    if (levelPenyelidikan < 0 || levelPenyelidikan >= qint16(std::size(kResearchRules)))
        return 0;
    return kResearchRules[levelPenyelidikan].cap;
}

int clsSimulation::getItemIndex(const QString& crsCode, const QString& grp, const QString& instrucType) const
{
    for (int i = 0; i < m_crsCode.size(); ++i) {
        // The first item with equal course, group and type wins; the position returned counts from
        // 1, and 0 means none.
        if (m_crsCode[i] == crsCode && m_grp[i] == grp && m_instrucType[i] == instrucType)
            return i + 1;
    }
    return 0;
}

QString clsSimulation::getSlotGrpNames(qint32 slotId)
{
    QStringList names;
    for (RowSet rows = timetableQuery("select Grp.Grp from Grp inner join Slot_Grp on Grp.Grp_ID = "
                                      "Slot_Grp.Grp_ID where Slot_Grp.SbjSlot_ID = " +
                                      QString::number(slotId) + " order by Grp.Grp");
         !rows.eof(); rows.moveNext())
        names << rows.text("Grp");
    // Sorting by name makes one set of groups always give the same text, so items merge; a slot
    // without groups gives "--".
    return names.isEmpty() ? QStringLiteral("--") : names.join(QStringLiteral(", "));
}
