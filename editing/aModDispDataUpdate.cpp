// Slot labels and their slots, the selected label's highlight, and the Navigator loaded with the
// slot being edited.
#include "editing/aModDispDataUpdate.h"

#include <functional>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "common/SlotPalette.h"
#include "common/Twips.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modMain.h"
#include "editing/SlotRecord.h"
#include "editing/aModCopyPaste.h"
#include "platform/QelError.h"
#include "view/MainWindowState.h"
#include "view/SlotLabelRegistry.h"
#include "view/aModDisplayTT.h"
#include "view/frmMain2.h"
#include "view/frmNavigator.h"

namespace
{
// Names of the dynamic properties kept on each slot label.
const char* const kHighlighted = "highlighted";
const char* const kOwnColour = "ownColour";

// The first address entry that matches; false when none does.
bool findAddress(const std::function<bool(qint32 label, qint32 slotId)>& match, qint32* label, qint32* slotId)
{
    const QListWidget* registry = frmMain2::instance().lstAddressSlot;
    for (int i = 0; i < registry->count(); ++i) {
        qint32 l = 0, id = 0;
        // Entries that fail to parse are skipped. The search is in registry order, so the first
        // match wins.
        if (parseSlotLabelAddress(registry->item(i)->text(), &l, nullptr, &id) && match(l, id)) {
            *label = l;
            *slotId = id;
            return true;
        }
    }
    return false;
}

// Cells outside 1 to kCells raise error 9 naming the calling procedure.
void checkCell(qint32 cell, const char* procedure)
{
    if (cell < 1 || cell > frmMain2::kCells)
        throw QelError(9, QStringLiteral("Subscript out of range: cell %1 is not on the grid").arg(cell),
                       QString::fromLatin1(procedure));
}

// One line of the Navigator's selection with its category letter and its line in the category's
// own list.
void addSelection(frmNavigator& nav, const QString& name, const QString& category)
{
    // Each letter maps to the Navigator list for that category. Any other category, "C" included,
    // adds nothing anywhere.
    QListWidget* twin = category == QLatin1String("L")   ? nav.lstStaffSel
                        : category == QLatin1String("G") ? nav.lstGrpSel
                        : category == QLatin1String("R") ? nav.lstRoomSel
                                                         : nullptr;
    if (!twin)
        return;
    twin->addItem(name);
    // lstSelData and lstSelDataCat grow together, so row i of one names the category of row i of
    // the other.
    nav.lstSelData->addItem(name);
    nav.lstSelDataCat->addItem(category);
}

bool slotExists(qint32 slotId)
{
    gSQL = "select SbjSlot_ID from Slot_Sbj where SbjSlot_ID = " + QString::number(slotId);
    // End of recordset means no Slot_Sbj row has that id. The query text is also left in gSQL.
    return !ModData::getRecordset(gSQL).eof();
}
} // namespace

namespace aModDispDataUpdate
{

QLabel* slotLabel(qint32 label)
{
    const frmMain2& w = frmMain2::instance();
    // Gives null for 0 (the template), for numbers past the array, and for elements never loaded.
    return label >= 1 && label < w.lblSlotLabel.size() ? w.lblSlotLabel[label] : nullptr;
}

qint32 getLabelOfSlot(qint32 slotId)
{
    qint32 label = 0, id = 0;
    // Returns the first label registered with that slot id. Slot id 0 finds the unsaved new slot's
    // label; no match gives 0.
    return findAddress([slotId](qint32, qint32 s) { return s == slotId; }, &label, &id) ? label : 0;
}

qint32 getSlotOfLabel(qint32 label)
{
    qint32 l = 0, slotId = 0;
    // Gives 0 both for a label without an entry and for the unsaved new slot's label.
    return findAddress([label](qint32 n, qint32) { return n == label; }, &l, &slotId) ? slotId : 0;
}

qint16 getLabelLength(qint32 label)
{
    const QLabel* l = slotLabel(label);
    if (!l)
        throw QelError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(label),
                       QStringLiteral("lblSlotLabel"));
    // Integer division counts whole cell widths only, with no rounding.
    return qint16(pixelTwips(l->width()) / frmMain2::kCellWidth);
}

void doHighlightLabel(qint32 label, bool keep)
{
    QLabel* l = slotLabel(label);
    // With keep true, or for a missing label, nothing changes. Otherwise the label is painted in
    // the window-background colour and marked highlighted.
    if (keep || !l)
        return;
    aModDisplayTT::paintSlotLabel(l, windowBackgroundColour());
    l->setProperty(kHighlighted, true);
}

void doRestoreLabelColour(qint32 label)
{
    QLabel* l = slotLabel(label);
    if (!l)
        return;
    // Its own colour, kept on the label: a colour saved for the selection may be another label's.
    aModDisplayTT::paintSlotLabel(l, colourOfValue(getLabelOwnColour(label)));
    // The highlight mark is cleared together with the repaint, so isLabelHighlighted stays in
    // step.
    l->setProperty(kHighlighted, false);
}

bool isLabelHighlighted(qint32 label)
{
    const QLabel* l = slotLabel(label);
    return l && l->property(kHighlighted).toBool();
}

qint32 getLabelOwnColour(qint32 label)
{
    const QLabel* l = slotLabel(label);
    const QVariant own = l ? l->property(kOwnColour) : QVariant();
    // A label that was never given its own colour, or a missing label, reports the
    // window-background colour.
    return own.isValid() ? own.toInt() : colourValue(windowBackgroundColour());
}

void setLabelOwnColour(QLabel* label, qint32 colour)
{
    label->setProperty(kOwnColour, colour);
}

void doSelectSlot(qint32 label, bool show)
{
    // The slot id is read from the registry; a label with slot id 0 loads an empty Navigator.
    const qint32 slotId = getSlotOfLabel(label);
    doHighlightLabel(label, false);
    doLoadSlot(slotId, show);
}

void doLoadSlot(qint32 slotId, bool show)
{
    frmNavigator& nav = frmNavigator::instance();
    doClearNavigator();
    // The current slot id is set before loading. A later save then updates this slot, or inserts
    // when the id is 0.
    MainWindowState::setCurrentSlotId(slotId);
    if (slotId == 0) {
        // Not a stored slot's label: nothing to load.
        nav.cmdInsert->setText(QStringLiteral("Update"));
        nav.cmdNewSlot->setEnabled(true);
    } else {
        // The record's slot id is set only when the slot row is found with its course and type.
        SlotRecord record;
        aModGetDataDispTT::getSlotDetail(slotId, record);
        // The record starts with slot id 0. It equals slotId only when getSlotDetail found the
        // slot row with its course and type.
        const bool detail = record.slotId == slotId;
        if (detail)
            setNavigatorSlotDetail(record);
        // A slot whose course or instruction type has no row still has its members; a slot that
        // another user has removed leaves nothing to update.
        if (detail || slotExists(slotId)) {
            setNavigatorSlotMembers(record);
            nav.cmdInsert->setText(QStringLiteral("Update"));
            nav.cmdNewSlot->setEnabled(true);
        } else {
            // A removed slot turns the next save into an insert and disables New Slot.
            MainWindowState::setCurrentSlotId(0);
            nav.cmdInsert->setText(QStringLiteral("Insert"));
            nav.cmdNewSlot->setEnabled(false);
        }
    }
    if (show)
        frmNavigator::showNavigator();
}

void setNavigatorSlotDetail(const SlotRecord& record)
{
    frmNavigator& nav = frmNavigator::instance();
    // The day and period indices go straight to the combo rows.
    nav.cbDay->setCurrentIndex(record.dayIndex);
    nav.cbStart->setCurrentIndex(record.startIndex);
    nav.cbEnd->setCurrentIndex(record.endIndex);
    // Course and type are set only when their text is in the list; otherwise the cleared selection
    // stays.
    const int course = modMain::findListIndex(nav.cbSbj, record.crsCode, false);
    if (course >= 0)
        nav.cbSbj->setCurrentIndex(course);
    const int type = modMain::findListIndex(nav.cbInstrType, record.instrType, false);
    if (type >= 0)
        nav.cbInstrType->setCurrentIndex(type);
    // The weight is written as text with up to 7 significant digits, so 1.5 reads "1.5".
    nav.cbWeightPerHr->setEditText(QString::number(double(record.weight), 'g', 7));
}

void setNavigatorSlotMembers(const SlotRecord& record)
{
    frmNavigator& nav = frmNavigator::instance();
    // Members are added in order: staff, then groups, then rooms.
    for (const QString& staffNum : record.staffNums)
        addSelection(nav, staffNum, QStringLiteral("L"));
    for (const QString& group : record.grps)
        addSelection(nav, group, QStringLiteral("G"));
    for (const QString& room : record.rooms)
        addSelection(nav, room, QStringLiteral("R"));
}

void doClearNavigator()
{
    frmNavigator::instance().doClearNavigator();
}

void doPrepareNewSlot(qint32 label)
{
    frmNavigator& nav = frmNavigator::instance();
    doClearNavigator();
    // The Navigator takes its periods from the label's registered start cell and width. Start cell
    // 16 with length 3 gives day 1, start index 1 and end index 4.
    const qint32 start = aModCopyPaste::getLabelStartCell(label);
    const qint16 length = getLabelLength(label);
    nav.cbDay->setCurrentIndex(getDayIndexOfCell(start));
    nav.cbStart->setCurrentIndex(getSlotIndexOfCell(start, true));
    nav.cbEnd->setCurrentIndex(getSlotIndexOfCell(start + length - 1, false));

    // The item the main window is viewing is preselected. Staff views add the staff number; group
    // and room views add their item; course views pick the course; composite views add every line.
    // Other categories preselect nothing.
    const QString category = MainWindowState::viewCategory();
    if (category == QLatin1String("L")) {
        addSelection(nav, MainWindowState::staffNum(), category);
    } else if (category == QLatin1String("G") || category == QLatin1String("R")) {
        addSelection(nav, MainWindowState::viewItem(), category);
    } else if (category == QLatin1String("C")) {
        const int course = modMain::findListIndex(nav.cbSbj, MainWindowState::viewItem(), false);
        if (course >= 0)
            nav.cbSbj->setCurrentIndex(course);
    } else if (category == QLatin1String("CP")) {
        for (const NavigatorLine& line : MainWindowState::compositeLines())
            addSelection(nav, line.name, line.category);
    }
    // The save inserts: the current slot id is 0.
    nav.cmdInsert->setText(QStringLiteral("Update"));
    frmNavigator::showNavigator();
}

qint16 getSlotIndexOfCell(qint32 cell, bool wantStart)
{
    checkCell(cell, "getSlotIndexOfCell");
    // A multiple of 14 is the day's last column. Cell 28 gives column 14 and cell 15 gives column
    // 1, so cell 15 has start index 0 and end index 1.
    const qint16 column =
        qint16(cell % frmMain2::kPeriods == 0 ? frmMain2::kPeriods : cell % frmMain2::kPeriods);
    return wantStart ? qint16(column - 1) : column;
}

qint16 getDayIndexOfCell(qint32 cell)
{
    checkCell(cell, "getDayIndexOfCell");
    // Days are zero-based: cells 1 to 14 are day 0 and cells 15 to 28 are day 1.
    return qint16((cell - 1) / frmMain2::kPeriods);
}

} // namespace aModDispDataUpdate
