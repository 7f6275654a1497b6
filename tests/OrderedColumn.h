#pragma once

#include "core/samples/SortColumn.h"

#include <span>

// A column holding Rows as an import stores them, ordered and merged.
inline Core::TSampleColumn OrderedColumn(std::span<const double> Rows)
{
    Core::TSampleColumn column{};
    for (std::size_t i = 0; i < Rows.size(); ++i)
        column.Entries[i + 1] = {Rows[i], 1, 0, 0};
    column.ValidRows = static_cast<std::uint8_t>(Rows.size());
    Core::SortColumn(column);
    return column;
}
