/*
 * Draws print documents onto a QPrinter whose painter is scaled so that every position and font
 * size is in twips (1440 per inch). A layout printer is set up like the target but never begun,
 * and it answers page-size and resolution questions between documents. The first drawing call of a
 * document starts a fresh job printer and painter through begin(). endDoc() ends them, records a
 * finished PDF path and tells the listener.
 */
#include "platform/PrinterSurface.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>
#include <QtMath>
#include <utility>

#include "platform/Clock.h"
#include "platform/QelError.h"

namespace
{
// Fonts are sized in twips (20 per point) so that the painter's twips scale applies to them too.
QFont twipsFont(double points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    // No ligatures, so that a PDF reads back as the text printed ("ff", not one glyph).
    font.setStyleStrategy(QFont::PreferNoShaping);
    // Example: 10 points gives a pixel size of 200, which the painter's resolution/1440 scale
    // turns back into 10 real points; qMax keeps a tiny size from rounding to 0.
    font.setPixelSize(qMax(1, qRound(points * 20)));
    font.setBold(bold);
    return font;
}

QPageLayout::Orientation pageOrientation(int orientation)
{
    return orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
}
} // namespace

PrintTarget PrintTarget::choose(const QString& printerSetting, const QString& printFolder)
{
    PrintTarget target;
    target.pdfFolder = printFolder;
    const QString setting = printerSetting.trimmed();
    // "pdf" in any case, with blanks around it, leaves the printer empty, which setUp and begin
    // read as PDF output.
    if (setting.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return target;
    if (!setting.isEmpty()) {
        target.printer = setting;
        return target;
    }
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    if (!system.isNull())
        target.printer = system.printerName();
    return target;
}

PrinterSurface::PrinterSurface(PrintTarget target) : m_target(std::move(target))
{
    m_layout = std::make_unique<QPrinter>(QPrinter::HighResolution);
    setUp(*m_layout);
}

void PrinterSurface::setUp(QPrinter& printer) const
{
    printer.setFullPage(false);
    // Only PDF output gets a fixed A4 page, 600 dpi and 18-point margins; a named printer keeps
    // its own page and resolution.
    if (m_target.printer.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(kPdfResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        const double m = kPdfMarginPoints;
        printer.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Point);
    } else {
        printer.setPrinterName(m_target.printer);
    }
}

PrinterSurface::~PrinterSurface()
{
    // Whoever listens may be gone already (the end of the program).
    m_fileWritten = nullptr;
    endDoc();
}

double PrinterSurface::width() const
{
    // A copy of the layout takes the requested orientation, so the size follows setOrientation
    // before any job begins; an A4 page of about 595 points less two 18-point margins is about 559
    // points, about 11180 twips wide.
    QPageLayout layout = m_layout->pageLayout();
    layout.setOrientation(pageOrientation(m_orientation));
    return layout.paintRect(QPageLayout::Point).width() * 20;
}

double PrinterSurface::height() const
{
    QPageLayout layout = m_layout->pageLayout();
    layout.setOrientation(pageOrientation(m_orientation));
    return layout.paintRect(QPageLayout::Point).height() * 20;
}

double PrinterSurface::textWidth(const QString& text) const
{
    // Measured with the same font printText uses, in pixel units the painter's scale makes twips,
    // so no painter is needed.
    return QFontMetricsF(twipsFont(m_fontSize, m_bold)).horizontalAdvance(text);
}

double PrinterSurface::textHeight(const QString&) const
{
    return QFontMetricsF(twipsFont(m_fontSize, m_bold)).height();
}

double PrinterSurface::deviceUnit() const
{
    // Twips per device dot, taken from the running job when there is one: 600 dpi gives 1440 / 600
    // = 2.4.
    return 1440.0 / (m_printer ? m_printer->resolution() : m_layout->resolution());
}

void PrinterSurface::setOrientation(int orientation)
{
    PrintSurface::setOrientation(orientation);
    if (m_printer)
        m_printer->setPageOrientation(pageOrientation(m_orientation)); // from the next page on
}

QString PrinterSurface::nextPdfFile() const
{
    // A long name (a composite timetable of many items) is cut to what a file name can hold.
    QString name = m_documentName.left(80).simplified() + ' ' + Clock::now().toString("yyyy-MM-dd hh-mm-ss");
    name.replace('/', '-');
    const QDir folder(m_target.pdfFolder);
    QString path = folder.filePath(name + ".pdf");
    // Counts up from 2 until a free name is found: if the plain name exists, "... (2).pdf" is
    // tried, then "(3)" and so on.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QString("%1 (%2).pdf").arg(name).arg(n));
    return path;
}

void PrinterSurface::begin()
{
    if (m_painter)
        return;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    setUp(*printer);
    printer->setDocName(m_documentName);
    if (m_target.printer.isEmpty()) {
        if (!QDir().mkpath(m_target.pdfFolder))
            throw QelError(75, "Path/File access error: " + m_target.pdfFolder, "Printer");
        m_currentFile = nextPdfFile();
        printer->setOutputFileName(m_currentFile);
    }
    printer->setPageOrientation(pageOrientation(m_orientation));
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer.get()))
        throw QelError(482, "Printer error", "Printer");
    // From here on coordinates are twips: at 600 dpi one twip is 600/1440, about 0.42 device dots.
    const double scale = printer->resolution() / 1440.0;
    painter->scale(scale, scale);
    // Ownership moves only after both steps succeed, so a throw above leaves no half-begun job and
    // the next call tries again.
    m_printer = std::move(printer);
    m_painter = std::move(painter);
}

void PrinterSurface::printText(const QString& text)
{
    begin();
    const QFont font = twipsFont(m_fontSize, m_bold);
    m_painter->setFont(font);
    m_painter->setPen(Qt::black);
    // drawText takes a baseline, so adding the ascent makes m_y the top of the line.
    m_painter->drawText(QPointF(m_x, m_y + QFontMetricsF(font).ascent()), text);
    m_y += textHeight(text);
    m_x = 0;
}

void PrinterSurface::usePen()
{
    begin();
    m_painter->setPen(QPen(Qt::black, penWidth()));
    m_painter->setBrush(Qt::NoBrush);
}

void PrinterSurface::line(double x1, double y1, double x2, double y2)
{
    usePen();
    m_painter->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PrinterSurface::box(double x1, double y1, double x2, double y2)
{
    usePen();
    m_painter->drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
}

void PrinterSurface::arc(double x, double y, double radius, double startAngle, double endAngle)
{
    usePen();
    double span = endAngle - startAngle;
    // A negative span goes round the other way: start 3π/2 and end π/2 give a span of π, passed as
    // 4320 and 2880 sixteenths.
    if (span < 0)
        span += 2 * M_PI;
    // Qt counts sixteenths of a degree.
    m_painter->drawArc(QRectF(x - radius, y - radius, 2 * radius, 2 * radius),
                       qRound(qRadiansToDegrees(startAngle) * 16), qRound(qRadiansToDegrees(span) * 16));
}

void PrinterSurface::picture(const QImage& image, double x, double y, double width, double height)
{
    begin();
    m_painter->drawImage(QRectF(x, y, width, height), image);
}

void PrinterSurface::window(QWidget& window, double x, double y, double width, double height)
{
    begin();
    if (window.width() <= 0 || window.height() <= 0)
        return;
    // Recorded as drawing commands first: a window rendered straight onto a printer becomes an image.
    QPicture commands;
    {
        QPainter recorder(&commands);
        window.render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    m_painter->save();
    m_painter->translate(x, y);
    // Stretches the window's pixel size onto the target box, e.g. a 400-pixel-wide window drawn
    // 4000 twips wide scales by 10.
    m_painter->scale(width / window.width(), height / window.height());
    // Played back, a picture takes the device's resolution into account itself.
    m_painter->scale(double(commands.logicalDpiX()) / m_printer->logicalDpiX(),
                     double(commands.logicalDpiY()) / m_printer->logicalDpiY());
    m_painter->drawPicture(0, 0, commands);
    m_painter->restore();
}

void PrinterSurface::newPage()
{
    begin();
    m_printer->newPage();
}

void PrinterSurface::endDoc()
{
    if (!m_painter)
        return;
    // The painter ends before its printer is destroyed; ending it finishes the print job or the
    // PDF file.
    m_painter->end();
    m_painter.reset();
    m_printer.reset();
    const QString finished = std::exchange(m_currentFile, QString());
    if (finished.isEmpty())
        return;
    m_files << finished;
    if (m_fileWritten)
        m_fileWritten(finished);
}
