// Reading and importing 1 MiB of each of the worst texts known, as the
// window (the whole file, no header) and quartaplot-cli (as far as the
// import needs, with --header) read them: each should take well under
// 0.1 s, in linear time. And the table's fields that the data entry panel
// offers of the same texts, and of a gradebook of 1 MiB, found anew at
// every pause in typing.

#include "core/samples/Import.h"
#include "core/samples/SampleText.h"

#include "WorstTexts.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

using namespace Core;

namespace
{

// The text in a file of its own, removed at the end of the run.
std::string TextFile(const std::string& Bytes)
{
    char name[] = "/tmp/bench_read-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0 || write(fd, Bytes.data(), Bytes.size()) != ssize_t(Bytes.size()) || close(fd) != 0)
        std::abort();
    static std::vector<std::string> made;
    if (made.empty())
        std::atexit([] {
            for (const std::string& file : made)
                unlink(file.c_str());
        });
    made.push_back(name);
    return name;
}

void Read(benchmark::State& State, const std::string& Bytes, bool Window)
{
    const std::string file = TextFile(Bytes);
    static TColumns columns{};
    TNullGrid grid;
    for (auto _ : State)
        try
        {
            if (Window)
                LoadColumns(columns, ReadRegularSampleFile(file), {}, grid);
            else
                LoadColumns(columns, ReadSampleFile(file, true), {.Header = true}, grid);
        }
        catch (const std::runtime_error&) // too many rows or fields: refused, as it should be
        {
        }
    State.SetBytesProcessed(State.iterations() * std::int64_t(Bytes.size()));
}

void Fields(benchmark::State& State, const std::string& Bytes)
{
    const std::vector<std::string> lines = SplitSampleText(Bytes);
    for (auto _ : State)
        try
        {
            benchmark::DoNotOptimize(TableFields(lines));
        }
        catch (const std::runtime_error&) // a field too long to cut
        {
        }
    State.SetBytesProcessed(State.iterations() * std::int64_t(Bytes.size()));
}

// 1 MiB of a gradebook: class, number, name, three marks.
std::string Gradebook()
{
    std::string text = "組,番号,氏名,国語,数学,英語\n";
    for (int row = 0; text.size() < (1 << 20); ++row)
        text += std::to_string(row % 3 + 1) + "組," + std::to_string(row % 40 + 1) + ",生徒" + std::to_string(row) +
                "," + std::to_string(40 + row * 7 % 60) + "," + std::to_string(40 + row * 11 % 60) + ",欠\n";
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    for (const auto& [name, bytes] : WorstTexts())
    {
        benchmark::RegisterBenchmark(("window/" + name).c_str(), Read, bytes, true)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("cli/" + name).c_str(), Read, bytes, false)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("fields/" + name).c_str(), Fields, bytes)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("fields/gradebook", Fields, Gradebook())->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
