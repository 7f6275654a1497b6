// quartaplot-cli: the summaries and figures of a sample file for scripts.

#include "cli/CliOptions.h"
#include "cli/ErrorMessage.h"
#include "cli/SummaryReport.h"
#include "framework/ImageFile.h"
#include "plot/MyImageU.h"
#include "render/BoxPlot.h"
#include "stats/Summary.h"

#include <cerrno>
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
    ImportInput(Options, imported);
    std::string report;
    if (Options.Method == 0)
    {
        static std::array<TColumns, 7> byMethod; // 1..6
        for (std::uint8_t method = 1; method <= 6; ++method)
        {
            byMethod[method] = imported;
            CalcAllSummaries(byMethod[method], method);
        }
        report = Options.Json ? AllMethodsJson(byMethod, Options.StartCol)
                              : AllMethodsTable(byMethod, Options.StartCol);
    }
    else
    {
        CalcAllSummaries(imported, Options.Method);
        report = Options.Json ? SummaryJson(imported, Options.Method, Options.StartCol)
                              : SummaryTable(imported, Options.Method, Options.StartCol);
    }
    // A full disk or a failing device must not pass for a whole report.
    if (std::fwrite(report.data(), 1, report.size(), stdout) != report.size() || std::fclose(stdout) != 0)
        throw std::runtime_error(std::string("standard output: ") + std::strerror(errno));
    return 0;
}

// Draws the figure on a surface of the main window's design size and saves
// it as the window's save command does: PNG, SVG or PDF for a name ending in
// ".png", ".svg" or ".pdf", otherwise BMP.
int Render(const TOptions& Options)
{
    static TColumns columns{};
    ImportInput(Options, columns);
    CalcAllSummaries(columns, Options.Method);
    TMyImage plot(705, 615);
    DrawAll(plot, columns, Options.Horizontal, !Options.MinMaxWhiskers);
    plot.ResetView();
    const TWorldPoint corner = plot.PixelToWorld(0, 0);
    // The name stays the bytes it was given, whatever their encoding.
    const std::string& output = Options.Output;
    const TImageFormat format = ImageFormatOf(output).value_or(TImageFormat::Bmp);
    if (format == TImageFormat::Bmp)
        plot.SaveRegion(corner.X, -corner.X, -corner.Y, corner.Y, output);
    else
        plot.SaveRegionAs(corner.X, -corner.X, -corner.Y, corner.Y, output, format);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<TOptions> options = ParseOptions(argc, argv);
    if (!options)
    {
        std::fputs(Usage, stderr);
        return 2;
    }
    try
    {
        return options->Command == TCommand::Render ? Render(*options) : Summary(*options);
    }
    catch (const std::exception& error)
    {
        PrintError(error.what());
        return 1;
    }
}
