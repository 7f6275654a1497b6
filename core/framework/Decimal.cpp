#include "core/framework/Decimal.h"

#include "core/framework/NumberText.h"

#include <algorithm>
#include <string_view>

namespace Core
{

namespace
{

TWide PowerOfTen(int Exponent)
{
    TWide power = 1;
    while (Exponent-- > 0)
        power *= 10;
    return power;
}

TDecimal AtScale(TDecimal Value, int Scale) { return {Value.Digits * PowerOfTen(Scale - Value.Scale), Scale}; }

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
    return {AtScale(A, scale).Digits + AtScale(B, scale).Digits, scale};
}

TDecimal operator-(TDecimal A, TDecimal B) { return A + TDecimal{-B.Digits, B.Scale}; }

TDecimal Scaled(TDecimal Value, int Numerator, int Divisor)
{
    const TDecimal times{Value.Digits * Numerator, Value.Scale};
    return Divisor == 1   ? times
           : Divisor == 2 ? TDecimal{times.Digits * 5, times.Scale + 1}
                          : TDecimal{times.Digits * 25, times.Scale + 2};
}

std::string DecimalText(TDecimal Value, int Decimals)
{
    while (Value.Scale > Decimals && Value.Digits % 10 == 0)
        Value = {Value.Digits / 10, Value.Scale - 1};
    Value = AtScale(Value, std::max(Value.Scale, Decimals));
    const bool negative = Value.Digits < 0;
    std::string digits;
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
