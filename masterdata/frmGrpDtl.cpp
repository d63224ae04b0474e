/*
 * Keeps one group-details window at a time in a guarded static pointer. instance creates and loads
 * it, showForCourse fills it for a course and runs it modally, and done unloads it when it closes.
 * The table lvGrpDtl lists the course's groups, and the hidden lstGrpId keeps, at the same row
 * index, each group's id as text and its cg id as item data. Clicking a row reloads m_groups for
 * that one group and fills the Update frame. Save copies the frame's values and the
 * selected-program list into a fresh clsGrpDtl for every selected row, saves, and reloads the
 * table. gCentralTriggerOn decides whether the save goes to the central change log and whether
 * groups are first checked on the central server, and cmdSave's colour shows that state.
 */
#include "masterdata/frmGrpDtl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include "common/FormControls.h"
#include "common/HourglassGuard.h"
#include "common/ListClick.h"
#include "common/ListColumns.h"
#include "common/ListControl.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "common/Numbers.h"
#include "common/Twips.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "masterdata/clsGrpDtl.h"
#include "masterdata/clsProgram.h"
#include "platform/Connection.h"
#include "view/modMain2.h"

namespace
{
// A function-local static, created on first use. QPointer clears itself when the window is
// deleted, so a deleted window reads as null.
QPointer<frmGrpDtl>& instancePointer()
{
    static QPointer<frmGrpDtl> p;
    return p;
}

void trapped(const char* procedure, const std::function<void()>& body)
{
    // Every handler of this window runs under the error trap in Trap reporting mode.
    modErrorTrap::run(procedure, body, modErrorTrap::Report::Trap);
}

// A faculty code: a program code of exactly two characters.
bool isFacultyCode(const QString& code)
{
    // Only the length decides. For example, "AB" counts as a faculty code and "AB12" does not.
    return code.size() == 2;
}
} // namespace

frmGrpDtl& frmGrpDtl::instance()
{
    // Form_Load runs once for each window created here, right after construction, so reopening the
    // same window does not load the combos twice.
    if (!instancePointer()) {
        instancePointer() = new frmGrpDtl;
        instancePointer()->Form_Load();
    }
    return *instancePointer();
}

bool frmGrpDtl::exists()
{
    return !instancePointer().isNull();
}

void frmGrpDtl::destroyInstance()
{
    // Deleting a null pointer does nothing, so this can be called when no window exists.
    delete instancePointer().data();
}

void frmGrpDtl::showForCourse(const QString& crsCode)
{
    frmGrpDtl& w = instance();
    // DoOpenGrpDtl runs first and stores the course code. The label is read back by cmdSave_Click
    // for its reload, and txtCrsId holds the id used for saving and for the central check.
    w.DoOpenGrpDtl(crsCode);
    w.lblCrsCode->setText(crsCode);
    w.txtCrsId->setText(QString::number(modMain::getCourseId(crsCode)));
    MessageBox::execModal(&w);
}

frmGrpDtl::frmGrpDtl(QWidget* parent) : QDialog(parent)
{
    // The constructor only lays out controls. Data loading is left to Form_Load, which instance
    // calls.
    buildLayout();
}

frmGrpDtl::~frmGrpDtl() = default;

void frmGrpDtl::buildLayout()
{
    using namespace FormControls;
    setUpDialog(this, "frmGrpDtl", "QEL - Group Details", 12480, 6240);

    label(this, "lblCourseCode", "Course Code:", twipsRect(120, 150, 1260, 285));
    lblCrsCode = label(this, "lblCrsCode", QString(), twipsRect(1440, 120, 1500, 315));
    lblCrsCode->setFrameStyle(QFrame::Box | QFrame::Plain);

    lvGrpDtl = placed(new QTreeWidget(this), "lvGrpDtl", twipsRect(120, 540, 6960, 4755));
    lvGrpDtl->setRootIsDecorated(false);
    // Extended selection lets several groups be chosen, and Save applies the frame's values to
    // every selected one.
    lvGrpDtl->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvGrpDtl->setAllColumnsShowFocus(true);

    // Hidden state of the window.
    lstGrpId = placed(new QListWidget(this), "lstGrpId", QRect());
    lstGrpId->hide();
    txtCrsId = textBox(this, "txtCrsId", QRect());
    txtCrsId->setText("0");
    txtCrsId->hide();
    // Empty until a row is clicked, and isNotValidToSave refuses a save while it is empty.
    txtGrpId = textBox(this, "txtGrpId", QRect());
    txtGrpId->hide();

    fraUpdate = frame(this, "fraUpdate", "Update", twipsRect(7200, 60, 5160, 5235));
    label(fraUpdate, "lblGrp", "Group:", twipsRect(120, 330, 1600, 285));
    txtGrp = textBox(fraUpdate, "txtGrp", twipsRect(1800, 300, 1500, 315));
    txtGrp->setReadOnly(true);
    label(fraUpdate, "lblMaxStud", "Max. No. of Std:", twipsRect(120, 730, 1600, 285));
    txtMaxStud = textBox(fraUpdate, "txtMaxStud", twipsRect(1800, 700, 1000, 315));
    label(fraUpdate, "lblModeOfStudy", "Mode of Study:", twipsRect(120, 1130, 1600, 285));
    cbModeOfStudy = placed(new QComboBox(fraUpdate), "cbModeOfStudy", twipsRect(1800, 1100, 1200, 315));
    label(fraUpdate, "lblGrpStatus", "Grp Status (F/R):", twipsRect(120, 1530, 1600, 285));
    cbGrpStatus = placed(new QComboBox(fraUpdate), "cbGrpStatus", twipsRect(1800, 1500, 1200, 315));
    label(fraUpdate, "lblOpenReg", "Open for reg:", twipsRect(120, 1930, 1600, 285));
    chkOpenReg = placed(new QCheckBox(fraUpdate), "chkOpenReg", twipsRect(1800, 1920, 300, 285));

    label(fraUpdate, "lblSelProg", "Selected Programs", twipsRect(120, 2370, 2000, 285));
    lstSelProgProgram =
        placed(new QListWidget(fraUpdate), "lstSelProgProgram", twipsRect(120, 2640, 1800, 2460));
    // Both program lists allow several picks, which the insert checks and cmdInsert_Click go
    // through.
    lstSelProgProgram->setSelectionMode(QAbstractItemView::MultiSelection);
    cmdInsert = button(fraUpdate, "cmdInsert", "<<", twipsRect(2040, 3120, 600, 375));
    cmdRemove = button(fraUpdate, "cmdRemove", ">>", twipsRect(2040, 3660, 600, 375));
    label(fraUpdate, "lblprgfaName", "Faculty:", twipsRect(2760, 2370, 700, 285));
    cbprgfaName = placed(new QComboBox(fraUpdate), "cbprgfaName", twipsRect(3480, 2340, 1560, 315));
    lstProgProgram = placed(new QListWidget(fraUpdate), "lstProgProgram", twipsRect(2760, 2760, 2280, 2340));
    lstProgProgram->setSelectionMode(QAbstractItemView::MultiSelection);

    chkApplyAll = placed(new QCheckBox("Apply to selected groups", this), "chkApplyAll",
                         twipsRect(120, 5520, 2880, 315));
    cbApplyToAllGrp = placed(new QComboBox(this), "cbApplyToAllGrp", twipsRect(3060, 5490, 2160, 315));
    // Disabled until "Apply to selected groups" is ticked.
    cbApplyToAllGrp->setEnabled(false);

    cmdSave = button(this, "cmdSave", "Save", twipsRect(9720, 5460, 1200, 420));
    cmdSave->setAutoFillBackground(true);
    // Starts red, and Form_Load then asks the central server for the real state.
    setSaveColour(false);
    cmdClose = button(this, "cmdClose", "Close", twipsRect(11040, 5460, 1200, 420));

    ListClick::connect(lvGrpDtl, [this](int row) { lvGrpDtl_Click(row); });
    ListClick::connect(cbprgfaName, [this](int) { cbprgfaName_Click(); });
    connect(cmdInsert, &QPushButton::clicked, this, &frmGrpDtl::cmdInsert_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmGrpDtl::cmdRemove_Click);
    connect(chkApplyAll, &QCheckBox::toggled, this, &frmGrpDtl::chkApplyAll_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmGrpDtl::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmGrpDtl::cmdClose_Click);
}

// Green while the faculty's changes go to the central change log, red otherwise.
void frmGrpDtl::setSaveColour(bool triggerOn)
{
    FormControls::setTriggerColour(cmdSave, triggerOn);
}

void frmGrpDtl::Form_Load()
{
    trapped("Form_Load", [this] {
        // Both combos start with nothing chosen, and a group's values are picked in them when a
        // row is clicked.
        cbModeOfStudy->addItems({"FT", "PLK"});
        cbModeOfStudy->setCurrentIndex(-1);
        cbGrpStatus->addItems({"F", "R", "BOTH"});
        cbGrpStatus->setCurrentIndex(-1);

        // m_programs has to exist before the faculty selection below, because cbprgfaName_Click
        // uses it.
        m_programs = std::make_unique<clsProgram>();
        m_programs->setDataFaculty();
        ListControl faculties(cbprgfaName);
        faculties.beginFill();
        faculties.clear();
        for (int i = 1; i <= m_programs->faCnt(); ++i)
            faculties.addItem(m_programs->getfaName(i), 0);
        faculties.endFill();
        // The selection fills the program list as a click on the box does.
        cbprgfaName->setCurrentIndex(modMain::findListIndex(faculties, gFacultyBranchCode, false));

        cbApplyToAllGrp->addItems({"Max. No. of Std", "Mode of Study", "Grp Status", "Open for reg",
                                   "Selected Programs", "All items"});
        cbApplyToAllGrp->setCurrentIndex(-1);
        lvGrpDtl->setHeaderLabels({"Grp", "Cont. Hrs", "Max.", "Mode", "Status", "Open", "Programs"});
        // Widths are in twips, one for each of the seven header labels.
        const int widths[] = {500, 600, 400, 400, 400, 400, 3930};
        for (int c = 0; c < 7; ++c) {
            lvGrpDtl->setColumnWidth(c, twips(widths[c]));
            // The Grp and Programs headers are left-aligned and the numeric and flag columns
            // centred.
            lvGrpDtl->headerItem()->setTextAlignment(c, c == 0 || c == 6 ? Qt::AlignLeft : Qt::AlignHCenter);
        }

        // A temporary clsGrpDtl asks the central server for the trigger state. This branch only
        // ever turns gCentralTriggerOn on.
        if (clsGrpDtl().getTriggerCentralSvrStatusFromCentral()) {
            setSaveColour(true);
            gCentralTriggerOn = true;
        } else {
            setSaveColour(false);
        }
    });
}

void frmGrpDtl::DoOpenGrpDtl(const QString& i_crsCode)
{
    // The course code is kept for the row clicks, which reload a single group of this course.
    m_crsCode = i_crsCode;
    lvGrpDtl->clear();
    ListControl ids(lstGrpId);
    ids.beginFill();
    ids.clear();
    // m_groups is created on the first opening and reused on later ones.
    if (!m_groups)
        m_groups = std::make_unique<clsGrpDtl>();
    // Called here with no group name, and the loop reads every entry that comes back, rows 1 to
    // grpCnt.
    m_groups->setGrpDtl(i_crsCode, QString());
    for (int i = 1; i <= m_groups->grpCnt(); ++i) {
        QStringList programs;
        for (int j = 1; j <= m_groups->getcgpProgCnt(i); ++j)
            programs << m_groups->getcgpProgram(i, j);
        auto* row = new QTreeWidgetItem(lvGrpDtl,
                                        {m_groups->getcggrp(i), QString::number(m_groups->getContHrs(i)),
                                         QString::number(m_groups->getcgMaxStud(i)),
                                         m_groups->getcgModeOfStudy(i), m_groups->getcgGrpStatus(i),
                                         m_groups->getcgOpenReg(i) == 1 ? "Yes" : "No", programs.join(',')});
        // Columns 1 to 5 (contact hours to open for registration) are centred to match their
        // headers.
        for (int c = 1; c <= 5; ++c)
            row->setTextAlignment(c, Qt::AlignHCenter);
        // The text is the group id and the item data is the cg id. Save and the central check read
        // both back by row index.
        ids.addItem(QString::number(m_groups->getcgGrpId(i)), m_groups->getcgId(i));
    }
    ids.endFill();
    fitColumns(lvGrpDtl);
}

void frmGrpDtl::lvGrpDtl_Click(int row)
{
    trapped("lvGrpDtl_Click", [this, row] {
        QTreeWidgetItem* item = lvGrpDtl->topLevelItem(row);
        if (!item)
            return;
        // m_groups now holds only the clicked group, at index 1, until the next DoOpenGrpDtl.
        m_groups->setGrpDtl(m_crsCode, item->text(0));
        // txtGrpId takes the row's Grp column and serves as the sign that a group has been chosen.
        txtGrpId->setText(item->text(0));
        // Unticking apply-all also clears and disables the apply combo through the toggled
        // handler.
        chkApplyAll->setChecked(false);
        // If the reload finds nothing, the frame keeps its earlier values, but txtGrpId has
        // already been set.
        if (m_groups->grpCnt() < 1)
            return;
        txtGrp->setText(m_groups->getcggrp(1));
        txtMaxStud->setText(QString::number(m_groups->getcgMaxStud(1)));
        // findText gives -1 for a value that is not in the list, which leaves the combo with
        // nothing chosen.
        cbModeOfStudy->setCurrentIndex(
            cbModeOfStudy->findText(m_groups->getcgModeOfStudy(1), Qt::MatchExactly));
        cbGrpStatus->setCurrentIndex(cbGrpStatus->findText(m_groups->getcgGrpStatus(1), Qt::MatchExactly));
        chkOpenReg->setChecked(m_groups->getcgOpenReg(1) == 1);
        ListControl selected(lstSelProgProgram);
        selected.clear();
        for (int j = 1; j <= m_groups->getcgpProgCnt(1); ++j)
            selected.addItem(m_groups->getcgpProgram(1, j), m_groups->getcgpprgId(1, j));
    });
}

void frmGrpDtl::cbprgfaName_Click()
{
    trapped("cbprgfaName_Click", [this] {
        if (cbprgfaName->currentIndex() < 0)
            return;
        // Lists the programs of the chosen faculty by name, and the list is refilled from rows 1
        // to prgCnt.
        m_programs->setLstOfProgram(0, 0, cbprgfaName->currentText());
        ListControl programs(lstProgProgram);
        programs.beginFill();
        programs.clear();
        for (int i = 1; i <= m_programs->prgCnt(); ++i)
            programs.addItem(m_programs->getprgProgram(i), m_programs->getprgId(i));
        programs.endFill();
    });
}

bool frmGrpDtl::isFacultyWithItsProgSelected()
{
    // Refuses picking a faculty code together with a program whose code contains it. For example,
    // picking both "AB" and "AB12" shows the message.
    for (QListWidgetItem* faculty : lstProgProgram->selectedItems()) {
        if (!isFacultyCode(faculty->text()))
            continue;
        for (QListWidgetItem* program : lstProgProgram->selectedItems())
            if (program != faculty && program->text().contains(faculty->text(), Qt::CaseSensitive)) {
                MessageBox::message(
                    this,
                    "Please do not select faculty code along with the program code belongs to that faculty.");
                return true;
            }
    }
    return false;
}

bool frmGrpDtl::isSelFacultyProgInLst()
{
    // Refuses a picked faculty code when an entry already in the selected list contains it.
    for (QListWidgetItem* faculty : lstProgProgram->selectedItems()) {
        if (!isFacultyCode(faculty->text()))
            continue;
        for (int i = 0; i < lstSelProgProgram->count(); ++i)
            if (lstSelProgProgram->item(i)->text().contains(faculty->text(), Qt::CaseSensitive)) {
                MessageBox::message(this, "The selected faculty code is belongs to the program code in the "
                                          "list. This action is not allowed.");
                return true;
            }
    }
    return false;
}

bool frmGrpDtl::isLstFacultyProgInProgLst()
{
    // Refuses a picked program that contains a faculty code already in the selected list.
    for (int i = 0; i < lstSelProgProgram->count(); ++i) {
        const QString faculty = lstSelProgProgram->item(i)->text();
        if (!isFacultyCode(faculty))
            continue;
        for (QListWidgetItem* program : lstProgProgram->selectedItems())
            if (program->text().contains(faculty, Qt::CaseSensitive)) {
                MessageBox::message(this, "The selected program code is belongs to the faculty code in the "
                                          "list. This action is not allowed.");
                return true;
            }
    }
    return false;
}

void frmGrpDtl::cmdInsert_Click()
{
    trapped("cmdInsert_Click", [this] {
        // The checks stop at the first refusal, so at most one message appears and nothing is
        // inserted.
        if (isFacultyWithItsProgSelected() || isSelFacultyProgInLst() || isLstFacultyProgInProgLst())
            return;
        ListControl selected(lstSelProgProgram);
        ListControl programs(lstProgProgram);
        // Each picked program is copied with its id, and a program already in the selected list
        // (matched by text) is skipped.
        for (int i = 0; i < lstProgProgram->count(); ++i)
            if (lstProgProgram->item(i)->isSelected() &&
                modMain::findListIndex(selected, programs.text(i), false) < 0)
                selected.addItem(programs.text(i), programs.itemData(i));
    });
}

void frmGrpDtl::cmdRemove_Click()
{
    trapped("cmdRemove_Click", [this] {
        // Walking backwards keeps takeItem from shifting the rows not yet visited.
        for (int i = lstSelProgProgram->count() - 1; i >= 0; --i)
            if (lstSelProgProgram->item(i)->isSelected())
                delete lstSelProgProgram->takeItem(i);
    });
}

void frmGrpDtl::chkApplyAll_Click()
{
    trapped("chkApplyAll_Click", [this] {
        // Runs on every toggle, including the untick done by a row click. Unticking clears the
        // choice, so a save without apply-all sends option -1.
        if (chkApplyAll->isChecked()) {
            cbApplyToAllGrp->setEnabled(true);
        } else {
            cbApplyToAllGrp->setCurrentIndex(-1);
            cbApplyToAllGrp->setEnabled(false);
        }
    });
}

QList<int> frmGrpDtl::selectedRows() const
{
    QList<int> rows;
    for (int k = 0; k < lvGrpDtl->topLevelItemCount(); ++k)
        if (lvGrpDtl->topLevelItem(k)->isSelected())
            rows << k;
    return rows;
}

bool frmGrpDtl::isNotValidToSave()
{
    // No row has been clicked yet.
    if (txtGrpId->text().isEmpty()) {
        MessageBox::message(this, "Please select the group");
        return true;
    }
    // A number of students that a 16-bit whole number holds.
    if (!Numbers::isWholeWithin(txtMaxStud->text(), 0, 32767)) {
        // For example, "40000" is above 32767 and is refused here.
        MessageBox::message(this, "Please enter integer only for max. no of student.");
        return true;
    }
    // With apply-all ticked, the answer to the question decides, and the central-server check
    // below is not reached.
    if (chkApplyAll->isChecked()) {
        if (cbApplyToAllGrp->currentIndex() < 0) {
            MessageBox::message(this, "Please select the item to apply the change");
            return true;
        }
        return MessageBox::question(this,
                                    "are you sure you want to apply the changes to the selected groups?") !=
               MessageBox::Yes;
    }
    // Without the central trigger, a save needs no central check.
    if (!gCentralTriggerOn)
        return false;
    clsGrpDtl central;
    const qint32 crsId = Numbers::toInt32(txtCrsId->text());
    bool missing = false;
    // Every selected row is checked, and every missing group gets its own message before the
    // method returns.
    for (int k : selectedRows())
        if (!central.iscgIdExistInCentralSvr(crsId, Numbers::toInt32(lstGrpId->item(k)->text()))) {
            MessageBox::message(this, "Group " + lvGrpDtl->topLevelItem(k)->text(0) +
                                          " is not exist in central server. " +
                                          "Please use 'Transfer' feature to tranfer the group first.");
            missing = true;
        }
    return missing;
}

void frmGrpDtl::cmdSave_Click()
{
    trapped("cmdSave_Click", [this] {
        if (modMain2::isEditBlocked())
            return;
        HourglassGuard hourglass;
        if (isNotValidToSave())
            return;
        clsGrpDtl save;
        // The option is the apply combo's row: -1 without apply-all, or 0 to 5 for Max. No. of Std
        // through All items.
        save.setsaveOption(cbApplyToAllGrp->currentIndex());
        save.setcgCrsId(Numbers::toInt32(txtCrsId->text()));
        save.setcgGrpStatus(cbGrpStatus->currentText());
        // The conversion cannot overflow here, because isNotValidToSave has already held the value
        // to 0 to 32767.
        save.setcgMaxStud(Numbers::toInt16(txtMaxStud->text()));
        save.setcgModeOfStudy(cbModeOfStudy->currentText());
        save.setcgOpenReg(chkOpenReg->isChecked() ? 1 : 0);

        const QList<int> rows = selectedRows();
        // Rows in the save are numbered from 1, while table rows start at 0.
        save.setgrpCnt(qint32(rows.size()));
        ListControl ids(lstGrpId);
        for (int n = 1; n <= rows.size(); ++n) {
            save.setcgGrpId(Numbers::toInt32(ids.text(rows[n - 1])), n);
            save.setcgId(ids.itemData(rows[n - 1]), n);
        }
        // The empty check comes after the copy loop, which does nothing when there are no rows.
        if (rows.isEmpty()) {
            MessageBox::message(this, "Please select group.");
            return;
        }
        ListControl programs(lstSelProgProgram);
        // Every selected group receives the same program list, in the list's order.
        save.setsmaxProgCnt(programs.count());
        for (int n = 1; n <= rows.size(); ++n) {
            save.setcgpProgCnt(n, programs.count());
            for (int p = 1; p <= programs.count(); ++p) {
                save.setcgpProgram(programs.text(p - 1), n, p);
                save.setcgpprgId(programs.itemData(p - 1), n, p);
            }
        }

        // The trigger flag decides whether doSave also sends the change to the central change log.
        save.doSave(gCentralTriggerOn);
        // The table is reloaded for the course in the label, and the selection is lost.
        DoOpenGrpDtl(lblCrsCode->text());
        // After a save the central state is asked again. Only a trigger that has turned off is
        // followed, by clearing the flag and turning the button red.
        if (gCentralTriggerOn && !clsGrpDtl().getTriggerCentralSvrStatusFromCentral()) {
            gCentralTriggerOn = false;
            setSaveColour(false);
        }
    });
}

void frmGrpDtl::cmdClose_Click()
{
    // Closing goes through done, so the window is unloaded just as it is by Escape or the title
    // bar.
    trapped("cmdClose_Click", [this] { done(QDialog::Rejected); });
}

// However the window ends (Close, Escape, the title bar), it is unloaded: the next opening loads it
// afresh.
void frmGrpDtl::done(int result)
{
    // The base class first ends the modal run. Deletion is then left to the event loop, because
    // done runs inside this window's own signal handling. A window that is no longer the
    // registered one is left alone.
    QDialog::done(result);
    if (instancePointer() == this) {
        instancePointer().clear();
        deleteLater();
    }
}
