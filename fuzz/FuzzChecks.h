#pragma once

#include "core/samples/Import.h"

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

// Distinct values ascending with positive counts, within the valid rows;
// after a complete import the counts add up to the valid rows.
inline void CheckOrdered(const Core::TSampleColumn& Column, bool Complete)
{
    int counted = 0;
    for (int i = 1; i <= Column.DistinctCount; ++i)
    {
        if (Column.Entries[i].Count < 1 || (i > 1 && !(Column.Entries[i - 1].Value < Column.Entries[i].Value)))
            std::abort();
        counted += Column.Entries[i].Count;
    }
    if (Column.DistinctCount > Column.ValidRows || counted > Column.ValidRows ||
        (Complete && counted != Column.ValidRows))
        std::abort();
}
