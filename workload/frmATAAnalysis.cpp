/*
 * Shows, prints and transfers the ATA list of the login's faculty or campus. Display builds the
 * list in a clsATA that is created on first use and then kept, fills a ten-column tree view from
 * it, and unlocks Print and Transfer. Print reads the rows of that same kept object into nine
 * printer columns, so it prints whatever the last Display built. Transfer asks before overwriting
 * when earlier data exists. Every button click runs inside modErrorTrap::run under the handler's
 * name, so a failing step ends that click only.
 */
#include "workload/frmATAAnalysis.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>

#include "common/FormControls.h"
#include "common/HourglassGuard.h"
#include "common/ListColumns.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "common/Twips.h"
#include "dataaccess/modErrorTrap.h"
#include "printing/PortraitList.h"
#include "printing/clsPrint.h"

namespace
{
// One list view column: header text, width in twips and alignment, used both for the header and
// for every row's cells.
struct ListColumn {
    const char* title;
    int width;
    Qt::Alignment align;
};

// The order must match the ten texts returned by listTexts.
const ListColumn kListColumns[] = {
    {"SlotID", 500, Qt::AlignLeft},         {"Staff No.", 600, Qt::AlignLeft},
    {"Staff Name", 3500, Qt::AlignLeft},    {"Status", 600, Qt::AlignHCenter},
    {"Course Code", 900, Qt::AlignHCenter}, {"Group", 500, Qt::AlignHCenter},
    {"Cont. Hrs", 600, Qt::AlignHCenter},   {"I. Type", 500, Qt::AlignHCenter},
    {"PT Slot", 500, Qt::AlignHCenter},     {"Slot Duration", 900, Qt::AlignHCenter},
};

struct PrintColumn {
    const char* title;
    qint16 align; // 1 left, 2 centre
    int width;
};

// Same columns as the list minus SlotID; alignment 1 is left and 2 is centre.
const PrintColumn kPrintColumns[] = {
    {"Staff No.", 1, 700},    {"Name ", 1, 4200},  {"Status", 2, 800},
    {"Course Code", 1, 1000}, {"Group", 1, 800},   {"Cont. Hrs.", 2, 600},
    {"Instr. Type", 2, 600},  {"PT Slot", 2, 600}, {"Slot Duration", 2, 900},
};

// Empty texts show as "-" in the list view.
QString orDash(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// Asked only when the transfer would replace data that already exists.
const QString kOverwriteQuestion = QStringLiteral(
    "This transfer will overwrite the existing ATA data for your faculty / campus in ombrel's central "
    "server. Do you want to proceed?");
} // namespace

frmATAAnalysis::frmATAAnalysis(QWidget* parent) : QDialog(parent)
{
    FormControls::setUpDialog(this, "frmATAAnalysis", "QEL - ATA Information", 14085, 8295);

    lvATA = FormControls::placed(new QTreeWidget(this), "lvATA", twipsRect(120, 120, 12255, 8055));
    lvATA->setRootIsDecorated(false);
    lvATA->setSortingEnabled(false);
    // No columns and no header until the first Display sets them up.
    lvATA->setColumnCount(0);
    lvATA->setHeaderHidden(true);
    lvATA->header()->setStretchLastSection(false);

    cmdDisplay = FormControls::button(this, "cmdDisplay", "&Display", twipsRect(12480, 120, 1455, 495));
    cmdPrint = FormControls::button(this, "cmdPrint", "&Print", twipsRect(12480, 720, 1455, 495));
    // Print stays disabled until a Display returns normally.
    cmdPrint->setEnabled(false);
    cmdTransfer = FormControls::button(this, "cmdTransfer", "&Transfer", twipsRect(12480, 1320, 1455, 495));
    cmdTransfer->setEnabled(false);
    // Transfer is also hidden, so enabling it after a Display does not make it reachable.
    cmdTransfer->setVisible(false);
    lblInfo = FormControls::label(this, "lblInfo", QString(), twipsRect(12480, 1920, 1455, 375));
    lblInfo->setAlignment(Qt::AlignCenter);
    lblInfo->setFrameShape(QFrame::Box);
    lblInfo->setAutoFillBackground(true);
    lblInfo->setBackgroundRole(QPalette::Base);
    lblInfo->setForegroundRole(QPalette::Text);
    cmdClose = FormControls::button(this, "cmdClose", "&Close", twipsRect(12480, 7680, 1455, 495));

    connect(cmdDisplay, &QPushButton::clicked, this,
            [this] { modErrorTrap::run("cmdDisplay_Click", [this] { cmdDisplay_Click(); }); });
    connect(cmdPrint, &QPushButton::clicked, this,
            [this] { modErrorTrap::run("cmdPrint_Click", [this] { cmdPrint_Click(); }); });
    connect(cmdTransfer, &QPushButton::clicked, this,
            [this] { modErrorTrap::run("cmdTransfer_Click", [this] { cmdTransfer_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this,
            [this] { modErrorTrap::run("cmdClose_Click", [this] { close(); }); });
}

frmATAAnalysis::~frmATAAnalysis() = default;

// Created on the first call and kept for the dialog's life, so Print and Transfer use the rows of
// the last Display. While a list is being built, the progress callback writes the running count,
// e.g. "Data = 250", into lblInfo.
clsATA& frmATAAnalysis::ata()
{
    if (!m_ata) {
        m_ata = std::make_unique<clsATA>();
        m_ata->setProgress([this](qint32 n) { lblInfo->setText("Data = " + QString::number(n)); });
    }
    return *m_ata;
}

void frmATAAnalysis::cmdDisplay_Click()
{
    // The build lets the event loop run for each row: the buttons wait until it ends, and come
    // back (Print as it was) even when it fails.
    QPushButton* const buttons[] = {cmdDisplay, cmdPrint, cmdTransfer, cmdClose};
    bool enabled[4];
    for (int i = 0; i < 4; ++i) {
        enabled[i] = buttons[i]->isEnabled();
        buttons[i]->setEnabled(false);
    }
    // Runs on every exit, including an exception from the build, putting each button back to its
    // saved state and clearing m_busy.
    const auto restore = qScopeGuard([&] {
        for (int i = 0; i < 4; ++i)
            buttons[i]->setEnabled(enabled[i]);
        m_busy = false;
    });
    HourglassGuard hourglass;
    // Read by doModeShortcut, which sends no access key while this is set.
    m_busy = true;
    DodisplayATAallStaff();
    // Reached only when the build returned normally; it changes the saved states so the guard
    // enables Print and Transfer, e.g. Print saved as false on the first Display comes back
    // enabled.
    enabled[1] = enabled[2] = true;
}

void frmATAAnalysis::DodisplayATAallStaff()
{
    // The header is set up once; later Displays find ten visible columns and skip it.
    if (lvATA->columnCount() < 10 || lvATA->isHeaderHidden()) {
        lvATA->setColumnCount(10);
        lvATA->setHeaderHidden(false);
        for (int c = 0; c < 10; ++c) {
            lvATA->headerItem()->setText(c, kListColumns[c].title);
            lvATA->headerItem()->setTextAlignment(c, kListColumns[c].align | Qt::AlignVCenter);
            lvATA->setColumnWidth(c, twips(kListColumns[c].width));
        }
    }
    clsATA& list = ata();
    list.setDataATAallStaff();
    // Cleared only after the build, so a failing build leaves the earlier rows on screen.
    lvATA->clear();
    for (qint32 i = 1; i <= list.atCnt(); ++i) {
        auto* item = new QTreeWidgetItem(lvATA, listTexts(list, i));
        for (int c = 0; c < 10; ++c)
            item->setTextAlignment(c, kListColumns[c].align | Qt::AlignVCenter);
    }
    fitColumns(lvATA);
}

// Missing numbers become "-": a slot id of 0 or less, contact hours of 0 or less, a negative PT
// slot count, and a duration of -1 or less (so 0 shows as "0").
QStringList frmATAAnalysis::listTexts(const clsATA& ata, qint32 i)
{
    const qint32 slotId = ata.getatSlotId(i);
    const float hours = ata.getatContactHrs(i);
    const qint16 ptSlots = ata.getatNoOfPTSlot(i);
    const float duration = ata.getatSlotDuration(i);
    return {slotId > 0 ? QString::number(slotId) : QStringLiteral("-"),
            orDash(ata.getatStaffNumber(i)),
            orDash(ata.getatStaffName(i)),
            orDash(ata.getatStaffStatus(i)),
            orDash(ata.getatCourseCode(i)),
            orDash(ata.getatGroup(i)),
            hours > 0 ? clsATA::numberText(hours) : QStringLiteral("-"),
            orDash(ata.getatInstructType(i)),
            ptSlots >= 0 ? QString::number(ptSlots) : QStringLiteral("-"),
            duration > -1 ? clsATA::numberText(duration) : QStringLiteral("-")};
}

// Unlike the list, contact hours are always printed (0 included) and empty texts stay empty; only
// PT slots and duration use "-", with the same limits as the list.
QStringList frmATAAnalysis::printedCells(const clsATA& ata, qint32 i)
{
    const qint16 ptSlots = ata.getatNoOfPTSlot(i);
    const float duration = ata.getatSlotDuration(i);
    return {ata.getatStaffNumber(i),
            ata.getatStaffName(i),
            ata.getatStaffStatus(i),
            ata.getatCourseCode(i),
            ata.getatGroup(i),
            clsATA::numberText(ata.getatContactHrs(i)),
            ata.getatInstructType(i),
            ptSlots < 0 ? QStringLiteral("-") : QString::number(ptSlots),
            duration <= -1 ? QStringLiteral("-") : clsATA::numberText(duration)};
}

void frmATAAnalysis::cmdPrint_Click()
{
    HourglassGuard hourglass;
    doPrintATA();
}

void frmATAAnalysis::doPrintATA()
{
    const clsATA& list = ata();
    clsPrint print;
    setUpPortraitList(print, "ATA list");
    print.setNoOfColumns(9);
    for (qint16 c = 1; c <= 9; ++c)
        print.setcolumnTitleAndAlignment(c, kPrintColumns[c - 1].title, kPrintColumns[c - 1].align);
    for (qint16 c = 1; c <= 9; ++c)
        print.setColWidth(c, kPrintColumns[c - 1].width);
    print.setHeaderCnt(3);
    print.setheaderToPrint(1, "Amanah Tugasan Akademik (ATA)", 2, true, 12);
    print.setheaderToPrint(2, QString(), 1, true, 9);
    print.setheaderToPrint(3, "Faculty / campus : " + gFacultyLabel, 1, true, 10);
    // Printer rows and columns count from 1, matching the 1-based rows of clsATA.
    print.setNoOfRows(list.atCnt());
    for (qint32 i = 1; i <= list.atCnt(); ++i) {
        const QStringList cells = printedCells(list, i);
        for (qint16 c = 1; c <= 9; ++c)
            print.settxtToPrint(qint16(i), c, cells[c - 1]);
    }
    double position = 0;
    print.doPrinting(false, position);
}

void frmATAAnalysis::cmdTransfer_Click()
{
    clsATA& list = ata();
    if (list.isPrevDataExist() && MessageBox::question(this, kOverwriteQuestion) != MessageBox::Yes)
        return;
    {
        // Scoped so the hourglass ends before the message box appears.
        HourglassGuard hourglass;
        list.doTransferDataATA();
    }
    // Shown only when the transfer returned; a failure propagates to modErrorTrap and skips this.
    MessageBox::message(this, "The transfer of ATA data has been successfully completed.");
}
