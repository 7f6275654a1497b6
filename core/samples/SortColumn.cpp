#include "core/samples/SortColumn.h"

namespace Core
{

void SortColumn(TSampleColumn& Column) { SortRows(Column, Column.ValidRows); }

// An insertion sort that merges a row into its equal as soon as it meets one.
// Entries[0] holds the row being inserted and stops the backward scan.
void SortRows(TSampleColumn& Column, std::uint8_t Rows)
{
    auto& e = Column.Entries;
    Column.DistinctCount = Rows;
    int i = 1;
    while (i <= Column.DistinctCount)
    {
        e[0] = e[i];
        int k = i - 1;
        while (CompareValues(e[k], e[0]) > 0)
        {
            e[k + 1] = e[k];
            --k;
        }
        if (k >= 1 && CompareValues(e[k], e[0]) == 0)
        {
            e[k].Count += e[0].Count;
            --Column.DistinctCount;
            // Undo the shift above and close the gap of the merged row.
            for (int m = k + 1; m <= Column.DistinctCount; ++m)
                e[m] = e[m + 1];
        }
        else
        {
            e[k + 1] = e[0];
            ++i;
        }
    }
}

} // namespace Core
