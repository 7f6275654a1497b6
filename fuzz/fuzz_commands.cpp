// Any bytes as a sequence of the window's commands on one set of columns,
// each as the window runs it and stopping at its first error: import (from
// a start column, over what is loaded), method change, orientation or
// whisker toggle, new data. After every command the columns must be
// ordered and the bitmap must keep its size.
//
// A command is one byte c; c % 4 picks it: 0 import of the bytes up to the
// next 0xFF from column (c / 4) % ColumnCount + 1; 1 method
// (c / 4) % MethodCount + 1; 2 toggle the orientation ((c / 4) odd) or the
// whiskers; 3 new data.

#include "FuzzChecks.h"
#include "FuzzSurface.h"
#include "core/errors/Errors.h"
#include "core/samples/SampleText.h"
#include "document/Document.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

using namespace Core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    TMyImage& plot = FuzzSurface();
    const auto document = std::make_unique<TDocument>();
    TDocument& d = *document;
    TCheckedGrid grid;
    const std::string_view input(reinterpret_cast<const char*>(Data), Size);
    for (std::size_t at = 0; at < input.size();)
    {
        const auto c = static_cast<std::uint8_t>(input[at++]);
        try
        {
            switch (c % 4)
            {
            case 0:
            {
                const std::size_t end = std::min(input.find('\xFF', at), input.size());
                const auto text = input.substr(at, end - at);
                at = end + 1;
                d.Import(SplitSampleText(text), {.StartCol = c / 4 % ColumnCount + 1}, grid);
                d.Draw(plot);
                break;
            }
            case 1:
                d.SetMethod(static_cast<std::uint8_t>(c / 4 % MethodCount + 1));
                d.Draw(plot);
                break;
            case 2:
                c / 4 % 2 ? d.Turn() : d.ToggleWhiskers();
                d.Draw(plot);
                break;
            default:
                plot.Clear();
                d.Clear(grid);
                break;
            }
        }
        catch (const TRunError&)
        {
            // The window shows the error and goes on with the next command.
        }
        // Columns outside an import's span may still hold what a stopped
        // import left: ordered, but not all of their rows.
        for (int col = 1; col <= ColumnCount; ++col)
            CheckOrdered(d.Columns()[col], c % 4 == 3);
    }
    if (plot.Bitmap().Width != FigureWidth || plot.Bitmap().Height != FigureHeight)
        std::abort(); // the bitmap keeps the size it was made with
    return 0;
}
