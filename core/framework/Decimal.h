#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace Core
{

__extension__ typedef __int128 TWide; // 38 digits: every double of up to 30 digits, times 100

// A number held exactly as a decimal: Digits × 10^-Scale. The quartiles,
// the fences and the worked example's arithmetic are done on these, on the
// values as their shortest decimals, so that they are what a student
// computes by hand from the numbers shown: sums, halves, quarters and 1.5
// times of decimals are decimals.
struct TDecimal
{
    TWide Digits;
    int Scale;
};

// Arithmetic whose digits TWide cannot hold (a value of many digits before
// the point with one of many after it) throws this; the callers then work
// in binary, as for a value without a short decimal.
class TDecimalOverflow : public std::overflow_error
{
public:
    TDecimalOverflow() : std::overflow_error("decimal overflow") {}
};

// The shortest decimal of Value, or nothing for a value too large or too
// small to hold so (beyond 30 digits), which no class's data is.
std::optional<TDecimal> DecimalOf(double Value);

TDecimal operator+(TDecimal A, TDecimal B);
TDecimal operator-(TDecimal A, TDecimal B);

// Value × Numerator / Divisor, for the divisors 1, 2 and 4 (exact in decimals).
TDecimal Scaled(TDecimal Value, int Numerator, int Divisor);

// Value with every digit it has, and at least Decimals after the point.
std::string DecimalText(TDecimal Value, int Decimals);

// The double nearest to Value.
double DoubleOf(TDecimal Value);

} // namespace Core
