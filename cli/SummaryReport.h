#pragma once

#include "samples/SampleTypes.h"

#include <cstdint>
#include <string>

// The summaries of columns 1 to 4 as one JSON object (numbers in shortest
// round-trip form), and as a table for a person.
std::string SummaryJson(const TColumns& Columns, std::uint8_t Method, int StartCol);
std::string SummaryTable(const TColumns& Columns, std::uint8_t Method, int StartCol);
