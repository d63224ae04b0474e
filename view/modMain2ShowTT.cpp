// Opening a timetable on the main window: one item, or several as one composite.
#include <QLabel>
#include <exception>
#include <functional>

#include "view/MainWindowState.h"
#include "view/NavigatorSelection.h"
#include "view/aModDisplayTT.h"
#include "view/clsSlot.h"
#include "view/frmMain2.h"
#include "view/modMain2.h"

namespace
{
// Draws the model; a failure (of the KS figure) reaches the caller only after the caption is set,
// so that a refresh after an edit redraws this timetable and not the one before.
void drawThen(const clsSlot& model, const std::function<void()>& caption)
{
    std::exception_ptr failure;
    try {
        aModDisplayTT::doDisplayTT(model);
    } catch (...) {
        failure = std::current_exception();
    }
    caption();
    if (failure)
        std::rethrow_exception(failure);
}
} // namespace

namespace modMain2
{

void doShowTT(const QString& category, const QString& name)
{
    clsSlot model;
    aModDisplayTT::setModelItems(model, {NavigatorLine{name, category}});
    model.setSlotDtl();
    drawThen(model, [&] {
        frmMain2& w = frmMain2::instance();
        if (category == QLatin1String("L")) {
            MainWindowState::setStaffNum(name);
            w.lblTimeTableFor->setText(aModDisplayTT::getStaffFullNameByNum(name));
        } else {
            w.lblTimeTableFor->setText(name);
        }
    });
}

void doShowCompositeTT(bool fromNavigator)
{
    clsSlot model;
    aModDisplayTT::setModelItems(model, fromNavigator ? NavigatorSelection::lines()
                                                      : MainWindowState::compositeLines());
    model.setSlotDtl();
    gCompositeFromNavigator = fromNavigator;
    drawThen(model, [] { aModDisplayTT::setTTForCaption(true); });
}

} // namespace modMain2
