/*
 * Picks the worked examples to show and writes them as plain text or as JSON. SelectExamples
 * checks the choice and works out one example per column and method; ExplainText and ExplainJson
 * both take its result, so the two forms rest on the same steps. For the JSON, one TJsonWriter
 * passes by reference through the helpers, each of which closes what it opens, so that the
 * caller's nesting is unchanged when it returns.
 */
#include "reports/ExplainReport.h"

#include "reports/JsonWriter.h"
#include "reports/ReportText.h"
#include "reports/WorkedExampleText.h"

#include <stdexcept>

using namespace Core;

std::vector<TWorkedExample> SelectExamples(const TColumns& Columns, int Col, std::uint8_t Method, int StartCol)
{
    if (Col != 0 && !HasBox(Columns.at(Col)))
    {
        const std::string column = "column " + std::to_string(Col) + " has no box: ";
        // A column with values but fewer than 4 distinct ones is told from an empty one. For an
        // empty column before StartCol the message adds where the import began: Col 1 with
        // StartCol 2 ends in "(imported from column 2 on)".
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
    // A chosen column without a box was refused above, so with Method in range this is reached
    // only when Col is 0.
    if (examples.empty())
        throw std::runtime_error("no column has a box: each has fewer than 4 distinct values");
    return examples;
}

std::string ExplainText(const std::vector<TWorkedExample>& Examples, const TColumnNames& Names, TLanguage Language)
{
    std::string out;
    for (const TWorkedExample& example : Examples)
    {
        if (!out.empty())
            out += '\n';
        for (const std::string& line : WorkedExampleLines(example, Names[std::size_t(example.Col)], Language))
            out += line + '\n';
    }
    return out;
}

namespace
{

void WriteRanked(TJsonWriter& W, std::int32_t Rank, double Value)
{
    W.Open('{').Key("rank").Integer(Rank).Key("value").Number(Value).Close();
}

void WriteStep(TJsonWriter& W, const TWorkedExample& Example, const TQuartileStep& Step)
{
    // Quarters counts m in fourths, which a double holds exactly: 11 gives 2.75.
    W.Open('{').Key("m").Number(Step.Quarters / 4.0).Key("m_fraction").String(RankFraction(Step.Quarters));
    W.Key("low_rank").Integer(Step.LowRank).Key("high_rank").Integer(Step.HighRank);
    W.Break(5).Key("entry").String(TableEntry(Example, Step));
    // Ranks count from 1 and Ordered from 0, hence the - 1.
    W.Key("low_value").Number(Example.Ordered[Step.LowRank - 1].Value);
    W.Key("high_value").Number(Example.Ordered[Step.HighRank - 1].Value);
    W.Break(5).Key("low_weight").Integer(Step.LowWeight).Key("high_weight").Integer(Step.HighWeight);
    W.Key("divisor").Integer(Step.Divisor).Key("value").Number(Step.Value).Close();
}

// The values of ranks First .. Last with their ranks.
void WriteRankedList(TJsonWriter& W, const TWorkedExample& Example, std::int32_t First, std::int32_t Last)
{
    W.Open('[');
    for (std::int32_t rank = First; rank <= Last; ++rank)
        WriteRanked(W, rank, Example.Ordered[rank - 1].Value);
    W.Close();
}

void WriteExample(TJsonWriter& W, const TWorkedExample& e, const TColumnNames* Names)
{
    W.Open('{').Key("column").Integer(e.Col);
    if (Names)
        (*Names)[e.Col] ? W.Key("name").String(*(*Names)[e.Col]) : W.Key("name").Null();
    W.Key("method").Integer(e.Method).Key("n").Integer(e.N).Key("k").Integer(e.K);
    W.Key("form").String(FormOfN(e)).Key("mean").Number(e.Mean);
    W.Break(3).Key("ordered").Open('[');
    for (const TSampleEntry& entry : e.Ordered)
        W.Number(entry.Value);
    W.Close();
    static const char* const StepNames[] = {"q1", "median", "q3"};
    // Break returns the writer after noting the indent, so it is the key written next that starts
    // the line.
    for (int i = 0; i < 3; ++i)
        WriteStep(W.Break(3).Key(StepNames[i]), e, e.Steps[i]);
    W.Break(3).Key("iqr").Number(e.Fences.Iqr.Nearest()).Key("low_fence").Number(e.Fences.Low.Nearest());
    W.Key("high_fence").Number(e.Fences.High.Nearest());
    const std::int32_t lowEnd = LowWhiskerRank(e), highEnd = HighWhiskerRank(e);
    // With no outliers First is Last + 1 and the list is written as []: if N is 10, a highEnd of
    // 10 asks for ranks 11 to 10, and one of 9 for rank 10 alone.
    WriteRankedList(W.Break(3).Key("low_outliers"), e, 1, e.LowOutliers);
    WriteRankedList(W.Break(3).Key("high_outliers"), e, highEnd + 1, e.N);
    WriteRanked(W.Break(3).Key("low_whisker"), lowEnd, e.Ordered[lowEnd - 1].Value);
    WriteRanked(W.Key("high_whisker"), highEnd, e.Ordered[highEnd - 1].Value);
    W.Close();
}

} // namespace

std::string ExplainJson(const std::vector<TWorkedExample>& Examples, std::uint8_t Method, int StartCol,
                        const TColumnNames* Names)
{
    TJsonWriter w;
    w.Open('{').Key("method");
    Method == 0 ? w.String("all") : w.Integer(Method);
    w.Key("start_column").Integer(StartCol).Key("examples").Open('[');
    for (const TWorkedExample& example : Examples)
        WriteExample(w.Break(2), example, Names);
    w.Close().Close();
    return w.Text();
}
