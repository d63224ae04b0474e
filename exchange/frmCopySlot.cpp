/*
 * Builds the import dialog in code and drives a chain of choices. A faculty/branch picks a server,
 * that server's semesters give a database, the database's courses give groups, and a clicked group
 * shows its slots. Every step goes through one clsCopySlot, made on first use by copySlot() and
 * kept for the dialog's life. The source server, database and course set by earlier clicks
 * therefore carry into later loads and into the import. Hidden list widgets hold values looked up
 * by the row index of a visible list. doImport locks the window and runs the removal and the copy
 * inside one transaction.
 */
#include "exchange/frmCopySlot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <optional>

#include "common/FormControls.h"
#include "common/HourglassGuard.h"
#include "common/ListClick.h"
#include "common/ListControl.h"
#include "common/MessageBox.h"
#include "common/Twips.h"
#include "dataaccess/ModData.h"
#include "dataaccess/TimetableTransaction.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "exchange/TargetLists.h"

using namespace FormControls;

namespace
{
// Every source combo shares one left edge and size, and only the top differs, so the three line up
// beside their labels. It is not editable, so a choice is always an existing entry, and the click
// handlers use its index.
QComboBox* dropDownList(QWidget* parent, const char* name, int top)
{
    auto* box = placed(new QComboBox(parent), name, twipsRect(1440, top, 4815, 315));
    box->setEditable(false);
    return box;
}

// These lists are never shown; their geometry matters only for the designed layout. The handlers
// read them by the row index of a visible list.
QListWidget* hiddenList(QWidget* parent, const char* name, int left)
{
    auto* list = placed(new QListWidget(parent), name, twipsRect(left, 240, 855, 255));
    list->hide();
    return list;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, const QRect& rect)
{
    return placed(new QCheckBox(caption, parent), name, rect);
}
} // namespace

// Positions and sizes are in twips and go through twipsRect. The form load at the end fills only
// the faculty/branch list, so every other list starts empty until the chain of clicks fills it.
frmCopySlot::frmCopySlot(QWidget* parent) : QDialog(parent)
{
    setUpDialog(this, "frmCopySlot", "QEL - Import Slot", 9345, 7575);

    fraSource = frame(this, "fraSource", "Source Details", twipsRect(120, 0, 6375, 1455));
    label(fraSource, "Label1", "Faculty / Branch:", twipsRect(120, 240, 1335, 255));
    cbFacultyBranch = dropDownList(fraSource, "cbFacultyBranch", 240);
    label(fraSource, "Label2", "Semester:", twipsRect(120, 600, 1335, 255));
    cbSemester = dropDownList(fraSource, "cbSemester", 600);
    label(fraSource, "Label3", "Course:", twipsRect(120, 960, 1335, 255));
    cbCourseCode = dropDownList(fraSource, "cbCourseCode", 960);

    fraCopyItems = frame(this, "fraCopyItems", "Copy items", twipsRect(6600, 0, 1215, 1455));
    chkCopyOption[0] = checkBox(fraCopyItems, "chkCopyOption0", "Group", twipsRect(240, 360, 855, 255));
    chkCopyOption[1] = checkBox(fraCopyItems, "chkCopyOption1", "Staff", twipsRect(240, 720, 735, 255));
    chkCopyOption[2] = checkBox(fraCopyItems, "chkCopyOption2", "Room", twipsRect(240, 1080, 855, 255));
    // All three start checked. Group is then disabled, so it cannot be unchecked; doImport reads
    // only options 1 and 2.
    for (QCheckBox* option : chkCopyOption)
        option->setChecked(true);
    chkCopyOption[0]->setEnabled(false);

    cmdCopy = button(this, "cmdCopy", "Import", twipsRect(7920, 120, 1335, 495));

    fraSlot = frame(this, "fraSlot", "Slot to Copy", twipsRect(120, 1560, 7695, 5535));
    // 60 twips below the design's place, where the frame's border line, drawn below its title here,
    // would run through the box.
    chkSelectAll = checkBox(fraSlot, "chkSelectAll", "Select all", twipsRect(120, 300, 2295, 255));
    lstGrp = placed(new QListWidget(fraSlot), "lstGrp", twipsRect(120, 600, 7455, 3405));
    lvGrpDtl = placed(new QTreeWidget(fraSlot), "lvGrpDtl", twipsRect(120, 4080, 7455, 1335));
    lvGrpDtl->setRootIsDecorated(false);
    // This is an overlay shown over the group list while a server is contacted, and hidden again
    // on every exit of cbFacultyBranch_Click that showed it.
    txtContactSvr = textBox(fraSlot, "txtContactSvr", twipsRect(2280, 2280, 2895, 495));
    txtContactSvr->setText("Contacting Server ......");
    txtContactSvr->setReadOnly(true);
    QFont contact(QStringLiteral("MS Sans Serif"));
    contact.setPointSize(12);
    contact.setBold(true);
    txtContactSvr->setFont(contact);
    txtContactSvr->hide();
    lstDBName = hiddenList(fraSlot, "lstDBName", 4080);
    lstSbjSlotId = hiddenList(fraSlot, "lstSbjSlotId", 4920);
    lstCrsCode = hiddenList(fraSlot, "lstCrsCode", 5640);
    lstSvrIP = hiddenList(fraSlot, "lstSvrIP", 6600);

    pbCopySlot = placed(new QProgressBar(this), "pbCopySlot", twipsRect(120, 7200, 7695, 255));
    pbCopySlot->setRange(0, 100);
    pbCopySlot->setValue(0);
    pbCopySlot->setTextVisible(false);
    cmdClose = button(this, "cmdClose", "Close", twipsRect(7920, 6960, 1335, 495));

    // A choice in a list, even of the entry already shown, loads what depends on it afresh.
    ListClick::connect(cbFacultyBranch, [this](int) { cbFacultyBranch_Click(); });
    ListClick::connect(cbSemester, [this](int) { cbSemester_Click(); });
    ListClick::connect(cbCourseCode, [this](int) { cbCourseCode_Click(); });
    // The group list's click comes with every click on an entry and with a checked or unchecked
    // entry, also when the program makes them (Select all).
    ListClick::connect(lstGrp, [this](int) { lstGrp_Click(); });
    // itemChanged fires for each check-state change. lstGrp_Click skips these while bOnSelectAll
    // is set, so Select all does not reload the slot view once per row.
    connect(lstGrp, &QListWidget::itemChanged, this, &frmCopySlot::lstGrp_Click);
    connect(chkSelectAll, &QCheckBox::clicked, this, &frmCopySlot::chkSelectAll_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmCopySlot::cmdCopy_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmCopySlot::cmdClose_Click);

    // This runs under modErrorTrap with a handler name, as every handler here does.
    modErrorTrap::run("Form_Load", [this] {
        doLoadLstOfFacultyBranch();
        setUpSlotColumns();
    });
}

frmCopySlot::~frmCopySlot() = default;

// The object is made once and kept. The progress bar is attached only at creation, so every later
// doCopySlot reports to pbCopySlot.
clsCopySlot& frmCopySlot::copySlot()
{
    if (!m_copySlot) {
        m_copySlot = std::make_unique<clsCopySlot>();
        m_copySlot->setProgressBar(pbCopySlot);
    }
    return *m_copySlot;
}

void frmCopySlot::doLoadLstOfFacultyBranch()
{
    // Fills the combo and the hidden lstSvrIP together, so row i of one matches row i of the
    // other.
    TargetLists::fillFacultyBranch(cbFacultyBranch, lstSvrIP);
}

void frmCopySlot::setUpSlotColumns()
{
    lvGrpDtl->setHeaderLabels({"Slot", "Lecturer", "Group", "Room"});
    // The widths are in twips and add up to 6300, inside the tree's 7455.
    const int widths[] = {2300, 1400, 1300, 1300};
    for (int column = 0; column < 4; ++column) {
        lvGrpDtl->setColumnWidth(column, twips(widths[column]));
        lvGrpDtl->headerItem()->setTextAlignment(column, column == 0 ? Qt::AlignLeft : Qt::AlignHCenter);
    }
}

void frmCopySlot::cbFacultyBranch_Click()
{
    modErrorTrap::run("cbFacultyBranch_Click", [this] {
        // The index is -1 when the combo is empty or has just been cleared.
        const int index = cbFacultyBranch->currentIndex();
        if (index < 0)
            return;
        // lstSvrIP is row-aligned with cbFacultyBranch.
        const QString server = lstSvrIP->item(index)->text();
        // The ping comes before any clearing. If it fails, the semesters, courses and groups
        // already shown stay as they were.
        if (clsCopySlot::pingSourceServer(server) != 0) {
            MessageBox::message(this, "the selected server could not be reached.");
            return;
        }
        txtContactSvr->show();
        // Lets the overlay paint before the connection check blocks.
        doEvents();
        // Held in an optional so the wait cursor can be dropped before a message box.
        std::optional<HourglassGuard> hourglass(std::in_place);
        // Dependent lists are emptied before the connection check, so a failed connection leaves
        // no courses or groups from the previous server.
        for (QComboBox* box : {cbCourseCode, cbSemester})
            ListControl(box).clear();
        ListControl(lstGrp).clear();
        if (modMain::checkServerConnection(server) != 0) {
            txtContactSvr->hide();
            hourglass.reset();
            MessageBox::message(this, "Server could not be reached.");
            return;
        }
        clsCopySlot& c = copySlot();
        // The source server must be set before doLoadLstOfSemester, which loads from it.
        c.setSourceSvr(server);
        c.doLoadLstOfSemester();
        // Fills cbSemester and lstDBName together, row for row.
        TargetLists::fillSemesters(c, cbSemester, lstDBName);
        txtContactSvr->hide();
    });
}

void frmCopySlot::cbSemester_Click()
{
    modErrorTrap::run("cbSemester_Click", [this] {
        const int index = cbSemester->currentIndex();
        if (index < 0)
            return;
        clsCopySlot& c = copySlot();
        // The database name at the chosen row becomes the source before the course load reads it.
        c.setSourceDB(lstDBName->item(index)->text());
        c.doLoadLstOfCourse();
        ListControl courses(cbCourseCode);
        courses.clear();
        // The previous course's groups go too, since they belong to the old database.
        ListControl(lstGrp).clear();
        courses.beginFill();
        // clsCopySlot counts from 1. Each course code goes in with its id as item data, which
        // cbCourseCode_Click and cmdCopy_Click read back.
        for (int i = 1; i <= c.crsCnt(); ++i)
            courses.addItem(c.getcrsCode(i), c.getcrsId(i));
        courses.endFill();
    });
}

void frmCopySlot::cbCourseCode_Click()
{
    modErrorTrap::run("cbCourseCode_Click", [this] {
        const int index = cbCourseCode->currentIndex();
        if (index < 0)
            return;
        // Holds the wait cursor to the end of the lambda, including through the group load.
        const HourglassGuard hourglass;
        clsCopySlot& c = copySlot();
        // Course text and id must both be set before doLoadLstOfGrpForCourse.
        c.setCurCourse(cbCourseCode->currentText());
        c.setCurcrsId(ListControl(cbCourseCode).itemData(index));
        c.doLoadLstOfGrpForCourse();
        TargetLists::fillGroups(c, lstGrp);
    });
}

void frmCopySlot::lstGrp_Click()
{
    // This is set only during chkSelectAll_Click.
    if (bOnSelectAll)
        return;
    modErrorTrap::run("lstGrp_Click", [this] { showSlots(); });
}

void frmCopySlot::showSlots()
{
    // The row is -1 when no entry is current, for example right after the list is refilled.
    const int row = lstGrp->currentRow();
    if (row < 0)
        return;
    clsCopySlot& c = copySlot();
    // Passed as false. The loop below reads the slot, staff, group and room strings as well as the
    // ids.
    const bool slotsbjIdOnly = false;
    c.loadLstOfSlotForCourseAndGrp(ListControl(lstGrp).itemData(row), slotsbjIdOnly);
    // Both are cleared together, so entry i of lstSbjSlotId stays the id of tree row i.
    lstSbjSlotId->clear();
    lvGrpDtl->clear();
    for (int i = 1; i <= c.slotCnt(); ++i) {
        auto* item = new QTreeWidgetItem(
            lvGrpDtl, {c.getslotString(i), c.getstaffString(i), c.getgrpString(i), c.getRoomString(i)});
        // Column 0 keeps the default alignment, matching its left-aligned header.
        for (int column = 1; column < 4; ++column)
            item->setTextAlignment(column, Qt::AlignHCenter);
        lstSbjSlotId->addItem(QString::number(c.getslotsbjId(i)));
    }
}

void frmCopySlot::chkSelectAll_Click()
{
    modErrorTrap::run("chkSelectAll_Click", [this] {
        bOnSelectAll = true;
        // The guard resets the flag on every exit, including an exception from checkAll, so later
        // clicks on groups are not ignored for good.
        const auto done = qScopeGuard([this] { bOnSelectAll = false; });
        TargetLists::checkAll(lstGrp, chkSelectAll->isChecked());
    });
}

void frmCopySlot::cmdCopy_Click()
{
    modErrorTrap::run("cmdCopy_Click", [this] {
        // Held in an optional so it can be dropped before each message box.
        std::optional<HourglassGuard> hourglass(std::in_place);
        clsCopySlot& c = copySlot();
        // The course shown in the combo is set again, so the import works on it even if no group
        // was clicked since.
        const int course = cbCourseCode->currentIndex();
        if (course >= 0) {
            c.setCurCourse(cbCourseCode->currentText());
            c.setCurcrsId(ListControl(cbCourseCode).itemData(course));
        }
        QStringList names;
        QVector<qint32> ids;
        QString list;
        // Names and ids of the checked groups are collected side by side, so names[k] and ids[k]
        // describe the same group. list is the carriage-return-separated text for the question.
        for (int i = 0; i < lstGrp->count(); ++i) {
            if (lstGrp->item(i)->checkState() != Qt::Checked)
                continue;
            names << lstGrp->item(i)->text();
            ids << ListControl(lstGrp).itemData(i);
            list += names.last() + "\r";
        }
        if (names.isEmpty()) {
            hourglass.reset();
            MessageBox::message(this, "Please select at least one group");
            return;
        }
        // Any answer other than Yes ends the click with nothing changed.
        if (MessageBox::question(
                this, "Are you sure you want to import the slot of the following group(s)?\r" + list) !=
            MessageBox::Yes)
            return;
        // Names already present in the local timetable for this course are listed, since the
        // import removes their slots first.
        QString existing;
        for (const QString& name : names)
            if (c.isGrpExistInLocalDB(c.curCourse(), name))
                existing += name + "\r";
        if (!existing.isEmpty() &&
            MessageBox::question(
                this, "The slot for the following group(s) is already exist in the current timetable. "
                      "Importing groups with the same name will remove the slot for that group in "
                      "current timetable. Do you want to proceed?\r" +
                          existing) != MessageBox::Yes)
            return;
        // Only kImportDone counts as success; any other code is turned into text by getErrMsg.
        const qint16 result = doImport(names, ids);
        hourglass.reset();
        if (result != clsCopySlot::kImportDone) {
            MessageBox::message(this, clsCopySlot::getErrMsg(result));
            return;
        }
        MessageBox::message(
            this, "Successfully import the slots of the selected groups into the current timetable.");
        // Shown after the success message, because a run can succeed and still skip unreadable
        // items.
        if (!c.skippedItems().isEmpty())
            MessageBox::message(this,
                                "The following items could not be read from the source timetable and were "
                                "not imported:\r" +
                                    c.skippedItems().join("\r"));
    });
}

// The names and ids must be the same length; ids[k-1] is paired with names[k-1].
qint16 frmCopySlot::doImport(const QStringList& names, const QVector<qint32>& ids)
{
    // The event loop runs between the rows: nothing may start another import or change the source.
    m_importRunning = true;
    // Disabling a frame disables everything inside it, so these five widgets cover every input on
    // the form.
    const QList<QWidget*> locked = {cmdCopy, cmdClose, fraSource, fraCopyItems, fraSlot};
    for (QWidget* w : locked)
        w->setEnabled(false);
    // The guard holds its own copy of the list and re-enables every widget on any exit, including
    // an exception.
    const auto unlock = qScopeGuard([this, locked] {
        for (QWidget* w : locked)
            w->setEnabled(true);
        m_importRunning = false;
    });
    clsCopySlot& c = copySlot();
    // Held for the whole removal and import.
    const ModData::LongTimeout longJob;
    // The removal and the import are one: a failure on the way leaves the timetable as it was.
    TimetableTransaction transaction(clsCopySlot::importIdTables());
    // Removal comes before the copy, inside the same transaction.
    for (const QString& name : names)
        c.removePreviousGroup(c.curCourse(), name);
    // Entry 0 gets an empty name and the size of the whole group list, and the checked groups
    // follow from 1. For example, with 3 of 10 groups checked, entry 0 gets count 10, entries 1 to
    // 3 get the names and ids, and the group count becomes 3.
    c.setGrp(0, {}, lstGrp->count());
    for (int k = 1; k <= names.size(); ++k) {
        c.setGrp(k, names[k - 1], 0);
        c.setgrpId(k, ids[k - 1]);
    }
    c.setGrpCnt(qint32(names.size()));
    // Option 1 is Staff and option 2 is Room.
    const qint16 result = c.doCopySlot(chkCopyOption[1]->isChecked(), chkCopyOption[2]->isChecked());
    if (result == clsCopySlot::kImportDone)
        transaction.commit();
    return result;
}

void frmCopySlot::cmdClose_Click()
{
    modErrorTrap::run("cmdClose_Click", [this] { reject(); });
}

void frmCopySlot::reject()
{
    // Esc and the Close button both end here, so neither closes the dialog while doImport runs.
    if (!m_importRunning)
        QDialog::reject();
}
