#pragma once

#include "core/files/SaveFile.h"
#include "figure/framework/Bitmap.h"

#include <string>

// The bytes of image files, written without a toolkit.

// Part is the rectangle of Image to write (corners in order, on the image).

// An uncompressed 24-bit Windows BMP, rows from the bottom, each padded to
// four bytes, at 96 pixels per inch, handed to Write in pieces.
void EncodeBmp(const TBitmap& Image, const TRect& Part, const Core::TByteSink& Write);

// A PNG of 8-bit RGB, compressed by zlib, handed to Write in pieces. A
// failure of zlib: TFigureError.
void EncodePng(const TBitmap& Image, const TRect& Part, const Core::TByteSink& Write);
