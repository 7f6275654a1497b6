/*
 * Draws one box plot per column that has a box, all on one value scale so that they can be
 * compared. A first pass over the columns finds the highest and lowest plot values, then the
 * picture is cleared and each box is drawn in a view of its own built from that range. The columns
 * must already hold their summaries, since nothing is calculated here beyond the view.
 */
#include "render/BoxPlot.h"

#include "framework/Arith.h"
#include "framework/NumberText.h"
#include "stats/Summary.h"

#include <ranges>

namespace
{

// Column numbers less 2.5, times the pitch, put column 1 at -7.95 and column 2 at -2.65 before
// scaling.
constexpr double ColumnCentre = 2.5;
constexpr double ColumnPitch = 5.3;
constexpr double XScale = 0.5;
constexpr double ValueSpan = 1.6;
constexpr double CapHalfWidth = 0.5;
constexpr double LabelOffset = 1.7;
// A mirror along a diagonal swaps the axes, so one set of drawing calls serves both orientations.
constexpr double HorizontalAngle = 2.356194490192345; // 3 pi / 4

std::string Label(double Value) { return FormatFixed(Value, 4, 2); }

} // namespace

void DrawAll(TMyImage2& Plot, const TColumns& Columns, bool Horizontal, bool FenceWhiskers)
{
    double high = -2147483647.0;
    double low = 2147483647.0;
    for (int col = 1; col <= ColumnCount; ++col)
    {
        if (!HasBox(Columns[col]))
            continue;
        if (Columns[col].PlotHigh > high)
            high = Columns[col].PlotHigh;
        if (Columns[col].PlotLow < low)
            low = Columns[col].PlotLow;
    }
    // Cleared even when no column has a box, so that no earlier figure stays.
    Plot.Clear();
    for (std::uint8_t col = 1; col <= ColumnCount; ++col)
        if (HasBox(Columns[col]))
            DrawBox(Plot, Columns, col, high, low, Horizontal, FenceWhiskers);
}

void DrawBox(TMyImage2& Plot, const TColumns& Columns, std::uint8_t Col, double High, double Low,
             bool Horizontal, bool FenceWhiskers)
{
    const TSampleColumn& c = Columns[Col];
    const auto& s = c.Summary;

    // X runs across the column (box from -1 to 1), Y is the value itself.
    Plot.ResetView();
    // Read before the shift and the scale change what a pixel means. With y0 = -10, High = 30 and
    // Low = 10, the shift is -20 and the scale 10 / 20 * 1.6 = 0.8, so the two extremes land at 8
    // and -8.
    const double y0 = Plot.PixelToWorld(0, 0).Y;
    Plot.ShiftView((Col - ColumnCentre) * ColumnPitch, -FDiv(FAdd(High, Low), 2));
    Plot.ScaleView(XScale, FMul(FDiv(-y0, FSub(High, Low)), ValueSpan));
    if (Horizontal)
        Plot.ReflectView(HorizontalAngle);

    const double lowEnd = FenceWhiskers ? s[spLowWhisker].Value : s[spMin].Value;
    const double highEnd = FenceWhiskers ? s[spHighWhisker].Value : s[spMax].Value;
    Plot.WFrame(-1, 1, s[spQ1].Value, s[spQ3].Value);
    Plot.WLine(-1, s[spMedian].Value, 1, s[spMedian].Value);
    Plot.WLine(-CapHalfWidth, lowEnd, CapHalfWidth, lowEnd);
    Plot.WLine(-CapHalfWidth, highEnd, CapHalfWidth, highEnd);
    Plot.WLine(0, lowEnd, 0, s[spQ1].Value);
    Plot.WLine(0, s[spQ3].Value, 0, highEnd);

    // Text comes after every line: its opaque cell covers the lines beneath.
    if (FenceWhiskers)
    {
        const std::string_view mark = "◯";
        Plot.SetFontSize(4);
        // Each side towards the box: where marks overlap, the one nearer the
        // box covers the one beyond it.
        for (const TSampleEntry& outlier : LowOutliers(c))
            Plot.WTextOut(0, outlier.Value, mark);
        for (const TSampleEntry& outlier : HighOutliers(c) | std::views::reverse)
            Plot.WTextOut(0, outlier.Value, mark);
    }
    Plot.SetFontSize(14);
    Plot.WTextAligned(0, c.Mean, 0, 0, "＋");
    Plot.SetFontSize(10);
    Plot.WTextAligned(-LabelOffset, c.Mean, 0, 0, Label(c.Mean));
    // Where labels overlap the later one covers the earlier, so this order decides which stays
    // readable.
    for (const TSummaryIndex point : {spMin, spLowWhisker, spQ1, spMedian, spQ3, spHighWhisker, spMax})
    {
        // These two values have no line in the figure when the whiskers run to the extremes.
        if (!FenceWhiskers && (point == spLowWhisker || point == spHighWhisker))
            continue;
        Plot.WTextAligned(LabelOffset, s[point].Value, 0, 0, Label(s[point].Value));
    }
}
