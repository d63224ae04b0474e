/*
 * Each entry point sets gRowHeight before drawing and holds the hourglass while the drawing runs.
 * It records the view category only after the draw returns, so a draw that throws leaves the
 * previous category in place. refresh reads that category back to choose what to draw again.
 */
#include "view/TimetableOpener.h"

#include <QLabel>

#include "common/HourglassGuard.h"
#include "editing/EditState.h"
#include "view/MainWindowState.h"
#include "view/NavigatorSelection.h"
#include "view/aModDisplayTT.h"
#include "view/frmMain2.h"
#include "view/modMain2.h"

namespace TimetableOpener
{

void open(const QString& category, const QString& name, bool rowAutofit)
{
    gRowHeight = aModDisplayTT::rowHeightFor(rowAutofit);
    HourglassGuard hourglass;
    modMain2::doShowTT(category, name);
    MainWindowState::setViewCategory(category);
}

void openComposite(bool rowAutofit)
{
    frmMain2::instance().lblAtaNum->setText(QStringLiteral("0"));
    gRowHeight = aModDisplayTT::rowHeightFor(rowAutofit);
    HourglassGuard hourglass;
    // The guard clears gCompositeView when the function leaves, including when the drawing throws,
    // so later drawings are not treated as composite.
    struct CompositeFlag {
        CompositeFlag() { gCompositeView = true; }
        ~CompositeFlag() { gCompositeView = false; }
    } flag;
    modMain2::doShowCompositeTT(true);
    MainWindowState::setViewCategory(QStringLiteral("CP"));
    MainWindowState::setCompositeLines(NavigatorSelection::lines());
}

void refresh()
{
    QString category = MainWindowState::viewCategory();
    if (category == QLatin1String("CP")) {
        modMain2::doShowCompositeTT(true);
        return;
    }
    QString item;
    if (category == QLatin1String("L")) {
        item = MainWindowState::staffNum();
    } else if (category == QLatin1String("0")) {
        const QVector<NavigatorLine> lines = NavigatorSelection::lines();
        // With no Navigator lines, a default NavigatorLine is used and doShowTT gets its empty
        // name and category.
        const NavigatorLine first = lines.isEmpty() ? NavigatorLine{} : lines.first();
        item = first.name;
        category = first.category;
    } else {
        item = MainWindowState::viewItem();
    }
    modMain2::doShowTT(category, item);
}

} // namespace TimetableOpener
