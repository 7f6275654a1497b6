#pragma once

#include "reports/ComparisonText.h"

#include <QPoint>

#include <cstdint>
#include <optional>

class THelpMemo;

// Writes the comparison's lines into Memo, each difference in red and the
// method in use on white, each method's row marked with its column and
// method for MethodRowAt.
void ShowMethodComparison(THelpMemo& Memo, const std::vector<TComparisonLine>& Lines);

struct TMethodRow
{
    int Col;
    std::uint8_t Method;
};

// The column and method of the comparison's row at the point At of Memo's
// viewport; nothing off the methods' rows.
std::optional<TMethodRow> MethodRowAt(const THelpMemo& Memo, QPoint At);
