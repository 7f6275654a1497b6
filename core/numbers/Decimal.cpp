#include "core/numbers/Decimal.h"

#include "core/errors/Errors.h"
#include "core/numbers/NumberText.h"

#include <algorithm>
#include <cmath>

namespace Core
{

namespace
{

constexpr std::uint32_t Base = 1000000000;
constexpr int LimbDigits = 9;
constexpr int ShortDigits = 45;

constexpr std::uint32_t PowerOfTen(int Exponent)
{
    std::uint32_t power = 1;
    while (Exponent-- > 0)
        power *= 10;
    return power;
}

int DigitCount(std::uint32_t Limb)
{
    int digits = 0;
    for (; Limb > 0; Limb /= 10)
        ++digits;
    return digits;
}

} // namespace

TShortDecimal DecimalOfNumeral(std::string_view Numeral)
{
    std::string digits;
    long exponent = 0;
    bool negative = false, fraction = false;
    std::size_t at = 0;
    if (at < Numeral.size() && (Numeral[at] == '+' || Numeral[at] == '-'))
        negative = Numeral[at++] == '-';
    for (; at < Numeral.size() && Numeral[at] != 'e' && Numeral[at] != 'E'; ++at)
        if (Numeral[at] == '.')
            fraction = true;
        else
        {
            if (!digits.empty() || Numeral[at] != '0')
                digits += Numeral[at];
            exponent -= fraction ? 1 : 0;
        }
    if (at < Numeral.size())
    {
        // A written exponent beyond a double's range saturates: the caller
        // has already refused an overflow, and an underflow reads as 0.
        const long sign = Numeral[++at] == '-' ? -1 : 1;
        at += Numeral[at] == '+' || Numeral[at] == '-' ? 1 : 0;
        long written = 0;
        for (; at < Numeral.size(); ++at)
            written = std::min(written * 10 + (Numeral[at] - '0'), 100000L);
        exponent += sign * written;
    }
    if (digits.size() > ShortDigits)
    {
        // Half to even at the last digit kept.
        const std::string_view rest = std::string_view(digits).substr(ShortDigits);
        const bool above = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
        const bool half = rest[0] == '5' && !above;
        exponent += long(rest.size());
        digits.resize(ShortDigits);
        if (above || (half && (digits.back() - '0') % 2 == 1))
            AddOneAtTheEnd(digits);
    }
    while (!digits.empty() && digits.back() == '0')
    {
        digits.pop_back();
        ++exponent;
    }
    TShortDecimal decimal{};
    if (digits.empty() || exponent < -400 || exponent > 400)
        return decimal; // zero, or a value no double holds (refused or read as 0 by the caller)
    decimal.Exponent = static_cast<std::int16_t>(exponent);
    decimal.Negative = negative;
    for (std::size_t end = digits.size(); end > 0; end -= std::min<std::size_t>(end, LimbDigits))
    {
        const std::size_t start = end - std::min<std::size_t>(end, LimbDigits);
        std::uint32_t limb = 0;
        for (std::size_t i = start; i < end; ++i)
            limb = limb * 10 + std::uint32_t(digits[i] - '0');
        decimal.Limbs[decimal.Length++] = limb;
    }
    return decimal;
}

TDecimal::TDecimal(const TShortDecimal& Value)
    : Length(Value.Length), Exponent(Value.Exponent), Negative(Value.Negative)
{
    std::copy_n(Value.Limbs.begin(), Value.Length, Limbs.begin());
}

void TDecimal::MultiplyBy(std::uint32_t Factor)
{
    std::uint64_t carry = 0;
    for (int i = 0; i < Length; ++i)
    {
        carry += std::uint64_t(Limbs[i]) * Factor;
        Limbs[i] = std::uint32_t(carry % Base);
        carry /= Base;
    }
    for (; carry > 0; carry /= Base)
    {
        if (Length == Capacity)
            throw TRangeError();
        Limbs[Length++] = std::uint32_t(carry % Base);
    }
}

// The same value with its last digit's power of ten lowered to To.
void TDecimal::LowerExponentTo(int To)
{
    if (Length == 0)
    {
        Exponent = To;
        return;
    }
    const int shift = Exponent - To;
    MultiplyBy(PowerOfTen(shift % LimbDigits));
    const int limbs = shift / LimbDigits;
    if (Length + limbs > Capacity)
        throw TRangeError();
    std::copy_backward(Limbs.begin(), Limbs.begin() + Length, Limbs.begin() + Length + limbs);
    std::fill_n(Limbs.begin(), limbs, 0);
    Length += limbs;
    Exponent = To;
}

// No zero limb on top and no zero digit at the end: one form for each value.
void TDecimal::Normalize()
{
    while (Length > 0 && Limbs[Length - 1] == 0)
        --Length;
    if (Length == 0)
    {
        Exponent = 0;
        Negative = false;
        return;
    }
    int zeros = 0;
    while (Limbs[zeros] == 0)
        ++zeros;
    std::copy(Limbs.begin() + zeros, Limbs.begin() + Length, Limbs.begin());
    Length -= zeros;
    Exponent += zeros * LimbDigits;
    int digits = 0;
    while (Limbs[0] % PowerOfTen(digits + 1) == 0)
        ++digits;
    if (digits == 0)
        return;
    const std::uint32_t divisor = PowerOfTen(digits);
    for (int i = 0; i < Length; ++i)
        Limbs[i] = Limbs[i] / divisor + (i + 1 < Length ? Limbs[i + 1] % divisor * (Base / divisor) : 0);
    if (Limbs[Length - 1] == 0)
        --Length;
    Exponent += digits;
}

int TDecimal::CompareMagnitudes(const TDecimal& A, const TDecimal& B)
{
    if (A.Length != B.Length)
        return A.Length < B.Length ? -1 : 1;
    for (int i = A.Length - 1; i >= 0; --i)
        if (A.Limbs[i] != B.Limbs[i])
            return A.Limbs[i] < B.Limbs[i] ? -1 : 1;
    return 0;
}

// |this| + |B|, or |this| - |B| where Subtract (and |this| >= |B|), in
// place, of two decimals with the same exponent; the sign stays.
void TDecimal::AddMagnitude(const TDecimal& B, bool Subtract)
{
    std::int64_t carry = 0;
    const int length = std::max(Length, B.Length);
    for (int i = 0; i < length; ++i)
    {
        carry +=
            std::int64_t(i < Length ? Limbs[i] : 0) + (Subtract ? -1 : 1) * std::int64_t(i < B.Length ? B.Limbs[i] : 0);
        const std::int64_t limb = (carry % Base + Base) % Base;
        Limbs[i] = std::uint32_t(limb);
        carry = (carry - limb) / Base;
    }
    Length = length;
    if (carry > 0)
    {
        if (Length == Capacity)
            throw TRangeError();
        Limbs[Length++] = std::uint32_t(carry);
    }
    Normalize();
}

TDecimal operator+(const TDecimal& A, const TDecimal& B)
{
    if (B.Length == 0)
        return A;
    if (A.Length == 0)
        return B;
    if (A.Exponent != B.Exponent)
    {
        TDecimal a = A, b = B;
        const int exponent = std::min(a.Exponent, b.Exponent);
        a.LowerExponentTo(exponent);
        b.LowerExponentTo(exponent);
        return a + b;
    }
    // The larger magnitude keeps its sign.
    const bool firstLarger = A.Negative == B.Negative || TDecimal::CompareMagnitudes(A, B) >= 0;
    TDecimal sum = firstLarger ? A : B;
    sum.AddMagnitude(firstLarger ? B : A, A.Negative != B.Negative);
    return sum;
}

// In place where it can be (a sum of values of as many decimals): no copy.
TDecimal& TDecimal::operator+=(const TDecimal& B)
{
    if (Length == 0 || B.Length == 0 || Exponent != B.Exponent || Negative != B.Negative)
        return *this = *this + B;
    AddMagnitude(B, false);
    return *this;
}

TDecimal operator-(const TDecimal& A, const TDecimal& B)
{
    TDecimal negated = B;
    negated.Negative = B.Length > 0 && !B.Negative;
    return A + negated;
}

int Compare(const TDecimal& A, const TDecimal& B)
{
    const TDecimal difference = A - B;
    return difference.Length == 0 ? 0 : difference.Negative ? -1 : 1;
}

TDecimal Scaled(TDecimal Value, int Numerator, int Divisor)
{
    // Halves and quarters are 5 and 25 of the next decimals.
    Value.MultiplyBy(std::uint32_t(Numerator) * (Divisor == 1 ? 1 : Divisor == 2 ? 5 : 25));
    Value.Exponent -= Divisor == 1 ? 0 : Divisor == 2 ? 1 : 2;
    Value.Normalize();
    return Value;
}

int TDecimal::Leading() const
{
    return Length == 0 ? 0 : Exponent + (Length - 1) * LimbDigits + DigitCount(Limbs[Length - 1]) - 1;
}

std::string TDecimal::Text(int Decimals) const
{
    std::string digits = Length == 0 ? "0" : std::to_string(Limbs[Length - 1]);
    for (int i = Length - 2; i >= 0; --i)
    {
        const std::string limb = std::to_string(Limbs[i]);
        digits.append(std::size_t(LimbDigits) - limb.size(), '0').append(limb);
    }
    if (Length > 0 && Exponent > 0)
        digits.append(std::size_t(Exponent), '0');
    const int scale = std::max(this->Decimals(), Decimals);
    digits.append(std::size_t(scale - this->Decimals()), '0');
    if (int(digits.size()) <= scale)
        digits.insert(0, std::size_t(scale + 1) - digits.size(), '0');
    if (scale > 0)
        digits.insert(digits.end() - scale, '.');
    return (Negative ? "-" : "") + digits;
}

double TDecimal::Nearest() const
{
    // Written out, it is read as every number is: correctly rounded.
    return StrToFloat(Text(0));
}

std::string TDecimal::QuotientText(std::int32_t Divisor, int Decimals, bool& Rest) const
{
    // Long division, digit by digit, of the digits as written.
    std::string quotient;
    std::int64_t rest = 0;
    for (const char c : Text(Decimals))
    {
        if (c == '-' || c == '.')
        {
            quotient += c;
            continue;
        }
        rest = rest * 10 + (c - '0');
        quotient += char('0' + rest / Divisor);
        rest %= Divisor;
    }
    // Cut after Decimals, and no leading zeros before the units.
    const std::size_t point = quotient.find('.');
    const std::size_t end = Decimals == 0 ? point : point + 1 + std::size_t(Decimals);
    Rest = rest != 0 || (end < quotient.size() && quotient.find_first_not_of("0.", end) != std::string::npos);
    quotient.resize(std::min(quotient.size(), end));
    const std::size_t first = Negative ? 1 : 0;
    std::size_t zeros = 0;
    while (quotient[first + zeros] == '0' && first + zeros + 1 < quotient.size() && quotient[first + zeros + 1] != '.')
        ++zeros;
    return quotient.erase(first, zeros);
}

double TDecimal::NearestQuotient(std::int32_t Divisor) const
{
    if (Length == 0)
        return 0;
    // Cut where no double's rounding boundary can lie between the cut
    // quotient and the exact one: the halfway points between the doubles
    // of [2^e, 2^(e+1)) have at most 53 - e decimals (1075 below the normal
    // range), and the quotient is above 10^(Leading - 3). A rest left is one
    // digit more, which the reading rounds as it rounds the exact quotient.
    const int binaryExponent = int(std::floor((Leading() - 3) * 3.3219280948873622)) - 2;
    bool rest = false;
    std::string quotient = QuotientText(Divisor, std::clamp(56 - binaryExponent, 1, 1080), rest);
    return StrToFloat(rest ? quotient + '1' : quotient);
}

std::string FormatFixed(const TDecimal& Value, int Width, int Decimals)
{
    return RoundedText(Value.Text(Decimals + 1), Width, Decimals);
}

std::string FigureNumber(const TDecimal& Dividend, std::int32_t Divisor)
{
    // Cut one digit further, that digit rounds as the exact quotient does.
    bool rest = false;
    return RoundedText(Dividend.QuotientText(Divisor, 3, rest), 4, 2);
}

} // namespace Core
