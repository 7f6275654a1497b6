#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Core
{

// A value exactly as it was written, up to 45 significant digits (a double
// needs 17): Limbs × 10^Exponent. Held in every entry of a column beside
// the value's double, it is what the quartiles, fences and means are
// computed from, so that they are what a student computes by hand from the
// numbers given, whatever binary makes of them.
struct TShortDecimal
{
    std::array<std::uint32_t, 5> Limbs; // base 10^9, least significant first
    std::int16_t Exponent;              // the power of ten of the last digit
    std::uint8_t Length;                // limbs in use; 0 for zero
    bool Negative;
};

// The decimal a numeral (StrToFloat's syntax, already checked) stands for,
// rounded half to even beyond 45 significant digits.
TShortDecimal DecimalOfNumeral(std::string_view Numeral);

// A decimal held exactly, wide enough for every sum, quartile and fence of
// values within a double's range, however far apart: a sum of 1e308 and
// 1e-320 has all its digits. Zero has no sign.
class TDecimal
{
public:
    TDecimal() = default;
    TDecimal(const TShortDecimal& Value); // NOLINT: every written value is one

    friend TDecimal operator+(const TDecimal& A, const TDecimal& B);
    TDecimal& operator+=(const TDecimal& B);
    friend TDecimal operator-(const TDecimal& A, const TDecimal& B);
    // Less than 0, 0 or more than 0 as A is less than, equal to or more
    // than B.
    friend int Compare(const TDecimal& A, const TDecimal& B);
    friend bool operator==(const TDecimal& A, const TDecimal& B) { return Compare(A, B) == 0; }
    friend bool operator<(const TDecimal& A, const TDecimal& B) { return Compare(A, B) < 0; }
    friend bool operator>(const TDecimal& A, const TDecimal& B) { return Compare(A, B) > 0; }

    // Value × Numerator / Divisor, for the divisors 1, 2 and 4 (exact in
    // decimals) and a Numerator from 0 to 10^6.
    friend TDecimal Scaled(TDecimal Value, int Numerator, int Divisor);

    // How many digits it has after the point.
    int Decimals() const { return Exponent < 0 ? -Exponent : 0; }

    // The power of ten of its first digit; 0 for zero.
    int Leading() const;

    // Every digit, and at least Decimals after the point: "-12.50".
    std::string Text(int Decimals) const;

    // The double nearest to it; TFloatOverflowError beyond a double's range.
    double Nearest() const;

    // It divided by Divisor (1 to 255), cut after Decimals digits after the
    // point; Rest tells whether the division left one.
    std::string QuotientText(std::int32_t Divisor, int Decimals, bool& Rest) const;

    // The double nearest to it divided by Divisor (1 to 255): a column's
    // mean from the exact sum of its values.
    double NearestQuotient(std::int32_t Divisor) const;

private:
    static constexpr int Capacity = 80;        // limbs of 9 digits: 720
    std::array<std::uint32_t, Capacity> Limbs; // those from Length on are never read
    int Length = 0;
    int Exponent = 0;
    bool Negative = false;

    void MultiplyBy(std::uint32_t Factor);
    void LowerExponentTo(int To);
    void Normalize();
    static int CompareMagnitudes(const TDecimal& A, const TDecimal& B);
    void AddMagnitude(const TDecimal& B, bool Subtract);
};

int Compare(const TDecimal& A, const TDecimal& B);
TDecimal Scaled(TDecimal Value, int Numerator, int Divisor);

// Value with Decimals digits after the point, right-aligned in at least
// Width characters, as "%Width.Decimalsf" lays it out, but rounded as
// schools teach (四捨五入): half away from zero (57.625 → 57.63).
std::string FormatFixed(const TDecimal& Value, int Width, int Decimals);

// A number as the figure writes it beside a box, two decimals ("%4.2f"),
// and as the screens and texts that explain the figure write it.
inline std::string FigureNumber(const TDecimal& Value) { return FormatFixed(Value, 4, 2); }

// Dividend / Divisor (a mean) as the figure writes it: the exact quotient
// rounded once.
std::string FigureNumber(const TDecimal& Dividend, std::int32_t Divisor);

} // namespace Core
