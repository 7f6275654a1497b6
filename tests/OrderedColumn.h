#pragma once

#include "core/numbers/NumberText.h"
#include "core/samples/SortColumn.h"

#include <span>

// An imported row holding Value as its shortest text writes it.
inline Core::TSampleEntry EntryOf(double Value)
{
    return {Value, 1, 0, 0, Core::DecimalOfNumeral(Core::DoubleText(Value))};
}

// A column holding Rows as an import stores them, ordered and merged.
inline Core::TSampleColumn OrderedColumn(std::span<const double> Rows)
{
    Core::TSampleColumn column{};
    for (std::size_t i = 0; i < Rows.size(); ++i)
        column.Entries[i + 1] = EntryOf(Rows[i]);
    column.ValidRows = static_cast<std::uint8_t>(Rows.size());
    Core::SortColumn(column);
    return column;
}
