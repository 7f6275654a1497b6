/*
 * Does exact decimal arithmetic on an integer of digits and a power-of-ten scale. DecimalOf takes
 * a double in through its shortest fixed text, the operators and Scaled work on the integers, and
 * DecimalText or DoubleOf takes the result out. Rescaling and adding check for overflow, so a
 * result too wide throws TDecimalOverflow instead of wrapping.
 */
#include "core/framework/Decimal.h"

#include "core/framework/NumberText.h"

#include <algorithm>
#include <string_view>

namespace Core
{

namespace
{

TWide Times(TWide A, TWide B)
{
    TWide product;
    if (__builtin_mul_overflow(A, B, &product))
        throw TDecimalOverflow();
    return product;
}

TWide PowerOfTen(int Exponent)
{
    TWide power = 1;
    while (Exponent-- > 0)
        power = Times(power, 10);
    return power;
}

// Scale must not be below Value.Scale: PowerOfTen gives 1 for a negative exponent, so the digits
// would stay and the value change.
TDecimal AtScale(TDecimal Value, int Scale) { return {Times(Value.Digits, PowerOfTen(Scale - Value.Scale)), Scale}; }

} // namespace

std::optional<TDecimal> DecimalOf(double Value)
{
    const std::string fixed = DoubleText(Value, TDoubleFormat::ShortestFixed);
    TDecimal decimal{0, 0};
    bool fraction = false;
    int digits = 0;
    for (const char c : fixed)
    {
        if (c == '.')
            fraction = true;
        else if (c >= '0' && c <= '9')
        {
            // Leading zeros count too: 0.0000001 uses eight of the thirty. The cap keeps the
            // unchecked step below within TWide.
            if (++digits > 30)
                return std::nullopt;
            decimal.Digits = decimal.Digits * 10 + (c - '0');
            decimal.Scale += fraction ? 1 : 0;
        }
    }
    if (fixed.starts_with('-'))
        decimal.Digits = -decimal.Digits;
    return decimal;
}

TDecimal operator+(TDecimal A, TDecimal B)
{
    const int scale = std::max(A.Scale, B.Scale);
    TWide sum;
    if (__builtin_add_overflow(AtScale(A, scale).Digits, AtScale(B, scale).Digits, &sum))
        throw TDecimalOverflow();
    return {sum, scale};
}

TDecimal operator-(TDecimal A, TDecimal B) { return A + TDecimal{-B.Digits, B.Scale}; }

TDecimal Scaled(TDecimal Value, int Numerator, int Divisor)
{
    const TDecimal times{Times(Value.Digits, Numerator), Value.Scale};
    // Quartering is times 25 with two more decimals: 3 / 4 becomes 75 at scale 2. Any divisor but
    // 1 and 2 is taken as 4.
    return Divisor == 1   ? times
           : Divisor == 2 ? TDecimal{Times(times.Digits, 5), times.Scale + 1}
                          : TDecimal{Times(times.Digits, 25), times.Scale + 2};
}

std::string DecimalText(TDecimal Value, int Decimals)
{
    while (Value.Scale > Decimals && Value.Digits % 10 == 0)
        Value = {Value.Digits / 10, Value.Scale - 1};
    Value = AtScale(Value, std::max(Value.Scale, Decimals));
    const bool negative = Value.Digits < 0;
    std::string digits;
    // Goes on past the last digit until one stands before the point: 5 at scale 2 gives 005, then
    // 0.05.
    for (TWide rest = negative ? -Value.Digits : Value.Digits; rest > 0 || int(digits.size()) <= Value.Scale;
         rest /= 10)
        digits.insert(digits.begin(), char('0' + int(rest % 10)));
    if (Value.Scale > 0)
        digits.insert(digits.end() - Value.Scale, '.');
    return (negative ? "-" : "") + digits;
}

double DoubleOf(TDecimal Value)
{
    // Written out, it is read as every number is.
    return StrToFloat(DecimalText(Value, 0));
}

} // namespace Core
