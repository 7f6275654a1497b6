#pragma once

#include "samples/SampleTypes.h"

#include <cstdint>
#include <optional>
#include <string>

enum class TCommand
{
    Summary,
    Render,
};

struct TOptions
{
    TCommand Command = TCommand::Summary;
    std::uint8_t Method = 6; // 0: all six, side by side (summary only)
    int StartCol = 1;
    bool Json = false;
    bool Horizontal = false;
    bool MinMaxWhiskers = false;
    std::string Output;
    std::string File = "-";
};

extern const char* const Usage;

// The options of argv, or nothing when they are wrong.
std::optional<TOptions> ParseOptions(int argc, char** argv);

// Reads the input as the window's open command does (but only as far as the
// import needs) and imports it from the start column into Columns (empty)
// as the import button does.
void ImportInput(const TOptions& Options, TColumns& Columns);
