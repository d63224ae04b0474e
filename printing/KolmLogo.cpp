/*
 * Paints the logo in code on a white image of the twip size: a gold ellipse with a dark blue rim
 * and bold centred text scaled to the image.
 */
#include "printing/KolmLogo.h"

#include <QPainter>

#include "common/Twips.h"

QImage kolmLogo()
{
    QImage image(twips(kKolmLogoWidth), twips(kKolmLogoHeight), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The crest covers the middle 60% of the width and leaves 4 pixels above and below; at 400
    // pixels wide it runs from x 80 to 320.
    const QRectF crest(image.width() * 0.2, 4, image.width() * 0.6, image.height() - 8);
    painter.setPen(QPen(QColor(0, 51, 102), 3));
    painter.setBrush(QColor(255, 204, 0));
    painter.drawEllipse(crest);
    QFont font(QStringLiteral("Times New Roman"));
    font.setBold(true);
    // The text height is a quarter of the image height, so the lettering scales with the logo.
    font.setPixelSize(image.height() / 4);
    painter.setFont(font);
    painter.setPen(QColor(0, 51, 102));
    painter.drawText(crest, Qt::AlignCenter, QStringLiteral("KOLM"));
    return image;
}
