/*
 * Builds the mini timetable windows and keeps the process's six of them by number. Each window is
 * laid out in twips with a 7-point font: a header of title, buttons and close-all box sits above a
 * 7 x 14 grid of bordered labels. setCell paints each label's background colour and tooltip, and
 * doClearTT resets them. miniTTWindow creates window n on first use. Closing a window, by its
 * Close button, unloadMiniTTWindow or the close-all path, clears its entry in gMiniTTWindows at
 * once in closeEvent, and Qt deletes it afterwards; the sizes recorded right after building are
 * the base from which doResizeTT stretches the grid.
 */
#include "view/frmSmallTT1.h"

#include "view/DayOrder.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "common/LoginState.h"
#include "common/Twips.h"
#include "dataaccess/ModData.h"
#include "platform/QelError.h"
#include "view/MiniPalette.h"

// Index 0 is never filled, since every access goes through checkWindowNumber, which accepts only 1
// to 6. QPointer turns null when a window is deleted.
QPointer<frmSmallTT1> gMiniTTWindows[kMiniTTWindowCount + 1];

namespace
{

// Places (Left, Top) in twips: two columns and three rows from the top left corner of the screen.
const QPoint kPlaces[kMiniTTWindowCount + 1] = {{0, 0},       {0, 0},    {7680, 0},   {0, 3435},
                                                {7680, 3435}, {0, 6885}, {7680, 6885}};

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& rect, bool bordered)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(rect);
    if (bordered)
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
    return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QRect& rect)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(rect);
    return b;
}

// Sets the Window role, which shows only on a label that fills its background; buildGrid turns
// that on for the cells, not for the day titles.
void setBackColour(QLabel* l, const QColor& colour)
{
    QPalette p = l->palette();
    p.setColor(QPalette::Window, colour);
    l->setPalette(p);
}

void checkWindowNumber(int n)
{
    // Any number outside 1 to 6 raises error 9 under the form's name.
    if (n < 1 || n > kMiniTTWindowCount)
        throw QelError(9, QStringLiteral("Subscript out of range"), QStringLiteral("frmSmallTT1"));
}

} // namespace

frmSmallTT1::frmSmallTT1(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Qt::Window makes it top-level even with a parent, and WA_DeleteOnClose has Qt delete it once
    // it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("QEL - Mini timetable Display"));
    resize(twips(kClientWidth), twips(kClientHeight));
    // The 7-point font is set before any control is built, so every child starts with it.
    QFont small = font();
    small.setPointSizeF(7);
    setFont(small);
    buildHeader();
    buildGrid();
    // Must follow the build, because it reads the geometry the labels were given.
    recordReferenceSizes();
}

frmSmallTT1::~frmSmallTT1() = default;

void frmSmallTT1::buildHeader()
{
    lblTitleTTFor = label(this, "lblTitleTTFor", "Timetable For:", twipsRect(60, 75, 1065, 255), false);
    lblTimeTableFor = label(this, "lblTimeTableFor", {}, twipsRect(1140, 45, 3000, 285), true);
    QFont bold = lblTimeTableFor->font();
    bold.setBold(true);
    lblTimeTableFor->setFont(bold);
    cmdRefresh = button(this, "cmdRefresh", "Refresh", twipsRect(4215, 30, 735, 315));
    cmdDisplay = button(this, "cmdDisplay", "Display", twipsRect(4980, 30, 735, 315));
    chkCloseAll = new QCheckBox(QStringLiteral("close all "), this);
    chkCloseAll->setObjectName("chkCloseAll");
    chkCloseAll->setGeometry(twipsRect(5775, 45, 900, 285));
    cmdClose = button(this, "cmdClose", "Close", twipsRect(6690, 30, 735, 315));
    connect(cmdClose, &QPushButton::clicked, this, &frmSmallTT1::cmdClose_Click);
}

void frmSmallTT1::buildGrid()
{
    // The day titles must fit a column narrower than a cell.
    QFont dayFont = font();
    dayFont.setPointSizeF(6);
    dayFont.setStretch(QFont::Condensed);
    for (int d = 0; d < kDays; ++d) {
        lblSlotDay[d] = label(this, QStringLiteral("lblSlotDay%1").arg(d), DayOrder::designTitles()[d],
                              twipsRect(kDayLeft, kRowTop + d * kRowHeight, kDayWidth, kRowHeight), true);
        lblSlotDay[d]->setAlignment(Qt::AlignCenter);
        lblSlotDay[d]->setFont(dayFont);
    }
    for (int i = 0; i < kCells; ++i) {
        // Cells run period by period across each day row. Cell 30 is row 2, period 2, with left
        // 510 + 2 x 495 = 1500 and top 420 + 2 x 300 = 1020; the last row ends at 2520, inside the
        // 2580 client height.
        const int r = i / kPeriods;
        const int h = i % kPeriods;
        lblSlot[i] = label(
            this, QStringLiteral("lblSlot%1").arg(i), {},
            twipsRect(kCellLeft + h * kCellWidth, kRowTop + r * kRowHeight, kCellWidth, kRowHeight), true);
        // Background fill is needed for the palette colour set next to show.
        lblSlot[i]->setAutoFillBackground(true);
        setBackColour(lblSlot[i], miniWindowBackground());
    }
}

void frmSmallTT1::recordReferenceSizes()
{
    frmOriWidth = width();
    frmOriHeight = height();
    lblDayOriWidth = lblSlotDay[0]->width();
    lblDayOriHeight = lblSlotDay[0]->height();
    lblDayOriTop = lblSlotDay[0]->y();
    lblSlotOriWidth = lblSlot[0]->width();
    lblSlotOriHeight = lblSlot[0]->height();
    lblSlotOriLeft = lblSlot[0]->x();
    lblSlotOriTop = lblSlot[0]->y();
}

void frmSmallTT1::LoadDayTitle()
{
    // A value that is no number means Monday first here.
    DayOrder::loadTitles(lblSlotDay, false);
}

void frmSmallTT1::doClearTT()
{
    const QColor background = miniWindowBackground();
    for (QLabel* cell : lblSlot) {
        setBackColour(cell, background);
        cell->setToolTip({});
    }
}

void frmSmallTT1::setCell(int cell, const QColor& colour, const QString& toolTip)
{
    // A cell outside 0 to 97 raises the same error 9 as a bad window number.
    if (cell < 0 || cell >= kCells)
        throw QelError(9, QStringLiteral("Subscript out of range"), QStringLiteral("frmSmallTT1"));
    setBackColour(lblSlot[cell], colour);
    lblSlot[cell]->setToolTip(toolTip);
}

QColor frmSmallTT1::cellColour(int cell) const
{
    return lblSlot[cell]->palette().color(QPalette::Window);
}

void frmSmallTT1::doResizeTT()
{
    // Guards against dividing by zero when no sizes were recorded.
    if (frmOriWidth <= 0 || frmOriHeight <= 0)
        return;
    // rw and rh are the growth as a fraction. A window 20 percent wider gives rw 0.2 and cells 1.2
    // times as wide, and every column moves right by 0.2 x the day title's width, which is how
    // much the title column grew.
    const double rw = double(width() - frmOriWidth) / frmOriWidth;
    const double rh = double(height() - frmOriHeight) / frmOriHeight;
    // With no growth in a direction the labels keep whatever size they have, including sizes from
    // an earlier, larger window.
    if (rw > 0) {
        for (QLabel* day : lblSlotDay)
            day->resize(qRound(lblDayOriWidth * (1 + rw)), day->height());
        for (int i = 0; i < kCells; ++i) {
            const double cellWidth = lblSlotOriWidth * (1 + rw);
            lblSlot[i]->setGeometry(qRound(lblSlotOriLeft + (i % kPeriods) * cellWidth + rw * lblDayOriWidth),
                                    lblSlot[i]->y(), qRound(cellWidth), lblSlot[i]->height());
        }
    }
    if (rh > 0) {
        const double dayHeight = lblDayOriHeight * (1 + rh);
        for (int d = 0; d < kDays; ++d)
            lblSlotDay[d]->setGeometry(lblSlotDay[d]->x(), qRound(lblDayOriTop + d * dayHeight),
                                       lblSlotDay[d]->width(), qRound(dayHeight));
        const double cellHeight = lblSlotOriHeight * (1 + rh);
        for (int i = 0; i < kCells; ++i)
            lblSlot[i]->setGeometry(lblSlot[i]->x(), qRound(lblSlotOriTop + (i / kPeriods) * cellHeight),
                                    lblSlot[i]->width(), qRound(cellHeight));
    }
}

void frmSmallTT1::cmdClose_Click()
{
    if (chkCloseAll->isChecked())
        unloadAllMiniTTWindows();
    else
        close();
}

void frmSmallTT1::closeEvent(QCloseEvent* event)
{
    // Out of the registry at once: the window is deleted later and must not be reused meanwhile.
    for (QPointer<frmSmallTT1>& window : gMiniTTWindows)
        if (window == this)
            window.clear();
    QWidget::closeEvent(event);
}

frmSmallTT1& miniTTWindow(int n)
{
    checkWindowNumber(n);
    // The pointer is null both after closeEvent cleared the entry and after deletion, so a closed
    // window is replaced by a freshly built one.
    if (!gMiniTTWindows[n])
        gMiniTTWindows[n] = new frmSmallTT1();
    return *gMiniTTWindows[n];
}

void unloadMiniTTWindow(int n)
{
    checkWindowNumber(n);
    // close() runs closeEvent, which drops the entry now; WA_DeleteOnClose deletes the window
    // later.
    if (gMiniTTWindows[n])
        gMiniTTWindows[n]->close();
}

void unloadAllMiniTTWindows()
{
    for (int n = 1; n <= kMiniTTWindowCount; ++n)
        unloadMiniTTWindow(n);
}

QPoint miniTTWindowPlace(int n)
{
    checkWindowNumber(n);
    return kPlaces[n];
}
