#include "figure/framework/ImageEncode.h"

#include "core/errors/Errors.h"
#include "core/files/LoadedLibrary.h"
#include "figure/framework/FigureError.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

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

namespace
{

#define QUARTAPLOT_ZLIB_FUNCTIONS(F) \
    F(deflateInit2_)                 \
    F(deflate)                       \
    F(deflateEnd)                    \
    F(crc32)

QUARTAPLOT_LOADED_LIBRARY(
    TZlib, Zlib, "libz.so.1",
    [](const std::string& Detail) { throw TFigureError(TFigureFailure::PngCreate, {}, Detail); },
    QUARTAPLOT_ZLIB_FUNCTIONS)

void PutBigEndian(std::string& Bytes, std::uint32_t Value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        Bytes.push_back(char((Value >> shift) & 0xFF));
}

// A chunk: the length of Data, Type, Data and the CRC of type and data.
void WriteChunk(const TByteSink& Write, std::string_view Type, std::string_view Data)
{
    std::string chunk;
    PutBigEndian(chunk, std::uint32_t(Data.size()));
    chunk.append(Type).append(Data);
    const auto* bytes = reinterpret_cast<const Bytef*>(chunk.data() + 4);
    PutBigEndian(chunk, std::uint32_t(Zlib().crc32(0, bytes, uInt(chunk.size() - 4))));
    Write(chunk);
}

// The filters a row of PNG data may be written with.
enum TFilter : std::uint8_t
{
    FilterNone,
    FilterSub,
    FilterUp,
    FilterAverage,
    FilterPaeth
};

// What the choice of a filter minimises: each filtered byte's distance
// from zero, a byte of 128 or more counting as negative.
inline std::size_t Cost(std::uint8_t Byte) { return Byte < 128 ? Byte : 256 - Byte; }

// Row filtered into Out (its type byte first) with the predictor of
// Filter, a function of the bytes left, up and up-left of each byte; Prior
// is the row above, zeros above the first. Returns the cost of the filtered
// bytes, or a cost above Limit as soon as it is reached.
template <class TPredictor>
std::size_t FilterRow(TFilter Filter, TPredictor Predict, const std::uint8_t* Row, const std::uint8_t* Prior,
                      std::size_t Bytes, std::uint8_t* Out, std::size_t Limit)
{
    constexpr std::size_t Bpp = 3, Block = 256;
    Out[0] = Filter;
    std::uint8_t* out = Out + 1;
    std::size_t cost = 0;
    for (std::size_t i = 0; i < std::min(Bpp, Bytes); ++i) // nothing to their left
    {
        out[i] = std::uint8_t(Row[i] - Predict(0, Prior[i], 0));
        cost += Cost(out[i]);
    }
    for (std::size_t start = Bpp; start < Bytes && cost <= Limit; start += Block)
        for (std::size_t i = start; i < std::min(start + Block, Bytes); ++i)
        {
            out[i] = std::uint8_t(Row[i] - Predict(Row[i - Bpp], Prior[i], Prior[i - Bpp]));
            cost += Cost(out[i]);
        }
    return cost;
}

// Row filtered by Filter into Out, as above.
std::size_t FilterRow(TFilter Filter, const std::uint8_t* Row, const std::uint8_t* Prior, std::size_t Bytes,
                      std::uint8_t* Out, std::size_t Limit)
{
    switch (Filter)
    {
    case FilterNone:
        return FilterRow(
            Filter, [](int, int, int) { return 0; }, Row, Prior, Bytes, Out, Limit);
    case FilterSub:
        return FilterRow(
            Filter, [](int Left, int, int) { return Left; }, Row, Prior, Bytes, Out, Limit);
    case FilterUp:
        return FilterRow(
            Filter, [](int, int Up, int) { return Up; }, Row, Prior, Bytes, Out, Limit);
    case FilterAverage:
        return FilterRow(
            Filter, [](int Left, int Up, int) { return (Left + Up) / 2; }, Row, Prior, Bytes, Out, Limit);
    case FilterPaeth:
        return FilterRow(
            Filter,
            [](int Left, int Up, int UpLeft) {
                const int p = Up - UpLeft, q = Left - UpLeft;
                const int pa = std::abs(p), pb = std::abs(q), pc = std::abs(p + q);
                return pa <= pb && pa <= pc ? Left : pb <= pc ? Up : UpLeft;
            },
            Row, Prior, Bytes, Out, Limit);
    }
    throw TRangeError();
}

// The deflate stream of the filtered rows, in IDAT chunks of 8 KiB.
class TIdatWriter
{
public:
    TIdatWriter(const TByteSink& Write, std::size_t ImageSize, bool Filtered) : Write(Write), ImageSize(ImageSize)
    {
        // A small image gets a smaller window, which changes the stream.
        int windowBits = 15;
        if (ImageSize <= 16384)
            for (unsigned half = 1U << (windowBits - 1); ImageSize + 262 <= half; half >>= 1)
                --windowBits;
        if (Zlib().deflateInit2_(&Stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8,
                                 Filtered ? Z_FILTERED : Z_DEFAULT_STRATEGY, ZLIB_VERSION, int(sizeof Stream)) != Z_OK)
            throw TFigureError(TFigureFailure::PngCreate);
        Stream.next_out = Output;
        Stream.avail_out = sizeof Output;
    }
    ~TIdatWriter() { Zlib().deflateEnd(&Stream); }
    TIdatWriter(const TIdatWriter&) = delete;
    TIdatWriter& operator=(const TIdatWriter&) = delete;

    void Add(const std::uint8_t* Bytes, std::size_t Size)
    {
        Stream.next_in = const_cast<Bytef*>(Bytes);
        Stream.avail_in = uInt(Size);
        while (Stream.avail_in > 0)
        {
            if (Zlib().deflate(&Stream, Z_NO_FLUSH) != Z_OK)
                throw TFigureError(TFigureFailure::PngCreate);
            if (Stream.avail_out == 0)
                WriteOutput();
        }
    }

    void Finish()
    {
        int result = Z_OK;
        while (result == Z_OK)
        {
            result = Zlib().deflate(&Stream, Z_FINISH);
            if (result != Z_OK && result != Z_STREAM_END)
                throw TFigureError(TFigureFailure::PngCreate);
            if (Stream.avail_out == 0 || result == Z_STREAM_END)
                WriteOutput();
        }
    }

private:
    void WriteOutput()
    {
        const std::size_t size = sizeof Output - Stream.avail_out;
        if (First && ImageSize <= 16384)
            NarrowWindow();
        First = false;
        if (size > 0)
            WriteChunk(Write, "IDAT", std::string_view(reinterpret_cast<const char*>(Output), size));
        Stream.next_out = Output;
        Stream.avail_out = sizeof Output;
    }

    // The window size in the stream's header down to the smallest that
    // holds the image, its check bits made good.
    void NarrowWindow()
    {
        unsigned cmf = Output[0];
        if ((cmf & 0x0F) != 8 || (cmf & 0xF0) > 0x70)
            return;
        unsigned info = cmf >> 4, half = 1U << (info + 7);
        if (ImageSize > half)
            return;
        do
        {
            half >>= 1;
            --info;
        } while (info > 0 && ImageSize <= half);
        cmf = (cmf & 0x0F) | (info << 4);
        Output[0] = std::uint8_t(cmf);
        unsigned flags = Output[1] & 0xE0;
        flags += 0x1F - ((cmf << 8) + flags) % 0x1F;
        Output[1] = std::uint8_t(flags);
    }

    const TByteSink& Write;
    std::size_t ImageSize;
    z_stream Stream{};
    std::uint8_t Output[8192];
    bool First = true;
};

} // namespace

// The bytes libpng 1.6 writes for this image with its default settings,
// which the figure's PNG files always were: its choice of filter per row
// (the least cost of the filters allowed, the first of equals), zlib's
// default level with the filtered strategy, IDAT chunks of 8 KiB. libpng's
// search took two thirds of a PNG's drawing time.
void EncodePng(const TBitmap& Image, const TRect& Part, const TByteSink& Write)
{
    const int width = Part.Right - Part.Left, height = Part.Bottom - Part.Top;
    const std::size_t rowBytes = std::size_t(width) * 3;

    std::string header("\x89PNG\r\n\x1A\n", 8);
    Write(header);
    std::string ihdr;
    PutBigEndian(ihdr, std::uint32_t(width));
    PutBigEndian(ihdr, std::uint32_t(height));
    ihdr += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, adaptive filters, no interlace
    WriteChunk(Write, "IHDR", ihdr);
    std::string phys;
    PutBigEndian(phys, 3780); // pixels per metre: 96 per inch
    PutBigEndian(phys, 3780);
    phys += '\x01';
    WriteChunk(Write, "pHYs", phys);

    // The filters that look left need two pixels a row, those that look up
    // two rows; with none of them left, no filter.
    std::vector<TFilter> filters{FilterNone};
    if (width > 1)
        filters.push_back(FilterSub);
    if (height > 1)
        filters.push_back(FilterUp);
    if (width > 1 && height > 1)
        filters.insert(filters.end(), {FilterAverage, FilterPaeth});

    TIdatWriter idat(Write, (rowBytes + 1) * std::size_t(height), filters.size() > 1);
    std::vector<std::uint8_t> row(rowBytes), prior(rowBytes, 0), best(rowBytes + 1), trial(rowBytes + 1);
    for (int y = Part.Top; y < Part.Bottom; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const TPixelValue pixel = Image.At(Part.Left + x, y);
            row[std::size_t(x) * 3] = std::uint8_t(pixel >> 16);
            row[std::size_t(x) * 3 + 1] = std::uint8_t(pixel >> 8);
            row[std::size_t(x) * 3 + 2] = std::uint8_t(pixel);
        }
        if (filters.size() > 1 && std::equal(row.begin(), row.end(), prior.begin()))
        {
            // The row above again, as most rows of a figure are: up makes
            // it zeros, and only a row of zeros is as cheap unfiltered.
            const bool zeros = std::all_of(row.begin(), row.end(), [](std::uint8_t Byte) { return Byte == 0; });
            best[0] = zeros ? FilterNone : FilterUp;
            std::fill(best.begin() + 1, best.end(), 0);
        }
        else
        {
            std::size_t least = FilterRow(filters[0], row.data(), prior.data(), rowBytes, best.data(), SIZE_MAX);
            for (std::size_t f = 1; f < filters.size(); ++f)
                if (const std::size_t cost =
                        FilterRow(filters[f], row.data(), prior.data(), rowBytes, trial.data(), least);
                    cost < least)
                {
                    least = cost;
                    best.swap(trial);
                }
        }
        idat.Add(best.data(), best.size());
        prior.swap(row);
    }
    idat.Finish();
    WriteChunk(Write, "IEND", {});
}
