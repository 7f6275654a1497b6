#pragma once

#include "core/samples/SampleTypes.h"

namespace Core
{

// The order of two entries' values as written, as Compare gives it. Their
// doubles never order two values the other way, so they decide all but a
// tie: 0.1 and 0.10000000000000001 are one double and two values.
inline int CompareValues(const TSampleEntry& A, const TSampleEntry& B)
{
    if (A.Value != B.Value)
        return A.Value < B.Value ? -1 : 1;
    return Compare(A.Exact, B.Exact);
}

// Orders Entries[1..ValidRows] ascending in place, merging equal values into
// the first occurrence (counts added), and sets DistinctCount.
void SortColumn(TSampleColumn& Column);

// The same over the first Rows rows only.
void SortRows(TSampleColumn& Column, std::uint8_t Rows);

} // namespace Core
