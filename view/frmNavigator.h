#pragma once

#include <QPointer>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QMouseEvent;
class QPushButton;
class QTabWidget;
class SimpleCombo;
class frmMain2;

// "QEL - Navigator": the modeless window, owned by the main window, that picks what the grid shows
// (one staff member, group, room or course, a composite of several items, or mini timetables) and
// that is at the same time the entry form of the slot being edited.
//
// The selection: lstSelData holds the chosen names in the order chosen, lstSelDataCat in step with
// it their category letters ("L" staff number, "G" group, "R" room), and the twin lists lstStaffSel,
// lstGrpSel and lstRoomSel the names of each category. Every line of lstSelData has exactly one equal
// line in the twin list of its category, and a name occurs at most once per category.
//
// One per process, created (and loaded) on first use; Close, logout and the closing of the main
// window unload it. Handlers report run-time errors through the error trap under their own names.
class frmNavigator : public QWidget
{
    Q_OBJECT

public:
    static frmNavigator& instance();
    static bool exists();
    // Deletes the window at once (logout, tests).
    static void destroyInstance();
    // Unloads the window from inside an event: it is forgotten now and deleted once the event is over.
    static void unload();
    // Wires the main window: toolbar button 1 shows the Navigator; closing the main window unloads it.
    static void connectToMainWindow(frmMain2& main);
    // Shows the window modeless beside the main window's grid.
    static void showNavigator();

    // Size as designed, in twips.
    static constexpr int kDesignWidth = 7380;
    static constexpr int kDesignHeight = 7740;

    // View buttons, left to right along the top.
    QPushButton* cmdCrsTT;
    QPushButton* cmdMultipleTT;
    QPushButton* cmdCompositeTT;
    QPushButton* cmdTimeTable;
    QPushButton* cmdATA;
    QPushButton* cmdGrpDtl;
    QPushButton* cmdExit;

    QGroupBox* fraNavigator;
    // Slot entry fields: the chosen entry counts (its position for day, start and end); only the
    // weight is taken as typed text.
    QComboBox* cbSbj;
    QComboBox* cbDay;
    QComboBox* cbStart;
    QComboBox* cbEnd;
    QComboBox* cbInstrType;
    QComboBox* cbWeightPerHr;
    QLabel* lblSbj;
    QLabel* lblDay;
    QLabel* lblStart;
    QLabel* lblEnd;
    QLabel* lblInstrType;
    QLabel* lblWeightPerHr;

    QGroupBox* fraDisplayOption;
    QCheckBox* chkRowAutoFit;

    // Item pickers on the tabs "Staff", "Group" and "Room".
    QTabWidget* SSTab;
    SimpleCombo* lstStaff;
    SimpleCombo* lstGrp;
    SimpleCombo* lstRoom;
    QPushButton* cmdSelDataStaff;
    QPushButton* cmdSelDataGrp;
    QPushButton* cmdSelDataRoom;
    QPushButton* cmdFilter;

    // The selection and its hidden companions.
    QListWidget* lstSelData;
    QListWidget* lstSelDataCat;
    QListWidget* lstStaffSel;
    QListWidget* lstGrpSel;
    QListWidget* lstRoomSel;
    QPushButton* cmdRemove;
    QPushButton* cmdClear;
    QPushButton* cmdNewSlot;
    QPushButton* cmdInsert;

    // Popup of the selection ("Menu Staff").
    QMenu* mnStaffMenu;
    QAction* mnTimetable;
    QAction* mnIndividualTT;
    QAction* mnCompositeTT;
    QAction* mnStaffMenuSeparator;
    QAction* mnPrintTT;
    QAction* mnATA;

    // True when the slot has more than one staff member (group, room). While a trapped error is
    // pending they answer False without a query.
    bool IsSlotForMultiStaff(qint32 slotId);
    bool IsSlotForMultiGrp(qint32 slotId);
    bool IsSlotForMultiRoom(qint32 slotId);

    // Empties the selection and the twin lists, unchooses course, day, start and end, and proposes
    // instruction type "S" and weight "1".
    void doClearNavigator();
    // Refills lstRoom from the rooms of the login's faculty: all of them, or with filterOn only
    // those free on the chosen day from the chosen start to the chosen end.
    void doFillRoomList(bool filterOn);

    // The form as seven lines: course, groups, staff, rooms, day, start and end. Empty while a
    // trapped error is pending. Nothing in the window uses it.
    QString GetNewlyAddedDataString();
    QString GetExistingDataString();

public Q_SLOTS:
    void cmdCrsTT_Click();
    void cmdMultipleTT_Click();
    void cmdCompositeTT_Click();
    void cmdTimeTable_Click();
    void cmdATA_Click();
    void cmdGrpDtl_Click();
    void cmdExit_Click();
    void cmdSelDataStaff_Click();
    void cmdSelDataGrp_Click();
    void cmdSelDataRoom_Click();
    void lstStaff_DblClick();
    void lstGrp_DblClick();
    void lstRoom_DblClick();
    void cmdRemove_Click();
    void cmdClear_Click();
    void cmdFilter_Click();
    void cmdNewSlot_Click();
    void cmdInsert_Click();
    void chkRowAutoFit_Click();
    void mnIndividualTT_Click();
    void mnCompositeTT_Click();
    void lstSelData_MouseDown(Qt::MouseButton button, const QPoint& globalPos);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit frmNavigator(QWidget* owner);
    ~frmNavigator() override;

    // Construction (frmNavigatorLayout.cpp).
    void buildViewButtons();
    void buildEntryFields();
    void buildPickers();
    void buildSelection();
    void buildPopup();
    void connectHandlers();

    void Form_Load();
    void loadDayList();
    void loadPeriodLists();

    // Adds the chosen entry of a picker to the selection, or says why not.
    void addItem(SimpleCombo* picker, QListWidget* twin, const QString& category, const QString& noChoice,
                 const QString& duplicate);
    // Row height of the next drawing from the row-autofit choice.
    static void setRowHeight(bool autofit);
};
