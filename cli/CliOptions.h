#pragma once

#include "cli/SummaryReport.h"
#include "framework/ImageFormat.h"
#include "samples/SampleTypes.h"
#include "stats/Summary.h"

#include <cstdint>
#include <optional>
#include <string>

enum class TCommand
{
    Summary,
    Explain,
    Render,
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
    TReportFormat Report = TReportFormat::Table; // Text for explain
    bool Horizontal = false;
    bool MinMaxWhiskers = false;
    std::string Output; // "-": standard output
    // From --format, else from Output's extension (BMP without one).
    TImageFormat Image = TImageFormat::Bmp;
    std::string File = "-";
};

// The synopsis, shown after a usage error; --help shows it with the rest.
extern const char* const Usage;
extern const char* const Help;

// The options of argv, or nothing when they are wrong; then Error, if
// given, receives the reason, naming the offending argument
// ("--method: expected 1 to 6 or all, got 'x'"). Usable again and again
// (getopt's state is reset).
std::optional<TOptions> ParseOptions(int argc, char** argv, std::string* Error = nullptr);

// ImportSampleFile of the options' input into Columns (empty): returns the
// names of a header line; without --header, when a column of the span gets
// no number while the first line gives it text, prints a hint to use
// --header on standard error.
Core::TColumnNames ImportInput(const TOptions& Options, Core::TColumns& Columns);
