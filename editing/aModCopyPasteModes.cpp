// The pastes of the grid's edit modes: cut, copy and shrink/expand of a slot label onto a cell.
#include <QLabel>
#include <optional>

#include "common/HourglassGuard.h"
#include "common/MessageBox.h"
#include "editing/EditState.h"
#include "editing/SlotRecord.h"
#include "editing/aModChkClash.h"
#include "editing/aModCopyPaste.h"
#include "editing/aModDispDataUpdate.h"
#include "editing/aModInsertSlot.h"
#include "editing/aModUpdateSlot.h"
#include "editing/afrmConflictDtl.h"
#include "view/MainWindowState.h"
#include "view/frmMain2.h"
#include "view/frmNavigator.h"

namespace
{
// Twips of one cell's width, used to turn a pointer position on a label into a cell.
constexpr qint32 kCellTwips = 990;
constexpr qint32 kPeriods = 14;
// There are 7 days of 14 periods, so cells run 1 to 98 day by day. Cell 15 is day 1, first period.
constexpr qint32 kCells = 7 * kPeriods;

// Codes of the checks beyond fit and same day.
constexpr qint16 kNotFit = 1;
constexpr qint16 kOtherDay = 11;

bool isGridCell(qint32 cell)
{
    return cell >= 1 && cell <= kCells;
}

// 0 may change, else the permission answer (1 ask, 2 refused) plus the operation's offset.
qint16 permissionCode(qint16 label, qint16 offset)
{
    // Cut and copy pass offset 1, turning answers 1 and 2 into 2 (ask) and 3 (refused).
    // Shrink/expand passes 11, giving 12 and 13. These never collide with the fit code 1 or the
    // day code 11.
    const qint16 p = aModUpdateSlot::getUpdatePermission(aModDispDataUpdate::getSlotOfLabel(label));
    return p > 0 ? qint16(p + offset) : qint16(0);
}

// Paints the label through doHighlightLabel with keep false, then turns every edit mode off.
void endMode(qint16 label)
{
    aModDispDataUpdate::doHighlightLabel(label, false);
    aModCopyPaste::setEditMode(0);
}

enum class Paste { Cut, Copy, ShrinkExpand };

void doPaste(Paste kind, qint16 label, qint16 cell)
{
    using namespace aModCopyPaste;
    qint16 code = 0;
    // A destination off the grid, or a label with no start cell on it, is refused before any check
    // reads the grid. It gets code 11 for shrink/expand and 1 otherwise.
    if (!isGridCell(cell) || !isGridCell(getLabelStartCell(label)))
        code = kind == Paste::ShrinkExpand ? kOtherDay : kNotFit;
    else if (kind == Paste::Cut)
        code = getPasteCutCheck(label, cell);
    else if (kind == Paste::Copy)
        code = getPasteCopyCheck(label, cell);
    else
        code = getShrinkExpandCheck(label, cell);

    // Ask codes become a question. Answering No ends the mode with nothing stored; Yes clears the
    // code so the paste goes on.
    if (code == 2 || code == 12) {
        if (MessageBox::question(&frmMain2::instance(), aModUpdateSlot::askText(QStringLiteral("update"))) !=
            MessageBox::Yes) {
            endMode(label);
            return;
        }
        code = 0;
    }
    // Codes left here (fit, other day, refused) show their message and end the mode.
    if (code != 0) {
        doShowEditError(code);
        endMode(label);
        return;
    }

    // Held in an optional so the pointer can be restored before the modal conflict dialog.
    // Otherwise it is restored when the function returns.
    std::optional<HourglassGuard> hourglass(std::in_place);
    SlotRecord record;
    if (kind == Paste::ShrinkExpand) {
        getResizedSlotRecord(record, label, cell);
    } else {
        getMovedSlotRecord(record, label, cell);
        // The copy clears the slot id in both the record and the main window state. The save then
        // inserts a new slot with the same members and leaves the source untouched.
        if (kind == Paste::Copy) {
            record.slotId = 0;
            MainWindowState::setCurrentSlotId(0);
        }
    }
    // The Navigator is loaded with the pasted slot. The conflict dialog reads its New Slot column
    // from the Navigator.
    setNavigatorFromSlot(record);
    // The clash check runs inside the save, so that no other user's save comes between them.
    QString item, kindName;
    if (!aModInsertSlot::saveSlotUnlessClash(record, item, kindName)) {
        aModChkClash::doShowConflictDetail(item, kindName);
        hourglass.reset();
        // After a clash nothing is stored and nothing redrawn. This path returns without calling
        // setEditMode.
        MessageBox::execModal(&afrmConflictDtl::instance());
        afrmConflictDtl::unload();
        return;
    }
    // The redraw resets the grid selection. The Navigator then reads Update and the mode is turned
    // off.
    doRefreshTimetable();
    setNavigatorUpdateMode();
    setEditMode(0);
}
} // namespace

namespace aModCopyPaste
{

qint16 getCellAtLabelPos(float x, qint16 label)
{
    const qint32 twips = qRound(x);
    // Whole multiples count exactly, anything else rounds up. x=500 gives 1 cell (the start cell),
    // x=990 also gives 1, x=991 gives 2, x=1980 gives 2.
    const qint32 cells = twips % kCellTwips == 0 ? twips / kCellTwips : qint32(x / kCellTwips) + 1;
    return qint16(getLabelStartCell(label) + cells - 1);
}

bool isFitInDay(qint16 label, qint16 cell)
{
    const qint32 length = aModDispDataUpdate::getLabelLength(label);
    // This is the last cell of the destination's day. Cell 20 gives 28 and cell 28 stays 28. A
    // length-5 label at cell 20 ends at 24 and fits; a length-10 label would end at 29 and does
    // not.
    const qint32 dayEnd = cell % kPeriods == 0 ? cell : kPeriods * (cell / kPeriods + 1);
    return cell + length - 1 <= dayEnd;
}

bool isSameDayAsLabel(qint16 label, qint16 cell)
{
    return aModDispDataUpdate::getDayIndexOfCell(cell) ==
           aModDispDataUpdate::getDayIndexOfCell(getLabelStartCell(label));
}

qint16 getPasteCutCheck(qint16 label, qint16 cell)
{
    const qint16 p = permissionCode(label, 1);
    if (p > 0)
        return p;
    // Permission is checked before fit, so a refused slot reports 3 even when it would also not
    // fit.
    return isFitInDay(label, cell) ? 0 : kNotFit;
}

qint16 getPasteCopyCheck(qint16 label, qint16 cell)
{
    // The copy is judged by the source slot's permission.
    return getPasteCutCheck(label, cell);
}

qint16 getShrinkExpandCheck(qint16 label, qint16 cell)
{
    const qint16 p = permissionCode(label, 11);
    if (p > 0)
        return p;
    // Permission comes first here too. Only a permitted resize is checked for staying within the
    // label's day.
    return isSameDayAsLabel(label, cell) ? 0 : kOtherDay;
}

void getMovedSlotRecord(SlotRecord& record, qint16 label, qint16 cell)
{
    // The stored slot keeps its members and type; only the day and periods move. A length-3 label
    // pasted on cell 20 ends at cell 22, giving day 1, start index 5 and end index 8.
    aModGetDataDispTT::getSlotDetail(aModDispDataUpdate::getSlotOfLabel(label), record);
    const qint32 last = cell + aModDispDataUpdate::getLabelLength(label) - 1;
    record.dayIndex = aModDispDataUpdate::getDayIndexOfCell(cell);
    record.startIndex = aModDispDataUpdate::getSlotIndexOfCell(cell, true);
    record.endIndex = aModDispDataUpdate::getSlotIndexOfCell(last, false);
}

void getResizedSlotRecord(SlotRecord& record, qint16 label, qint16 cell)
{
    aModGetDataDispTT::getSlotDetail(aModDispDataUpdate::getSlotOfLabel(label), record);
    const qint32 start = getLabelStartCell(label);
    // A destination after the start keeps the start and moves the end: start cell 16, destination
    // 19 gives end index 5. Otherwise the slot starts at the destination and ends with its start
    // cell: destination 15 gives start index 0 and end index 2.
    if (cell > start) {
        record.endIndex = aModDispDataUpdate::getSlotIndexOfCell(cell, false);
    } else {
        record.startIndex = aModDispDataUpdate::getSlotIndexOfCell(cell, true);
        record.endIndex = aModDispDataUpdate::getSlotIndexOfCell(start, false);
    }
}

void setNavigatorFromSlot(const SlotRecord& record)
{
    // The Navigator is cleared first so the members are not added to the previous slot's lists.
    aModDispDataUpdate::doClearNavigator();
    aModDispDataUpdate::setNavigatorSlotDetail(record);
    aModDispDataUpdate::setNavigatorSlotMembers(record);
}

void doShowEditError(qint16 code)
{
    QWidget* owner = &frmMain2::instance();
    // Ask codes (2, 12) are handled as questions before this point. Code 0 and others show
    // nothing.
    switch (code) {
    case kNotFit:
        MessageBox::message(owner, QStringLiteral("Insufficient length of destination slots"));
        break;
    case 3:
    case 13:
        MessageBox::message(owner, aModUpdateSlot::refusalText(QStringLiteral("update")), {},
                            MessageBox::Critical);
        break;
    case kOtherDay:
        MessageBox::message(owner, QStringLiteral("Cannot expand / shrink to different day"));
        break;
    default:
        break;
    }
}

// Cut, copy and shrink/expand share one flow in doPaste and differ only in their check and in the
// record they build.
void doPasteCut(qint16 label, qint16 cell)
{
    doPaste(Paste::Cut, label, cell);
}

void doPasteCopy(qint16 label, qint16 cell)
{
    doPaste(Paste::Copy, label, cell);
}

void doShrinkExpand(qint16 label, qint16 cell)
{
    doPaste(Paste::ShrinkExpand, label, cell);
}

} // namespace aModCopyPaste
