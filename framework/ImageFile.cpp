/*
 * Picks an image format from a file name's extension, and encodes a bitmap in memory before
 * handing the bytes to SaveFile, so an encoding error leaves the target untouched.
 */
#include "framework/ImageFile.h"

#include "framework/Errors.h"
#include "framework/ImageEncode.h"
#include "framework/SaveFile.h"

#include <cctype>

std::optional<TImageFormat> ImageFormatOf(std::string_view FileName)
{
    const std::size_t dot = FileName.rfind('.');
    // A slash after the last dot means the dot belongs to a directory: "a.b/c" has no extension.
    if (dot == std::string_view::npos || FileName.find('/', dot) != std::string_view::npos)
        return std::nullopt;
    std::string extension(FileName.substr(dot + 1));
    // tolower is undefined for negative values, which a plain char holding a UTF-8 byte can have.
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "bmp")
        return TImageFormat::Bmp;
    if (extension == "png")
        return TImageFormat::Png;
    if (extension == "svg")
        return TImageFormat::Svg;
    if (extension == "pdf")
        return TImageFormat::Pdf;
    return std::nullopt;
}

void SaveImageFile(const TBitmap& Image, const std::string& FileName, TImageFormat Format)
{
    if (Image.Width == 0 || Image.Height == 0)
        throw TFileCreateError(FileName);
    SaveFile(FileName, Format == TImageFormat::Png ? EncodePng(Image) : EncodeBmp(Image));
}
