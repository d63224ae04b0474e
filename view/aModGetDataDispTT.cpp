/*
 * Computes the teaching-load figure of a staff member from the timetable database and shows it on
 * the main window. getStaffATA reads TotalWeek first through getTotalWeek, then builds one query
 * over the staff member's slots. It sums each row's weighted length and scales rows that have a
 * week count by that count over TotalWeek. Statements go through the shared gSQL string, which
 * each call overwrites.
 */
#include "view/aModGetDataDispTT.h"

#include <cmath>

#include <QLabel>

#include "common/LoginState.h"
#include "common/Numbers.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"
#include "platform/QelError.h"
#include "view/frmMain2.h"

namespace
{

const QString kSource = QStringLiteral("getStaffATA");

// The Staff row of the figure, as a condition on a Staff table named `table`.
QString staffCondition(const QString& table, const QString& staffNum, qint32 staffId)
{
    // A staffId of 1 or more selects by id, otherwise the quoted staff number is used. The campus
    // and faculty filter is appended in either case.
    const QString who = staffId >= 1 ? table + ".Staff_ID = " + QString::number(staffId)
                                     : table + ".staff_num = " + modMain::quoteSql(staffNum);
    return who + modMain::campusFacultyFilter(table);
}

// TotalWeek as a 16-bit whole number (a fraction is rounded half to even).
qint16 totalWeekNumber()
{
    const QString text = aModGetDataDispTT::getTotalWeek().trimmed();
    // The numeric check comes before the conversion, so a non-number gives error 13 while a number
    // that toInt16 rejects becomes error 6 in the catch below.
    if (!Numbers::isNumeric(text))
        throw QelError(
            13,
            QStringLiteral("Type mismatch: the faculty setting TotalWeek (the number of teaching weeks "
                           "of the semester) is missing or is not a number."),
            kSource);
    try {
        return Numbers::toInt16(text);
    } catch (const QelError&) {
        throw QelError(
            6, QStringLiteral("Overflow: the faculty setting TotalWeek (%1) is out of range.").arg(text),
            kSource);
    }
}

double roundToHundredth(double value)
{
    // nearbyint uses the current rounding mode, which by default rounds to nearest with halves to
    // even: 0.125 becomes 12.5, then 12, then 0.12.
    return std::nearbyint(value * 100.0) / 100.0;
}

} // namespace

namespace aModGetDataDispTT
{

float getStaffATA(const QString& staffNum, bool includePT, qint32 staffId)
{
    const qint16 totalWeek = totalWeekNumber();
    gSQL =
        "select sstNoOfWeek, EndIndex - StartIndex as slotLength, ssWeight from slot_sbj, staff, slot_staff "
        "where slot_sbj.SbjSlot_ID = slot_staff.SbjSlot_ID and staff.Staff_ID = slot_staff.Staff_ID and " +
        staffCondition(QStringLiteral("staff"), staffNum, staffId);
    if (!includePT)
        gSQL +=
            " and slot_sbj.SbjSlot_ID not in (select ptsSlotSbjId from aPTSlot where ptsStaffId in (select "
            "ptStaff.staff_id from staff ptStaff where " +
            staffCondition(QStringLiteral("ptStaff"), staffNum, staffId) + "))";
    RowSet rows = ModData::getRecordset(gSQL);

    // sum is a float. Each addition is done in double and narrowed back, so the result keeps float
    // precision, as ataText expects.
    float sum = 0;
    for (; !rows.eof(); rows.moveNext()) {
        const double weight = rows.field(QStringLiteral("ssWeight")).toDouble();
        const double length = rows.field(QStringLiteral("slotLength")).toDouble();
        const QString weeks = rows.text(QStringLiteral("sstNoOfWeek")).trimmed();
        // "FULL", in any letter case, adds the whole weight times length without using TotalWeek.
        // So a TotalWeek of 0 or less fails only once a row with a week count appears.
        if (weeks.compare(QLatin1String("FULL"), Qt::CaseInsensitive) == 0) {
            sum = float(double(sum) + weight * length);
            continue;
        }
        if (!Numbers::isNumeric(weeks))
            throw QelError(
                13,
                QStringLiteral("Type mismatch: the number of weeks \"%1\" of a slot of the staff member "
                               "is neither FULL nor a number.")
                    .arg(weeks),
                kSource);
        if (totalWeek <= 0)
            throw QelError(
                11,
                QStringLiteral("Division by zero: the faculty setting TotalWeek (the number of teaching "
                               "weeks of the semester) is %1, so a slot taught for %2 weeks cannot be "
                               "counted.")
                    .arg(totalWeek)
                    .arg(weeks),
                kSource);
        const double weekCount = Numbers::toDouble(weeks);
        // For example, weight 1, length 2 and 6 weeks of a TotalWeek of 14 give 6 / 14 * 2 =
        // 0.857..., so 0.86 is added.
        sum = float(double(sum) + roundToHundredth(weekCount / totalWeek * (weight * length)));
    }
    return sum;
}

QString getTotalWeek()
{
    // The faculty's own row when it has one, else the first row of any faculty.
    gSQL = "select adValue from aAdminData where adParam = 'TotalWeek' order by case when campus = " +
           QString::number(gCampusId) + " and faculty = " + QString::number(gFacultyId) +
           " then 0 else 1 end";
    RowSet rows = ModData::getRecordset(gSQL);
    return rows.eof() ? QString() : rows.text(QStringLiteral("adValue"));
}

void doDisplayATA(const QString& staffNum, bool includePT, qint32 staffId)
{
    // The figure is computed before setText, so an error thrown while computing it leaves the
    // label's previous text in place.
    frmMain2::instance().lblAtaNum->setText(ataText(getStaffATA(staffNum, includePT, staffId)));
}

QString ataText(float figure)
{
    // The 'g' format drops trailing zeros, so 7.5f gives "7.5" and 12.86f gives "12.86".
    return QString::number(double(figure), 'g', 7);
}

} // namespace aModGetDataDispTT
