// Any bytes as a sample file for quartaplot-cli render (the first byte picks
// the method, the orientation, the whiskers and BMP or PNG): import,
// summaries, DrawAll and the save as the save command does it. Errors are
// run-time errors; a figure that was saved must read back as 704 x 614
// pixels equal to the surface's.

#include "FuzzChecks.h"
#include "FuzzSurface.h"
#include "core/errors/Errors.h"
#include "core/samples/SampleText.h"
#include "core/stats/Summary.h"
#include "figure/render/BoxPlot.h"

#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

using namespace Core;

namespace
{

// The pixels of a saved figure as 0xFFRRGGBB, read back independently of the
// writers: PNG through libpng's reader, BMP by its documented layout.
std::vector<TPixelValue> ReadBack(const std::string& Name, bool Png, int& Width, int& Height)
{
    std::vector<TPixelValue> pixels;
    if (Png)
    {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, Name.c_str()))
            std::abort();
        image.format = PNG_FORMAT_BGRA;
        Width = int(image.width), Height = int(image.height);
        pixels.resize(std::size_t(Width) * std::size_t(Height));
        if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
            std::abort();
        return pixels;
    }
    std::ifstream file(Name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto number = [&](std::size_t At, int Size) {
        std::uint32_t value = 0;
        for (int i = Size - 1; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(bytes.at(At + std::size_t(i)));
        return value;
    };
    if (bytes.substr(0, 2) != "BM" || number(28, 2) != 24 || number(30, 4) != 0)
        std::abort();
    Width = int(number(18, 4)), Height = int(number(22, 4));
    const std::size_t row = (std::size_t(Width) * 3 + 3) / 4 * 4, start = number(10, 4);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            pixels.push_back(0xFF000000 | number(start + std::size_t(Height - 1 - y) * row + std::size_t(x) * 3, 3));
    return pixels;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    if (Size == 0)
        return 0;
    TMyImage& plot = FuzzSurface();
    static const std::string folder = [] {
        const char* temporary = std::getenv("TMPDIR"); // on a tmpfs, the saves are fast
        std::string pattern = std::string(temporary ? temporary : "/tmp") + "/fuzz-render-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    const std::uint8_t settings = Data[0];
    const bool png = settings & 0x80;
    const std::string name = folder + (png ? "/figure.png" : "/figure.bmp");
    unlink(name.c_str());
    static TColumns columns;
    columns = TColumns{};
    TCheckedGrid grid;
    try
    {
        const TImportReport import = LoadColumns(
            columns, SplitSampleText(std::string_view(reinterpret_cast<const char*>(Data + 1), Size - 1)), {}, grid);
        const auto method = static_cast<std::uint8_t>(settings % MethodCount + 1);
        CalcAllSummaries(columns, method);
        DrawAll(plot, columns, settings & 0x10, settings & 0x20);
        if (settings & 0x40) // the captions, with a column marked as a handout marks it
            DrawCaptions(plot, columns, import.Names, method, settings & 0x10, settings % ColumnCount + 1);
        SaveFigure(plot, name, png ? TImageFormat::Png : TImageFormat::Bmp);
    }
    catch (const TRunError&)
    {
        if (access(name.c_str(), F_OK) == 0) // a failed command leaves no file
            std::abort();
        return 0;
    }
    int width = 0, height = 0;
    const std::vector<TPixelValue> saved = ReadBack(name, png, width, height);
    if (width != 704 || height != 614 || !std::ranges::equal(saved, FigureBitmap(plot).Pixels))
        std::abort();
    return 0;
}
