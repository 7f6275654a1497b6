#include "core/stats/Summary.h"

#include "core/errors/Errors.h"
#include "core/numbers/Arith.h"
#include "core/numbers/Decimal.h"

namespace Core
{

TFences Fences(const TSampleColumn& Column)
{
    // As by hand, from the quartiles as written.
    const TDecimal& q1 = Column.Summary[spQ1].Exact;
    const TDecimal& q3 = Column.Summary[spQ3].Exact;
    const TDecimal iqr = q3 - q1, reach = Scaled(iqr, 3, 2);
    return {iqr, q1 - reach, q3 + reach};
}

void CalcSummary(TSampleColumn& Column, std::uint8_t Method)
{
    const int distinct = Column.DistinctCount;
    if (distinct == 0)
        return;
    auto& e = Column.Entries;

    e[0].LastRank = 0;
    Column.Total = 0;
    Column.Sum = TDecimal();
    for (int i = 1; i <= distinct; ++i)
    {
        e[i].FirstRank = CheckedAdd(e[i - 1].LastRank, 1);
        e[i].LastRank = CheckedAdd(e[i - 1].LastRank, e[i].Count);
        Column.Total = CheckedAdd(Column.Total, e[i].Count);
        Column.Sum += Scaled(e[i].Exact, e[i].Count, 1);
    }
    Column.Mean = Column.Sum.NearestQuotient(Column.Total);
    if (!HasBox(Column))
        return;

    auto& s = Column.Summary;
    s[spMin].Value = e[1].Value;
    s[spMin].Exact = e[1].Exact;
    s[spMax].Value = e[distinct].Value;
    s[spMax].Exact = e[distinct].Exact;
    Column.PlotLow = e[1].Value;
    Column.PlotHigh = e[distinct].Value;

    const std::int32_t n = Column.Total;
    const double m2 = CheckedAdd(n, 1) / 2.0;
    const TMethod& method = MethodOf(Method);
    const double m1 = method.FirstQuartileRank(n, m2);
    s[spQ1].Position = m1;
    s[spMedian].Position = m2;
    s[spQ3].Position = CheckedAdd(n, 1) - m1;

    // One entry index serves the three positions in turn and only moves on.
    int j = 1;
    const auto valueAtRank = [&](std::int32_t rank) -> const TShortDecimal& {
        while (!(e[j].FirstRank <= rank && rank <= e[j].LastRank))
            ++j;
        return e[j].Exact;
    };
    for (const TSummaryIndex point : {spQ1, spMedian, spQ3})
    {
        const double m = s[point].Position;
        const TDecimal low = valueAtRank(Floor(m));
        const TDecimal high = valueAtRank(Ceil(m));
        const TRankWeights weights = WeightsAt(method, m);
        s[point].Exact = Scaled(Scaled(low, weights.Low, 1) + Scaled(high, weights.High, 1), 1, 4);
        s[point].Value = s[point].Exact.Nearest();
    }

    // A value on a fence is inside it.
    const TFences fences = Fences(Column);
    const auto below = [&](int i) { return TDecimal(e[i].Exact) < fences.Low; };
    const auto above = [&](int i) { return TDecimal(e[i].Exact) > fences.High; };
    int a = 1;
    while (below(a))
        ++a;
    int b = distinct;
    while (above(b))
        --b;
    s[spLowWhisker] = {static_cast<double>(a), e[a].Value, e[a].Exact};
    s[spHighWhisker] = {static_cast<double>(b), e[b].Value, e[b].Exact};
}

void CalcAllSummaries(TColumns& Columns, std::uint8_t Method)
{
    for (int col = 1; col <= ColumnCount; ++col)
        CalcSummary(Columns[col], Method);
}

// The whisker ends' positions are the entry indexes of the last values
// inside the fences. A summary stopped by an error before them leaves them
// zero or from earlier data: then the entries between them and the column's
// ends, as far as there are any.
std::span<const TSampleEntry> LowOutliers(const TSampleColumn& Column)
{
    const auto lowEnd = static_cast<std::size_t>(Column.Summary[spLowWhisker].Position);
    return std::span(Column.Entries).subspan(1, lowEnd > 1 ? lowEnd - 1 : 0);
}

std::span<const TSampleEntry> HighOutliers(const TSampleColumn& Column)
{
    const auto highEnd = static_cast<std::size_t>(Column.Summary[spHighWhisker].Position);
    const std::size_t distinct = Column.DistinctCount;
    return std::span(Column.Entries).subspan(highEnd + 1, distinct > highEnd ? distinct - highEnd : 0);
}

} // namespace Core
