#include "reports/ReportText.h"

#include "core/framework/NumberText.h"
#include "core/framework/TextCodec.h"

#include <algorithm>
#include <cstdio>

using namespace Core;

std::string ExactNumber(double Value) { return DoubleText(Value, TDoubleFormat::Shortest); }

std::string TableNumber(double Value) { return DoubleText(Value, 7); }

std::string Fill(const char* Pattern, std::initializer_list<std::string> Values)
{
    std::string text;
    for (const char* at = Pattern; *at; ++at)
        if (at[0] == '%' && at[1] >= '1' && at[1] <= '9' && std::size_t(at[1] - '1') < Values.size())
            text += Values.begin()[*++at - '1'];
        else
            text += *at;
    return text;
}

std::size_t HiddenControlAt(std::string_view Text, std::size_t At)
{
    const TUtf8Character next = NextUtf8(Text.substr(At));
    if (!next.WellFormed) // a lone byte: an 8-bit terminal's C1 control?
        return static_cast<unsigned char>(Text[At]) >= 0x80 && static_cast<unsigned char>(Text[At]) <= 0x9F ? 1 : 0;
    const char32_t c = next.Code;
    const bool hidden = (c >= 0x80 && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    return hidden ? next.Length : 0;
}

std::string JsonString(const std::string& Text)
{
    std::string out = "\"";
    char code[8];
    for (std::size_t i = 0; i < Text.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(Text[i]);
        if (c == '"' || c == '\\')
            out += {'\\', char(c)};
        else if (c < 0x20 || c == 0x7F)
        {
            std::snprintf(code, sizeof code, "\\u%04x", c);
            out += code;
        }
        else if (const std::size_t length = HiddenControlAt(Text, i); length > 1)
        {
            std::snprintf(code, sizeof code, "\\u%04x", unsigned(NextUtf8(std::string_view(Text).substr(i)).Code));
            out += code;
            i += length - 1;
        }
        else
        {
            const TUtf8Character next = NextUtf8(std::string_view(Text).substr(i));
            const std::size_t character = next.WellFormed ? next.Length : 1;
            out.append(Text, i, character);
            i += character - 1;
        }
    }
    return out + '"';
}

std::string Escaped(std::string_view Text)
{
    constexpr std::string_view Named = "abtnvfr"; // the escapes of bytes 7 to 13
    std::string out;
    char code[8];
    for (std::size_t i = 0; i < Text.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(Text[i]);
        if (c == '\\')
            out += "\\\\";
        else if (c >= 7 && c <= 13)
            out += {'\\', Named[c - 7]};
        else if (c < 0x20 || c == 0x7F)
        {
            std::snprintf(code, sizeof code, "\\x%02x", c);
            out += code;
        }
        else if (const std::size_t length = HiddenControlAt(Text, i); length == 1)
        {
            std::snprintf(code, sizeof code, "\\x%02x", c);
            out += code;
        }
        else if (length > 1)
        {
            std::snprintf(code, sizeof code, "\\u%04x", unsigned(NextUtf8(Text.substr(i)).Code));
            out += code;
            i += length - 1;
        }
        else
        {
            const TUtf8Character next = NextUtf8(std::string_view(Text).substr(i));
            const std::size_t character = next.WellFormed ? next.Length : 1;
            out.append(Text, i, character);
            i += character - 1;
        }
    }
    return out;
}
