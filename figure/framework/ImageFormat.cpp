/*
 * Ties each image format to its extension, its label for the save dialog and the function that
 * writes it, all in the rows of one table that the lookups below search from the top. Bitmap
 * formats go through Raster, which hands pixels to the encoder it was instantiated with; the
 * vector formats build the whole file as a string and pass it to Write in one piece. A build
 * without the PDF row neither recognises that extension nor finds that type.
 */
#include "figure/framework/ImageFormat.h"

#include "core/errors/Errors.h"
#include "figure/framework/Canvas.h"
#include "figure/framework/ImageEncode.h"
#include "figure/framework/PdfFile.h"
#include "figure/framework/VectorFile.h"

#include <string>

namespace
{

// The pixels of Area through Encoder: the common case, the whole figure,
// straight from the bitmap; a mirrored region or one beyond the bitmap
// from a copy.
template <void (*Encoder)(const TBitmap&, const TRect&, const Core::TByteSink&)>
void Raster(const TCanvas& Canvas, const TRect& Area, const Core::TByteSink& Write)
{
    const TRect& r = Area;
    const TBitmap& bitmap = Canvas.Drawing();
    // Right and Bottom are exclusive, so the last pixel tested is one less: a region 0 to 800
    // needs column 799. An empty or mirrored region fails the first comparisons and takes the
    // copy.
    if (r.Left < r.Right && r.Top < r.Bottom && bitmap.Valid(r.Left, r.Top) && bitmap.Valid(r.Right - 1, r.Bottom - 1))
        return Encoder(bitmap, r, Write);
    const TBitmap copy = Canvas.CopyRect(r);
    Encoder(copy, TRect{0, 0, copy.Width, copy.Height}, Write);
}

const TImageType Types[] = {
    {TImageFormat::Bmp, "bmp", {"ビットマップ", "Bitmap"}, Raster<EncodeBmp>},
    {TImageFormat::Png, "png", {"PNG", "PNG"}, Raster<EncodePng>},
    {TImageFormat::Svg,
     "svg",
     {"SVG", "SVG"},
     [](const TCanvas& Canvas, const TRect& Area, const Core::TByteSink& Write) { Write(EncodeSvg(Canvas, Area)); }},
#ifndef __EMSCRIPTEN__ // the browser's print makes the page's PDF
    {TImageFormat::Pdf,
     "pdf",
     {"PDF", "PDF"},
     [](const TCanvas& Canvas, const TRect& Area, const Core::TByteSink& Write) { Write(EncodePdf(Canvas, Area)); }},
#endif
};

} // namespace

std::span<const TImageType> ImageTypes() { return Types; }

// Throws TRangeError for a format without a row, as Pdf is under Emscripten.
const TImageType& ImageTypeOf(TImageFormat Format)
{
    for (const TImageType& type : Types)
        if (type.Format == Format)
            return type;
    throw Core::TRangeError();
}

std::optional<TImageFormat> ImageFormatOf(std::string_view FileName)
{
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    // Cutting the directories off first stops a dot in "out.d/figure" from being taken for an
    // extension.
    const std::string_view base = FileName.substr(FileName.rfind('/') + 1);
    const std::size_t dot = base.rfind('.');
    if (dot == std::string_view::npos)
        return std::nullopt;
    std::string extension(base.substr(dot + 1));
    // Only ASCII letters are folded, whatever the locale: "plot.PNG" yields "png", which the table
    // holds in lower case.
    for (char& c : extension)
        c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (const TImageType& type : Types)
        if (extension == type.Extension)
            return type.Format;
    return std::nullopt;
}
