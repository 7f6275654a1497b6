#pragma once

#include "framework/Bitmap.h"

#include <string>

enum class TImageFormat
{
    Bmp, // an uncompressed 24-bit Windows BMP
    Png,
};

// Writes Image to FileName (the file system's bytes) in Format, whatever the
// name's extension, with SaveFile: the file is written whole or left as it
// was. An image without pixels, or any failure: TFileCreateError with
// FileName.
void SaveImageFile(const TBitmap& Image, const std::string& FileName, TImageFormat Format);
