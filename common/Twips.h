#pragma once

#include <QRect>
#include <QtMath>

// Window geometry is designed in twips: 15 twips are one pixel at 96 dpi.
constexpr int kTwipsPerPixel = 15;

inline int twips(int t)
{
    return qRound(t / double(kTwipsPerPixel));
}

// Pixels back to twips.
inline int pixelTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}
