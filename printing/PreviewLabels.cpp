/*
 * Wraps and paints slot text itself, so that heightForWidth and paintEvent share one line-breaking
 * rule in wrappedLines. breakPieces splits the text after each blank or comma. wrappedLines packs
 * the pieces greedily into the room left inside the frame and inset, and cuts any piece that is
 * too wide character by character. fitLabelFont passes the design point size, a 0.1 step and a
 * one-line fit test to largestFittingSize.
 */
#include "printing/PreviewLabels.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include "platform/PrintSurface.h"

namespace
{
// Room between a label's frame and its text, in pixels.
constexpr int kTextInset = 2;

// The pieces a line may break after: each word with its blank, each member with its comma.
QStringList breakPieces(const QString& text)
{
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == ' ' || text.at(i) == ',') {
            // The blank or comma stays at the end of its piece: "Ali, Abu" gives "Ali,", " " and
            // "Abu".
            pieces << text.mid(start, i - start + 1);
            start = i + 1;
        }
    if (start < text.size())
        pieces << text.mid(start);
    return pieces;
}
} // namespace

PreviewSlotLabel::PreviewSlotLabel(QWidget* parent) : QLabel(parent)
{
    setFrameShape(QFrame::Box);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

int PreviewSlotLabel::textWidth(int width) const
{
    // The room is never less than 1: a label 20 pixels wide with a 1-pixel frame has 20 - 2 - 4 =
    // 14 pixels for text.
    return qMax(1, width - 2 * frameWidth() - 2 * kTextInset);
}

QStringList PreviewSlotLabel::wrappedLines(int width) const
{
    const QFontMetricsF metrics(font());
    const double room = textWidth(width);
    QStringList lines;
    QString line;
    // Blanks at either end are trimmed before measuring, so a line's trailing blank may overhang
    // the edge.
    auto fits = [&](const QString& t) { return metrics.horizontalAdvance(t.trimmed()) <= room; };
    for (QString piece : breakPieces(text())) {
        if (fits(line + piece)) {
            line += piece;
            continue;
        }
        // The line is empty when the first piece, or a cut remainder, already failed to fit.
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
        line.clear();
        // A piece wider than the label goes on over as many lines as it needs.
        while (!fits(piece)) {
            qsizetype n = 1;
            // n starts at 1, so each cut takes at least one character even when that one does not
            // fit, and the loop always ends.
            while (n < piece.size() && fits(piece.left(n + 1)))
                ++n;
            lines << piece.left(n);
            piece = piece.mid(n);
        }
        // Whatever is left of the cut piece starts the next line.
        line = piece;
    }
    if (!line.trimmed().isEmpty())
        lines << line.trimmed();
    return lines;
}

int PreviewSlotLabel::heightForWidth(int width) const
{
    // An empty text still counts as one line, so an empty label keeps the height of one line.
    const qsizetype lines = qMax<qsizetype>(1, wrappedLines(width).size());
    return qCeil(lines * QFontMetricsF(font()).lineSpacing()) + 2 * frameWidth();
}

void PreviewSlotLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    const QFontMetricsF metrics(font());
    const QStringList lines = wrappedLines(width());
    const double height = lines.size() * metrics.lineSpacing();
    // The block of lines is centred vertically, and the ascent moves from the block's top to the
    // first baseline.
    double y = (this->height() - height) / 2 + metrics.ascent();
    for (const QString& line : lines) {
        painter.drawText(QPointF((width() - metrics.horizontalAdvance(line)) / 2, y), line);
        y += metrics.lineSpacing();
    }
}

void fitLabelFont(QLabel* label)
{
    QFont font = label->font();
    const double designPoints = font.pointSizeF();
    // A font sized in pixels reports a point size of -1 and is left unchanged.
    if (designPoints <= 0)
        return;
    // contentsRect already excludes the frame, so only the text inset is taken off here.
    const double room = label->contentsRect().width() - 2 * kTextInset;
    auto fits = [&](double points) {
        QFont f = font;
        f.setPointSizeF(points);
        return QFontMetricsF(f).horizontalAdvance(label->text()) <= room;
    };
    font.setPointSizeF(largestFittingSize(designPoints, 0.1, fits));
    label->setFont(font);
}
