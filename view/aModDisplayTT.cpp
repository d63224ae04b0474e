/*
 * Looks up what the grid's caption and model need: the caption text from a composite list or the
 * Navigator's selected line, record ids by category letter, and staff full names. setModelItems
 * fills a clsSlot's item list through getItemId, one item per Navigator line.
 */
#include "view/aModDisplayTT.h"

#include <QLabel>
#include <QListWidget>

#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"
#include "view/MainWindowState.h"
#include "view/NavigatorSelection.h"
#include "view/clsSlot.h"
#include "view/frmMain2.h"

// False until a caller sets it, so the caption reads the saved composite lines by default.
bool gCompositeFromNavigator = false;

namespace aModDisplayTT
{

void setTTForCaption(bool several)
{
    frmMain2& w = frmMain2::instance();
    if (several) {
        QStringList names;
        const QVector<NavigatorLine> lines =
            gCompositeFromNavigator ? NavigatorSelection::lines() : MainWindowState::compositeLines();
        for (const NavigatorLine& line : lines)
            names << line.name;
        w.lblTimeTableFor->setText(names.join(QStringLiteral(", ")));
        return;
    }
    const NavigatorLine line = NavigatorSelection::selectedLine();
    w.lblTimeTableFor->setText(line.category == QLatin1String("L") ? getStaffFullNameByNum(line.name)
                                                                   : line.name);
}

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

void setModelItems(clsSlot& model, const QVector<NavigatorLine>& lines)
{
    model.setItemCnt(qint32(lines.size()));
    for (qint32 i = 1; i <= lines.size(); ++i) {
        const NavigatorLine& line = lines[i - 1];
        model.setcatItem(line.category, i);
        model.setvalItem(getItemId(line.category, line.name), i);
    }
}

QString getStaffFullNameByNum(const QString& staffNum)
{
    // A staff number that fails modMain's name-parameter check returns empty without running any
    // query.
    if (!modMain::fitsParameter(staffNum, modMain::kNameParam))
        return {};
    gSQL = "getStaffFullName " + modMain::quoteSql(staffNum) + " , " + modMain::campusFacultyArgs();
    RowSet rows = ModData::getRecordset(gSQL);
    // Only the first row's Name is read. No row gives an empty name.
    return rows.eof() ? QString() : rows.text(QStringLiteral("Name"));
}

} // namespace aModDisplayTT
