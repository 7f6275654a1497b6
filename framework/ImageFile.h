#pragma once

#include "framework/Bitmap.h"

#include <optional>
#include <string>
#include <string_view>

enum class TImageFormat
{
    Bmp, // an uncompressed 24-bit Windows BMP
    Png,
    Svg,
    Pdf,
};

// Writes Image to FileName (the file system's bytes) as BMP or PNG, whatever the
// name's extension, with SaveFile: the file is written whole or left as it
// was. An image without pixels, or any failure: TFileCreateError with
// FileName.
void SaveImageFile(const TBitmap& Image, const std::string& FileName, TImageFormat Format);

// The format that a file name's extension names (".bmp", ".png", ".svg",
// ".pdf", in any case), or nothing.
std::optional<TImageFormat> ImageFormatOf(std::string_view FileName);
