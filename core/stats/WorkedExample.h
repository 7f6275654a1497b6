#pragma once

#include "core/samples/SampleTypes.h"
#include "core/stats/Summary.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Core
{

// How one quartile follows from the ordered values: its rank position m and
// the one or two order statistics it takes.
struct TQuartileStep
{
    TSummaryIndex Point;   // spQ1, spMedian or spQ3
    std::int32_t Quarters; // 4m: every rank position is a multiple of 1/4
    std::int32_t LowRank;  // Floor(m)
    std::int32_t HighRank; // Ceil(m)
    // Value = (LowWeight x(LowRank) + HighWeight x(HighRank)) / Divisor in
    // lowest terms; 1, 0, 1 at a whole rank.
    int LowWeight, HighWeight, Divisor;
    TDecimal Exact; // as the summary gives it
    double Value;   // and its double
};

// A column's quartiles by one method, worked through on its own values, for
// a reader who checks each step against the reference tables: n = 4k - Form.
struct TWorkedExample
{
    int Col;
    std::uint8_t Method;
    std::int32_t N;
    std::int32_t K;
    int Form;     // 0 to 3
    TDecimal Sum; // of the values: the mean is Sum / N
    double Mean;
    std::vector<TSampleEntry> Ordered;  // x(1) .. x(N), repeats included: the entry of each rank
    std::array<TQuartileStep, 3> Steps; // Q1, median, Q3
    TFences Fences;
    // Ranks 1 .. LowOutliers and N - HighOutliers + 1 .. N lie beyond the
    // fences; the whiskers end at the ranks next to them.
    std::int32_t LowOutliers, HighOutliers;
};

// Column Col (1..4) of the ordered Columns, which must have a box, worked
// through with Method (1..6). The numbers are the summary's: the column is
// summarised anew on a copy.
TWorkedExample WorkExample(const TColumns& Columns, int Col, std::uint8_t Method);

// The reference tables' notation for x(Rank), counted from the k of the
// quartile's table row: "x_k", "x_(k+1)", "x_(3k-2)"; the median's from 2k.
std::string RankSymbol(const TWorkedExample& Example, const TQuartileStep& Step, std::int32_t Rank);

// The weighted mean of Low and High with the step's weights: "(3×a + b)/4",
// "(a + b)/2", or Low alone at a whole rank.
std::string WeightedSum(const TQuartileStep& Step, const std::string& Low, const std::string& High);

// The step's entry of the reference tables: "x_k", "(x_(k-1) + x_k)/2",
// "(3·x_k + x_(k+1))/4".
std::string TableEntry(const TWorkedExample& Example, const TQuartileStep& Step);

// n's form in the reference tables: "4k-3", "4k-2", "4k-1" or "4k".
std::string FormOfN(const TWorkedExample& Example);

// The ranks at which the whiskers to the fences end.
inline std::int32_t LowWhiskerRank(const TWorkedExample& Example) { return Example.LowOutliers + 1; }
inline std::int32_t HighWhiskerRank(const TWorkedExample& Example) { return Example.N - Example.HighOutliers; }

// A rank position as an exact number: "15", "59/2", "61/4".
std::string RankFraction(std::int32_t Quarters);

} // namespace Core
