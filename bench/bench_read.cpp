// Reading and importing 1 MiB of each of the worst texts known, as the
// window (the whole file, no header) and quartaplot-cli (as far as the
// import needs, with --header) read them: each should take well under
// 0.1 s, in linear time.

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

} // namespace

int main(int argc, char** argv)
{
    for (const auto& [name, bytes] : WorstTexts())
    {
        benchmark::RegisterBenchmark(("window/" + name).c_str(), Read, bytes, true)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("cli/" + name).c_str(), Read, bytes, false)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
