#include "editing/frmAvailRoom.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "common/FormControls.h"
#include "common/MessageBox.h"
#include "common/SimpleCombo.h"
#include "common/Twips.h"
#include "dataaccess/ModData.h"
#include "dataaccess/TimetableTransaction.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "editing/EditState.h"
#include "editing/aModCopyPaste.h"
#include "editing/aModDispDataUpdate.h"
#include "editing/aModInsertSlot.h"
#include "editing/aModUpdateSlot.h"
#include "view/modMain2.h"

using namespace FormControls;

namespace
{
constexpr int kPeriods = 14;

QLabel* periodBox(QWidget* parent, const char* name, const QRect& rect)
{
    QLabel* box = label(parent, name, {}, rect);
    box->setFrameShape(QFrame::Panel);
    box->setFrameShadow(QFrame::Sunken);
    return box;
}

void run(const QString& statement)
{
    gSQL = statement;
    ModData::getRecordset(gSQL);
}

bool isRoomInSlot(qint32 slotId, qint32 roomId)
{
    gSQL = QString("select Room_ID from Slot_Room where SbjSlot_ID = %1 and Room_ID = %2")
               .arg(slotId)
               .arg(roomId);
    return !ModData::getRecordset(gSQL).eof();
}
} // namespace

frmAvailRoom::frmAvailRoom(QWidget* parent) : QDialog(parent)
{
    setUpDialog(this, "frmAvailRoom", "QEL - Available Room", 4200, 4560);

    label(this, "lblDayCaption", "Day:", twipsRect(120, 180, 1095, 255));
    lblDay = periodBox(this, "lblDay", twipsRect(1320, 120, 2700, 315));
    label(this, "lblStartCaption", "Start Slot:", twipsRect(120, 600, 1095, 255));
    lblStartSlot = periodBox(this, "lblStartSlot", twipsRect(1320, 540, 2700, 315));
    label(this, "lblEndCaption", "End Slot:", twipsRect(120, 1020, 1095, 255));
    lblEndSlot = periodBox(this, "lblEndSlot", twipsRect(1320, 960, 2700, 315));
    cbAvailableRoom = placed(new SimpleCombo(this), "cbAvailableRoom", twipsRect(120, 1440, 3900, 2055));
    optUpdate[0] = placed(new QRadioButton("Add", this), "optUpdate0", twipsRect(120, 3600, 1215, 255));
    optUpdate[1] = placed(new QRadioButton("Replace", this), "optUpdate1", twipsRect(1440, 3600, 1215, 255));
    optUpdate[0]->setChecked(true);
    cmdUpdate = button(this, "cmdUpdate", "Update", twipsRect(120, 3960, 1815, 435));
    cmdExit = button(this, "cmdExit", "Close", twipsRect(2205, 3960, 1815, 435));

    connect(cmdUpdate, &QPushButton::clicked, this, &frmAvailRoom::cmdUpdate_Click);
    connect(cmdExit, &QPushButton::clicked, this,
            [this] { modErrorTrap::run("cmdExit_Click", [this] { close(); }); });

    modErrorTrap::run("Form_Load", [this] { Form_Load(); });
    // Consumed by the load, also by one that failed.
    gAvailRoomMode = 0;
}

void frmAvailRoom::Form_Load()
{
    qint32 cell = 0;
    int start = 0;
    int end = 0;
    if (gAvailRoomMode == 1) {
        cell = gSelCellIndex;
        start = (cell - 1) % kPeriods;
        end = cell % kPeriods == 0 ? kPeriods : cell % kPeriods;
        cmdUpdate->setEnabled(false);
    } else {
        cell = aModCopyPaste::getLabelStartCell(gSelLabelIndex);
        start = (cell - 1) % kPeriods;
        end = start + aModDispDataUpdate::getLabelLength(gSelLabelIndex);
        // The slot written is the slot of the label whose period is shown.
        m_slotId = aModDispDataUpdate::getSlotOfLabel(gSelLabelIndex);
        cmdUpdate->setEnabled(m_slotId != 0);
    }
    // A cell outside the grid gives no period.
    if (cell < 1 || cell > 7 * kPeriods) {
        cmdUpdate->setEnabled(false);
        m_slotId = 0;
        return;
    }
    m_day = aModDispDataUpdate::getDayIndexOfCell(cell);
    m_start = qint16(start);
    m_end = qint16(end);
    lblDay->setText(modMain::getDayName(m_day));
    lblStartSlot->setText(modMain::getSlotTimeLabel(start));
    lblEndSlot->setText(modMain::getSlotTimeLabel(end));
    fillAvailableRooms();
}

void frmAvailRoom::fillAvailableRooms()
{
    cbAvailableRoom->clear();
    gSQL = "select Room from Room" + modMain::campusFacultyWhere() + " order by Room";
    for (RowSet rooms = ModData::getRecordset(gSQL); !rooms.eof(); rooms.moveNext()) {
        const QString room = rooms.text("Room");
        if (aModInsertSlot::isRoomFree(room, m_day, m_start, m_end, 0))
            cbAvailableRoom->addItem(room);
    }
}

void frmAvailRoom::cmdUpdate_Click()
{
    modErrorTrap::run("cmdUpdate_Click", [this] {
        if (m_slotId == 0 || modMain2::isEditBlocked())
            return;
        // The room is looked up with the write: one removed meanwhile is refused there in words.
        const QString room = cbAvailableRoom->currentText();
        if (room.isEmpty()) {
            MessageBox::message(this, "Please select a room");
            return;
        }
        const qint16 permission = aModUpdateSlot::getUpdatePermission(m_slotId);
        if (permission == 2) {
            MessageBox::message(this, aModUpdateSlot::refusalText("update"), {}, MessageBox::Critical);
            return;
        }
        if (permission == 1 &&
            MessageBox::question(this, aModUpdateSlot::askText("update")) != MessageBox::Yes)
            return;
        const bool replace = optUpdate[1]->isChecked();
        if (replace &&
            MessageBox::question(this, "This action will remove the existing list of room under this "
                                       "slot and add the selected room. are you sure you want to "
                                       "proceed?") != MessageBox::Yes)
            return;
        if (!storeRoom(m_slotId, room, replace)) {
            // A room of the slot typed into the edit line: an Add adds nothing.
            MessageBox::message(this, "Room " + room + " is already in this slot.");
            return;
        }
        aModCopyPaste::doRefreshTimetable();
        aModCopyPaste::setNavigatorUpdateMode();
        // The list and the Navigator show what was stored: the slot's rooms are no longer free,
        // rooms a Replace took off are, and the Navigator holds the slot with its rooms now.
        fillAvailableRooms();
        aModDispDataUpdate::doLoadSlot(m_slotId, false);
    });
}

bool frmAvailRoom::storeRoom(qint32 slotId, const QString& room, bool replace)
{
    // Under the locks of every slot change: another user's removal of the slot comes before this
    // write, which is then refused, or after it, and takes the room with the slot.
    bool stored = false;
    TimetableTransaction::run(aModInsertSlot::slotLocks(), aModInsertSlot::slotBusyText(), [&] {
        stored = false;
        aModInsertSlot::lockStoredSlot(slotId);
        const qint32 roomId = aModInsertSlot::storedMemberId(aModInsertSlot::Member::Room, room);
        if (replace)
            run(QString("delete from Slot_Room where SbjSlot_ID = %1").arg(slotId));
        else if (isRoomInSlot(slotId, roomId))
            return;
        run(QString("insert into Slot_Room (SbjSlot_ID, Room_ID) values (%1, %2)").arg(slotId).arg(roomId));
        stored = true;
    });
    return stored;
}
