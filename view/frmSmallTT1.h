#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

// One mini timetable "QEL - Mini timetable Display": the name of an item above a read-only 7 x 14
// grid of cells, each coloured by the slot that lies on it, the slot's text as its tooltip.
class frmSmallTT1 : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDays = 7;
    static constexpr int kPeriods = 14;
    static constexpr int kCells = kDays * kPeriods;
    // Outer size of the window in twips; the client area is what the border and caption leave.
    static constexpr int kDesignWidth = 7575;
    static constexpr int kDesignHeight = 3045;
    static constexpr int kClientWidth = 7455;
    static constexpr int kClientHeight = 2580;
    // The grid in client twips.
    static constexpr int kDayLeft = 45;
    static constexpr int kDayWidth = 465;
    static constexpr int kCellLeft = 510;
    static constexpr int kCellWidth = 495;
    static constexpr int kRowTop = 420;
    static constexpr int kRowHeight = 300;

    explicit frmSmallTT1(QWidget* parent = nullptr);
    ~frmSmallTT1() override;

    QLabel* lblTitleTTFor;
    QLabel* lblTimeTableFor;
    QLabel* lblSlotDay[kDays] = {};
    // Cell of day d and period h: d x 14 + h.
    QLabel* lblSlot[kCells] = {};
    QPushButton* cmdRefresh;
    QPushButton* cmdDisplay;
    QPushButton* cmdClose;
    QCheckBox* chkCloseAll;

    // Day-row titles in the faculty's first-day-of-week order (setting DayStart of the login's
    // campus and faculty: 1 starts on Sunday, anything else on Monday). Without a setting the
    // titles stay as they are.
    void LoadDayTitle();
    // Every cell back to the window background without a tooltip.
    void doClearTT();
    // Colours one cell and gives it the slot's text as tooltip.
    void setCell(int cell, const QColor& colour, const QString& toolTip);
    QColor cellColour(int cell) const;

    // Stretches the day titles and cells to the window's size from the sizes recorded when the
    // window was built; only a size larger than designed changes them. No event runs it.
    void doResizeTT();

public Q_SLOTS:
    // Unloads this window, or with "close all " ticked every mini window.
    void cmdClose_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildHeader();
    void buildGrid();
    void recordReferenceSizes();

    // Reference sizes of the resize routine (pixels).
    int frmOriWidth = 0;
    int frmOriHeight = 0;
    int lblDayOriWidth = 0;
    int lblDayOriHeight = 0;
    int lblDayOriTop = 0;
    int lblSlotOriWidth = 0;
    int lblSlotOriHeight = 0;
    int lblSlotOriLeft = 0;
    int lblSlotOriTop = 0;
};

// The six mini windows of the process, numbered 1 to 6 (0 unused): window i shows item i of the
// latest display. Each is created on first use and cleared from here when it is unloaded.
constexpr int kMiniTTWindowCount = 6;
extern QPointer<frmSmallTT1> gMiniTTWindows[kMiniTTWindowCount + 1];

// Window n of gMiniTTWindows, created when it does not exist.
frmSmallTT1& miniTTWindow(int n);
// Unloads window n when it exists.
void unloadMiniTTWindow(int n);
// Unloads windows 1 to 6 (also for logout and the closing of the main window).
void unloadAllMiniTTWindows();
// The place of window n on the screen in twips: x its Left, y its Top.
QPoint miniTTWindowPlace(int n);
