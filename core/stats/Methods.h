#pragma once

#include "core/text/Language.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace Core
{

// The quartile methods, numbered 1 to MethodCount, one row each of the
// table in Methods.cpp: a method more is a row more there. They differ only
// in the rank of Q1 (the median's is (n+1)/2 and Q3's is n+1 minus Q1's in
// every method) and in whether a rank that is not whole interpolates.
inline constexpr std::uint8_t MethodCount = 6;

// The method the window starts with, and quartaplot-cli's default.
inline constexpr std::uint8_t StartMethod = 6;

// A worked example's numbers that a method's formulas for m1 and m3 put in,
// as the example writes them.
struct TRankNumbers
{
    std::int32_t N;
    std::string M1, M2;
    // The whole numbers next to m2: at most and at least m2, below and
    // above it.
    std::string AtMost, AtLeast, Below, Above;
};

// One quartile method.
struct TMethod
{
    // The rank position m1 of Q1 of N >= 4 values whose median's rank is M2:
    // a multiple of 1/4, computed exactly.
    double (*FirstQuartileRank)(std::int32_t N, double M2);
    // Whether a rank that is not whole interpolates between the two values
    // next to it; else it takes their mean.
    bool Interpolates;
    // The published definition it follows, in English.
    const char* Source;
    // The method help's lines of the method's ranks, in its order.
    TByLanguage<std::array<const char*, 3>> Help;
    // The method's item's tip in the window's menu.
    TByLanguage<const char*> Tip;
    // m1's and m3's formulas with the numbers put in, as the worked example
    // writes them.
    std::pair<std::string, std::string> (*WorkedRanks)(const TRankNumbers& Numbers, TLanguage Language);
    // A line after them for N values, as students learn the method, or null.
    std::string (*WorkedNote)(std::int32_t N, TLanguage Language) = nullptr;
};

// Method 1..MethodCount; another number is TRangeError.
const TMethod& MethodOf(std::uint8_t Method);

// The method's item in the menu, its key marked by "&": "方式&1", "Method &1
// (Hyndman-Fan type 7)".
std::string MethodItemText(std::uint8_t Method, TLanguage Language);

// The weights, in quarters, that a method gives the values at Floor(Rank)
// and Ceil(Rank), for a rank that is a multiple of 1/4: all to the first at
// a whole rank; else by nearness when it interpolates, alike when not.
struct TRankWeights
{
    int Low, High;
};
TRankWeights WeightsAt(const TMethod& Method, double Rank);

} // namespace Core
