#include "printing/clsPrint.h"

#include <limits>

#include "common/Numbers.h"
#include "common/SystemPrinter.h"
#include "platform/Clock.h"
#include "platform/PrintSurface.h"
#include "platform/QelError.h"

namespace
{
constexpr double kTableGap = 300;        // between two tables, and from the last row to the print time
constexpr double kFooterGap = 1800;      // from the print-time line to the footer lines
constexpr double kPageNumberRise = 1000; // page number above the bottom edge
constexpr double kPrintTimeSize = 9;

[[noreturn]] void subscriptOutOfRange()
{
    throw QelError(9, QStringLiteral("Subscript out of range"), QStringLiteral("clsPrint"));
}

void checkIndex(qsizetype index, qsizetype size)
{
    if (index < 0 || index >= size)
        subscriptOutOfRange();
}

// A count as the arrays take it: positions 0 to the count, 16 bits.
qint16 count16(double value)
{
    const qint16 n = Numbers::roundToInt16(value);
    if (n < 0)
        subscriptOutOfRange();
    return n;
}

// The text less its leading and trailing blanks (blanks only, as the original's Trim).
QString trimBlanks(const QString& text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == ' ')
        ++first;
    while (last > first && text.at(last - 1) == ' ')
        --last;
    return text.mid(first, last - first);
}
} // namespace

PrintSurface& clsPrint::surface() const
{
    if (!m_printObj)
        throw QelError(91, QStringLiteral("Object variable or With block variable not set"),
                       QStringLiteral("clsPrint"));
    return *m_printObj;
}

void clsPrint::setMukasuratCnt(double value)
{
    m_mukasuratCnt = Numbers::roundToInt16(value);
}

void clsPrint::setHeaderCnt(double value)
{
    m_headerCnt = count16(value);
    m_header = QVector<Line>(m_headerCnt + 1);
}

void clsPrint::setFooterCnt(double value)
{
    m_footerCnt = count16(value);
    m_footer = QVector<Line>(m_footerCnt + 1);
}

void clsPrint::setColWidthMode(double value)
{
    m_colWidthMode = Numbers::roundToInt16(value);
}

void clsPrint::setNoOfRows(double value)
{
    m_noOfRows = count16(value);
    m_rowHeights = QVector<double>(m_noOfRows + 1, 0.0);
    // The cell store takes the column count of this moment.
    m_cellText = QVector<QVector<QString>>(m_noOfRows + 1, QVector<QString>(m_noOfColumns + 1));
}

void clsPrint::setPrinterOrientation(double value)
{
    m_printerOrientation = Numbers::roundToInt32(value);
    if (m_printType == QLatin1String("Printer"))
        surface().setOrientation(m_printerOrientation);
}

void clsPrint::setNoOfColumns(double value)
{
    m_noOfColumns = count16(value);
    m_colWidths = QVector<double>(m_noOfColumns + 1, 0.0);
    m_colAlignments = QVector<qint16>(m_noOfColumns + 1, 0);
    m_colTitles = QVector<QString>(m_noOfColumns + 1);
}

void clsPrint::settxtToPrint(qint16 row, qint16 col, const QString& text)
{
    checkIndex(row, m_cellText.size());
    checkIndex(col, m_cellText[row].size());
    m_cellText[row][col] = trimBlanks(text);
}

void clsPrint::setcolumnTitleAndAlignment(qint16 col, const QString& title, qint16 alignment)
{
    checkIndex(col, m_colTitles.size());
    m_colTitles[col] = trimBlanks(title);
    m_colAlignments[col] = alignment;
}

void clsPrint::setColWidth(qint16 col, double width)
{
    checkIndex(col, m_colWidths.size());
    m_colWidths[col] = width;
}

void clsPrint::setheaderToPrint(qint16 line, const QString& text, qint16 alignment, bool bold, double size)
{
    checkIndex(line, m_header.size());
    m_header[line] = {text, alignment, bold, size};
}

void clsPrint::setFooterToPrint(qint16 line, const QString& text, qint16 alignment, bool bold, double size)
{
    checkIndex(line, m_footer.size());
    m_footer[line] = {text, alignment, bold, size};
}

void clsPrint::doPrinting(bool nextDataExist, double& curaccumulatedRowHeight)
{
    if (m_pageWidth == 0)
        m_pageWidth = qRound(systemPrinter().width());
    if (m_pageHeight == 0)
        m_pageHeight = qRound(systemPrinter().height());
    if (m_colWidthMode == 0) {
        setAutoColWidth();
        fitColWidthToTitle();
        fitColWidthToFirstWord();
    }
    setRowHeight();
    doPrintTable(nextDataExist, curaccumulatedRowHeight);
}

// ---- the print pass ----

double clsPrint::colLeft(int col) const
{
    double x = m_leftMargin;
    for (int c = 0; c < col; ++c)
        x += m_colWidths.value(c);
    return x;
}

double clsPrint::availableWidth(int col) const
{
    return m_colWidths.value(col) - 2 * m_txtToBorderMargin;
}

const QString& clsPrint::cell(int row, int col) const
{
    static const QString empty;
    if (row < 0 || row >= m_cellText.size() || col < 0 || col >= m_cellText[row].size())
        return empty;
    return m_cellText[row][col];
}

// The page-break test: at the limit of a "Printer" page, the page is numbered and ended as a
// document of its own, and the position starts again at the top margin.
bool clsPrint::isPageBreak(double& y)
{
    if (m_printType != QLatin1String("Printer") || y < m_pageHeight - m_bottomMargin - m_topMargin)
        return false;
    y = 0;
    printPageNum();
    surface().endDoc();
    surface().setOrientation(m_printerOrientation);
    return true;
}

void clsPrint::drawRowBorder(double y, qint16 row, qint16 drawTop)
{
    PrintSurface& s = surface();
    const double height = m_rowHeights.value(row);
    double x = m_leftMargin;
    for (int c = 0; c <= m_noOfColumns; ++c) {
        x += m_colWidths.value(c);
        s.line(x, y, x, y + height);
    }
    s.line(m_leftMargin, y + height, x, y + height);
    if (drawTop == 1)
        s.line(m_leftMargin, y, x, y);
}

double clsPrint::getAlignedX(double x, const QString& text, qint16 align, double width, bool bold,
                             double size)
{
    PrintSurface& s = surface();
    const double notedSize = s.fontSize();
    if (bold)
        s.setBold(true);
    if (size > 0)
        s.setFontSize(size);
    const double textWidth = s.textWidth(text);
    double result = 0;
    switch (align) {
    case 1:
        result = x + m_txtToBorderMargin;
        break;
    case 2:
        result = x + (width - textWidth) / 2;
        break;
    case 3:
        result = x + width - textWidth - m_txtToBorderMargin;
        break;
    default:
        break;
    }
    s.setBold(false);
    s.setFontSize(notedSize);
    return result;
}

// One line of a title or cell at the height y in its column. A word wider than the column's room
// prints in the largest smaller size that fits it, so that no text runs over a column's line.
void clsPrint::printCellLine(qint16 col, const QString& line, qint16 align, double y)
{
    PrintSurface& s = surface();
    const double notedSize = s.fontSize();
    const double size = s.fittingFontSize(line, availableWidth(col));
    s.setCurrentX(getAlignedX(colLeft(col), line, align, m_colWidths[col], false, size));
    s.setCurrentY(y);
    s.setFontSize(size);
    s.printText(line);
    s.setFontSize(notedSize);
}

// Header or footer lines: an empty one prints nothing and moves down as far as the line before it.
void clsPrint::printExtraLines(const QVector<Line>& lines, double& y, double& curaccumulatedRowHeight)
{
    PrintSurface& s = surface();
    const double notedSize = s.fontSize();
    double height = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (!line.text.isEmpty()) {
            if (isPageBreak(y))
                curaccumulatedRowHeight = 0;
            const double x =
                getAlignedX(m_leftMargin, line.text, line.align, m_pageWidth, line.bold, line.size);
            s.setCurrentX(x);
            s.setCurrentY(y + m_topMargin);
            s.setBold(line.bold);
            if (line.size > 0)
                s.setFontSize(line.size);
            height = s.textHeight(line.text);
            s.printText(line.text);
            s.setFontSize(notedSize);
            s.setBold(false);
        }
        y += height;
        curaccumulatedRowHeight = y;
    }
}

void clsPrint::doPrintTable(bool nextDataExist, double& curaccumulatedRowHeight)
{
    PrintSurface& s = surface();
    double y = 0;
    if (curaccumulatedRowHeight > 0) {
        y = curaccumulatedRowHeight + kTableGap;
        curaccumulatedRowHeight = y;
    }

    printExtraLines(m_header, y, curaccumulatedRowHeight);

    // The title row begins one title line below the headers.
    const double y0 = curaccumulatedRowHeight > 0 ? y : 0;
    s.setBold(false);
    const double titleLine = s.textHeight(QString());
    const double titleTop = y0 + titleLine;
    for (qint16 j = 1; j <= m_noOfColumns; ++j) {
        const qint16 lines = getLineCnt(m_colTitles[j], availableWidth(j));
        for (qint16 k = 1; k <= lines; ++k)
            printCellLine(j, getLineText(m_colTitles[j], k, j), 2, y0 + k * titleLine + m_topMargin);
    }
    drawRowBorder(titleTop + m_topMargin, 0, 1);
    y = titleTop;

    bool brokeBeforeRow = false;
    for (qint16 i = 1; i <= m_noOfRows; ++i) {
        y += m_rowHeights[i - 1];
        brokeBeforeRow = isPageBreak(y);
        for (qint16 j = 1; j <= m_noOfColumns; ++j) {
            const QString& text = cell(i, j);
            const qint16 lines = getLineCnt(text, availableWidth(j));
            for (qint16 k = 1; k <= lines; ++k) {
                const QString line = getLineText(text, k, j);
                printCellLine(j, line, m_colAlignments[j], y + m_topMargin + (k - 1) * s.textHeight(line));
            }
        }
        drawRowBorder(y + m_topMargin, i, brokeBeforeRow ? 1 : 0);
    }
    // What follows the table (the print-time line, or the next table) begins below its last row,
    // whatever that row's height: the title row when there are no rows.
    y += m_rowHeights[m_noOfRows];

    if (nextDataExist) {
        isPageBreak(y);
        curaccumulatedRowHeight = y;
        return;
    }
    y += kTableGap;
    curaccumulatedRowHeight = y;
    printPrintTime(y);
    if (m_printType != QLatin1String("Printer"))
        return;
    y += kFooterGap;
    curaccumulatedRowHeight = y;
    printExtraLines(m_footer, y, curaccumulatedRowHeight);
    printPageNum();
    s.endDoc();
    s.setOrientation(m_printerOrientation);
}

void clsPrint::printPageNum()
{
    PrintSurface& s = surface();
    if (m_mukasuratCnt == std::numeric_limits<qint16>::max())
        throw QelError(6, QStringLiteral("Overflow"), QStringLiteral("clsPrint"));
    ++m_mukasuratCnt;
    s.setCurrentX(m_pageWidth / 2);
    s.setCurrentY(m_pageHeight - kPageNumberRise);
    // A number prints with a blank for its sign.
    s.printText(' ' + QString::number(m_mukasuratCnt));
}

void clsPrint::printPrintTime(double y)
{
    PrintSurface& s = surface();
    const QDateTime now = Clock::now();
    m_printTimeText = QStringLiteral("%1:%2:%3 %4/%5/%6")
                          .arg(now.time().hour())
                          .arg(now.time().minute())
                          .arg(now.time().second())
                          .arg(now.date().day())
                          .arg(now.date().month())
                          .arg(now.date().year());
    const double x = getAlignedX(m_leftMargin, m_printTimeText, 1, m_pageWidth, false, 0);
    s.setCurrentX(x);
    s.setCurrentY(y + m_topMargin);
    s.setBold(false);
    s.setFontSize(kPrintTimeSize);
    s.printText(QStringLiteral("Masa cetakan ") + m_printTimeText);
}

// ---- layout ----

void clsPrint::setAutoColWidth()
{
    PrintSurface& s = surface();
    m_pageWidth = s.width();
    const double room = m_pageWidth - m_leftMargin - m_rightMargin;
    QVector<double> widest(m_noOfColumns + 1, 0.0);
    double sum = 0;
    for (qint16 j = 1; j <= m_noOfColumns; ++j) {
        for (qint16 i = 1; i <= m_noOfRows; ++i)
            widest[j] = qMax(widest[j], s.textWidth(cell(i, j)));
        sum += widest[j];
    }
    for (qint16 j = 1; j <= m_noOfColumns; ++j)
        // No text in any cell: equal shares instead of a division by zero.
        m_colWidths[j] = sum > 0 ? room * widest[j] / sum : room / m_noOfColumns;
}

void clsPrint::fitColWidthToTitle()
{
    QVector<double> minimums(m_noOfColumns + 1, 0.0);
    for (qint16 j = 1; j <= m_noOfColumns; ++j)
        minimums[j] = 2 * m_txtToBorderMargin + getWidestWordWidth(m_colTitles[j]);
    widenToMinimums(minimums);
}

void clsPrint::fitColWidthToFirstWord()
{
    QVector<double> minimums(m_noOfColumns + 1, 0.0);
    for (qint16 j = 1; j <= m_noOfColumns; ++j)
        minimums[j] = qMax(0.0, 2 * m_txtToBorderMargin + getColFirstWordWidth(j));
    widenToMinimums(minimums);
}

// Columns below their minimum take it; the others give the room back in proportion to their width.
void clsPrint::widenToMinimums(const QVector<double>& minimums)
{
    double excess = 0;
    for (qint16 j = 1; j <= m_noOfColumns; ++j) {
        if (minimums[j] > m_colWidths[j]) {
            excess += minimums[j] - m_colWidths[j];
            m_colWidths[j] = minimums[j];
        }
    }
    if (excess <= 0)
        return;
    double total = 0;
    for (qint16 j = 1; j <= m_noOfColumns; ++j)
        if (m_colWidths[j] != minimums[j])
            total += m_colWidths[j];
    if (total == 0) // nothing can give room back
        return;
    for (qint16 j = 1; j <= m_noOfColumns; ++j)
        if (m_colWidths[j] != minimums[j])
            m_colWidths[j] -= excess * m_colWidths[j] / total;
}

void clsPrint::setRowHeight()
{
    PrintSurface& s = surface();
    m_pageHeight = s.height();
    // Row heights are sized from the rows actually stored.
    m_rowHeights = QVector<double>(m_noOfRows + 1, 0.0);
    for (qint16 j = 1; j <= m_noOfColumns; ++j)
        m_rowHeights[0] = qMax(m_rowHeights[0],
                               getLineCnt(m_colTitles[j], availableWidth(j)) * s.textHeight(m_colTitles[j]));
    for (qint16 i = 1; i <= m_noOfRows; ++i) {
        double height = s.textHeight(QString());
        for (qint16 j = 1; j <= m_noOfColumns; ++j)
            height = qMax(height, getLineCnt(cell(i, j), availableWidth(j)) * s.textHeight(cell(i, j)));
        m_rowHeights[i] = height;
    }
}

// Wraps a text at blanks to a width. The candidate line includes the character being scanned, so a
// word that fits only without its following blank moves to the next line; a word wider than the
// width is never split. Stops at the end of line stopAtLine (0: never) and gives that line in
// *line; otherwise gives the number of lines and the last line.
qint16 clsPrint::scanLines(const QString& text, double width, qint32 stopAtLine, QString* line) const
{
    if (text.size() > std::numeric_limits<qint16>::max())
        throw QelError(6, QStringLiteral("Overflow"), QStringLiteral("clsPrint"));
    const PrintSurface& s = surface();
    qsizetype lineStart = 0;
    qint32 breaks = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (s.textWidth(text.mid(lineStart, i - lineStart + 1)) <= width)
            continue;
        const qsizetype blank = text.mid(lineStart, i - lineStart).lastIndexOf(' ');
        if (blank < 0)
            continue;
        ++breaks;
        if (breaks == stopAtLine) {
            *line = text.mid(lineStart, blank);
            return qint16(breaks);
        }
        lineStart += blank + 1;
    }
    if (line)
        *line = text.mid(lineStart);
    return Numbers::roundToInt16(breaks + 1);
}

qint16 clsPrint::getLineCnt(const QString& text, double width) const
{
    return scanLines(text, width, 0, nullptr);
}

QString clsPrint::getLineText(const QString& text, qint16 lineNo, qint16 col) const
{
    QString line;
    scanLines(text, availableWidth(col), lineNo, &line);
    return line;
}

qint16 clsPrint::getWidestWordWidth(QString text) const
{
    const PrintSurface& s = surface();
    double widest = 0;
    qsizetype blank;
    while ((blank = text.indexOf(' ')) >= 0) {
        widest = qMax(widest, s.textWidth(text.left(blank)));
        text = trimBlanks(text.mid(blank + 1));
    }
    widest = qMax(widest, s.textWidth(text));
    return Numbers::roundToInt16(widest);
}

qint16 clsPrint::getColFirstWordWidth(qint16 col) const
{
    const PrintSurface& s = surface();
    double widest = 0;
    for (qint16 i = 1; i <= m_noOfRows; ++i) {
        const QString& text = cell(i, col);
        const qsizetype blank = text.indexOf(' ');
        widest = qMax(widest, s.textWidth(blank >= 0 ? text.left(blank) : text));
    }
    return Numbers::roundToInt16(widest);
}
