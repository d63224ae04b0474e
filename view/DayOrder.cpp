/*
 * Reads the faculty's DayStart row and turns it into the seven day-row titles. The titles start in
 * the design's Monday-first order and are rotated when isSundayFirst accepts the value. loadTitles
 * chains readDayStart, titles and the labels in index order, so label 0 gets the first title.
 */
#include "view/DayOrder.h"

#include <QLabel>

#include "common/DayStart.h"
#include "common/LoginState.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"

namespace DayOrder
{

QStringList designTitles()
{
    return {"ISNIN", "SELASA", "RABU", "KHAMIS", "JUMAAT", "SABTU", "AHAD"};
}

std::optional<QString> readDayStart()
{
    // The query text is also left in the shared gSQL, with the campus and faculty filter appended
    // to the DayStart condition.
    gSQL = "select adValue from aAdminData Where adParam='DayStart'" + modMain::campusFacultyFilter();
    RowSet rows = ModData::getRecordset(gSQL);
    if (rows.eof())
        return std::nullopt;
    return rows.text("adValue");
}

QStringList titles(const QString& dayStart, bool strict)
{
    QStringList names = designTitles();
    if (isSundayFirst(dayStart, strict))
        names.move(6, 0); // "AHAD" first
    return names;
}

void loadTitles(QLabel* const (&labels)[7], bool strict)
{
    const std::optional<QString> dayStart = readDayStart();
    // With no DayStart row the labels keep whatever text they already show.
    if (!dayStart)
        return;
    const QStringList names = titles(*dayStart, strict);
    for (int d = 0; d < 7; ++d)
        labels[d]->setText(names[d]);
}

} // namespace DayOrder
