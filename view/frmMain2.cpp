/*
 * Builds and runs the main timetable window as a single instance created on demand. It holds a
 * toolbar, a header of labels and check boxes, a scrollable grid of day rows by period cells,
 * hidden state controls and a notes box, all placed in design units that twips turns into pixels.
 * The constructor builds every widget and lays them out before Form_Load and the other modules
 * connect to it. An event filter on the client area and the grid relays resizes, mouse presses and
 * wheel turns. Scrolling moves every grid label by pixel differences, anchored on
 * m_lastScrollValue, which both doScrollGrid and a grid reset update.
 */
#include "view/frmMain2.h"

#include "view/DayOrder.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "common/DeveloperMode.h"
#include "common/FormControls.h"
#include "common/LoginState.h"
#include "common/MessageBox.h"
#include "common/Numbers.h"
#include "common/PrintedFiles.h"
#include "common/ProgramExit.h"
#include "common/SlotPalette.h"
#include "common/Twips.h"
#include "dataaccess/ModData.h"
#include "dataaccess/modErrorTrap.h"
#include "dataaccess/modMain.h"
#include "exchange/CopySlotMenu.h"
#include "exchange/TransferMenu.h"
#include "login/aModLogin.h"
#include "login/frmLogin.h"
#include "masterdata/MasterDataMenus.h"
#include "platform/QelError.h"
#include "view/HourPeriods.h"
#include "view/MainWindowState.h"
#include "view/aModDisplayTT.h"
#include "view/aModGetDataDispTT.h"
#include "view/frmNavigator.h"
#include "view/frmSmallTT1.h"
#include "view/modMain2.h"
#include "workload/SimulationMenu.h"

namespace
{
// Set by instance on its first call and cleared by destroyInstance or the destructor, so exists
// reports whether a window is alive.
frmMain2* s_instance = nullptr;

// The first two are design units passed through twips; kNotesMaxLength is handed to the notes box
// as its limit.
constexpr int kToolbarHeight = 450;
constexpr int kBottomBand = 480;
constexpr int kNotesMaxLength = 5000;
const QColor kLightCyan(0xC0, 0xFF, 0xFF);

// Makes a named child label at a pixel geometry; bordered adds a plain box frame.
QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& rect,
              bool bordered = false)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(rect);
    if (bordered)
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
    return l;
}

void setBackColour(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    // Without auto-fill a label does not paint its Window colour, so the palette change alone
    // would not show.
    w->setAutoFillBackground(true);
}

QLineEdit* hiddenText(QWidget* parent, const char* name, const QString& text)
{
    auto* t = new QLineEdit(text, parent);
    t->setObjectName(name);
    t->hide();
    return t;
}

QListWidget* hiddenList(QWidget* parent, const char* name)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    l->hide();
    return l;
}

QString twoDigits(int minutes)
{
    // Pads with zeros to two digits: 5 gives 05 and 45 stays 45.
    return QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0'));
}

// The design titles of the hour columns: 8.00 - 9.00 onwards on a 12-hour clock.
QString designHourTitle(int column)
{
    // Column 0 gives 8.00 - 9.00, column 4 gives 12.00 - 1.00 and column 5 gives 1.00 - 2.00: from
    // wraps after 12, and to wraps after from.
    const int from = (8 + column - 1) % 12 + 1;
    const int to = from % 12 + 1;
    return QStringLiteral("%1.00 - %2.00").arg(from).arg(to);
}

// Every address and word is written with its own characters, so that a copied address is the real
// one; the box is shown with its lines kept whole, so that no address is broken in two.
const char* const kAboutText = "Kolm's Quorvane (QEL) Version 5.0.\n"
                               "\n"
                               "System Development\n"
                               "Unit Pembangunan Sistem, Tel: 03-5544 2000 / 03-5544 2001, "
                               "E-mail: qel-dev@kolm.example\n"
                               "\n"
                               "System Technical Support\n"
                               "1. Meja Bantuan Akademik, Tel: 03-5544 2100 / 03-5544 2101, "
                               "E-mail: qel-support@kolm.example\n"
                               "2. Pusat Sistem Maklumat, Tel: 03-5544 2200 / 03-5544 2201, "
                               "E-mail: psm-support@kolm.example\n"
                               "3. Bilik Operasi Pelayan, Tel: 03-5544 2300 / 03-5544 2301, "
                               "E-mail: server-ops@kolm.example\n"
                               "\n"
                               "Last update = 5:09 PM 06/12/05";
} // namespace

// Created on the first call; later calls return the same window.
frmMain2& frmMain2::instance()
{
    if (!s_instance)
        s_instance = new frmMain2;
    return *s_instance;
}

bool frmMain2::exists()
{
    return s_instance != nullptr;
}

void frmMain2::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

frmMain2::frmMain2()
{
    setObjectName("frmMain2");
    setWindowTitle("QEL - Main Display");
    m_client = new QWidget(this);
    m_client->setObjectName("frmMain2Client");
    setCentralWidget(m_client);
    // Order matters: layoutClient needs the toolbar, grid, scroll bar and staff number box, and
    // Form_Load needs the developer menu made by buildMenus.
    buildMenus();
    buildToolbar();
    buildHeader(m_client);
    buildGrid(m_client);
    buildHiddenControls(m_client);
    // Filtering the client area sends its resizes to layoutClient through eventFilter.
    m_client->installEventFilter(this);
    sbMain = statusBar();
    sbMain->setObjectName("sbMain");
    // Told once per print job, on the line rather than in a box to click away.
    PrintedFiles::setListener([this](const QStringList& files) {
        modErrorTrap::run("sbMain_PrintedFiles", [&] { sbMain->showMessage(PrintedFiles::describe(files)); });
    });
    // The window gets the design size plus the real heights of the menu and status bars, so the
    // client area keeps the design size.
    resize(twips(kDesignWidth),
           twips(kDesignHeight) + menuBar()->sizeHint().height() + sbMain->sizeHint().height());
    layoutClient();
    // Form_Load and the outside modules run only after every control exists, so they can connect
    // to any of them.
    Form_Load();
    frmNavigator::connectToMainWindow(*this);
    connectGridEditing();
    MasterDataMenus::connectToMainWindow(*this);
    SimulationMenu::connectToMainWindow(*this);
    TransferMenu::connectToMainWindow(*this);
    CopySlotMenu::connectToMainWindow(*this);
}

frmMain2::~frmMain2()
{
    // The listener captures this, so it is removed before the window goes away.
    PrintedFiles::setListener(nullptr);
    // The singleton pointer is cleared only when it refers to this window.
    if (s_instance == this)
        s_instance = nullptr;
}

void frmMain2::buildHeader(QWidget* client)
{
    // A band across the grid's width that ignores the mouse and sits beneath its siblings, so it
    // neither hides the controls in its area nor takes their clicks.
    lblTransparent = label(client, "lblTransparent", {}, twipsRect(0, 480, kScrollBarLeft, 480));
    lblTransparent->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblTransparent->lower();

    lblTitleTTFor = label(client, "lblTitleTTFor", "Timetable For:", twipsRect(240, 600, 1335, 255));
    lblTimeTableFor = label(client, "lblTimeTableFor", {}, twipsRect(1620, 555, 6255, 315), true);
    Label1 = label(client, "Label1", "KS:", twipsRect(8040, 600, 375, 255));
    lblAtaNum = label(client, "lblAtaNum", "0", twipsRect(8460, 555, 900, 315), true);
    lblAtaNum->setAlignment(Qt::AlignCenter);

    chkIncludePT = new QCheckBox("Include PT", client);
    chkIncludePT->setObjectName("chkIncludePT");
    chkIncludePT->setGeometry(twipsRect(9540, 570, 1335, 285));
    chkAutoDispNav = new QCheckBox("Auto Display Navigator", client);
    chkAutoDispNav->setObjectName("chkAutoDispNav");
    chkAutoDispNav->setGeometry(twipsRect(10980, 570, 2340, 285));
    chkAutoDispNav->setChecked(true);
    // A change made by the program counts as a click, as the box always did.
    connect(chkIncludePT, &QCheckBox::toggled, this, &frmMain2::chkIncludePT_Click);

    lblSlotStatus = label(client, "lblSlotStatus", {}, twipsRect(13440, 555, 1545, 315), true);
    lblSlotStatus->setAlignment(Qt::AlignCenter);
    setBackColour(lblSlotStatus, kLightCyan);

    lblDayTimeSlot =
        label(client, "lblDayTimeSlot", {}, twipsRect(kDayLeft, kTitleTop, kDayWidth, kTitleHeight), true);
    // The last period column has its own width; each other column starts kCellWidth to the right
    // of the one before it.
    for (int r = 0; r < kPeriods; ++r) {
        const int width = r == kPeriods - 1 ? kLastCellWidth : kCellWidth;
        lblSlotTitle[r] = label(client, "lblSlotTitle", designHourTitle(r),
                                twipsRect(kGridLeft + kCellWidth * r, kTitleTop, width, kTitleHeight), true);
        // Each title gets a numbered object name, e.g. lblSlotTitle0 for the first column.
        lblSlotTitle[r]->setObjectName(QStringLiteral("lblSlotTitle%1").arg(r));
        lblSlotTitle[r]->setAlignment(Qt::AlignCenter);
    }

    txtStaffNum = new QLineEdit("0", client);
    txtStaffNum->setObjectName("txtStaffNum");

    VScroll1 = new QScrollBar(Qt::Vertical, client);
    VScroll1->setObjectName("VScroll1");
    // The bar starts hidden at 0. Its values are design units, which doScrollGrid turns into pixel
    // moves.
    VScroll1->setRange(0, 4305);
    VScroll1->setSingleStep(61);
    VScroll1->setPageStep(615);
    VScroll1->setValue(0);
    VScroll1->hide();
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmMain2::VScroll1_Change);
}

void frmMain2::placeDesignRows()
{
    // Rows start at kGridTop and lie kDesignRowStep apart. Cell numbers are 1-based, so day 1,
    // period 0 is cell kPeriods+1.
    for (int d = 0; d < kDays; ++d) {
        const int top = kGridTop + kDesignRowStep * d;
        lblDay[d]->setGeometry(gridRect(kDayLeft, top, kDayWidth, kDesignRowHeight));
        for (int p = 0; p < kPeriods; ++p) {
            const int width = p == kPeriods - 1 ? kLastCellWidth : kCellWidth;
            lblSlot[d * kPeriods + p + 1]->setGeometry(
                gridRect(kGridLeft + kCellWidth * p, top, width, kDesignRowHeight));
        }
    }
}

void frmMain2::buildGrid(QWidget* client)
{
    grid = new QWidget(client);
    grid->setObjectName("grid");
    grid->installEventFilter(this);
    QFont bold = grid->font();
    bold.setBold(true);
    for (int d = 0; d < kDays; ++d) {
        lblDay[d] = label(grid, "lblDay", DayOrder::designTitles()[d], {}, true);
        lblDay[d]->setObjectName(QStringLiteral("lblDay%1").arg(d));
        lblDay[d]->setFont(bold);
        lblDay[d]->setAlignment(Qt::AlignCenter);
        // Every day label and cell is watched by this window, so presses and wheel turns on them
        // reach eventFilter.
        lblDay[d]->installEventFilter(this);
        for (int p = 0; p < kPeriods; ++p) {
            const int cell = d * kPeriods + p + 1;
            lblSlot[cell] = label(grid, "lblSlot", {}, {}, true);
            lblSlot[cell]->setObjectName(QStringLiteral("lblSlot%1").arg(cell));
            lblSlot[cell]->installEventFilter(this);
            // Cells start with the button-face colour as their empty background.
            setBackColour(lblSlot[cell], buttonFaceColour());
        }
    }
    // Placement is kept apart from creation, so mnLogout_Click can put the rows back with the same
    // call.
    placeDesignRows();

    // A hidden template label at the first cell, with a white background and the highlight colour
    // for its text. It takes index 0 of lblSlotLabel, which doScrollGrid skips.
    auto* slotTemplate =
        label(grid, "lblSlotLabel0", {}, gridRect(kGridLeft, kGridTop, kCellWidth, kDesignRowHeight), true);
    slotTemplate->setWordWrap(true);
    setBackColour(slotTemplate, Qt::white);
    QPalette p = slotTemplate->palette();
    p.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::Active, QPalette::Highlight));
    slotTemplate->setPalette(p);
    slotTemplate->hide();
    lblSlotLabel = {slotTemplate};
}

void frmMain2::buildHiddenControls(QWidget* client)
{
    // Hidden text fields and lists hold state as text, starting with txtEditStatus at 1 and
    // txtLockTT at 0.
    txtEditStatus = hiddenText(client, "txtEditStatus", "1");
    txtLockTT = hiddenText(client, "txtLockTT", "0");
    txtUserName = hiddenText(client, "txtUserName", {});
    txtUserFaculty = hiddenText(client, "txtUserFaculty", {});
    txtViewFaculty = hiddenText(client, "txtViewFaculty", {});
    txtCatItem = hiddenText(client, "txtCatItem", "0");
    txtSbjSlotId = hiddenText(client, "txtSbjSlotId", "0");
    lstSlotNum = hiddenList(client, "lstSlotNum");
    lstAddressSlot = hiddenList(client, "lstAddressSlot");
    lstSlotProp = hiddenList(client, "lstSlotProp");
    lstCompositeCat = hiddenList(client, "lstCompositeCat");
    lstCompositeItem = hiddenList(client, "lstCompositeItem");

    fraNotes = new QGroupBox("Notes", client);
    fraNotes->setObjectName("fraNotes");
    fraNotes->setGeometry(twipsRect(9000, 6000, 5895, 3495));
    txtNotes =
        FormControls::multiLineBox(fraNotes, "txtNotes", twipsRect(120, 300, 5655, 2535), kNotesMaxLength);
    // No wrapping, together with bars that are always on, keeps long lines whole and lets the user
    // scroll to them.
    txtNotes->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtNotes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdSaveNotes = new QPushButton("Save", fraNotes);
    cmdSaveNotes->setObjectName("cmdSaveNotes");
    cmdSaveNotes->setGeometry(twipsRect(4560, 2940, 1215, 375));
    fraNotes->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // One-second interval; the timer is not started here.
    Timer1->setInterval(1000);
}

void frmMain2::layoutClient()
{
    const int width = m_client->width();
    const int height = m_client->height();
    tbMain->setGeometry(0, 0, width, twips(kToolbarHeight));
    // The grid ends kBottomBand above the client's bottom but never above kGridTop, so its height
    // never goes negative on a small window.
    const int gridBottom = std::max(twips(kGridTop), height - twips(kBottomBand));
    grid->setGeometry(0, twips(kGridTop), twips(kScrollBarLeft), gridBottom - twips(kGridTop));
    VScroll1->setGeometry(twips(kScrollBarLeft), twips(kTitleTop), twips(kScrollBarWidth),
                          gridBottom - twips(kTitleTop));
    // The staff number box sits just below the grid and follows it on every resize.
    txtStaffNum->setGeometry(twips(kDayLeft), gridBottom + twips(75), twips(1215), twips(315));
}

bool frmMain2::isGridPart(const QObject* object) const
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    // True for the grid and any widget inside it, so the wheel check covers every cell and label.
    return widget && (widget == grid || grid->isAncestorOf(widget));
}

void frmMain2::closeEvent(QCloseEvent* event)
{
    // Mini windows are unloaded before the close is decided, and the program ends only when the
    // close is accepted.
    unloadAllMiniTTWindows();
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        ProgramExit::end();
}

bool frmMain2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_client && event->type() == QEvent::Resize)
        layoutClient();
    // A press handled by gridMouseDown is consumed and goes no further.
    if (gridMouseDown(watched, event))
        return true;
    // The wheel anywhere over the grid moves its scroll bar by the bar's own steps.
    if (event->type() == QEvent::Wheel && !VScroll1->isHidden() && isGridPart(watched)) {
        // The event is passed to the scroll bar unchanged, so the bar's own steps decide the move.
        // While the bar is hidden, the wheel goes through as usual.
        QCoreApplication::sendEvent(VScroll1, event);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain2::Form_Load()
{
    setColour();
    // The developer menu is shown only in developer mode.
    m_developerMode = isDeveloperModeOn();
    mnDeveloper->setVisible(m_developerMode);
}

void frmMain2::setColour()
{
    fillSlotPalette();
}

QRect frmMain2::gridRect(int left, int top, int width, int height)
{
    // Grid children are placed inside the grid widget, which sits at kGridTop, so design tops are
    // shifted up by kGridTop; gridTwipsTop undoes the shift.
    return twipsRect(left, top - kGridTop, width, height);
}

int frmMain2::gridTwipsTop(const QWidget* child)
{
    return pixelTwips(child->y()) + kGridTop;
}

QString frmMain2::hourTitle(const QString& tmName, const QString& tmStart, const QString& tmLength)
{
    const QString name = tmName.trimmed();
    // p is one past the dot, so a name without a dot gives 0 and raises QelError 5.
    const int p = name.indexOf('.') + 1;
    if (p == 0)
        throw QelError(5, "Invalid procedure call or argument");
    const QString start = name.left(p) + tmStart;
    // Example below the hour: name 8.00, start 30 and length 20 give s = 50, so the title is
    // 8.30-8.50.
    const int s = Numbers::toInt32(tmStart) + Numbers::toInt32(tmLength);
    if (s < 60)
        return start + "-" + name.left(p - 1) + "." + twoDigits(s);
    // Whole hours past the start hour; a period may run past the next hour.
    const int hours = s / 60;
    // For the name 12.00 the end hour is just the number of whole hours, so start 00 with length
    // 60 ends at 1.00. For other names the hours are added to Numbers::leadingValue of the part up
    // to the dot, and s % 60 gives the minutes.
    const int endHour =
        tmName == QLatin1String("12.00") ? hours : int(Numbers::leadingValue(name.left(p))) + hours;
    return start + "-" + QString::number(endHour) + "." + twoDigits(s % 60);
}

void frmMain2::DoLoadSlotTitle()
{
    const QVector<HourPeriod> periods = HourPeriods::read();
    // Only as many titles as periods were read are replaced; the other titles keep their earlier
    // text.
    for (int r = 0; r < periods.size(); ++r)
        lblSlotTitle[r]->setText(hourTitle(periods[r].name, periods[r].start, periods[r].length));
}

void frmMain2::LoadDayTitle()
{
    DayOrder::loadTitles(lblDay, true);
}

qint16 frmMain2::iGetEditTTStatus(const QString& userName, const QString& userFaculty,
                                  const QString& viewFaculty)
{
    // 2 only when the user views their own faculty and has privilege 0; every other case gives 0.
    if (userFaculty == viewFaculty && isStaffPrivilegeZero(userName))
        return 2;
    return 0;
}

bool frmMain2::isStaffPrivilegeZero(const QString& staffNum)
{
    // The staff row of the login's campus and faculty: staff numbers repeat across faculties.
    gSQL = "select staff_num from staff where staff_num = " + modMain::quoteSql(staffNum) +
           " and stfPrivilege = 0" + modMain::campusFacultyFilter();
    // Any matching row means privilege 0.
    return !ModData::getRecordset(gSQL).eof();
}

void frmMain2::mnLogout_Click()
{
    modErrorTrap::run("mnLogout_Click", [this] {
        // When the menu does not read Logout it acts as login: the login window is cleared and
        // shown modally instead.
        if (mnLogout->text() != QLatin1String("Logout")) {
            // The login window as freshly loaded: no name or password of the last user.
            frmLogin& login = aModLogin::loginWindow();
            login.txtUserName->clear();
            login.txtPwd->clear();
            login.Form_Load();
            MessageBox::execModal(&login);
            return;
        }
        // Any answer other than Yes leaves everything as it is.
        if (MessageBox::question(this, "Are you sure you want to logout?") != MessageBox::Yes)
            return;
        // The count, the shared state and the displayed timetable are cleared before the grid rows
        // and navigator are reset.
        lblAtaNum->setText("0");
        modMain2::doResetForLogout();
        aModDisplayTT::doClearTT();
        // The next login finds the grid as the first one did: design rows and no scroll bar.
        placeDesignRows();
        VScroll1->hide();
        frmNavigator::destroyInstance();
        lstSlotNum->clear();
    });
}

void frmMain2::mnAbout_Click()
{
    MessageBox::messageLinesWhole(this, QString::fromLatin1(kAboutText), "About QEL");
}

void frmMain2::chkIncludePT_Click()
{
    modErrorTrap::run("chkIncludePT_Click", [this] {
        // Only a staff view has a count to show; for any other view the box goes back to 0.
        if (MainWindowState::viewCategory() != QLatin1String("L"))
            lblAtaNum->setText("0");
        else
            aModGetDataDispTT::doDisplayATA(MainWindowState::staffNum(), chkIncludePT->isChecked(), 0);
    });
}

void frmMain2::VScroll1_Change(int value)
{
    modErrorTrap::run("VScroll1_Change", [this, value] {
        if (gGridResetting) {
            // The reset puts the rows back itself; the next scroll starts from here.
            m_lastScrollValue = value;
            return;
        }
        // Outside a reset, each change moves the grid by the difference from the last value.
        doScrollGrid(value);
    });
}

void frmMain2::doScrollGrid(int value)
{
    // Pixels from the bar's absolute values, so that scrolling back restores every top exactly.
    const int delta = twips(m_lastScrollValue) - twips(value);
    // Example: going from 0 to 615 moves every label up by twips(615) pixels, and going back moves
    // it down by the same amount.
    auto move = [delta](QWidget* w) { w->move(w->x(), w->y() + delta); };
    // Cells, day labels and loaded slot labels all move by the same delta, so they stay aligned
    // with each other.
    for (int cell = 1; cell <= kCells; ++cell)
        move(lblSlot[cell]);
    for (QLabel* day : lblDay)
        move(day);
    // Every loaded slot label, wherever free numbers lie in the pool.
    for (int i = 1; i < lblSlotLabel.size(); ++i)
        if (lblSlotLabel[i])
            move(lblSlotLabel[i]);
    // The new value becomes the anchor for the next move.
    m_lastScrollValue = value;
}
