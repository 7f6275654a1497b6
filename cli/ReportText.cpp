#include "cli/ReportText.h"

#include <charconv>
#include <cstdio>

std::string ExactNumber(double Value)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, Value).ptr);
}

std::string JsonString(const std::string& Text)
{
    std::string out = "\"";
    char code[8];
    for (std::size_t i = 0; i < Text.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(Text[i]);
        const auto next = i + 1 < Text.size() ? static_cast<unsigned char>(Text[i + 1]) : 0;
        if (c == '"' || c == '\\')
            out += {'\\', char(c)};
        else if (c < 0x20 || c == 0x7F)
        {
            std::snprintf(code, sizeof code, "\\u%04x", c);
            out += code;
        }
        else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) // U+0080 to U+009F
        {
            std::snprintf(code, sizeof code, "\\u%04x", next);
            out += code;
            ++i;
        }
        else
            out += Text[i];
    }
    return out + '"';
}
