#include "cli/CliOptions.h"

#include "samples/Import.h"
#include "samples/SampleText.h"

#include <unistd.h>

#include <string_view>

const char* const Usage =
    "usage: quartaplot-cli summary [--method N|all] [--start-column C] [--json] [FILE|-]\n"
    "       quartaplot-cli render [--method N] [--start-column C] [--horizontal]\n"
    "                             [--minmax-whiskers] -o OUT.bmp|OUT.png [FILE|-]\n";

namespace
{

std::optional<int> Digit(std::string_view Text, int Low, int High)
{
    if (Text.size() != 1 || Text[0] < '0' + Low || Text[0] > '0' + High)
        return std::nullopt;
    return Text[0] - '0';
}

} // namespace

std::optional<TOptions> ParseOptions(int argc, char** argv)
{
    if (argc < 2)
        return std::nullopt;
    TOptions options;
    const std::string_view command = argv[1];
    if (command == "render")
        options.Command = TCommand::Render;
    else if (command != "summary")
        return std::nullopt;
    const bool render = options.Command == TCommand::Render;

    bool haveFile = false;
    for (int i = 2; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        const auto value = [&]() -> std::string_view { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--method")
        {
            const std::string_view text = value();
            const auto method = text == "all" && !render ? std::optional<int>(0) : Digit(text, 1, 6);
            if (!method)
                return std::nullopt;
            options.Method = static_cast<std::uint8_t>(*method);
        }
        else if (arg == "--start-column")
        {
            const auto col = Digit(value(), 1, 4);
            if (!col)
                return std::nullopt;
            options.StartCol = *col;
        }
        else if (arg == "--json" && !render)
            options.Json = true;
        else if (arg == "--horizontal" && render)
            options.Horizontal = true;
        else if (arg == "--minmax-whiskers" && render)
            options.MinMaxWhiskers = true;
        else if (arg == "-o" && render)
        {
            options.Output = value();
            if (options.Output.empty())
                return std::nullopt;
        }
        else if ((arg == "-" || !arg.starts_with("-")) && !haveFile)
        {
            options.File = arg;
            haveFile = true;
        }
        else
            return std::nullopt;
    }
    if (render && options.Output.empty())
        return std::nullopt;
    return options;
}

void ImportInput(const TOptions& Options, TColumns& Columns)
{
    // Reading stops where the import's outcome is decided, so that endless
    // or huge input ends at once; standard input is named "-" in messages.
    const auto lines = Options.File == "-" ? ReadSampleText(STDIN_FILENO, "-", true)
                                           : ReadSampleFile(Options.File, true);
    TNullGrid grid;
    LoadColumns(Columns, ToShiftJisLines(lines), Options.StartCol, grid);
}
