#include "cli/ErrorMessage.h"

#include <cstdio>

std::string Escaped(std::string_view Text)
{
    constexpr std::string_view Named = "abtnvfr"; // the escapes of bytes 7 to 13
    std::string out;
    char code[8];
    for (std::size_t i = 0; i < Text.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(Text[i]);
        const auto next = i + 1 < Text.size() ? static_cast<unsigned char>(Text[i + 1]) : 0;
        if (c == '\\')
            out += "\\\\";
        else if (c >= 7 && c <= 13)
            out += {'\\', Named[c - 7]};
        else if (c < 0x20 || c == 0x7F)
        {
            std::snprintf(code, sizeof code, "\\x%02x", c);
            out += code;
        }
        else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) // U+0080 to U+009F in UTF-8
        {
            std::snprintf(code, sizeof code, "\\u%04x", next);
            out += code;
            ++i;
        }
        else
            out += Text[i];
    }
    return out;
}

void PrintError(std::string_view Message) { std::fprintf(stderr, "quartaplot-cli: %s\n", Escaped(Message).c_str()); }
