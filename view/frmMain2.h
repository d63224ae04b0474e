#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QVector>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QStatusBar;
class QTimer;
class QToolBar;

// The main window: menus and toolbar from which every other window opens, the week grid of 7 day
// rows by 14 hourly columns, the KS figure, and the hidden controls through which windows hand view
// and login state to each other. One per process, created on first use.
class frmMain2 : public QMainWindow
{
    Q_OBJECT

public:
    static frmMain2& instance();
    static bool exists();
    // Closes and deletes the window (tests start each case from a fresh one).
    static void destroyInstance();

    // Grid geometry in twips, from the window's client area (below the menu bar).
    static constexpr int kDays = 7;
    static constexpr int kPeriods = 14;
    static constexpr int kCells = kDays * kPeriods;
    static constexpr int kTitleTop = 960;
    static constexpr int kTitleHeight = 255;
    static constexpr int kGridTop = 1200;
    static constexpr int kGridLeft = 1005;
    static constexpr int kCellWidth = 990;
    static constexpr int kLastCellWidth = 1005;
    static constexpr int kDayLeft = 240;
    static constexpr int kDayWidth = 765;
    static constexpr int kDesignRowStep = 600;
    static constexpr int kDesignRowHeight = 615;
    static constexpr int kScrollBarLeft = 15000;
    static constexpr int kScrollBarWidth = 255;
    // Client area as designed (the window opens maximised).
    static constexpr int kDesignWidth = 15360;
    static constexpr int kDesignHeight = 11040;

    // Visible controls.
    QToolBar* tbMain;
    QAction* tbMainButton[13] = {}; // positions 1..12
    QLabel* lblTitleTTFor;
    QLabel* lblTimeTableFor;
    QLabel* Label1;
    QLabel* lblAtaNum;
    QCheckBox* chkIncludePT;
    QCheckBox* chkAutoDispNav;
    QLabel* lblSlotStatus;
    QLineEdit* txtStaffNum;
    QLabel* lblDayTimeSlot;
    QLabel* lblSlotTitle[kPeriods] = {};
    QLabel* lblDay[kDays] = {};
    // The grid: cells, day titles and slot labels are children of it; its origin is the window's
    // (0, kGridTop), so gridRect() places a control at its window twips.
    QWidget* grid;
    QLabel* lblSlot[kCells + 1] = {}; // cells 1..98: day index x 14 + period index + 1
    // Element 0 is the hidden template of the slot labels; the drawing adds elements 1 and up.
    QVector<QLabel*> lblSlotLabel;
    QLabel* lblTransparent;
    QScrollBar* VScroll1;
    // The status line: where the last print job's PDF files went.
    QStatusBar* sbMain;

    // Hidden state controls.
    QLineEdit* txtEditStatus;
    QLineEdit* txtLockTT;
    QLineEdit* txtUserName;
    QLineEdit* txtUserFaculty;
    QLineEdit* txtViewFaculty;
    QLineEdit* txtCatItem;
    QLineEdit* txtSbjSlotId;
    QListWidget* lstSlotNum;
    QListWidget* lstAddressSlot;
    QListWidget* lstSlotProp;
    QListWidget* lstCompositeCat;
    QListWidget* lstCompositeItem;
    QGroupBox* fraNotes;
    QPlainTextEdit* txtNotes;
    QPushButton* cmdSaveNotes;
    QTimer* Timer1;

    // Menus (a menu is its QMenu's menuAction(); ->menu() gives its items).
    QAction *mnFile, *mnflSelectTT, *mnflPrint, *mnPrintMulti, *mnPrintSingle, *mnValidationLst, *mnflChgPwd,
        *mnSeparator1, *mnLogout;
    QAction *mnData, *mnProgram, *mndtCourse, *mnDtStaff, *mnDtGrp, *mnDtRoom, *mnInstructionType,
        *mnSimulation, *mnLstStud, *mnSeparator13, *mnATA;
    QAction *mnEdit, *mnedShrinkExpand, *mnedCut, *mnedCopy, *mnseparator2, *mnedRemove, *mnSeparator11,
        *mnSynchronizeSlot, *mnCopySlot;
    QAction *mnView, *mnvwAvailRoom, *mnvwCompositeTT, *mnvwGroupDtl, *mnvwSlotStatus;
    QAction *mnAdmin, *mnUser, *mnSetup, *mnCreateNewTT, *mnTransData, *mnClashInfo, *mnAnnouncement,
        *mnSeparator12, *mnBackupDB;
    // Popup of selected empty cells.
    QAction *mnPopUpSlot, *mnCombineActiveSlot, *mnPopUpSlotSeparator, *mnAvailRoomSlot;
    // Popup of a slot label.
    QAction *mnPopUpLblSlot, *mnShrinkExpandSlot, *mnCutSlot, *mnCopy, *mnPopUpLblSeparator1, *mnRemoveSlot,
        *mnPopUpLblSeparator2, *mnDisplay, *mnAvailRoomSlotLbl, *mnCompositeTT, *mnGrpDtl, *mnSlotStatus,
        *mnPopUpLblSeparator3, *mnCancel;
    QAction *mnhelp, *mnHelp1, *mnhelp2, *mnhelp3, *mnhelp5, *mnhelp6, *mnhelp4, *mnseparator10, *mnAbout;
    QAction* mnDeveloper;

    // Fills the slot palette.
    void setColour();
    // Hour-column titles from the faculty's hour periods.
    void DoLoadSlotTitle();
    // Day-row titles in the faculty's first-day-of-week order.
    void LoadDayTitle();
    // 2 when the two faculties are equal and the user's staff row has privilege 0, else 0.
    qint16 iGetEditTTStatus(const QString& userName, const QString& userFaculty, const QString& viewFaculty);
    bool isDeveloperMode() const { return m_developerMode; }

    // A rectangle given in window twips, in the grid's own pixel coordinates.
    static QRect gridRect(int left, int top, int width, int height);
    // Window twips of the top of a grid child.
    static int gridTwipsTop(const QWidget* child);

    // The title of one hour column from its period row.
    static QString hourTitle(const QString& tmName, const QString& tmStart, const QString& tmLength);

    // Grid editing (frmMain2Editing.cpp). The label of the unsaved new slot, meaningful while
    // gNewSlotPending is set.
    qint32 newSlotLabelIndex = 0;
    // A mouse button (1 left, 2 right) pressed on a grid cell (1 to 98) or a slot label.
    void lblSlot_MouseDown(qint32 cell, int button, const QPoint& globalPos);
    void lblSlotLabel_MouseDown(qint32 label, int button, const QPoint& globalPos);
    // Drops the unsaved new slot's label and frees its cells.
    void doRemoveNewSlot();
    // Shows the available-rooms window for the selected cell (mode 1) or slot label (mode 2).
    void showAvailRoom(const char* procedure, qint16 mode);
    // Cut (1), Copy (3) or Shrink / Expand (4) of the selected label: the next click names the
    // destination, which the mode's paste takes.
    void enterEditMode(const char* procedure, int mode);
    void paste(qint16 cell);

public Q_SLOTS:
    void mnCombineActiveSlot_Click();
    void mnRemoveSlot_Click();
    // The composite timetable of the selected slot's staff, rooms and groups.
    void mnCompositeTT_Click();
    void mnGrpDtl_Click();
    void mnvwAvailRoom_Click();
    void mnvwCompositeTT_Click();
    void mnvwGroupDtl_Click();
    void mnvwSlotStatus_Click();
    // The part-time hours of the selected label's slot, after the choice of a staff member when
    // the slot has several or none.
    void mnSlotStatus_Click();
    void mnLogout_Click();
    void mnAbout_Click();
    void chkIncludePT_Click();
    void VScroll1_Change(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing the main window ends the program; the mini timetables, windows of their own, go first.
    void closeEvent(QCloseEvent* event) override;

private:
    frmMain2();
    ~frmMain2() override;

    void buildMenus();
    // Connects the grid's popup and View items (frmMain2Editing.cpp).
    void connectGridEditing();
    // A mouse press on a cell or slot label goes to its MouseDown handler; true when it was one.
    bool gridMouseDown(QObject* watched, QEvent* event);
    void buildToolbar();
    void buildHeader(QWidget* client);
    void buildGrid(QWidget* client);
    // Cells and day titles at their design geometry.
    void placeDesignRows();
    // The grid or a cell, day title or slot label on it.
    bool isGridPart(const QObject* object) const;
    void buildHiddenControls(QWidget* client);
    void layoutClient();
    void Form_Load();
    void doScrollGrid(int value);
    bool isStaffPrivilegeZero(const QString& staffNum);

    QWidget* m_client = nullptr;
    int m_lastScrollValue = 0;
    bool m_developerMode = false;
};
