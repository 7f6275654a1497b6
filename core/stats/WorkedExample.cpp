#include "core/stats/WorkedExample.h"

#include "core/framework/Arith.h"
#include "core/framework/Decimal.h"
#include "core/framework/Errors.h"
#include "core/framework/NumberText.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace Core
{

TWorkedExample WorkExample(const TColumns& Columns, int Col, std::uint8_t Method)
{
    TSampleColumn column = Columns.at(Col);
    if (!HasBox(column))
        throw TRangeError();
    CalcSummary(column, Method);
    const auto& e = column.Entries;
    const auto& s = column.Summary;

    TWorkedExample example{};
    example.Col = Col;
    example.Method = Method;
    example.N = column.Total;
    example.Form = (4 - example.N % 4) % 4;
    example.K = (example.N + example.Form) / 4;
    example.Mean = column.Mean;
    for (int i = 1; i <= column.DistinctCount; ++i)
        example.Ordered.insert(example.Ordered.end(), e[i].Count, e[i].Value);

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
        const int common = std::gcd(weights.Low, weights.High); // divides 4
        q.LowWeight = weights.Low / common, q.HighWeight = weights.High / common, q.Divisor = 4 / common;
        q.Value = s[point].Value;
    }

    example.Fences = Fences(column);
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
    const std::int32_t offset = Rank - times * Example.K;
    std::string inner = times == 1 ? "k" : std::to_string(times) + "k";
    if (offset > 0)
        inner += "+" + std::to_string(offset);
    else if (offset < 0)
        inner += "-" + std::to_string(-offset);
    return inner == "k" ? "x_k" : "x_(" + inner + ")";
}

namespace
{

// "(3×a + b)/4", "(a + b)/2" or "a" for the step's weights and its two terms.
std::string Weighted(const TQuartileStep& Step, const std::string& Low, const std::string& High, const char* Times)
{
    if (Step.HighWeight == 0)
        return Low;
    const auto term = [&](int Weight, const std::string& Term) {
        return Weight == 1 ? Term : std::to_string(Weight) + Times + Term;
    };
    return "(" + term(Step.LowWeight, Low) + " + " + term(Step.HighWeight, High) + ")/" + std::to_string(Step.Divisor);
}

} // namespace

std::string TableEntry(const TWorkedExample& Example, const TQuartileStep& Step)
{
    return Weighted(Step, RankSymbol(Example, Step, Step.LowRank), RankSymbol(Example, Step, Step.HighRank), "×");
}

std::string FormOfN(const TWorkedExample& Example)
{
    return Example.Form == 0 ? "4k" : "4k-" + std::to_string(Example.Form);
}

std::string RankFraction(std::int32_t Quarters)
{
    const std::int32_t common = std::gcd(Quarters, 4);
    const std::int32_t denominator = 4 / common;
    const std::string numerator = std::to_string(Quarters / common);
    return denominator == 1 ? numerator : numerator + "/" + std::to_string(denominator);
}

namespace
{

std::string X(std::int32_t Rank) { return "x_" + std::to_string(Rank); }

// Columns that a fixed-width Japanese font gives Text: a character beyond
// the Latin ranges takes two.
int Width(const std::string& Text)
{
    int width = 0;
    for (std::size_t i = 0; i < Text.size(); ++i)
    {
        const auto byte = static_cast<unsigned char>(Text[i]);
        if (byte < 0x80)
            ++width;
        else if (byte >= 0xE0) // a three-byte sequence: U+0800 and up
            width += 2;
        else if (byte >= 0xC0)
            ++width;
    }
    return width;
}

std::string PadRight(std::string Text, int ToWidth)
{
    return Text + std::string(std::max(0, ToWidth - Width(Text)), ' ');
}

std::string PadLeft(const std::string& Text, int ToWidth)
{
    return std::string(std::max(0, ToWidth - Width(Text)), ' ') + Text;
}

// Where a rank position lies among the ordered values.
std::string Between(const TQuartileStep& Step)
{
    return Step.LowRank == Step.HighRank ? X(Step.LowRank) : X(Step.LowRank) + " と " + X(Step.HighRank) + " の間";
}

// How the worked example writes the numbers of one column: each exactly,
// with the decimals its data have (at least the figure's two).
class TExactText
{
public:
    explicit TExactText(const TWorkedExample& Example)
    {
        for (const double value : Example.Ordered)
        {
            const std::optional<TDecimal> decimal = DecimalOf(value);
            Exact = Exact && decimal;
            if (decimal)
                Decimals = std::max(Decimals, decimal->Scale);
        }
    }

    // Value with all its digits, when the column's values can be held as
    // decimals; else as the figure writes it.
    std::string operator()(double Value) const
    {
        const std::optional<TDecimal> decimal = Exact ? DecimalOf(Value) : std::nullopt;
        return decimal ? DecimalText(*decimal, Decimals) : FigureNumber(Value);
    }

    // Text, and where the figure writes Value otherwise (rounded to its two
    // decimals), what it writes.
    std::string AsInTheFigure(const std::string& Text, double Value) const
    {
        const std::string figure = FigureNumber(Value);
        return figure == Text ? Text : Text + "（図では " + figure + "）";
    }

private:
    bool Exact = true;
    int Decimals = 2;
};

// m2, m1 and m3 as the method help gives them, with n and m2 put in.
std::vector<std::string> RankLines(const TWorkedExample& Example)
{
    const std::int32_t n = Example.N;
    const std::string N = std::to_string(n);
    const TQuartileStep& q1 = Example.Steps[0];
    const TQuartileStep& median = Example.Steps[1];
    const TQuartileStep& q3 = Example.Steps[2];
    const std::string m1 = RankFraction(q1.Quarters), m2 = RankFraction(median.Quarters),
                      m3 = RankFraction(q3.Quarters);
    // The whole numbers next to m2 (equal when m2 is whole).
    const auto [first, third] = MethodOf(Example.Method)
                                    .WorkedRanks({.N = n,
                                                  .M1 = m1,
                                                  .M2 = m2,
                                                  .AtMost = std::to_string(median.LowRank),
                                                  .AtLeast = std::to_string(median.HighRank),
                                                  .Below = std::to_string(median.HighRank - 1),
                                                  .Above = std::to_string(median.LowRank + 1)});
    // A formula that already ends in its value ("n/4 = 5/4") is not
    // followed by it again.
    const auto ending = [](const std::string& Formula, const std::string& Value) {
        return Formula.ends_with(" = " + Value) || Formula.ends_with("）") ? Formula : Formula + " = " + Value;
    };
    std::vector<std::string> lines{
        "    " + ending("m2 = (n+1)/2 = (" + N + "+1)/2", m2) + "　→ " + Between(median),
        "    " + ending(first, m1) + "　→ " + Between(q1),
        "    " + ending(third, m3) + "　→ " + Between(q3),
    };
    if (const auto note = MethodOf(Example.Method).WorkedNote)
        lines.push_back("    " + note(n));
    return lines;
}

std::vector<std::string> QuartileLines(const TWorkedExample& Example, const TExactText& Text)
{
    static const char* const Names[] = {"第1四分位数", "中央値", "第3四分位数"};
    std::vector<std::string> lines;
    for (int i = 0; i < 3; ++i)
    {
        const TQuartileStep& step = Example.Steps[i];
        const double low = Example.Ordered[step.LowRank - 1], high = Example.Ordered[step.HighRank - 1];
        const std::string name = "    " + PadRight(Names[i], 11) + " = ";
        const std::string ranks =
            name + TableEntry(Example, step) + " = " + Weighted(step, X(step.LowRank), X(step.HighRank), "×");
        const std::string value = Text.AsInTheFigure(Text(step.Value), step.Value);
        if (step.HighWeight == 0)
        {
            lines.push_back(ranks + " = " + value);
            continue;
        }
        // The numbers put in, beneath.
        lines.push_back(ranks);
        lines.push_back(std::string(Width(name) - 2, ' ') + "= " + Weighted(step, Text(low), Text(high), "×") + " = " +
                        value);
    }
    return lines;
}

// The values of ranks First .. Last, a few to a line, after Caption; "なし"
// when there are none.
std::vector<std::string> ValueList(const TWorkedExample& Example, const TExactText& Text, const std::string& Caption,
                                   std::int32_t First, std::int32_t Last)
{
    std::vector<std::string> lines{Caption + (First > Last ? "なし" : "")};
    for (std::int32_t rank = First; rank <= Last; ++rank)
    {
        if ((rank - First) % 5 == 0)
            lines.push_back("      ");
        else
            lines.back() += ", ";
        lines.back() += X(rank) + " = " + Text(Example.Ordered[rank - 1]);
    }
    return lines;
}

std::vector<std::string> FenceLines(const TWorkedExample& Example, const TExactText& Text)
{
    // The summary's quartiles and fences are the exact decimals of the
    // values (Summary.h): written with all their digits, they are.
    const std::string q1 = Text(Example.Steps[0].Value), q3 = Text(Example.Steps[2].Value),
                      iqr = Text(Example.Fences.Iqr), lowFence = Text(Example.Fences.Low),
                      highFence = Text(Example.Fences.High);
    const std::int32_t n = Example.N;
    std::vector<std::string> lines{
        "    四分位範囲 = 第3四分位数 - 第1四分位数 = " + q3 + " - " + q1 + " = " + iqr,
        "    下の境界   = 第1四分位数 - 1.5×四分位範囲 = " + q1 + " - 1.5×" + iqr + " = " + lowFence,
        "    上の境界   = 第3四分位数 + 1.5×四分位範囲 = " + q3 + " + 1.5×" + iqr + " = " + highFence,
    };
    for (const std::string& line :
         ValueList(Example, Text, "    下の境界より小さい値（外れ値）：", 1, Example.LowOutliers))
        lines.push_back(line);
    for (const std::string& line :
         ValueList(Example, Text, "    上の境界より大きい値（外れ値）：", HighWhiskerRank(Example) + 1, n))
        lines.push_back(line);
    const std::int32_t lowEnd = LowWhiskerRank(Example), highEnd = HighWhiskerRank(Example);
    lines.push_back("    ひげ：" + X(lowEnd) + " = " + Text(Example.Ordered[lowEnd - 1]) + " から " + X(highEnd) +
                    " = " + Text(Example.Ordered[highEnd - 1]) + " まで（境界の内側で最も端にある値）");
    return lines;
}

// Every value with its rank, five to a line.
std::vector<std::string> OrderedLines(const TWorkedExample& Example, const TExactText& Text)
{
    const std::int32_t n = Example.N;
    std::vector<bool> used(n + 1, false);
    for (const TQuartileStep& step : Example.Steps)
        used[step.LowRank] = used[step.HighRank] = true;
    int rankWidth = Width(X(n)), valueWidth = 0;
    for (const double value : Example.Ordered)
        valueWidth = std::max(valueWidth, Width(Text(value)));

    std::vector<std::string> lines;
    for (std::int32_t rank = 1; rank <= n; ++rank)
    {
        const bool outlier = rank < LowWhiskerRank(Example) || rank > HighWhiskerRank(Example);
        if ((rank - 1) % 5 == 0)
            lines.emplace_back("   ");
        lines.back() += std::string(outlier ? "(" : " ") + PadRight(X(rank), rankWidth) + " = " +
                        PadLeft(Text(Example.Ordered[rank - 1]), valueWidth) + (outlier ? ")" : " ") +
                        (used[rank] ? "● " : "   ");
    }
    for (std::string& line : lines)
        line.erase(line.find_last_not_of(' ') + 1);
    return lines;
}

} // namespace

std::vector<std::string> WorkedExampleLines(const TWorkedExample& Example)
{
    const std::string form = FormOfN(Example);
    std::vector<std::string> lines{
        "  計算の手順　" + std::to_string(Example.Col) + "列目　方式" + std::to_string(Example.Method),
        "",
        "  n = " + std::to_string(Example.N) + " = " + form + "（k = " + std::to_string(Example.K) + "）　平均 " +
            FigureNumber(Example.Mean),
        "",
        "  順位（x_i は小さい方から i 番目の値）",
    };
    const auto append = [&lines](const std::vector<std::string>& More) {
        lines.insert(lines.end(), More.begin(), More.end());
    };
    const TExactText text(Example);
    append(RankLines(Example));
    lines.emplace_back();
    lines.push_back("  四分位数（計算方式の表の 方式" + std::to_string(Example.Method) + "・n = " + form + " の欄）");
    append(QuartileLines(Example, text));
    lines.emplace_back();
    lines.emplace_back("  外れ値の境界");
    append(FenceLines(Example, text));
    lines.emplace_back();
    lines.emplace_back("  並べた値（●：四分位数に使う値　( )：外れ値）");
    append(OrderedLines(Example, text));
    return lines;
}

} // namespace Core
