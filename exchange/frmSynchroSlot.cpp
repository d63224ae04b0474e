/*
 * Builds the synchronize dialog. The target server and semester come from a faculty/branch server,
 * while the course and its groups come from the current timetable at gServer and gDBName. It keeps
 * no clsCopySlot; each load makes a short-lived one, local or target, just for that list. Run
 * passes the checked group names to a clsSynchoSlot, which compares them against the chosen
 * server, database and course and fills one result row per group. The hidden lstSvrIP and
 * lstDBName hold, row for row, the server and database behind the two combos.
 */
#include "exchange/frmSynchroSlot.h"
#include "common/ListColumns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <optional>

#include "common/FormControls.h"
#include "common/HourglassGuard.h"
#include "common/ListClick.h"
#include "common/ListControl.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "common/Twips.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "exchange/TargetLists.h"
#include "exchange/clsCopySlot.h"
#include "exchange/clsSynchoSlot.h"

using namespace FormControls;

namespace
{
// The same shape as the import dialog's combos, so the index of a choice is always a real row.
QComboBox* dropDownList(QWidget* parent, const char* name, int top)
{
    auto* box = placed(new QComboBox(parent), name, twipsRect(1440, top, 4815, 315));
    box->setEditable(false);
    return box;
}

// Hidden lists here take a full rectangle, since they sit beside the buttons rather than in a
// frame row.
QListWidget* hiddenList(QWidget* parent, const char* name, const QRect& rect)
{
    auto* list = placed(new QListWidget(parent), name, rect);
    list->hide();
    return list;
}
} // namespace

frmSynchroSlot::frmSynchroSlot(QWidget* parent) : QDialog(parent)
{
    setUpDialog(this, "frmSynchroSlot", "QEL - Synchronize Slot", 8025, 7305);

    Frame2 = frame(this, "Frame2", "Target Server Details", twipsRect(120, 120, 6375, 1095));
    label(Frame2, "Label1", "Faculty / Branch:", twipsRect(120, 240, 1335, 255));
    cbFacultyBranch = dropDownList(Frame2, "cbFacultyBranch", 240);
    label(Frame2, "Label2", "Semester:", twipsRect(120, 600, 1335, 255));
    cbSemester = dropDownList(Frame2, "cbSemester", 600);

    // The doubled ampersand shows as a single & in the title, because a single one would mark a
    // shortcut key.
    frmLocal = frame(this, "frmLocal", "Course && groups details", twipsRect(120, 1320, 6375, 2655));
    label(frmLocal, "Label3", "Course:", twipsRect(120, 240, 1335, 255));
    cbCourseCode = dropDownList(frmLocal, "cbCourseCode", 240);
    chkSelectAll =
        placed(new QCheckBox("Select all", frmLocal), "chkSelectAll", twipsRect(1440, 670, 2295, 255));
    label(frmLocal, "Label4", "Groups:", twipsRect(120, 960, 1335, 255));
    lstGrp = placed(new QListWidget(frmLocal), "lstGrp", twipsRect(1440, 960, 4815, 1605));

    cmdRun = button(this, "cmdRun", "Run", twipsRect(6600, 240, 1335, 495));
    cmdPrint = button(this, "cmdPrint", "Print", twipsRect(6600, 840, 1335, 495));
    // These hold the database name and server address behind each cbSemester and cbFacultyBranch
    // row.
    lstDBName = hiddenList(this, "lstDBName", twipsRect(6600, 1440, 495, 255));
    lstSvrIP = hiddenList(this, "lstSvrIP", twipsRect(7200, 1440, 375, 255));
    lvSynchroSlot = placed(new QTreeWidget(this), "lvSynchroSlot", twipsRect(120, 4080, 6375, 2775));
    lvSynchroSlot->setRootIsDecorated(false);
    cmdClose = button(this, "cmdClose", "Close", twipsRect(6600, 6720, 1335, 495));
    pbCopySlot = placed(new QProgressBar(this), "pbCopySlot", twipsRect(120, 6960, 6375, 255));
    pbCopySlot->setRange(0, 100);
    pbCopySlot->setValue(0);
    pbCopySlot->setTextVisible(false);

    // A choice in a list, even of the entry already shown, loads what depends on it afresh.
    ListClick::connect(cbFacultyBranch, [this](int) { cbFacultyBranch_Click(); });
    ListClick::connect(cbCourseCode, [this](int) { cbCourseCode_Click(); });
    connect(chkSelectAll, &QCheckBox::clicked, this, &frmSynchroSlot::chkSelectAll_Click);
    connect(cmdRun, &QPushButton::clicked, this, &frmSynchroSlot::cmdRun_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmSynchroSlot::cmdClose_Click);

    // The course list comes from the current timetable, so it can be filled before any target is
    // chosen.
    modErrorTrap::run("Form_Load", [this] {
        doLoadLstOfFacultyBranch();
        setUpResultColumns();
        doLoadLstOfCourse();
    });
}

void frmSynchroSlot::doLoadLstOfFacultyBranch()
{
    TargetLists::fillFacultyBranch(cbFacultyBranch, lstSvrIP);
    // Starts with nothing chosen, so Run asks for a faculty/branch until the user picks one.
    cbFacultyBranch->setCurrentIndex(-1);
}

void frmSynchroSlot::setUpResultColumns()
{
    lvSynchroSlot->setHeaderLabels({"Group", "Exist", "Slot", "Staff", "Room", "open Reg.", "Max Stud.",
                                    "Grp Status", "Mode Of Study", "Program"});
    for (int column = 0; column < 10; ++column) {
        // Column 1, Exist, is half the width of the others.
        lvSynchroSlot->setColumnWidth(column, twips(column == 1 ? 500 : 1000));
        lvSynchroSlot->headerItem()->setTextAlignment(column, column == 0 ? Qt::AlignLeft : Qt::AlignHCenter);
    }
    fitColumns(lvSynchroSlot);
}

void frmSynchroSlot::doLoadLstOfCourse()
{
    // A temporary loader pointed at the current server and database, which lives only for this
    // fill.
    clsCopySlot local;
    local.setSourceSvr(gServer);
    local.setSourceDB(gDBName);
    local.doLoadLstOfCourse();
    ListControl courses(cbCourseCode);
    courses.clear();
    ListControl(lstGrp).clear();
    courses.beginFill();
    for (int i = 1; i <= local.crsCnt(); ++i)
        courses.addItem(local.getcrsCode(i), local.getcrsId(i));
    courses.endFill();
    // No course is preselected, so the groups list stays empty until one is chosen.
    cbCourseCode->setCurrentIndex(-1);
}

void frmSynchroSlot::cbFacultyBranch_Click()
{
    modErrorTrap::run("cbFacultyBranch_Click", [this] {
        const int index = cbFacultyBranch->currentIndex();
        if (index < 0)
            return;
        // Emptied first: the semesters of the server chosen before never go with the new server.
        ListControl(cbSemester).clear();
        lstDBName->clear();
        // lstSvrIP is row-aligned with cbFacultyBranch.
        const QString server = lstSvrIP->item(index)->text();
        if (clsCopySlot::pingSourceServer(server) != 0) {
            MessageBox::message(this, "the selected server could not be reached.");
            return;
        }
        // Held in an optional so the wait cursor goes before the failure message.
        std::optional<HourglassGuard> hourglass(std::in_place);
        if (modMain::checkServerConnection(server) != 0) {
            hourglass.reset();
            MessageBox::message(this, "Server could not be reached.");
            return;
        }
        // The target loader is dropped after the fill; only cbSemester and lstDBName keep what it
        // read.
        clsCopySlot target;
        target.setSourceSvr(server);
        target.doLoadLstOfSemester();
        TargetLists::fillSemesters(target, cbSemester, lstDBName);
    });
}

void frmSynchroSlot::cbCourseCode_Click()
{
    modErrorTrap::run("cbCourseCode_Click", [this] {
        const int index = cbCourseCode->currentIndex();
        if (index < 0)
            return;
        // The wait cursor stays until the lambda ends, through the group load and fill.
        const HourglassGuard hourglass;
        // Groups always come from the current timetable, whatever target is chosen.
        clsCopySlot local;
        local.setSourceSvr(gServer);
        local.setSourceDB(gDBName);
        local.setCurCourse(cbCourseCode->currentText());
        local.setCurcrsId(ListControl(cbCourseCode).itemData(index));
        local.doLoadLstOfGrpForCourse();
        TargetLists::fillGroups(local, lstGrp);
    });
}

void frmSynchroSlot::chkSelectAll_Click()
{
    // There is no guard flag here, because lstGrp has no click handler in this dialog.
    modErrorTrap::run("chkSelectAll_Click",
                      [this] { TargetLists::checkAll(lstGrp, chkSelectAll->isChecked()); });
}

void frmSynchroSlot::cmdRun_Click()
{
    // A failing statement (a target lost since the choice) is shown as its description; the
    // hourglass goes with the guard and the window stays usable.
    modErrorTrap::run("cmdRun_Click", [this] {
        // All three must be chosen, and the group check below needs a loaded course.
        if (cbFacultyBranch->currentIndex() < 0 || cbSemester->currentIndex() < 0 ||
            cbCourseCode->currentIndex() < 0) {
            MessageBox::message(this, "Please select faculty / branch, semester & Course.");
            return;
        }
        std::optional<HourglassGuard> hourglass(std::in_place);
        // Server and database are found by the row of each combo in its hidden list.
        const QString server = lstSvrIP->item(cbFacultyBranch->currentIndex())->text();
        const QString database = lstDBName->item(cbSemester->currentIndex())->text();
        const QString course = cbCourseCode->currentText();
        QStringList checked;
        for (int i = 0; i < lstGrp->count(); ++i)
            if (lstGrp->item(i)->checkState() == Qt::Checked)
                checked << lstGrp->item(i)->text();
        if (checked.isEmpty()) {
            hourglass.reset();
            MessageBox::message(this, "Please select the group(s) you want to check.");
            return;
        }
        clsSynchoSlot sync;
        // Names are stored from 1, so checked[i-1] goes to entry i.
        sync.setGrpCnt(qint16(checked.size()));
        for (qint16 i = 1; i <= sync.grpCnt(); ++i)
            sync.setGrpName(i, checked[i - 1]);
        // The comparison gets the target server, database and course, and the groups set above.
        sync.doSynchronizeCourseGroup(server, database, course);

        lvSynchroSlot->clear();
        for (qint16 i = 1; i <= sync.grpCnt(); ++i) {
            QStringList cells{sync.getgrpName(i)};
            // The value "Local" gives "Not Exist" and eight dashes. Every row then has ten cells,
            // 1 name + 1 exist + 8, matching the ten columns.
            if (sync.getgrpExist(i) == "Local") {
                cells << "Not Exist";
                for (int k = 0; k < 8; ++k)
                    cells << "-";
            } else {
                // Otherwise the Exist cell is empty and the eight difference texts fill the
                // remaining columns, again ten in all.
                cells << QString() << sync.getslotDifference(i) << sync.getstaffDifference(i)
                      << sync.getroomDifference(i) << sync.getopenRegDifference(i)
                      << sync.getmaxStudDifference(i) << sync.getgrpStatusDifference(i)
                      << sync.getmodeOfStudyDifference(i) << sync.getprogramDifference(i);
            }
            auto* row = new QTreeWidgetItem(lvSynchroSlot, cells);
            for (int column = 1; column < 10; ++column)
                row->setTextAlignment(column, Qt::AlignHCenter);
        }
        // Widths are fitted again after filling, since the contents are new.
        fitColumns(lvSynchroSlot);
    });
}

void frmSynchroSlot::cmdClose_Click()
{
    modErrorTrap::run("cmdClose_Click", [this] { reject(); });
}
