// The Setup window: its controls, load, Apply and the start-day guard.
#include "administration/afrmSetup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "common/FormControls.h"
#include "common/MessageBox.h"
#include "common/Numbers.h"
#include "common/Twips.h"
#include "dataaccess/TimetableTransaction.h"
#include "dataaccess/modErrorTrap.h"
#include "view/frmMain2.h"

using namespace FormControls;

namespace
{
// The same refusal text serves both the click guard and Apply's own check.
const QString kStartDayRefused =
    QStringLiteral("At least one slot already exist. Changing start day is not allowed.");

// The tab strip's height: the designed tops count from the tab control's top, a page's from below
// its strip.
constexpr int kTabStrip = 360;

// For example, a designed top of 480 becomes 120 twips inside the page, below its tab strip.
QRect pageRect(int left, int top, int width, int height)
{
    return twipsRect(left, top - kTabStrip, width, height);
}

QRadioButton* option(QWidget* parent, const QString& name, const QString& caption, const QRect& rect)
{
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(rect);
    return b;
}

QLineEdit* centredBox(QWidget* parent, const QString& name, const QRect& rect, int maxLength = 0)
{
    auto* box = textBox(parent, "", rect, maxLength);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

// Sets the flag for the life of a scope: the load ends its loading state on every path.
class FlagScope
{
public:
    // The flag is set on construction and cleared in the destructor, so an exception during
    // loading still clears it.
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};
} // namespace

afrmSetup::afrmSetup(QWidget* parent) : QDialog(parent)
{
    setUpDialog(this, "afrmSetup", "QEL - Setup", 5880, 6240);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    SSTab1->setGeometry(twipsRect(120, 120, 5640, 5520));
    auto* daySlot = new QWidget;
    auto* printing = new QWidget;
    auto* modification = new QWidget;
    buildDaySlotTab(daySlot);
    buildPrintingTab(printing);
    buildModificationTab(modification);
    // The doubled ampersand shows as one.
    SSTab1->addTab(daySlot, "Day && Slot");
    SSTab1->addTab(printing, "Printing");
    SSTab1->addTab(modification, "Modification");
    SSTab1->setCurrentIndex(0);

    cmdApply = button(this, "cmdApply", "Apply", twipsRect(3120, 5760, 1215, 375));
    cmdClose = button(this, "cmdClose", "Close", twipsRect(4440, 5760, 1215, 375));
    connect(cmdApply, &QPushButton::clicked, this, &afrmSetup::cmdApply_Click);
    // Close also runs under the error trap, like every other handler here.
    connect(cmdClose, &QPushButton::clicked, this,
            [this] { modErrorTrap::run("cmdClose_Click", [this] { close(); }); });
    // A choice made by the program raises the click as a user's does (the guard relies on it).
    for (int i = 0; i < 2; ++i)
        connect(optDay[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Switching the day raises toggled(false) on one button and toggled(true) on the
            // other, so only the newly checked button calls optDay_Click.
            if (on)
                optDay_Click(i);
        });

    modErrorTrap::run("Form_Load", [this] { Form_Load(); });
}

void afrmSetup::buildDaySlotTab(QWidget* page)
{
    page->setObjectName("tabDaySlot");
    // Frames sit on the page and use pageRect, while controls inside a frame use plain
    // frame-relative twips.
    fraStartDay = frame(page, "fraStartDay", "Start Day", pageRect(360, 480, 5055, 1095));
    optDay[0] = option(fraStartDay, "optDay0", "Monday", twipsRect(480, 480, 1335, 255));
    optDay[1] = option(fraStartDay, "optDay1", "Sunday", twipsRect(2400, 480, 1335, 255));
    // Monday stays checked when no stored day start is found.
    optDay[0]->setChecked(true);

    fraSlotTitle = frame(page, "fraSlotTitle", "Slot Title", pageRect(360, 1800, 5055, 3375));
    // The two heading sets sit above the two columns of seven periods each.
    for (const int left : {0, 2400}) {
        label(fraSlotTitle, "", "Slot", twipsRect(240 + left, 360, 375, 255));
        label(fraSlotTitle, "", "Ref.", twipsRect(720 + left, 360, 495, 255));
        label(fraSlotTitle, "", "Start", twipsRect(1320 + left, 360, 450, 255));
        label(fraSlotTitle, "", "Length", twipsRect(1800 + left, 360, 555, 255));
    }
    for (int i = 0; i < kPeriods; ++i) {
        // Periods 0 to 6 go in the left column and 7 to 13 in the right. For example, i=9 gives
        // left 2400 and top 720+360*2=1440.
        const int left = i < 7 ? 0 : 2400;
        const int top = 720 + 360 * (i % 7);
        const QString n = QString::number(i);
        // The box label shows the 1-based period number.
        lblNum[i] = label(fraSlotTitle, "", QString::number(i + 1), twipsRect(240 + left, top, 375, 315));
        lblNum[i]->setObjectName("lblNum" + n);
        lblNum[i]->setFrameShape(QFrame::Box);
        lblNum[i]->setAlignment(Qt::AlignCenter);
        txtSlotTitle[i] = centredBox(fraSlotTitle, "txtSlotTitle" + n, twipsRect(720 + left, top, 495, 315));
        // The title comes only from the loaded row or from Apply's written rows; the user never
        // types it.
        txtSlotTitle[i]->setReadOnly(true);
        // Two characters are enough for Start (0..59) and Length (1..60).
        txtSlotStart[i] =
            centredBox(fraSlotTitle, "txtSlotStart" + n, twipsRect(1320 + left, top, 375, 315), 2);
        txtSlotLength[i] =
            centredBox(fraSlotTitle, "txtSlotLength" + n, twipsRect(1800 + left, top, 375, 315), 2);
        // These are placeholders. A Length still at 00 fails the 1..60 check on Apply.
        txtSlotStart[i]->setText("00");
        txtSlotLength[i]->setText("00");
    }
}

void afrmSetup::buildPrintingTab(QWidget* page)
{
    page->setObjectName("tabPrinting");
    fraPrint = frame(page, "fraPrint", "Print Titles", pageRect(360, 480, 5055, 1815));
    // Each row pairs a caption with the member its box is stored in, and the rows are spaced 480
    // twips apart.
    const struct {
        const char* caption;
        QLineEdit** box;
        const char* name;
    } rows[] = {
        {"First:", &Text1, "Text1"}, {"Second:", &txtSecond, "txtSecond"}, {"Third:", &txtThird, "txtThird"}};
    int top = 360;
    for (const auto& r : rows) {
        label(fraPrint, "", r.caption, twipsRect(240, top + 30, 735, 255));
        *r.box = centredBox(fraPrint, r.name, twipsRect(1080, top, 3735, 315), 200);
        top += 480;
    }
    // The First title is fixed and read-only; only Second and Third are loaded and saved.
    Text1->setText("Kolm");
    Text1->setReadOnly(true);
    Check1 = new QCheckBox("Display Staff's name in Group's timetable", page);
    Check1->setObjectName("Check1");
    Check1->setGeometry(pageRect(360, 2520, 5055, 255));
}

void afrmSetup::buildModificationTab(QWidget* page)
{
    page->setObjectName("tabModification");
    fraModify = frame(page, "fraModify", "Option for slot modification", pageRect(360, 480, 5055, 1935));
    chkWithinGrp = new QCheckBox("Within the group", fraModify);
    chkWithinGrp->setObjectName("chkWithinGrp");
    chkWithinGrp->setGeometry(twipsRect(240, 360, 3015, 255));
    // The index of the checked option is the AllowUpdateLevel value, 0 to 2.
    const char* const captions[] = {"Allow all", "prompt for confirmation", "Never allow"};
    for (int i = 0; i < 3; ++i)
        optModify[i] = option(fraModify, "optModify" + QString::number(i), QString::fromLatin1(captions[i]),
                              twipsRect(480, 840 + 360 * i, 3015, 255));
    optModify[0]->setChecked(true);
}

void afrmSetup::Form_Load()
{
    // While m_loading is true, loadStartDay can check a day button without the start-day guard
    // refusing it.
    const FlagScope loading(m_loading);
    loadSlotTimes();
    loadModifyOptions();
    loadStartDay();
    loadPrintTitles();
}

qint16 afrmSetup::getInputError() const
{
    // The first faulty row decides the code. Each value is tested as a number before it is
    // converted.
    for (int i = 0; i < kPeriods; ++i) {
        const QString start = txtSlotStart[i]->text();
        const QString length = txtSlotLength[i]->text();
        if (!Numbers::isNumeric(start) || !Numbers::isNumeric(length))
            return 1;
        const qint32 startMinute = Numbers::toInt32(start);
        // For example, a Start of "75" gives code 2.
        if (startMinute < 0 || startMinute > 59)
            return 2;
        const qint32 minutes = Numbers::toInt32(length);
        // For example, a Length of "0" gives code 3, and "60" is still accepted.
        if (minutes < 1 || minutes > 60)
            return 3;
    }
    return 0;
}

void afrmSetup::showInputError(qint16 code)
{
    static const char* const messages[] = {
        "Please enter numeric value only for Start (between 0 and 59) and Length (between 1 and 60)",
        "Please enter numeric value only for Start (between 0 and 59)",
        "Please enter numeric value only for Length (between 1 and 60)"};
    // Code n shows messages[n-1], and code 0 shows nothing.
    if (code >= 1 && code <= 3)
        MessageBox::message(this, QString::fromLatin1(messages[code - 1]));
}

void afrmSetup::cmdApply_Click()
{
    modErrorTrap::run("cmdApply_Click", [this] {
        if (const qint16 code = getInputError()) {
            showInputError(code);
            return;
        }
        // All or nothing, and one step of the faculty's settings and periods and of the slot table
        // that the first day's guard reads: two administrators applying at once never both add a
        // row, and a slot stored since the first day was chosen is seen here.
        std::optional<bool> refusedDay;
        TimetableTransaction::run(
            {QStringLiteral("aAdminData"), QStringLiteral("aTime"), QStringLiteral("Slot_Sbj")},
            QStringLiteral("Another user was changing the settings at the same moment, so nothing was "
                           "changed. Please try again."),
            [this, &refusedDay] {
                // The list is emptied at the start of the step, so it holds only the rows this
                // step wrote.
                m_writtenPeriods.clear();
                refusedDay = startDayChangeRefused();
                // A refusal returns before any save, so the step writes nothing.
                if (refusedDay)
                    return;
                doSaveModifyOptions();
                doSaveSlotTimes();
                doSaveStartDay();
                doSavePrintTitles();
            });
        if (refusedDay) {
            // Rows recorded before the refusal are dropped, because nothing of them is kept.
            m_writtenPeriods.clear();
            // The stored day shows again; the guard's flag keeps its click quiet.
            bAfterMsg = true;
            // For example, a stored Sunday (true) checks optDay[1] again.
            optDay[*refusedDay ? 1 : 0]->setChecked(true);
            bAfterMsg = false;
            MessageBox::message(this, kStartDayRefused);
            return;
        }
        // The period ids and titles are taken over only after the step has finished, from the rows
        // it wrote.
        for (const WrittenPeriod& p : m_writtenPeriods) {
            m_tmId[p.k] = p.tmId;
            txtSlotTitle[p.k]->setText(p.name);
        }
        m_writtenPeriods.clear();
        // The main window's titles follow the committed values.
        frmMain2& main = frmMain2::instance();
        // The main window reloads its slot and day titles from the stored values.
        main.DoLoadSlotTitle();
        main.LoadDayTitle();
    });
}

void afrmSetup::optDay_Click(int index)
{
    modErrorTrap::run("optDay_Click", [this, index] {
        // The click is ignored during loading, during a reset made by this guard or by Apply, and
        // when the faculty has no slot at all.
        if (m_loading || bAfterMsg || !isAnySlotExist())
            return;
        bAfterMsg = true;
        // Selecting the other button raises this click again, which the flag turns away.
        optDay[index == 0 ? 1 : 0]->setChecked(true);
        MessageBox::message(this, kStartDayRefused);
        // The flag stays set until the message is closed, and is cleared only then.
        bAfterMsg = false;
    });
}
