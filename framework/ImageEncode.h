#pragma once

#include "framework/Bitmap.h"

#include <string>

// The bytes of image files, written without a toolkit.

// Part is the rectangle of Image to write (corners in order, on the image).

// An uncompressed 24-bit Windows BMP, rows from the bottom, each padded to
// four bytes, at 96 pixels per inch.
std::string EncodeBmp(const TBitmap& Image, const TRect& Part);

// A PNG of 8-bit RGB, through libpng. A failure of libpng: TRunError.
std::string EncodePng(const TBitmap& Image, const TRect& Part);
