// Any bytes as a sample file (the first byte picks the start column): after
// a complete import every report quartaplot-cli can print is made, each
// JSON report must be valid JSON with finite numbers, and each table must
// be whole lines. explain works out every column that has a box, by every
// method, and refuses only when none has one.

#include "FuzzChecks.h"
#include "core/errors/Errors.h"
#include "core/samples/SampleText.h"
#include "core/stats/Summary.h"
#include "reports/ExplainReport.h"
#include "reports/SummaryReport.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

using namespace Core;

namespace
{

// A strict reader of the JSON the reports write: objects, arrays, strings
// without escapes, finite numbers, null.
class TJsonChecker
{
public:
    explicit TJsonChecker(std::string_view Text) : Text(Text) {}

    bool Valid() { return Value() && (Skip(), At == Text.size()); }

private:
    std::string_view Text;
    std::size_t At = 0;

    void Skip()
    {
        while (At < Text.size() && (Text[At] == ' ' || Text[At] == '\n'))
            ++At;
    }
    bool Take(char C)
    {
        Skip();
        if (At < Text.size() && Text[At] == C)
            return ++At, true;
        return false;
    }
    bool String()
    {
        if (!Take('"'))
            return false;
        const std::size_t end = Text.find('"', At);
        if (end == std::string_view::npos || Text.substr(At, end - At).find('\\') != std::string_view::npos)
            return false;
        At = end + 1;
        return true;
    }
    bool Number()
    {
        const std::string rest(Text.substr(At, 40));
        char* end = nullptr;
        const double value = std::strtod(rest.c_str(), &end);
        if (end == rest.c_str() || !std::isfinite(value) || !(rest[0] == '-' || (rest[0] >= '0' && rest[0] <= '9')))
            return false;
        At += std::size_t(end - rest.c_str());
        return true;
    }
    template <typename TItem>
    bool Sequence(char Close, TItem Item)
    {
        if (Take(Close))
            return true;
        do
            if (!Item())
                return false;
        while (Take(','));
        return Take(Close);
    }
    bool Value()
    {
        Skip();
        if (Take('{'))
            return Sequence('}', [this] { return String() && Take(':') && Value(); });
        if (Take('['))
            return Sequence(']', [this] { return Value(); });
        if (At < Text.size() && Text[At] == '"')
            return String();
        if (Text.substr(At, 4) == "null")
            return At += 4, true;
        return Number();
    }
};

void CheckJson(const std::string& Report)
{
    if (!TJsonChecker(Report).Valid())
        std::abort();
}

void CheckTable(const std::string& Report)
{
    if (Report.empty() || Report.back() != '\n')
        std::abort();
}

// Examples one empty line apart, with none before the first or after the last.
void CheckText(const std::string& Report)
{
    CheckTable(Report);
    if (Report.front() == '\n' || Report.ends_with("\n\n") || Report.find("\n\n\n") != std::string::npos)
        std::abort();
}

void CheckExplain(const TColumns& Columns, const TColumnNames& Names, int StartCol)
{
    std::size_t boxes = 0;
    for (int col = 1; col <= ColumnCount; ++col)
        boxes += HasBox(Columns[col]);
    try
    {
        const std::vector<TWorkedExample> examples = SelectExamples(Columns, 0, 0, StartCol);
        if (examples.size() != MethodCount * boxes)
            std::abort();
        CheckJson(ExplainJson(examples, 0, StartCol));
        CheckText(ExplainText(examples, Names, TLanguage::Japanese));
        CheckText(ExplainText(examples, Names, TLanguage::English));
    }
    catch (const std::runtime_error&)
    {
        if (boxes != 0)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    if (Size == 0)
        return 0;
    static TColumns imported;
    static TByMethod<TColumns> byMethod;
    imported = TColumns{};
    const int startCol = 1 + Data[0] % ColumnCount;
    TCheckedGrid grid;
    TColumnNames names{};
    try
    {
        names =
            LoadColumns(imported, SplitSampleText(std::string_view(reinterpret_cast<const char*>(Data + 1), Size - 1)),
                        {.StartCol = startCol}, grid)
                .Names;
        for (std::uint8_t method = 1; method <= MethodCount; ++method)
        {
            byMethod[method] = imported;
            CalcAllSummaries(byMethod[method], method);
        }
    }
    catch (const TRunError&)
    {
        return 0; // quartaplot-cli prints the error, no report
    }
    for (std::uint8_t method = 1; method <= MethodCount; ++method)
    {
        CheckJson(SummaryJson(byMethod[method], method, startCol));
        CheckTable(SummaryTable(byMethod[method], method, startCol));
    }
    CheckJson(AllMethodsJson(byMethod, startCol));
    CheckTable(AllMethodsTable(byMethod, startCol));
    CheckExplain(imported, names, startCol);
    return 0;
}
