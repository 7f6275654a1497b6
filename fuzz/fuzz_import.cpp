// Any bytes as a sample file: reading, import and every method's summaries must
// either succeed or raise a run-time error, and leave every column ordered.

#include "FuzzChecks.h"
#include "framework/Errors.h"
#include "samples/Import.h"
#include "samples/SampleText.h"
#include "stats/Summary.h"

#include <cstdint>
#include <string_view>

using namespace Core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    static TColumns columns;
    columns = TColumns{};
    TCheckedGrid grid;
    const int startCol = 1 + static_cast<int>(Size % ColumnCount);
    bool complete = true;
    try
    {
        LoadColumns(columns,
                    TabCellsWithCommas(SplitSampleText(std::string_view(reinterpret_cast<const char*>(Data), Size))),
                    {.StartCol = startCol, .SkipMissing = Size % 2 == 1}, grid);
    }
    catch (const TRunError&)
    {
        complete = false;
    }
    for (int col = 1; col <= ColumnCount; ++col)
        CheckOrdered(columns[col], complete);
    for (std::uint8_t method = 1; method <= MethodCount; ++method)
    {
        try
        {
            CalcAllSummaries(columns, method);
        }
        catch (const TRunError&)
        {
            // Values near the limits of a double overflow in the quartile
            // arithmetic; that is an error the user sees, not a fault.
        }
    }
    return 0;
}
