/*
 * Turns a bitmap into the bytes of a BMP or PNG file, built up in a string in memory. The BMP is
 * laid out by hand through Put, header fields first and then the rows; the PNG goes through
 * libpng, whose write callback appends to the string. Both take pixels as 0xRRGGBB in the low
 * three bytes and drop the top byte.
 */
#include "framework/ImageEncode.h"

#include "framework/Errors.h"

#include <png.h>

namespace
{

// Appends the low Size bytes of Value, least significant first, as BMP stores its numbers: 3780
// (0x0EC4) in 4 bytes becomes C4 0E 00 00.
void Put(std::string& Bytes, std::uint32_t Value, int Size)
{
    for (int i = 0; i < Size; ++i)
        Bytes.push_back(char((Value >> (8 * i)) & 0xFF));
}

} // namespace

std::string EncodeBmp(const TBitmap& Image)
{
    constexpr std::uint32_t HeaderSize = 14 + 40;
    constexpr std::uint32_t PixelsPerMetre = 3780; // 96 per inch
    // Rounds the row up to a multiple of four: 705 pixels take 2115 bytes, stored as 2116; 704
    // take 2112 and need no padding.
    const std::uint32_t rowSize = (std::uint32_t(Image.Width) * 3 + 3) / 4 * 4;
    const std::uint32_t dataSize = rowSize * std::uint32_t(Image.Height);
    std::string bytes;
    bytes.reserve(HeaderSize + dataSize);
    bytes += "BM";
    Put(bytes, HeaderSize + dataSize, 4);
    Put(bytes, 0, 4);
    Put(bytes, HeaderSize, 4);
    Put(bytes, 40, 4); // BITMAPINFOHEADER
    Put(bytes, std::uint32_t(Image.Width), 4);
    Put(bytes, std::uint32_t(Image.Height), 4);
    Put(bytes, 1, 2);  // planes
    Put(bytes, 24, 2); // bits per pixel
    Put(bytes, 0, 4);  // no compression
    Put(bytes, dataSize, 4);
    Put(bytes, PixelsPerMetre, 4);
    Put(bytes, PixelsPerMetre, 4);
    Put(bytes, 0, 4);
    Put(bytes, 0, 4);
    // A positive height in the header means the bottom row comes first.
    for (int y = Image.Height - 1; y >= 0; --y)
    {
        for (int x = 0; x < Image.Width; ++x)
            Put(bytes, Image.At(x, y) & 0xFFFFFF, 3); // blue, green, red
        bytes.append(rowSize - std::uint32_t(Image.Width) * 3, '\0');
    }
    return bytes;
}

std::string EncodePng(const TBitmap& Image)
{
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info)
    {
        // Reached with png null or with only info missing; libpng accepts a null png here.
        png_destroy_write_struct(&png, nullptr);
        throw TRunError("PNG を作成できません");
    }
    // libpng reports its errors by a long jump back here; nothing that
    // needs a destructor is made between here and the end.
    std::vector<png_byte> row(std::size_t(Image.Width) * 3);
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        throw TRunError("PNG を作成できません");
    }
    png_set_write_fn(
        png, &bytes,
        [](png_structp Png, png_bytep Data, png_size_t Length) {
            static_cast<std::string*>(png_get_io_ptr(Png))->append(reinterpret_cast<const char*>(Data), Length);
        },
        nullptr);
    // The size and resolution must be set before png_write_info, which writes them out. A width or
    // height of zero is an error to libpng and ends in the jump above.
    png_set_IHDR(png, info, png_uint_32(Image.Width), png_uint_32(Image.Height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, 3780, 3780, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    for (int y = 0; y < Image.Height; ++y)
    {
        for (int x = 0; x < Image.Width; ++x)
        {
            const TPixelValue pixel = Image.At(x, y);
            row[std::size_t(x) * 3] = png_byte(pixel >> 16);
            row[std::size_t(x) * 3 + 1] = png_byte(pixel >> 8);
            row[std::size_t(x) * 3 + 2] = png_byte(pixel);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}
