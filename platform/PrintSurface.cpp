/*
 * Gives PrintSurface its font fitting and window printing, and gives RecordingSurface fixed
 * metrics and a log of Op records in place of drawing. Every output call goes through record,
 * which marks a document open and stamps the op with the current orientation and the 1-based
 * number of the document in progress. endDoc closes that document and advances the counter, so the
 * next op starts document number two.
 */
#include "platform/PrintSurface.h"

#include <QWidget>

namespace
{
// A4 in twips.
constexpr double kA4Short = 11906;
constexpr double kA4Long = 16838;
} // namespace

void PrintSurface::setOrientation(int orientation)
{
    // Any value other than 1 or 2 is ignored.
    if (orientation == 1 || orientation == 2)
        m_orientation = orientation;
}

// Bisection keeps fitting at a size that fits, or at the floor of 1, and tooWide at one that does
// not; it returns the lower bound, so the result fits unless nothing does.
double largestFittingSize(double designed, double precision, const std::function<bool(double)>& fits)
{
    if (fits(designed))
        return designed;
    // Halving the interval between a size that fits and one that does not.
    double fitting = 1, tooWide = designed;
    while (tooWide - fitting > precision) {
        const double middle = (fitting + tooWide) / 2;
        (fits(middle) ? fitting : tooWide) = middle;
    }
    return fitting;
}

double PrintSurface::fittingFontSize(const QString& text, double width)
{
    const double designed = m_fontSize;
    // The lambda sets m_fontSize so that textWidth measures in the trial size; the designed size
    // is put back afterwards. On RecordingSurface, "abc" in width 200 measures 300 at every size,
    // so the search ends near 1.
    const double size = largestFittingSize(designed, 0.01, [&](double points) {
        m_fontSize = points;
        return textWidth(text) <= width;
    });
    m_fontSize = designed;
    return size;
}

void PrintSurface::window(QWidget& window, double x, double y, double width, double height)
{
    // The widget's rendered image goes through picture, so a recording stores it as a Picture op.
    picture(window.grab().toImage(), x, y, width, height);
}

double RecordingSurface::width() const
{
    // Landscape swaps the A4 sides.
    return m_orientation == 2 ? kA4Long : kA4Short;
}

double RecordingSurface::height() const
{
    return m_orientation == 2 ? kA4Short : kA4Long;
}

double RecordingSurface::textWidth(const QString& text) const
{
    // Width ignores size and bold: 100 twips per character.
    return kCharWidth * text.size();
}

double RecordingSurface::textHeight(const QString&) const
{
    // A 10-point font gives 240 twips.
    return kLinePerPoint * m_fontSize;
}

RecordingSurface::Op& RecordingSurface::record(Op::Kind kind)
{
    m_open = true;
    Op op;
    op.kind = kind;
    op.orientation = m_orientation;
    op.document = m_ended + 1;
    m_ops << op;
    // Callers fill the returned reference before the next record, since appending may move the
    // stored ops.
    return m_ops.last();
}

void RecordingSurface::printText(const QString& text)
{
    Op& op = record(Op::Text);
    op.x = m_x;
    op.y = m_y;
    op.text = text;
    op.fontSize = m_fontSize;
    op.bold = m_bold;
    // The op keeps the position from before the move; x then returns to 0.
    m_y += textHeight(text);
    m_x = 0;
}

void RecordingSurface::line(double x1, double y1, double x2, double y2)
{
    Op& op = record(Op::Line);
    op.penWidth = penWidth();
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
}

void RecordingSurface::box(double x1, double y1, double x2, double y2)
{
    Op& op = record(Op::Box);
    op.penWidth = penWidth();
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
}

void RecordingSurface::arc(double x, double y, double radius, double startAngle, double endAngle)
{
    Op& op = record(Op::Arc);
    op.penWidth = penWidth();
    op.x = x;
    op.y = y;
    op.x2 = radius;
    op.startAngle = startAngle;
    op.endAngle = endAngle;
}

void RecordingSurface::picture(const QImage&, double x, double y, double width, double height)
{
    Op& op = record(Op::Picture);
    op.x = x;
    op.y = y;
    op.x2 = width;
    op.y2 = height;
}

void RecordingSurface::newPage()
{
    record(Op::NewPage);
}

void RecordingSurface::endDoc()
{
    // Without output since the last end, nothing is recorded or counted.
    if (!m_open)
        return;
    record(Op::EndDoc);
    m_open = false;
    ++m_ended;
}

QVector<RecordingSurface::Op> RecordingSurface::texts() const
{
    QVector<Op> result;
    for (const Op& op : m_ops)
        if (op.kind == Op::Text)
            result << op;
    return result;
}

QVector<RecordingSurface::Op> RecordingSurface::lines() const
{
    QVector<Op> result;
    for (const Op& op : m_ops)
        if (op.kind == Op::Line)
            result << op;
    return result;
}

void RecordingSurface::clear()
{
    // Position, font and orientation are kept; only the log and document count restart.
    m_ops.clear();
    m_open = false;
    m_ended = 0;
}
