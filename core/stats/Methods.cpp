/*
 * Keeps the quartile methods as one table of data and small functions, so that callers need no
 * switch over the method number. A caller gets a row from MethodOf, has it compute the rank of Q1
 * from the count and the median's rank, and derives Q3's rank by symmetry. WeightsAt then says how
 * the values on both sides of a rank mix. The formulas shown to the reader are texts apart from
 * the rank functions, so a changed rank rule needs its texts changed in the same row.
 */
#include "core/stats/Methods.h"

#include "core/errors/Errors.h"
#include "core/numbers/Arith.h"
#include "core/stats/WorkedExample.h"

namespace Core
{

namespace
{

// Rank positions are small multiples of 0.25, so their arithmetic is exact
// and cannot fail.
bool English(TLanguage Language) { return Language == TLanguage::English; }

// A row's place is its method number less one, so reordering the rows would renumber the methods.
// Help and Tip follow TLanguage's order, Japanese first. For N = 10, with M2 = 5.5, the rows give
// Q1 the ranks 3.25, 2.5, 3, 3.25, 3 and 3.
const std::array<TMethod, MethodCount> Methods{{
    {.FirstQuartileRank = [](std::int32_t N, double) { return CheckedAdd(N, 3) / 4.0; },
     .Interpolates = true,
     .Source = "Hyndman-Fan type 7",
     .Help = {{{"m1 = (1n+3)/4", "m2 = (2n+2)/4", "m3 = (3n+1)/4"},
               {"m1 = (1n+3)/4", "m2 = (2n+2)/4", "m3 = (3n+1)/4"}}},
     .Tip = {"m2=(n+1)/2　m1=(n+3)/4　m3=n+1-m1", "m2=(n+1)/2  m1=(n+3)/4  m3=n+1-m1"},
     .WorkedRanks = [](const TRankNumbers& R, TLanguage) -> std::pair<std::string, std::string> {
         // For n = 10, m3 is 31/4 = 7.75, the same as n+1-m1 = 11-3.25, which is how the summary
         // finds it.
         const std::string n = std::to_string(R.N);
         return {"m1 = (n+3)/4 = (" + n + "+3)/4", "m3 = (3n+1)/4 = (3×" + n + "+1)/4"};
     }},
    {.FirstQuartileRank = [](std::int32_t N, double) { return N / 4.0; },
     .Interpolates = false,
     .Source = "n/4, halves averaged",
     .Help = {{{"m1 = n/4", "m2 = (n+1)/2", "m3 = n+1-m1"}, {"m1 = n/4", "m2 = (n+1)/2", "m3 = n+1-m1"}}},
     .Tip = {"m2=(n+1)/2　m1=n/4　m3=n+1-m1", "m2=(n+1)/2  m1=n/4  m3=n+1-m1"},
     .WorkedRanks = [](const TRankNumbers& R, TLanguage) -> std::pair<std::string, std::string> {
         const std::string n = std::to_string(R.N);
         return {"m1 = n/4 = " + n + "/4", "m3 = n+1-m1 = " + n + "+1-" + R.M1};
     }},
    {.FirstQuartileRank = [](std::int32_t N, double) { return N % 4 != 0 ? Ceil(N / 4.0) : CheckedAdd(N, 2) / 4.0; },
     .Interpolates = false,
     .Source = "Hyndman-Fan type 2",
     .Help = {{{"m1 = (1n+2)/4", "m2 = (2n+2)/4", "m3 = (3n+2)/4"},
               {"m1 = (1n+2)/4", "m2 = (2n+2)/4", "m3 = (3n+2)/4"}}},
     .Tip = {"m2=(n+1)/2　m1=(n+2)/4　m3=n+1-m1", "m2=(n+1)/2  m1=(n+2)/4  m3=n+1-m1"},
     .WorkedRanks = [](const TRankNumbers& R, TLanguage Language) -> std::pair<std::string, std::string> {
         // The method help's (n+2)/4, which lies a quarter from a whole
         // number unless 4 divides n or n+2: the nearest whole number,
         // which is the smallest one not below n/4.
         const std::string n = std::to_string(R.N);
         std::string first = "m1 = (n+2)/4 = (" + n + "+2)/4";
         // RankFraction takes its argument as a count of quarters, here n+2 of them. For n = 9
         // that is 11/4, and the nearest whole number 3 equals Ceil(9/4). For an even n the
         // fraction is already the rank, 2.5 for n = 8 and 3 for n = 10, so nothing is added.
         if (R.N % 2 != 0)
             first += " = " + RankFraction(R.N + 2) +
                      (English(Language) ? " → nearest whole number " + R.M1 + " (the least not below n/4)"
                                         : " → 最も近い整数 " + R.M1 + "（n/4 以上の最小の整数）");
         // m3 has to mirror the rounded m1: for n = 9 it is 10-3 = 7, where the help's (3n+2)/4
         // would give 29/4.
         return {first, "m3 = n+1-m1 = " + n + "+1-" + R.M1};
     }},
    {.FirstQuartileRank = [](std::int32_t, double M2) { return (M2 + 1) / 2; },
     .Interpolates = false,
     .Source = "midpoint",
     .Help = {{{"m2 = (1+n)/2", "m1 = (1+m2)/2", "m3 = (m2+n)/2"}, {"m2 = (1+n)/2", "m1 = (1+m2)/2", "m3 = (m2+n)/2"}}},
     .Tip = {"m2=(n+1)/2　m1=(1+m2)/2", "m2=(n+1)/2  m1=(1+m2)/2"},
     .WorkedRanks = [](const TRankNumbers& R, TLanguage) -> std::pair<std::string, std::string> {
         // This m3 agrees with n+1-m1 because n+1 is twice m2: for n = 6, m2 = 3.5 and m1 = 2.25,
         // and both forms give 4.75.
         return {"m1 = (1+m2)/2 = (1+" + R.M2 + ")/2", "m3 = (m2+n)/2 = (" + R.M2 + "+" + std::to_string(R.N) + ")/2"};
     }},
    {.FirstQuartileRank = [](std::int32_t, double M2) { return CheckedAdd(Floor(M2), 1) / 2.0; },
     .Interpolates = false,
     .Source = "Tukey's hinges",
     .Help = {{{"m2 = (1+n)/2", "m1 = (1+(m2以下の最大の整数))/2", "m3 = (n+(m2以上の最小の整数))/2"},
               {"m2 = (1+n)/2", "m1 = (1+floor(m2))/2", "m3 = (n+ceil(m2))/2"}}},
     .Tip = {"m2=(n+1)/2　m1=(1+[m2])/2　m3=n+1-m1", "m2=(n+1)/2  m1=(1+[m2])/2  m3=n+1-m1"},
     .WorkedRanks = [](const TRankNumbers& R, TLanguage Language) -> std::pair<std::string, std::string> {
         // Rounding m2 down for m1 and up for m3 keeps the two ranks symmetric. For n = 10, m2 =
         // 5.5 gives (1+5)/2 = 3 and (10+6)/2 = 8. For n = 9, m2 = 5 serves both and gives 3 and
         // 7, so the middle value counts in both halves.
         const std::string n = std::to_string(R.N);
         if (English(Language))
             return {"m1 = (1+floor(m2))/2 = (1+" + R.AtMost + ")/2",
                     "m3 = (n+ceil(m2))/2 = (" + n + "+" + R.AtLeast + ")/2"};
         return {"m1 = (1+(m2以下の最大の整数))/2 = (1+" + R.AtMost + ")/2",
                 "m3 = (n+(m2以上の最小の整数))/2 = (" + n + "+" + R.AtLeast + ")/2"};
     }},
    {.FirstQuartileRank = [](std::int32_t, double M2) { return CheckedAdd(Floor(M2 - 0.5), 1) / 2.0; },
     .Interpolates = false,
     .Source = "Moore-McCabe, medians of the halves",
     .Help = {{{"m2 = (1+n)/2", "m1 = (1+(m2未満の最大の整数))/2", "m3 = (n+(m2超過の最小の整数))/2"},
               {"m2 = (1+n)/2", "m1 = (1+(largest whole number below m2))/2",
                "m3 = (n+(least whole number above m2))/2"}}},
     .Tip = {"m2=(n+1)/2　m1=(1+[m2-0.5])/2　m3=n+1-m1", "m2=(n+1)/2  m1=(1+[m2-0.5])/2  m3=n+1-m1"},
     .WorkedRanks = [](const TRankNumbers& R, TLanguage Language) -> std::pair<std::string, std::string> {
         // Below and Above exclude m2 itself, to match Floor(M2 - 0.5). For n = 9, m2 = 5 lies
         // between 4 and 6, hence the ranks 2.5 and 7.5.
         const std::string n = std::to_string(R.N);
         if (English(Language))
             return {"m1 = (1+(largest whole number below m2))/2 = (1+" + R.Below + ")/2",
                     "m3 = (n+(least whole number above m2))/2 = (" + n + "+" + R.Above + ")/2"};
         return {"m1 = (1+(m2 より小さい最大の整数))/2 = (1+" + R.Below + ")/2",
                 "m3 = (n+(m2 より大きい最小の整数))/2 = (" + n + "+" + R.Above + ")/2"};
     },
     // The medians of the halves that leave the median out.
     .WorkedNote =
         [](std::int32_t N, TLanguage Language) {
             // Integer division drops the middle value of an odd N: 9 gives x_1 to x_4 and x_6 to
             // x_9, while 10 gives x_1 to x_5 and x_6 to x_10.
             const std::string half = std::to_string(N / 2), upper = std::to_string(N - N / 2 + 1),
                               n = std::to_string(N);
             if (English(Language))
                 return "(Q1 is the median of the lower half (x_1 to x_" + half + "), Q3 that of the upper half (x_" +
                        upper + " to x_" + n + "))";
             return "（第1四分位数は前半 (x_1 〜 x_" + half + ") の中央値、第3四分位数は後半 (x_" + upper + " 〜 x_" +
                    n + ") の中央値）";
         }},
}};
} // namespace

const TMethod& MethodOf(std::uint8_t Method)
{
    // The check has to come before the lookup, since 0 would turn into index -1.
    if (Method < 1 || Method > MethodCount)
        throw TRangeError();
    return Methods[Method - 1];
}

std::string MethodItemText(std::uint8_t Method, TLanguage Language)
{
    // to_string widens the 8-bit number to an int and so yields digits; appended directly it would
    // go in as a character.
    const std::string number = std::to_string(Method);
    return Language == TLanguage::English ? "Method &" + number + " (" + MethodOf(Method).Source + ")"
                                          : "方式&" + number;
}

// The two weights add up to 4 in every case, which CalcSummary relies on when it divides the
// weighted sum by 4.
TRankWeights WeightsAt(const TMethod& Method, double Rank)
{
    const int high = static_cast<int>((Rank - Floor(Rank)) * 4); // exact: Rank is a multiple of 1/4
    // The fraction in quarters is the upper value's weight: rank 3.25 gives 3 and 1 when
    // interpolating, 2 and 2 when not. At a whole rank high is 0 and both branches give 4 and 0.
    const int low = Method.Interpolates ? 4 - high : high ? 2 : 4;
    return {low, 4 - low};
}

} // namespace Core
