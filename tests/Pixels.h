#pragma once

// What the tests look for in the figure's pixels.

#include "widgets/framework/BitmapImage.h"

#include <QImage>
#include <QRect>
#include <QRegion>

inline const QRgb White = qRgb(255, 255, 255);
inline const QRgb Black = qRgb(0, 0, 0);

// The bounding box of the pixels that differ from Background.
inline QRect Painted(const QImage& Image, QRgb Background = White)
{
    QRect box;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (Image.pixel(x, y) != Background)
                box |= QRect(x, y, 1, 1);
    return box;
}

inline QRect Painted(const TBitmap& Bitmap, QRgb Background = White) { return Painted(ImageOf(Bitmap), Background); }

inline bool AllWhite(const QImage& Image) { return Painted(Image).isNull(); }

// Whether every dark pixel of A outside Text has a dark pixel of B at most
// Reach pixels away.
inline bool DarkNear(const QImage& A, const QImage& B, const QRegion& Text, int Reach, QPoint* Missing)
{
    const auto dark = [](const QImage& Image, int X, int Y) {
        return X >= 0 && Y >= 0 && X < Image.width() && Y < Image.height() && qGray(Image.pixel(X, Y)) < 128;
    };
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x)
        {
            if (!dark(A, x, y) || Text.contains(QPoint(x, y)))
                continue;
            bool near = false;
            for (int dy = -Reach; dy <= Reach && !near; ++dy)
                for (int dx = -Reach; dx <= Reach && !near; ++dx)
                    near = dark(B, x + dx, y + dy);
            if (!near)
            {
                *Missing = QPoint(x, y);
                return false;
            }
        }
    return true;
}
