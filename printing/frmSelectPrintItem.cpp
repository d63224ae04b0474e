/*
 * Lets the user pick a category (course, staff, group or room), select items from the matching
 * list and print each selected item's timetable through modPrint2. The category buttons refill the
 * list and store the category code in the hidden txtItemType, which Print reads. Include time sets
 * the global gIncludeTimeInSlot, which is cleared on construction and on destruction. Each item
 * prints inside an ItemGuard that clears the shared page globals and ends the document if printing
 * throws. LoadDayTitlePPPP fills a frmPrintDisp's day headings from the DayStart setting.
 */
#include "printing/frmSelectPrintItem.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <exception>

#include "common/DayStart.h"
#include "common/FixedDialog.h"
#include "common/FormControls.h"
#include "common/HourglassGuard.h"
#include "common/SystemPrinter.h"
#include "common/Twips.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "platform/PrintSurface.h"
#include "printing/KolmLogo.h"
#include "printing/frmPrintDisp.h"
#include "printing/modPrint2.h"

using namespace FormControls;

namespace
{
// Indexed like optPrintItem: the code for the chosen category is stored in txtItemType.
const char* const kCodes[4] = {"C", "S", "G", "R"};

// An item whose printing fails half-way: its document is ended and the page state cleared, so
// that the next print starts clean.
struct ItemGuard {
    // The number of exceptions in flight when the guard is made. The destructor compares it to
    // tell unwinding from a normal exit, so the reset runs only when printing threw.
    int exceptions = std::uncaught_exceptions();
    ~ItemGuard()
    {
        if (std::uncaught_exceptions() == exceptions)
            return;
        gPrintY = 0;
        gPageNo = 0;
        gMaxSlotLines = 0;
        gPrevPrintY = 0;
        gPrintSlotCnt = 0;
        systemPrinter().endDoc();
    }
};
} // namespace

frmSelectPrintItem::frmSelectPrintItem(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmSelectPrintItem");
    setWindowTitle("QEL - Select Print item");
    setFixedSingleBorder(this, 8775, 8040);

    fraPrintItem = frame(this, "fraPrintItem", "Timetable to be printed", twipsRect(120, 120, 6735, 1815));
    const char* const captions[4] = {"Course", "Staff", "Group", "Room"};
    for (int i = 0; i < 4; ++i) {
        optPrintItem[i] = placed(new QRadioButton(captions[i], fraPrintItem),
                                 QStringLiteral("optPrintItem%1").arg(i).toLatin1().constData(),
                                 twipsRect(240, 240 + 360 * i, 2175, 375));
        // i is captured by value, so each button reports its own index.
        connect(optPrintItem[i], &QRadioButton::clicked, this, [this, i] { optPrintItem_Click(i); });
    }
    optPrintItem[0]->setChecked(true);
    fraProperties =
        frame(fraPrintItem, "fraProperties", "Print Properties", twipsRect(2040, 240, 4215, 1455));
    // 60 twips below the design's place: the frame's border line runs below its title here, and at
    // the design's place it would run through the box.
    chkIncludeTime = placed(new QCheckBox("Include time in slot", fraProperties), "chkIncludeTime",
                            twipsRect(240, 300, 3735, 255));
    // Cleared on open, so a setting left by an earlier use of the global does not carry over; the
    // toggle keeps it in step afterwards.
    gIncludeTimeInSlot = false;
    connect(chkIncludeTime, &QCheckBox::toggled, this, [](bool on) { gIncludeTimeInSlot = on; });

    fraItems = frame(this, "fraItems", "List of items", twipsRect(120, 2160, 6735, 5775));
    lstItems = placed(new QListWidget(fraItems), "lstItems", twipsRect(240, 240, 6255, 5295));
    // Extended selection lets several items be chosen; each prints as its own timetable.
    lstItems->setSelectionMode(QAbstractItemView::ExtendedSelection);

    cmdPrint = button(this, "cmdPrint", "Print", twipsRect(6960, 240, 1695, 495));
    connect(cmdPrint, &QPushButton::clicked, this, &frmSelectPrintItem::cmdPrint_Click);
    cmdPreview = button(this, "cmdPreview", "Print Preview", twipsRect(6960, 840, 1695, 495));
    // Hidden and disabled; its handler has no body.
    cmdPreview->setVisible(false);
    cmdPreview->setEnabled(false);
    connect(cmdPreview, &QPushButton::clicked, this, &frmSelectPrintItem::cmdPreview_Click);
    // Holds the category code for cmdPrint_Click; "C" matches Course, which is checked by default.
    txtItemType = textBox(this, "txtItemType", twipsRect(7200, 1560, 615, 285));
    txtItemType->setText("C");
    txtItemType->setVisible(false);
    cmdTest = button(this, "cmdTest", "Test", twipsRect(7320, 3000, 1215, 495));
    cmdTest->setVisible(false);
    connect(cmdTest, &QPushButton::clicked, this, &frmSelectPrintItem::cmdTest_Click);
    auto* logo = label(this, "picKolmLogo", {}, twipsRect(6960, 4080, kKolmLogoWidth, kKolmLogoHeight));
    logo->setPixmap(QPixmap::fromImage(kolmLogo()));
    logo->setVisible(false);
    picKolmLogo = logo;
    cmdClose = button(this, "cmdClose", "Close", twipsRect(6960, 7440, 1695, 495));
    connect(cmdClose, &QPushButton::clicked, this, &frmSelectPrintItem::cmdClose_Click);

    // Notes were planned to print with the timetable; the frame lies below the dialog's edge.
    fraNotes =
        frame(this, "fraNotes", "Notes to be printed with the timetable", twipsRect(120, 8040, 6735, 1575));
    // The notes box sits in a frame whose top is at the dialog's 8040-twip height.
    txtNotes = multiLineBox(fraNotes, "txtNotes", twipsRect(240, 240, 6255, 1215));
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Form_Load();
}

frmSelectPrintItem::~frmSelectPrintItem()
{
    // Clears the global so the include-time setting does not outlive the dialog.
    gIncludeTimeInSlot = false;
}

void frmSelectPrintItem::Form_Load()
{
    modErrorTrap::run(
        "Form_Load",
        [&] {
            // Fills the list with courses and sets the code to match the default Course option.
            modMain::fillCourseList(lstItems);
            txtItemType->setText("C");
        },
        modErrorTrap::Report::Trap);
}

void frmSelectPrintItem::optPrintItem_Click(int index)
{
    modErrorTrap::run(
        "optPrintItem_Click",
        [&] {
            switch (index) {
            case 0:
                modMain::fillCourseList(lstItems);
                break;
            case 1:
                modMain::fillStaffList(lstItems);
                break;
            case 2:
                modMain::fillGroupList(lstItems);
                break;
            case 3:
                modMain::fillRoomList(lstItems, false);
                break;
            default:
                // An unknown index leaves both the list and the stored code unchanged.
                return;
            }
            txtItemType->setText(kCodes[index]);
        },
        modErrorTrap::Report::Trap);
}

void frmSelectPrintItem::cmdPrint_Click()
{
    modErrorTrap::run(
        "cmdPrint_Click",
        [&] {
            HourglassGuard hourglass;
            // Read once before the loop, so every item prints under the same category.
            const QString category = txtItemType->text();
            const int count = lstItems->count();
            // Rows are visited in list order, and only selected ones print.
            for (int i = 0; i < count; ++i) {
                if (!lstItems->item(i)->isSelected())
                    continue;
                // A fresh guard for each item. If an item throws, the guard clears the page state
                // and the exception leaves the loop, so later items do not print.
                ItemGuard guard;
                modPrint2::printTimetable(category, lstItems->item(i)->text());
            }
        },
        modErrorTrap::Report::Trap);
}

void frmSelectPrintItem::cmdTest_Click()
{
    modErrorTrap::run(
        "cmdTest_Click",
        [&] {
            // Prints only a timetable header for a fixed staff number, then ends the document; the
            // guard covers a throw before endDoc.
            ItemGuard guard;
            PrintSurface& printer = systemPrinter();
            printer.setOrientation(2);
            printer.setDrawWidth(5);
            modPrint2::printTTHeader(QString::fromLatin1(kTestStaffNum), QStringLiteral("S"));
            printer.endDoc();
        },
        modErrorTrap::Report::Trap);
}

void frmSelectPrintItem::cmdPreview_Click()
{
    // A preview of the selected items was planned but never made.
}

void frmSelectPrintItem::cmdClose_Click()
{
    close();
}

void frmSelectPrintItem::LoadDayTitlePPPP(frmPrintDisp& preview)
{
    // The DayStart setting is read with modMain's campus and faculty filter appended.
    gSQL = "select adValue from aAdminData where adParam = 'DayStart'" + modMain::campusFacultyFilter();
    const RowSet rs = ModData::getRecordset(gSQL);
    // Without a DayStart row the day headings keep their existing text.
    if (!rs.isOpen() || rs.eof())
        return;
    const bool sundayFirst = isSundayFirst(rs.text("adValue"), false);
    // sundayFirst sets the order in which printDayName names the seven headings, d running from 0
    // to 6.
    for (int d = 0; d < 7; ++d) {
        preview.lblDayPreview[d]->setText(modPrint2::printDayName(sundayFirst, d));
        preview.lblDayPreview[d]->update();
    }
}
