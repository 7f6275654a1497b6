/*
 * Builds the lines of text that set the methods side by side for each column: five points of the
 * box under every method, with their differences from method 1. Each column is first turned into
 * strings, then the widest value and difference over all columns fix one cell width, and only then
 * are the lines laid out. Each method's row also carries its column, its method and where its
 * differences stand in the text.
 */
#include "reports/ComparisonText.h"

#include "reports/ReportText.h"

#include "core/numbers/Arith.h"
#include "core/numbers/NumberText.h"
#include "core/stats/Methods.h"
#include "core/stats/Summary.h"
#include "core/text/TextCodec.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace Core;

namespace
{

// From left to right as the figure lays them out.
constexpr TSummaryIndex Points[] = {spLowWhisker, spQ1, spMedian, spQ3, spHighWhisker};
// Must equal the number of entries in Points, whose order the captions below follow as well.
constexpr int PointCount = 5;

struct TComparisonWords
{
    // "Q1" reads as "01" in the Gothic font's bitmaps at this size.
    std::array<const char*, PointCount> Captions;
    const char* Column; // its number
    const char* NoData;
    const char* NoBox;
    const char* Heading; // N, mean, min, max
    const char* Row;     // mark, method
    std::array<const char*, 3> Intro;
    const char* Close;
};

// The order of the languages must be that of LanguageIndex, which picks the entry.
const TByLanguage<TComparisonWords> Words{{
    {{"ひげ下端", "第1四分位数", "中央値", "第3四分位数", "ひげ上端"},
     "  %1列目%2　",
     "データなし",
     "箱なし（異なる値が 4 つ未満）",
     "N = %1　平均 %2　最小 %3　最大 %4",
     "  %1 方式%2",
     {"  6方式の比較", "  ●：選択中の方式　( )：方式1との差　行をクリック：計算の手順",
      "  ひげ下端・ひげ上端：外れ値の境界の内側で最も端にある値"},
     "  　　　　　　［閉じる］"},
    {{"low whisker", "lower quartile", "median", "upper quartile", "high whisker"},
     "  Column %1%2   ",
     "no data",
     "no box (fewer than 4 distinct values)",
     "N = %1   mean %2   min %3   max %4",
     "  %1 Method %2",
     {"  The six methods compared",
      "  ●: the method in use   ( ): difference from method 1   click a row: its worked example",
      "  low and high whisker: the most extreme values within the fences for outliers"},
     "              [Close]"},
}};

// Layout counts cells on the screen, not bytes: 中央値 alone takes nine bytes in UTF-8.
int Width(const std::string& Text) { return int(DisplayWidth(Text)); }

// Appends Text so that it ends at column End, at least one space after what
// the line holds.
void PutEndingAt(std::string& Line, const std::string& Text, int End)
{
    // With End 30 and 18 cells filled, a text of 5 gets 7 spaces. A text of 14 would need -2, gets
    // 1 and ends at 33; the next call pads from there and so catches up where there is room.
    Line += std::string(std::size_t(std::max(1, End - Width(Line) - Width(Text))), ' ') + Text;
}

// The difference of two numbers as the screen shows them, so that it can be
// checked by reading the two; none where they read the same.
std::string Difference(const std::string& Value, const std::string& First)
{
    if (Value == First)
        return {};
    // Works on the numerals shown, not on the exact values, whose difference could disagree with
    // the rounded figures. For 12.5 against 13 the result is below zero, so the sign is written
    // apart and 0.5 is formatted.
    const TDecimal difference = TDecimal(DecimalOfNumeral(Value)) - TDecimal(DecimalOfNumeral(First));
    const bool less = difference < TDecimal();
    return std::string("(") + (less ? '-' : '+') + FigureNumber(less ? TDecimal() - difference : difference) + ")";
}

// Both tables are indexed by method number from 1. Values stays empty for a column without a box,
// and the layout relies on that; Differences of method 1 is empty in every case.
struct TColumnText
{
    std::string Heading;
    TByMethod<std::array<std::string, PointCount>> Values;
    TByMethod<std::array<std::string, PointCount>> Differences; // from method 1
};

TColumnText ColumnText(const TSampleColumn& Column, int Col, const std::optional<std::string>& Name,
                       const TComparisonWords& Words, TLanguage Language)
{
    TColumnText text;
    const std::string name = Fill(Words.Column, {std::to_string(Col), ColumnName(Name, Language)});
    if (Column.DistinctCount == 0)
    {
        text.Heading = name + Words.NoData;
        return text;
    }
    if (!HasBox(Column))
    {
        text.Heading = name + Words.NoBox;
        return text;
    }
    // Outlives the loop because the heading is made from the last method's summary.
    TSampleColumn summary{};
    for (std::uint8_t method = 1; method <= MethodCount; ++method)
    {
        // Each method starts from a fresh copy, so nothing of the method before it carries over
        // and the caller's column stays as it is.
        summary = Column;
        CalcSummary(summary, method);
        for (int p = 0; p < PointCount; ++p)
            text.Values[method][p] = FigureNumber(summary.Summary[Points[p]].Exact);
    }
    // N, the mean and the extremes are the same under every method.
    text.Heading = name + Fill(Words.Heading, {std::to_string(summary.Total), FigureNumber(summary.Sum, summary.Total),
                                               FigureNumber(summary.Summary[spMin].Exact),
                                               FigureNumber(summary.Summary[spMax].Exact)});
    for (int method = 2; method <= MethodCount; ++method)
        for (int p = 0; p < PointCount; ++p)
            text.Differences[method][p] = Difference(text.Values[method][p], text.Values[1][p]);
    return text;
}

} // namespace

std::vector<TComparisonLine> ComparisonLines(const TColumns& Columns, const TColumnNames& Names, std::uint8_t Method,
                                             TLanguage Language)
{
    const TComparisonWords& words = Words[LanguageIndex(Language)];
    std::vector<TColumnText> columns;
    int valueWidth = 0, differenceWidth = 0;
    // All columns are measured before any line is made, so that the cells line up from one
    // column's block to the next. Empty strings add no width.
    for (int col = 1; col <= ColumnCount; ++col)
    {
        columns.push_back(ColumnText(Columns[col], col, Names[std::size_t(col)], words, Language));
        for (int method = 1; method <= MethodCount; ++method)
            for (int p = 0; p < PointCount; ++p)
            {
                valueWidth = std::max(valueWidth, Width(columns.back().Values[method][p]));
                differenceWidth = std::max(differenceWidth, Width(columns.back().Differences[method][p]));
            }
    }

    // Every cell: a gap, the value, and its difference after one space. A
    // caption wider than the values reaches into the gap before it.
    const auto label = [&](bool Current, int Method) {
        return Fill(words.Row, {Current ? "●" : "　", std::to_string(Method)});
    };
    // One label stands for all, which holds as long as the blank mark is as wide as the filled one
    // and method numbers have one digit.
    const int labelWidth = Width(label(true, 1));
    const int cellWidth = 3 + valueWidth + (differenceWidth > 0 ? 1 + differenceWidth : 0);
    // The end of the value, not of the cell, so captions and values share a right edge. With a
    // label of 12, values of 6 and differences of 7, a cell is 17 wide and the values end at 21,
    // 38 and so on.
    const auto valueEnd = [&](int p) { return labelWidth + p * cellWidth + 3 + valueWidth; };

    std::vector<TComparisonLine> lines;
    const auto add = [&](const std::string& Text) { lines.push_back(TComparisonLine{Text, {}, false}); };
    add({});
    for (const char* line : words.Intro)
        add(line);
    for (int col = 1; col <= ColumnCount; ++col)
    {
        const TColumnText& column = columns[std::size_t(col) - 1];
        add({});
        add(column.Heading);
        // No value under method 1 means no box: the heading already says why, and there are no
        // rows to show.
        if (column.Values[1][0].empty())
            continue;
        TComparisonLine captions;
        for (int p = 0; p < PointCount; ++p)
            PutEndingAt(captions.Text, words.Captions[std::size_t(p)], valueEnd(p));
        lines.push_back(captions);
        for (int method = 1; method <= MethodCount; ++method)
        {
            TComparisonLine row;
            row.Current = method == Method;
            row.Col = col;
            row.Method = method;
            row.Text = label(row.Current, method);
            for (int p = 0; p < PointCount; ++p)
            {
                PutEndingAt(row.Text, column.Values[method][p], valueEnd(p));
                const std::string& difference = column.Differences[method][p];
                // Nothing is padded here, since the next value is placed from the line's actual
                // width.
                if (difference.empty())
                    continue;
                row.Text += ' ';
                // Position and length are in bytes of Text, not cells. The position is taken after
                // the space and before the difference is appended: at 22 bytes, "(+0.5)" is
                // recorded as 22 and 6.
                row.Differences.emplace_back(row.Text.size(), difference.size());
                row.Text += difference;
            }
            lines.push_back(row);
        }
    }
    add({});
    add(words.Close);
    return lines;
}
