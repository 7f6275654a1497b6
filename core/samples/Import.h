#pragma once

#include "samples/SampleTypes.h"

#include <string>
#include <vector>

namespace Core
{

// Where an import lists its numbers: the window's sample grid, or nothing.
class TSampleGrid
{
public:
    virtual ~TSampleGrid() = default;
    // Col 0..ColumnCount - 1, Row 0..MaxRows; an empty Text empties the cell.
    virtual void SetCell(int Col, int Row, const std::string& Text) = 0;
};

// For callers that show no grid.
class TNullGrid : public TSampleGrid
{
public:
    void SetCell(int, int, const std::string&) override {}
};

// Reads Lines (Shift_JIS bytes, one text line each) into the columns from
// StartCol (1..ColumnCount) on, lists every number in Grid with "%8.2f" and
// orders the columns it filled. The first line fixes how many columns are read. The
// caller recomputes the summaries and redraws afterwards.
//
// Errors stop the import where they arise. One that arises while the lines
// are read still orders the rows read so far in every column of the span,
// so that no column is left unordered.
void LoadColumns(TColumns& Columns, const std::vector<std::string>& Lines, int StartCol, TSampleGrid& Grid);

// Empties all four columns and their grid cells; entries and summaries keep
// their old contents and nothing is recomputed.
void ClearColumns(TColumns& Columns, TSampleGrid& Grid);

} // namespace Core
