// quartaplot-cli: the summaries of a sample file for scripts.

#include "cli/SummaryReport.h"
#include "framework/Errors.h"
#include "samples/Import.h"
#include "samples/SampleText.h"
#include "stats/Summary.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace
{

constexpr const char* Usage =
    "usage: quartaplot-cli summary [--method N] [--start-column C] [--json] [FILE|-]\n";

struct TOptions
{
    std::uint8_t Method = 6;
    int StartCol = 1;
    bool Json = false;
    std::string File = "-";
};

std::optional<int> SmallNumber(std::string_view Text, int Low, int High)
{
    if (Text.size() != 1 || Text[0] < '0' + Low || Text[0] > '0' + High)
        return std::nullopt;
    return Text[0] - '0';
}

std::optional<TOptions> ParseSummaryOptions(int argc, char** argv)
{
    TOptions options;
    bool haveFile = false;
    for (int i = 2; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        const auto value = [&]() -> std::string_view { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--json")
            options.Json = true;
        else if (arg == "--method")
        {
            const auto method = SmallNumber(value(), 1, 6);
            if (!method)
                return std::nullopt;
            options.Method = static_cast<std::uint8_t>(*method);
        }
        else if (arg == "--start-column")
        {
            const auto col = SmallNumber(value(), 1, 4);
            if (!col)
                return std::nullopt;
            options.StartCol = *col;
        }
        else if ((arg == "-" || !arg.starts_with("-")) && !haveFile)
        {
            options.File = arg;
            haveFile = true;
        }
        else
            return std::nullopt;
    }
    return options;
}

std::vector<std::string> ReadInput(const std::string& File)
{
    if (File != "-")
        return ReadSampleFile(File);
    const std::string bytes(std::istreambuf_iterator<char>(std::cin), {});
    return SplitSampleText(bytes);
}

int Summary(const TOptions& Options)
{
    static TColumns columns{}; // 10 KiB: kept off the stack
    TNullGrid grid;
    LoadColumns(columns, ToShiftJisLines(ReadInput(Options.File)), Options.StartCol, grid);
    CalcAllSummaries(columns, Options.Method);
    const std::string report = Options.Json
                                   ? SummaryJson(columns, Options.Method, Options.StartCol)
                                   : SummaryTable(columns, Options.Method, Options.StartCol);
    std::fwrite(report.data(), 1, report.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<TOptions> options =
        argc >= 2 && std::string_view(argv[1]) == "summary" ? ParseSummaryOptions(argc, argv)
                                                            : std::nullopt;
    if (!options)
    {
        std::fputs(Usage, stderr);
        return 2;
    }
    try
    {
        return Summary(*options);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "quartaplot-cli: %s\n", error.what());
        return 1;
    }
}
