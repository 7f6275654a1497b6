#pragma once

#include <array>
#include <cstdint>

namespace Core
{

// One distinct value of a column with its multiplicity and ranks.
struct TSampleEntry
{
    double Value;
    std::int32_t Count;
    std::int32_t FirstRank;
    std::int32_t LastRank;
};

// One point of a column's summary.
struct TSummaryPoint
{
    double Position;
    double Value;
};

enum TSummaryIndex : std::uint8_t
{
    spMin,
    spLowWhisker,
    spQ1,
    spMedian,
    spQ3,
    spHighWhisker,
    spMax,
};

inline constexpr int MaxRows = 255;

// The sample columns, numbered 1 to ColumnCount.
inline constexpr int ColumnCount = 4;

// One sample column. Entries[0] is the work slot of the ordering; rows are
// Entries[1..ValidRows] as imported, distinct values Entries[1..DistinctCount]
// once ordered.
struct TSampleColumn
{
    std::array<TSampleEntry, MaxRows + 1> Entries;
    std::uint8_t ValidRows;
    std::uint8_t DistinctCount;
    std::int32_t Total;
    double Mean;
    std::array<TSummaryPoint, spMax + 1> Summary;
    double PlotHigh;
    double PlotLow;
};

// Columns 1..ColumnCount; element 0 exists and is never used.
using TColumns = std::array<TSampleColumn, ColumnCount + 1>;

} // namespace Core
