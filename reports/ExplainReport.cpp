#include "reports/ExplainReport.h"

#include "reports/ReportText.h"
#include "reports/WorkedExampleText.h"

#include <stdexcept>

using namespace Core;

std::vector<TWorkedExample> SelectExamples(const TColumns& Columns, int Col, std::uint8_t Method, int StartCol)
{
    if (Col != 0 && !HasBox(Columns.at(Col)))
    {
        const std::string column = "column " + std::to_string(Col) + " has no box: ";
        if (Columns[Col].DistinctCount >= 1)
            throw std::runtime_error(column + "fewer than 4 distinct values");
        throw std::runtime_error(column + "it is empty" +
                                 (Col < StartCol ? " (imported from column " + std::to_string(StartCol) + " on)" : ""));
    }
    std::vector<TWorkedExample> examples;
    for (int col = 1; col <= ColumnCount; ++col)
    {
        if ((Col != 0 && col != Col) || !HasBox(Columns[col]))
            continue;
        for (std::uint8_t method = 1; method <= MethodCount; ++method)
            if (Method == 0 || method == Method)
                examples.push_back(WorkExample(Columns, col, method));
    }
    if (examples.empty())
        throw std::runtime_error("no column has a box: each has fewer than 4 distinct values");
    return examples;
}

std::string ExplainText(const std::vector<TWorkedExample>& Examples, TLanguage Language)
{
    std::string out;
    for (const TWorkedExample& example : Examples)
    {
        if (!out.empty())
            out += '\n';
        for (const std::string& line : WorkedExampleLines(example, Language))
            out += line + '\n';
    }
    return out;
}

namespace
{

std::string Ranked(std::int32_t Rank, double Value)
{
    return "{\"rank\": " + std::to_string(Rank) + ", \"value\": " + ExactNumber(Value) + "}";
}

std::string StepJson(const TWorkedExample& Example, const TQuartileStep& Step)
{
    return "{\"m\": " + ExactNumber(Step.Quarters / 4.0) + ", \"m_fraction\": \"" + RankFraction(Step.Quarters) +
           "\", \"low_rank\": " + std::to_string(Step.LowRank) + ", \"high_rank\": " + std::to_string(Step.HighRank) +
           ",\n     \"entry\": " + JsonString(TableEntry(Example, Step)) +
           ", \"low_value\": " + ExactNumber(Example.Ordered[Step.LowRank - 1]) +
           ", \"high_value\": " + ExactNumber(Example.Ordered[Step.HighRank - 1]) +
           ",\n     \"low_weight\": " + std::to_string(Step.LowWeight) +
           ", \"high_weight\": " + std::to_string(Step.HighWeight) + ", \"divisor\": " + std::to_string(Step.Divisor) +
           ", \"value\": " + ExactNumber(Step.Value) + "}";
}

// The values of ranks First .. Last with their ranks.
std::string RankedList(const TWorkedExample& Example, std::int32_t First, std::int32_t Last)
{
    std::string out = "[";
    for (std::int32_t rank = First; rank <= Last; ++rank)
        out += (rank > First ? ", " : "") + Ranked(rank, Example.Ordered[rank - 1]);
    return out + "]";
}

void AppendExampleJson(std::string& out, const TWorkedExample& e, const TColumnNames* Names)
{
    static const char* const StepNames[] = {"q1", "median", "q3"};
    out += "  {\"column\": " + std::to_string(e.Col);
    if (Names)
        out += ", \"name\": " + ((*Names)[e.Col] ? JsonString(*(*Names)[e.Col]) : "null");
    out += ", \"method\": " + std::to_string(e.Method) + ", \"n\": " + std::to_string(e.N) +
           ", \"k\": " + std::to_string(e.K) + ", \"form\": \"" + FormOfN(e) + "\", \"mean\": " + ExactNumber(e.Mean) +
           ",\n   \"ordered\": [";
    for (std::size_t i = 0; i < e.Ordered.size(); ++i)
        out += (i > 0 ? ", " : "") + ExactNumber(e.Ordered[i]);
    out += "],\n";
    for (int i = 0; i < 3; ++i)
        out += std::string("   \"") + StepNames[i] + "\": " + StepJson(e, e.Steps[i]) + ",\n";
    const std::int32_t lowEnd = LowWhiskerRank(e), highEnd = HighWhiskerRank(e);
    out += "   \"iqr\": " + ExactNumber(e.Fences.Iqr) + ", \"low_fence\": " + ExactNumber(e.Fences.Low) +
           ", \"high_fence\": " + ExactNumber(e.Fences.High) +
           ",\n   \"low_outliers\": " + RankedList(e, 1, e.LowOutliers) +
           ",\n   \"high_outliers\": " + RankedList(e, highEnd + 1, e.N) +
           ",\n   \"low_whisker\": " + Ranked(lowEnd, e.Ordered[lowEnd - 1]) +
           ", \"high_whisker\": " + Ranked(highEnd, e.Ordered[highEnd - 1]) + "}";
}

} // namespace

std::string ExplainJson(const std::vector<TWorkedExample>& Examples, std::uint8_t Method, int StartCol,
                        const TColumnNames* Names)
{
    std::string out = "{\"method\": " + (Method == 0 ? std::string("\"all\"") : std::to_string(Method)) +
                      ", \"start_column\": " + std::to_string(StartCol) + ", \"examples\": [\n";
    for (std::size_t i = 0; i < Examples.size(); ++i)
    {
        AppendExampleJson(out, Examples[i], Names);
        out += i + 1 < Examples.size() ? ",\n" : "";
    }
    return out + "]}\n";
}
