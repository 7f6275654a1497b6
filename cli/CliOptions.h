#pragma once

#include "core/samples/Import.h"
#include "core/samples/SampleTypes.h"
#include "core/stats/Summary.h"
#include "core/text/Language.h"
#include "document/Document.h"
#include "figure/framework/ImageFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class TCommand
{
    Summary,
    Explain,
    Render,
    Link,
    Help,
    Version,
};

enum class TReportFormat
{
    Table,
    Text, // explain's worked examples
    Json,
    Csv,
    Tsv,
};

struct TOptions
{
    TCommand Command = TCommand::Summary;
    std::uint8_t Method = Core::StartMethod; // 0: all of them (summary and explain)
    int Column = 0;                          // explain: 1 to ColumnCount, or 0 for every column with a box
    int StartCol = 1;
    bool Header = false;                         // the first line names the columns
    bool SkipMissing = false;                    // read on past fields that are not numbers
    std::vector<std::string> Columns;            // --columns: field numbers (from 1) or names, in order
    std::string GroupBy;                         // --group-by: a field number (from 1) or name; "": none
    std::vector<std::string> Groups;             // --groups: the groups to read, in order
    std::string Sheet;                           // --sheet: a workbook's sheet, by name or number; "": the first
    TReportFormat Report = TReportFormat::Table; // Text for explain
    bool Horizontal = false;
    bool MinMaxWhiskers = false;
    bool Labels = false; // render: the columns' names and the method on the figure
    std::string Output;  // "-": standard output
    // From --format, else from Output's extension (BMP without one).
    TImageFormat Image = TImageFormat::Bmp;
    std::string File = "-";
    // link: the page's address, the screen it opens (WorkedExample: a
    // column, else 0) and the file of its QR code ("": none).
    std::string Base;
    bool Comparison = false;
    int WorkedExample = 0;
    std::string Qr;
    // explain's text and the program's own part of a message: from --lang,
    // else the desktop's.
    Core::TLanguage Language = Core::TLanguage::Japanese;
};

// The synopsis, shown after a usage error; --help shows it with the rest.
extern const char* const Usage;
extern const char* const Help;

// The options of argv, or nothing when they are wrong; then Error, if
// given, receives the reason, naming the offending argument
// ("--method: expected 1 to 6 or all, got 'x'"). Usable again and again
// (getopt's state is reset).
std::optional<TOptions> ParseOptions(int argc, char** argv, std::string* Error = nullptr);

// The long options of every command, as getopt takes them ("method"), each
// once, in order: what the help and the man page must each name.
std::vector<std::string> LongOptionNames();

// Reads the options' input as the window's open command reads a file, but
// only as far as the import needs, so that endless or huge input ends at
// once, and imports it into Document (empty) as the import button does, with
// the columns that --columns chooses. Says on standard error how the
// reading went where something was left out or skipped.
void ImportInput(const TOptions& Options, TDocument& Document);
// The options' input read whole, as the page's memo holds the file opened.
std::string InputMemoText(const TOptions& Options);
