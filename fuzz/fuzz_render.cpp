// Any bytes as a sample file for quartaplot-cli render (the first byte picks
// the method, the orientation, the whiskers and BMP or PNG): import,
// summaries, DrawAll and the save as the save command does it. Errors are
// run-time errors; a figure that was saved must read back as 704 x 614
// pixels equal to the surface's.

#include "FuzzChecks.h"
#include "FuzzSurface.h"
#include "framework/Errors.h"
#include "framework/ImageFile.h"
#include "render/BoxPlot.h"
#include "samples/SampleText.h"
#include "stats/Summary.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    if (Size == 0)
        return 0;
    TMyImage& plot = FuzzSurface();
    static const QTemporaryDir folder; // TMPDIR on a tmpfs keeps the saves fast
    const std::uint8_t settings = Data[0];
    const bool png = settings & 0x80;
    const QString name = folder.filePath(png ? "figure.png" : "figure.bmp");
    QFile::remove(name);
    static TColumns columns;
    columns = TColumns{};
    TCheckedGrid grid;
    try
    {
        LoadColumns(columns,
                    ToShiftJisLines(SplitSampleText(std::string_view(reinterpret_cast<const char*>(Data + 1), Size - 1))),
                    1, grid);
        CalcAllSummaries(columns, static_cast<std::uint8_t>(settings % 6 + 1));
        DrawAll(plot, columns, settings & 0x10, settings & 0x20);
        plot.ResetView();
        const TWorldPoint corner = plot.PixelToWorld(0, 0);
        if (png)
            SaveImageFile(plot.RegionImage(corner.X, -corner.X, -corner.Y, corner.Y), name.toStdString(), "png");
        else
            plot.SaveRegion(corner.X, -corner.X, -corner.Y, corner.Y, name.toStdString());
    }
    catch (const TRunError&)
    {
        if (QFile::exists(name)) // a failed command leaves no file
            std::abort();
        return 0;
    }
    const QImage saved(name);
    if (saved.convertToFormat(QImage::Format_RGB32) != plot.Bitmap().copy(0, 0, 704, 614))
        std::abort();
    return 0;
}
