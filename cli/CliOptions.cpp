/*
 * Turns the command line into a TOptions, and later that TOptions into lines read and imported
 * into a document. ParseOptions picks the command by the first argument; CommandOptions then runs
 * getopt_long over that command's own table, checks each value as it comes and, after the last,
 * the options against one another. Wrong arguments travel as TUsageError and end in ParseOptions
 * as an empty result with a message. What can only be checked against the input (field names,
 * groups, sheets) waits for ImportInput or InputMemoText, whose std::runtime_error reaches the
 * caller. Parsing works on getopt's global variables, so two calls must not overlap.
 */
#include "cli/CliOptions.h"

#include "cli/ErrorMessage.h"
#include "core/numbers/NumberText.h"
#include "core/samples/SampleText.h"
#include "document/LinkFormat.h"
#include "reports/ImportNoticeText.h"

#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string_view>

using namespace Core;

// The synopsis opens the help too.
#define SYNOPSIS                                               \
    "Usage: quartaplot-cli summary [OPTION]... [FILE]\n"       \
    "       quartaplot-cli explain [OPTION]... [FILE]\n"       \
    "       quartaplot-cli render -o OUT [OPTION]... [FILE]\n" \
    "       quartaplot-cli link --base=URL [OPTION]... [FILE]\n"

const char* const Usage = SYNOPSIS;

// The numbers in this text (methods 1 to 6, columns to 4) are written out, while the parser checks
// against MethodCount and ColumnCount: a change of either needs a change here. The same holds for
// a new option, which needs its table, its case in CommandOptions and its line here.
const char* const Help = SYNOPSIS
    "Summaries (summary), the quartiles worked through step by step (explain),\n"
    "the box-plot figure (render) or a share link of the page (link) of a sample\n"
    "file, read as the Quartaplot window's open command reads it and imported as\n"
    "its import button does.\n"
    "With no FILE, or when FILE is -, standard input is read.\n"
    "\n"
    "Every command (link only --method, --start-column, --skip-missing, --sheet):\n"
    "      --method=N          quartile method 1 to 6 (default 6); summary and\n"
    "                          explain also take all, the six methods\n"
    "      --start-column=C    import into columns C to 4 (default 1)\n"
    "      --header            the first line names the columns; it is not imported\n"
    "                          (a first line of text above numbers does anyway)\n"
    "      --columns=LIST      read these fields, by number (from 1) or by header\n"
    "                          name, separated by commas, into columns C, C+1, ...\n"
    "      --skip-missing      skip fields that are not numbers (NA, empty, -)\n"
    "                          instead of ending the column there\n"
    "      --group-by=FIELD    a column per group: the rows whose FIELD (a number\n"
    "                          from 1 or a header name) holds the same text, in\n"
    "                          the order the groups first appear; the values from\n"
    "                          the one field --columns names, or from the only\n"
    "                          field of numbers\n"
    "      --groups=LIST       with --group-by: these groups, in this order\n"
    "      --sheet=SHEET       of a workbook (.xlsx, .ods): the sheet of this name,\n"
    "                          or number from 1; the first by default\n"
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
    "      --lang=LANG         the text in ja (Japanese) or en (English); else\n"
    "                          English for an English locale, else Japanese\n"
    "\n"
    "render:\n"
    "  -o OUT                  write the figure to OUT, or with - to standard output\n"
    "      --format=FORMAT     bmp, png, svg or pdf; else from OUT's extension,\n"
    "                          else bmp\n"
    "      --horizontal        horizontal boxes\n"
    "      --minmax-whiskers   whiskers to the extremes instead of the fences\n"
    "      --labels            the columns' names under the boxes, the method in a\n"
    "                          corner\n"
    "\n"
    "link:\n"
    "  The address of the page with the text of FILE, as the page's memo holds it,\n"
    "  and the view in its fragment (after #, which no browser sends to a server).\n"
    "  The page opened by it imports the text as its import button does (a table's\n"
    "  fields as the page first offers them) and shows the view.\n"
    "      --base=URL          the page's address, without a # (required)\n"
    "      --horizontal, --minmax-whiskers, --labels\n"
    "                          the figure, as for render\n"
    "      --comparison        the six methods compared, over the figure\n"
    "      --worked-example=C  the worked example of column C by the method\n"
    "      --qr=FILE           also the link's QR code, as FILE.png or FILE.svg\n"
    "\n"
    "Exit status: 0 on success, 1 when the input cannot be read or imported, a\n"
    "column to explain or to link has no box, or the output cannot be written, 2\n"
    "for wrong arguments. See quartaplot-cli(1).\n";

#undef SYNOPSIS

namespace
{

// A type of its own, so that ParseOptions catches wrong arguments alone and other runtime errors
// pass through it.
class TUsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// getopt's values for the options that have no short name.
enum : int
{
    // Starts above every character value, so that no long option collides with 'h', 'V', 'o', ':'
    // or '?'. OptionName and the '?' case tell long from short by comparing with oMethod, so it
    // must stay the lowest.
    oMethod = 256,
    oStartColumn,
    oColumn,
    oHeader,
    oFormat,
    oJson,
    oHorizontal,
    oMinMaxWhiskers,
    oColumns,
    oSkipMissing,
    oLabels,
    oLang,
    oGroupBy,
    oGroups,
    oSheet,
    oBase,
    oComparison,
    oWorkedExample,
    oQr,
};

// The options of every command: what is read, and how.
// clang-format off
#define INPUT_OPTIONS                                               \
    {"method", required_argument, nullptr, oMethod},                \
    {"start-column", required_argument, nullptr, oStartColumn},     \
    {"header", no_argument, nullptr, oHeader},                      \
    {"columns", required_argument, nullptr, oColumns},              \
    {"skip-missing", no_argument, nullptr, oSkipMissing},           \
    {"group-by", required_argument, nullptr, oGroupBy},             \
    {"groups", required_argument, nullptr, oGroups},                \
    {"sheet", required_argument, nullptr, oSheet},                  \
    {"format", required_argument, nullptr, oFormat}
// clang-format on

// And of the program without a command.
#define HELP_OPTIONS \
    {"help", no_argument, nullptr, 'h'}, {"version", no_argument, nullptr, 'V'}, { nullptr, 0, nullptr, 0 }

// HELP_OPTIONS comes last in every table because it ends with the null entry at which getopt_long,
// OptionName and LongOptionNames stop; an option placed after it would not be found.
constexpr option SummaryOptions[] = {INPUT_OPTIONS, {"json", no_argument, nullptr, oJson}, HELP_OPTIONS};

constexpr option ExplainOptions[] = {INPUT_OPTIONS,
                                     {"column", required_argument, nullptr, oColumn},
                                     {"json", no_argument, nullptr, oJson},
                                     {"lang", required_argument, nullptr, oLang},
                                     HELP_OPTIONS};

constexpr option RenderOptions[] = {INPUT_OPTIONS,
                                    {"horizontal", no_argument, nullptr, oHorizontal},
                                    {"minmax-whiskers", no_argument, nullptr, oMinMaxWhiskers},
                                    {"labels", no_argument, nullptr, oLabels},
                                    HELP_OPTIONS};

// Written out instead of using INPUT_OPTIONS: a link takes no --header, --columns, --group-by,
// --groups or --format, and leaving them out of the table is what makes getopt refuse them.
constexpr option LinkOptions[] = {{"method", required_argument, nullptr, oMethod},
                                  {"start-column", required_argument, nullptr, oStartColumn},
                                  {"skip-missing", no_argument, nullptr, oSkipMissing},
                                  {"sheet", required_argument, nullptr, oSheet},
                                  {"horizontal", no_argument, nullptr, oHorizontal},
                                  {"minmax-whiskers", no_argument, nullptr, oMinMaxWhiskers},
                                  {"labels", no_argument, nullptr, oLabels},
                                  {"base", required_argument, nullptr, oBase},
                                  {"comparison", no_argument, nullptr, oComparison},
                                  {"worked-example", required_argument, nullptr, oWorkedExample},
                                  {"qr", required_argument, nullptr, oQr},
                                  HELP_OPTIONS};

constexpr option CommandlessOptions[] = {HELP_OPTIONS};

#undef INPUT_OPTIONS
#undef HELP_OPTIONS

} // namespace

std::vector<std::string> LongOptionNames()
{
    std::vector<std::string> names;
    // Help and version stand in each of these tables, so CommandlessOptions would add nothing.
    for (const option* table : {SummaryOptions, ExplainOptions, RenderOptions, LinkOptions})
        for (const option* o = table; o->name; ++o)
            names.emplace_back(o->name);
    // std::unique removes only neighbours that are equal, so the names are sorted first. "method",
    // in all four tables, is then listed once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

namespace
{

// How the user names the option with getopt's value Value.
std::string OptionName(int Value, const option* Options)
{
    // A value below oMethod is itself the short name: 'o' becomes "-o", and 'h' becomes "-h" even
    // when --help was typed.
    if (Value >= oMethod)
        for (; Options->name; ++Options)
            if (Options->val == Value)
                return std::string("--") + Options->name;
    return {'-', char(Value)};
}

// Never returns, so that callers may use the value they tested right after the call. With four
// columns, --column=7 gives "--column: expected 1 to 4, got '7'".
[[noreturn]] void Expected(const std::string& Option, std::string_view What, std::string_view Got)
{
    throw TUsageError(Option + ": expected " + std::string(What) + ", got '" + std::string(Got) + "'");
}

// Methods and columns are numbered with one digit.
static_assert(MethodCount <= 9 && ColumnCount <= 9);

// A field chosen by its name, not by its number from 1.
bool IsFieldName(const std::string& Item) { return Item.find_first_not_of("0123456789") != std::string::npos; }

// The image types' extensions as a list in words, each after Dot: "bmp,
// png, svg or pdf".
std::string ImageTypeList(const char* Dot)
{
    std::string list;
    for (std::size_t i = 0; i < ImageTypes().size(); ++i)
        list += (i == 0                         ? ""
                 : i + 1 == ImageTypes().size() ? " or "
                                                : ", ") +
                std::string(Dot) + ImageTypes()[i].Extension;
    return list;
}

// The image type of an output name's extension; a name without one is a
// BMP, as the window's save command writes it.
TImageFormat OutputFormat(std::string_view Output)
{
    // Without a slash rfind gives npos, and npos + 1 wraps to 0: the whole name is the base. The
    // directory is cut off so that its dots do not count: "out.d/figure" has no extension and
    // becomes a BMP.
    const std::string_view base = Output.substr(Output.rfind('/') + 1);
    if (Output == "-" || base.find('.') == std::string_view::npos)
        return TImageFormat::Bmp;
    // An extension that is present but unknown is refused and does not fall back to BMP.
    const std::optional<TImageFormat> format = ImageFormatOf(Output);
    if (!format)
        Expected("-o", "a name ending in " + ImageTypeList(".") + ", or --format", Output);
    return *format;
}

// The image type named by --format ("png"), or nothing.
std::optional<TImageFormat> FormatNamed(std::string_view Name)
{
    // The name is looked up as the extension of a made-up file name, so one that has a dot or a
    // slash itself is refused first: "x.png" would otherwise be looked up as ".x.png".
    if (Name.find_first_of("./") != std::string_view::npos)
        return std::nullopt;
    return ImageFormatOf("." + std::string(Name));
}

// The report named by --format ("csv") for summary or explain, or nothing.
std::optional<TReportFormat> ReportNamed(std::string_view Name, bool Explain)
{
    // Json comes first because both commands take it. Beyond it explain knows only "text", and
    // summary only the three kinds of table, so that "csv" for explain yields nothing and the
    // caller reports it.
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
    // The leading colon makes getopt return ':' for a missing value, apart from '?' for an unknown
    // option. Only render has "o:", so -o is unknown to the other commands.
    const char* ShortOptions;
};

constexpr TCommandSyntax Commands[] = {
    {"summary", TCommand::Summary, SummaryOptions, ":hV"},
    {"explain", TCommand::Explain, ExplainOptions, ":hV"},
    {"render", TCommand::Render, RenderOptions, ":ho:V"},
    {"link", TCommand::Link, LinkOptions, ":hV"},
};

// Starts from fresh options, dropping whatever was parsed before: "summary --method=3 -h" is a
// plain request for help.
TOptions Only(TCommand Command)
{
    TOptions options;
    options.Command = Command;
    return options;
}

// Works in two passes. The loop judges each value alone; rules that join several options wait
// until after it, so that the order in which they are typed does not matter. Help and version
// return from within the loop, before those rules: "render -h" is not refused for its missing -o.
TOptions CommandOptions(int argc, char** argv, const TCommandSyntax& Syntax)
{
    const bool render = Syntax.Command == TCommand::Render;
    const bool link = Syntax.Command == TCommand::Link;
    const bool explain = Syntax.Command == TCommand::Explain;
    const option* const options = Syntax.Options;
    const std::string notAnOption = ": not an option of " + std::string(Syntax.Name);
    TOptions result;
    result.Command = Syntax.Command;
    // Set before the loop, so that --lang can replace it.
    result.Language = DesktopLanguage();
    if (explain)
        result.Report = TReportFormat::Text;
    // Tells an explicit --format from the default of Image, so that -o's extension is asked only
    // without one.
    bool formatGiven = false;
    // The command stands where getopt expects the program's name.
    --argc;
    ++argv;
    for (int c; (c = getopt_long(argc, argv, Syntax.ShortOptions, options, nullptr)) != -1;)
    {
        // optarg is null for an option without a value, and a string_view must not be made from a
        // null pointer.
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
            // A figure, and so a link, shows one method.
            const bool one = render || link;
            // Method 0 stands for all the methods, which is free because their numbers start at 1.
            // For render and link "all" goes to OneDigit like any other text and is refused there.
            const auto method = value == "all" && !one ? std::optional<int>(0) : OneDigit(value, 1, MethodCount);
            const std::string methods = "1 to " + std::to_string(MethodCount);
            if (!method)
                Expected(name, one ? methods : methods + " or all", value);
            result.Method = std::uint8_t(*method);
            break;
        }
        case oStartColumn:
        {
            const auto col = OneDigit(value, 1, ColumnCount);
            if (!col)
                Expected(name, "1 to " + std::to_string(ColumnCount), value);
            result.StartCol = *col;
            break;
        }
        case oColumn:
        // The two options share the check and differ only in the member set. Columns count from 1,
        // so a WorkedExample that was given is never 0, which the test against --comparison below
        // relies on.
        case oWorkedExample:
        {
            const auto col = OneDigit(value, 1, ColumnCount);
            if (!col)
                Expected(name, "1 to " + std::to_string(ColumnCount), value);
            (c == oColumn ? result.Column : result.WorkedExample) = *col;
            break;
        }
        case oBase:
            if (value.empty() || !IsLinkBase(value))
                Expected(name, "the page's address, without a #", value);
            result.Base = value;
            break;
        case oComparison:
            result.Comparison = true;
            break;
        case oQr:
            // The endings are compared by case: "code.svg" passes, "code.SVG" does not.
            if (!value.ends_with(".png") && !value.ends_with(".svg"))
                Expected(name, "a name ending in .png or .svg", value);
            result.Qr = value;
            break;
        case oLang:
            if (!ParseLanguage(optarg, result.Language))
                Expected(name, "ja or en", value);
            break;
        case oHeader:
            result.Header = true;
            break;
        case oSkipMissing:
            result.SkipMissing = true;
            break;
        case oSheet:
            // An empty name is refused here because ChosenSheet takes an empty Sheet to mean that
            // none was asked for.
            if (value.empty())
                Expected(name, "a sheet's name or number from 1", value);
            result.Sheet = value;
            break;
        case oGroupBy:
            // An empty GroupBy means an import without groups, both in the checks below and in
            // ImportInput, so an empty value must not get that far.
            if (value.empty())
                Expected(name, "a field number from 1 or a name", value);
            result.GroupBy = value;
            break;
        case oGroups:
        {
            // Cleared first, so that a second --groups replaces the first instead of adding to it.
            result.Groups.clear();
            for (std::size_t start = 0;;)
            {
                // At the last item find gives npos, which min turns into the text's end. Empty
                // items are kept, since a group's text may be empty: "A,,B" gives "A", "" and "B".
                const std::size_t stop = std::min(value.find(',', start), value.size());
                result.Groups.emplace_back(value.substr(start, stop - start));
                if (stop == value.size())
                    break;
                start = stop + 1;
            }
            break;
        }
        case oColumns:
        {
            result.Columns.clear();
            std::size_t start = 0;
            for (;;)
            {
                // Cut as for --groups, but an empty item is refused, as is one of zeros alone:
                // "2,name" gives two items, while "1,,3" and "0,2" are errors.
                const std::size_t stop = std::min(value.find(',', start), value.size());
                const std::string_view item = value.substr(start, stop - start);
                // Fields are numbered from 1.
                if (item.empty() || item.find_first_not_of('0') == item.npos)
                    Expected(name, "field numbers from 1 or names, separated by commas", value);
                result.Columns.emplace_back(item);
                if (stop == value.size())
                    break;
                start = stop + 1;
            }
            break;
        }
        case oFormat:
            formatGiven = true;
            // Both names declared in the conditions stay in scope down the chain, and the command
            // decides which may be used: "png" for summary and "csv" for render both end in the
            // error.
            if (const auto image = FormatNamed(value); render && image)
                result.Image = *image;
            else if (const auto report = ReportNamed(value, explain); !render && report)
                result.Report = *report;
            else
                Expected(name,
                         render    ? ImageTypeList("")
                         : explain ? "text or json"
                                   : "table, json, csv or tsv",
                         value);
            break;
        case oJson:
            // Sets the same member as --format does, so the later of the two on the line wins:
            // "--json --format=csv" gives CSV.
            result.Report = TReportFormat::Json;
            break;
        case oHorizontal:
            result.Horizontal = true;
            break;
        case oMinMaxWhiskers:
            result.MinMaxWhiskers = true;
            break;
        case oLabels:
            result.Labels = true;
            break;
        // In "-o --labels" getopt takes "--labels" for the file name. A file whose name does start
        // with a dash can be written as "./-name".
        case 'o':
            // A forgotten name must not turn the next option into one.
            if (value.empty() || (value.starts_with('-') && value != "-"))
                Expected(name, "a file name or -", value);
            result.Output = value;
            break;
        case ':':
            // After ':' and '?' the value c does not name the option; getopt leaves that in
            // optopt.
            throw TUsageError(OptionName(optopt, options) + ": missing value");
        default:                   // '?'
            // For example "--json=1".
            if (optopt >= oMethod) // a value given to an option that takes none
                throw TUsageError(OptionName(optopt, options) + ": takes no value");
            // An unknown short option leaves its character in optopt, an unknown long one leaves
            // 0.
            if (optopt != 0)
                throw TUsageError(std::string{'-', char(optopt)} + notAnOption);
            // getopt has already stepped past the unknown long option, so it stands just before
            // optind. Its value is cut off: "--colour=red" is reported as "--colour". Without '='
            // find gives npos and the whole argument stays.
            const std::string_view argument = argv[optind - 1];
            throw TUsageError(std::string(argument.substr(0, argument.find('='))) + notAnOption);
        }
    }
    // getopt has moved the arguments that are no options behind the others, so optind is at the
    // first of them. Without one, File keeps its default.
    if (optind < argc)
        result.File = argv[optind++];
    if (optind < argc)
        throw TUsageError(std::string(argv[optind]) + ": one input file at most");
    if (!result.Groups.empty() && result.GroupBy.empty())
        throw TUsageError("--groups: only with --group-by");
    // None is allowed too: ImportGroups then looks for the field of the values itself. It relies
    // on there being one at most.
    if (!result.GroupBy.empty() && result.Columns.size() > 1)
        throw TUsageError("--columns: with --group-by, the one field of the values");
    if (int(result.Groups.size()) > ColumnCount)
        throw TUsageError("--groups: " + std::to_string(result.Groups.size()) + " groups, but there are " +
                          std::to_string(ColumnCount) + " columns");
    // Each name is looked for only among those before it, so that it does not match itself: in
    // "A,B,A" the third is found at the first place.
    for (auto group = result.Groups.begin(); group != result.Groups.end(); ++group)
        if (std::find(result.Groups.begin(), group, *group) != group)
            throw TUsageError("--groups: group '" + *group + "' is named twice");
    // Must wait for the loop's end, since --start-column may follow --columns. With four columns
    // and a start at 3 there is room for 4 - 3 + 1 = 2 fields.
    if (int(result.Columns.size()) > ColumnCount - result.StartCol + 1)
        throw TUsageError("--columns: " + std::to_string(result.Columns.size()) + " fields, but columns " +
                          std::to_string(result.StartCol) + " to " + std::to_string(ColumnCount) + " take " +
                          std::to_string(ColumnCount - result.StartCol + 1));
    if (link && result.Base.empty())
        throw TUsageError("link: missing --base=URL");
    if (result.Comparison && result.WorkedExample)
        throw TUsageError("--comparison: not with --worked-example, which opens over it");
    if (render && result.Output.empty())
        throw TUsageError("render: missing -o OUT");
    // An unknown extension is therefore an error only without --format: "-o figure.dat
    // --format=png" writes a PNG under that name.
    if (render && !formatGiven)
        result.Image = OutputFormat(result.Output);
    return result;
}

} // namespace

// Error may be null, and is written only when the result is empty.
std::optional<TOptions> ParseOptions(int argc, char** argv, std::string* Error)
{
    optind = 0; // getopt starts afresh
    opterr = 0; // its messages would not name the argument as ours do
    try
    {
        const std::string_view command = argc > 1 ? argv[1] : "";
        // The command must be the first argument. An option placed before it, as in "--json
        // summary", leads to the error below.
        for (const TCommandSyntax& syntax : Commands)
            if (command == syntax.Name)
                return CommandOptions(argc, argv, syntax);
        const std::string expected = "summary, explain, render, link, --help or --version";
        if (argc < 2)
            throw TUsageError("missing command: " + expected);
        // The '+' stops getopt at the first argument that is no option. An unknown command
        // therefore yields -1 and, like an unknown option, ends in the default case.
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

namespace
{

// Field numbers (from 1) or names of the first line as fields to read (from
// 0); a name not there is an error.
std::vector<int> ChosenFields(const std::vector<std::string>& Chosen, const std::vector<std::string>& Lines)
{
    std::vector<std::string> names; // cut once a field is chosen by name
    std::vector<int> fields;
    for (const std::string& item : Chosen)
    {
        if (!IsFieldName(item))
        {
            // More than six digits get a fixed high index instead of going through stoi, which
            // throws when a number does not fit an int. Otherwise "3" becomes field 2.
            fields.push_back(item.size() > 6 ? 999999 : std::stoi(item) - 1);
            continue;
        }
        // The names are cut from the first line of text, which need not be the first line. When
        // there is none the list stays empty and the search below fails with the error.
        if (const std::size_t first = FirstTextLine(Lines); names.empty() && first < Lines.size())
            names = HeaderNames(AsciiNumbers(Lines[first]));
        // When two fields share a name, the first is taken.
        const auto named = std::find(names.begin(), names.end(), item);
        if (named == names.end())
            throw std::runtime_error("--columns: the first line names no field '" + item + "'");
        fields.push_back(int(named - names.begin()));
    }
    return fields;
}

// What the user is told on standard error, a line a sentence, in the words
// the window tells it under its grid.
void PrintReading(const TDocument& Document, TLanguage Language)
{
    for (const std::string& line :
         SplitLines(ImportNoticeText(Document.LastImport(), Document.Columns(), Language, TNoticeFace::Cli)))
        PrintError(line);
}

} // namespace

namespace
{

// The grouped import of Lines: the group field and the value field chosen,
// or the value field found (the only field of numbers, the group's aside, in
// the first line that has one); the groups chosen checked; the groups not
// read named.
void ImportGroups(const TOptions& Options, const std::vector<std::string>& Lines, TDocument& Document)
{
    // One item in gives one field out or an exception, so front() is valid. The exception is
    // worded anew because ChosenFields names --columns, while the item may come from --group-by.
    const auto fieldOf = [&](const std::string& Item, const char* Option) {
        try
        {
            return ChosenFields({Item}, Lines).front();
        }
        catch (const std::runtime_error&)
        {
            throw std::runtime_error(std::string(Option) + ": the first line names no field '" + Item + "'");
        }
    };
    // A field chosen by name implies a header line, even without --header, so that the line of
    // names is not read as a row of values.
    TGroupOptions group{.GroupField = fieldOf(Options.GroupBy, "--group-by"),
                        .Groups = Options.Groups,
                        .Header = Options.Header || IsFieldName(Options.GroupBy) ||
                                  std::any_of(Options.Columns.begin(), Options.Columns.end(), IsFieldName),
                        .SkipMissing = Options.SkipMissing};
    const std::vector<std::string> groups = GroupsOf(Lines, group.GroupField, group.Header);
    // Compared exactly, and before the document is touched: a mistyped group leaves it as it was.
    for (const std::string& chosen : Options.Groups)
        if (std::find(groups.begin(), groups.end(), chosen) == groups.end())
            throw std::runtime_error("--groups: no group '" + chosen + "' in field " + Options.GroupBy);
    if (!Options.Columns.empty())
        group.ValueField = fieldOf(Options.Columns.front(), "--columns");
    else
    {
        // The first line with a number outside the group field decides alone. In "class,name,mark"
        // followed by "1,Ann,72", grouping by class skips the first line and finds field 2 in the
        // second. Grouping by name finds fields 0 and 2, and the user has to choose.
        std::vector<int> numbers;
        for (std::size_t line = 0; line < Lines.size() && numbers.empty(); ++line)
        {
            const std::vector<std::string> fields = LineFields(AsciiNumbers(Lines[line]));
            for (std::size_t field = 0; field < fields.size(); ++field)
                if (StartsAsNumber(fields[field]) && int(field) != group.GroupField)
                    numbers.push_back(int(field));
        }
        if (numbers.size() != 1)
            throw std::runtime_error(std::string("--group-by: ") +
                                     (numbers.empty() ? "no field of numbers" : "more than one field of numbers") +
                                     " (--columns chooses the field of the values)");
        group.ValueField = numbers.front();
    }
    TNullGrid grid;
    Document.ImportGroups(Lines, group, grid);
    PrintReading(Document, Options.Language);
    // Known only after the import. With groups A to F, four columns and no choice made, the
    // message could read "2 groups not read: E, F (--groups chooses up to 4)".
    const std::vector<std::string>& others = Document.LastImport().OtherGroups;
    if (!others.empty())
    {
        std::string names;
        for (const std::string& other : others)
            names += (names.empty() ? "" : ", ") + other;
        PrintError(std::to_string(others.size()) + (others.size() == 1 ? " group" : " groups") + " not read: " + names +
                   " (--groups chooses up to " + std::to_string(ColumnCount) + ")");
    }
}

} // namespace

namespace
{

// A workbook's sheet by --sheet: its name, or its number from 1.
int ChosenSheet(const TOptions& Options, const std::vector<std::string>& Sheets)
{
    if (Options.Sheet.empty())
        return 0;
    // Names go before numbers: in a workbook with a sheet named "2", --sheet=2 means that one,
    // wherever it stands.
    const auto named = std::find(Sheets.begin(), Sheets.end(), Options.Sheet);
    if (named != Sheets.end())
        return int(named - Sheets.begin());
    // The order of the tests matters: stoi throws on text without digits and on numbers too large
    // for an int, so digits and length are checked first. "3" becomes index 2; "0" and numbers
    // past the last sheet fall through to the error, which lists the names to choose from.
    if (Options.Sheet.find_first_not_of("0123456789") == std::string::npos && Options.Sheet.size() < 6 &&
        std::stoi(Options.Sheet) >= 1 && std::stoul(Options.Sheet) <= Sheets.size())
        return std::stoi(Options.Sheet) - 1;
    std::string names;
    for (const std::string& name : Sheets)
        names += (names.empty() ? "" : ", ") + name;
    throw std::runtime_error("--sheet: the workbook has no sheet '" + Options.Sheet + "' (its sheets: " + names + ")");
}

std::vector<std::string> InputLines(const TOptions& Options, bool StopAfterRows)
{
    // Given to the reader as a callback, because the sheets' names are known only once the
    // workbook is being read. It refers to Options, so it must not outlive this call.
    const auto sheet = [&](const std::vector<std::string>& Sheets) { return ChosenSheet(Options, Sheets); };
    return Options.File == "-" ? ReadSampleText(STDIN_FILENO, "-", StopAfterRows, sheet)
                               : ReadSampleFile(Options.File, StopAfterRows, sheet);
}

} // namespace

// Reads to the end instead of stopping once the rows suffice, since the link carries the text
// itself and not the imported columns.
std::string InputMemoText(const TOptions& Options) { return MemoText(InputLines(Options, false)); }

void ImportInput(const TOptions& Options, TDocument& Document)
{
    // Grouped, every line: the row limit holds for each group, not for the text.
    const bool stopAfterRows = Options.GroupBy.empty();
    // Read before the fields are chosen, because names given to --columns are looked up in these
    // lines.
    const std::vector<std::string> lines = InputLines(Options, stopAfterRows);
    if (!Options.GroupBy.empty())
    {
        ImportGroups(Options, lines, Document);
        return;
    }
    // Fields go into columns in the order given: --start-column=2 --columns=3,1 makes Fields {2,
    // 0}, for columns 2 and 3. Without --columns the list stays empty.
    TImportOptions import{.StartCol = Options.StartCol, .Header = Options.Header, .SkipMissing = Options.SkipMissing};
    import.Fields = ChosenFields(Options.Columns, lines);
    // Fields chosen by name are chosen from a header.
    import.Header = import.Header || std::any_of(Options.Columns.begin(), Options.Columns.end(), IsFieldName);
    TNullGrid grid;
    Document.Import(lines, import, grid);
    // Must follow the import, whose outcome it takes from the document.
    PrintReading(Document, Options.Language);
}
