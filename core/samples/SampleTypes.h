#pragma once

#include "core/numbers/Decimal.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Core
{

// One distinct value of a column with its multiplicity and ranks: Exact as
// it was written, Value its double, which serves the drawing.
struct TSampleEntry
{
    double Value;
    std::int32_t Count;
    std::int32_t FirstRank;
    std::int32_t LastRank;
    TShortDecimal Exact;
};

// One point of a column's summary: Exact, computed from the values as
// written, and Value the double nearest to it.
struct TSummaryPoint
{
    double Position;
    double Value;
    TDecimal Exact;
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
    TDecimal Sum; // of the rows, exactly: the mean is Sum / Total
    double Mean;  // the double nearest to it
    std::array<TSummaryPoint, spMax + 1> Summary;
    double PlotHigh;
    double PlotLow;
};

// Columns 1..ColumnCount; element 0 exists and is never used.
using TColumns = std::array<TSampleColumn, ColumnCount + 1>;

// Names of columns 1..ColumnCount (UTF-8), as a header line or the groups
// give them; none for a column without one.
using TColumnNames = std::array<std::optional<std::string>, ColumnCount + 1>;

} // namespace Core
