#pragma once

#include "core/samples/SampleTypes.h"

#include <QPoint>

#include <cstdint>
#include <optional>

class THelpMemo;

// Writes into Memo, for every column that has a box, Q1, the median, Q3 and
// the fence whisker ends under each method, Method marked and
// each value's difference from method 1 beside it. Columns is not changed:
// every method is computed on copies. A method that cannot take the data
// raises its error before Memo is touched.
void ShowMethodComparison(THelpMemo& Memo, const Core::TColumns& Columns, std::uint8_t Method);

struct TMethodRow
{
    int Col;
    std::uint8_t Method;
};

// The column and method of the comparison's row at the point At of Memo's
// viewport; nothing off the methods' rows.
std::optional<TMethodRow> MethodRowAt(const THelpMemo& Memo, QPoint At);
