#include "reports/WorkedExampleText.h"

#include "core/numbers/Decimal.h"
#include "core/stats/Methods.h"
#include "core/text/TextCodec.h"
#include "reports/ReportText.h"

#include <algorithm>

using namespace Core;

namespace
{

// The worked example's words.
struct TWords
{
    const char* Title; // column, method
    const char* Size;  // n, its form, k, the mean
    const char* Ranks;
    const char* Between;              // two ranks
    const char* Quartiles;            // method, form
    std::array<const char*, 3> Names; // Q1, median, Q3
    int NameWidth;
    const char* InTheFigure; // the value as the figure writes it
    const char* Fences;
    std::array<const char*, 3> FenceFormulas; // IQR, low, high
    const char* LowOutliers;
    const char* HighOutliers;
    const char* None;
    const char* Whiskers; // two ranks and values each
    const char* Ordered;
};

const TByLanguage<TWords> Words{{
    {"  計算の手順　%1列目%3　方式%2",
     "  n = %1 = %2（k = %3）　平均 %4",
     "  順位（x_i は小さい方から i 番目の値）",
     "%1 と %2 の間",
     "  四分位数（計算方式の表の 方式%1・n = %2 の欄）",
     {"第1四分位数", "中央値", "第3四分位数"},
     11,
     "（図では %1）",
     "  外れ値の境界",
     {"    四分位範囲 = 第3四分位数 - 第1四分位数 = ", "    下の境界   = 第1四分位数 - 1.5×四分位範囲 = ",
      "    上の境界   = 第3四分位数 + 1.5×四分位範囲 = "},
     "    下の境界より小さい値（外れ値）：",
     "    上の境界より大きい値（外れ値）：",
     "なし",
     "    ひげ：%1 = %2 から %3 = %4 まで（境界の内側で最も端にある値）",
     "  並べた値（●：四分位数に使う値　( )：外れ値）"},
    {"  Worked example: column %1%3, method %2",
     "  n = %1 = %2 (k = %3)   mean %4",
     "  Ranks (x_i is the i-th smallest value)",
     "between %1 and %2",
     "  Quartiles (reference tables: method %1, n = %2)",
     {"Q1", "median", "Q3"},
     6,
     " (%1 in the figure)",
     "  Fences for outliers",
     {"    IQR        = Q3 - Q1 = ", "    low fence  = Q1 - 1.5×IQR = ", "    high fence = Q3 + 1.5×IQR = "},
     "    Values below the low fence (outliers): ",
     "    Values above the high fence (outliers): ",
     "none",
     "    Whiskers: from %1 = %2 to %3 = %4 (the most extreme values within the fences)",
     "  Ordered values (●: used by the quartiles   ( ): outliers)"},
}};

std::string X(std::int32_t Rank) { return "x_" + std::to_string(Rank); }

std::string PadRight(std::string Text, int ToWidth)
{
    return Text + std::string(std::max(0, ToWidth - int(DisplayWidth(Text))), ' ');
}

std::string PadLeft(const std::string& Text, int ToWidth)
{
    return std::string(std::max(0, ToWidth - int(DisplayWidth(Text))), ' ') + Text;
}

// Where a rank position lies among the ordered values.
std::string Between(const TQuartileStep& Step, const TWords& Words)
{
    return Step.LowRank == Step.HighRank ? X(Step.LowRank) : Fill(Words.Between, {X(Step.LowRank), X(Step.HighRank)});
}

// How the worked example writes the numbers of one column: each exactly,
// with every digit it has, and at least as many decimals as the column's
// values have (and the figure's two), so that they stand in line. A value
// of more decimals than a double's 17 digits (1e-30 beside 0.015) is
// written with its own and lengthens no other, in the list of the ordered
// values neither.
class TExactText
{
public:
    TExactText(const TWorkedExample& Example, const TWords& Words) : Words(Words)
    {
        for (const TSampleEntry& entry : Example.Ordered)
            if (StandsInLine(entry.Exact))
                Decimals = std::max(Decimals, TDecimal(entry.Exact).Decimals());
    }

    // Whether a value lines up with the others, or is written with its own
    // decimals.
    static bool StandsInLine(const TDecimal& Value) { return Value.Decimals() <= 17; }

    std::string operator()(const TDecimal& Value) const { return Value.Text(Decimals); }

    // Text, and where the figure writes Value otherwise (rounded to its two
    // decimals), what it writes.
    std::string AsInTheFigure(const std::string& Text, const TDecimal& Value) const
    {
        const std::string figure = FigureNumber(Value);
        return figure == Text ? Text : Text + Fill(Words.InTheFigure, {figure});
    }

private:
    const TWords& Words;
    int Decimals = 2;
};

// m2, m1 and m3 as the method help gives them, with n and m2 put in.
std::vector<std::string> RankLines(const TWorkedExample& Example, TLanguage Language)
{
    const TWords& words = Words[LanguageIndex(Language)];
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
                                                  .Above = std::to_string(median.LowRank + 1)},
                                                 Language);
    // A formula that already ends in its value ("n/4 = 5/4", "... → 最も近い
    // 整数 2（...）") is not followed by it again.
    const auto ending = [](const std::string& Formula, const std::string& Value) {
        return Formula.ends_with(" = " + Value) || Formula.ends_with("）") || Formula.ends_with(")")
                   ? Formula
                   : Formula + " = " + Value;
    };
    const std::string arrow = Language == TLanguage::English ? " → " : "　→ ";
    std::vector<std::string> lines{
        "    " + ending("m2 = (n+1)/2 = (" + N + "+1)/2", m2) + arrow + Between(median, words),
        "    " + ending(first, m1) + arrow + Between(q1, words),
        "    " + ending(third, m3) + arrow + Between(q3, words),
    };
    if (const auto note = MethodOf(Example.Method).WorkedNote)
        lines.push_back("    " + note(n, Language));
    return lines;
}

std::vector<std::string> QuartileLines(const TWorkedExample& Example, const TExactText& Text, const TWords& Words)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 3; ++i)
    {
        const TQuartileStep& step = Example.Steps[i];
        const TDecimal low = Example.Ordered[step.LowRank - 1].Exact, high = Example.Ordered[step.HighRank - 1].Exact;
        const std::string name = "    " + PadRight(Words.Names[i], Words.NameWidth) + " = ";
        const std::string ranks =
            name + TableEntry(Example, step) + " = " + WeightedSum(step, X(step.LowRank), X(step.HighRank));
        const std::string value = Text.AsInTheFigure(Text(step.Exact), step.Exact);
        if (step.HighWeight == 0)
        {
            lines.push_back(ranks + " = " + value);
            continue;
        }
        // The numbers put in, beneath.
        lines.push_back(ranks);
        lines.push_back(std::string(DisplayWidth(name) - 2, ' ') + "= " + WeightedSum(step, Text(low), Text(high)) +
                        " = " + value);
    }
    return lines;
}

// The values of ranks First .. Last, a few to a line, after Caption; "none"
// when there are none.
std::vector<std::string> ValueList(const TWorkedExample& Example, const TExactText& Text, const TWords& Words,
                                   const std::string& Caption, std::int32_t First, std::int32_t Last)
{
    std::vector<std::string> lines{Caption + (First > Last ? Words.None : "")};
    for (std::int32_t rank = First; rank <= Last; ++rank)
    {
        if ((rank - First) % 5 == 0)
            lines.push_back("      ");
        else
            lines.back() += ", ";
        lines.back() += X(rank) + " = " + Text(Example.Ordered[rank - 1].Exact);
    }
    return lines;
}

std::vector<std::string> FenceLines(const TWorkedExample& Example, const TExactText& Text, const TWords& Words)
{
    const std::string q1 = Text(Example.Steps[0].Exact), q3 = Text(Example.Steps[2].Exact),
                      iqr = Text(Example.Fences.Iqr), lowFence = Text(Example.Fences.Low),
                      highFence = Text(Example.Fences.High);
    const std::int32_t n = Example.N;
    std::vector<std::string> lines{
        Words.FenceFormulas[0] + q3 + " - " + q1 + " = " + iqr,
        Words.FenceFormulas[1] + q1 + " - 1.5×" + iqr + " = " + lowFence,
        Words.FenceFormulas[2] + q3 + " + 1.5×" + iqr + " = " + highFence,
    };
    for (const std::string& line : ValueList(Example, Text, Words, Words.LowOutliers, 1, Example.LowOutliers))
        lines.push_back(line);
    for (const std::string& line : ValueList(Example, Text, Words, Words.HighOutliers, HighWhiskerRank(Example) + 1, n))
        lines.push_back(line);
    const std::int32_t lowEnd = LowWhiskerRank(Example), highEnd = HighWhiskerRank(Example);
    lines.push_back(Fill(Words.Whiskers, {X(lowEnd), Text(Example.Ordered[lowEnd - 1].Exact), X(highEnd),
                                          Text(Example.Ordered[highEnd - 1].Exact)}));
    return lines;
}

// Every value with its rank, five to a line.
std::vector<std::string> OrderedLines(const TWorkedExample& Example, const TExactText& Text)
{
    const std::int32_t n = Example.N;
    std::vector<bool> used(n + 1, false);
    for (const TQuartileStep& step : Example.Steps)
        used[step.LowRank] = used[step.HighRank] = true;
    const int rankWidth = int(DisplayWidth(X(n)));
    int valueWidth = 0;
    for (const TSampleEntry& entry : Example.Ordered)
        if (TExactText::StandsInLine(entry.Exact))
            valueWidth = std::max(valueWidth, int(DisplayWidth(Text(entry.Exact))));

    std::vector<std::string> lines;
    for (std::int32_t rank = 1; rank <= n; ++rank)
    {
        const bool outlier = rank < LowWhiskerRank(Example) || rank > HighWhiskerRank(Example);
        if ((rank - 1) % 5 == 0)
            lines.emplace_back("   ");
        lines.back() += std::string(outlier ? "(" : " ") + PadRight(X(rank), rankWidth) + " = " +
                        PadLeft(Text(Example.Ordered[rank - 1].Exact), valueWidth) + (outlier ? ")" : " ") +
                        (used[rank] ? "● " : "   ");
    }
    for (std::string& line : lines)
        line.erase(line.find_last_not_of(' ') + 1);
    return lines;
}

} // namespace

std::vector<std::string> WorkedExampleLines(const TWorkedExample& Example, const std::optional<std::string>& Name,
                                            TLanguage Language)
{
    const TWords& words = Words[LanguageIndex(Language)];
    const std::string form = FormOfN(Example);
    std::vector<std::string> lines{
        Fill(words.Title, {std::to_string(Example.Col), std::to_string(Example.Method), ColumnName(Name, Language)}),
        "",
        Fill(words.Size,
             {std::to_string(Example.N), form, std::to_string(Example.K), FigureNumber(Example.Sum, Example.N)}),
        "",
        words.Ranks,
    };
    const auto append = [&lines](const std::vector<std::string>& More) {
        lines.insert(lines.end(), More.begin(), More.end());
    };
    const TExactText text(Example, words);
    append(RankLines(Example, Language));
    lines.emplace_back();
    lines.push_back(Fill(words.Quartiles, {std::to_string(Example.Method), form}));
    append(QuartileLines(Example, text, words));
    lines.emplace_back();
    lines.emplace_back(words.Fences);
    append(FenceLines(Example, text, words));
    lines.emplace_back();
    lines.emplace_back(words.Ordered);
    append(OrderedLines(Example, text));
    return lines;
}
