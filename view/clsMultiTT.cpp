/*
 * Collects up to kMaxItems items, each a name and a category letter numbered from 1, and shows
 * each one in its own mini window. displayMiniTT passes the items into one clsSlot that is created
 * on first use, lets it load everything through setSlotDtl, and stacks overlapping slots with
 * clsDisplayTT. Only then does it show, place and paint the windows one by one. The model is kept
 * between displays, and setItemCnt resets it on each one.
 */
#include "view/clsMultiTT.h"

#include <QLabel>

#include "common/Twips.h"
#include "platform/QelError.h"
#include "view/MiniPalette.h"
#include "view/aModDisplayTT.h"
#include "view/clsDisplayTT.h"
#include "view/clsSlot.h"

namespace
{

// Shared bound check. Item numbers are checked with lowest 1 and counts with lowest 0, both up to
// kMaxItems, so 7 or -1 raises QelError 9.
void checkItemNumber(int n, int lowest)
{
    if (n < lowest || n > clsMultiTT::kMaxItems)
        throw QelError(9, QStringLiteral("Subscript out of range"), QStringLiteral("clsMultiTT"));
}

// Record id of an item of the login's campus and faculty; 0 for a category without one.
qint32 itemId(const QString& category, const QString& name)
{
    // Staff, groups and rooms only: a course shown here gets no id.
    const bool member =
        category == QLatin1String("L") || category == QLatin1String("G") || category == QLatin1String("R");
    return member ? aModDisplayTT::getItemId(category, name) : 0;
}

} // namespace

clsMultiTT::clsMultiTT() = default;
clsMultiTT::~clsMultiTT() = default;

void clsMultiTT::setItem(qint16 itemNumber, const QString& name)
{
    checkItemNumber(itemNumber, 1);
    m_names[itemNumber] = name;
}

void clsMultiTT::setItemCat(qint16 itemNumber, const QString& category)
{
    checkItemNumber(itemNumber, 1);
    m_categories[itemNumber] = category;
}

void clsMultiTT::setNoOfItem(qint16 count)
{
    checkItemNumber(count, 0);
    m_noOfItem = count;
}

void clsMultiTT::setItems(const QStringList& names, const QStringList& categories)
{
    // Names beyond kMaxItems are dropped. A missing category becomes an empty string through
    // value(), and the load later rejects it with QelError 5.
    const qint16 n = qint16(qMin<qsizetype>(names.size(), kMaxItems));
    for (qint16 i = 1; i <= n; ++i) {
        setItem(i, names.at(i - 1));
        setItemCat(i, categories.value(i - 1));
    }
    setNoOfItem(n);
}

clsSlot& clsMultiTT::slotModel()
{
    // Created on first use and kept, so model() refers to the latest display.
    if (!m_slot)
        m_slot = std::make_unique<clsSlot>();
    return *m_slot;
}

const clsSlot& clsMultiTT::model() const
{
    // Before any display there is no model, so this raises QelError 91 instead of creating one.
    if (!m_slot)
        throw QelError(91, QStringLiteral("Object variable or With block variable not set"),
                       QStringLiteral("clsMultiTT"));
    return *m_slot;
}

void clsMultiTT::displayMiniTT()
{
    clsSlot& model = slotModel();
    // Sizing the model afresh empties every item, so no slot of an earlier display remains.
    model.setItemCnt(m_noOfItem);
    for (qint16 n = 1; n <= m_noOfItem; ++n) {
        model.setcatItem(m_categories[n], n);
        // Only staff, group and room items get an id; any other item keeps the 0 that setItemCnt
        // gave it.
        const QString& category = m_categories[n];
        if (category == QLatin1String("L") || category == QLatin1String("G") ||
            category == QLatin1String("R"))
            model.setvalItem(itemId(category, m_names[n]), n);
    }
    model.setSlotDtl();

    clsDisplayTT levels;
    levels.setslotLevel(model);

    for (qint16 n = 1; n <= m_noOfItem; ++n) {
        frmSmallTT1& window = miniTTWindow(n);
        window.show();
        const QPoint place = miniTTWindowPlace(n);
        // Places are in design units and are converted to pixels by twips.
        window.move(twips(place.x()), twips(place.y()));
        doDisplayMiniTTItem(n);
    }
}

void clsMultiTT::doDisplayMiniTTItem(qint16 itemNumber)
{
    frmSmallTT1& window = miniTTWindow(itemNumber);
    const clsSlot& model = slotModel();
    if (model.getcatItem(itemNumber) == QLatin1String("L"))
        window.lblTimeTableFor->setText(model.getstfFullNameForStfId(model.getvalItem(itemNumber)));
    else
        window.lblTimeTableFor->setText(m_names[itemNumber]);

    // Day titles in the faculty's order, as every other grid shows them.
    window.LoadDayTitle();
    // A window reused from an earlier display keeps nothing of it.
    window.doClearTT();
    for (qint32 k = 1; k <= model.getslotCnt(itemNumber); ++k) {
        const qint32 day = model.getdayIndex(itemNumber, k);
        const QColor colour = miniSlotColour(model.getcolourId(itemNumber, k));
        const QString text = model.getslotString(itemNumber, k);
        // A day index outside the grid's kDays rows skips the whole slot.
        if (day < 0 || day >= frmSmallTT1::kDays)
            continue;
        // Periods outside the grid are not drawn (they would spill into the next day's row).
        const qint32 start = qMax(model.getstartIndex(itemNumber, k), 0);
        // end is exclusive: a slot on day 2 from period 3 to 5 fills cells 2*kPeriods+3 and
        // 2*kPeriods+4. A negative start is raised to 0, and an end past kPeriods is cut to
        // kPeriods.
        const qint32 end = qMin(model.getendIndex(itemNumber, k), qint32(frmSmallTT1::kPeriods));
        for (qint32 h = start; h < end; ++h)
            window.setCell(day * frmSmallTT1::kPeriods + h, colour, text);
    }
}
