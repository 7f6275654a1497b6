#include "render/BoxPlot.h"

#include "framework/Arith.h"
#include "framework/NumberText.h"
#include "stats/Summary.h"

#include <numbers>
#include <span>
#include <string_view>

using namespace Core;

namespace
{

// Across a column, in units of its own: the box, the caps of the whiskers
// and the numbers beside the box.
constexpr double BoxHalfWidth = 1;
constexpr double CapHalfWidth = 0.5;
constexpr double LabelOffset = 1.7;
// The columns' slots, ColumnPitch of those units apart and centred on the
// surface; a unit is XScale of the world's.
constexpr double ColumnCentre = (1 + ColumnCount) / 2.0;
constexpr double ColumnPitch = 5.3;
constexpr double XScale = 0.5;
// The common range spans this share of the surface's half height.
constexpr double ValueSpan = 1.6;
// The horizontal figure is the vertical one reflected at this angle.
constexpr double HorizontalAngle = 3 * std::numbers::pi / 4;
// The common range starts empty, beyond every 32-bit value either way, and
// each column with a box widens it.
constexpr double RangeStartHigh = -2147483647.0;
constexpr double RangeStartLow = 2147483647.0;

// The marks and the numbers, with their sizes in points.
constexpr std::string_view OutlierMark = "◯";
constexpr std::int32_t OutlierMarkSize = 4;
constexpr std::string_view MeanMark = "＋";
constexpr std::int32_t MeanMarkSize = 14;
constexpr std::int32_t LabelSize = 10;

} // namespace

void DrawAll(TMyImage2& Plot, const TColumns& Columns, bool Horizontal, bool FenceWhiskers)
{
    double high = RangeStartHigh;
    double low = RangeStartLow;
    for (int col = 1; col <= ColumnCount; ++col)
    {
        if (!HasBox(Columns[col]))
            continue;
        if (Columns[col].PlotHigh > high)
            high = Columns[col].PlotHigh;
        if (Columns[col].PlotLow < low)
            low = Columns[col].PlotLow;
    }
    Plot.Clear();
    for (std::uint8_t col = 1; col <= ColumnCount; ++col)
        if (HasBox(Columns[col]))
            DrawBox(Plot, Columns, col, high, low, Horizontal, FenceWhiskers);
}

void DrawBox(TMyImage2& Plot, const TColumns& Columns, std::uint8_t Col, double High, double Low, bool Horizontal,
             bool FenceWhiskers)
{
    const TSampleColumn& c = Columns[Col];
    const auto& s = c.Summary;

    // X runs across the column (box from -1 to 1), Y is the value itself.
    Plot.ResetView();
    const double y0 = Plot.PixelToWorld(0, 0).Y;
    Plot.ShiftView((Col - ColumnCentre) * ColumnPitch, -FDiv(FAdd(High, Low), 2));
    Plot.ScaleView(XScale, FMul(FDiv(-y0, FSub(High, Low)), ValueSpan));
    if (Horizontal)
        Plot.ReflectView(HorizontalAngle);

    const double lowEnd = FenceWhiskers ? s[spLowWhisker].Value : s[spMin].Value;
    const double highEnd = FenceWhiskers ? s[spHighWhisker].Value : s[spMax].Value;
    Plot.WFrame(-BoxHalfWidth, BoxHalfWidth, s[spQ1].Value, s[spQ3].Value);
    Plot.WLine(-BoxHalfWidth, s[spMedian].Value, BoxHalfWidth, s[spMedian].Value);
    Plot.WLine(-CapHalfWidth, lowEnd, CapHalfWidth, lowEnd);
    Plot.WLine(-CapHalfWidth, highEnd, CapHalfWidth, highEnd);
    Plot.WLine(0, lowEnd, 0, s[spQ1].Value);
    Plot.WLine(0, s[spQ3].Value, 0, highEnd);

    // Text comes after every line: its opaque cell covers the lines beneath.
    if (FenceWhiskers)
    {
        Plot.SetFontSize(OutlierMarkSize);
        // Each side towards the box: where marks overlap, the one nearer the
        // box covers the one beyond it.
        for (const TSampleEntry& outlier : LowOutliers(c))
            Plot.WTextOut(0, outlier.Value, OutlierMark);
        const std::span<const TSampleEntry> high = HighOutliers(c);
        for (auto outlier = high.rbegin(); outlier != high.rend(); ++outlier)
            Plot.WTextOut(0, outlier->Value, OutlierMark);
    }
    Plot.SetFontSize(MeanMarkSize);
    Plot.WTextAligned(0, c.Mean, 0, 0, MeanMark);
    Plot.SetFontSize(LabelSize);
    Plot.WTextAligned(-LabelOffset, c.Mean, 0, 0, FigureNumber(c.Mean));
    for (const TSummaryIndex point : {spMin, spLowWhisker, spQ1, spMedian, spQ3, spHighWhisker, spMax})
    {
        if (!FenceWhiskers && (point == spLowWhisker || point == spHighWhisker))
            continue;
        Plot.WTextAligned(LabelOffset, s[point].Value, 0, 0, FigureNumber(s[point].Value));
    }
}
