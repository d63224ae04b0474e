#include "view/SlotLabel.h"

#include <QPainter>
#include <QTextLayout>

namespace
{

// The text as it is laid out: a member list ("S:ARUMUGAM,ZAHARAH") may break after each comma, which
// the line breaker would otherwise keep with the name after it, breaking the list inside a name.
QString breakableText(const QString& text)
{
    QString laidOut = text;
    return laidOut.replace(QLatin1Char(','), QStringLiteral(",\u200B"));
}

// Lays the text out at the given width; returns the height of its lines.
qreal layOut(QTextLayout& layout, qreal width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

} // namespace

SlotLabel::SlotLabel(QWidget* parent) : QLabel(parent) {}

int SlotLabel::heightForWidth(int w) const
{
    const int frame = 2 * frameWidth();
    const int textWidth = std::max(1, w - frame - 2 * kPadding);
    if (text().isEmpty())
        return frame + 2 * kPadding + fontMetrics().height();
    QTextLayout layout(breakableText(text()), font());
    return frame + 2 * kPadding + int(std::ceil(layOut(layout, textWidth)));
}

QStringList SlotLabel::lines() const
{
    const QRect area = contentsRect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const QString laidOut = breakableText(text());
    QTextLayout layout(laidOut, font());
    layOut(layout, std::max(1, area.width()));
    QStringList shown;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        shown << laidOut.mid(line.textStart(), line.textLength()).remove(QChar(0x200B)).trimmed();
    }
    return shown;
}

void SlotLabel::paintEvent(QPaintEvent* event)
{
    // The frame; the background comes with autoFillBackground.
    QFrame::paintEvent(event);
    const QRect area = contentsRect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
    if (text().isEmpty() || area.width() <= 0)
        return;
    QTextLayout layout(breakableText(text()), font());
    layOut(layout, area.width());
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, area.topLeft());
}
