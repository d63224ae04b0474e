/*
 * A print-preview dialog that redraws the main window's timetable on a white page laid out in
 * twips, then prints that page. The constructor builds the fixed controls and runs Form_Load,
 * which takes its texts from frmMain2 and MainWindowState. Form_Load then calls DoDisplPrintData
 * to place the day rows, the grid lines and a copy of each slot label in use, and puts the
 * sign-off lines under the last row. The scroll bar shifts everything by the change since
 * CurScrollBarVal. PrintUsingPrintForm prints the main window itself after hiding its tool
 * controls and recolouring it. Errors pass through modErrorTrap, and both Do/Print methods return
 * at once while gErrNumber is set.
 */
#include "printing/frmPrintDisp.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/FixedDialog.h"
#include "common/FormControls.h"
#include "common/MessageBox.h"
#include "common/SystemPrinter.h"
#include "common/Twips.h"
#include "dataaccess/modErrorTrap.h"
#include "platform/PrintSurface.h"
#include "printing/KolmLogo.h"
#include "printing/PreviewLabels.h"
#include "printing/modPrint2.h"
#include "view/MainWindowState.h"
#include "view/SlotLabelRegistry.h"
#include "view/frmMain2.h"

using namespace FormControls;

namespace
{
// The page's design size in twips, used as the page widget's minimum size.
constexpr int kDesignWidth = 15270;
constexpr int kDesignHeight = 10860;
// Horizontal grid lines run from kLineLeft to kLineRight.
constexpr int kLineLeft = 960;
constexpr int kLineRight = 14880;
constexpr int kGridTop = 2640;
// The x of each of the 14 vertical lines, mostly 990 twips apart, as the time-label columns are.
const int kVertX[14] = {1985, 2975, 3965,  4955,  5945,  6935,  7925,
                        8915, 9905, 10895, 11885, 12875, 13870, 14870};

QFont times(double points, bool bold = false)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QLabel* bordered(QLabel* label)
{
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QFrame* lineControl(QWidget* parent, const QString& name, bool horizontal)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

// The names of the controls that the scrolling moves in their own way or not at all.
bool movesWithPage(const QObject* control)
{
    const QString name = control->objectName();
    return name != QLatin1String("vscroll1") && !name.startsWith(QLatin1String("lblSlotLabelPreview")) &&
           !name.startsWith(QLatin1String("lnSlot")) && !name.contains(QLatin1String("mn"));
}

// A window printed as one page at the printer's current orientation, in its own size or less, named
// after the timetable on show.
void printWindow(QWidget& window)
{
    PrintSurface& printer = systemPrinter();
    printer.setDocumentName(
        modPrint2::timetableDocumentName(MainWindowState::viewCategory(), MainWindowState::viewItem()));
    // The scale can only shrink the window, capped at 1, and keeps its proportions. For example, a
    // window 15270 twips wide on a 14000-twip printer width prints at about 0.917 in both
    // directions.
    const double w = pixelTwips(window.width());
    const double h = pixelTwips(window.height());
    const double scale = qMin(1.0, qMin(printer.width() / w, printer.height() / h));
    printer.window(window, 0, 0, w * scale, h * scale);
    printer.endDoc();
}
} // namespace

frmPrintDisp::frmPrintDisp(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmPrintDisp");
    setWindowTitle("QEL - Print Preview");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // With the attribute off, close() only hides the dialog, so the object outlives closing.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    menuBar = new QMenuBar(this);
    menuBar->setObjectName("menuBar");
    QMenu* print = menuBar->addMenu("Print");
    mnPrint = print->menuAction();
    mnPrint->setObjectName("mnPrint");
    mnPrintForm = print->addAction("Print");
    mnPrintForm->setObjectName("mnPrintForm");
    print->addSeparator()->setObjectName("mnSeparator");
    mnExit = print->addAction("Exit");
    mnExit->setObjectName("mnExit");
    connect(mnPrintForm, &QAction::triggered, this, &frmPrintDisp::mnPrintForm_Click);
    connect(mnExit, &QAction::triggered, this, &frmPrintDisp::mnExit_Click);
    layout->setMenuBar(menuBar);

    page = new QWidget(this);
    page->setObjectName("page");
    page->setAutoFillBackground(true);
    QPalette white = page->palette();
    white.setColor(QPalette::Window, Qt::white);
    page->setPalette(white);
    // Keeps the page at least the design size, so every twips position fits on it.
    page->setMinimumSize(twips(kDesignWidth), twips(kDesignHeight));
    layout->addWidget(page);

    picKolmLogo = label(page, "picKolmLogo", {}, twipsRect(240, 240, kKolmLogoWidth, kKolmLogoHeight));
    picKolmLogo->setPixmap(QPixmap::fromImage(kolmLogo()));
    lblItemName[0] = label(page, "lblItemName0", "KOLM", twipsRect(2520, 360, 10935, 735));
    lblItemName[0]->setFont(times(30, true));
    lblItemName[1] = label(page, "lblItemName1", {}, twipsRect(2520, 960, 10935, 495));
    lblItemName[1]->setFont(times(18));
    lblItemName[2] = label(page, "lblItemName2", {}, twipsRect(2520, 1320, 10935, 375));
    lblItemName[2]->setFont(times(14.25, true));
    // Centred across, their text from the top of the label down, as the stacked title labels are
    // designed.
    for (QLabel* l : lblItemName)
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblTitleTTFor = label(page, "lblTitleTTFor", "J/Waktu utk.:", twipsRect(240, 2040, 1095, 255));
    lblTimeTableFor = label(page, "lblTimeTableFor", {}, twipsRect(1440, 2040, 11775, 255));
    lblATATitle = label(page, "lblATATitle", "KS:", twipsRect(13680, 2040, 495, 255));
    // The "KS" title and lblATA stay hidden until Form_Load shows them for the lecturer category.
    lblATATitle->setVisible(false);
    lblATA = label(page, "lblATA", {}, twipsRect(14160, 2040, 735, 255));
    lblATA->setAlignment(Qt::AlignCenter);
    lblATA->setVisible(false);
    lblDayTimeSlot7 = bordered(label(page, "lblDayTimeSlot7", {}, twipsRect(240, 2400, 765, 255)));
    // Fourteen time labels 990 twips wide from x 1005. The last is 1005 wide, so the row ends at
    // 1005 + 990*13 + 1005 = 14880, which is kLineRight.
    for (int k = 0; k < 14; ++k)
        lblTimeLabel[k] = bordered(label(page, QStringLiteral("lblTimeLabel%1").arg(k).toLatin1().constData(),
                                         {}, twipsRect(1005 + 990 * k, 2400, k == 13 ? 1005 : 990, 255)));
    // Day boxes begin at kGridTop, 600 apart and 615 high, so neighbours overlap by 15 twips. Line
    // d sits at 3240 + 600d, the bottom of day d. DoDisplPrintData later moves both.
    for (int d = 0; d < 7; ++d) {
        lblDayPreview[d] =
            bordered(label(page, QStringLiteral("lblDayPreview%1").arg(d).toLatin1().constData(), {},
                           twipsRect(240, kGridTop + 600 * d, 765, 615)));
        lnSlot[d] = lineControl(page, QStringLiteral("lnSlot%1").arg(d), true);
        placeHorizontal(lnSlot[d], kLineLeft, kLineRight, 3240 + 600 * d);
    }
    for (int c = 0; c < 14; ++c) {
        lnSlotVert[c] = lineControl(page, QStringLiteral("lnSlotVert%1").arg(c), false);
        // From kGridTop to 6840, the bottom of the seventh row; DoDisplPrintData then stretches
        // the lines to the last day line.
        placeVertical(lnSlotVert[c], kVertX[c], kGridTop, 6840);
    }
    // A hidden template at index 0 gives the copies their font and is never deleted; copies begin
    // at index 1.
    QLabel* slotTemplate =
        placed(new PreviewSlotLabel(page), "lblSlotLabelPreview0", twipsRect(480, 7800, 990, 210));
    slotTemplate->setFont(times(6.75));
    slotTemplate->setVisible(false);
    lblSlotLabelPreview << slotTemplate;
    lblPengesanDekan[0] = label(page, "lblPengesanDekan0", "Pengesahan Dekan", twipsRect(360, 9480, 0, 0));
    // The signature line is 73 dots; both labels are sized to fit their text.
    lblPengesanDekan[1] = label(page, "lblPengesanDekan1", QString(73, '.'), twipsRect(360, 10080, 0, 0));
    for (QLabel* l : lblPengesanDekan) {
        l->setFont(times(9));
        l->adjustSize();
    }
    vscroll1 = new QScrollBar(Qt::Vertical, page);
    vscroll1->setObjectName("vscroll1");
    vscroll1->setGeometry(twipsRect(15000, 0, 255, 10815));
    // Form_Load replaces the range and steps when the main window's scroll bar shows, and
    // otherwise hides this bar.
    vscroll1->setRange(0, 4305);
    vscroll1->setSingleStep(61);
    vscroll1->setPageStep(615);
    connect(vscroll1, &QScrollBar::valueChanged, this, &frmPrintDisp::vscroll1_Change);

    setWindowState(Qt::WindowMaximized);
    // Runs from the constructor, so each new dialog shows the timetable on show in the main
    // window.
    Form_Load();
}

frmPrintDisp::~frmPrintDisp() = default;

int frmPrintDisp::lineTop(const QFrame* line)
{
    // The line's pixel position, converted back to twips.
    return pixelTwips(line->y());
}

int frmPrintDisp::lineBottom(const QFrame* line)
{
    return pixelTwips(line->y() + line->height());
}

void frmPrintDisp::placeHorizontal(QFrame* line, int x1, int x2, int y)
{
    // Lines are one pixel thick. The ends are converted separately, so the length is twips(x2) -
    // twips(x1).
    line->setGeometry(twips(x1), twips(y), twips(x2) - twips(x1), 1);
    line->show();
}

void frmPrintDisp::placeVertical(QFrame* line, int x, int y1, int y2)
{
    line->setGeometry(twips(x), twips(y1), 1, twips(y2) - twips(y1));
    line->show();
}

QList<QLabel*> frmPrintDisp::headings() const
{
    // The labels whose font fitLabelFont adjusts: three titles, the for-line and its text, the
    // lecturer number, 14 time labels and 7 day labels, 27 in all.
    QList<QLabel*> list = {lblItemName[0], lblItemName[1],  lblItemName[2],
                           lblTitleTTFor,  lblTimeTableFor, lblATA};
    list += QList<QLabel*>(std::begin(lblTimeLabel), std::end(lblTimeLabel));
    list += QList<QLabel*>(std::begin(lblDayPreview), std::end(lblDayPreview));
    return list;
}

void frmPrintDisp::Form_Load()
{
    modErrorTrap::run(
        "Form_Load",
        [&] {
            lblItemName[1]->setText(modPrint2::getSemPrintTitle());
            lblItemName[2]->setText('(' + modPrint2::getFacultyBranchName() + ')');
            const frmMain2& main = frmMain2::instance();
            const QString category = MainWindowState::viewCategory();
            // Besides its title, "L" shows the lecturer number from the main window. Other
            // categories keep the "J/Waktu utk.:" title from the constructor.
            if (category == QLatin1String("L")) {
                lblTitleTTFor->setText("Pensyarah:");
                lblATATitle->setVisible(true);
                lblATA->setVisible(true);
                lblATA->setText(main.lblAtaNum->text());
            } else if (category == QLatin1String("R")) {
                lblTitleTTFor->setText("Bilik:");
            } else if (category == QLatin1String("G")) {
                lblTitleTTFor->setText("Kumpulan:");
            } else if (category == QLatin1String("C")) {
                lblTitleTTFor->setText("Kursus:");
            } else if (category == QLatin1String("CP")) {
                lblTitleTTFor->setText("J/waktu utk.:");
            }
            for (int k = 0; k < 14; ++k)
                lblTimeLabel[k]->setText(main.lblSlotTitle[k]->text());
            for (int d = 0; d < 7; ++d)
                lblDayPreview[d]->setText(main.lblDay[d]->text());
            lblTimeTableFor->setText(MainWindowState::viewItem());
            // Fitted only after every text is set, since the fit depends on the text.
            for (QLabel* heading : headings())
                fitLabelFont(heading);
            // Runs before the sign-off labels are placed, because it moves lnSlot[6] to the last
            // day row.
            DoDisplPrintData();
            const int lastLine = lineTop(lnSlot[6]);
            // The sign-off lines sit 600 and 1200 twips below the last grid line.
            lblPengesanDekan[0]->move(lblPengesanDekan[0]->x(), twips(lastLine + 600));
            lblPengesanDekan[1]->move(lblPengesanDekan[1]->x(), twips(lastLine + 1200));
            // Asks whether the main scroll bar shows within the main window, whether or not that
            // window is itself shown; the scroll range then allows two steps.
            if (main.VScroll1->isVisibleTo(const_cast<frmMain2*>(&main))) {
                vscroll1->setRange(0, 2 * kScrollStep);
                vscroll1->setSingleStep(kScrollStep);
                vscroll1->setPageStep(kScrollStep);
                vscroll1->setVisible(true);
            } else {
                vscroll1->setVisible(false);
            }
        },
        modErrorTrap::Report::Trap);
}

void frmPrintDisp::DoDisplPrintData()
{
    if (gErrNumber != 0)
        return;
    // Kept for the load to report when it ends.
    try {
        {
            const frmMain2& main = frmMain2::instance();
            QStringList pool;
            for (int i = 0; i < main.lstSlotNum->count(); ++i)
                pool << main.lstSlotNum->item(i)->text();
            for (int d = 0; d < 7; ++d) {
                const QLabel* day = main.lblDay[d];
                // Each day row takes its top from the main grid plus kPreviewOffset and keeps its
                // height there, and line d is drawn along its bottom at top + height.
                const int top = frmMain2::gridTwipsTop(day) + kPreviewOffset;
                const int height = pixelTwips(day->height());
                lblDayPreview[d]->setGeometry(lblDayPreview[d]->x(), twips(top), lblDayPreview[d]->width(),
                                              day->height());
                placeHorizontal(lnSlot[d], kLineLeft, kLineRight, top + height);
            }
            // Copies from an earlier call are deleted before the rebuild; the template is kept and
            // the count starts again.
            for (qsizetype i = 1; i < lblSlotLabelPreview.size(); ++i)
                delete lblSlotLabelPreview[i];
            lblSlotLabelPreview.resize(1);
            iSlotLabelCnt = 0;
            const QLabel* slotTemplate = lblSlotLabelPreview[0];
            for (qint32 n : slotLabelsInUse(pool)) {
                // An index past the main window's labels, or a null label, is skipped without
                // being counted, so copy names stay consecutive.
                const QLabel* source = n < main.lblSlotLabel.size() ? main.lblSlotLabel[n] : nullptr;
                if (!source)
                    continue;
                ++iSlotLabelCnt;
                auto* copy = new PreviewSlotLabel(page);
                copy->setObjectName(QStringLiteral("lblSlotLabelPreview%1").arg(iSlotLabelCnt));
                copy->setFont(slotTemplate->font());
                copy->setText(source->text());
                const int top = twips(frmMain2::gridTwipsTop(source) + kPreviewOffset);
                // Keeps the source's x and size; only y is moved into the preview grid.
                copy->setGeometry(source->x(), top, source->width(), source->height());
                // The label sizes itself to its text at the copied width.
                copy->resize(source->width(), copy->heightForWidth(source->width()));
                // Routes the copy's clicks to eventFilter.
                copy->installEventFilter(this);
                copy->show();
                lblSlotLabelPreview << copy;
            }
            const int bottom = lineTop(lnSlot[6]);
            // The vertical lines now reach the bottom of the last day row.
            for (QFrame* line : lnSlotVert)
                placeVertical(line, pixelTwips(line->x()), kGridTop, bottom);
        }
    } catch (...) {
        modErrorTrap::doTrapError(QStringLiteral("DoDisplPrintData"));
    }
}

bool frmPrintDisp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // An object not in the list gives -1 and the template is 0, so only the copies react; the
        // click is consumed.
        const int index = lblSlotLabelPreview.indexOf(static_cast<QLabel*>(watched));
        if (index > 0) {
            lblSlotLabelPreview_Click(index);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmPrintDisp::lblSlotLabelPreview_Click(int index)
{
    modErrorTrap::run(
        "lblSlotLabelPreview_Click",
        [&] { MessageBox::message(this, '*' + lblSlotLabelPreview.at(index)->text() + '*'); },
        modErrorTrap::Report::Trap);
}

void frmPrintDisp::mnPrintForm_Click()
{
    modErrorTrap::run(
        "mnPrintForm_Click",
        [&] {
            // The scroll bar is hidden so it stays off the printed page. Restore gives it back its
            // earlier visibility, even if printing throws.
            const bool scrollShown = vscroll1->isVisibleTo(this);
            vscroll1->setVisible(false);
            struct Restore {
                QScrollBar* bar;
                bool shown;
                ~Restore() { bar->setVisible(shown); }
            } restore{vscroll1, scrollShown};
            PrintSurface& printer = systemPrinter();
            // Set only when the printer's orientation differs from 2.
            if (printer.orientation() != 2)
                printer.setOrientation(2);
            printWindow(*page);
        },
        modErrorTrap::Report::Trap);
}

void frmPrintDisp::mnExit_Click()
{
    modErrorTrap::run(
        "mnExit_Click", [&] { close(); }, modErrorTrap::Report::Trap);
}

void frmPrintDisp::vscroll1_Change(int value)
{
    modErrorTrap::run(
        "vscroll1_Change",
        [&] {
            // Shifts by the old value minus the new one, in pixels. Raising the value from 0 to
            // kScrollStep moves the contents up by twips(kScrollStep).
            const int delta = twips(CurScrollBarVal - value);
            for (qsizetype i = 1; i < lblSlotLabelPreview.size(); ++i)
                lblSlotLabelPreview[i]->move(lblSlotLabelPreview[i]->pos() + QPoint(0, delta));
            for (QFrame* line : lnSlot)
                line->move(line->pos() + QPoint(0, delta));
            for (QFrame* line : lnSlotVert)
                line->move(line->pos() + QPoint(0, delta));
            // The page's other child widgets move too, each filtered by movesWithPage so it moves
            // only once.
            for (QObject* child : page->children()) {
                auto* control = qobject_cast<QWidget*>(child);
                if (control && movesWithPage(control))
                    control->move(control->pos() + QPoint(0, delta));
            }
            CurScrollBarVal = qint16(value);
        },
        modErrorTrap::Report::Trap);
}

void frmPrintDisp::PrintUsingPrintForm()
{
    if (gErrNumber != 0)
        return;
    // Trapped and kept: the caller reports.
    try {
        {
            frmMain2& main = frmMain2::instance();
            // Hides the toolbar and three lists for printing; only the toolbar is shown again
            // below.
            main.tbMain->setVisible(false);
            main.lstSlotNum->setVisible(false);
            main.lstAddressSlot->setVisible(false);
            main.lstSlotProp->setVisible(false);
            systemPrinter().setOrientation(2);
            // The main window, its title and each of the kCells grid cells (counted from 1) get
            // the highlighted-text colour as background. Slot labels in use turn white with red
            // text. None of these colours is restored here.
            const QColor titleText = main.palette().color(QPalette::HighlightedText);
            auto paint = [&](QWidget* w, const QColor& background, const QColor* text = nullptr) {
                QPalette p = w->palette();
                p.setColor(QPalette::Window, background);
                if (text)
                    p.setColor(QPalette::WindowText, *text);
                w->setPalette(p);
                w->setAutoFillBackground(true);
            };
            paint(&main, titleText);
            paint(main.lblTitleTTFor, titleText);
            for (int c = 1; c <= frmMain2::kCells; ++c)
                paint(main.lblSlot[c], titleText);
            QStringList pool;
            for (int i = 0; i < main.lstSlotNum->count(); ++i)
                pool << main.lstSlotNum->item(i)->text();
            const QColor red(Qt::red);
            for (qint32 n : slotLabelsInUse(pool))
                if (n < main.lblSlotLabel.size() && main.lblSlotLabel[n])
                    paint(main.lblSlotLabel[n], Qt::white, &red);
            printWindow(main);
            main.tbMain->setVisible(true);
        }
    } catch (...) {
        // Any exception is passed to doTrapError under this method's name, and the caller reports
        // it.
        modErrorTrap::doTrapError(QStringLiteral("PrintUsingPrintForm"));
    }
}
