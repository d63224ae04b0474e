#include "view/DayOrder.h"

#include "common/LoginState.h"
#include "login/ModData.h"
#include "platform/QelError.h"

namespace DayOrder
{

QStringList designTitles()
{
    return {"ISNIN", "SELASA", "RABU", "KHAMIS", "JUMAAT", "SABTU", "AHAD"};
}

std::optional<QString> readDayStart()
{
    gSQL =
        "select adValue from aAdminData Where adParam='DayStart' and campus = " + QString::number(gCampusId) +
        " and faculty =  " + QString::number(gFacultyId);
    RowSet rows = ModData::getRecordset(gSQL);
    if (rows.eof())
        return std::nullopt;
    return rows.text("adValue");
}

QStringList titles(const QString& dayStart, bool strict)
{
    bool numeric = false;
    const double value = dayStart.trimmed().toDouble(&numeric);
    if (!numeric && strict)
        throw QelError(13, "Type mismatch");
    QStringList names = designTitles();
    if (numeric && value == 1)
        names.move(6, 0); // "AHAD" first
    return names;
}

} // namespace DayOrder
