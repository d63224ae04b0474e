/*
 * Builds the room master-data dialog and gives its list, New, Save, Remove, Timetable and Close to
 * a MasterDataForm, handing over the room-specific work as callbacks in a Steps record. Reads and
 * writes go through m_table, a FacultyTable over the Room table keyed by Room_ID with Room as the
 * name column. The hidden txtRoomId holds the shown room's id, and the form reads it back through
 * shownId. Each code that validateSave and validateRemove return matches one message in
 * showErrMsg, and 0 means go ahead.
 */
#include "masterdata/frmDataRoom.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/FormControls.h"
#include "common/Numbers.h"
#include "common/SimpleCombo.h"
#include "common/Twips.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "editing/aModInsertSlot.h"
#include "masterdata/MasterDataText.h"
#include "view/frmNavigator.h"

using namespace FormControls;

// The table, id column and name column given here are used by every lookup and write below:
// rowByName, isNameTaken, save, deleteByName and isUsedIn.
frmDataRoom::frmDataRoom(QWidget* parent) : QDialog(parent), m_table("Room", "Room_ID", "Room")
{
    setUpDialog(this, "frmDataRoom", "QEL - Room", 6360, 4560);

    cbRoom = placed(new SimpleCombo(this), "cbRoom", twipsRect(120, 120, 2400, 4200));

    fraRoomDetails = frame(this, "fraRoomDetails", "Room Details", twipsRect(2640, 120, 3600, 2880));
    lblRoomName = label(fraRoomDetails, "lblRoomName", "Room name:", twipsRect(120, 360, 1200, 255));
    // The room name is capped at 15 characters as it is typed.
    txtRoomName = textBox(fraRoomDetails, "txtRoomName", twipsRect(1320, 330, 2160, 315), 15);
    lblRoomCapacity = label(fraRoomDetails, "lblRoomCapacity", "Capacity:", twipsRect(120, 780, 1200, 255));
    txtRoomCapacity = textBox(fraRoomDetails, "txtRoomCapacity", twipsRect(1320, 750, 900, 315));
    txtRoomCapacity->setAlignment(Qt::AlignCenter);
    // A fresh window holds a capacity of 0 rather than an empty box, so an untouched capacity
    // still passes the range check in validateSave.
    txtRoomCapacity->setText("0");
    lblRoomDescript =
        label(fraRoomDetails, "lblRoomDescript", "Description", twipsRect(120, 1200, 1200, 255));
    txtRoomDescript = multiLineBox(fraRoomDetails, "txtRoomDescript", twipsRect(120, 1470, 3360, 1260), 200);
    // The id box stays hidden and starts at "0". It is handed to the form as the id box, and
    // shownId reads it.
    txtRoomId = textBox(this, "txtRoomId", twipsRect(3960, 3150, 900, 315));
    txtRoomId->setText("0");
    txtRoomId->hide();

    const MasterDataForm::Buttons buttons =
        MasterDataForm::addButtons(this, cmdDisplayTT, cmdNew, cmdSave, cmdRemove, cmdExit);

    m_form = std::make_unique<MasterDataForm>(
        this, cbRoom, txtRoomName, txtRoomId,
        MasterDataForm::Steps{.noun = "Room",
                              .category = "R",
                              .selectMessage = "Please select the room",
                              // Names only, without capacities.
                              .fill = [](ListControl list) { modMain::fillRoomList(list, false); },
                              .display = [this](const QString& name) { displayRoom(name); },
                              .newRecord =
                                  [this] {
                                      // New resets only the room's own boxes. The name and id
                                      // boxes are handed to the form together with this callback.
                                      txtRoomCapacity->setText("0");
                                      txtRoomDescript->clear();
                                  },
                              .validateSave = [this] { return validateSave(); },
                              .save = [this](qint32 id) { saveRoom(id); },
                              .validateRemove = [this] { return validateRemove(); },
                              .remove = [this](const QString& name) { deleteRoom(name); },
                              .showErrMsg = [this](qint16 code) { showErrMsg(code); },
                              .navigatorList = &frmNavigator::lstRoom,
                              // The name check and the write as one step of the table; a removal
                              // checks the slots' use of the record under the slots' locks.
                              .saveLocks = {"Room"},
                              .removeLocks = aModInsertSlot::slotLocks()});
    // Handlers are connected only after the form exists, because the buttons that addButtons
    // created are passed to it here.
    m_form->connectHandlers(buttons);

    // Filling the list on load runs under the error trap, and any failure is reported under the
    // procedure name Form_Load.
    modErrorTrap::run("Form_Load", [this] { m_form->loadList(); });
}

bool frmDataRoom::IsRoomUsedInSlot_Room(const QString& room)
{
    return m_table.isUsedIn("Slot_Room", room);
}

void frmDataRoom::displayRoom(const QString& name)
{
    // When no row has that name, the method returns at once and every box keeps what it showed
    // before.
    const RowSet rows = m_table.rowByName(name);
    if (rows.eof())
        return;
    txtRoomName->setText(rows.text("Room"));
    txtRoomCapacity->setText(QString::number(rows.field("Capacity").toLongLong()));
    txtRoomDescript->setPlainText(rows.text("Description"));
    txtRoomId->setText(QString::number(rows.field("Room_ID").toLongLong()));
}

qint16 frmDataRoom::validateSave()
{
    const QString name = txtRoomName->text().trimmed();
    // The name is checked after trimming, so a name of only spaces counts as empty and gives code
    // 1, "Please enter all data".
    if (name.isEmpty())
        return 1;
    // A capacity is a count that a 16-bit whole number holds.
    if (!Numbers::isWholeWithin(txtRoomCapacity->text(), 0, 32767))
        return 2;
    // The name is checked with the shown room's id, so the table can tell the room being edited
    // from another room that has the same name.
    if (isRoomAlreadyExist(name, m_form->shownId()))
        return 3;
    return 0;
}

qint16 frmDataRoom::validateRemove()
{
    // Remove's codes 11 and 12 come from the form's removalCode, which gets the slot-use test as a
    // predicate. A room named in Slot_Room gives 12.
    return m_form->removalCode([this](const QString& name) { return IsRoomUsedInSlot_Room(name); });
}

bool frmDataRoom::isRoomAlreadyExist(const QString& name, qint32 roomId)
{
    return m_table.isNameTaken(name, roomId);
}

void frmDataRoom::saveRoom(qint32 roomId)
{
    // Converted before anything is written: a capacity outside 16 bits ends the save here.
    const qint16 capacity = Numbers::toInt16(txtRoomCapacity->text());
    // The name is saved trimmed and quoted for SQL. The description goes through textOrNull, and
    // the capacity is written as the 16-bit value converted above.
    m_table.save(roomId, {{"Room", modMain::quoteSql(txtRoomName->text().trimmed())},
                          {"Capacity", QString::number(capacity)},
                          {"Description", MasterDataText::textOrNull(txtRoomDescript->toPlainText())}});
}

void frmDataRoom::deleteRoom(const QString& name)
{
    m_table.deleteByName(name);
}

void frmDataRoom::showErrMsg(qint16 errCode)
{
    // Codes 1 to 3 come from validateSave and codes 11 and 12 from removalCode. For example, a
    // capacity of "40000" is above 32767, gives code 2 and shows the integer-only message.
    MasterDataText::showMessage(
        this, errCode,
        {{1, "Please enter all data"},
         {2, "Please enter integer only for capacity"},
         {3, "The Room you entered is already exist in the database"},
         {11, "Please select Room to be removed"},
         {12, "This Room has been used at least for one slot. remove action cannot be "
              "done."}});
}
