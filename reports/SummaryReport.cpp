#include "reports/SummaryReport.h"

#include "core/framework/TextCodec.h"
#include "reports/ReportText.h"

#include <algorithm>
#include <span>
#include <utility>

using namespace Core;

namespace
{

// The distinct values of Entries, separated by Separator; for a person, as
// the table writes them, with how many rows hold a value held more than once
// ("40 (x2)").
std::string Values(std::span<const TSampleEntry> Entries, const char* Separator, bool Person = false)
{
    std::string values;
    for (const TSampleEntry& entry : Entries)
    {
        values += (values.empty() ? "" : Separator) + (Person ? TableNumber(entry.Value) : ExactNumber(entry.Value));
        if (Person && entry.Count > 1)
            values += " (x" + std::to_string(entry.Count) + ")";
    }
    return values;
}

// The counts of Entries, separated by ", ".
std::string Counts(std::span<const TSampleEntry> Entries)
{
    std::string counts;
    for (const TSampleEntry& entry : Entries)
        counts += (counts.empty() ? "" : ", ") + std::to_string(entry.Count);
    return counts;
}

// The low and the high outliers of a column with a box: its distinct
// values beyond the fences, one mark each in the figure.
std::pair<std::string, std::string> Outliers(const TSampleColumn& Column, const char* Separator, bool Person = false)
{
    return {Values(LowOutliers(Column), Separator, Person), Values(HighOutliers(Column), Separator, Person)};
}

struct TPointName
{
    const char* Json;
    const char* Table;
    TSummaryIndex Index;
};

constexpr TPointName Points[] = {
    {"min", "min", spMin}, {"low_whisker", "low whisker", spLowWhisker},
    {"q1", "Q1", spQ1},    {"median", "median", spMedian},
    {"q3", "Q3", spQ3},    {"high_whisker", "high whisker", spHighWhisker},
    {"max", "max", spMax},
};

void AppendColumnJson(std::string& out, const TSampleColumn& c, int Col, const TColumnNames* Names,
                      const TColumnReading& Reading)
{
    const bool any = c.DistinctCount > 0;
    const bool summarised = HasBox(c);
    const auto orNull = [](bool known, double value) { return known ? ExactNumber(value) : "null"; };

    out += "  {\"column\": " + std::to_string(Col);
    if (Names)
        out += ", \"name\": " + ((*Names)[Col] ? JsonString(*(*Names)[Col]) : "null");
    out += ", \"valid_rows\": " + std::to_string(c.ValidRows) + ", \"distinct\": " + std::to_string(c.DistinctCount) +
           ",\n   \"entries\": [";
    for (int i = 1; i <= c.DistinctCount; ++i)
        out +=
            (i > 1 ? ", [" : "[") + ExactNumber(c.Entries[i].Value) + ", " + std::to_string(c.Entries[i].Count) + "]";
    out += "],\n   \"total\": " + (any ? std::to_string(c.Total) : "null") + ", \"mean\": " + orNull(any, c.Mean) +
           ",\n   \"m1\": " + orNull(summarised, c.Summary[spQ1].Position) +
           ", \"m2\": " + orNull(summarised, c.Summary[spMedian].Position) +
           ", \"m3\": " + orNull(summarised, c.Summary[spQ3].Position) + ",\n  ";
    for (const auto& point : Points)
        out += std::string(" \"") + point.Json + "\": " + orNull(summarised, c.Summary[point.Index].Value) + ",";
    const auto [low, high] = summarised ? Outliers(c, ", ") : std::pair<std::string, std::string>();
    out += "\n   \"low_outliers\": [" + low + "], \"high_outliers\": [" + high + "],";
    out += "\n   \"low_outlier_counts\": [" + (summarised ? Counts(LowOutliers(c)) : "") +
           "], \"high_outlier_counts\": [" + (summarised ? Counts(HighOutliers(c)) : "") + "],\n   \"ended_at\": ";
    out += Reading.EndLine
               ? "{\"line\": " + std::to_string(Reading.EndLine) + ", \"text\": " + JsonString(Reading.EndText) + "}"
               : std::string("null");
    out += ", \"left_out\": " + std::to_string(Reading.LeftOut) + ", \"skipped\": " + std::to_string(Reading.Skipped) +
           "}";
}

std::string Cell(const std::string& Text)
{
    constexpr std::size_t CellWidth = 20;
    const std::size_t width = DisplayWidth(Text);
    return std::string(width < CellWidth ? CellWidth - width : 1, ' ') + Text;
}

// A text cell of CSV or TSV, quoted where it holds a quote or a separator.
// One that a spreadsheet would run as a formula (it starts with "=", "+",
// "-", "@", a tab or a carriage return) starts with an apostrophe, which
// makes it text there, and is quoted.
std::string TextCell(const std::string& Text)
{
    const bool formula = !Text.empty() && std::string_view("=+-@\t\r").find(Text[0]) != std::string_view::npos;
    if (!formula && Text.find_first_of("\",\t\r\n") == std::string::npos)
        return Text;
    std::string quoted = formula ? "\"'" : "\"";
    for (const char c : Text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

std::string RowsHeader(const TColumnNames* Names, char Separator)
{
    std::string header = std::string("method") + Separator + "column";
    if (Names)
        header += std::string(1, Separator) + "name";
    for (const char* field : {"valid_rows", "distinct", "total", "mean", "m1", "m2", "m3"})
        header += Separator + std::string(field);
    for (const auto& point : Points)
        header += Separator + std::string(point.Json);
    return header + Separator + "low_outliers" + Separator + "high_outliers\n";
}

std::string Rows(const TColumns& Columns, std::uint8_t Method, const TColumnNames* Names, char Separator)
{
    std::string rows;
    for (int col = 1; col <= ColumnCount; ++col)
    {
        const TSampleColumn& c = Columns[col];
        const bool any = c.DistinctCount > 0;
        const bool summarised = HasBox(c);
        std::string row = std::to_string(Method) + Separator + std::to_string(col);
        if (Names)
            row += Separator + TextCell(Escaped((*Names)[col].value_or("")));
        const auto add = [&](const std::string& text) { row += Separator + text; };
        add(std::to_string(c.ValidRows));
        add(std::to_string(c.DistinctCount));
        add(any ? std::to_string(c.Total) : "");
        add(any ? ExactNumber(c.Mean) : "");
        for (const TSummaryIndex index : {spQ1, spMedian, spQ3})
            add(summarised ? ExactNumber(c.Summary[index].Position) : "");
        for (const auto& point : Points)
            add(summarised ? ExactNumber(c.Summary[point.Index].Value) : "");
        const auto [low, high] = summarised ? Outliers(c, " ") : std::pair<std::string, std::string>();
        add(low);
        add(high);
        rows += row + '\n';
    }
    return rows;
}

} // namespace

std::string SummaryJson(const TColumns& Columns, std::uint8_t Method, int StartCol, const TColumnNames* Names,
                        const TImportReport* Import)
{
    const TImportReport none;
    std::string out = "{\"method\": " + std::to_string(Method) + ", \"start_column\": " + std::to_string(StartCol) +
                      ", \"columns\": [\n";
    for (int col = 1; col <= ColumnCount; ++col)
    {
        AppendColumnJson(out, Columns[col], col, Names, (Import ? *Import : none).Columns[col]);
        out += col < ColumnCount ? ",\n" : "]}\n";
    }
    return out;
}

std::string SummaryTable(const TColumns& Columns, std::uint8_t Method, int StartCol, const TColumnNames* Names)
{
    std::string out = "Method " + std::to_string(Method) + ", imported from column " + std::to_string(StartCol) +
                      "\n\n" + std::string(14, ' ');
    for (int col = 1; col <= ColumnCount; ++col)
        out += Cell("column " + std::to_string(col));
    out += '\n';

    const auto row = [&](const char* label, auto text) {
        std::string line = label;
        line.resize(14, ' ');
        for (int col = 1; col <= ColumnCount; ++col)
            line += Cell(text(Columns[col]));
        out += line + '\n';
    };
    const auto ifSummarised = [](const TSampleColumn& c, double value) {
        return HasBox(c) ? TableNumber(value) : std::string("-");
    };
    if (Names)
    {
        std::string line = "name";
        line.resize(14, ' ');
        for (int col = 1; col <= ColumnCount; ++col)
            line += Cell(Escaped((*Names)[col].value_or("")));
        out += line.substr(0, line.find_last_not_of(' ') + 1) + '\n';
    }
    row("rows", [](const TSampleColumn& c) { return std::to_string(c.ValidRows); });
    row("distinct", [](const TSampleColumn& c) { return std::to_string(c.DistinctCount); });
    row("N", [](const TSampleColumn& c) { return c.DistinctCount > 0 ? std::to_string(c.Total) : std::string("-"); });
    row("mean", [](const TSampleColumn& c) { return c.DistinctCount > 0 ? TableNumber(c.Mean) : std::string("-"); });
    for (const auto& point : Points)
        row(point.Table, [&](const TSampleColumn& c) { return ifSummarised(c, c.Summary[point.Index].Value); });

    std::string outliers;
    for (int col = 1; col <= ColumnCount; ++col)
    {
        if (!HasBox(Columns[col]))
            continue;
        const auto [low, high] = Outliers(Columns[col], ", ", true);
        if (!low.empty() || !high.empty())
            outliers += "column " + std::to_string(col) + " outliers:" + (low.empty() ? "" : " low " + low) +
                        (high.empty() ? "" : " high " + high) + '\n';
    }
    // Each value once, as the figure marks it, with how many rows hold it.
    return outliers.empty() ? out : out + "\nOutliers, each value once (xN: N rows hold it):\n" + outliers;
}

std::string AllMethodsJson(const TByMethod<TColumns>& ByMethod, int StartCol, const TColumnNames* Names,
                           const TImportReport* Import)
{
    std::string out = "{\"method\": \"all\", \"start_column\": " + std::to_string(StartCol) + ", \"methods\": {\n";
    for (std::uint8_t method = 1; method <= MethodCount; ++method)
    {
        std::string single = SummaryJson(ByMethod[method], method, StartCol, Names, Import);
        single.pop_back(); // its closing line break
        out += "\"" + std::to_string(method) + "\": " + single + (method < MethodCount ? ",\n" : "}}\n");
    }
    return out;
}

std::string AllMethodsTable(const TByMethod<TColumns>& ByMethod, int StartCol, const TColumnNames* Names)
{
    std::string out = "All methods, imported from column " + std::to_string(StartCol) + "\n";
    constexpr TSummaryIndex Rows[] = {spLowWhisker, spQ1, spMedian, spQ3, spHighWhisker};
    for (int col = 1; col <= ColumnCount; ++col)
    {
        const TSampleColumn& first = ByMethod[1][col];
        out += "\ncolumn " + std::to_string(col);
        if (Names && (*Names)[col])
            out += " (" + Escaped(*(*Names)[col]) + ")";
        out += ": ";
        if (!HasBox(first))
        {
            out += first.DistinctCount == 0 ? "empty\n" : "fewer than four distinct values\n";
            continue;
        }
        out += "N " + std::to_string(first.Total) + ", mean " + TableNumber(first.Mean) + "\n";
        std::size_t width = 8;
        for (std::uint8_t method = 1; method <= MethodCount; ++method)
            for (const TSummaryIndex row : Rows)
                width = std::max(width, TableNumber(ByMethod[method][col].Summary[row].Value).size() + 2);
        std::string line = "method";
        line.resize(14, ' ');
        for (int method = 1; method <= MethodCount; ++method)
            line += std::string(width - 1, ' ') + std::to_string(method);
        out += line + '\n';
        for (const TSummaryIndex row : Rows)
        {
            line = Points[row].Table; // Points follow the order of the summary indexes
            line.resize(14, ' ');
            for (std::uint8_t method = 1; method <= MethodCount; ++method)
            {
                const std::string value = TableNumber(ByMethod[method][col].Summary[row].Value);
                line += std::string(width - value.size(), ' ') + value;
            }
            out += line + '\n';
        }
    }
    return out;
}

std::string SummaryRows(const TColumns& Columns, std::uint8_t Method, const TColumnNames* Names, char Separator)
{
    return RowsHeader(Names, Separator) + Rows(Columns, Method, Names, Separator);
}

std::string AllMethodsRows(const TByMethod<TColumns>& ByMethod, const TColumnNames* Names, char Separator)
{
    std::string out = RowsHeader(Names, Separator);
    for (std::uint8_t method = 1; method <= MethodCount; ++method)
        out += Rows(ByMethod[method], method, Names, Separator);
    return out;
}
