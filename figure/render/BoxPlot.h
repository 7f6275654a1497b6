#pragma once

#include "plot/MyImageU.h"
#include "samples/SampleTypes.h"

#include <cstdint>
#include <string>

// Clears Plot and draws every column that has a box (HasBox) as a box plot
// in its own slot, all on one value scale: vertical or horizontal, whiskers
// to the fences (outliers marked) or to the extremes.
void DrawAll(TMyImage2& Plot, const Core::TColumns& Columns, bool Horizontal, bool FenceWhiskers);

// Draws column Col (1..ColumnCount) scaled so that Low..High spans the
// common range.
void DrawBox(TMyImage2& Plot, const Core::TColumns& Columns, std::uint8_t Col, double High, double Low, bool Horizontal,
             bool FenceWhiskers);
