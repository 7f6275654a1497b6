#pragma once

#include "core/samples/SampleTypes.h"
#include "core/stats/Methods.h"

#include <array>
#include <cstdint>
#include <span>

namespace Core
{

// One T for each method, by its number; element 0 exists and is never used.
template <class T>
using TByMethod = std::array<T, MethodCount + 1>;

// A column has a box when it has at least four distinct values: only then
// are its quartiles computed and is it drawn.
inline bool HasBox(const TSampleColumn& Column) { return Column.DistinctCount >= 4; }

// The fences of a summarised column with a box, 1.5 interquartile ranges
// below Q1 and above Q3, exactly. A value on a fence is inside it.
struct TFences
{
    TDecimal Iqr, Low, High;
};
TFences Fences(const TSampleColumn& Column);

// The outliers of a summarised column with a box, each side ascending: the
// distinct values below the low whisker end of the fences, and those above
// the high one.
std::span<const TSampleEntry> LowOutliers(const TSampleColumn& Column);
std::span<const TSampleEntry> HighOutliers(const TSampleColumn& Column);

// Ranks, Total and Mean of an ordered column; with a box also the quartiles
// by Method (1..MethodCount), the fence whisker ends, the extremes and the
// plotted range. An empty column is left as it is.
void CalcSummary(TSampleColumn& Column, std::uint8_t Method);

// CalcSummary of columns 1 to ColumnCount, in this order.
void CalcAllSummaries(TColumns& Columns, std::uint8_t Method);

} // namespace Core
