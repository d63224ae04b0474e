/*
 * Builds the group dialog over table Grp, read and written through m_table. MasterDataForm drives
 * its list, display, new, save and remove steps through the Steps callbacks. A save is refused for
 * an empty name, for a name another group already has, or for a rename that m_grp does not allow.
 * A removal is refused while a Slot_Grp row names the group. The list is filled by
 * modMain::fillGroupList and mirrored in the navigator's lstGrp.
 */
#include "masterdata/frmDataGrp.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/FormControls.h"
#include "common/MessageBox.h"
#include "common/Numbers.h"
#include "common/SimpleCombo.h"
#include "common/Twips.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "editing/aModInsertSlot.h"
#include "masterdata/MasterDataText.h"
#include "view/frmNavigator.h"

using namespace FormControls;

// m_table works on table Grp; displayGrp reads its Grp_ID and Grp columns.
frmDataGrp::frmDataGrp(QWidget* parent) : QDialog(parent), m_table("Grp", "Grp_ID", "Grp")
{
    setUpDialog(this, "frmDataGrp", "QEL - Data Group", 6360, 4560);

    cbGrp = placed(new SimpleCombo(this), "cbGrp", twipsRect(120, 120, 2400, 4200));

    fraGrpDetails = frame(this, "fraGrpDetails", "Group Details", twipsRect(2640, 120, 3600, 2880));
    lblGrpName = label(fraGrpDetails, "lblGrpName", "Group name:", twipsRect(120, 360, 1200, 255));
    txtGrpName = textBox(fraGrpDetails, "txtGrpName", twipsRect(1320, 330, 1800, 315), 10);
    lblGrpDescript = label(fraGrpDetails, "lblGrpDescript", "Description", twipsRect(120, 780, 1200, 255));
    txtGrpDescript = multiLineBox(fraGrpDetails, "txtGrpDescript", twipsRect(120, 1050, 3360, 1680), 200);

    // Holds the id of the group shown, starting at "0" before any group is chosen.
    txtGrpId = textBox(this, "txtGrpId", twipsRect(3960, 3150, 900, 315));
    txtGrpId->setText("0");
    // addButtons creates the five buttons, sets the members passed to it and returns them for
    // connectHandlers.
    const MasterDataForm::Buttons buttons =
        MasterDataForm::addButtons(this, cmdDisplayTT, cmdNew, cmdSave, cmdRemove, cmdExit);

    m_form = std::make_unique<MasterDataForm>(
        this, cbGrp, txtGrpName, txtGrpId,
        MasterDataForm::Steps{.noun = "Grp",
                              .category = "G",
                              .selectMessage = "Please select the group",
                              .fill = [](ListControl list) { modMain::fillGroupList(list); },
                              .display = [this](const QString& name) { displayGrp(name); },
                              .newRecord = [this] { txtGrpDescript->clear(); },
                              .validateSave = [this] { return validateSave(); },
                              .save = [this](qint32 id) { saveGrp(id); },
                              .validateRemove = [this] { return validateRemove(); },
                              .remove = [this](const QString& name) { deleteGrp(name); },
                              .showErrMsg = [this](qint16 code) { showErrMsg(code); },
                              .navigatorList = &frmNavigator::lstGrp,
                              // The name check and the write as one step of the table; a removal
                              // checks the slots' use of the record under the slots' locks.
                              .saveLocks = {"Grp"},
                              .removeLocks = aModInsertSlot::slotLocks(),
                              // A failed delete is reported; the removal goes on with the refill.
                              .removeTrap = "deleteGrp"});
    m_form->connectHandlers(buttons);

    modErrorTrap::run("Form_Load", [this] { m_form->loadList(); });
}

void frmDataGrp::displayGrp(const QString& name)
{
    // The group is found by name. When no row has it, the fields keep what they show.
    const RowSet rows = m_table.rowByName(name);
    if (rows.eof())
        return;
    txtGrpName->setText(rows.text("Grp"));
    txtGrpDescript->setPlainText(rows.text("Description"));
    txtGrpId->setText(QString::number(rows.field("Grp_ID").toLongLong()));
}

qint16 frmDataGrp::validateSave()
{
    const QString name = txtGrpName->text().trimmed();
    if (name.isEmpty())
        return 1;
    // The id of the group shown, so that its own name does not count as taken.
    const qint32 id = m_form->shownId();
    if (isGrpAlreadyExist(name, id))
        return 2;
    // The central database is asked only when the name changed.
    if (m_grp.isGrpNameChanged(id, name) && !m_grp.isGrpNameChangeAllowed())
        return 3;
    return 0;
}

qint16 frmDataGrp::validateRemove()
{
    // The check handed to removalCode is whether any row of Slot_Grp names the group.
    return m_form->removalCode([this](const QString& name) { return isGrpUsedInSlot(name); });
}

bool frmDataGrp::isGrpAlreadyExist(const QString& name, qint32 grpId)
{
    return m_table.isNameTaken(name, grpId);
}

bool frmDataGrp::isGrpUsedInSlot(const QString& name)
{
    return m_table.isUsedIn("Slot_Grp", name);
}

void frmDataGrp::saveGrp(qint32 grpId)
{
    // Only the name is quoted here; the description goes through MasterDataText::textOrNull.
    m_table.save(grpId, {{"Grp", modMain::quoteSql(txtGrpName->text().trimmed())},
                         {"Description", MasterDataText::textOrNull(txtGrpDescript->toPlainText())}});
}

void frmDataGrp::deleteGrp(const QString& name)
{
    m_table.deleteByName(name);
}

void frmDataGrp::showErrMsg(qint16 errCode)
{
    // Codes 1 to 3 come from validateSave, and 11 and 12 from the removal checks.
    MasterDataText::showMessage(
        this, errCode,
        {{1, "Please enter all data"},
         {2, "The Grp you entered is already exist in the database"},
         {3, "Rename of group is not allowed at this time because course registration "
             "has started."},
         {11, "Please select Grp to be removed"},
         {12, "This Grp has been used at least for one slot. remove action cannot be "
              "done."}});
}
