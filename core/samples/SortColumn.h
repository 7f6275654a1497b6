#pragma once

#include "core/samples/SampleTypes.h"

namespace Core
{

// Orders Entries[1..ValidRows] ascending in place, merging equal values into
// the first occurrence (counts added), and sets DistinctCount.
void SortColumn(TSampleColumn& Column);

// The same over the first Rows rows only.
void SortRows(TSampleColumn& Column, std::uint8_t Rows);

} // namespace Core
