#pragma once

#include "core/samples/Import.h"
#include "core/samples/SortColumn.h"

#include <cstdlib>

// What every target asserts about the sample store; a violation aborts,
// which the fuzzer reports as a crash.

// A grid that checks the cells an import writes.
class TCheckedGrid : public Core::TSampleGrid
{
public:
    void SetCell(int Col, int Row, const std::string&) override
    {
        if (Col < 0 || Col >= Core::ColumnCount || Row < 0 || Row > Core::MaxRows)
            std::abort();
    }
};

// Distinct values ascending as written, each double the nearest to its
// value (but where the value was rounded to 45 digits), with positive
// counts, within the valid rows; after a complete import the counts add up
// to the valid rows.
inline void CheckOrdered(const Core::TSampleColumn& Column, bool Complete)
{
    int counted = 0;
    for (int i = 1; i <= Column.DistinctCount; ++i)
    {
        const Core::TSampleEntry& entry = Column.Entries[i];
        if (entry.Count < 1 || (i > 1 && Core::CompareValues(Column.Entries[i - 1], entry) >= 0) ||
            (entry.Value != 0 && entry.Value != Core::TDecimal(entry.Exact).Nearest() &&
             !(entry.Exact.Length == 5 && entry.Exact.Limbs[4] >= 100000000)))
            std::abort();
        counted += Column.Entries[i].Count;
    }
    if (Column.DistinctCount > Column.ValidRows || counted > Column.ValidRows ||
        (Complete && counted != Column.ValidRows))
        std::abort();
}
