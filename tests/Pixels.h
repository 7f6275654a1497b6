#pragma once

// What the tests look for in the figure's pixels.

#include "framework/BitmapImage.h"

#include <QImage>
#include <QRect>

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
