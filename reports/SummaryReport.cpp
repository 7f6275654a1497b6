/*
 * Turns the finished summaries of the columns into text: JSON, aligned tables for a person, and
 * CSV or TSV rows. The functions only read what they are given; the single-method and all-methods
 * forms share WriteSummary for JSON and Rows for CSV and TSV. Points fixes the names and the order
 * of the summary values for them all. Two tests decide what a column can show: its total and mean
 * need DistinctCount > 0, while rank positions, summary values and outliers need HasBox.
 */
#include "reports/SummaryReport.h"

#include "core/text/TextCodec.h"
#include "reports/JsonWriter.h"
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
        // The separator goes before each entry but the first, told by the text still being empty.
        // With ", " and Person, 40 held twice and 55 held once give "40 (x2), 55".
        values += (values.empty() ? "" : Separator) + (Person ? TableNumber(entry.Exact) : ExactNumber(entry.Value));
        if (Person && entry.Count > 1)
            values += " (x" + std::to_string(entry.Count) + ")";
    }
    return values;
}

// The low and the high outliers of a column with a box: its distinct
// values beyond the fences, one mark each in the figure.
std::pair<std::string, std::string> Outliers(const TSampleColumn& Column, const char* Separator, bool Person = false)
{
    return {Values(LowOutliers(Column), Separator, Person), Values(HighOutliers(Column), Separator, Person)};
}

// One summary value: its key in JSON, which is also its CSV and TSV header, its label in the
// tables, and its place in TSampleColumn::Summary.
struct TPointName
{
    const char* Json;
    const char* Table;
    TSummaryIndex Index;
};

// The order here is the order of the output. RowsHeader and Rows both loop over it, which keeps
// header and cells in step, and AllMethodsTable looks a label up as Points[index], so each entry
// must stand at the place its Index gives.
constexpr TPointName Points[] = {
    {"min", "min", spMin}, {"low_whisker", "low whisker", spLowWhisker},
    {"q1", "Q1", spQ1},    {"median", "median", spMedian},
    {"q3", "Q3", spQ3},    {"high_whisker", "high whisker", spHighWhisker},
    {"max", "max", spMax},
};

// Writes one column as an object. A value that does not exist is written as null, so the keys stay
// the same from column to column; only "name" depends on whether Names was given.
void WriteColumn(TJsonWriter& W, const TSampleColumn& c, int Col, const TColumnNames* Names,
                 const TColumnReading& Reading)
{
    // A column with three distinct values, say, has a total and a mean but no box: any is true and
    // summarised false.
    const bool any = c.DistinctCount > 0;
    const bool summarised = HasBox(c);
    W.Open('{').Key("column").Integer(Col);
    if (Names)
        (*Names)[Col] ? W.Key("name").String(*(*Names)[Col]) : W.Key("name").Null();
    W.Key("valid_rows").Integer(c.ValidRows).Key("distinct").Integer(c.DistinctCount);
    W.Break(3).Key("entries").Open('[');
    // Entries counts from 1, hence the bounds. Each distinct value becomes a pair, [value, rows
    // that hold it].
    for (int i = 1; i <= c.DistinctCount; ++i)
        W.Open('[').Number(c.Entries[i].Value).Integer(c.Entries[i].Count).Close();
    W.Close();
    W.Break(3).Key("total");
    any ? W.Integer(c.Total) : W.Null();
    W.Key("mean").NumberOrNull(any, c.Mean);
    // The rank positions of Q1, the median and Q3, not their values, which follow under the keys
    // of Points. The Summary slots are read even without a box; the flag alone turns them into
    // null.
    W.Break(3).Key("m1").NumberOrNull(summarised, c.Summary[spQ1].Position);
    W.Key("m2").NumberOrNull(summarised, c.Summary[spMedian].Position);
    W.Key("m3").NumberOrNull(summarised, c.Summary[spQ3].Position);
    W.Break(3);
    for (const auto& point : Points)
        W.Key(point.Json).NumberOrNull(summarised, c.Summary[point.Index].Value);
    // Writes an array of the entries' values or of their counts. Without a box an empty span takes
    // the entries' place, so the result is [] and not null.
    const auto list = [&](std::span<const TSampleEntry> Entries, bool Counts) {
        W.Open('[');
        for (const TSampleEntry& entry : summarised ? Entries : std::span<const TSampleEntry>())
            Counts ? W.Integer(entry.Count) : W.Number(entry.Value);
        W.Close();
    };
    W.Break(3).Key("low_outliers");
    list(LowOutliers(c), false);
    W.Key("high_outliers");
    list(HighOutliers(c), false);
    // The counts come from the same spans as the values above, so the two arrays match place by
    // place: outliers [40, 55] with counts [2, 1] mean two rows of 40 and one of 55.
    W.Break(3).Key("low_outlier_counts");
    list(LowOutliers(c), true);
    W.Key("high_outlier_counts");
    list(HighOutliers(c), true);
    W.Break(3).Key("ended_at");
    // EndLine 0 means there is no such line to report, and gives null.
    if (Reading.EndLine)
        W.Open('{').Key("line").Integer(Reading.EndLine).Key("text").String(Reading.EndText).Close();
    else
        W.Null();
    W.Key("left_out").Integer(Reading.LeftOut).Key("skipped").Integer(Reading.Skipped).Close();
}

// The summary of one method as one JSON object.
void WriteSummary(TJsonWriter& W, const TColumns& Columns, std::uint8_t Method, int StartCol, const TColumnNames* Names,
                  const TImportReport* Import)
{
    // Used when Import is null: each column then reports the values of a default reading.
    const TImportReport none;
    W.Open('{').Key("method").Integer(Method).Key("start_column").Integer(StartCol).Key("columns").Open('[');
    for (int col = 1; col <= ColumnCount; ++col)
        WriteColumn(W.Break(2), Columns[col], col, Names, (Import ? *Import : none).Columns[col]);
    W.Close().Close();
}

// Right-aligns Text in 20 display columns, measured with DisplayWidth because a name's bytes and
// its width on screen can differ. "column 1" gets 12 spaces. Text of 20 or more still gets one
// space, which keeps it apart from its neighbour at the cost of the alignment.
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
    // Only the first character counts: "=1+2" becomes "'=1+2" inside quotes, while "1+2" stays
    // bare.
    const bool formula = !Text.empty() && std::string_view("=+-@\t\r").find(Text[0]) != std::string_view::npos;
    if (!formula && Text.find_first_of("\",\t\r\n") == std::string::npos)
        return Text;
    std::string quoted = formula ? "\"'" : "\"";
    // A quote inside a quoted cell is doubled, as CSV readers expect.
    for (const char c : Text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

// The fields must stand in the order in which Rows appends its cells; a field added to one needs
// its cell in the other.
std::string RowsHeader(const TColumnNames* Names, char Separator)
{
    // The std::string makes + join text; a literal plus a char would be pointer arithmetic.
    std::string header = std::string("method") + Separator + "column";
    if (Names)
        header += std::string(1, Separator) + "name";
    for (const char* field : {"valid_rows", "distinct", "total", "mean", "m1", "m2", "m3"})
        header += Separator + std::string(field);
    for (const auto& point : Points)
        header += Separator + std::string(point.Json);
    return header + Separator + "low_outliers" + Separator + "high_outliers\n";
}

// One line for each column, without a header. Missing values become empty cells, so the lines have
// equally many cells.
std::string Rows(const TColumns& Columns, std::uint8_t Method, const TColumnNames* Names, char Separator)
{
    std::string rows;
    for (int col = 1; col <= ColumnCount; ++col)
    {
        const TSampleColumn& c = Columns[col];
        const bool any = c.DistinctCount > 0;
        const bool summarised = HasBox(c);
        std::string row = std::to_string(Method) + Separator + std::to_string(col);
        // Escaped runs first, so a line break in a name becomes visible text and the row stays on
        // one line; TextCell then decides on quotes.
        if (Names)
            row += Separator + TextCell(Escaped((*Names)[col].value_or("")));
        // Appends the text bare, without TextCell, so that a mean of -3.5 is not marked as text.
        const auto add = [&](const std::string& text) { row += Separator + text; };
        add(std::to_string(c.ValidRows));
        add(std::to_string(c.DistinctCount));
        add(any ? std::to_string(c.Total) : "");
        add(any ? ExactNumber(c.Mean) : "");
        for (const TSummaryIndex index : {spQ1, spMedian, spQ3})
            add(summarised ? ExactNumber(c.Summary[index].Position) : "");
        for (const auto& point : Points)
            add(summarised ? ExactNumber(c.Summary[point.Index].Value) : "");
        // Outliers is called only for a column with a box; otherwise both cells are empty.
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
    TJsonWriter w;
    WriteSummary(w, Columns, Method, StartCol, Names, Import);
    return w.Text();
}

// Labels take 14 characters and each column a Cell, in the heading and in the rows alike.
std::string SummaryTable(const TColumns& Columns, std::uint8_t Method, int StartCol, const TColumnNames* Names)
{
    std::string out = "Method " + std::to_string(Method) + ", imported from column " + std::to_string(StartCol) +
                      "\n\n" + std::string(14, ' ');
    for (int col = 1; col <= ColumnCount; ++col)
        out += Cell("column " + std::to_string(col));
    out += '\n';

    // text makes one column's cell from its TSampleColumn. The label is padded by bytes and would
    // be cut beyond 14, so it must be short ASCII; "high whisker" has 12.
    const auto row = [&](const char* label, auto text) {
        std::string line = label;
        line.resize(14, ' ');
        for (int col = 1; col <= ColumnCount; ++col)
            line += Cell(text(Columns[col]));
        out += line + '\n';
    };
    const auto ifSummarised = [](const TSampleColumn& c, const TDecimal& value) {
        return HasBox(c) ? TableNumber(value) : std::string("-");
    };
    if (Names)
    {
        std::string line = "name";
        line.resize(14, ' ');
        for (int col = 1; col <= ColumnCount; ++col)
            line += Cell(Escaped((*Names)[col].value_or("")));
        // Cuts the blanks that unnamed columns leave at the end. The label itself guarantees a
        // character to stop at.
        out += line.substr(0, line.find_last_not_of(' ') + 1) + '\n';
    }
    row("rows", [](const TSampleColumn& c) { return std::to_string(c.ValidRows); });
    row("distinct", [](const TSampleColumn& c) { return std::to_string(c.DistinctCount); });
    row("N", [](const TSampleColumn& c) { return c.DistinctCount > 0 ? std::to_string(c.Total) : std::string("-"); });
    // Uses the exact Sum and Total rather than the double Mean, so the rounding starts from the
    // exact value.
    row("mean",
        [](const TSampleColumn& c) { return c.DistinctCount > 0 ? TableNumber(c.Sum, c.Total) : std::string("-"); });
    for (const auto& point : Points)
        row(point.Table, [&](const TSampleColumn& c) { return ifSummarised(c, c.Summary[point.Index].Exact); });

    std::string outliers;
    for (int col = 1; col <= ColumnCount; ++col)
    {
        if (!HasBox(Columns[col]))
            continue;
        // A comma separates here, since an entry may itself hold a space, as in "40 (x2)".
        const auto [low, high] = Outliers(Columns[col], ", ", true);
        if (!low.empty() || !high.empty())
            outliers += "column " + std::to_string(col) + " outliers:" + (low.empty() ? "" : " low " + low) +
                        (high.empty() ? "" : " high " + high) + '\n';
    }
    // Each value once, as the figure marks it, with how many rows hold it.
    return outliers.empty() ? out : out + "\nOutliers, each value once (xN: N rows hold it):\n" + outliers;
}

// The methods are keyed by their number as text, "1" onwards. Names and Import are the same for
// each, so names and reading details repeat under every method.
std::string AllMethodsJson(const TByMethod<TColumns>& ByMethod, int StartCol, const TColumnNames* Names,
                           const TImportReport* Import)
{
    TJsonWriter w;
    w.Open('{').Key("method").String("all").Key("start_column").Integer(StartCol).Key("methods").Open('{');
    for (std::uint8_t method = 1; method <= MethodCount; ++method)
        WriteSummary(w.Break(0).Key(std::to_string(method)), ByMethod[method], method, StartCol, Names, Import);
    w.Close().Close();
    return w.Text();
}

std::string AllMethodsTable(const TByMethod<TColumns>& ByMethod, int StartCol, const TColumnNames* Names)
{
    std::string out = "All methods, imported from column " + std::to_string(StartCol) + "\n";
    constexpr TSummaryIndex Rows[] = {spLowWhisker, spQ1, spMedian, spQ3, spHighWhisker};
    for (int col = 1; col <= ColumnCount; ++col)
    {
        // Method 1 speaks for all methods on whether there is a box, on N and on the mean, so
        // ByMethod must hold the same data summarised by each method.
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
        out += "N " + std::to_string(first.Total) + ", mean " + TableNumber(first.Sum, first.Total) + "\n";
        // Fits the width to the longest number of this column plus two spaces: "20.09063" gives
        // 10. This also keeps the unsigned width - value.size() below from wrapping round.
        std::size_t width = 8;
        for (std::uint8_t method = 1; method <= MethodCount; ++method)
            for (const TSummaryIndex row : Rows)
                width = std::max(width, TableNumber(ByMethod[method][col].Summary[row].Exact).size() + 2);
        std::string line = "method";
        line.resize(14, ' ');
        // width - 1 leaves room for one digit, so the alignment holds for method numbers up to 9.
        for (int method = 1; method <= MethodCount; ++method)
            line += std::string(width - 1, ' ') + std::to_string(method);
        out += line + '\n';
        for (const TSummaryIndex row : Rows)
        {
            line = Points[row].Table; // Points follow the order of the summary indexes
            line.resize(14, ' ');
            for (std::uint8_t method = 1; method <= MethodCount; ++method)
            {
                const std::string value = TableNumber(ByMethod[method][col].Summary[row].Exact);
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

// The header comes once; the method number in the first cell tells the blocks of rows apart.
std::string AllMethodsRows(const TByMethod<TColumns>& ByMethod, const TColumnNames* Names, char Separator)
{
    std::string out = RowsHeader(Names, Separator);
    for (std::uint8_t method = 1; method <= MethodCount; ++method)
        out += Rows(ByMethod[method], method, Names, Separator);
    return out;
}
