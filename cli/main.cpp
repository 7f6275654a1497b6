// quartaplot-cli: the summaries, worked examples and figures of a sample file for scripts.

#include "cli/CliOptions.h"
#include "cli/ErrorMessage.h"
#include "cli/StandardOutput.h"
#include "core/files/SaveFile.h"
#include "core/samples/SampleText.h"
#include "core/stats/Summary.h"
#include "document/ShareLink.h"
#include "figure/framework/QrCode.h"
#include "figure/plot/MyImageU.h"
#include "figure/render/Figure.h"
#include "reports/ExplainReport.h"
#include "reports/SummaryReport.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

using namespace Core;

namespace
{

// The document on the heap, not the stack (74 KiB of columns), and not
// shared by calls: the options' input imported into it, summarised by the
// options' method (by the start method when that is all of them).
std::unique_ptr<TDocument> Imported(const TOptions& Options)
{
    auto document = std::make_unique<TDocument>();
    if (Options.Method != 0)
        document->SetMethod(Options.Method);
    ImportInput(Options, *document);
    return document;
}

int Summary(const TOptions& Options)
{
    const std::unique_ptr<TDocument> document = Imported(Options);
    const TColumns& imported = document->Columns();
    const TImportReport& import = document->LastImport();
    const TColumnNames* const shown = import.Header ? &import.Names : nullptr;
    const char separator = Options.Report == TReportFormat::Csv ? ',' : '\t';
    std::string report;
    if (Options.Method == 0)
    {
        const auto summaries = std::make_unique<TByMethod<TColumns>>(); // 517 KiB
        TByMethod<TColumns>& byMethod = *summaries;
        for (std::uint8_t method = 1; method <= MethodCount; ++method)
        {
            byMethod[method] = imported;
            CalcAllSummaries(byMethod[method], method);
        }
        switch (Options.Report)
        {
        case TReportFormat::Table:
        case TReportFormat::Text:
            report = AllMethodsTable(byMethod, Options.StartCol, shown);
            break;
        case TReportFormat::Json:
            report = AllMethodsJson(byMethod, Options.StartCol, shown, &import);
            break;
        case TReportFormat::Csv:
        case TReportFormat::Tsv:
            report = AllMethodsRows(byMethod, shown, separator);
            break;
        }
    }
    else
    {
        switch (Options.Report)
        {
        case TReportFormat::Table:
        case TReportFormat::Text:
            report = SummaryTable(imported, Options.Method, Options.StartCol, shown);
            break;
        case TReportFormat::Json:
            report = SummaryJson(imported, Options.Method, Options.StartCol, shown, &import);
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

// The quartiles worked through, checked before anything is written, so that
// a column without a box leaves standard output empty.
int Explain(const TOptions& Options)
{
    const std::unique_ptr<TDocument> document = Imported(Options);
    const TImportReport& import = document->LastImport();
    const std::vector<TWorkedExample> examples =
        SelectExamples(document->Columns(), Options.Column, Options.Method, Options.StartCol);
    WriteStandardOutput(
        Options.Report == TReportFormat::Json
            ? ExplainJson(examples, Options.Method, Options.StartCol, import.Header ? &import.Names : nullptr)
            : ExplainText(examples, document->Names(), Options.Language));
    return 0;
}

// Draws the figure as the window does and saves it as the window's save
// command does, in the type the options name, or writes it to standard
// output.
int Render(const TOptions& Options)
{
    const std::unique_ptr<TDocument> document = Imported(Options);
    // A figure without a box is an empty picture, not a figure.
    if (std::none_of(document->Columns().begin() + 1, document->Columns().end(), HasBox))
        throw std::runtime_error("no column has a box: each has fewer than 4 distinct values");
    if (Options.Horizontal)
        document->Turn();
    if (Options.MinMaxWhiskers)
        document->ToggleWhiskers();
    document->SetCaptions(Options.Labels);
    TMyImage plot(FigureWidth, FigureHeight);
    document->Draw(plot);
    // The name stays the bytes it was given, whatever their encoding.
    if (Options.Output == "-")
        WriteStandardOutput(EncodeFigure(plot, Options.Image));
    else
        WriteFigure(plot, Options.Output, Options.Image);
    return 0;
}

// The page's share link of the input and the view the options give, opened
// as the page opens it before it is printed, so that a link that would
// fail fails here; its QR code saved where asked.
int Link(const TOptions& Options)
{
    const std::string text = InputMemoText(Options);
    const auto document = std::make_unique<TDocument>();
    document->SetMethod(Options.Method);
    if (Options.Horizontal)
        document->Turn();
    if (Options.MinMaxWhiskers)
        document->ToggleWhiskers();
    document->SetCaptions(Options.Labels);
    if (Options.WorkedExample)
        document->ChooseWorkedExample(Options.WorkedExample, Options.Method);
    TTable table;
    table.Read(SplitLines(text));
    const TSharedScreen screen = Options.WorkedExample ? TSharedScreen::WorkedExample
                                 : Options.Comparison  ? TSharedScreen::Comparison
                                                       : TSharedScreen::None;
    const std::string link =
        ShareLink(Options.Base, SharedOf(*document, text, table, Options.StartCol, Options.SkipMissing, screen));
    TNullGrid grid;
    OpenShared(ReadShareFragment(link.substr(link.find('#') + 1)), *document, table, grid);
    if (Options.WorkedExample && !document->HasBox(Options.WorkedExample))
        throw std::runtime_error("--worked-example: column " + std::to_string(Options.WorkedExample) +
                                 " has no box: it has fewer than 4 distinct values");
    WriteStandardOutput(link + "\n");
    if (Options.Qr.empty())
        return 0;
    const std::optional<TQrCode> code = QrCodeOf(link);
    if (!code)
        throw std::runtime_error("--qr: the link is too long for a QR code (it works as a link)");
    SaveFile(Options.Qr, Options.Qr.ends_with(".png") ? QrPng(*code) : QrSvg(*code));
    if (code->Version > MaxFarVersion)
        PrintError("warning: the QR code is of version " + std::to_string(code->Version) + ", too fine to be read " +
                   "from the back of a classroom (up to version " + std::to_string(MaxFarVersion) + ")");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Stopped by the user or the session, the program takes the unfinished
    // file of a save with it.
    RemoveUnfinishedSaveWhenStopped();
    std::string usageError;
    const std::optional<TOptions> options = ParseOptions(argc, argv, &usageError);
    if (!options)
    {
        PrintError(usageError);
        std::fprintf(stderr, "%sTry 'quartaplot-cli --help' for more information.\n", Usage);
        return 2;
    }
    // Waiting for the data to be typed at a terminal looks like a hang.
    if (options->File == "-" && isatty(STDIN_FILENO) && options->Command != TCommand::Help &&
        options->Command != TCommand::Version)
    {
        PrintError("no input: give a FILE, or send the data to standard input");
        std::fprintf(stderr, "%sTry 'quartaplot-cli --help' for more information.\n", Usage);
        return 2;
    }
    try
    {
        switch (options->Command)
        {
        case TCommand::Help:
            WriteStandardOutput(Help);
            return 0;
        case TCommand::Version:
            WriteStandardOutput("quartaplot-cli " QUARTAPLOT_VERSION "\n");
            return 0;
        case TCommand::Render:
            return Render(*options);
        case TCommand::Link:
            return Link(*options);
        case TCommand::Explain:
            return Explain(*options);
        case TCommand::Summary:
            return Summary(*options);
        }
        return 1; // no other command is parsed
    }
    catch (const std::exception& error)
    {
        PrintError(CliMessage(error, options->Language));
        return 1;
    }
}
