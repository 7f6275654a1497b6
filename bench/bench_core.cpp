// Import, ordering and summaries of four full columns (255 rows each) of
// random values, as the import button runs them.

#include "core/samples/Import.h"
#include "core/stats/Summary.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

using namespace Core;

namespace
{

// The fixed seed gives the same text at every call, so that runs compare. A row is fields such as
// "123.45" joined by " ,": "123.45 ,130.02 ,...".
std::vector<std::string> RandomText()
{
    std::mt19937 random(1);
    std::uniform_int_distribution<int> cents(12000, 14000);
    std::vector<std::string> lines;
    for (int row = 0; row < MaxRows; ++row)
    {
        std::string line;
        for (int col = 0; col < ColumnCount; ++col)
        {
            char number[16];
            // 12000 to 14000 hundredths print as 120.00 to 140.00: six characters and the
            // terminating null, well within the 16.
            std::snprintf(number, sizeof number, "%6.2f", cents(random) / 100.0);
            line += (col ? " ," : "") + std::string(number);
        }
        lines.push_back(line);
    }
    return lines;
}

void ImportOrderSummarise(benchmark::State& State)
{
    // Made before the loop, so that only import and summaries are timed.
    const std::vector<std::string> lines = RandomText();
    static TColumns columns{};
    TNullGrid grid;
    for (auto _ : State)
    {
        LoadColumns(columns, lines, {}, grid);
        CalcAllSummaries(columns, 6);
        // Reading a result here keeps the compiler from dropping the work as unused.
        benchmark::DoNotOptimize(columns[4].Mean);
    }
}
BENCHMARK(ImportOrderSummarise)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
