#pragma once

#include "core/samples/SampleTypes.h"
#include "core/text/Language.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A line of the six methods' comparison (UTF-8), laid out for a
// fixed-width font in which a wide character takes two columns
// (DisplayWidth).
struct TComparisonLine
{
    std::string Text;
    // Where the differences from method 1 stand, set in their own colour:
    // byte offset and length in Text.
    std::vector<std::pair<std::size_t, std::size_t>> Differences;
    bool Current = false;    // the method in use
    int Col = 0, Method = 0; // of a method's row; 0 on any other line
};

// For every column that has a box, the lower whisker end, Q1, the median,
// Q3 and the upper whisker end under each method, Method marked and each
// value's difference from method 1 beside it, as two decimals; a heading
// for every column, which names it by Names too; in Language. Columns is not changed: every method is
// computed on copies. A method that cannot take the data raises its error.
std::vector<TComparisonLine> ComparisonLines(const Core::TColumns& Columns, const Core::TColumnNames& Names,
                                             std::uint8_t Method, Core::TLanguage Language);
