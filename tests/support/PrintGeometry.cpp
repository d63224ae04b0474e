/*
 * Checks the drawing recorded on a RecordingSurface against layout rules, measuring text with a
 * real printer surface. PrinterMetricsRecorder holds an orientation, font size and bold flag and
 * applies them to its own PrinterSurface before each measurement. PrintGeometry::check first gives
 * each recorded operation its document and page. It then rebuilds rounded boxes from runs of four
 * arcs and gathers the remaining lines per page as the grid. Each text is then checked against its
 * box or its nearest grid lines, and each box against the lines and other boxes. Faults are
 * collected as readable messages, together with counts of boxes and of texts inside boxes and
 * columns.
 */
#include "support/PrintGeometry.h"

#include <QDir>
#include <QHash>
#include <QLineF>
#include <QRectF>
#include <QVector>
#include <cmath>
#include <optional>

#include "platform/PrinterSurface.h"

PrinterMetricsRecorder::PrinterMetricsRecorder()
    : m_printer(std::make_unique<PrinterSurface>(PrintTarget{QString(), QDir::tempPath()}))
{
}

PrinterMetricsRecorder::~PrinterMetricsRecorder() = default;

// The held settings are applied on every call, so each measurement uses this recorder's current
// values, whatever was set on the printer before.
PrinterSurface& PrinterMetricsRecorder::measuring() const
{
    m_printer->setOrientation(m_orientation);
    m_printer->setFontSize(m_fontSize);
    m_printer->setBold(m_bold);
    return *m_printer;
}

double PrinterMetricsRecorder::width() const
{
    return measuring().width();
}

double PrinterMetricsRecorder::height() const
{
    return measuring().height();
}

double PrinterMetricsRecorder::textWidth(const QString& text) const
{
    return measuring().textWidth(text);
}

double PrinterMetricsRecorder::textHeight(const QString& text) const
{
    return measuring().textHeight(text);
}

double PrinterMetricsRecorder::deviceUnit() const
{
    return measuring().deviceUnit();
}

namespace
{
using Op = RecordingSurface::Op;

// Rounding of the layout's own arithmetic.
constexpr double kTolerance = 0.01;

// A document number with a 1-based page number inside that document; its text is the key for the
// lines of each page.
struct Place {
    int document = 0;
    int page = 0;
    bool operator==(const Place&) const = default;
    QString text() const { return QStringLiteral("document %1 page %2").arg(document).arg(page); }
};

// A drawn line and its pen width. low/high give its extent along y when alongY is true, and along
// x otherwise.
struct Rule {
    QLineF line;
    double pen = 0;
    bool vertical() const { return std::abs(line.x1() - line.x2()) < kTolerance; }
    bool horizontal() const { return std::abs(line.y1() - line.y2()) < kTolerance; }
    double low(bool alongY) const { return alongY ? qMin(line.y1(), line.y2()) : qMin(line.x1(), line.x2()); }
    double high(bool alongY) const
    {
        return alongY ? qMax(line.y1(), line.y2()) : qMax(line.x1(), line.x2());
    }
};

struct Box {
    QRectF outline;
    double radius = 0;
    double pen = 0;
    Place place;
    // The outline with its line's width: the ink on paper.
    QRectF ink() const { return outline.adjusted(-pen / 2, -pen / 2, pen / 2, pen / 2); }
    // True when the point lies within kTolerance of the outline and on one of its four edges.
    bool onOutline(const QPointF& p) const
    {
        const QRectF o = outline.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance);
        if (!o.contains(p))
            return false;
        return std::abs(p.x() - outline.left()) < kTolerance ||
               std::abs(p.x() - outline.right()) < kTolerance ||
               std::abs(p.y() - outline.top()) < kTolerance ||
               std::abs(p.y() - outline.bottom()) < kTolerance;
    }
};

// The nearest lines of a page on either side of a position, among the lines that run across the
// other coordinate `across`: vertical lines left and right of x, or horizontal lines above and
// below y.
struct Neighbours {
    std::optional<Rule> before, after;
};

// Only vertical or only horizontal lines that span `across` are considered. A line exactly at
// `position` counts as before. For example, vertical lines at x 10, 50 and 90 with a position of
// 60 give before 50 and after 90.
Neighbours neighbours(const QVector<Rule>& rules, bool vertical, double position, double across)
{
    Neighbours n;
    for (const Rule& r : rules) {
        if (vertical ? !r.vertical() : !r.horizontal())
            continue;
        if (across < r.low(vertical) - kTolerance || across > r.high(vertical) + kTolerance)
            continue;
        const double at = vertical ? r.line.x1() : r.line.y1();
        if (at <= position) {
            if (!n.before || at > (vertical ? n.before->line.x1() : n.before->line.y1()))
                n.before = r;
        } else if (!n.after || at < (vertical ? n.after->line.x1() : n.after->line.y1())) {
            n.after = r;
        }
    }
    return n;
}

double xOf(const Rule& r)
{
    return r.line.x1();
}

double yOf(const Rule& r)
{
    return r.line.y1();
}

// Whether the text's rectangle keeps `margin` inside a rounded outline, its corners included.
bool insideRounded(const QRectF& text, const Box& box, double margin)
{
    const QRectF& o = box.outline;
    // First the plain rectangle, shrunk by the margin. Then each text corner must lie within
    // radius minus margin of its corner's centre. With a radius of 5 and a margin of 1, a point
    // 4.5 from the centre fails, since 4.5 > 4.01.
    if (!o.adjusted(margin, margin, -margin, -margin)
             .adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance)
             .contains(text))
        return false;
    const double r = box.radius;
    for (const QPointF& p : {text.topLeft(), text.topRight(), text.bottomLeft(), text.bottomRight()}) {
        // The centre of the corner the point lies in, or the point itself between the corners.
        const double cx = p.x() < o.left() + r ? o.left() + r : p.x() > o.right() - r ? o.right() - r : p.x();
        const double cy = p.y() < o.top() + r ? o.top() + r : p.y() > o.bottom() - r ? o.bottom() - r : p.y();
        if (std::hypot(p.x() - cx, p.y() - cy) > r - margin + kTolerance)
            return false;
    }
    return true;
}
} // namespace

PrintGeometry PrintGeometry::check(RecordingSurface& surface, const Rules& rules)
{
    PrintGeometry result;
    const QVector<Op>& ops = surface.ops();

    // The page of every operation.
    QVector<Place> places;
    // The page count goes up after a NewPage operation, so that operation belongs to the page it
    // ends. A new document starts again at page 1.
    Place place{1, 1};
    for (const Op& op : ops) {
        if (op.document != place.document)
            place = Place{op.document, 1};
        places << place;
        if (op.kind == Op::NewPage)
            ++place.page;
    }

    // The rounded boxes: four quarter arcs drawn one after the other.
    QVector<Box> boxes;
    // Four arcs in a row make one box. The arc positions are the corner centres, and the first
    // arc's x2 is the radius. The outline is their bounds grown by the radius: centres (15,15) to
    // (85,45) with radius 5 give (10,10) to (90,50). Skipping three keeps the same arcs from
    // forming another box.
    for (qsizetype i = 0; i + 3 < ops.size(); ++i) {
        if (ops[i].kind != Op::Arc || ops[i + 1].kind != Op::Arc || ops[i + 2].kind != Op::Arc ||
            ops[i + 3].kind != Op::Arc)
            continue;
        const double r = ops[i].x2;
        double left = ops[i].x, right = ops[i].x, top = ops[i].y, bottom = ops[i].y;
        for (qsizetype k = i + 1; k < i + 4; ++k) {
            left = qMin(left, ops[k].x);
            right = qMax(right, ops[k].x);
            top = qMin(top, ops[k].y);
            bottom = qMax(bottom, ops[k].y);
        }
        boxes << Box{QRectF(QPointF(left - r, top - r), QPointF(right + r, bottom + r)), r, ops[i].penWidth,
                     places[i]};
        i += 3;
    }

    // The lines of the grid by page: every line that is not part of a box's outline.
    QHash<QString, QVector<Rule>> linesOf;
    for (qsizetype i = 0; i < ops.size(); ++i) {
        const Op& op = ops[i];
        if (op.kind != Op::Line)
            continue;
        const QLineF line(op.x, op.y, op.x2, op.y2);
        bool ofBox = false;
        for (const Box& b : boxes)
            ofBox = ofBox || (b.place == places[i] && b.onOutline(line.p1()) && b.onOutline(line.p2()));
        if (!ofBox)
            linesOf[places[i].text()] << Rule{line, op.penWidth};
    }

    const double m = rules.margin;
    for (qsizetype i = 0; i < ops.size(); ++i) {
        const Op& op = ops[i];
        if (op.kind != Op::Text || op.text.trimmed().isEmpty())
            continue;
        const double heldSize = surface.fontSize();
        const bool heldBold = surface.bold();
        // The text is measured at its own recorded size and weight, and the surface's settings are
        // put back afterwards.
        surface.setFontSize(op.fontSize);
        surface.setBold(op.bold);
        const QRectF text(op.x, op.y, surface.textWidth(op.text), surface.textHeight(op.text));
        surface.setFontSize(heldSize);
        surface.setBold(heldBold);
        const QString what = places[i].text() + ": \"" + op.text + '"';

        const Box* box = nullptr;
        for (const Box& b : boxes)
            if (b.place == places[i] && b.outline.contains(text.topLeft()))
                box = &b;
        if (box) {
            ++result.textsInBoxes;
            if (!insideRounded(text, *box, m))
                result.faults << what + " runs over the outline of its box";
            continue;
        }

        const QVector<Rule> lines = linesOf.value(places[i].text());
        // Sideways, the text must keep the margin from the nearest vertical lines at its middle
        // height. It counts as in a column only when it has a line on both sides.
        const Neighbours side = neighbours(lines, true, op.x, text.center().y());
        if (side.before && text.left() < xOf(*side.before) + m - kTolerance)
            result.faults << what + QStringLiteral(" runs over the line at x %1").arg(xOf(*side.before));
        if (side.after && text.right() > xOf(*side.after) - m + kTolerance)
            result.faults << what + QStringLiteral(" runs over the line at x %1").arg(xOf(*side.after));
        if (side.before && side.after)
            ++result.textsInColumns;
        // Up and down, the text only has to stay between the lines; no margin applies.
        const Neighbours row = neighbours(lines, false, text.center().y(), text.center().x());
        if (row.before && text.top() < yOf(*row.before) - kTolerance)
            result.faults << what + QStringLiteral(" runs over the line at y %1").arg(yOf(*row.before));
        if (row.after && text.bottom() > yOf(*row.after) + kTolerance)
            result.faults << what + QStringLiteral(" runs over the line at y %1").arg(yOf(*row.after));
    }

    for (qsizetype b = 0; b < boxes.size(); ++b) {
        const Box& box = boxes[b];
        ++result.boxes;
        const QRectF ink = box.ink();
        const QString what =
            box.place.text() +
            QStringLiteral(": the box at (%1, %2)").arg(box.outline.left()).arg(box.outline.top());
        const QVector<Rule> lines = linesOf.value(box.place.text());
        const Neighbours row = neighbours(lines, false, box.outline.center().y(), box.outline.center().x());
        // A box must keep rowGap between its ink and the ink of the lines above and below it.
        // Sideways it only must not overlap them.
        if (row.before && ink.top() - (yOf(*row.before) + row.before->pen / 2) < rules.rowGap - kTolerance)
            result.faults << what + QStringLiteral(" is not clear of the line at y %1").arg(yOf(*row.before));
        if (row.after && (yOf(*row.after) - row.after->pen / 2) - ink.bottom() < rules.rowGap - kTolerance)
            result.faults << what + QStringLiteral(" is not clear of the line at y %1").arg(yOf(*row.after));
        const Neighbours side = neighbours(lines, true, box.outline.center().x(), box.outline.center().y());
        if (side.before && ink.left() < xOf(*side.before) + side.before->pen / 2 - kTolerance)
            result.faults << what + QStringLiteral(" runs over the line at x %1").arg(xOf(*side.before));
        if (side.after && ink.right() > xOf(*side.after) - side.after->pen / 2 + kTolerance)
            result.faults << what + QStringLiteral(" runs over the line at x %1").arg(xOf(*side.after));
        // Each pair of boxes on the same page is checked once. Boxes that overlap across are
        // stacked and need rowGap between them vertically; side-by-side boxes only must not
        // overlap.
        for (qsizetype o = b + 1; o < boxes.size(); ++o) {
            if (!(boxes[o].place == box.place))
                continue;
            const QRectF other = boxes[o].ink();
            const bool stacked =
                qMin(ink.right(), other.right()) - qMax(ink.left(), other.left()) > kTolerance;
            const double apart = stacked ? qMax(other.top() - ink.bottom(), ink.top() - other.bottom())
                                         : qMax(other.left() - ink.right(), ink.left() - other.right());
            if (apart < (stacked ? rules.rowGap : 0) - kTolerance)
                result.faults << what + QStringLiteral(" meets the box at (%1, %2)")
                                            .arg(boxes[o].outline.left())
                                            .arg(boxes[o].outline.top());
        }
    }
    return result;
}
