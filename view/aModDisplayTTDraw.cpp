// Drawing a loaded timetable on the main window's grid: slot labels, the grid reset and the
// day-row layout of overlapping labels.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "common/LoginState.h"
#include "common/SlotPalette.h"
#include "common/Twips.h"
#include "editing/EditState.h"
#include "editing/aModCopyPaste.h"
#include "editing/aModDispDataUpdate.h"
#include "platform/QelError.h"
#include "view/DayRowLayout.h"
#include "view/SlotLabelRegistry.h"
#include "view/aModDisplayTT.h"
#include "view/aModGetDataDispTT.h"
#include "view/clsSlot.h"
#include "view/frmMain2.h"
#include "view/modMain2.h"

qint32 gRowHeight = aModDisplayTT::kRowHeightFixed;

namespace
{

// Text darker or lighter than this against its background is still easy to read.
constexpr double kReadableContrast = 4.5;

QLabel* loadedLabel(const frmMain2& w, qint32 number)
{
    if (number < 1 || number >= w.lblSlotLabel.size() || !w.lblSlotLabel[number])
        throw QelError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(number),
                       QStringLiteral("lblSlotLabel"));
    return w.lblSlotLabel[number];
}

void setTwipsTop(QWidget* w, int top)
{
    const QRect r = frmMain2::gridRect(0, top, 0, 0);
    w->move(w->x(), r.y());
}

void setTwipsHeight(QWidget* w, int height)
{
    w->resize(w->width(), twips(height));
}

double luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The template's text colour where it reads well on the background; black or white otherwise.
QColor readableText(const QColor& designed, const QColor& background)
{
    if (contrast(designed, background) >= kReadableContrast)
        return designed;
    return contrast(Qt::black, background) >= contrast(Qt::white, background) ? QColor(Qt::black)
                                                                              : QColor(Qt::white);
}

// A pool entry above 0: slot labels are loaded.
bool poolHasLabels(const QListWidget* pool)
{
    for (int i = 0; i < pool->count(); ++i)
        if (pool->item(i)->text().trimmed().toInt() > 0)
            return true;
    return false;
}

// Puts the seven rows, their headers and cells back to the row height, shown and unpainted.
void resetRows(frmMain2& w)
{
    for (int d = 0; d < frmMain2::kDays; ++d) {
        const int top = frmMain2::kGridTop + d * gRowHeight;
        for (int p = 0; p < frmMain2::kPeriods; ++p) {
            QLabel* cell = w.lblSlot[d * frmMain2::kPeriods + p + 1];
            setTwipsTop(cell, top);
            setTwipsHeight(cell, gRowHeight);
            cell->show();
            aModDisplayTT::setBackColour(cell, buttonFaceColour());
        }
        setTwipsTop(w.lblDay[d], top);
        setTwipsHeight(w.lblDay[d], gRowHeight);
    }
}

void unloadSlotLabels(frmMain2& w)
{
    for (qsizetype i = 1; i < w.lblSlotLabel.size(); ++i) {
        if (QLabel* label = w.lblSlotLabel[i]) {
            // Deleted once the current event is over: the reset may run inside a label's own event.
            label->hide();
            label->setObjectName({});
            label->deleteLater();
        }
    }
    w.lblSlotLabel.resize(1);
}

// The label numbers of one day, in registry order.
QVector<qint32> labelsOfDay(const frmMain2& w, int dayIndex)
{
    QVector<qint32> labels;
    for (int i = 0; i < w.lstSlotProp->count(); ++i) {
        int day = 0;
        qint32 label = 0;
        if (!parseSlotLabelProp(w.lstSlotProp->item(i)->text(), &day, &label, nullptr))
            throw QelError(13, QStringLiteral("Type mismatch"), QStringLiteral("doArrangeDayRow"));
        if (day == dayIndex)
            labels << label;
    }
    return labels;
}

// On a day with stacked labels, a label that overlaps nothing spans the row but may need more room
// than the levels together: the row grows to it and the lowest level takes the extra height, so
// that no label's text is cut off.
void fitTallLabels(DayRowResult& row, const QVector<DayRowLabel>& labels)
{
    int tallest = 0;
    int lowestLevel = 0;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        if (row.labels[i].level == 0)
            tallest = std::max(tallest, labels[i].height);
        lowestLevel = std::max(lowestLevel, row.labels[i].level);
    }
    if (lowestLevel == 0 || tallest <= row.height)
        return;
    const int extra = tallest - row.height;
    for (DayRowPlace& place : row.labels) {
        if (place.level == 0)
            place.height = tallest;
        else if (place.level == lowestLevel)
            place.height += extra;
    }
    row.height = tallest;
}

void checkSlotPlace(qint32 day, qint32 start, qint32 end)
{
    if (day < 0 || day >= frmMain2::kDays || start < 0 || end > frmMain2::kPeriods || start >= end)
        throw QelError(9,
                       QStringLiteral("Subscript out of range: a slot on day %1 from period %2 to %3")
                           .arg(day)
                           .arg(start)
                           .arg(end),
                       QStringLiteral("doDisplayTT"));
}

} // namespace

namespace aModDisplayTT
{

void setBackColour(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void paintSlotLabel(QLabel* label, const QColor& background)
{
    const QLabel* tmpl = frmMain2::instance().lblSlotLabel[0];
    QPalette p = label->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, readableText(tmpl->palette().color(QPalette::WindowText), background));
    label->setPalette(p);
    label->setAutoFillBackground(true);
}

void doDisplayTT(const clsSlot& model)
{
    frmMain2& w = frmMain2::instance();
    doClearTT();
    aModCopyPaste::setEditMode(0);

    bool anySlot = false;
    for (qint32 item = 1; item <= model.itemCnt(); ++item) {
        for (qint32 s = 1; s <= model.getslotCnt(item); ++s) {
            const qint32 day = model.getdayIndex(item, s);
            const qint32 start = model.getstartIndex(item, s);
            const qint32 end = model.getendIndex(item, s);
            checkSlotPlace(day, start, end);
            const qint32 colourId = model.getcolourId(item, s);
            const qint32 colour =
                colourId >= 1 && colourId <= kSlotPaletteSize ? slotPalette[colourId] : qint32(0);
            doCreateSlotLabel(frmMain2::gridTwipsTop(w.lblDay[day]),
                              frmMain2::kCellWidth * start + frmMain2::kGridLeft,
                              frmMain2::kCellWidth * (end - start), model.getslotString(item, s), day,
                              model.getsbjSlotId(item, s), day * frmMain2::kPeriods + start + 1, colour);
            anySlot = true;
        }
    }

    qint32 bottom = 0;
    if (anySlot)
        for (int d = 0; d < frmMain2::kDays; ++d)
            doArrangeDayRow(d, bottom);

    gSelCellFirst = 0;
    gSelCellLast = 0;
    gSelLabelColour = 0;
    w.VScroll1->setVisible(bottom > kScrollBottom);

    // Last, so that a failing figure (no TotalWeek setting) still leaves a complete grid, and with
    // "0" shown rather than the figure of the timetable drawn before.
    w.lblAtaNum->setText(QStringLiteral("0"));
    if (model.itemCnt() == 1 && model.getcatItem(1) == QLatin1String("L"))
        aModGetDataDispTT::doDisplayATA(QString(), w.chkIncludePT->isChecked(), model.getvalItem(1));
}

qint32 doCreateSlotLabel(int top, int left, int width, const QString& slotText, int dayIndex, qint32 slotId,
                         qint32 startCell, qint32 colour)
{
    frmMain2& w = frmMain2::instance();
    const qint32 number = aModCopyPaste::getNewSlotLabel();
    QLabel* label = w.lblSlotLabel[number];

    // The height of the text wrapped at the label's width.
    const int widthPx = twips(width);
    label->setText(slotText);
    label->setWordWrap(true);
    const int textHeight = std::max(label->heightForWidth(widthPx), 1);
    label->resize(widthPx, textHeight);

    paintSlotLabel(label, colour != 0 ? colourOfValue(colour) : windowBackgroundColour());
    // The label's own colour, which it gets back when a selection moves on.
    aModDispDataUpdate::setLabelOwnColour(label,
                                          colour != 0 ? colour : colourValue(windowBackgroundColour()));

    aModCopyPaste::doAddSlotAddress(number, startCell, slotId);
    aModCopyPaste::setCellsUnderLabel(number, startCell);

    const QRect place = frmMain2::gridRect(left, top, width, 0);
    label->move(place.x(), place.y());
    if (!gRowAutofit && pixelTwips(label->height()) < gRowHeight)
        setTwipsHeight(label, gRowHeight);

    w.lstSlotProp->addItem(slotLabelProp(dayIndex, number, slotId));
    return number;
}

void doClearTT()
{
    frmMain2& w = frmMain2::instance();
    QListWidget* pool = w.lstSlotNum;
    // Rows are put back also when only the empty grid was scrolled, or they would stay moved.
    if (pool->count() > 0 && (poolHasLabels(pool) || w.VScroll1->value() != 0)) {
        resetRows(w);
        unloadSlotLabels(w);
    }
    if (pool->count() > 0) {
        pool->clear();
        pool->addItem(QStringLiteral("0"));
        w.lstAddressSlot->clear();
        w.lstSlotProp->clear();
        w.lblTimeTableFor->clear();
        // The rows are back in place already: the scroll handler must not move them again.
        struct Resetting {
            Resetting() { gGridResetting = true; }
            ~Resetting() { gGridResetting = false; }
        } resetting;
        w.VScroll1->setValue(0);
    }
    // Cells of a run on an empty grid are not repainted above: the selection goes with the run.
    for (qint32 c = gSelCellFirst; c >= 1 && c <= gSelCellLast && c <= frmMain2::kCells; ++c)
        setBackColour(w.lblSlot[c], buttonFaceColour());
    gSelCellFirst = 0;
    gSelCellLast = 0;
    gNewSlotPending = false;
    gSelLabelColour = 0;
    // A selected label number would name whichever label the next drawing gives that number.
    gSelLabelIndex = 0;
}

void doArrangeDayRow(int dayIndex, qint32& bottom)
{
    frmMain2& w = frmMain2::instance();
    if (dayIndex < 0 || dayIndex >= frmMain2::kDays)
        throw QelError(9, QStringLiteral("Subscript out of range"), QStringLiteral("doArrangeDayRow"));

    const QVector<qint32> numbers = labelsOfDay(w, dayIndex);
    QVector<QLabel*> labels;
    QVector<DayRowLabel> geometry;
    for (qint32 n : numbers) {
        QLabel* l = loadedLabel(w, n);
        labels << l;
        geometry << DayRowLabel{pixelTwips(l->x()), pixelTwips(l->width()), pixelTwips(l->height())};
    }

    const int dayTop =
        dayIndex == 0 ? DayRowLayout::kFirstDayTop : frmMain2::gridTwipsTop(w.lblDay[dayIndex]);
    DayRowResult row = DayRowLayout::arrangeDay(dayTop, geometry, gRowHeight);
    fitTallLabels(row, geometry);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        setTwipsTop(labels[i], row.labels[i].top);
        setTwipsHeight(labels[i], row.labels[i].height);
    }

    setTwipsHeight(w.lblDay[dayIndex], row.height);
    for (int p = 1; p <= frmMain2::kPeriods; ++p)
        setTwipsHeight(w.lblSlot[dayIndex * frmMain2::kPeriods + p], row.height);
    if (dayIndex < frmMain2::kDays - 1) {
        const int nextTop = frmMain2::gridTwipsTop(w.lblDay[dayIndex]) + row.height;
        setTwipsTop(w.lblDay[dayIndex + 1], nextTop);
        for (int p = 1; p <= frmMain2::kPeriods; ++p)
            setTwipsTop(w.lblSlot[(dayIndex + 1) * frmMain2::kPeriods + p], nextTop);
    }
    bottom = std::max(bottom, qint32(row.bottom()));
}

} // namespace aModDisplayTT
