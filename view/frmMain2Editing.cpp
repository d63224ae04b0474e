// Editing on the main window's grid: clicks on cells and slot labels, the unsaved new slot, the
// label popup's Remove and View items and the main View menu.
#include <algorithm>
#include <memory>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>

#include "common/HourglassGuard.h"
#include "common/MessageBox.h"
#include "common/SlotPalette.h"
#include "common/Twips.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "editing/EditState.h"
#include "editing/SlotRecord.h"
#include "editing/aModCopyPaste.h"
#include "editing/aModDispDataUpdate.h"
#include "editing/aModUpdateSlot.h"
#include "editing/aModUpdateSlotGrid.h"
#include "editing/afrmSlotStatus.h"
#include "editing/afrmStaffSlotStatus.h"
#include "editing/frmAvailRoom.h"
#include "masterdata/frmGrpDtl.h"
#include "view/MainWindowState.h"
#include "view/SlotLabelRegistry.h"
#include "view/aModDisplayTT.h"
#include "view/frmMain2.h"
#include "view/frmNavigator.h"

namespace
{
const char* const kSelectSlot = "Please select the slot";

// Maps Qt's button to the numbers the MouseDown handlers test: 1 for left, 2 for right, 0 for any
// other button, which both handlers then ignore.
int buttonNumber(Qt::MouseButton button)
{
    return button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 0;
}

// Number and start cell of the last address entry (the unsaved new slot's, just added).
bool lastAddress(const frmMain2& w, qint32* label, qint32* startCell)
{
    // Reads only the last entry of lstAddressSlot; returns false when the list is empty or the
    // entry does not parse, and a null output pointer skips that value.
    const int n = w.lstAddressSlot->count();
    return n > 0 && parseSlotLabelAddress(w.lstAddressSlot->item(n - 1)->text(), label, startCell, nullptr);
}

// Gives a label number back to the pool: the highest in use goes down by one, any other becomes a
// free number (the pool stays sorted, its last entry the highest in use).
void releaseLabelNumber(QListWidget* pool, qint32 label)
{
    // The pool's last entry is the highest label number in use and the entries before it are free
    // numbers. For example, with pool 3, 7, 9, releasing 9 gives 3, 7, 8, while releasing 5
    // inserts it before the last entry and re-sorts the free part numerically, giving 3, 5, 7, 9.
    QStringList entries;
    for (int i = 0; i < pool->count(); ++i)
        entries << pool->item(i)->text().trimmed();
    const qint32 highest = entries.isEmpty() ? 0 : entries.last().toInt();
    if (label == highest) {
        entries.removeLast();
        entries << QString::number(highest - 1);
    } else {
        entries.insert(entries.size() - 1, QString::number(label));
        QStringList free = entries.mid(0, entries.size() - 1);
        // Sorting compares as integers so that, say, 10 follows 9 rather than 1.
        std::sort(free.begin(), free.end(),
                  [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        entries = free << entries.last();
    }
    // The list widget is rebuilt from the edited copy.
    pool->clear();
    pool->addItems(entries);
}
} // namespace

// The mode numbers passed here must match enterEditMode and paste (1 Cut, 3 Copy, 4 Shrink /
// Expand). The two available-room items differ only in mode: 1 for selected empty cells, 2 for a
// slot label.
void frmMain2::connectGridEditing()
{
    connect(mnCombineActiveSlot, &QAction::triggered, this, &frmMain2::mnCombineActiveSlot_Click);
    connect(mnRemoveSlot, &QAction::triggered, this, &frmMain2::mnRemoveSlot_Click);
    connect(mnCompositeTT, &QAction::triggered, this, &frmMain2::mnCompositeTT_Click);
    connect(mnGrpDtl, &QAction::triggered, this, &frmMain2::mnGrpDtl_Click);
    connect(mnvwAvailRoom, &QAction::triggered, this, &frmMain2::mnvwAvailRoom_Click);
    connect(mnvwCompositeTT, &QAction::triggered, this, &frmMain2::mnvwCompositeTT_Click);
    connect(mnvwGroupDtl, &QAction::triggered, this, &frmMain2::mnvwGroupDtl_Click);
    connect(mnvwSlotStatus, &QAction::triggered, this, &frmMain2::mnvwSlotStatus_Click);
    connect(mnCutSlot, &QAction::triggered, this, [this] { enterEditMode("mnCutSlot_Click", 1); });
    connect(mnCopy, &QAction::triggered, this, [this] { enterEditMode("mnCopy_Click", 3); });
    connect(mnShrinkExpandSlot, &QAction::triggered, this,
            [this] { enterEditMode("mnShrinkExpandSlot_Click", 4); });
    connect(mnSlotStatus, &QAction::triggered, this, &frmMain2::mnSlotStatus_Click);
    connect(mnAvailRoomSlot, &QAction::triggered, this,
            [this] { showAvailRoom("mnAvailRoomSlot_Click", 1); });
    connect(mnAvailRoomSlotLbl, &QAction::triggered, this,
            [this] { showAvailRoom("mnAvailRoomSlotLbl_Click", 2); });
}

void frmMain2::showAvailRoom(const char* procedure, qint16 mode)
{
    modErrorTrap::run(procedure, [&] {
        // The mode is set before the window is constructed, so anything the constructor reads
        // already sees it.
        gAvailRoomMode = mode;
        std::unique_ptr<frmAvailRoom> window;
        {
            // The hourglass covers only construction; it ends before the modal loop, so the normal
            // cursor returns while the user works in the window.
            HourglassGuard hourglass;
            window = std::make_unique<frmAvailRoom>(this);
        }
        // The window is deleted by the unique_ptr once the modal run returns.
        MessageBox::execModal(window.get());
    });
}

void frmMain2::paste(qint16 cell)
{
    // The source is always the selected label, narrowed to 16 bits for the paste routines.
    const auto source = qint16(gSelLabelIndex);
    // The mode flags are tested in the order cut, copy, shrink / expand; with none set the click
    // does nothing.
    if (gCutMode)
        aModCopyPaste::doPasteCut(source, cell);
    else if (gCopyMode)
        aModCopyPaste::doPasteCopy(source, cell);
    else if (gShrinkExpandMode)
        aModCopyPaste::doShrinkExpand(source, cell);
}

void frmMain2::enterEditMode(const char* procedure, int mode)
{
    // Un-highlights the selected label and makes its slot current before the mode is set. The next
    // left click on a cell or label then finds inPasteMode true and goes to paste.
    modErrorTrap::run(procedure, [&] {
        aModDispDataUpdate::doHighlightLabel(gSelLabelIndex, false);
        MainWindowState::setCurrentSlotId(aModDispDataUpdate::getSlotOfLabel(gSelLabelIndex));
        aModCopyPaste::setEditMode(mode);
    });
}

bool frmMain2::gridMouseDown(QObject* watched, QEvent* event)
{
    // Only button presses are handled; releases, moves and other events pass on to normal
    // processing.
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The global position serves both for placing popups and for mapping back into a label's own
    // coordinates.
    const QPoint pointer = mouse->globalPosition().toPoint();
    const int button = buttonNumber(mouse->button());
    // Cells are searched first, then labels from 1: element 0 is the hidden template, and removed
    // labels leave null entries, which the check skips.
    for (qint32 cell = 1; cell <= kCells; ++cell) {
        if (watched == lblSlot[cell]) {
            lblSlot_MouseDown(cell, button, pointer);
            return true;
        }
    }
    for (qint32 label = 1; label < lblSlotLabel.size(); ++label) {
        if (lblSlotLabel[label] && watched == lblSlotLabel[label]) {
            lblSlotLabel_MouseDown(label, button, pointer);
            return true;
        }
    }
    return false;
}

void frmMain2::lblSlot_MouseDown(qint32 cell, int button, const QPoint& globalPos)
{
    modErrorTrap::run("lblSlot_MouseDown", [&] {
        // On a locked grid cell clicks do nothing at all, including pastes and popups.
        if (MainWindowState::isGridLocked())
            return;
        if (button == 1) {
            // The pastes of the edit modes take the click.
            if (aModCopyPaste::inPasteMode()) {
                paste(qint16(cell));
                return;
            }
            // A nonzero gSelLabelColour means the selected label's colour was recorded; it is
            // restored and the record cleared before any cell selection starts.
            if (gSelLabelColour != 0) {
                aModDispDataUpdate::doRestoreLabelColour(gSelLabelIndex);
                gSelLabelColour = 0;
            }
            // The unsaved new slot stands on the grid: it is saved or dropped first.
            if (gNewSlotPending)
                return;
            // When a slot label is highlighted, its selection is cleared and this cell starts a
            // fresh selection, with the toggle's result not checked.
            const qint32 highlighted = aModUpdateSlot::getSelectedSlotLabel();
            if (highlighted > 0) {
                aModUpdateSlot::doClearSlotSelection(highlighted);
                aModUpdateSlot::doToggleCellSelection(cell);
                gSelCellIndex = cell;
            } else if (!aModUpdateSlot::doToggleCellSelection(cell)) {
                MessageBox::message(this, "All new slot should be adjacent to one another.");
            } else {
                gSelCellIndex = cell;
            }
        } else if (button == 2 && aModUpdateSlot::isCellSelected(cell)) {
            gSelCellIndex = cell;
            mnPopUpSlot->menu()->popup(globalPos);
        }
    });
}

void frmMain2::lblSlotLabel_MouseDown(qint32 label, int button, const QPoint& globalPos)
{
    modErrorTrap::run("lblSlotLabel_MouseDown", [&] {
        if (button == 1) {
            if (aModCopyPaste::inPasteMode()) {
                // The pointer's offset within the label is converted to twips, and
                // getCellAtLabelPos uses it with the label number to name the destination cell
                // under the pointer.
                const QPoint offset = lblSlotLabel[label]->mapFromGlobal(globalPos);
                paste(aModCopyPaste::getCellAtLabelPos(float(pixelTwips(offset.x())), qint16(label)));
                return;
            }
            // Clicking any other label while a new slot is unsaved requires confirmation;
            // declining leaves everything as it was.
            if (gNewSlotPending && label != newSlotLabelIndex) {
                if (MessageBox::question(this,
                                         "You must save the newly created slot before selecting existing "
                                         "slot. if you proceed, QEL will remove the newly created slot. Do "
                                         "you want to proceed?") != MessageBox::Yes)
                    return;
                doRemoveNewSlot();
                gNewSlotPending = false;
            }
            // The highlighted label is read after any removal of the new slot. When the click was
            // on the new slot's own label, gNewSlotPending is still set and the selection is left
            // unchanged.
            const qint32 highlighted = aModUpdateSlot::getSelectedSlotLabel();
            if (!gNewSlotPending) {
                gSelLabelIndex = label;
                if (highlighted > 0)
                    aModDispDataUpdate::doRestoreLabelColour(highlighted);
                gSelLabelColour = aModDispDataUpdate::getLabelOwnColour(label);
            }
            if (chkAutoDispNav->isChecked()) {
                // Still pending, the label is the unsaved new slot's own (another one has dropped
                // it above): the Navigator is prepared for it. A stored slot's label always loads
                // its slot, whatever the current slot id.
                if (gNewSlotPending) {
                    if (label == newSlotLabelIndex)
                        aModDispDataUpdate::doPrepareNewSlot(label);
                    return;
                }
                // The second argument tells doSelectSlot whether to also display the slot in the
                // Navigator, following chkAutoDispNav.
                aModDispDataUpdate::doSelectSlot(label, true);
            } else {
                aModDispDataUpdate::doSelectSlot(label, false);
            }
        } else if (button == 2) {
            // The label's own colour is recorded only when it is not already highlighted.
            if (!aModDispDataUpdate::isLabelHighlighted(label))
                gSelLabelColour = aModDispDataUpdate::getLabelOwnColour(label);
            // The selection is recorded before the lock test, so a locked grid still selects the
            // label but shows no popup.
            gSelLabelIndex = label;
            if (MainWindowState::isGridLocked())
                return;
            // While a new slot is unsaved, the edit items are disabled, and Remove stays enabled
            // only on that slot's own label.
            const bool edit = !gNewSlotPending;
            const bool remove = !gNewSlotPending || label == newSlotLabelIndex;
            aModUpdateSlot::setSlotMenuEnabled(edit, remove);
            mnPopUpLblSlot->menu()->popup(globalPos);
        }
    });
}

void frmMain2::mnCombineActiveSlot_Click()
{
    modErrorTrap::run("mnCombineActiveSlot_Click", [this] {
        // Slot id 0 marks the current slot as one not yet stored.
        MainWindowState::setCurrentSlotId(0);
        aModCopyPaste::doSetAsNewSlot();
        qint32 label = 0;
        // The label number comes from the address entry doSetAsNewSlot has just added; if no entry
        // parses, newSlotLabelIndex keeps its previous value, though the slot is still marked
        // pending.
        if (lastAddress(*this, &label, nullptr))
            newSlotLabelIndex = label;
        gNewSlotPending = true;
    });
}

void frmMain2::doRemoveNewSlot()
{
    QLabel* label = aModDispDataUpdate::slotLabel(newSlotLabelIndex);
    // The width in cells is the label's width in twips divided by the cell width and rounded; for
    // example, 1980 twips gives 2 cells. A missing label gives 0, so no cells are restored.
    const int cells = label ? qRound(pixelTwips(label->width()) / double(kCellWidth)) : 0;
    qint32 start = 0;
    // When no address entry parses, start stays 0 and the loop below does not run; its bounds also
    // keep every cell within 1 to 98.
    lastAddress(*this, nullptr, &start);
    if (label) {
        // Deleted once the current event is over: the click that drops it came from a label.
        label->hide();
        label->setObjectName({});
        label->deleteLater();
        lblSlotLabel[newSlotLabelIndex] = nullptr;
    }
    for (qint32 cell = start; cell >= 1 && cell < start + cells && cell <= kCells; ++cell) {
        // The covered cells get the button-face colour back and are shown again.
        aModDisplayTT::setBackColour(lblSlot[cell], buttonFaceColour());
        lblSlot[cell]->show();
    }
    if (lstAddressSlot->count() > 0)
        delete lstAddressSlot->takeItem(lstAddressSlot->count() - 1);
    releaseLabelNumber(lstSlotNum, newSlotLabelIndex);
    gNewSlotPending = false;
    // The cell selection range and the recorded label colour are reset, so the next cell click
    // starts a new selection.
    gSelCellFirst = 0;
    gSelCellLast = 0;
    gSelLabelColour = 0;
}

void frmMain2::mnRemoveSlot_Click()
{
    modErrorTrap::run("mnRemoveSlot_Click", [this] {
        const qint32 slotId = aModDispDataUpdate::getSlotOfLabel(gSelLabelIndex);
        // The unsaved new slot has nothing stored: dropping it needs no permission.
        if (slotId != 0) {
            const qint16 permission = aModUpdateSlot::getUpdatePermission(slotId);
            // A permission of 1 asks first, and 2 refuses outright; any other value goes straight
            // on to the general confirmation below.
            if (permission == 1 &&
                MessageBox::question(this, aModUpdateSlot::askText("delete")) != MessageBox::Yes)
                return;
            if (permission == 2) {
                MessageBox::message(this, aModUpdateSlot::refusalText("delete"), {}, MessageBox::Critical);
                return;
            }
        }
        if (MessageBox::question(this, "Are you sure to remove this slot?") != MessageBox::Yes)
            return;
        // In view category "0" the displayed timetable is only cleared, with no slot deleted.
        if (MainWindowState::viewCategory() == QLatin1String("0")) {
            aModDisplayTT::doClearTT();
            return;
        }
        HourglassGuard hourglass;
        aModUpdateSlot::doDeleteSlot(gSelLabelIndex);
        aModCopyPaste::doRefreshTimetable();
        // The Navigator empty, for a new slot ("Insert").
        if (frmNavigator::exists())
            frmNavigator::instance().cmdNewSlot_Click();
        // No label is selected after the redraw.
        gSelLabelIndex = 0;
    });
}

void frmMain2::mnCompositeTT_Click()
{
    modErrorTrap::run("mnCompositeTT_Click", [this] {
        HourglassGuard hourglass;
        lblAtaNum->setText("0");
        // The guard keeps gCompositeView set only while this handler runs, and resets it even if
        // an exception leaves the lambda.
        struct CompositeFlag {
            CompositeFlag() { gCompositeView = true; }
            ~CompositeFlag() { gCompositeView = false; }
        } flag;
        frmNavigator& nav = frmNavigator::instance();
        const qint32 slotId = aModDispDataUpdate::getSlotOfLabel(gSelLabelIndex);
        // Without a stored slot, the Navigator's lists are left as they are, and the composite
        // view uses whatever they already hold.
        if (slotId > 0) {
            // Every member, read before the Navigator's lists are touched.
            SlotRecord record;
            aModGetDataDispTT::getSlotMembers(QString(), slotId, record);
            nav.lstSelData->clear();
            nav.lstSelDataCat->clear();
            const auto add = [&nav](const QStringList& names, const char* category) {
                for (const QString& name : names) {
                    nav.lstSelData->addItem(name);
                    nav.lstSelDataCat->addItem(QString::fromLatin1(category));
                }
            };
            // The category letters pair each name with its kind: L for staff numbers, R for rooms
            // and G for groups.
            add(record.staffNums, "L");
            add(record.rooms, "R");
            add(record.grps, "G");
        }
        nav.cmdCompositeTT_Click();
    });
}

void frmMain2::mnGrpDtl_Click()
{
    modErrorTrap::run("mnGrpDtl_Click", [] {
        frmGrpDtl::showForCourse(
            modMain::getCrsCodeForSlot(aModDispDataUpdate::getSlotOfLabel(gSelLabelIndex)));
    });
}

void frmMain2::mnvwAvailRoom_Click()
{
    modErrorTrap::run("mnvwAvailRoom_Click", [this] {
        // A selected label takes precedence over selected cells; each case triggers its popup
        // item, so the window opens in mode 2 or mode 1.
        if (gSelLabelIndex != 0)
            mnAvailRoomSlotLbl->trigger();
        else if (gSelCellIndex > 0)
            mnAvailRoomSlot->trigger();
        else
            MessageBox::message(this, kSelectSlot);
    });
}

namespace
{
// A View menu item acts as the label popup's item of the same name on the selected label.
void onSelectedLabel(frmMain2* w, const char* procedure, QAction* popupItem)
{
    // Triggering the popup's own action runs exactly the code that the label popup would run on
    // the same selected label.
    modErrorTrap::run(procedure, [&] {
        if (gSelLabelIndex != 0)
            popupItem->trigger();
        else
            MessageBox::message(w, kSelectSlot);
    });
}
} // namespace

void frmMain2::mnvwCompositeTT_Click()
{
    onSelectedLabel(this, "mnvwCompositeTT_Click", mnCompositeTT);
}

void frmMain2::mnvwGroupDtl_Click()
{
    onSelectedLabel(this, "mnvwGroupDtl_Click", mnGrpDtl);
}

void frmMain2::mnvwSlotStatus_Click()
{
    onSelectedLabel(this, "mnvwSlotStatus_Click", mnSlotStatus);
}

void frmMain2::mnSlotStatus_Click()
{
    modErrorTrap::run("mnSlotStatus_Click", [this] {
        // The slot of the label clicked, whichever slot is current.
        const qint32 slotId = aModDispDataUpdate::getSlotOfLabel(gSelLabelIndex);
        // The slot id is an integer inserted with arg, so only digits enter the query text.
        gSQL = QStringLiteral("select Staff.Staff_Num from Staff inner join Slot_Staff on Staff.Staff_ID = "
                              "Slot_Staff.Staff_ID where Slot_Staff.SbjSlot_ID = %1")
                   .arg(slotId);
        QStringList staffNums;
        // At most 50 staff numbers are read.
        for (RowSet rows = ModData::getRecordset(gSQL); !rows.eof() && staffNums.size() < 50; rows.moveNext())
            staffNums << rows.field(0).toString().trimmed();
        // With exactly one staff member the hours are shown directly, without asking for a choice.
        if (staffNums.size() == 1) {
            afrmStaffSlotStatus::showForSlot(staffNums.first(), slotId);
            return;
        }
        afrmSlotStatus choice(slotId, staffNums, this);
        int selected = 0;
        // In a staff view whose title names a single person (no comma), that person is
        // preselected. indexOf gives -1 when they are not on the slot, which skips the
        // preselection; otherwise the first option is checked.
        if (MainWindowState::viewCategory() == QLatin1String("L") && !lblTimeTableFor->text().contains(',')) {
            selected = int(staffNums.indexOf(MainWindowState::staffNum()));
        }
        if (selected >= 0)
            choice.optStaff[selected]->setChecked(true);
        // The hours are shown only when the dialog is accepted and a staff number was actually
        // chosen.
        if (MessageBox::execModal(&choice) == QDialog::Accepted && !choice.chosenStaffNum().isEmpty())
            afrmStaffSlotStatus::showForSlot(choice.chosenStaffNum(), slotId);
    });
}
