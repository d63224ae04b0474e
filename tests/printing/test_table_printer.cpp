// The table printer on the recording surface (wrapping, automatic widths, alignment, call order,
// headers, page breaks, the print-time line), the print surface's destinations and real PDFs, and
// the printing test and preview windows.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QMap>
#include <QPrinterInfo>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtMath>
#include <gtest/gtest.h>

#include "PdfText.h"
#include "common/SystemPrinter.h"
#include "platform/Clock.h"
#include "platform/PrintSurface.h"
#include "platform/PrinterSurface.h"
#include "platform/QelError.h"
#include "printing/clsPrint.h"
#include "printing/frmPrintPreview.h"
#include "printing/frmTestPrint.h"
#include "support/PrintGeometry.h"

#ifndef QEL_SCREENSHOT_DIR
#define QEL_SCREENSHOT_DIR "screenshots"
#endif

namespace
{
using Op = RecordingSurface::Op;

constexpr double kTop = 1000;
constexpr double kLeft = 500;
constexpr double kLine = 240; // a 10-point line on the recording surface

class TablePrinter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setSystemPrinter(&rec);
        Clock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(8, 7, 9)));
    }
    void TearDown() override
    {
        setSystemPrinter(nullptr);
        Clock::setFixed({});
    }

    // A printer set up as the validation list sets it, with the given widths (none: automatic).
    void setUp(clsPrint& p, const QVector<double>& widths, double border = 0, const QString& type = "Printer")
    {
        p.setPrintObj(&rec);
        p.setPrintType(type);
        p.setPrinterOrientation(1);
        p.setTopMargin(kTop);
        p.setBottomMargin(1000);
        p.setLeftMargin(kLeft);
        p.setRightMargin(500);
        p.setTxtToBorderMargin(border);
        p.setColWidthMode(widths.isEmpty() ? 0 : 1);
    }

    // One column of the given width holding one cell; returns the cell's lines as printed.
    QStringList wrap(const QString& text, double width)
    {
        rec.clear();
        clsPrint p;
        setUp(p, {width});
        p.setNoOfColumns(1);
        p.setcolumnTitleAndAlignment(1, "T", 1);
        p.setColWidth(1, width);
        p.setNoOfRows(1);
        p.settxtToPrint(1, 1, text);
        double y = 0;
        p.doPrinting(false, y);
        QStringList lines;
        const QVector<Op> texts = rec.texts();
        // The title line first; the print-time line and the page number last.
        for (int i = 1; i < texts.size() - 2; ++i)
            lines << texts[i].text;
        return lines;
    }

    // The x positions of the vertical lines of the title row.
    QVector<double> gridX()
    {
        QVector<double> xs;
        const QVector<Op> lines = rec.lines();
        const double top = lines.isEmpty() ? 0 : lines.first().y;
        for (const Op& l : lines)
            if (l.x == l.x2 && l.y == top)
                xs << l.x;
        return xs;
    }

    QVector<Op> textsNamed(const QString& text)
    {
        QVector<Op> found;
        for (const Op& op : rec.texts())
            if (op.text == text)
                found << op;
        return found;
    }

    RecordingSurface rec;
};

TEST_F(TablePrinter, WrapsAtBlanksToTheColumn)
{
    const struct {
        const char* text;
        double width;
        QStringList lines;
    } cases[] = {
        {"abc", 1000, {"abc"}},
        {"", 1000, {""}},
        // Fits as "aa bb" but not with the blank after it: the blank is measured with the word.
        {"aa bb cc", 500, {"aa", "bb cc"}},
        {"aa bb cc", 600, {"aa bb", "cc"}},
        // A word wider than the column is never split (it prints smaller).
        {"abcdefghij", 500, {"abcdefghij"}},
        {"abcdefghij kl mn", 500, {"abcdefghij", "kl mn"}},
        // Leading and trailing blanks go when the text is stored.
        {"  abc  ", 1000, {"abc"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrap(c.text, c.width), c.lines) << c.text << " in " << c.width;
}

// Measured as the printer measures: a word wider than its column's room is not split and not
// printed across the column's lines, but in the largest smaller size that fits the room; the words
// that fit keep the table's size.
TEST_F(TablePrinter, AWordWiderThanItsColumnPrintsSmallerInsideIt)
{
    PrinterMetricsRecorder printer;
    setSystemPrinter(&printer);
    clsPrint p;
    p.setPrintObj(&printer);
    p.setPrintType("Printer");
    p.setPrinterOrientation(1);
    p.setTopMargin(kTop);
    p.setBottomMargin(1000);
    p.setLeftMargin(kLeft);
    p.setRightMargin(500);
    p.setTxtToBorderMargin(40);
    p.setColWidthMode(1);
    p.setNoOfColumns(3);
    const char* const titles[] = {"Staff No.", "Group", "Cont. Hrs."};
    const double widths[] = {700, 800, 600};
    for (qint16 c = 1; c <= 3; ++c) {
        p.setcolumnTitleAndAlignment(c, titles[c - 1], c == 3 ? 2 : 1);
        p.setColWidth(c, widths[c - 1]);
    }
    p.setNoOfRows(2);
    const QStringList rows[] = {{"123456", "EC1102A", "3"}, {"12", "EC2211A, EC1102A", "1.5"}};
    for (qint16 r = 1; r <= 2; ++r)
        for (qint16 c = 1; c <= 3; ++c)
            p.settxtToPrint(r, c, rows[r - 1][c - 1]);
    double y = 0;
    p.doPrinting(false, y);

    const PrintGeometry geometry = PrintGeometry::check(printer, {40, 0});
    EXPECT_EQ(geometry.faults.join('\n').toStdString(), "");
    EXPECT_GE(geometry.textsInColumns, 9);
    QMap<QString, double> sizes;
    for (const Op& op : printer.texts())
        sizes[op.text] = op.fontSize;
    for (const char* wide : {"123456", "EC1102A", "EC2211A,"}) {
        ASSERT_TRUE(sizes.contains(wide)) << wide;
        EXPECT_LT(sizes[wide], 10) << wide;
        EXPECT_GT(sizes[wide], 7) << wide;
    }
    for (const char* fits : {"12", "3", "1.5", "Group", "Staff", "No."})
        EXPECT_EQ(sizes.value(fits), 10) << fits;
}

TEST_F(TablePrinter, WrappedLinesStandOneTextHeightApartAndSizeTheRow)
{
    wrap("aa bb cc", 500);
    const QVector<Op> texts = rec.texts();
    // Title row top: one title line below the top margin; row 1 one title row lower.
    EXPECT_EQ(texts[0].y, kTop + kLine);
    EXPECT_EQ(texts[1].y, kTop + 2 * kLine);
    EXPECT_EQ(texts[2].y, kTop + 3 * kLine);
    // The print-time line stands 300 below the bottom of the last row, two lines high.
    EXPECT_EQ(texts[3].text, "Masa cetakan 8:7:9 5/3/2026");
    EXPECT_EQ(texts[3].y, kTop + 4 * kLine + 300);
    EXPECT_EQ(texts[3].fontSize, 9);
    // The row's bottom line lies two lines below its top.
    bool bottom = false;
    for (const Op& l : rec.lines())
        bottom = bottom || (l.y == l.y2 && l.y == kTop + 4 * kLine);
    EXPECT_TRUE(bottom);
}

TEST_F(TablePrinter, AlignsCellsAndCentresTitles)
{
    const struct {
        qint16 align;
        double x;
    } cases[] = {
        {1, kLeft + 10}, {2, kLeft + (2000 - 300) / 2.0}, {3, kLeft + 2000 - 300 - 10}, {0, 0}, {4, 0}};
    for (const auto& c : cases) {
        rec.clear();
        clsPrint p;
        setUp(p, {2000}, 10);
        p.setNoOfColumns(1);
        p.setcolumnTitleAndAlignment(1, "Tt", c.align);
        p.setColWidth(1, 2000);
        p.setNoOfRows(1);
        p.settxtToPrint(1, 1, "abc");
        double y = 0;
        p.doPrinting(false, y);
        EXPECT_EQ(textsNamed("abc").value(0).x, c.x) << "alignment " << c.align;
        EXPECT_EQ(textsNamed("Tt").value(0).x, kLeft + (2000 - 200) / 2.0);
    }
}

TEST_F(TablePrinter, AutomaticWidthsShareThePageByWidestText)
{
    clsPrint p;
    setUp(p, {}, 0);
    p.setNoOfColumns(2);
    p.setcolumnTitleAndAlignment(1, "A", 1);
    p.setcolumnTitleAndAlignment(2, "B", 1);
    p.setNoOfRows(2);
    p.settxtToPrint(1, 1, "aaaa");
    p.settxtToPrint(2, 1, "a");
    p.settxtToPrint(1, 2, "aaaaaaaaaaaa");
    double y = 0;
    p.doPrinting(false, y);
    const double room = 11906 - 1000;
    EXPECT_EQ(gridX(), (QVector<double>{kLeft, kLeft + room * 400 / 1600, kLeft + room}));
}

TEST_F(TablePrinter, AutomaticWidthsWidenToTheTitleWord)
{
    clsPrint p;
    setUp(p, {}, 10);
    p.setNoOfColumns(2);
    p.setcolumnTitleAndAlignment(1, "VERYLONGTITLE", 1);
    p.setcolumnTitleAndAlignment(2, "B", 1);
    p.setNoOfRows(1);
    p.settxtToPrint(1, 1, "a");
    p.settxtToPrint(1, 2, QString(20, 'b'));
    double y = 0;
    p.doPrinting(false, y);
    const double room = 11906 - 1000;
    const double first = 20 + 1300; // two gaps and the title's word
    const QVector<double> xs = gridX();
    ASSERT_EQ(xs.size(), 3);
    EXPECT_EQ(xs[1], kLeft + first);
    EXPECT_NEAR(xs[2], kLeft + room, 0.001); // the other column gave the room back
}

TEST_F(TablePrinter, AllEmptyTableGetsEqualSharesAndStillPrints)
{
    clsPrint p;
    setUp(p, {}, 10);
    p.setNoOfColumns(2);
    p.setcolumnTitleAndAlignment(1, "A", 1);
    p.setcolumnTitleAndAlignment(2, "B", 1);
    p.setNoOfRows(0);
    double y = 0;
    p.doPrinting(false, y);
    const double room = 11906 - 1000;
    EXPECT_EQ(gridX(), (QVector<double>{kLeft, kLeft + room / 2, kLeft + room}));
    EXPECT_EQ(textsNamed("Masa cetakan 8:7:9 5/3/2026").size(), 1);
    EXPECT_EQ(rec.endedDocuments(), 1);

    // Rows that are all empty: the same.
    rec.clear();
    clsPrint q;
    setUp(q, {}, 10);
    q.setNoOfColumns(2);
    q.setNoOfRows(3);
    q.doPrinting(false, y = 0);
    EXPECT_EQ(gridX(), (QVector<double>{kLeft, kLeft + room / 2, kLeft + room}));
}

TEST_F(TablePrinter, CallOrderAndRangeErrors)
{
    auto errorOf = [](const std::function<void()>& step) {
        try {
            step();
        } catch (const QelError& e) {
            return e.number();
        }
        return 0L;
    };
    clsPrint p;
    EXPECT_EQ(errorOf([&] { p.settxtToPrint(1, 1, "x"); }), 9);
    EXPECT_EQ(errorOf([&] { p.setcolumnTitleAndAlignment(1, "x", 1); }), 9);
    EXPECT_EQ(errorOf([&] { p.setColWidth(1, 100); }), 9);
    EXPECT_EQ(errorOf([&] { p.setheaderToPrint(1, "x", 1, false, 10); }), 9);
    EXPECT_EQ(errorOf([&] { p.setFooterToPrint(1, "x", 1, false, 10); }), 9);
    // Rows before columns: the cell store has column 0 only.
    p.setNoOfRows(2);
    p.setNoOfColumns(3);
    EXPECT_EQ(errorOf([&] { p.settxtToPrint(1, 1, "x"); }), 9);
    p.setNoOfRows(2);
    EXPECT_EQ(errorOf([&] { p.settxtToPrint(1, 1, "x"); }), 0);
    EXPECT_EQ(errorOf([&] { p.settxtToPrint(3, 1, "x"); }), 9);
    EXPECT_EQ(errorOf([&] { p.setcolumnTitleAndAlignment(4, "x", 1); }), 9);
    // The orientation of a "Printer" needs a print surface.
    p.setPrintType("Printer");
    EXPECT_EQ(errorOf([&] { p.setPrinterOrientation(2); }), 91);
    EXPECT_EQ(errorOf([&] { p.setNoOfRows(40000); }), 6);
    EXPECT_EQ(errorOf([&] { p.setHeaderCnt(-1); }), 9);
    // Halves go to the even number.
    p.setNoOfColumns(2.5);
    EXPECT_EQ(p.noOfColumns(), 2);
    p.setColWidthMode(3.5);
    EXPECT_EQ(p.colWidthMode(), 4);
}

TEST_F(TablePrinter, OrientationReachesThePrinterAtOnce)
{
    clsPrint p;
    p.setPrintObj(&rec);
    p.setPrinterOrientation(2); // print type not yet "Printer"
    EXPECT_EQ(rec.orientation(), 1);
    p.setPrintType("Printer");
    p.setPrinterOrientation(2);
    EXPECT_EQ(rec.orientation(), 2);
    EXPECT_EQ(rec.width(), 16838);
}

TEST_F(TablePrinter, HeaderLinesAndAnEmptySpacer)
{
    clsPrint p;
    setUp(p, {2000});
    p.setNoOfColumns(1);
    p.setcolumnTitleAndAlignment(1, "T", 1);
    p.setColWidth(1, 2000);
    p.setHeaderCnt(2);
    p.setheaderToPrint(1, "Title", 2, true, 12);
    p.setheaderToPrint(2, "", 1, true, 9);
    p.setNoOfRows(0);
    double y = 0;
    p.doPrinting(false, y);
    const Op header = textsNamed("Title").value(0);
    EXPECT_EQ(header.x, kLeft + (11906 - 500) / 2.0);
    EXPECT_EQ(header.y, kTop);
    EXPECT_TRUE(header.bold);
    EXPECT_EQ(header.fontSize, 12);
    // Two 12-point lines, then one title line.
    EXPECT_EQ(textsNamed("T").value(0).y, kTop + 2 * 288 + kLine);
    EXPECT_FALSE(rec.bold());
}

TEST_F(TablePrinter, PageBreakNumbersTheOldPageAndEndsItsDocument)
{
    clsPrint p;
    setUp(p, {1000});
    p.setNoOfColumns(1);
    p.setcolumnTitleAndAlignment(1, "T", 1);
    p.setColWidth(1, 1000);
    // Row i stands at 240 + 240 i; the limit is 16838 - 2000: row 61 is the first at or past it.
    p.setNoOfRows(61);
    for (qint16 i = 1; i <= 61; ++i)
        p.settxtToPrint(i, 1, "r" + QString::number(i));
    double y = 0;
    p.doPrinting(false, y);

    const QVector<Op>& ops = rec.ops();
    int firstEnd = -1;
    for (int i = 0; i < ops.size() && firstEnd < 0; ++i)
        if (ops[i].kind == Op::EndDoc)
            firstEnd = i;
    ASSERT_GT(firstEnd, 0);
    const Op pageOne = ops[firstEnd - 1];
    EXPECT_EQ(pageOne.text, " 1");
    EXPECT_EQ(pageOne.x, 11906 / 2.0);
    EXPECT_EQ(pageOne.y, 16838 - 1000);
    EXPECT_EQ(textsNamed("r60").value(0).document, 1);
    const Op row61 = textsNamed("r61").value(0);
    EXPECT_EQ(row61.document, 2);
    EXPECT_EQ(row61.y, kTop);
    // The row on the new page draws its own top line; no title is repeated there.
    bool topLine = false;
    for (const Op& l : rec.lines())
        topLine = topLine || (l.document == 2 && l.y == kTop && l.y2 == kTop);
    EXPECT_TRUE(topLine);
    EXPECT_EQ(textsNamed("T").size(), 1);
    // After a break before the last row: 300 below that row, at the top of the new page.
    EXPECT_EQ(textsNamed("Masa cetakan 8:7:9 5/3/2026").value(0).y, kTop + kLine + 300);
    EXPECT_EQ(textsNamed(" 2").value(0).document, 2);
    EXPECT_EQ(rec.endedDocuments(), 2);
    EXPECT_EQ(p.mukasuratCnt(), 2);

    // A second pass on the same object goes on numbering.
    rec.clear();
    p.doPrinting(false, y = 0);
    EXPECT_EQ(textsNamed(" 3").size(), 1);
}

TEST_F(TablePrinter, OtherPrintTypeNeitherBreaksNorEnds)
{
    clsPrint p;
    setUp(p, {1000}, 0, QString());
    p.setNoOfColumns(1);
    p.setColWidth(1, 1000);
    p.setNoOfRows(70);
    double y = 0;
    p.doPrinting(false, y);
    EXPECT_EQ(rec.endedDocuments(), 0);
    EXPECT_EQ(p.mukasuratCnt(), 0);
    EXPECT_EQ(textsNamed("Masa cetakan 8:7:9 5/3/2026").size(), 1);
}

TEST_F(TablePrinter, ATableThatFollowsBeginsBelowTheFirst)
{
    clsPrint p;
    setUp(p, {1000});
    p.setNoOfColumns(1);
    p.setcolumnTitleAndAlignment(1, "T", 1);
    p.setColWidth(1, 1000);
    p.setNoOfRows(1);
    double y = 0;
    p.doPrinting(true, y);
    EXPECT_EQ(y, 3 * kLine); // the bottom of the last row
    EXPECT_EQ(rec.endedDocuments(), 0);
    p.doPrinting(false, y);
    // 300 below, then one title line.
    EXPECT_EQ(textsNamed("T").value(1).y, kTop + 3 * kLine + 300 + kLine);
}

TEST(PrintTarget, SettingThenSystemDefaultThenPdf)
{
    EXPECT_EQ(PrintTarget::choose("pdf", "/tmp/x").printer, QString());
    EXPECT_EQ(PrintTarget::choose("Office_Laser", "/tmp/x").printer, "Office_Laser");
    const PrintTarget system = PrintTarget::choose("", "/tmp/x");
    EXPECT_EQ(system.printer, QPrinterInfo::defaultPrinter().printerName());
    EXPECT_EQ(system.pdfFolder, "/tmp/x");
}

TEST(PrinterSurfaceTest, EachDocumentIsAPdfFileReadBackAsText)
{
    QTemporaryDir folder;
    PrinterSurface surface(PrintTarget::choose("pdf", folder.path() + "/print"));
    surface.setDocumentName("Staff list");
    // The printable area of portrait A4 in whole points: a quarter inch less on every side.
    EXPECT_NEAR(surface.width(), 11906 - 2 * 360, 10);
    EXPECT_NEAR(surface.height(), 16838 - 2 * 360, 10);
    EXPECT_GT(surface.textWidth("WWWW"), surface.textWidth("ii"));
    surface.setFontSize(20);
    const double big = surface.textHeight("x");
    surface.setFontSize(10);
    EXPECT_NEAR(big, 2 * surface.textHeight("x"), 20);

    clsPrint p;
    p.setPrintObj(&surface);
    p.setPrintType("Printer");
    p.setPrinterOrientation(1);
    p.setTopMargin(1000);
    p.setBottomMargin(1000);
    p.setLeftMargin(500);
    p.setRightMargin(500);
    p.setTxtToBorderMargin(40);
    p.setColWidthMode(0);
    p.setNoOfColumns(2);
    p.setcolumnTitleAndAlignment(1, "Staff Number", 1);
    p.setcolumnTitleAndAlignment(2, "Full Name", 1);
    p.setNoOfRows(2);
    p.settxtToPrint(1, 1, "S1001");
    p.settxtToPrint(1, 2, "Aminah binti Musa");
    p.settxtToPrint(2, 1, "S1002");
    p.settxtToPrint(2, 2, "Badrul bin Hassan");
    double y = 0;
    p.doPrinting(false, y);

    ASSERT_EQ(surface.writtenFiles().size(), 1);
    const QString file = surface.writtenFiles().first();
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith("Staff list "));
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains("Staff Number")) << text.toStdString();
    EXPECT_TRUE(text.contains("Full Name"));
    EXPECT_TRUE(text.contains("S1002"));
    EXPECT_TRUE(text.contains("Badrul bin Hassan"));
    EXPECT_TRUE(text.contains("Masa cetakan "));

    // The next document is a file of its own, landscape, with boxes, arcs and a picture.
    surface.setOrientation(2);
    EXPECT_NEAR(surface.width(), 16838 - 2 * 360, 10); // the printable area of landscape A4
    surface.setCurrentX(1000);
    surface.setCurrentY(1000);
    surface.printText("second");
    surface.box(1000, 2000, 4000, 3000);
    surface.arc(6000, 6000, 500, 0, M_PI / 2);
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    surface.picture(image, 8000, 2000, 4000, 2000);
    surface.endDoc();
    ASSERT_EQ(surface.writtenFiles().size(), 2);
    EXPECT_NE(surface.writtenFiles()[1], file);
    EXPECT_TRUE(pdfText(surface.writtenFiles()[1]).contains("second"));
    QProcess info;
    info.start("pdfinfo", {surface.writtenFiles()[1]});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString pageInfo = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(pageInfo.contains("842 x 595")) << pageInfo.toStdString();
}

TEST(PrintWindows, TestPrintWindow)
{
    frmTestPrint w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "Form1");
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
    ASSERT_EQ(w.cbTextSize->count(), 100);
    EXPECT_EQ(w.cbTextSize->itemText(0), "1");
    EXPECT_EQ(w.cbTextSize->itemText(99), "100");
    EXPECT_EQ(w.cbHorAlignment->itemData(2).toInt(), 3);
    EXPECT_EQ(w.cbVerAlignment->itemText(0), "4");
    EXPECT_EQ(w.cbDrawWidth->count(), 10);
    EXPECT_EQ(w.cbPaperAlign->itemText(1), "Landscape");
    ASSERT_TRUE(QDir().mkpath(QEL_SCREENSHOT_DIR));
    EXPECT_TRUE(w.grab().save(QStringLiteral(QEL_SCREENSHOT_DIR "/test_print.png")));
}

TEST(PrintWindows, PrintPreviewWindow)
{
    frmPrintPreview w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "QEL - Print Preview");
    EXPECT_EQ(w.size(), QSize(796, 697));
    EXPECT_EQ(w.Timer1->interval(), 1000);
    EXPECT_EQ(w.mnPrint->text(), "Print");
    ASSERT_TRUE(QDir().mkpath(QEL_SCREENSHOT_DIR));
    EXPECT_TRUE(w.grab().save(QStringLiteral(QEL_SCREENSHOT_DIR "/print_preview.png")));
    w.mnClose->trigger();
    EXPECT_FALSE(w.isVisible());
}

} // namespace
