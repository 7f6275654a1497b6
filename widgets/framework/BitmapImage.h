#pragma once

#include "figure/framework/Bitmap.h"

#include <QImage>

// A bitmap of the figure as a QImage over the same pixels, not a copy (the
// layouts are the same): use it while the bitmap is unchanged.
inline QImage ImageOf(const TBitmap& Bitmap)
{
    return QImage(reinterpret_cast<const uchar*>(Bitmap.Pixels.data()), Bitmap.Width, Bitmap.Height, Bitmap.Width * 4,
                  QImage::Format_RGB32);
}
