#include "samples/Import.h"

#include "framework/Errors.h"
#include "framework/NumberText.h"
#include "samples/CutField.h"
#include "samples/SortColumn.h"

#include <algorithm>

namespace Core
{

namespace
{

// A field that starts as a number is taken for one: StrToFloat converts
// the whole of it, or refuses it ("1.2.3") with an error that names it.
bool StartsAsNumber(const std::string& Field)
{
    return !Field.empty() && (Field[0] == '+' || Field[0] == '-' || (Field[0] >= '0' && Field[0] <= '9'));
}

// How many fields the first line has: the width of the span.
int CountFields(const std::vector<std::string>& Lines)
{
    std::string rest = Lines.empty() ? std::string() : Lines[0];
    std::string field;
    int count = 0;
    while (!rest.empty())
    {
        CutField(rest, field);
        if (count == ColumnCount)
            throw TRangeError();
        ++count;
    }
    // A trailing separator (a tab, or a comma after blanks) adds no field.
    if (count > 0 && field.empty())
        --count;
    return count;
}

void EmptyGridColumn(const TSampleColumn& Column, int Col, TSampleGrid& Grid)
{
    for (int row = 0; row < Column.ValidRows; ++row)
        Grid.SetCell(Col - 1, row, std::string());
}

} // namespace

void LoadColumns(TColumns& Columns, const std::vector<std::string>& Lines, int StartCol, TSampleGrid& Grid)
{
    if (StartCol < 1 || StartCol > ColumnCount)
        throw TRangeError();
    const int fields = CountFields(Lines);
    const int first = StartCol;
    const int last = std::min(StartCol + fields - 1, ColumnCount);

    for (int col = first; col <= last; ++col)
    {
        EmptyGridColumn(Columns[col], col, Grid);
        if (Lines.size() > MaxRows)
            throw TRangeError();
        Columns[col].ValidRows = static_cast<std::uint8_t>(Lines.size());
    }

    int row = 0;
    int col = first;
    try
    {
        std::string rest;
        std::string field;
        for (; row < static_cast<int>(Lines.size()); ++row)
        {
            rest = Lines[row];
            for (col = first; col <= last; ++col)
            {
                TSampleColumn& column = Columns[col];
                CutField(rest, field);
                if (StartsAsNumber(field))
                {
                    const double value = StrToFloat(field);
                    column.Entries[row + 1].Value = value;
                    column.Entries[row + 1].Count = 1;
                    Grid.SetCell(col - 1, row, FormatFixed(value, 8, 2));
                }
                else if (column.ValidRows > row)
                {
                    column.ValidRows = static_cast<std::uint8_t>(row);
                }
            }
        }
    }
    catch (...)
    {
        // Rows from the failing line on still hold older data: order only
        // the rows this import stored, so that a later recompute sees sound
        // columns. ValidRows stays as the reading left it.
        for (int c = first; c <= last; ++c)
        {
            const int stored = c < col ? row + 1 : row;
            SortRows(Columns[c], static_cast<std::uint8_t>(std::min<int>(Columns[c].ValidRows, stored)));
        }
        throw;
    }

    for (int c = first; c <= last; ++c)
        SortColumn(Columns[c]);
}

void ClearColumns(TColumns& Columns, TSampleGrid& Grid)
{
    for (int col = 1; col <= ColumnCount; ++col)
    {
        EmptyGridColumn(Columns[col], col, Grid);
        Columns[col].ValidRows = 0;
        Columns[col].DistinctCount = 0;
    }
}

} // namespace Core
