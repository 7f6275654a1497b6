#include "figure/render/BoxPlot.h"

#include "core/numbers/Arith.h"
#include "core/numbers/NumberText.h"
#include "core/stats/Summary.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
// Pixels between a column's name and its furthest mark, and the right edge
// of the method's name, within the figure's 704 columns.
constexpr int CaptionGap = 8;
constexpr int FigureCaptionRight = 700;
// A number moved further than this many pixels from its value is joined to
// the box by a leader line; nearer, it still reads as its value's.
constexpr int LeaderAfter = 3;

// One number beside a box: where its value puts it, along the value axis in
// pixels (At), how far it reaches along that axis each way, and where it is
// drawn (Placed).
struct TLabel
{
    double Value;
    std::string Text;
    int At;
    int HalfExtent;
    int Placed;
};

// Moves apart the labels (ordered by At) that would come closer than Gap
// pixels, each group of such ones as little as it can: its labels stacked
// Gap apart, centred on where their values put them, and merged with the
// next group until none come too close. Labels clear of the others stay
// where they are.
void SeparateLabels(std::vector<TLabel>& Labels, int Gap)
{
    struct TGroup
    {
        std::size_t First, Last; // labels
        double Start;            // where the first label's near edge goes
    };
    const auto size = [&](const TGroup& Group) {
        int pixels = 0;
        for (std::size_t i = Group.First; i <= Group.Last; ++i)
            pixels += 2 * Labels[i].HalfExtent + Gap;
        return pixels - Gap;
    };
    const auto wanted = [&](const TGroup& Group) { // the start that centres the group on its values
        double shift = 0;
        int offset = 0;
        for (std::size_t i = Group.First; i <= Group.Last; ++i)
        {
            shift += Labels[i].At - Labels[i].HalfExtent - offset;
            offset += 2 * Labels[i].HalfExtent + Gap;
        }
        return shift / double(Group.Last - Group.First + 1);
    };
    std::vector<TGroup> groups;
    for (std::size_t i = 0; i < Labels.size(); ++i)
    {
        groups.push_back({i, i, double(Labels[i].At - Labels[i].HalfExtent)});
        while (groups.size() > 1)
        {
            TGroup& last = groups.back();
            const TGroup& before = groups[groups.size() - 2];
            if (before.Start + size(before) + Gap <= last.Start)
                break;
            const std::size_t end = last.Last;
            groups.pop_back();
            groups.back().Last = end;
            groups.back().Start = wanted(groups.back());
        }
    }
    for (const TGroup& group : groups)
    {
        if (group.First == group.Last)
            continue; // alone: where its value puts it
        double edge = std::round(group.Start);
        for (std::size_t i = group.First; i <= group.Last; ++i)
        {
            Labels[i].Placed = int(edge) + Labels[i].HalfExtent;
            edge += 2 * Labels[i].HalfExtent + Gap;
        }
    }
}

} // namespace

namespace
{

// The common range of the columns with a box: High and Low.
std::pair<double, double> CommonRange(const TColumns& Columns)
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
    return {high, low};
}

// The view of column Col: X runs across the column (box from -1 to 1), Y is
// the value itself.
void ColumnView(TMyImage2& Plot, int Col, double High, double Low, bool Horizontal)
{
    Plot.ResetView();
    const double y0 = Plot.PixelToWorld(0, 0).Y;
    Plot.ShiftView((Col - ColumnCentre) * ColumnPitch, -FDiv(FAdd(High, Low), 2));
    Plot.ScaleView(XScale, FMul(FDiv(-y0, FSub(High, Low)), ValueSpan));
    if (Horizontal)
        Plot.ReflectView(HorizontalAngle);
}

} // namespace

void DrawAll(TMyImage2& Plot, const TColumns& Columns, bool Horizontal, bool FenceWhiskers)
{
    const auto [high, low] = CommonRange(Columns);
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

    ColumnView(Plot, Col, High, Low, Horizontal);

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
    Plot.WTextAligned(-LabelOffset, c.Mean, 0, 0, FigureNumber(c.Sum, c.Total));

    // The numbers beside the box, each at its value; where two would
    // overlap (their opaque cells would), they are moved apart along the
    // value axis, with a leader line from the box to each one moved far.
    // Equal numbers at one place are one.
    TCanvas& canvas = Plot.Canvas();
    const auto along = [&](TPixel P) { return Horizontal ? P.X : P.Y; };
    std::vector<TLabel> labels;
    for (const TSummaryIndex point : {spMin, spLowWhisker, spQ1, spMedian, spQ3, spHighWhisker, spMax})
    {
        if (!FenceWhiskers && (point == spLowWhisker || point == spHighWhisker))
            continue;
        std::string text = FigureNumber(s[point].Exact);
        const int at = along(Plot.WorldToPixel(LabelOffset, s[point].Value));
        if (std::any_of(labels.begin(), labels.end(),
                        [&](const TLabel& Label) { return Label.At == at && Label.Text == text; }))
            continue;
        const int extent = Horizontal ? canvas.TextWidth(text) : canvas.TextHeight(text);
        labels.push_back({s[point].Value, std::move(text), at, extent / 2, at});
    }
    std::stable_sort(labels.begin(), labels.end(), [](const TLabel& A, const TLabel& B) { return A.At < B.At; });
    // Side by side, numbers need a space between them; one above another,
    // their lines' leading keeps them apart.
    SeparateLabels(labels, Horizontal ? canvas.TextWidth(" ") : 0);
    for (const TLabel& label : labels)
    {
        if (label.Placed == label.At)
        {
            Plot.WTextAligned(LabelOffset, label.Value, 0, 0, label.Text);
            continue;
        }
        // Placed as WTextAligned centres a text, moved along the axis.
        TPixel centre = Plot.WorldToPixel(LabelOffset, label.Value);
        (Horizontal ? centre.X : centre.Y) = label.Placed;
        const int w = canvas.TextWidth(label.Text), h = canvas.TextHeight(label.Text);
        canvas.TextOut(centre.X - w / 2, centre.Y - h / 2, label.Text);
        if (std::abs(label.Placed - label.At) <= LeaderAfter)
            continue;
        // The leader: from the box's edge at the value to the label's near
        // side.
        const TPixel edge = Plot.WorldToPixel(BoxHalfWidth, label.Value);
        TPixel near = centre;
        int& across = Horizontal ? near.Y : near.X;
        const int reach = (Horizontal ? h : w) / 2 + 1;
        across += (Horizontal ? edge.Y : edge.X) < across ? -reach : reach;
        canvas.MoveTo(edge.X, edge.Y);
        canvas.LineTo(near.X, near.Y);
    }
}

void DrawCaptions(TMyImage2& Plot, const TColumns& Columns, const TColumnNames& Names, std::uint8_t Method,
                  bool Horizontal, int Marked)
{
    const auto [high, low] = CommonRange(Columns);
    TCanvas& canvas = Plot.Canvas();
    Plot.SetFontSize(LabelSize);
    for (int col = 1; col <= ColumnCount; ++col)
    {
        if (!HasBox(Columns[col]))
            continue;
        const std::string name = (col == Marked ? "▲ " : "") + Names[col].value_or(std::to_string(col) + "列目");
        ColumnView(Plot, col, high, low, Horizontal);
        // Beyond the end of the whisker or outlier furthest down (or left).
        const TPixel a = Plot.WorldToPixel(0, Columns[col].PlotLow), b = Plot.WorldToPixel(0, Columns[col].PlotHigh);
        const int w = canvas.TextWidth(name), h = canvas.TextHeight(name);
        if (Horizontal)
            canvas.TextOut(std::min(a.X, b.X) - w - CaptionGap, a.Y - h / 2, name);
        else
            canvas.TextOut(a.X - w / 2, std::max(a.Y, b.Y) + CaptionGap, name);
    }
    const std::string method = "方式" + std::to_string(Method);
    canvas.TextOut(FigureCaptionRight - canvas.TextWidth(method), CaptionGap, method);
    Plot.ResetView();
}

void DrawWorkedExampleFigure(TMyImage2& Plot, const TColumns& Columns, const TColumnNames& Names, std::uint8_t Method,
                             bool Horizontal, bool FenceWhiskers, int Col)
{
    const auto columns = std::make_unique<TColumns>(Columns); // 74 KiB: kept off the stack
    CalcAllSummaries(*columns, Method);
    DrawAll(Plot, *columns, Horizontal, FenceWhiskers);
    DrawCaptions(Plot, *columns, Names, Method, Horizontal, Col);
}
