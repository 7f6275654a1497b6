#include "framework/ImageEncode.h"

#include "framework/Errors.h"

#include <png.h>

#include <algorithm>

using namespace Core;

namespace
{

void Put(std::string& Bytes, std::uint32_t Value, int Size)
{
    for (int i = 0; i < Size; ++i)
        Bytes.push_back(char((Value >> (8 * i)) & 0xFF));
}

} // namespace

void EncodeBmp(const TBitmap& Image, const TRect& Part, const TByteSink& Write)
{
    constexpr std::uint32_t HeaderSize = 14 + 40;
    constexpr std::uint32_t PixelsPerMetre = 3780; // 96 per inch
    const int width = Part.Right - Part.Left, height = Part.Bottom - Part.Top;
    const std::uint32_t rowSize = (std::uint32_t(width) * 3 + 3) / 4 * 4;
    const std::uint32_t dataSize = rowSize * std::uint32_t(height);
    std::string bytes;
    bytes += "BM";
    Put(bytes, HeaderSize + dataSize, 4);
    Put(bytes, 0, 4);
    Put(bytes, HeaderSize, 4);
    Put(bytes, 40, 4); // BITMAPINFOHEADER
    Put(bytes, std::uint32_t(width), 4);
    Put(bytes, std::uint32_t(height), 4);
    Put(bytes, 1, 2);  // planes
    Put(bytes, 24, 2); // bits per pixel
    Put(bytes, 0, 4);  // no compression
    Put(bytes, dataSize, 4);
    Put(bytes, PixelsPerMetre, 4);
    Put(bytes, PixelsPerMetre, 4);
    Put(bytes, 0, 4);
    Put(bytes, 0, 4);
    Write(bytes);
    // Rows from the bottom, blue, green, red, written in place into a block
    // of rows that is handed on and used again: a whole figure's bytes were
    // fresh memory, and on first touch fresh memory cost more than the rest
    // of the saving.
    constexpr std::size_t BlockSize = 64 * 1024;
    const std::size_t rowsPerBlock = std::max<std::size_t>(1, BlockSize / rowSize);
    bytes.assign(rowsPerBlock * rowSize, '\0');
    std::size_t filled = 0;
    for (int y = Part.Bottom - 1; y >= Part.Top; --y)
    {
        char* row = bytes.data() + filled * rowSize;
        for (int x = 0; x < width; ++x)
        {
            const TPixelValue pixel = Image.At(Part.Left + x, y);
            row[3 * x] = char(pixel & 0xFF);
            row[3 * x + 1] = char(pixel >> 8 & 0xFF);
            row[3 * x + 2] = char(pixel >> 16 & 0xFF);
        }
        if (++filled == rowsPerBlock || y == Part.Top)
        {
            Write(std::string_view(bytes.data(), filled * rowSize));
            filled = 0;
        }
    }
}

void EncodePng(const TBitmap& Image, const TRect& Part, const TByteSink& Write)
{
    const int width = Part.Right - Part.Left, height = Part.Bottom - Part.Top;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info)
    {
        png_destroy_write_struct(&png, nullptr);
        throw TRunError("PNG を作成できません");
    }
    // libpng reports its errors by a long jump back here; nothing that
    // needs a destructor is made between here and the end.
    std::vector<png_byte> row(std::size_t(width) * 3);
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        throw TRunError("PNG を作成できません");
    }
    png_set_write_fn(
        png, const_cast<TByteSink*>(&Write),
        [](png_structp Png, png_bytep Data, png_size_t Length) {
            (*static_cast<TByteSink*>(png_get_io_ptr(Png)))(
                std::string_view(reinterpret_cast<const char*>(Data), Length));
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, 3780, 3780, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    for (int y = Part.Top; y < Part.Bottom; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const TPixelValue pixel = Image.At(Part.Left + x, y);
            row[std::size_t(x) * 3] = png_byte(pixel >> 16);
            row[std::size_t(x) * 3 + 1] = png_byte(pixel >> 8);
            row[std::size_t(x) * 3 + 2] = png_byte(pixel);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}
