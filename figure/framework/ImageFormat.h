#pragma once

#include "core/files/SaveFile.h"
#include "core/text/Language.h"
#include "figure/framework/Bitmap.h"

#include <optional>
#include <span>
#include <string_view>

class TCanvas;

// The image file types of the figure, one row each of the table in
// ImageFormat.cpp: a type more is a row more there (and its encoder).
enum class TImageFormat
{
    Bmp, // an uncompressed 24-bit Windows BMP
    Png,
    Svg,
    Pdf,
};

struct TImageType
{
    TImageFormat Format;
    const char* Extension;                // lower case, without the dot
    Core::TByLanguage<const char*> Label; // the save dialog's name of its filter
    // Writes Area of Canvas (corners in order, on the canvas): its pixels,
    // or what was drawn, to be drawn again.
    void (*Encode)(const TCanvas& Canvas, const TRect& Area, const Core::TByteSink& Write);
};

// Every type, the save dialog's order.
std::span<const TImageType> ImageTypes();
const TImageType& ImageTypeOf(TImageFormat Format);

// The format that a file name's extension names (".bmp", ".png", ".svg",
// ".pdf", in any case), or nothing.
std::optional<TImageFormat> ImageFormatOf(std::string_view FileName);
