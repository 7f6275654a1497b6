// quartaplot-cli: the summaries and figures of a sample file for scripts.
// Drawing needs Qt; summaries do not, so render runs quartaplot-render in
// this process's place and summary never loads Qt.

#include "cli/CliOptions.h"
#include "cli/ErrorMessage.h"
#include "cli/StandardOutput.h"
#include "cli/SummaryReport.h"
#include "stats/Summary.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

namespace
{

int Summary(const TOptions& Options)
{
    static TColumns imported{}; // 10 KiB: kept off the stack
    const TColumnNames names = ImportInput(Options, imported);
    const TColumnNames* const shown = Options.Header ? &names : nullptr;
    const char separator = Options.Report == TReportFormat::Csv ? ',' : '\t';
    std::string report;
    if (Options.Method == 0)
    {
        static std::array<TColumns, 7> byMethod; // 1..6
        for (std::uint8_t method = 1; method <= 6; ++method)
        {
            byMethod[method] = imported;
            CalcAllSummaries(byMethod[method], method);
        }
        switch (Options.Report)
        {
        case TReportFormat::Table:
            report = AllMethodsTable(byMethod, Options.StartCol, shown);
            break;
        case TReportFormat::Json:
            report = AllMethodsJson(byMethod, Options.StartCol, shown);
            break;
        case TReportFormat::Csv:
        case TReportFormat::Tsv:
            report = AllMethodsRows(byMethod, shown, separator);
            break;
        }
    }
    else
    {
        CalcAllSummaries(imported, Options.Method);
        switch (Options.Report)
        {
        case TReportFormat::Table:
            report = SummaryTable(imported, Options.Method, Options.StartCol, shown);
            break;
        case TReportFormat::Json:
            report = SummaryJson(imported, Options.Method, Options.StartCol, shown);
            break;
        case TReportFormat::Csv:
        case TReportFormat::Tsv:
            report = SummaryRows(imported, Options.Method, shown, separator);
            break;
        }
    }
    WriteStandardOutput(report);
    return 0;
}

// quartaplot-render: beside this program in the build tree, in its own
// folder once installed.
std::string RendererPath()
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self);
    // Without its own folder the program could only look in the working
    // folder, where anyone may have left a program of that name.
    if (length <= 0 || length == ssize_t(sizeof self))
        throw std::runtime_error(std::string("cannot find quartaplot-render: /proc/self/exe: ") +
                                 std::strerror(length < 0 ? errno : ENAMETOOLONG));
    const std::string path(self, std::size_t(length));
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    const std::string beside = folder + "quartaplot-render";
    return access(beside.c_str(), X_OK) == 0 ? beside : folder + QUARTAPLOT_RENDERER_FROM_BIN;
}

} // namespace

int main(int argc, char** argv)
{
    std::string usageError;
    const std::optional<TOptions> options = ParseOptions(argc, argv, &usageError);
    if (!options)
    {
        PrintError(usageError);
        std::fprintf(stderr, "%sTry 'quartaplot-cli --help' for more information.\n", Usage);
        return 2;
    }
    try
    {
        if (options->Command == TCommand::Help)
        {
            WriteStandardOutput(Help);
            return 0;
        }
        if (options->Command == TCommand::Version)
        {
            WriteStandardOutput("quartaplot-cli " QUARTAPLOT_VERSION "\n");
            return 0;
        }
        if (options->Command == TCommand::Render)
        {
            const std::string renderer = RendererPath();
            execv(renderer.c_str(), argv);
            throw std::runtime_error(renderer + ": " + std::strerror(errno));
        }
        return Summary(*options);
    }
    catch (const std::exception& error)
    {
        PrintError(error.what());
        return 1;
    }
}
