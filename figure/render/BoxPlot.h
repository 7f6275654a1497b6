#pragma once

#include "core/samples/Import.h"
#include "core/samples/SampleTypes.h"
#include "figure/plot/MyImageU.h"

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

// Writes on a figure that DrawAll drew what it shows, for a figure pasted
// into a report or printed: each column's name under its box (beside it when
// horizontal), from Names or else "1列目" and so on, and "方式N" in the top
// right corner. The box of column Marked (0: none) is marked "▲", as the
// printed worked example marks the column it explains.
void DrawCaptions(TMyImage2& Plot, const Core::TColumns& Columns, const Core::TColumnNames& Names, std::uint8_t Method,
                  bool Horizontal, int Marked = 0);

// The figure of a printed worked example (a handout): the columns drawn by
// the example's Method, which need not be the figure's, with the captions
// and column Col marked.
void DrawWorkedExampleFigure(TMyImage2& Plot, const Core::TColumns& Columns, const Core::TColumnNames& Names,
                             std::uint8_t Method, bool Horizontal, bool FenceWhiskers, int Col);
