/*
 * Builds the staff master-data dialog. A MasterDataForm is used only for filling the list, New,
 * Timetable and Close, and its display, save and remove steps are left empty. This window connects
 * every button itself through wire, so each click runs under the error trap with its own procedure
 * name. Choosing an entry loads m_staff, a clsStaff, by the entry's id and copies its first row
 * into the boxes. Save and Remove call m_staff and show any nonzero code through
 * clsStaff::getErrMsg. KS opens the staff member's slot status window, and Synchronize fills a
 * frmSearchStaff with both sides of the comparison with the central staff records.
 */
#include "masterdata/frmDataStaff.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>

#include "common/FormControls.h"
#include "common/HourglassGuard.h"
#include "common/MessageBox.h"
#include "common/SimpleCombo.h"
#include "common/Twips.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "editing/afrmStaffSlotStatus.h"
#include "masterdata/frmSearchStaff.h"
#include "view/frmNavigator.h"
#include "view/modMain2.h"

using namespace FormControls;

namespace
{
// Maximum typed length for the short name and the staff number.
constexpr int kMaxTyped = 15;

// One labelled box of the details frame, on row `row`.
QLineEdit* detailBox(QGroupBox* frame, const char* name, const char* labelName, const QString& caption,
                     int row, int maxLength = 0)
{
    // Rows are 420 twips apart starting at 300, and the label sits 30 lower than its box. For
    // example, row 2 gives a box top of 1140 and a label top of 1170.
    const int top = 300 + row * 420;
    label(frame, labelName, caption, twipsRect(120, top + 30, 1800, 255));
    return textBox(frame, name, twipsRect(1920, top, 1560, 315), maxLength);
}

void wire(QPushButton* button, const char* procedure, const std::function<void()>& body)
{
    // The button is the connection's context object, so the connection ends when the button is
    // destroyed. Each click runs the body under modErrorTrap with the given procedure name.
    QObject::connect(button, &QPushButton::clicked, button,
                     [procedure, body] { modErrorTrap::run(procedure, body); });
}
} // namespace

frmDataStaff::frmDataStaff(QWidget* parent) : QDialog(parent)
{
    setUpDialog(this, "frmDataStaff", "QEL - Data Staff", 6360, 4560);

    cbStaff = placed(new SimpleCombo(this), "cbStaff", twipsRect(120, 120, 2400, 4200));

    fraPersonalDetails =
        frame(this, "fraPersonalDetails", "Personal Details", twipsRect(2640, 120, 3600, 2880));
    txtShortName = detailBox(fraPersonalDetails, "txtShortName", "lblShortName", "Short name:", 0, kMaxTyped);
    txtFullName = detailBox(fraPersonalDetails, "txtFullName", "lblFullName", "Full name:", 1, 50);
    txtStaffNo = detailBox(fraPersonalDetails, "txtStaffNo", "lblStaffNo", "Staff No:", 2, kMaxTyped);
    txtFacBranch = detailBox(fraPersonalDetails, "txtFacBranch", "lblFacBranch", "Branch/Faculty:", 3);
    txtJobCategory = detailBox(fraPersonalDetails, "txtJobCategory", "lblJobCategory", "Job Catagory:", 4);
    txtEmploymentStatus =
        detailBox(fraPersonalDetails, "txtEmploymentStatus", "lblEmploymentStatus", "Employment Status:", 5);
    // These three boxes are only ever filled by displayStaff and are never typed into.
    for (QLineEdit* readOnly : {txtFacBranch, txtJobCategory, txtEmploymentStatus})
        readOnly->setReadOnly(true);

    // The hidden id box starts at "0". The form reads it through shownId, and cmdSave_Click treats
    // 0 as a new staff member.
    txtStaffID = textBox(this, "txtStaffID", twipsRect(5400, 3150, 840, 315));
    txtStaffID->setText("0");
    txtStaffID->hide();

    // The returned Buttons are not kept, because the handlers are wired one by one below rather
    // than through connectHandlers.
    MasterDataForm::addButtons(this, cmdDisplayTT, cmdNew, cmdSave, cmdRemove, cmdExit);
    cmdATA = button(this, "cmdATA", "KS", twipsRect(3900, 3120, 600, 375));
    cmdSynchronise = button(this, "cmdSynchronise", "Synchronize", twipsRect(4560, 3120, 1200, 375));

    // The pattern's list, New, Timetable and Close; Save and Remove are the staff record's own.
    m_form = std::make_unique<MasterDataForm>(
        this, cbStaff, txtShortName, txtStaffID,
        MasterDataForm::Steps{.noun = "staff",
                              .category = "L",
                              .selectMessage = "Please select the staff name",
                              .fill = [](ListControl list) { modMain::fillStaffList(list); },
                              .display = {},
                              .newRecord =
                                  [this] {
                                      // New clears every detail box except the short name and the
                                      // id, which were handed to the form. The four central boxes
                                      // then take the button face colour.
                                      for (QLineEdit* box : {txtFullName, txtStaffNo, txtFacBranch,
                                                             txtJobCategory, txtEmploymentStatus})
                                          box->clear();
                                      paintCentralBoxes(false);
                                  },
                              .validateSave = {},
                              .save = {},
                              .validateRemove = {},
                              .remove = {},
                              .showErrMsg = {},
                              .navigatorList = &frmNavigator::lstStaff});

    // The combo's clicked signal carries the chosen row, and the row goes to cbStaff_Click under
    // its own error trap.
    connect(cbStaff, &SimpleCombo::clicked, this, [this](int index) {
        modErrorTrap::run("cbStaff_Click", [this, index] { cbStaff_Click(index); });
    });
    wire(cmdATA, "cmdATA_Click", [this] { cmdATA_Click(); });
    wire(cmdDisplayTT, "cmdDisplayTT_Click", [this] { m_form->showTimetable(); });
    wire(cmdExit, "cmdExit_Click", [this] { m_form->close(); });
    wire(cmdNew, "cmdNew_Click", [this] { m_form->newRecord(); });
    wire(cmdRemove, "cmdRemove_Click", [this] { cmdRemove_Click(); });
    wire(cmdSave, "cmdSave_Click", [this] { cmdSave_Click(); });
    wire(cmdSynchronise, "cmdSynchronise_Click", [this] { cmdSynchronise_Click(); });

    // The list is filled first, and the central boxes start out greyed because nobody is shown
    // yet.
    modErrorTrap::run("Form_Load", [this] {
        m_form->loadList();
        paintCentralBoxes(false);
    });
}

void frmDataStaff::cbStaff_Click(int index)
{
    // A row outside the list (for example -1 when nothing is chosen) is ignored.
    if (index < 0 || index >= cbStaff->count())
        return;
    // The item data of the row is the staff id that fillStaffList stored with the entry.
    displayStaff(ListControl(*cbStaff).itemData(index));
}

void frmDataStaff::displayStaff(qint32 staffId)
{
    // Loads the record for that id, and each getter then reads row 1 of what was loaded.
    m_staff.setDataStaff(staffId);
    txtStaffID->setText(QString::number(m_staff.getstaffId(1)));
    txtShortName->setText(m_staff.getStaff_Num(1));
    txtFullName->setText(m_staff.getstfName(1));
    txtStaffNo->setText(m_staff.getStaff_No(1));
    txtFacBranch->setText(m_staff.getFacBranch(1));
    txtEmploymentStatus->setText(m_staff.getstfStatus(1));
    txtJobCategory->setText(m_staff.getstfJobCategory(1));
    // A text longer than its box shows from its beginning.
    for (QLineEdit* box :
         {txtShortName, txtFullName, txtStaffNo, txtFacBranch, txtEmploymentStatus, txtJobCategory})
        box->setCursorPosition(0);
    // Once a staff member is shown, the central boxes take the window background colour.
    paintCentralBoxes(true);
}

void frmDataStaff::paintCentralBoxes(bool shown)
{
    // The colour comes from the application palette: Base (the text-field background) when shown,
    // Button (the button face) otherwise.
    const QColor colour = QGuiApplication::palette().color(shown ? QPalette::Base : QPalette::Button);
    for (QLineEdit* box : {txtFullName, txtFacBranch, txtJobCategory, txtEmploymentStatus}) {
        // Only the Base role of each box's own palette changes, so the box's other colours stay as
        // they were.
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, colour);
        box->setPalette(palette);
    }
}

void frmDataStaff::showErrMsg(qint16 code)
{
    MessageBox::message(this, clsStaff::getErrMsg(code));
}

void frmDataStaff::cmdATA_Click()
{
    // KS needs a chosen entry, because both the course load and the id below come from it.
    if (cbStaff->currentIndex() < 0) {
        MessageBox::message(this, "Please select the staff name");
        return;
    }
    // Loads the chosen staff member's courses by the name shown in the combo before the status
    // window opens.
    modMain2::loadStaffCourses(cbStaff->currentText());
    afrmStaffSlotStatus& window = afrmStaffSlotStatus::instance();
    // The staff id has to be in the window's box before doLoadLectureDuration runs. After the
    // modal run the shared instance is unloaded, so each KS opens a freshly loaded window.
    window.txtstfId->setText(txtStaffID->text());
    window.doLoadLectureDuration();
    MessageBox::execModal(&window);
    afrmStaffSlotStatus::unload();
}

qint16 frmDataStaff::validateRemove() const
{
    // Code 11 when no entry is chosen.
    return cbStaff->currentIndex() < 0 ? 11 : 0;
}

void frmDataStaff::cmdRemove_Click()
{
    // While editing is blocked, the click does nothing and shows no message.
    if (modMain2::isEditBlocked())
        return;
    const qint16 check = validateRemove();
    if (check != 0) {
        showErrMsg(check);
        return;
    }
    // The row is taken before the question and is used for both the id sent to removeStaff and the
    // entry taken out of the list.
    const int index = cbStaff->currentIndex();
    if (MessageBox::question(this, "Are you sure you want to remove staff " + cbStaff->currentText() + "?") !=
        MessageBox::Yes)
        return;
    // removeStaff gets the entry's staff id from the item data. A nonzero result is shown and
    // leaves the list as it was.
    const qint16 code = m_staff.removeStaff(ListControl(*cbStaff).itemData(index));
    if (code != 0) {
        showErrMsg(code);
        return;
    }
    {
        // The entry goes with no entry chosen in its place: nothing else is shown.
        const QSignalBlocker quiet(cbStaff->list);
        // takeItem detaches the entry from the list, and delete frees it.
        delete cbStaff->list->takeItem(index);
        cbStaff->setCurrentIndex(-1);
    }
    MessageBox::message(this, "The selected staff has been successfully removed.");
}

qint16 frmDataStaff::validateSave() const
{
    const QString shortName = txtShortName->text(), staffNo = txtStaffNo->text();
    // Code 1 when the short name or the staff number is empty after trimming. The full name is not
    // checked.
    if (shortName.trimmed().isEmpty() || staffNo.trimmed().isEmpty())
        return 1;
    // Code 3 for a single quote in either box. For example, a short name of O'Neil is refused.
    if (shortName.contains('\'') || staffNo.contains('\''))
        return 3;
    return 0;
}

void frmDataStaff::cmdSave_Click()
{
    if (modMain2::isEditBlocked())
        return;
    qint16 code = validateSave();
    if (code == 0) {
        // An id of 0 means a new staff member. The same id also picks the success message below.
        const qint32 id = m_form->shownId();
        m_staff.setStaff_No(txtStaffNo->text());
        m_staff.setStaff_Num(txtShortName->text());
        m_staff.setStaffName(txtFullName->text());
        m_staff.setstfId(id);
        // The three typed fields and the id are set on m_staff first, and saveDataStaff returns 0
        // on success or an error code.
        code = m_staff.saveDataStaff();
        if (code == 0) {
            // A new staff member's id is not read back: the refilled list then chooses nothing.
            const qint32 savedId = m_staff.getstaffId(1);
            // The list is refilled and the entry whose item data matches the saved id is chosen
            // again.
            m_form->loadList();
            cbStaff->setCurrentIndex(modMain::findListIndex(*cbStaff, QString::number(savedId), true));
            MessageBox::message(this, id != 0 ? "The selected staff has been successfuly updated"
                                              : "The new staff has been successfully saved");
        }
    }
    // A code from either validation or the save ends up here.
    if (code != 0)
        showErrMsg(code);
    // The central boxes are painted as shown after every Save, whether it worked or failed.
    paintCentralBoxes(true);
}

void frmDataStaff::cmdSynchronise_Click()
{
    // The comparison writes central details into the staff rows.
    if (modMain2::isEditBlocked())
        return;
    // The comparison window is a local dialog parented to this one. It is destroyed when the
    // method returns, after its modal run.
    frmSearchStaff search(this);
    {
        // The hourglass covers only the comparison and the list fills, and it ends before the
        // window is shown.
        HourglassGuard hourglass;
        m_staff.setDataSynchronizeStaff();
        ListControl notInDoven(search.lstStaffNotInDoven);
        // Local staff missing from the central records are listed as "number : name" with the
        // staff id as item data, read from rows 1 to cstfStaffCntLocal.
        for (qint32 i = 1; i <= m_staff.cstfStaffCntLocal(); ++i)
            notInDoven.addItem(m_staff.getcstfStaffNumberLocal(i) + " : " + m_staff.getcstfStaffNameLocal(i),
                               m_staff.getcstfStaffIDLocal(i));
        // Central staff missing locally are added as text only, with no id.
        for (qint32 i = 1; i <= m_staff.cstfStaffCntCentral(); ++i)
            search.lstStaffNotInQEL->addItem(m_staff.getcstfStaffNumberCentral(i) + " : " +
                                             m_staff.getcstfStaffNameCentral(i));
    }
    // Runs the filled comparison window modally.
    MessageBox::execModal(&search);
}
