// Any bytes as a sample file: reading, import and every method's summaries must
// either succeed or raise a run-time error, and leave every column ordered.

#include "FuzzChecks.h"
#include "core/errors/Errors.h"
#include "core/samples/Import.h"
#include "core/samples/SampleText.h"
#include "core/stats/Summary.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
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
    // The bytes as a file read by the window (whole) or quartaplot-cli (as
    // far as the import needs), with a header or chosen fields now and then.
    TImportOptions options{.StartCol = startCol, .Header = Size % 3 == 0, .SkipMissing = Size % 2 == 1};
    if (Size % 5 == 0)
        options.Fields = {int(Size % 7), 0};
    options.Fields.resize(std::min<std::size_t>(options.Fields.size(), ColumnCount - startCol + 1));
    try
    {
        const int fd = memfd_create("sample", MFD_CLOEXEC);
        if (fd < 0 || write(fd, Data, Size) != ssize_t(Size) || lseek(fd, 0, SEEK_SET) != 0)
            __builtin_trap();
        const auto close = [&] { ::close(fd); };
        try
        {
            LoadColumns(columns, ReadSampleText(fd, "sample", Size % 4 == 0), options, grid);
        }
        catch (...)
        {
            close();
            throw;
        }
        close();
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
