/*
 * Writes the summaries of four columns as JSON or as aligned text, for one method or for all six
 * side by side. The columns arrive already calculated, and the code here only reads them.
 * IsSummarised decides in both forms whether a column's box values are shown or replaced by a
 * placeholder, and the Points table gives both forms the same values in the same order. The JSON
 * for all methods is put together from the single-method objects, so a change to SummaryJson shows
 * up in both.
 */
#include "cli/SummaryReport.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace
{

// Gives the shortest digits that read back as the same double. The result is built from the end
// pointer because to_chars writes no terminating zero; 32 bytes are enough, as the longest such
// form has 24 characters.
std::string Number(double Value)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, Value).ptr);
}

// The box values and outliers are shown only from four distinct values on. Repeated values do not
// count: 1, 1, 2, 2, 3 has three and gets no box.
bool IsSummarised(const TSampleColumn& Column) { return Column.DistinctCount >= 4; }

// The outliers of a summarised column, ascending: entries below the low
// whisker end, then entries above the high one.
std::pair<std::string, std::string> Outliers(const TSampleColumn& Column, const char* Separator)
{
    // The whisker positions are used as indexes into Entries, which starts at 1, so callers check
    // IsSummarised first. With 10 distinct values and whisker ends at 3 and 8, entries 1 and 2 are
    // low and 9 and 10 are high. A value that occurs several times is listed once.
    std::string low, high;
    const int lowEnd = static_cast<int>(Column.Summary[spLowWhisker].Position);
    const int highEnd = static_cast<int>(Column.Summary[spHighWhisker].Position);
    for (int i = 1; i < lowEnd; ++i)
        low += (low.empty() ? "" : Separator) + Number(Column.Entries[i].Value);
    for (int i = highEnd + 1; i <= Column.DistinctCount; ++i)
        high += (high.empty() ? "" : Separator) + Number(Column.Entries[i].Value);
    return {low, high};
}

struct TPointName
{
    const char* Json;
    const char* Table;
    TSummaryIndex Index;
};

// Keep this in the order of TSummaryIndex: AllMethodsTable looks up its labels with Points[index],
// while the loops over Points use the stored Index.
constexpr TPointName Points[] = {
    {"min", "min", spMin},
    {"low_whisker", "low whisker", spLowWhisker},
    {"q1", "Q1", spQ1},
    {"median", "median", spMedian},
    {"q3", "Q3", spQ3},
    {"high_whisker", "high whisker", spHighWhisker},
    {"max", "max", spMax},
};

// Every key is written whatever the column holds, so a reader finds the same shape each time. An
// empty column has null for total, mean and box values; one with two or three distinct values has
// a total and a mean but null for the rest. The outlier lists are then empty, not null.
void AppendColumnJson(std::string& out, const TSampleColumn& c, int Col)
{
    const bool any = c.DistinctCount > 0;
    const bool summarised = IsSummarised(c);
    const auto orNull = [](bool known, double value) { return known ? Number(value) : "null"; };

    out += "  {\"column\": " + std::to_string(Col) +
           ", \"valid_rows\": " + std::to_string(c.ValidRows) +
           ", \"distinct\": " + std::to_string(c.DistinctCount) + ",\n   \"entries\": [";
    // Each entry is a pair of value and count, so 5 seen twice and 7 seen once give [5, 2], [7,
    // 1].
    for (int i = 1; i <= c.DistinctCount; ++i)
        out += (i > 1 ? ", [" : "[") + Number(c.Entries[i].Value) + ", " +
               std::to_string(c.Entries[i].Count) + "]";
    out += "],\n   \"total\": " + (any ? std::to_string(c.Total) : "null") +
           ", \"mean\": " + orNull(any, c.Mean) + ",\n   \"m1\": " +
           orNull(summarised, c.Summary[spQ1].Position) +
           ", \"m2\": " + orNull(summarised, c.Summary[spMedian].Position) +
           ", \"m3\": " + orNull(summarised, c.Summary[spQ3].Position) + ",\n  ";
    // Each point ends with a comma, the last one too, because the outlier lists follow in the same
    // object.
    for (const auto& point : Points)
        out += std::string(" \"") + point.Json +
               "\": " + orNull(summarised, c.Summary[point.Index].Value) + ",";
    const auto [low, high] = summarised ? Outliers(c, ", ") : std::pair<std::string, std::string>();
    out += "\n   \"low_outliers\": [" + low + "], \"high_outliers\": [" + high + "]}";
}

// Aligns the text to the right in 20 characters. A text of 20 or more still gets one space in
// front, so that it never runs into the cell before it, though its row then shifts to the right.
std::string Cell(const std::string& Text)
{
    constexpr std::size_t Width = 20;
    return std::string(Text.size() < Width ? Width - Text.size() : 1, ' ') + Text;
}

} // namespace

std::string SummaryJson(const TColumns& Columns, std::uint8_t Method, int StartCol)
{
    // The method goes through std::to_string because a std::uint8_t appended directly would be
    // taken as a character code.
    std::string out = "{\"method\": " + std::to_string(Method) +
                      ", \"start_column\": " + std::to_string(StartCol) + ", \"columns\": [\n";
    // Columns are counted from 1, so element 0 of TColumns is not read.
    for (int col = 1; col <= 4; ++col)
    {
        AppendColumnJson(out, Columns[col], col);
        out += col < 4 ? ",\n" : "]}\n";
    }
    return out;
}

std::string SummaryTable(const TColumns& Columns, std::uint8_t Method, int StartCol)
{
    std::string out = "Method " + std::to_string(Method) + ", imported from column " +
                      std::to_string(StartCol) + "\n\n" + std::string(14, ' ');
    for (int col = 1; col <= 4; ++col)
        out += Cell("column " + std::to_string(col));
    out += '\n';

    // Builds one line from a label and a function that turns a column into its cell. The label is
    // padded to 14 characters, the indent of the heading line; a longer one would be cut off.
    const auto row = [&](const char* label, auto text) {
        std::string line = label;
        line.resize(14, ' ');
        for (int col = 1; col <= 4; ++col)
            line += Cell(text(Columns[col]));
        out += line + '\n';
    };
    const auto ifSummarised = [](const TSampleColumn& c, double value) {
        return IsSummarised(c) ? Number(value) : std::string("-");
    };
    row("rows", [](const TSampleColumn& c) { return std::to_string(c.ValidRows); });
    row("distinct", [](const TSampleColumn& c) { return std::to_string(c.DistinctCount); });
    // N and the mean need only one value, so they can stand above a "-" in the box rows of the
    // same column.
    row("N", [](const TSampleColumn& c) {
        return c.DistinctCount > 0 ? std::to_string(c.Total) : std::string("-");
    });
    row("mean", [](const TSampleColumn& c) {
        return c.DistinctCount > 0 ? Number(c.Mean) : std::string("-");
    });
    for (const auto& point : Points)
        row(point.Table, [&](const TSampleColumn& c) { return ifSummarised(c, c.Summary[point.Index].Value); });

    // Outliers go below the table because their number varies. Columns without any add no line,
    // and if none has any, the blank line before them is left out too.
    std::string outliers;
    for (int col = 1; col <= 4; ++col)
    {
        if (!IsSummarised(Columns[col]))
            continue;
        const auto [low, high] = Outliers(Columns[col], " ");
        if (!low.empty() || !high.empty())
            outliers += "column " + std::to_string(col) + " outliers:" +
                        (low.empty() ? "" : " low " + low) + (high.empty() ? "" : " high " + high) +
                        '\n';
    }
    return outliers.empty() ? out : out + '\n' + outliers;
}

std::string AllMethodsJson(const std::array<TColumns, 7>& ByMethod, int StartCol)
{
    std::string out = "{\"method\": \"all\", \"start_column\": " + std::to_string(StartCol) +
                      ", \"methods\": {\n";
    for (std::uint8_t method = 1; method <= 6; ++method)
    {
        // The single object ends in a line break, which has to go before the comma or the closing
        // braces are added.
        std::string single = SummaryJson(ByMethod[method], method, StartCol);
        single.pop_back(); // its closing line break
        out += "\"" + std::to_string(method) + "\": " + single + (method < 6 ? ",\n" : "}}\n");
    }
    return out;
}

std::string AllMethodsTable(const std::array<TColumns, 7>& ByMethod, int StartCol)
{
    std::string out = "All methods, imported from column " + std::to_string(StartCol) + "\n";
    constexpr TSummaryIndex Rows[] = {spLowWhisker, spQ1, spMedian, spQ3, spHighWhisker};
    for (int col = 1; col <= 4; ++col)
    {
        // Whether there is a box, N and the mean are taken from method 1 and printed once for the
        // column, ahead of the values that are compared between methods.
        const TSampleColumn& first = ByMethod[1][col];
        out += "\ncolumn " + std::to_string(col) + ": ";
        if (!IsSummarised(first))
        {
            out += first.DistinctCount == 0 ? "empty\n" : "fewer than four distinct values\n";
            continue;
        }
        out += "N " + std::to_string(first.Total) + ", mean " + Number(first.Mean) + "\n";
        // One width serves all six methods of a column: the longest number plus two spaces, but at
        // least 8. If the longest is "1234.5678", with 9 characters, the width is 11.
        std::size_t width = 8;
        for (std::uint8_t method = 1; method <= 6; ++method)
            for (const TSummaryIndex row : Rows)
                width = std::max(width, Number(ByMethod[method][col].Summary[row].Value).size() + 2);
        std::string line = "method";
        line.resize(14, ' ');
        // The method number takes one character, so width - 1 spaces put it above the last digit
        // of its values; a number of two digits would need one space less.
        for (int method = 1; method <= 6; ++method)
            line += std::string(width - 1, ' ') + std::to_string(method);
        out += line + '\n';
        for (const TSummaryIndex row : Rows)
        {
            line = Points[row].Table; // Points follow the order of the summary indexes
            line.resize(14, ' ');
            for (std::uint8_t method = 1; method <= 6; ++method)
            {
                const std::string value = Number(ByMethod[method][col].Summary[row].Value);
                line += std::string(width - value.size(), ' ') + value;
            }
            out += line + '\n';
        }
    }
    return out;
}
