/*
 * Runs one tool window beside the main window in which the user gathers staff, groups and rooms
 * into a selection list, opens timetables for them, filters rooms by a free day and period range,
 * and inserts or updates a slot. The single window is created on demand by instance(), which
 * relies on the constructor storing itself in s_instance; unload() and the destructor clear that
 * pointer and the NavigatorSelection source together. lstSelData and lstSelDataCat are kept
 * row-aligned, one holding the text and the other its category, while lstStaffSel, lstGrpSel and
 * lstRoomSel each hold the same texts per category for duplicate checks and removal. Handlers run
 * their bodies through the error trap under their own names, and several read or set shared
 * globals such as gRowAutofit, gSQL and gCompositeView.
 */
#include "view/frmNavigator.h"

#include "view/DayOrder.h"

#include <algorithm>
#include <functional>

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

#include "common/HourglassGuard.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "common/SimpleCombo.h"
#include "common/SlotPalette.h"
#include "common/Twips.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "editing/EditState.h"
#include "editing/aModCopyPaste.h"
#include "editing/aModDispDataUpdate.h"
#include "editing/aModInsertSlot.h"
#include "editing/afrmStaffSlotStatus.h"
#include "masterdata/frmGrpDtl.h"
#include "platform/QelError.h"
#include "view/HourPeriods.h"
#include "view/MainWindowState.h"
#include "view/NavigatorSelection.h"
#include "view/SlotLabelRegistry.h"
#include "view/TimetableOpener.h"
#include "view/aModDisplayTT.h"
#include "view/clsMultiTT.h"
#include "view/frmMain2.h"
#include "view/modMain2.h"

namespace
{
// Set by the constructor and cleared by unload() and the destructor; instance() discards the
// result of new and reads this pointer instead.
frmNavigator* s_instance = nullptr;

// Number of hour periods; after the period at index kPeriods - 1 the period lists get one extra
// closing label.
constexpr int kPeriods = 14;
const QColor kFilterOnColour(0x00, 0xFF, 0x00);

// The Navigator's handlers report through the error trap: the first error of the event is kept
// under the handler's name and reported when the event ends.
void trapped(const char* procedure, const std::function<void()>& body)
{
    modErrorTrap::run(procedure, body, modErrorTrap::Report::Trap);
}

// The selected line of a list box; -1 when none.
int selectedRow(const QListWidget* list)
{
    // currentRow can still point at a line whose selection was cleared, as cmdRemove_Click does,
    // so both are checked before a row counts.
    const int row = list->currentRow();
    return row >= 0 && list->item(row)->isSelected() ? row : -1;
}

QStringList linesOf(const QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// Both the Window and Button roles are set and auto-fill turned on so the colour shows on a push
// button; cmdFilter_Click undoes this with a default palette.
void setBackColour(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Button, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Unloads the Navigator when the main window closes.
class MainWindowCloseWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    // The close is only observed and passed on, so the main window still closes after the
    // Navigator is unloaded.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            frmNavigator::unload();
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

frmNavigator& frmNavigator::instance()
{
    // The constructor assigns s_instance, so the new window need not be kept here; its owner is
    // the main window.
    if (!s_instance)
        new frmNavigator(&frmMain2::instance());
    return *s_instance;
}

bool frmNavigator::exists()
{
    return s_instance != nullptr;
}

void frmNavigator::destroyInstance()
{
    // Deletes at once; the destructor then clears s_instance and the selection source. With no
    // window this deletes a null pointer and does nothing.
    delete s_instance;
}

void frmNavigator::unload()
{
    frmNavigator* w = s_instance;
    if (!w)
        return;
    // Cleared before the deferred delete so that instance() builds a fresh window if asked
    // meanwhile, and the old window's destructor then sees it is no longer registered and leaves
    // the new source alone.
    s_instance = nullptr;
    NavigatorSelection::setSource({});
    w->hide();
    // Deletion waits for the event loop, so unload() may be called from one of this window's own
    // handlers, as cmdExit_Click does.
    w->deleteLater();
}

void frmNavigator::connectToMainWindow(frmMain2& main)
{
    // Toolbar button 1, captioned Navigator in buildToolbar, opens this window.
    QObject::connect(main.tbMainButton[1], &QAction::triggered, &main,
                     [] { modErrorTrap::run("tbMain_ButtonClick", [] { showNavigator(); }); });
    main.installEventFilter(new MainWindowCloseWatcher(&main));
}

void frmNavigator::showNavigator()
{
    // Computed before instance() can create the window; a window that exists but is hidden also
    // counts as a first show and is placed again.
    const bool firstShow = !exists() || !instance().isVisible();
    frmNavigator& w = instance();
    w.show();
    if (firstShow) {
        // Beside the grid, level with its first day row; against the screen's right edge when the
        // screen is too narrow for both. Placed once shown, when its frame is known.
        const frmMain2& main = frmMain2::instance();
        const QPoint gridTopRight =
            main.grid->mapToGlobal(QPoint(twips(frmMain2::kScrollBarLeft + frmMain2::kScrollBarWidth), 0));
        int x = gridTopRight.x() + twips(120);
        if (const QScreen* screen = main.screen()) {
            const QRect available = screen->availableGeometry();
            // Clamped so the frame fits on the screen. Example: available area from 0 to 1919 and
            // frame width 400 give a largest x of 1520, so a wanted x of 1700 becomes 1520.
            x = std::max(available.left(), std::min(x, available.right() + 1 - w.frameGeometry().width()));
        }
        w.move(x, gridTopRight.y());
    }
    w.raise();
    w.activateWindow();
}

frmNavigator::frmNavigator(QWidget* owner) : QWidget(owner, Qt::Window)
{
    // Registered first so that exists() and instance() already report this window while its
    // controls are built and Form_Load runs.
    s_instance = this;
    setObjectName("frmNavigator");
    setWindowTitle("QEL - Navigator");
    // Fixed single border without minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    buildViewButtons();
    buildEntryFields();
    buildPickers();
    buildSelection();
    buildPopup();
    connectHandlers();
    setFixedSize(twips(kDesignWidth), twips(kDesignHeight));

    // Opening a timetable reads the selection through this source.
    NavigatorSelection::setSource(
        {[this] {
             QVector<NavigatorLine> lines;
             for (int i = 0; i < lstSelData->count(); ++i)
                 lines.push_back({lstSelData->item(i)->text(),
                                  i < lstSelDataCat->count() ? lstSelDataCat->item(i)->text() : QString()});
             return lines;
         },
         [this] {
             const int row = selectedRow(lstSelData);
             if (row < 0)
                 return NavigatorLine{};
             return NavigatorLine{lstSelData->item(row)->text(), row < lstSelDataCat->count()
                                                                     ? lstSelDataCat->item(row)->text()
                                                                     : QString()};
         }});
    Form_Load();
}

frmNavigator::~frmNavigator()
{
    // Only a window that is still registered clears the globals; after unload() another window may
    // own them.
    if (s_instance == this) {
        s_instance = nullptr;
        NavigatorSelection::setSource({});
    }
}

void frmNavigator::closeEvent(QCloseEvent* event)
{
    // Closing unloads the window, so the next show builds it again and refills its lists.
    event->accept();
    if (s_instance == this)
        unload();
}

bool frmNavigator::eventFilter(QObject* watched, QEvent* event)
{
    // A left press is passed on so the selection moves as usual; only the right press is consumed
    // after the popup opens.
    if (watched == lstSelData->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        lstSelData_MouseDown(mouse->button(), mouse->globalPosition().toPoint());
        // The right button opens the popup without moving the selected line.
        if (mouse->button() == Qt::RightButton)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmNavigator::setRowHeight(bool autofit)
{
    // Stores the height into the global gRowHeight, which other code reads.
    gRowHeight = aModDisplayTT::rowHeightFor(autofit);
}

// ---- Load ----

void frmNavigator::Form_Load()
{
    trapped("Form_Load", [this] {
        modMain::fillStaffList(*lstStaff);
        modMain::fillCourseList(cbSbj);
        modMain::fillRoomList(*lstRoom, false);
        modMain::fillGroupList(*lstGrp);
        modMain::fillInstructionTypeList(cbInstrType);
        cbWeightPerHr->clear();
        // Weight per hour offers only 1 and 0, with 1 preselected.
        cbWeightPerHr->addItems({"1", "0"});
        cbWeightPerHr->setCurrentIndex(0);
        loadDayList();
        loadPeriodLists();
        // Instruction type S is preselected, and doClearNavigator restores the same choice.
        cbInstrType->setCurrentIndex(modMain::findListIndex(cbInstrType, "S", false));
        chkRowAutoFit->setChecked(gRowAutofit);
    });
}

void frmNavigator::loadDayList()
{
    const std::optional<QString> dayStart = DayOrder::readDayStart();
    cbDay->clear();
    // With no day start stored the day list stays empty, so the room filter can never be turned on
    // because it needs a chosen day.
    if (!dayStart)
        return;
    cbDay->addItems(DayOrder::titles(*dayStart, true));
    // No day is preselected; the filter and the slot form make the user choose one.
    cbDay->setCurrentIndex(-1);
}

void frmNavigator::loadPeriodLists()
{
    const QVector<HourPeriod> periods = HourPeriods::read();
    cbStart->clear();
    cbEnd->clear();
    // Label k is the start of period k; the closing label, the end of the 14th period, is end index 14.
    for (int r = 0; r < periods.size(); ++r) {
        const HourPeriod& period = periods[r];
        const QString name = period.name.trimmed();
        // The text up to and including the first dot of the name, followed by the start time.
        // Example: name "3. Third" and start "08:00" give "3.08:00"; a name without a dot gives
        // just "08:00".
        const QString start = name.left(name.indexOf('.') + 1) + period.start;
        cbStart->addItem(start);
        cbEnd->addItem(start);
        if (r == kPeriods - 1) {
            // The end as the main window's hour title gives it, so that a period shorter than an
            // hour ends within its own hour.
            const QString title = frmMain2::hourTitle(period.name, period.start, period.length);
            // The part of the hour title after the start text and one separator character, added
            // as the last entry of both lists so its index in cbEnd is 14.
            const QString closing = title.mid(start.size() + 1);
            cbStart->addItem(closing);
            cbEnd->addItem(closing);
        }
    }
    // Neither list starts with a choice, which the filter check relies on.
    cbStart->setCurrentIndex(-1);
    cbEnd->setCurrentIndex(-1);
}

// ---- The selection ----

void frmNavigator::addItem(SimpleCombo* picker, QListWidget* twin, const QString& category,
                           const QString& noChoice, const QString& duplicate)
{
    // Adds the picker's current text unless nothing is chosen. Duplicates are checked only against
    // the twin list of the same category, so one name can appear once per category. The text and
    // category are appended together to keep both lists row-aligned, and the new line becomes
    // current.
    if (picker->currentIndex() < 0) {
        MessageBox::message(this, noChoice);
        return;
    }
    const QString text = picker->currentText();
    for (int i = 0; i < twin->count(); ++i) {
        if (twin->item(i)->text() == text) {
            MessageBox::message(this, duplicate);
            return;
        }
    }
    lstSelData->addItem(text);
    twin->addItem(text);
    lstSelDataCat->addItem(category);
    lstSelData->setCurrentRow(lstSelData->count() - 1);
}

void frmNavigator::cmdSelDataStaff_Click()
{
    trapped("cmdSelDataStaff_Click", [this] {
        addItem(lstStaff, lstStaffSel, "L", "Please select the staff name",
                "The staff you have selected already exist in the list");
    });
}

void frmNavigator::cmdSelDataGrp_Click()
{
    trapped("cmdSelDataGrp_Click", [this] {
        addItem(lstGrp, lstGrpSel, "G", "Please select the Group name",
                "The Group you have selected already exist in the list");
    });
}

void frmNavigator::cmdSelDataRoom_Click()
{
    trapped("cmdSelDataRoom_Click", [this] {
        addItem(lstRoom, lstRoomSel, "R", "Please select the Room name",
                "The Room you have selected already exist in the list");
    });
}

void frmNavigator::lstStaff_DblClick()
{
    trapped("lstStaff_DblClick", [this] {
        addItem(lstStaff, lstStaffSel, "L", "Please select the staff name",
                "The staff you have selected already exist in the list");
    });
}

void frmNavigator::lstGrp_DblClick()
{
    trapped("lstGrp_DblClick", [this] {
        addItem(lstGrp, lstGrpSel, "G", "Please select the Group name",
                "The Group you have selected already exist in the list");
    });
}

void frmNavigator::lstRoom_DblClick()
{
    trapped("lstRoom_DblClick", [this] {
        addItem(lstRoom, lstRoomSel, "R", "Please select the Room name",
                "The Room you have selected already exist in the list");
    });
}

void frmNavigator::cmdRemove_Click()
{
    trapped("cmdRemove_Click", [this] {
        const int row = selectedRow(lstSelData);
        if (row < 0) {
            MessageBox::message(this, "Please select the data you want to remove");
            return;
        }
        const QString category = lstSelDataCat->item(row)->text();
        // Maps the category back to its twin list; with an unknown category nothing is removed.
        QListWidget* twin = category == QLatin1String("L")   ? lstStaffSel
                            : category == QLatin1String("G") ? lstGrpSel
                            : category == QLatin1String("R") ? lstRoomSel
                                                             : nullptr;
        if (!twin)
            return;
        const QString text = lstSelData->item(row)->text();
        for (int i = 0; i < twin->count(); ++i) {
            // The twin entry and the same row of both aligned lists go together; if the text is
            // missing from the twin, nothing is removed.
            if (twin->item(i)->text() == text) {
                delete twin->takeItem(i);
                delete lstSelDataCat->takeItem(row);
                delete lstSelData->takeItem(row);
                // No line stays selected after a removal.
                lstSelData->setCurrentRow(-1);
                lstSelData->clearSelection();
                return;
            }
        }
    });
}

void frmNavigator::cmdClear_Click()
{
    trapped("cmdClear_Click", [this] {
        // Empties the selection lists only; doClearNavigator also resets the combo boxes.
        for (QListWidget* list : {lstSelData, lstStaffSel, lstRoomSel, lstGrpSel, lstSelDataCat})
            list->clear();
    });
}

// Puts the whole form back to a blank slot: lists empty, course, day and periods unchosen,
// instruction type S and weight 1 when those entries exist.
void frmNavigator::doClearNavigator()
{
    for (QListWidget* list : {lstSelData, lstSelDataCat, lstRoomSel, lstGrpSel, lstStaffSel})
        list->clear();
    for (QComboBox* c : {cbSbj, cbStart, cbDay, cbEnd})
        c->setCurrentIndex(-1);
    const int s = modMain::findListIndex(cbInstrType, "S", false);
    if (s >= 0)
        cbInstrType->setCurrentIndex(s);
    if (cbWeightPerHr->count() > 0) {
        cbWeightPerHr->setCurrentIndex(0);
        // The edit text is set as well, so a value the user typed is replaced by the first item.
        cbWeightPerHr->setEditText(cbWeightPerHr->itemText(0));
    }
}

// ---- Views ----

void frmNavigator::cmdTimeTable_Click()
{
    trapped("cmdTimeTable_Click", [this] {
        const int row = selectedRow(lstSelData);
        if (row < 0) {
            MessageBox::message(this, "Please select the staff, room or group name");
            return;
        }
        // Uses the global gRowAutofit, which chkRowAutoFit_Click keeps equal to the check box.
        TimetableOpener::open(lstSelDataCat->item(row)->text(), lstSelData->item(row)->text(), gRowAutofit);
        aModDisplayTT::setTTForCaption(false);
    });
}

void frmNavigator::cmdCrsTT_Click()
{
    trapped("cmdCrsTT_Click", [this] {
        if (cbSbj->currentIndex() < 0) {
            MessageBox::message(this, "Please select the course");
            return;
        }
        // Courses are opened under category C with the chosen course text.
        TimetableOpener::open("C", cbSbj->itemText(cbSbj->currentIndex()), chkRowAutoFit->isChecked());
    });
}

void frmNavigator::cmdCompositeTT_Click()
{
    modErrorTrap::run("cmdCompositeTT_Click", [this] {
        // Needs at least one line but no selected line.
        if (lstSelData->count() == 0) {
            MessageBox::message(this, "Please select the staff, room or group name");
            return;
        }
        TimetableOpener::openComposite(chkRowAutoFit->isChecked());
    });
}

void frmNavigator::cmdMultipleTT_Click()
{
    modErrorTrap::run("cmdMultipleTT_Click", [this] {
        if (lstSelData->count() == 0) {
            MessageBox::message(this, "Please select the item to be displayed.");
            return;
        }
        HourglassGuard hourglass;
        // The first six lines; later ones are left out.
        clsMultiTT multi;
        multi.setItems(linesOf(lstSelData), linesOf(lstSelDataCat));
        multi.displayMiniTT();
    });
}

void frmNavigator::cmdATA_Click()
{
    trapped("cmdATA_Click", [this] {
        const int row = selectedRow(lstSelData);
        // Only a selected line of category L, the category addItem gives staff, is accepted.
        if (row < 0 || lstSelDataCat->item(row)->text() != QLatin1String("L")) {
            MessageBox::message(this, "Please select a staff");
            return;
        }
        modMain2::loadStaffCourses(lstSelData->item(row)->text());
        // The staff slot status window is shown modally and unloaded as soon as it closes.
        MessageBox::execModal(&afrmStaffSlotStatus::instance());
        afrmStaffSlotStatus::unload();
    });
}

void frmNavigator::cmdGrpDtl_Click()
{
    trapped("cmdGrpDtl_Click", [this] {
        if (cbSbj->currentIndex() < 0) {
            MessageBox::message(this, "Please select course code.");
            return;
        }
        frmGrpDtl::showForCourse(cbSbj->currentText());
    });
}

void frmNavigator::cmdExit_Click()
{
    trapped("cmdExit_Click", [] { unload(); });
}

void frmNavigator::chkRowAutoFit_Click()
{
    // A partially checked box counts as on.
    gRowAutofit = chkRowAutoFit->checkState() != Qt::Unchecked;
}

void frmNavigator::lstSelData_MouseDown(Qt::MouseButton button, const QPoint& globalPos)
{
    trapped("lstSelData_MouseDown", [&] {
        // Only the right button opens the popup, at the pointer's screen position.
        if (button == Qt::RightButton)
            mnStaffMenu->popup(globalPos);
    });
}

void frmNavigator::mnIndividualTT_Click()
{
    trapped("mnIndividualTT_Click", [this] { cmdTimeTable_Click(); });
}

void frmNavigator::mnCompositeTT_Click()
{
    trapped("mnCompositeTT_Click", [this] { cmdCompositeTT_Click(); });
}

// ---- Room filter ----

void frmNavigator::cmdFilter_Click()
{
    trapped("cmdFilter_Click", [this] {
        // The caption holds the filter state: "Filter OFF" means this click turns it on, which
        // needs a day, start and end choice.
        if (cmdFilter->text() == QLatin1String("Filter OFF")) {
            if (cbDay->currentIndex() < 0 || cbStart->currentIndex() < 0 || cbEnd->currentIndex() < 0) {
                MessageBox::message(this, "Please select day, start and end slot");
                return;
            }
            HourglassGuard hourglass;
            cmdFilter->setText("Filter ON");
            setBackColour(cmdFilter, kFilterOnColour);
            doFillRoomList(true);
        } else {
            HourglassGuard hourglass;
            cmdFilter->setText("Filter OFF");
            cmdFilter->setPalette(QPalette());
            cmdFilter->setAutoFillBackground(false);
            doFillRoomList(false);
        }
    });
}

void frmNavigator::doFillRoomList(bool filterOn)
{
    lstRoom->clear();
    // Indexes in the lists' own order; the end index can be 14 for the closing label added by
    // loadPeriodLists.
    const qint16 day = qint16(cbDay->currentIndex());
    const qint16 start = qint16(cbStart->currentIndex());
    const qint16 end = qint16(cbEnd->currentIndex());
    // The query is kept in the shared gSQL and limited to the current campus and faculty ids.
    gSQL = "GetLstOfRoom " + QString::number(gCampusId) + ", " + QString::number(gFacultyId);
    RowSet rows = ModData::getRecordset(gSQL);
    // The entries carry names only.
    for (; !rows.eof(); rows.moveNext()) {
        const QString room = rows.text("Room");
        // With the filter off each room returned is listed; with it on only those isRoomFree
        // accepts for the chosen day and period range.
        if (!filterOn || aModInsertSlot::isRoomFree(room, day, start, end, 0))
            lstRoom->addItem(room);
    }
}

// ---- The slot in the form ----

void frmNavigator::cmdInsert_Click()
{
    trapped("cmdInsert_Click", [this] {
        // The row height follows the global autofit setting before the insert redraws anything.
        setRowHeight(gRowAutofit);
        if (modMain2::isEditBlocked())
            return;
        // A composite view's caption lists its names joined by ", ".
        if (frmMain2::instance().lblTimeTableFor->text().contains(','))
            gCompositeView = true;
        // Clears gCompositeView when the body ends, whether the insert returns or throws, so the
        // flag is set only during this insert.
        struct CompositeReset {
            ~CompositeReset() { gCompositeView = false; }
        } reset;
        // After a successful insert the form edits that slot: the button reads Update and a new
        // slot can be started.
        if (aModCopyPaste::doInsertFromNavigator()) {
            cmdInsert->setText("Update");
            cmdNewSlot->setEnabled(true);
        }
    });
}

void frmNavigator::cmdNewSlot_Click()
{
    trapped("cmdNewSlot_Click", [this] {
        // The slot leaves the form: its label gets its own colour back and is no longer the
        // selection (a slot without a label on the grid has none to paint). Highlighting it here
        // would make it read as the unsaved new slot once the current slot id is 0.
        aModDispDataUpdate::doRestoreLabelColour(
            aModDispDataUpdate::getLabelOfSlot(MainWindowState::currentSlotId()));
        // Cleared after the label is restored, since the lookup above needs the old id.
        MainWindowState::setCurrentSlotId(0);
        doClearNavigator();
        cmdInsert->setText("Insert");
        cmdNewSlot->setEnabled(false);
        // No label colour stays remembered for the next slot.
        gSelLabelColour = 0;
    });
}

// ---- Multiple-member tests ----

namespace
{
bool isSlotForMulti(const char* procedure, const char* table, qint32 slotId)
{
    // An error already pending in gErrNumber makes the test report false without querying.
    if (gErrNumber != 0)
        return false;
    try {
        gSQL = QStringLiteral("SELECT SbjSlot_ID FROM %1 WHERE SbjSlot_ID=%2")
                   .arg(QLatin1String(table))
                   .arg(slotId);
        // True when the table holds more than one row for the slot. Example: two rows with the id
        // give 2, so true; one row gives false.
        return ModData::getRecordset(gSQL).recordCount() > 1;
    } catch (...) {
        // Any exception is recorded under the caller's procedure name and counts as not shared.
        modErrorTrap::doTrapError(QString::fromLatin1(procedure));
        return false;
    }
}
} // namespace

bool frmNavigator::IsSlotForMultiStaff(qint32 slotId)
{
    return isSlotForMulti("IsSlotForMultiStaff", "Slot_Staff", slotId);
}

bool frmNavigator::IsSlotForMultiGrp(qint32 slotId)
{
    return isSlotForMulti("IsSlotForMultiGrp", "Slot_Grp", slotId);
}

bool frmNavigator::IsSlotForMultiRoom(qint32 slotId)
{
    return isSlotForMulti("IsSlotForMultiRoom", "Slot_Room", slotId);
}

QString frmNavigator::GetNewlyAddedDataString()
{
    // Empty while an error is pending in gErrNumber.
    if (gErrNumber != 0)
        return {};
    const QString cr(QLatin1Char('\r'));
    // One field per line, joined by carriage returns; list fields join their names with ", ".
    // Example: groups A and B give "Group :A, B".
    return "Subject : " + cbSbj->currentText() + cr + "Group :" + linesOf(lstGrpSel).join(", ") + cr +
           "Staff : " + linesOf(lstStaffSel).join(", ") + cr + "Room : " + linesOf(lstRoomSel).join(", ") +
           cr + "Day : " + cbDay->currentText() + cr + "Start Slot : " + cbStart->currentText() + cr +
           "End Slot : " + cbEnd->currentText();
}

QString frmNavigator::GetExistingDataString()
{
    return {};
}
