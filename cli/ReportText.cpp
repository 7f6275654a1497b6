/*
 * Formats numbers and quotes text for the reports. JsonString walks its text a character at a
 * time: HiddenControlAt finds control characters of more than one byte, CodePointOf gives the
 * number to escape them with, and Utf8LengthAt tells how many bytes to copy otherwise.
 */
#include "cli/ReportText.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

std::string ExactNumber(double Value)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, Value).ptr);
}

// Rounds to seven significant digits, so 1234567.89 becomes "1234568" and 0.1 + 0.2 becomes "0.3".
std::string TableNumber(double Value)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, Value, std::chars_format::general, 7).ptr);
}

// Gives the length of the well-formed UTF-8 character at At, or 0 where the bytes form none. Bytes
// past the end read as 0, which no tail accepts, so a character cut short also gives 0.
std::size_t Utf8LengthAt(std::string_view Text, std::size_t At)
{
    const auto byte = [&](std::size_t k) {
        return At + k < Text.size() ? unsigned(static_cast<unsigned char>(Text[At + k])) : 0u;
    };
    const auto tail = [&](std::size_t k, unsigned Low = 0x80, unsigned High = 0xBF) {
        return byte(k) >= Low && byte(k) <= High;
    };
    const unsigned lead = byte(0);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return tail(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF)
    {
        // After E0 a second byte below A0 would be an overlong form, and after ED one above 9F
        // would be a surrogate.
        const bool second = lead == 0xE0 ? tail(1, 0xA0) : lead == 0xED ? tail(1, 0x80, 0x9F) : tail(1);
        return second && tail(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4)
    {
        // After F0 a second byte below 90 would be overlong, and after F4 one above 8F would pass
        // U+10FFFF.
        const bool second = lead == 0xF0 ? tail(1, 0x90) : lead == 0xF4 ? tail(1, 0x80, 0x8F) : tail(1);
        return second && tail(2) && tail(3) ? 4 : 0;
    }
    return 0;
}

std::size_t HiddenControlAt(std::string_view Text, std::size_t At)
{
    const auto byte = [&](std::size_t k) {
        return At + k < Text.size() ? static_cast<unsigned char>(Text[At + k]) : 0;
    };
    if (byte(0) >= 0x80 && byte(0) <= 0x9F)
        return 1;
    if (byte(0) == 0xC2 && byte(1) >= 0x80 && byte(1) <= 0x9F)
        return 2;
    const bool bidi = byte(0) == 0xE2 && ((byte(1) == 0x80 && byte(2) >= 0xAA && byte(2) <= 0xAE) ||
                                          (byte(1) == 0x81 && byte(2) >= 0xA6 && byte(2) <= 0xA9));
    return bidi ? 3 : 0;
}

// Takes one to three bytes, the lengths HiddenControlAt can find: E2 80 AE gives 0x2000 | 0 |
// 0x2E, which is 0x202E.
unsigned CodePointOf(std::string_view Character)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(Character[k]); };
    if (Character.size() == 1)
        return byte(0);
    if (Character.size() == 2)
        return (byte(0) & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
    return (byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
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
            std::snprintf(code, sizeof code, "\\u%04x", CodePointOf(std::string_view(Text).substr(i, length)));
            out += code;
            i += length - 1;
        }
        else
        {
            // A byte that starts no valid character has length 0; taking it as 1 copies it alone
            // and keeps the loop moving.
            const std::size_t character = std::max<std::size_t>(Utf8LengthAt(Text, i), 1);
            out.append(Text, i, character);
            i += character - 1;
        }
    }
    return out + '"';
}
