/*
 * Builds the clash-info dialog and keeps it in step with the stored register of course-group
 * pairs. Loading fills both course lists, loads the register into the list and colours the editing
 * buttons from the central trigger status. Choosing a course fills the matching group list. Mark
 * Not Clash and Remove each change the register, reload the list from the store and recheck the
 * trigger. Print lays out the pairs last loaded. One register object serves load, mark, remove and
 * print, so all four work on what the latest reload read.
 */
#include "editing/frmClashInfo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include "common/FormControls.h"
#include "common/HourglassGuard.h"
#include "common/ListClick.h"
#include "common/ListControl.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "common/SystemPrinter.h"
#include "common/Twips.h"
#include "dataaccess/modErrorTrap.h"
#include "masterdata/clsCourse.h"
#include "masterdata/clsGrp.h"
#include "masterdata/clsGrpDtl.h"
#include "platform/PrintSurface.h"
#include "printing/clsPrint.h"

using namespace FormControls;

namespace
{
QComboBox* dropDownList(QWidget* parent, const char* name, const QRect& rect)
{
    // Not editable: only listed entries can be chosen, so an index of -1 means nothing is chosen,
    // which the Mark Not Clash checks rely on.
    auto* combo = placed(new QComboBox(parent), name, rect);
    combo->setEditable(false);
    return combo;
}

// A graphical-style button, green in the design.
QPushButton* colouredButton(QWidget* parent, const char* name, const QString& caption, const QRect& rect)
{
    QPushButton* b = button(parent, name, caption, rect);
    setTriggerColour(b, true);
    return b;
}
} // namespace

frmClashInfo::frmClashInfo(QWidget* parent) : QDialog(parent)
{
    setUpDialog(this, "frmClashInfo", "QEL - Clash Slot Info", 8160, 6600);

    fraCrsGrp = frame(this, "fraCrsGrp", "course && group info", twipsRect(120, 120, 7920, 1455));
    label(fraCrsGrp, "lblCrs1", "Course 1:", twipsRect(120, 360, 855, 255));
    cbCrs1 = dropDownList(fraCrsGrp, "cbCrs1", twipsRect(1020, 300, 1935, 315));
    label(fraCrsGrp, "lblGrp1", "Group 1:", twipsRect(3120, 360, 735, 255));
    cbGrp1 = dropDownList(fraCrsGrp, "cbGrp1", twipsRect(3900, 300, 1935, 315));
    label(fraCrsGrp, "lblCrs2", "Course 2:", twipsRect(120, 840, 855, 255));
    cbCrs2 = dropDownList(fraCrsGrp, "cbCrs2", twipsRect(1020, 780, 1935, 315));
    label(fraCrsGrp, "lblGrp2", "Group 2:", twipsRect(3120, 840, 735, 255));
    cbGrp2 = dropDownList(fraCrsGrp, "cbGrp2", twipsRect(3900, 780, 1935, 315));
    cmdMarkNotClash =
        colouredButton(fraCrsGrp, "cmdMarkNotClash", "Mark Not Clash", twipsRect(6000, 300, 1695, 795));

    lstClashInfo = placed(new QListWidget(this), "lstClashInfo", twipsRect(120, 1680, 6135, 4815));
    cmdRemove = colouredButton(this, "cmdRemove", "Remove", twipsRect(6360, 1680, 1680, 495));
    cmdPrint = button(this, "cmdPrint", "Print", twipsRect(6360, 2280, 1680, 495));
    cmdRefreshClashLst =
        button(this, "cmdRefreshClashLst", "Refresh clash list", twipsRect(6360, 2880, 1680, 495));
    cmdClose = button(this, "cmdClose", "Close", twipsRect(6360, 6000, 1680, 495));

    // A choice made by the program raises the same event as a user's; refills stay quiet.
    ListClick::connect(cbCrs1, [this](int) { cbCrs1_Click(); });
    ListClick::connect(cbCrs2, [this](int) { cbCrs2_Click(); });
    connect(cmdMarkNotClash, &QPushButton::clicked, this, &frmClashInfo::cmdMarkNotClash_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmClashInfo::cmdRemove_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmClashInfo::cmdPrint_Click);
    // The refresh button has no action.
    connect(cmdClose, &QPushButton::clicked, this, &frmClashInfo::cmdClose_Click);

    modErrorTrap::run("Form_Load", [this] { Form_Load(); });
}

frmClashInfo::~frmClashInfo() = default;

clsClashInfo& frmClashInfo::clashInfo()
{
    // Created on first use and kept for the dialog's life; later calls return the same object,
    // whose rows are those of its last setDataClashInfo.
    if (!m_register)
        m_register = std::make_unique<clsClashInfo>();
    return *m_register;
}

void frmClashInfo::setButtonColours(bool triggerOn)
{
    setTriggerColour(cmdMarkNotClash, triggerOn);
    setTriggerColour(cmdRemove, triggerOn);
}

void frmClashInfo::Form_Load()
{
    doLoadCourses();
    doLoadClashList();
    // The status is read from the central server each time. When it is on, the global flag is set
    // and both buttons are coloured for it.
    if (clsGrpDtl().getTriggerCentralSvrStatusFromCentral()) {
        setButtonColours(true);
        gCentralTriggerOn = true;
    } else {
        // The flag keeps its value: the course-group editor may have set it.
        setButtonColours(false);
    }
}

void frmClashInfo::doLoadCourses()
{
    clsCourse courses;
    courses.setDataCourse(0, QString());
    ListControl first(cbCrs1);
    ListControl second(cbCrs2);
    first.beginFill();
    second.beginFill();
    // The course rows are numbered from 1. The same codes and ids go into both lists in the same
    // order, so an index names the same course in cbCrs1 and cbCrs2.
    for (qint32 i = 1; i <= courses.crsCnt(); ++i) {
        first.addItem(courses.getcrsCode(i), courses.getcrsId(i));
        second.addItem(courses.getcrsCode(i), courses.getcrsId(i));
    }
    first.endFill();
    second.endFill();
}

void frmClashInfo::doLoadClashList()
{
    ListControl list(lstClashInfo);
    // The list is rebuilt from a fresh load of the register. Each entry reads like "ABC(1) =
    // DEF(2)" and carries its register id as item data, which Remove reads back.
    list.clear();
    clsClashInfo& ci = clashInfo();
    ci.setDataClashInfo();
    for (qint32 i = 1; i <= ci.ciCnt(); ++i)
        list.addItem(ci.getcrsCodeClash1(i) + "(" + ci.getgrpClash1(i) + ") = " + ci.getcrsCodeClash2(i) +
                         "(" + ci.getgrpClash2(i) + ")",
                     ci.getciId(i));
}

void frmClashInfo::fillGroups(QComboBox* course, QComboBox* groups)
{
    // When no course is chosen (-1), the group list is left as it was. Otherwise it is refilled
    // for the course id stored as the entry's item data.
    const int chosen = course->currentIndex();
    if (chosen >= 0)
        fillCourseGroupList(groups, ListControl(course).itemData(chosen));
}

void frmClashInfo::cbCrs1_Click()
{
    modErrorTrap::run("cbCrs1_Click", [this] { fillGroups(cbCrs1, cbGrp1); });
}

void frmClashInfo::cbCrs2_Click()
{
    modErrorTrap::run("cbCrs2_Click", [this] { fillGroups(cbCrs2, cbGrp2); });
}

void frmClashInfo::recheckTrigger()
{
    // This only ever turns the flag off. A set flag whose central trigger is now found off is
    // cleared and the buttons change colour; a clear flag stays clear here.
    if (gCentralTriggerOn && !clsGrpDtl().getTriggerCentralSvrStatusFromCentral()) {
        gCentralTriggerOn = false;
        setButtonColours(false);
    }
}

void frmClashInfo::cmdMarkNotClash_Click()
{
    modErrorTrap::run("cmdMarkNotClash_Click", [this] {
        // All four lists must have a choice. A group index of -1 also occurs when the group list
        // was never filled for a course.
        if (cbCrs1->currentIndex() < 0 || cbGrp1->currentIndex() < 0 || cbCrs2->currentIndex() < 0 ||
            cbGrp2->currentIndex() < 0) {
            MessageBox::message(this, "Please select both courses and groups.");
            return;
        }
        // Because both course lists hold the same entries, equal indices mean the same course. Its
        // group list is then filled the same way, so equal group indices mean the same group.
        if (cbCrs1->currentIndex() == cbCrs2->currentIndex() &&
            cbGrp1->currentIndex() == cbGrp2->currentIndex()) {
            MessageBox::message(this, "Both courses and groups are similar.");
            return;
        }
        clsClashInfo& ci = clashInfo();
        const QString crs1 = cbCrs1->currentText(), grp1 = cbGrp1->currentText();
        const QString crs2 = cbCrs2->currentText(), grp2 = cbGrp2->currentText();
        // Only a pair whose slots actually clash can be entered in the register.
        if (!ci.isGrpClash(crs1, grp1, crs2, grp2)) {
            MessageBox::message(this, "The selected courses and groups do not clash.");
            return;
        }
        ci.doMarkClash(crs1, grp1, crs2, grp2);
        // The list is reloaded from the store, so it shows the register as written, and the
        // trigger is checked again after the change.
        doLoadClashList();
        recheckTrigger();
    });
}

void frmClashInfo::cmdRemove_Click()
{
    modErrorTrap::run("cmdRemove_Click", [this] {
        const int row = lstClashInfo->currentRow();
        if (row < 0) {
            MessageBox::message(this, "Please select the course to be removed from the list.");
            return;
        }
        // The item data is the register id. The loop finds the loaded row with that id, to pass
        // its course and group texts along. If no loaded row has that id, nothing is removed, but
        // the list is still reloaded.
        const qint32 ciId = ListControl(lstClashInfo).itemData(row);
        clsClashInfo& ci = clashInfo();
        for (qint32 i = 1; i <= ci.ciCnt(); ++i) {
            if (ci.getciId(i) != ciId)
                continue;
            ci.doRemoveClash(ciId, ci.getcrsCodeClash1(i), ci.getgrpClash1(i), ci.getcrsCodeClash2(i),
                             ci.getgrpClash2(i));
            break;
        }
        doLoadClashList();
        recheckTrigger();
    });
}

void frmClashInfo::cmdPrint_Click()
{
    modErrorTrap::run("cmdPrint_Click", [this] {
        // The busy cursor lasts until the lambda returns, including when it leaves through an
        // error.
        HourglassGuard hourglass;
        const clsClashInfo& ci = clashInfo();
        clsPrint print;
        systemPrinter().setDocumentName("Clash Slot Info");
        print.setPrintObj(&systemPrinter());
        print.setPrintType("Printer");
        print.setNoOfColumns(6);
        // There is one printed row per register entry loaded at the last reload, not re-read here.
        print.setNoOfRows(ci.ciCnt());
        const struct {
            const char* title;
            qint16 align;
        } columns[] = {{"No.", 2},      {"Course 1", 1}, {"Group 1", 1},
                       {"Course 2", 1}, {"Group 2", 1},  {"Clash", 2}};
        // The column table is indexed from 0 while clsPrint's columns are numbered from 1, hence j
        // - 1.
        for (qint16 j = 1; j <= 6; ++j)
            print.setcolumnTitleAndAlignment(j, columns[j - 1].title, columns[j - 1].align);
        print.setPrinterOrientation(1);
        print.setBottomMargin(2000);
        print.setLeftMargin(500);
        print.setRightMargin(1000);
        print.setTopMargin(1000);
        print.setTxtToBorderMargin(20);
        for (qint32 i = 1; i <= ci.ciCnt(); ++i) {
            const qint16 row = qint16(i);
            print.settxtToPrint(row, 1, QString::number(i));
            print.settxtToPrint(row, 2, ci.getcrsCodeClash1(i));
            print.settxtToPrint(row, 3, ci.getgrpClash1(i));
            print.settxtToPrint(row, 4, ci.getcrsCodeClash2(i));
            print.settxtToPrint(row, 5, ci.getgrpClash2(i));
            // Every entry in the register is printed with the Clash column set to "True".
            print.settxtToPrint(row, 6, "True");
        }
        // doPrinting takes this running value by reference; it starts at 0 and is not read
        // afterwards.
        double accumulated = 0;
        print.doPrinting(false, accumulated);
    });
}

void frmClashInfo::cmdClose_Click()
{
    modErrorTrap::run("cmdClose_Click", [this] { close(); });
}
