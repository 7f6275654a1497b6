#include "framework/NumberText.h"

#include "framework/Errors.h"
#include "framework/TextCodec.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>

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

std::string FormatFixed(double Value, int Width, int Decimals)
{
    char digits[400]; // the longest fixed text of a finite double with a few decimals
    const auto end = std::to_chars(digits, digits + sizeof digits, Value, std::chars_format::fixed, Decimals).ptr;
    std::string text(digits, end);
    if (static_cast<int>(text.size()) < Width)
        text.insert(0, Width - text.size(), ' ');
    return text;
}

} // namespace Core
