#include "cli/CliOptions.h"

#include "samples/ImportFile.h"

#include <getopt.h>

#include <cstdio>
#include <stdexcept>
#include <string_view>

using namespace Core;

// The synopsis opens the help too.
#define SYNOPSIS                                         \
    "Usage: quartaplot-cli summary [OPTION]... [FILE]\n" \
    "       quartaplot-cli explain [OPTION]... [FILE]\n" \
    "       quartaplot-cli render -o OUT [OPTION]... [FILE]\n"

const char* const Usage = SYNOPSIS;

const char* const Help = SYNOPSIS
    "Summaries (summary), the quartiles worked through step by step (explain) or\n"
    "the box-plot figure (render) of a sample file, read as the Quartaplot\n"
    "window's open command reads it and imported as its import button does.\n"
    "With no FILE, or when FILE is -, standard input is read.\n"
    "\n"
    "Every command:\n"
    "      --method=N          quartile method 1 to 6 (default 6); summary and\n"
    "                          explain also take all, the six methods\n"
    "      --start-column=C    import into columns C to 4 (default 1)\n"
    "      --header            the first line names the columns; it is not imported\n"
    "  -h, --help              show this help and exit\n"
    "  -V, --version           show the version and exit\n"
    "\n"
    "summary:\n"
    "      --format=FORMAT     table (default), json, csv or tsv\n"
    "      --json              the same as --format=json\n"
    "\n"
    "explain:\n"
    "      --column=C          only column C (1 to 4); else every column with a box\n"
    "      --format=FORMAT     text (default) or json\n"
    "      --json              the same as --format=json\n"
    "\n"
    "render:\n"
    "  -o OUT                  write the figure to OUT, or with - to standard output\n"
    "      --format=FORMAT     bmp, png, svg or pdf; else from OUT's extension,\n"
    "                          else bmp\n"
    "      --horizontal        horizontal boxes\n"
    "      --minmax-whiskers   whiskers to the extremes instead of the fences\n"
    "\n"
    "Exit status: 0 on success, 1 when the input cannot be read or imported, a\n"
    "column to explain has no box, or the output cannot be written, 2 for wrong\n"
    "arguments. See quartaplot-cli(1).\n";

#undef SYNOPSIS

namespace
{

class TUsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// getopt's values for the options that have no short name.
enum : int
{
    oMethod = 256,
    oStartColumn,
    oColumn,
    oHeader,
    oFormat,
    oJson,
    oHorizontal,
    oMinMaxWhiskers,
};

constexpr option SummaryOptions[] = {
    {"method", required_argument, nullptr, oMethod}, {"start-column", required_argument, nullptr, oStartColumn},
    {"header", no_argument, nullptr, oHeader},       {"format", required_argument, nullptr, oFormat},
    {"json", no_argument, nullptr, oJson},           {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},          {nullptr, 0, nullptr, 0},
};

constexpr option ExplainOptions[] = {
    {"method", required_argument, nullptr, oMethod},
    {"start-column", required_argument, nullptr, oStartColumn},
    {"header", no_argument, nullptr, oHeader},
    {"column", required_argument, nullptr, oColumn},
    {"format", required_argument, nullptr, oFormat},
    {"json", no_argument, nullptr, oJson},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

constexpr option RenderOptions[] = {
    {"method", required_argument, nullptr, oMethod},
    {"start-column", required_argument, nullptr, oStartColumn},
    {"header", no_argument, nullptr, oHeader},
    {"format", required_argument, nullptr, oFormat},
    {"horizontal", no_argument, nullptr, oHorizontal},
    {"minmax-whiskers", no_argument, nullptr, oMinMaxWhiskers},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

constexpr option CommandlessOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// How the user names the option with getopt's value Value.
std::string OptionName(int Value, const option* Options)
{
    if (Value >= oMethod)
        for (; Options->name; ++Options)
            if (Options->val == Value)
                return std::string("--") + Options->name;
    return {'-', char(Value)};
}

[[noreturn]] void Expected(const std::string& Option, std::string_view What, std::string_view Got)
{
    throw TUsageError(Option + ": expected " + std::string(What) + ", got '" + std::string(Got) + "'");
}

// Methods and columns are numbered with one digit.
static_assert(MethodCount <= 9 && ColumnCount <= 9);

std::optional<int> Digit(std::string_view Text, int Low, int High)
{
    if (Text.size() != 1 || Text[0] < '0' + Low || Text[0] > '0' + High)
        return std::nullopt;
    return Text[0] - '0';
}

// The image type of an output name's extension; a name without one is a
// BMP, as the window's save command writes it.
TImageFormat OutputFormat(std::string_view Output)
{
    const std::string_view base = Output.substr(Output.rfind('/') + 1);
    if (Output == "-" || base.find('.') == std::string_view::npos)
        return TImageFormat::Bmp;
    const std::optional<TImageFormat> format = ImageFormatOf(Output);
    if (!format)
        Expected("-o", "a name ending in .bmp, .png, .svg or .pdf, or --format", Output);
    return *format;
}

// The image type named by --format ("png"), or nothing.
std::optional<TImageFormat> FormatNamed(std::string_view Name)
{
    if (Name.find_first_of("./") != std::string_view::npos)
        return std::nullopt;
    return ImageFormatOf("." + std::string(Name));
}

// The report named by --format ("csv") for summary or explain, or nothing.
std::optional<TReportFormat> ReportNamed(std::string_view Name, bool Explain)
{
    if (Name == "json")
        return TReportFormat::Json;
    if (Explain)
        return Name == "text" ? std::optional(TReportFormat::Text) : std::nullopt;
    if (Name == "table")
        return TReportFormat::Table;
    if (Name == "csv")
        return TReportFormat::Csv;
    if (Name == "tsv")
        return TReportFormat::Tsv;
    return std::nullopt;
}

struct TCommandSyntax
{
    std::string_view Name;
    TCommand Command;
    const option* Options;
    const char* ShortOptions;
};

constexpr TCommandSyntax Commands[] = {
    {"summary", TCommand::Summary, SummaryOptions, ":hV"},
    {"explain", TCommand::Explain, ExplainOptions, ":hV"},
    {"render", TCommand::Render, RenderOptions, ":ho:V"},
};

TOptions Only(TCommand Command)
{
    TOptions options;
    options.Command = Command;
    return options;
}

TOptions CommandOptions(int argc, char** argv, const TCommandSyntax& Syntax)
{
    const bool render = Syntax.Command == TCommand::Render;
    const bool explain = Syntax.Command == TCommand::Explain;
    const option* const options = Syntax.Options;
    const std::string notAnOption = ": not an option of " + std::string(Syntax.Name);
    TOptions result;
    result.Command = Syntax.Command;
    if (explain)
        result.Report = TReportFormat::Text;
    bool formatGiven = false;
    // The command stands where getopt expects the program's name.
    --argc;
    ++argv;
    for (int c; (c = getopt_long(argc, argv, Syntax.ShortOptions, options, nullptr)) != -1;)
    {
        const std::string_view value = optarg ? optarg : "";
        const std::string name = OptionName(c, options);
        switch (c)
        {
        case 'h':
            return Only(TCommand::Help);
        case 'V':
            return Only(TCommand::Version);
        case oMethod:
        {
            const auto method = value == "all" && !render ? std::optional<int>(0) : Digit(value, 1, MethodCount);
            const std::string methods = "1 to " + std::to_string(MethodCount);
            if (!method)
                Expected(name, render ? methods : methods + " or all", value);
            result.Method = std::uint8_t(*method);
            break;
        }
        case oStartColumn:
        {
            const auto col = Digit(value, 1, ColumnCount);
            if (!col)
                Expected(name, "1 to " + std::to_string(ColumnCount), value);
            result.StartCol = *col;
            break;
        }
        case oColumn:
        {
            const auto col = Digit(value, 1, 4);
            if (!col)
                Expected(name, "1 to 4", value);
            result.Column = *col;
            break;
        }
        case oHeader:
            result.Header = true;
            break;
        case oFormat:
            formatGiven = true;
            if (const auto image = FormatNamed(value); render && image)
                result.Image = *image;
            else if (const auto report = ReportNamed(value, explain); !render && report)
                result.Report = *report;
            else
                Expected(name,
                         render    ? "bmp, png, svg or pdf"
                         : explain ? "text or json"
                                   : "table, json, csv or tsv",
                         value);
            break;
        case oJson:
            result.Report = TReportFormat::Json;
            break;
        case oHorizontal:
            result.Horizontal = true;
            break;
        case oMinMaxWhiskers:
            result.MinMaxWhiskers = true;
            break;
        case 'o':
            // A forgotten name must not turn the next option into one.
            if (value.empty() || (value.starts_with('-') && value != "-"))
                Expected(name, "a file name or -", value);
            result.Output = value;
            break;
        case ':':
            throw TUsageError(OptionName(optopt, options) + ": missing value");
        default:                   // '?'
            if (optopt >= oMethod) // a value given to an option that takes none
                throw TUsageError(OptionName(optopt, options) + ": takes no value");
            if (optopt != 0)
                throw TUsageError(std::string{'-', char(optopt)} + notAnOption);
            const std::string_view argument = argv[optind - 1];
            throw TUsageError(std::string(argument.substr(0, argument.find('='))) + notAnOption);
        }
    }
    if (optind < argc)
        result.File = argv[optind++];
    if (optind < argc)
        throw TUsageError(std::string(argv[optind]) + ": one input file at most");
    if (render && result.Output.empty())
        throw TUsageError("render: missing -o OUT");
    if (render && !formatGiven)
        result.Image = OutputFormat(result.Output);
    return result;
}

} // namespace

std::optional<TOptions> ParseOptions(int argc, char** argv, std::string* Error)
{
    optind = 0; // getopt starts afresh
    opterr = 0; // its messages would not name the argument as ours do
    try
    {
        const std::string_view command = argc > 1 ? argv[1] : "";
        for (const TCommandSyntax& syntax : Commands)
            if (command == syntax.Name)
                return CommandOptions(argc, argv, syntax);
        const std::string expected = "summary, explain, render, --help or --version";
        if (argc < 2)
            throw TUsageError("missing command: " + expected);
        switch (getopt_long(argc, argv, "+hV", CommandlessOptions, nullptr))
        {
        case 'h':
            return Only(TCommand::Help);
        case 'V':
            return Only(TCommand::Version);
        default:
            throw TUsageError(std::string(command) + ": expected " + expected);
        }
    }
    catch (const TUsageError& error)
    {
        if (Error)
            *Error = error.what();
        return std::nullopt;
    }
}

TColumnNames ImportInput(const TOptions& Options, TColumns& Columns)
{
    const TImportedFile imported = ImportSampleFile(Options.File, Options.StartCol, Options.Header, Columns);
    if (imported.NamedLookingColumn)
        std::fprintf(stderr,
                     "quartaplot-cli: hint: column %d got no number and the first line gives it text; "
                     "if that line names the columns, use --header\n",
                     imported.NamedLookingColumn);
    return imported.Names;
}
