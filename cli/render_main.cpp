// quartaplot-render: "quartaplot-cli render" in a process of its own, the
// only one of the two that loads Qt. It draws on a surface of the main
// window's design size and saves it as the window's save command does, or
// as PNG when the name ends in ".png".

#include "cli/CliOptions.h"
#include "cli/ErrorMessage.h"
#include "framework/Fonts.h"
#include "framework/ImageFile.h"
#include "plot/MyImageU.h"
#include "render/BoxPlot.h"
#include "stats/Summary.h"

#include <QApplication>

#include <cstdio>
#include <exception>

namespace
{

// Standard error is for this program's own errors; Qt's notes about the
// environment (a desktop session's variables a script lacks) stay out of it.
void KeepSevereMessages(QtMsgType Type, const QMessageLogContext&, const QString& Message)
{
    if (Type == QtCriticalMsg || Type == QtFatalMsg)
        PrintError(Message.toStdString());
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<TOptions> options = ParseOptions(argc, argv);
    if (!options || options->Command != TCommand::Render)
    {
        std::fputs(Usage, stderr);
        return 2;
    }
    try
    {
        static TColumns columns{};
        ImportInput(*options, columns);
        CalcAllSummaries(columns, options->Method);

        qInstallMessageHandler(KeepSevereMessages);
        qputenv("QT_QPA_PLATFORM", "offscreen");
        UseFigureFontsOnly();
        int qtArgc = 1; // the arguments are ours, not Qt's
        QApplication application(qtArgc, argv);
        QCoreApplication::setLibraryPaths({});
        MapProductFonts();
        CheckFigureFonts();

        QWidget area;
        area.resize(705, 615);
        TMyImage plot(&area);
        DrawAll(plot, columns, options->Horizontal, !options->MinMaxWhiskers);
        plot.ResetView();
        const TWorldPoint corner = plot.PixelToWorld(0, 0);
        // The name stays the bytes it was given, whatever their encoding.
        const std::string& output = options->Output;
        if (QByteArray::fromStdString(output).toLower().endsWith(".png"))
            SaveImageFile(plot.RegionImage(corner.X, -corner.X, -corner.Y, corner.Y), output, "png");
        else
            plot.SaveRegion(corner.X, -corner.X, -corner.Y, corner.Y, output);
        return 0;
    }
    catch (const std::exception& error)
    {
        PrintError(error.what());
        return 1;
    }
}
