#include "view/aModDisplayTT.h"

#include "login/ModData.h"
#include "login/modMain.h"

namespace aModDisplayTT
{

qint32 getItemId(const QString& category, const QString& name)
{
    if (category == QLatin1String("L"))
        return modMain::getStaffId(name);
    if (category == QLatin1String("G"))
        return modMain::getGroupId(name);
    if (category == QLatin1String("R"))
        return modMain::getRoomId(name);
    if (category == QLatin1String("C"))
        return modMain::getCourseId(name);
    return 0;
}

QString getStaffFullNameByNum(const QString& staffNum)
{
    gSQL = "getStaffFullName " + modMain::quoteSql(staffNum) + " , " + modMain::campusFacultyArgs();
    RowSet rows = ModData::getRecordset(gSQL);
    return rows.eof() ? QString() : rows.text(QStringLiteral("Name"));
}

} // namespace aModDisplayTT
