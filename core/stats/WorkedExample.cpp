/*
 * Turns a column's summary into the steps a reader can follow by hand, and writes ranks and
 * weighted means in the notation of the tables. WorkExample gathers the numbers first; the text
 * functions then work from that result alone. RankSymbol names a single value, WeightedSum joins
 * two such names, and TableEntry combines both for one quartile.
 */
#include "core/stats/WorkedExample.h"

#include "core/errors/Errors.h"
#include "core/numbers/Arith.h"

#include <numeric>

namespace Core
{

TWorkedExample WorkExample(const TColumns& Columns, int Col, std::uint8_t Method)
{
    // CalcSummary writes into the column it is given, so it gets a copy and the caller's summary,
    // perhaps by another method, stays as it is.
    TSampleColumn column = Columns.at(Col);
    // Without a box CalcSummary returns before it sets any quartile, so the steps below would read
    // stale positions.
    if (!HasBox(column))
        throw TRangeError();
    CalcSummary(column, Method);
    const auto& e = column.Entries;
    const auto& s = column.Summary;

    TWorkedExample example{};
    example.Col = Col;
    example.Method = Method;
    example.N = column.Total;
    // The outer remainder turns 4 into 0 when 4 divides N. For N = 9, Form is 3 and K is 3 (9 =
    // 12-3); for N = 8 they are 0 and 2.
    example.Form = (4 - example.N % 4) % 4;
    example.K = (example.N + example.Form) / 4;
    example.Sum = column.Sum;
    example.Mean = column.Mean;
    // Each entry goes in Count times, so rank r is found at Ordered[r - 1].
    for (int i = 1; i <= column.DistinctCount; ++i)
        example.Ordered.insert(example.Ordered.end(), e[i].Count, e[i]);

    int step = 0;
    for (const TSummaryIndex point : {spQ1, spMedian, spQ3})
    {
        const double m = s[point].Position;
        TQuartileStep& q = example.Steps[step++];
        q.Point = point;
        q.Quarters = static_cast<std::int32_t>(m * 4); // exact: m is a multiple of 1/4
        q.LowRank = Floor(m);
        q.HighRank = Ceil(m);
        // The summary's weights, in lowest terms.
        const TRankWeights weights = WeightsAt(MethodOf(Method), m);
        // Weights 3 and 1 stay over 4, 2 and 2 become 1 and 1 over 2, and 4 and 0 become 1 and 0
        // over 1.
        const int common = std::gcd(weights.Low, weights.High); // divides 4
        q.LowWeight = weights.Low / common, q.HighWeight = weights.High / common, q.Divisor = 4 / common;
        q.Exact = s[point].Exact;
        q.Value = s[point].Value;
    }

    example.Fences = Fences(column);
    // The outlier spans hold distinct values; adding their counts gives observations, as ranks
    // need them.
    const auto observations = [](std::span<const TSampleEntry> Entries) {
        std::int32_t count = 0;
        for (const TSampleEntry& entry : Entries)
            count += entry.Count;
        return count;
    };
    example.LowOutliers = observations(LowOutliers(column));
    example.HighOutliers = observations(HighOutliers(column));
    return example;
}

std::string RankSymbol(const TWorkedExample& Example, const TQuartileStep& Step, std::int32_t Rank)
{
    const int times = Step.Point == spQ1 ? 1 : Step.Point == spMedian ? 2 : 3;
    // For N = 9, K is 3: rank 5 as the median is 5-6 = -1, hence x_(2k-1), and rank 7 for Q3 is
    // x_(3k-2).
    const std::int32_t offset = Rank - times * Example.K;
    std::string inner = times == 1 ? "k" : std::to_string(times) + "k";
    if (offset > 0)
        inner += "+" + std::to_string(offset);
    else if (offset < 0)
        inner += "-" + std::to_string(-offset);
    return inner == "k" ? "x_k" : "x_(" + inner + ")";
}

std::string WeightedSum(const TQuartileStep& Step, const std::string& Low, const std::string& High)
{
    if (Step.HighWeight == 0)
        return Low;
    const auto term = [&](int Weight, const std::string& Term) {
        return Weight == 1 ? Term : std::to_string(Weight) + "×" + Term;
    };
    return "(" + term(Step.LowWeight, Low) + " + " + term(Step.HighWeight, High) + ")/" + std::to_string(Step.Divisor);
}

std::string TableEntry(const TWorkedExample& Example, const TQuartileStep& Step)
{
    return WeightedSum(Step, RankSymbol(Example, Step, Step.LowRank), RankSymbol(Example, Step, Step.HighRank));
}

std::string FormOfN(const TWorkedExample& Example)
{
    return Example.Form == 0 ? "4k" : "4k-" + std::to_string(Example.Form);
}

std::string RankFraction(std::int32_t Quarters)
{
    // 10 quarters share the divisor 2 and give "5/2"; 12 share 4 and give "3".
    const std::int32_t common = std::gcd(Quarters, 4);
    const std::int32_t denominator = 4 / common;
    const std::string numerator = std::to_string(Quarters / common);
    return denominator == 1 ? numerator : numerator + "/" + std::to_string(denominator);
}

} // namespace Core
