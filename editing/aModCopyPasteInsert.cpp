// Saving the slot of the Navigator: input check, update permission, clash check or conflict
// dialog, store and redisplay.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "common/MessageBox.h"
#include "common/Numbers.h"
#include "editing/EditState.h"
#include "editing/SlotRecord.h"
#include "editing/aModChkClash.h"
#include "editing/aModCopyPaste.h"
#include "editing/aModInsertSlot.h"
#include "editing/aModUpdateSlot.h"
#include "editing/afrmConflictDtl.h"
#include "view/MainWindowState.h"
#include "view/TimetableOpener.h"
#include "view/frmMain2.h"
#include "view/frmNavigator.h"

namespace
{
// The Navigator's pointer is the hourglass while the flow works; back to the default on every way
// out, and before a question or the conflict dialog is shown.
class NavigatorHourglass
{
public:
    explicit NavigatorHourglass(QWidget* window) : m_window(window) { m_window->setCursor(Qt::WaitCursor); }
    ~NavigatorHourglass() { restore(); }
    void restore() { m_window->unsetCursor(); }
    NavigatorHourglass(const NavigatorHourglass&) = delete;
    NavigatorHourglass& operator=(const NavigatorHourglass&) = delete;

private:
    QWidget* m_window;
};

QStringList linesOf(const QListWidget* list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}
} // namespace

namespace aModCopyPaste
{

bool doInsertFromNavigator()
{
    const qint16 code = aModInsertSlot::getNavigatorInputError();
    if (code != 0) {
        doShowInputError(code);
        return false;
    }
    frmNavigator& nav = frmNavigator::instance();
    NavigatorHourglass hourglass(&nav);

    SlotRecord record;
    getSlotRecordFromNavigator(record);

    if (record.slotId > 0) {
        switch (aModUpdateSlot::getUpdatePermission(record.slotId)) {
        case 1: {
            const QString question = aModUpdateSlot::askText(QStringLiteral("update"));
            hourglass.restore();
            if (MessageBox::question(&nav, question) != MessageBox::Yes)
                return false;
            nav.setCursor(Qt::WaitCursor);
            break;
        }
        case 2: {
            const QString refusal = aModUpdateSlot::refusalText(QStringLiteral("update"));
            hourglass.restore();
            MessageBox::message(&nav, refusal, {}, MessageBox::Critical);
            return false;
        }
        default:
            break;
        }
    }

    // The clash check runs inside the save, so that no other user's save comes between them.
    QString item, kind;
    if (!aModInsertSlot::saveSlotUnlessClash(record, item, kind)) {
        aModChkClash::doShowConflictDetail(item, kind);
        hourglass.restore();
        MessageBox::execModal(&afrmConflictDtl::instance());
        afrmConflictDtl::unload();
        return false;
    }
    doRefreshTimetable();
    setNavigatorUpdateMode();
    return true;
}

void getSlotRecordFromNavigator(SlotRecord& record)
{
    const frmNavigator& nav = frmNavigator::instance();
    record.slotId = MainWindowState::currentSlotId();
    record.crsCode = nav.cbSbj->currentText();
    record.dayIndex = qint16(nav.cbDay->currentIndex());
    record.startIndex = qint16(nav.cbStart->currentIndex());
    record.endIndex = qint16(nav.cbEnd->currentIndex());
    record.instrType = nav.cbInstrType->currentText();
    record.weight = float(Numbers::toDouble(nav.cbWeightPerHr->currentText()));
    record.staffNums = linesOf(nav.lstStaffSel);
    record.grps = linesOf(nav.lstGrpSel);
    record.rooms = linesOf(nav.lstRoomSel);
}

void doRefreshTimetable()
{
    TimetableOpener::refresh();
    frmMain2::instance().lblSlotStatus->clear();
    gSelCellFirst = 0;
    gSelCellLast = 0;
    gNewSlotPending = false;
    gSelLabelColour = 0;
    // The labels were drawn anew: the number of the label selected before may now be another
    // slot's, so none is selected.
    gSelLabelIndex = 0;
}

void setNavigatorUpdateMode()
{
    frmNavigator::instance().cmdInsert->setText(QStringLiteral("Update"));
}

void doShowInputError(qint16 code)
{
    const char* text = nullptr;
    switch (code) {
    case 1:
        text = "Please insert at least one item (staff or Group or Room)";
        break;
    case 2:
        text = "Please Select Course and Slot details (day, start slot, end slot, Instr. Type and Weight/Hr)";
        break;
    case 3:
        text = "The start slot must be earlier than the end slot";
        break;
    case 4:
        text = "The Weight/Hr must be a numeric value";
        break;
    default:
        return;
    }
    MessageBox::message(frmNavigator::exists() ? &frmNavigator::instance() : QApplication::activeWindow(),
                        QString::fromLatin1(text));
}

} // namespace aModCopyPaste
