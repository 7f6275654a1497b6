#pragma once

#include "samples/SampleTypes.h"

#include <array>
#include <cstdint>
#include <string>

// The summaries of columns 1 to 4 as one JSON object (numbers in shortest
// round-trip form), and as a table for a person.
std::string SummaryJson(const TColumns& Columns, std::uint8_t Method, int StartCol);
std::string SummaryTable(const TColumns& Columns, std::uint8_t Method, int StartCol);

// The same for each method 1..6 (ByMethod[method]): one JSON object with
// the single-method objects under "methods", or a table per column with the
// methods side by side.
std::string AllMethodsJson(const std::array<TColumns, 7>& ByMethod, int StartCol);
std::string AllMethodsTable(const std::array<TColumns, 7>& ByMethod, int StartCol);
