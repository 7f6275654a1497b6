#include "core/numbers/NumberText.h"

#include "core/errors/Errors.h"
#include "core/text/TextCodec.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace Core
{

namespace
{

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

bool IsDecimalNumeral(std::string_view Text)
{
    std::size_t i = 0;
    if (i < Text.size() && (Text[i] == '+' || Text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < Text.size() && IsDigit(Text[i]))
        ++i, ++digits;
    if (i < Text.size() && Text[i] == '.')
    {
        ++i;
        while (i < Text.size() && IsDigit(Text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < Text.size() && (Text[i] == 'e' || Text[i] == 'E'))
    {
        ++i;
        if (i < Text.size() && (Text[i] == '+' || Text[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < Text.size() && IsDigit(Text[i]))
            ++i, ++expDigits;
        if (expDigits == 0)
            return false;
    }
    return i == Text.size();
}

locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

} // namespace

double StrToFloat(std::string_view Text)
{
    if (!IsDecimalNumeral(Text))
        throw TConvertError(ShiftJisToUtf8(Text));
    // The syntax is checked; strtod_l in the C locale does the exact
    // conversion and tells overflow (HUGE_VAL) from underflow.
    const std::string text(Text);
    errno = 0;
    const double value = strtod_l(text.c_str(), nullptr, CLocale());
    if (errno == ERANGE && std::isinf(value))
        throw TFloatOverflowError();
    return value;
}

std::string RoundedText(std::string Fixed, int Width, int Decimals)
{
    std::size_t point = Fixed.find('.');
    if (point == std::string::npos)
    {
        point = Fixed.size();
        Fixed += '.';
    }
    Fixed.append(std::size_t(Decimals) + 1, '0');
    // Rounded half up, away from zero, at the last decimal kept (四捨五入).
    const bool up = Fixed[point + std::size_t(Decimals) + 1] >= '5';
    Fixed.resize(point + std::size_t(Decimals) + (Decimals > 0 ? 1 : 0));
    for (std::size_t at = Fixed.size(); up; --at)
    {
        if (at == 0 || Fixed[at - 1] == '-')
        {
            Fixed.insert(at, 1, '1');
            break;
        }
        char& digit = Fixed[at - 1];
        if (digit == '.')
            continue;
        if (digit != '9')
        {
            ++digit;
            break;
        }
        digit = '0';
    }
    if (static_cast<int>(Fixed.size()) < Width)
        Fixed.insert(0, Width - Fixed.size(), ' ');
    return Fixed;
}

void AddOneAtTheEnd(std::string& Digits)
{
    std::size_t at = Digits.size();
    while (at > 0 && Digits[at - 1] == '9')
        Digits[--at] = '0';
    if (at == 0)
        Digits.insert(Digits.begin(), '1');
    else
        ++Digits[at - 1];
}

std::string SignificantText(std::string_view Fixed, int Digits)
{
    const bool negative = Fixed.starts_with('-');
    const std::size_t point = std::min(Fixed.find('.'), Fixed.size());
    std::string digits;
    for (const char c : Fixed)
        if (IsDigit(c))
            digits += c;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return "0";
    // The power of ten of the first digit, and the digits from it on.
    int exponent = int(point) - (negative ? 1 : 0) - 1 - int(first);
    digits.erase(0, first);
    if (int(digits.size()) > Digits)
    {
        const bool up = digits[std::size_t(Digits)] >= '5';
        digits.resize(std::size_t(Digits));
        if (up)
            AddOneAtTheEnd(digits);
        if (int(digits.size()) > Digits) // 9.9999995 became 10.000000
        {
            digits.pop_back();
            ++exponent;
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    std::string text = negative ? "-" : "";
    if (exponent < -4 || exponent >= Digits)
    {
        const std::string power = std::to_string(std::abs(exponent));
        return text + digits[0] + (digits.size() > 1 ? "." + digits.substr(1) : "") + 'e' + (exponent < 0 ? '-' : '+') +
               (power.size() < 2 ? "0" : "") + power;
    }
    if (exponent < 0)
        return text + "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    if (int(digits.size()) <= exponent + 1)
        return text + digits + std::string(std::size_t(exponent + 1) - digits.size(), '0');
    return text + digits.substr(0, std::size_t(exponent + 1)) + '.' + digits.substr(std::size_t(exponent + 1));
}

namespace
{

// Runs Action with the C locale's numeric notation for this thread.
template <class TAction>
auto InCLocale(TAction Action)
{
    const locale_t previous = uselocale(CLocale());
    auto result = Action();
    uselocale(previous);
    return result;
}

// A positive finite double's decimal digits d1 d2 … dn (no trailing zero)
// and the power of ten of d1.
struct TDigits
{
    std::string Digits;
    int Exponent;
};

// The digits of X's decimal with Count significant digits, nearest to X.
TDigits RoundedDigits(double X, int Count)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", Count - 1, X);
    const std::string_view all(text);
    const std::size_t e = all.find('e');
    TDigits digits{std::string(1, all[0]) + std::string(all.substr(2, e > 2 ? e - 2 : 0)), std::atoi(text + e + 1)};
    return digits;
}

// Digits moved by Step (+1 or -1) in their last place, as many digits.
TDigits Neighbour(TDigits Digits, int Step)
{
    std::string& d = Digits.Digits;
    if (Step > 0)
    {
        std::size_t at = d.size();
        while (at > 0 && d[at - 1] == '9')
            d[--at] = '0';
        if (at == 0)
        {
            d.insert(d.begin(), '1');
            d.pop_back();
            ++Digits.Exponent;
        }
        else
            ++d[at - 1];
    }
    else
    {
        std::size_t at = d.size();
        while (at > 0 && d[at - 1] == '0')
            d[--at] = '9';
        if (at == 0)
            return {"", 0}; // below the smallest such number: none
        --d[at - 1];
        if (d[0] == '0') // 1000 - 1: one digit fewer before the point
        {
            d.erase(d.begin());
            d.push_back('9');
            --Digits.Exponent;
        }
    }
    return Digits;
}

double ValueOf(const TDigits& Digits)
{
    const std::string text =
        Digits.Digits.substr(0, 1) + "." + Digits.Digits.substr(1) + "e" + std::to_string(Digits.Exponent);
    return strtod_l(text.c_str(), nullptr, CLocale());
}

// The shortest digits that read back as X, the nearest to X of those.
TDigits ShortestDigits(double X)
{
    // Of Count digits: the nearest, or where the interval of the values that
    // read back as X is lopsided (at a power of two), a neighbour of it.
    const auto found = [X](int Count) -> std::optional<TDigits> {
        const TDigits nearest = RoundedDigits(X, Count);
        if (ValueOf(nearest) == X)
            return nearest;
        std::optional<TDigits> best;
        long double bestDistance = 0;
        for (const int step : {-1, 1})
        {
            const TDigits other = Neighbour(nearest, step);
            if (other.Digits.empty() || ValueOf(other) != X)
                continue;
            const long double distance = std::fabs(strtold((other.Digits.substr(0, 1) + "." + other.Digits.substr(1) +
                                                            "e" + std::to_string(other.Exponent))
                                                               .c_str(),
                                                           nullptr) -
                                                   X);
            if (!best || distance < bestDistance)
                best = other, bestDistance = distance;
        }
        return best;
    };
    // Most doubles (data with up to 15 digits) read back from their nearest
    // 15 digits, which are then the shortest ones padded with zeros: a
    // shorter text's nearest 15 digits would be it padded. Not so at a power
    // of two, whose lopsided interval may hold a shorter neighbour, nor for a
    // denormal, whose fewer bits leave its interval wider than 15 digits.
    int exponent;
    if (std::isnormal(X) && std::frexp(X, &exponent) != 0.5)
        if (TDigits fifteen = RoundedDigits(X, 15); ValueOf(fifteen) == X)
        {
            while (fifteen.Digits.size() > 1 && fifteen.Digits.back() == '0')
                fifteen.Digits.pop_back();
            return fifteen;
        }
    // Reading back is monotone in the count of digits: the least count that
    // does, by bisection; 17 always does.
    int low = 1, high = 17;
    while (low < high)
    {
        const int middle = (low + high) / 2;
        if (found(middle))
            high = middle;
        else
            low = middle + 1;
    }
    TDigits digits = *found(low);
    while (digits.Digits.size() > 1 && digits.Digits.back() == '0')
        digits.Digits.pop_back();
    return digits;
}

// X (positive) in fixed notation with its shortest digits. Where they leave
// no fraction, X is a whole number, and of the texts as long, its own digits
// are the nearest: 37634062641621296, not …300.
std::string FixedText(double X, const TDigits& Digits)
{
    const std::string& d = Digits.Digits;
    const int e = Digits.Exponent;
    if (e < 0)
        return "0." + std::string(std::size_t(-e - 1), '0') + d;
    if (std::size_t(e) + 1 >= d.size())
    {
        char whole[320];
        std::snprintf(whole, sizeof whole, "%.0f", X);
        return whole;
    }
    return d.substr(0, std::size_t(e) + 1) + "." + d.substr(std::size_t(e) + 1);
}

std::string ScientificText(const TDigits& Digits)
{
    const int e = Digits.Exponent;
    const std::string power = std::to_string(e < 0 ? -e : e);
    return Digits.Digits.substr(0, 1) + (Digits.Digits.size() > 1 ? "." + Digits.Digits.substr(1) : "") + "e" +
           (e < 0 ? "-" : "+") + (power.size() < 2 ? "0" : "") + power;
}

} // namespace

std::string PrintfDoubleText(double Value)
{
    if (std::isnan(Value))
        return std::signbit(Value) ? "-nan" : "nan";
    const std::string sign = std::signbit(Value) ? "-" : "";
    if (std::isinf(Value))
        return sign + "inf";
    if (Value == 0)
        return sign + "0";
    const double x = std::fabs(Value);
    const auto [digits, fixed] = InCLocale([x] {
        const TDigits shortest = ShortestDigits(x);
        return std::pair(shortest, FixedText(x, shortest));
    });
    const std::string scientific = ScientificText(digits);
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

std::string PrintfDoubleText(double Value, int Precision)
{
    return InCLocale([&] {
        char text[40];
        std::snprintf(text, sizeof text, "%.*g", Precision, Value);
        return std::string(text);
    });
}

#ifdef __EMSCRIPTEN__
std::string DoubleText(double Value) { return PrintfDoubleText(Value); }

std::string DoubleText(double Value, int Precision) { return PrintfDoubleText(Value, Precision); }
#else
std::string DoubleText(double Value)
{
    char text[40];
    return std::string(text, std::to_chars(text, text + sizeof text, Value).ptr);
}

std::string DoubleText(double Value, int Precision)
{
    char text[40];
    return std::string(text, std::to_chars(text, text + sizeof text, Value, std::chars_format::general, Precision).ptr);
}
#endif

std::optional<int> OneDigit(std::string_view Text, int Low, int High)
{
    if (Text.size() != 1 || Text[0] < '0' + Low || Text[0] > '0' + High)
        return std::nullopt;
    return Text[0] - '0';
}

} // namespace Core
