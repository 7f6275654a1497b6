#pragma once

#include "samples/SampleTypes.h"

#include <cstdint>

// Ranks, Total and Mean of an ordered column; with four or more distinct
// values also the quartiles by Method (1..6), the fence whisker ends, the
// extremes and the plotted range. An empty column is left as it is.
void CalcSummary(TSampleColumn& Column, std::uint8_t Method);

// CalcSummary of columns 1 to 4, in this order.
void CalcAllSummaries(TColumns& Columns, std::uint8_t Method);
