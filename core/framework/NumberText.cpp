#include "core/framework/NumberText.h"

#include "core/framework/Errors.h"
#include "core/framework/TextCodec.h"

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
    // The shortest decimal that reads back as Value, as a student would
    // write the number: 57.625, not the binary 57.6249999…
    char digits[400]; // the longest fixed text of a finite double
    std::string text(digits, std::to_chars(digits, digits + sizeof digits, Value, std::chars_format::fixed).ptr);
    std::size_t point = text.find('.');
    if (point == std::string::npos)
    {
        point = text.size();
        text += '.';
    }
    text.append(std::size_t(Decimals) + 1, '0');
    // Rounded half up, away from zero, at the last decimal kept (四捨五入).
    const bool up = text[point + std::size_t(Decimals) + 1] >= '5';
    text.resize(point + std::size_t(Decimals) + (Decimals > 0 ? 1 : 0));
    for (std::size_t at = text.size(); up; --at)
    {
        if (at == 0 || text[at - 1] == '-')
        {
            text.insert(at, 1, '1');
            break;
        }
        char& digit = text[at - 1];
        if (digit == '.')
            continue;
        if (digit != '9')
        {
            ++digit;
            break;
        }
        digit = '0';
    }
    if (static_cast<int>(text.size()) < Width)
        text.insert(0, Width - text.size(), ' ');
    return text;
}

} // namespace Core
