#include "core/stats/Summary.h"

#include "core/framework/Arith.h"
#include "core/framework/Decimal.h"
#include "core/framework/Errors.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace Core
{

namespace
{

// Exact(), by hand in decimals; or Binary() where a value has no short
// decimal (Exact gives nothing) or the decimals' digits would not fit.
template <class TExact, class TBinary>
auto ByHand(TExact Exact, TBinary Binary)
{
    try
    {
        if (const auto exact = Exact())
            return *exact;
    }
    catch (const TDecimalOverflow&)
    {
    }
    return Binary();
}

// The mean of the column's rows, correctly rounded but in the rarest cases:
// the rows are summed exactly, as Shewchuk's partials (Python's math.fsum)
// do, and what the division leaves of the sum is carried into the quotient,
// so that the mean of values whose exact mean is 20.090625 is 20.090625,
// not 20.090624999999996. The checked operations raise the errors of a sum
// or a mean beyond a double.
double MeanOf(const TSampleColumn& Column)
{
    std::vector<double> partials; // exact sum, non-overlapping, ascending
    for (int i = 1; i <= Column.DistinctCount; ++i)
        for (std::int32_t k = 0; k < Column.Entries[i].Count; ++k)
        {
            double x = Column.Entries[i].Value;
            std::size_t kept = 0;
            for (double y : partials)
            {
                if (std::abs(x) < std::abs(y))
                    std::swap(x, y);
                const double high = FAdd(x, y);
                const double low = y - (high - x);
                if (low != 0)
                    partials[kept++] = low;
                x = high;
            }
            partials.resize(kept);
            partials.push_back(x);
        }
    double sum = 0, rest = 0; // the sum, highest first; what is below its last bit
    for (auto it = partials.rbegin(); it != partials.rend(); ++it)
    {
        const double high = sum + *it;
        rest += *it - (high - sum);
        sum = high;
    }
    const double n = Column.Total;
    const double quotient = FDiv(sum, n);
    return quotient + (std::fma(-quotient, n, sum) + rest) / n;
}

} // namespace

TFences Fences(const TSampleColumn& Column)
{
    const auto& s = Column.Summary;
    // In decimals, as by hand, from the quartiles as they are written.
    return ByHand(
        [&]() -> std::optional<TFences> {
            const std::optional<TDecimal> q1 = DecimalOf(s[spQ1].Value), q3 = DecimalOf(s[spQ3].Value);
            if (!q1 || !q3)
                return std::nullopt;
            const TDecimal iqr = *q3 - *q1, reach = Scaled(iqr, 3, 2);
            return TFences{DoubleOf(iqr), DoubleOf(*q1 - reach), DoubleOf(*q3 + reach)};
        },
        [&] {
            const double iqr = FSub(s[spQ3].Value, s[spQ1].Value);
            return TFences{iqr, FSub(s[spQ1].Value, FMul(1.5, iqr)), FAdd(s[spQ3].Value, FMul(1.5, iqr))};
        });
}

void CalcSummary(TSampleColumn& Column, std::uint8_t Method)
{
    const int distinct = Column.DistinctCount;
    if (distinct == 0)
        return;
    auto& e = Column.Entries;

    e[0].LastRank = 0;
    Column.Total = 0;
    for (int i = 1; i <= distinct; ++i)
    {
        e[i].FirstRank = CheckedAdd(e[i - 1].LastRank, 1);
        e[i].LastRank = CheckedAdd(e[i - 1].LastRank, e[i].Count);
        Column.Total = CheckedAdd(Column.Total, e[i].Count);
    }
    Column.Mean = MeanOf(Column);
    if (!HasBox(Column))
        return;

    auto& s = Column.Summary;
    s[spMin].Value = e[1].Value;
    s[spMax].Value = e[distinct].Value;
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
    const auto valueAtRank = [&](std::int32_t rank) {
        while (!(e[j].FirstRank <= rank && rank <= e[j].LastRank))
            ++j;
        return e[j].Value;
    };
    for (const TSummaryIndex point : {spQ1, spMedian, spQ3})
    {
        const double m = s[point].Position;
        const double low = valueAtRank(Floor(m));
        const double high = valueAtRank(Ceil(m));
        const TRankWeights weights = WeightsAt(method, m);
        // In decimals, as by hand, so that the figure writes what a student
        // computes (42.775, not 42.774999999999999).
        s[point].Value = ByHand(
            [&]() -> std::optional<double> {
                const std::optional<TDecimal> a = DecimalOf(low), b = DecimalOf(high);
                if (!a || !b)
                    return std::nullopt;
                return DoubleOf(Scaled(Scaled(*a, weights.Low, 1) + Scaled(*b, weights.High, 1), 1, 4));
            },
            [&] {
                return method.Interpolates ? FAdd(FMul(Ceil(m) - m, low), FMul(m + 1 - Ceil(m), high))
                                           : FDiv(FAdd(low, high), 2);
            });
    }

    // A value on a fence is inside it.
    const TFences fences = Fences(Column);
    int a = 1;
    while (e[a].Value < fences.Low)
        ++a;
    int b = distinct;
    while (e[b].Value > fences.High)
        --b;
    s[spLowWhisker] = {static_cast<double>(a), e[a].Value};
    s[spHighWhisker] = {static_cast<double>(b), e[b].Value};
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
