// DrawAll of four full columns (255 rows each, with outliers on both sides)
// on the figure's surface, in both orientations.

#include "core/samples/Import.h"
#include "core/stats/Summary.h"
#include "figure/render/BoxPlot.h"
#include "figure/render/Figure.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

using namespace Core;

namespace
{

// Refills one static table from a freshly seeded generator at every call, so that both
// orientations draw the same values and the reference returned stays valid.
TColumns& FullColumns()
{
    static TColumns columns{};
    std::mt19937 random(3);
    std::normal_distribution<double> value(130, 3);
    std::vector<std::string> lines;
    for (int row = 0; row < MaxRows; ++row)
    {
        std::string line;
        for (int col = 0; col < ColumnCount; ++col)
        {
            // Rows 0, 50, 100, ... hold low outliers (row 50: 100 + 50 % 7 = 101), the rows after
            // them high ones (row 51: 160 - 51 % 5 = 159). Both lie far from the normal values, of
            // mean 130 and deviation 3.
            const double v = row % 50 == 0 ? 100 + row % 7 : row % 50 == 1 ? 160 - row % 5 : value(random);
            char number[16];
            std::snprintf(number, sizeof number, "%6.2f", v);
            line += (col ? "," : "") + std::string(number);
        }
        lines.push_back(line);
    }
    TNullGrid grid;
    LoadColumns(columns, lines, {}, grid);
    CalcAllSummaries(columns, 6);
    return columns;
}

void Draw(benchmark::State& State, bool Horizontal)
{
    // The columns and the surface are made before the loop: only DrawAll is timed, drawing again
    // and again on the same surface.
    const TColumns& columns = FullColumns();
    TMyImage plot(FigureWidth, FigureHeight);
    for (auto _ : State)
        DrawAll(plot, columns, Horizontal, true);
}

void DrawVertical(benchmark::State& State) { Draw(State, false); }
void DrawHorizontal(benchmark::State& State) { Draw(State, true); }
BENCHMARK(DrawVertical)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawHorizontal)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
