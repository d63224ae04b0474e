/*
 * Builds the course dialog with two tabs laid out in twips. The first tab's list, display, new,
 * save and remove steps are handed to a MasterDataForm, which calls back into this form's methods.
 * The second tab keeps each course's equivalent codes through the same m_course object. Every
 * method sets on m_course the count and code it needs before loading or writing, because both tabs
 * share it. The second frame's title also marks whether a course is chosen there, and the
 * coordinator list is read from clsStaff when the form loads.
 */
#include "masterdata/frmDataCourse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/FormControls.h"
#include "common/MessageBox.h"
#include "common/Numbers.h"
#include "common/SimpleCombo.h"
#include "common/Twips.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "masterdata/MasterDataText.h"
#include "masterdata/clsStaff.h"
#include "masterdata/frmGrpDtl.h"
#include "view/frmNavigator.h"
#include "view/modMain2.h"

using namespace FormControls;

namespace
{
// The frame's design caption: while it reads so, no course has been chosen on the second tab.
const QString kNoCourseChosen = QStringLiteral("List of equivalent code");
// The width of the column an equivalent code is stored in (ecEqCrsCode).
constexpr int kEqCrsCodeLength = 6;

// The body runs inside modErrorTrap::run under the given procedure name. The lambda keeps its own
// copy of the body, and the button is the connection's context, so the connection ends when the
// button does.
void connectClick(QPushButton* button, const char* procedure, const std::function<void()>& body)
{
    QObject::connect(button, &QPushButton::clicked, button,
                     [procedure, body] { modErrorTrap::run(procedure, body); });
}
} // namespace

frmDataCourse::frmDataCourse(QWidget* parent) : QDialog(parent)
{
    setUpDialog(this, "frmDataCourse", "QEL - Course Data", 7800, 5340);

    sstCourse = placed(new QTabWidget(this), "sstCourse", twipsRect(120, 120, 7560, 4560));
    tabCourse = new QWidget;
    tabEqCode = new QWidget;
    sstCourse->addTab(tabCourse, "Course");
    sstCourse->addTab(tabEqCode, "Equivalent Course code");

    cbCrs = placed(new SimpleCombo(tabCourse), "cbCrs", twipsRect(120, 120, 1800, 3960));
    fraCrsDetails = frame(tabCourse, "fraCrsDetails", "Course Details", twipsRect(2040, 120, 5280, 3000));
    lblCourseCode = label(fraCrsDetails, "lblCourseCode", "Course Code:", twipsRect(120, 360, 1200, 255));
    txtCourseCode = textBox(fraCrsDetails, "txtCourseCode", twipsRect(1380, 330, 1200, 315), 6);
    lblCrsName = label(fraCrsDetails, "lblCrsName", "Course Name:", twipsRect(120, 750, 1200, 255));
    txtCrsName = multiLineBox(fraCrsDetails, "txtCrsName", twipsRect(1380, 720, 3720, 600), kCrsNameLength);
    lblCrdHrs = label(fraCrsDetails, "lblCrdHrs", "Credit Hrs:", twipsRect(120, 1470, 1200, 255));
    txtCrdHrs = textBox(fraCrsDetails, "txtCrdHrs", twipsRect(1380, 1440, 600, 315), 2);
    lblCoordinator = label(fraCrsDetails, "lblCoordinator", "Coordinator:", twipsRect(120, 1860, 1200, 255));
    cbCoordinator = placed(new QComboBox(fraCrsDetails), "cbCoordinator", twipsRect(1380, 1830, 3720, 315));
    lblStatus = label(fraCrsDetails, "lblStatus", "Status", twipsRect(120, 2250, 1200, 255));
    txtStatus = textBox(fraCrsDetails, "txtStatus", twipsRect(1380, 2220, 1800, 315));
    chkOpenForReg = placed(new QCheckBox("Open for registration", fraCrsDetails), "chkOpenForReg",
                           twipsRect(1380, 2610, 2400, 255));

    cmdDisplayTT = button(tabCourse, "cmdDisplayTT", "Timetable", twipsRect(2040, 3240, 1200, 375));
    cmdGrpDtl = button(tabCourse, "cmdGrpDtl", "Group Details", twipsRect(3360, 3240, 1440, 375));
    cmdNew = button(tabCourse, "cmdNew", "New", twipsRect(2040, 3720, 840, 375));
    cmdSave = button(tabCourse, "cmdSave", "Save", twipsRect(2940, 3720, 840, 375));
    cmdRemove = button(tabCourse, "cmdRemove", "Remove", twipsRect(3840, 3720, 840, 375));
    // Designed invisible; the window's behaviour behind them is complete.
    cmdNew->hide();
    cmdSave->hide();
    cmdRemove->hide();
    // Remove stays disabled even if it is shown later.
    cmdRemove->setEnabled(false);
    // This hidden box holds the id of the course shown, with "0" for none. It is the id field
    // given to MasterDataForm.
    txtSbjId = textBox(tabCourse, "txtSbjId", twipsRect(4920, 3750, 900, 315));
    txtSbjId->setText("0");
    txtSbjId->hide();

    cbcrsForEqvCode = placed(new SimpleCombo(tabEqCode), "cbcrsForEqvCode", twipsRect(120, 120, 1800, 3960));
    fraEqCode = frame(tabEqCode, "fraEqCode", kNoCourseChosen, twipsRect(2040, 120, 5280, 3960));
    lstEqCode = placed(new QListWidget(fraEqCode), "lstEqCode", twipsRect(120, 300, 3600, 3480));
    cmdAddEqCode = button(fraEqCode, "cmdAddEqCode", "Add", twipsRect(3900, 300, 1200, 375));
    cmdRemoveEqCode = button(fraEqCode, "cmdRemoveEqCode", "Remove", twipsRect(3900, 780, 1200, 375));

    cmdExit = button(this, "cmdExit", "Close", twipsRect(6480, 4800, 1200, 375));

    // Save and remove are left empty because this form supplies trySave and tryRemove instead,
    // which return clsCourse's success flag. With no navigator list, refillNavigator refills the
    // navigator's course combo after a change.
    m_form = std::make_unique<MasterDataForm>(
        this, cbCrs, txtCourseCode, txtSbjId,
        MasterDataForm::Steps{
            .noun = "Course",
            .category = "C",
            .selectMessage = "Please select the Course.",
            .fill = [this](ListControl list) { loadCourseList(list); },
            .display = [this](const QString&) { displayCourse(); },
            .newRecord = [this] { newCourse(); },
            .validateSave = [this] { return validateSave(); },
            .save = {},
            .validateRemove = [this] { return validateRemove(); },
            .remove = {},
            .showErrMsg = [this](qint16 code) { showErrMsg(code); },
            .navigatorList = nullptr,
            .trySave = [this](qint32 id) { return saveCourse(id); },
            .tryRemove = [this](const QString& code) { return removeCourse(code); },
            .refillNavigator = [](frmNavigator& navigator) { modMain::fillCourseList(navigator.cbSbj); }});
    // cmdGrpDtl is not among the buttons MasterDataForm handles; it is connected on its own below.
    m_form->connectHandlers({cmdDisplayTT, cmdNew, cmdSave, cmdRemove, cmdExit});

    connect(cbcrsForEqvCode, &SimpleCombo::clicked, this,
            [this] { modErrorTrap::run("cbcrsForEqvCode_Click", [this] { cbcrsForEqvCode_Click(); }); });
    connectClick(cmdAddEqCode, "cmdAddEqCode_Click", [this] { cmdAddEqCode_Click(); });
    connectClick(cmdRemoveEqCode, "cmdRemoveEqCode_Click", [this] { cmdRemoveEqCode_Click(); });
    connectClick(cmdGrpDtl, "cmdGrpDtl_Click", [this] { cmdGrpDtl_Click(); });

    modErrorTrap::run("Form_Load", [this] {
        m_form->loadList();
        loadCoordinators();
    });
}

// m_course loads the equivalents of the code chosen on the second tab. Its list is read from index
// 1 to crsEquivCnt(). The new title also releases the check in cmdAddEqCode_Click, which compares
// the title with kNoCourseChosen.
void frmDataCourse::cbcrsForEqvCode_Click()
{
    const QString code = cbcrsForEqvCode->currentText();
    m_course.setcrsCode(code);
    m_course.setEquivalentCode();
    lstEqCode->clear();
    for (qint32 i = 1; i <= m_course.crsEquivCnt(); ++i)
        lstEqCode->addItem(m_course.getcrsEquivalent(i));
    fraEqCode->setTitle("List of equivalent code for " + code);
}

void frmDataCourse::loadCourseList(ListControl list)
{
    // A load that finds no course leaves the class's rows as they were: start from none.
    m_course.setCrsCnt(0);
    m_course.setDataCourse(0, QString());
    // The second tab's course is read before the refill below clears its combo.
    const QString eqCourse = cbcrsForEqvCode->currentText();
    // The same loaded rows fill both the list MasterDataForm passes in and the second tab's combo.
    // Each fill is bracketed by beginFill and endFill.
    for (ListControl combo : {list, ListControl(*cbcrsForEqvCode)}) {
        combo.beginFill();
        combo.clear();
        for (qint32 i = 1; i <= m_course.crsCnt(); ++i)
            combo.addItem(m_course.getcrsCode(i), m_course.getcrsId(i));
        combo.endFill();
    }
    // The second tab keeps its course, so that its codes are never written for an empty one.
    const int again = eqCourse.isEmpty() ? -1 : modMain::findListIndex(*cbcrsForEqvCode, eqCourse, false);
    if (again >= 0) {
        cbcrsForEqvCode->setCurrentIndex(again);
    } else {
        cbcrsForEqvCode->setCurrentIndex(-1);
        lstEqCode->clear();
        fraEqCode->setTitle(kNoCourseChosen);
    }
}

void frmDataCourse::loadCoordinators()
{
    // The faculty's staff, read before the list is touched so that a failed load leaves it as it was.
    clsStaff staff;
    staff.setDataStaff(0);
    ListControl list(cbCoordinator);
    list.beginFill();
    list.clear();
    // "Not Available" with id 0 is always item 0. newCourse and saveCourse fall back to it.
    list.addItem("Not Available", 0);
    for (qint32 i = 1; i <= staff.staffCnt(); ++i)
        list.addItem(staff.getstfName(i).trimmed(), staff.getstaffId(i));
    list.endFill();
}

void frmDataCourse::displayCourse()
{
    // With no course selected, the fields keep what they show.
    const int index = cbCrs->currentIndex();
    if (index < 0)
        return;
    // The count is zeroed so that crsCnt() still reading 0 after the load means the course was not
    // found.
    m_course.setCrsCnt(0);
    // The course is loaded by the id stored as the item's data, together with the combo's text.
    m_course.setDataCourse(ListControl(*cbCrs).itemData(index), cbCrs->currentText());
    if (m_course.crsCnt() == 0)
        return; // removed meanwhile
    txtCrsName->setPlainText(m_course.getcrsName(1));
    txtCrdHrs->setText(QString::number(m_course.getcrsCreditHrs(1)));
    txtCourseCode->setText(cbCrs->currentText());
    txtSbjId->setText(QString::number(m_course.getcrsId(1)));
    txtStatus->setText(m_course.getcrsStatus(1));

    // The status is compared without regard to case, so "Approved" passes. Any other status
    // disables both buttons and shows the message each time such a course is displayed.
    const bool approved = txtStatus->text().toUpper() == "APPROVED";
    cmdDisplayTT->setEnabled(approved);
    cmdGrpDtl->setEnabled(approved);
    if (!approved)
        MessageBox::message(this, "Only approved courses in Vessa are allowed", "Info",
                            MessageBox::Information);

    // Any nonzero value counts as open.
    chkOpenForReg->setChecked(m_course.getcrsOpenForReg(1) != 0);
    // The coordinator is looked up by the course's staff id in text form. findListIndex's result
    // becomes the current index of cbCoordinator.
    cbCoordinator->setCurrentIndex(
        modMain::findListIndex(cbCoordinator, QString::number(m_course.getcrsstfId(1)), true));
}

// The code and id fields are left to MasterDataForm; only the details here are cleared, and the
// coordinator goes back to "Not Available".
void frmDataCourse::newCourse()
{
    txtCrsName->clear();
    txtCrdHrs->clear();
    cbCoordinator->setCurrentIndex(0);
}

// Returns the codes that showErrMsg knows. An empty code, name or credit hours gives 1; for
// example, hours "3a" give 2; otherwise the result is 0.
qint16 frmDataCourse::validateSave()
{
    const QString hours = txtCrdHrs->text().trimmed();
    if (txtCourseCode->text().trimmed().isEmpty() || txtCrsName->toPlainText().trimmed().isEmpty() ||
        hours.isEmpty())
        return 1;
    if (!Numbers::isNumeric(hours))
        return 2;
    return 0;
}

bool frmDataCourse::saveCourse(qint32 id)
{
    m_course.setCrsCnt(1);
    m_course.setcrsCode(txtCourseCode->text().trimmed());
    // validateSave has already checked that the hours are numeric.
    m_course.setcrsCreditHrs(Numbers::toInt16(txtCrdHrs->text().trimmed()));
    // No code: a new course keeps id 0 and takes a new id on saving.
    m_course.setcrsId(id, QString());
    m_course.setcrsName(txtCrsName->toPlainText().trimmed());
    // With no coordinator chosen, the course is saved with item 0's id, 0.
    if (cbCoordinator->currentIndex() < 0)
        cbCoordinator->setCurrentIndex(0);
    // The coordinator is stored as the staff id carried by the chosen item, not as its name.
    m_course.setcrsstfId(ListControl(cbCoordinator).itemData(cbCoordinator->currentIndex()));
    m_course.setcrsOpenForReg(chkOpenForReg->isChecked() ? 1 : 0);
    return m_course.saveDataCrs();
}

qint16 frmDataCourse::validateRemove()
{
    // Code 11 asks the user to choose a course; it is the only refusal this form gives for a
    // removal.
    return cbCrs->currentIndex() < 0 ? 11 : 0;
}

bool frmDataCourse::removeCourse(const QString& code)
{
    m_course.setcrsCode(code);
    return m_course.deleteDataCrs();
}

// Checks run in order: the edit block, a chosen course, then a non-empty answer of at most
// kEqCrsCodeLength characters. The answer must not already be in the list and must differ from the
// course code. Only then is the code saved and the list read again.
void frmDataCourse::cmdAddEqCode_Click()
{
    if (modMain2::isEditBlocked())
        return;
    if (fraEqCode->title() == kNoCourseChosen) {
        MessageBox::message(this, "Please select the course code ");
        return;
    }
    const QString course = cbcrsForEqvCode->currentText();
    const QString answer = MessageBox::input(this, "Please enter the equivalent course code use want to use",
                                             "Enter New equivalent Course Code", kEqCrsCodeLength);
    if (answer.trimmed().isEmpty())
        return;
    // The answer is compared with the listed codes text for text.
    if (isEqCodeInList(answer)) {
        MessageBox::message(this, clsCourse::eqCodeInListText(course));
        return;
    }
    // The comparison with the course code ignores case, so "abc1" is refused for course "ABC1".
    if (answer.toUpper() == course.toUpper()) {
        MessageBox::message(this, "The equivalent code cannot be similar to the course code");
        return;
    }
    m_course.setcrsCode(course);
    m_course.setcrsEquivalent(answer);
    // When the save reports failure, the list and the title stay as they were.
    if (!m_course.saveEqCrsCode())
        return;
    cbcrsForEqvCode_Click();
    MessageBox::message(this, "The new equivalent course has been successfully added to the database");
}

// Searches only the codes shown for the second tab's course, not the database.
bool frmDataCourse::isEqCodeInList(const QString& code) const
{
    for (int i = 0; i < lstEqCode->count(); ++i)
        if (lstEqCode->item(i)->text() == code)
            return true;
    return false;
}

// A code must be selected and the removal confirmed. The list is read again only when the delete
// reports success.
void frmDataCourse::cmdRemoveEqCode_Click()
{
    if (modMain2::isEditBlocked())
        return;
    if (lstEqCode->currentRow() < 0) {
        MessageBox::message(this, "Please select the equivalent code you want to remove");
        return;
    }
    if (MessageBox::question(this, "Are you sure you want to remove this equivalent code?") !=
        MessageBox::Yes)
        return;
    // The course comes from the second tab's combo, not from cbCrs on the first tab.
    m_course.setcrsCode(cbcrsForEqvCode->currentText());
    m_course.setcrsEquivalent(lstEqCode->currentItem()->text());
    if (m_course.deleteEqCrsCode())
        cbcrsForEqvCode_Click();
}

void frmDataCourse::cmdGrpDtl_Click()
{
    if (cbCrs->currentIndex() < 0) {
        MessageBox::message(this, "Please select a course");
        return;
    }
    // The group details are opened for the course code shown in cbCrs.
    frmGrpDtl::showForCourse(cbCrs->currentText());
}

// Codes 1 and 2 come from validateSave, and 11 from validateRemove.
void frmDataCourse::showErrMsg(qint16 errCode)
{
    MasterDataText::showMessage(this, errCode,
                                {{1, "Please enter all data"},
                                 {2, "Please enter integer only for credit hours"},
                                 {11, "Please select a Course to be removed"}});
}
