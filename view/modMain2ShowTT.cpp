// Opening a timetable on the main window: one item, or several as one composite.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <exception>

#include "view/NavigatorSelection.h"
#include "view/aModDisplayTT.h"
#include "view/clsSlot.h"
#include "view/frmMain2.h"
#include "view/modMain2.h"

namespace modMain2
{

void doShowTT(const QString& category, const QString& name)
{
    clsSlot model;
    model.setItemCnt(1);
    model.setcatItem(category, 1);
    model.setvalItem(aModDisplayTT::getItemId(category, name), 1);
    model.setSlotDtl();

    // The caption and staff number say what the grid shows even when the KS figure fails, so that a
    // refresh after an edit redraws this timetable and not the one before.
    std::exception_ptr failure;
    try {
        aModDisplayTT::doDisplayTT(model);
    } catch (...) {
        failure = std::current_exception();
    }
    frmMain2& w = frmMain2::instance();
    if (category == QLatin1String("L")) {
        w.txtStaffNum->setText(name);
        w.lblTimeTableFor->setText(aModDisplayTT::getStaffFullNameByNum(name));
    } else {
        w.lblTimeTableFor->setText(name);
    }
    if (failure)
        std::rethrow_exception(failure);
}

void doShowCompositeTT(bool fromNavigator)
{
    QVector<NavigatorLine> lines;
    if (fromNavigator) {
        lines = NavigatorSelection::lines();
    } else {
        const frmMain2& w = frmMain2::instance();
        for (int i = 0; i < w.lstCompositeItem->count(); ++i) {
            const QListWidgetItem* category = w.lstCompositeCat->item(i);
            lines << NavigatorLine{w.lstCompositeItem->item(i)->text(),
                                   category ? category->text() : QString()};
        }
    }
    clsSlot model;
    model.setItemCnt(qint32(lines.size()));
    for (qint32 i = 1; i <= lines.size(); ++i) {
        const NavigatorLine& line = lines[i - 1];
        model.setcatItem(line.category, i);
        model.setvalItem(aModDisplayTT::getItemId(line.category, line.name), i);
    }
    model.setSlotDtl();
    gCompositeFromNavigator = fromNavigator;

    std::exception_ptr failure;
    try {
        aModDisplayTT::doDisplayTT(model);
    } catch (...) {
        failure = std::current_exception();
    }
    aModDisplayTT::setTTForCaption(true);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace modMain2
