/*
 * Converts text between UTF-8, Shift_JIS and UTF-16, and measures and checks UTF-8. NextUtf8 is
 * the one decoder of UTF-8 here: the functions that read it take a character, move on by its
 * Length and so reach the end even in broken text. AppendUtf8 is the matching encoder for the
 * other two sources. Input that cannot be converted does not stop a conversion but leaves a
 * replacement mark in the output.
 */
#include "core/text/TextCodec.h"

#include "core/text/ShiftJisTable.h"

#include <algorithm>
#include <iterator>

namespace Core
{

namespace
{

// Code is not checked, so callers must pass no surrogate and nothing above 0x10FFFF. For example,
// 0x3042 becomes the bytes E3 81 82.
void AppendUtf8(std::string& Out, char32_t Code)
{
    if (Code < 0x80)
        Out += char(Code);
    else if (Code < 0x800)
        Out += {char(0xC0 | Code >> 6), char(0x80 | (Code & 0x3F))};
    else if (Code < 0x10000)
        Out += {char(0xE0 | Code >> 12), char(0x80 | (Code >> 6 & 0x3F)), char(0x80 | (Code & 0x3F))};
    else
        Out += {char(0xF0 | Code >> 18), char(0x80 | (Code >> 12 & 0x3F)), char(0x80 | (Code >> 6 & 0x3F)),
                char(0x80 | (Code & 0x3F))};
}

constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD

} // namespace

// Text must not be empty, as its first byte is read at once. Length is at least 1 even for an
// ill-formed sequence, so a caller's loop moves on.
TUtf8Character NextUtf8(std::string_view Text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(Text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {1, lead, true};
    // The length the lead announces, and the range of the second byte that
    // rules out overlong forms, surrogates and code points past U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        // After E0 a second byte below A0 would encode a code under 0x800, and after ED one above
        // 9F would encode a surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    else
        return {1, 0xFFFD, false};
    // The shift leaves just the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    char32_t code = lead & (0x7F >> length);
    std::size_t i = 1;
    for (; i < length && i < Text.size(); ++i)
    {
        const auto c = byte(i);
        if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF))
            break;
        code = code << 6 | (c & 0x3F);
    }
    // A sequence that breaks off covers only the bytes accepted so far. E3 81 41 gives length 2,
    // and the 41 is then read as a character of its own.
    return i == length ? TUtf8Character{length, code, true} : TUtf8Character{i, 0xFFFD, false};
}

std::size_t DisplayWidth(std::string_view Text)
{
    std::size_t width = 0;
    while (!Text.empty())
    {
        const TUtf8Character c = NextUtf8(Text);
        Text.remove_prefix(c.Length);
        // Codes in these ranges take one column and all others two. An ill-formed sequence comes
        // as U+FFFD, which falls in the last range and counts one.
        const bool narrow = c.Code < 0x1100 || (c.Code >= 0x1160 && c.Code < 0x2000) ||
                            (c.Code >= 0xFF61 && c.Code <= 0xFFDC) || (c.Code >= 0xFFE8 && c.Code <= 0xFFEE) ||
                            (c.Code >= 0xFFF0 && c.Code <= 0xFFFF);
        width += narrow ? 1 : 2;
    }
    return width;
}

std::string ShiftJisToUtf8(std::string_view Bytes)
{
    std::string out;
    out.reserve(Bytes.size() * 3 / 2);
    for (std::size_t i = 0; i < Bytes.size(); ++i)
    {
        const auto lead = static_cast<unsigned char>(Bytes[i]);
        // A lead at the very end gets trail 0, which fails the range test below, so nothing is
        // read past the end.
        const auto trail = i + 1 < Bytes.size() ? static_cast<unsigned char>(Bytes[i + 1]) : 0;
        // The two lead ranges are joined without a gap: 0x81 to 0x9F are rows 0 to 30, and 0xE0 to
        // 0xFC rows 31 to 59.
        const int row = lead >= 0x81 && lead <= 0x9F   ? lead - 0x81
                        : lead >= 0xE0 && lead <= 0xFC ? lead - 0xE0 + 31
                                                       : -1;
        if (row >= 0 && trail >= 0x40 && trail <= 0xFC && ShiftJisPairs[row][trail - 0x40])
        {
            AppendUtf8(out, ShiftJisPairs[row][trail - 0x40]);
            // Skips the trail byte; the loop's own step skips the lead.
            ++i;
        }
        else if (lead == 0 || ShiftJisSingle[lead])
            AppendUtf8(out, ShiftJisSingle[lead]);
        else // a byte that starts no character here; the next byte is read anew
            out += Replacement;
    }
    return out;
}

std::string Utf8ToShiftJis(std::string_view Text)
{
    std::string out;
    out.reserve(Text.size());
    for (std::size_t i = 0; i < Text.size();)
    {
        const TUtf8Character character = NextUtf8(Text.substr(i));
        const char32_t code = character.Code;
        i += character.Length;
        if (code < 0x80)
        {
            out += char(code);
            continue;
        }
        // The table's high 16 bits are the code point, so the first entry not below code << 16 is
        // that character's, if it has one.
        const auto found = std::lower_bound(std::begin(ShiftJisOfCode), std::end(ShiftJisOfCode), code << 16);
        // The shift drops the high bits of a code above 0xFFFF; comparing with the whole code
        // keeps such a character from matching another's entry.
        if (found != std::end(ShiftJisOfCode) && *found >> 16 == code)
        {
            if (*found & 0xFF00)
                out += char(*found >> 8 & 0xFF);
            out += char(*found & 0xFF);
        }
        else // no such character in Shift_JIS, or an ill-formed sequence
            out += '?';
    }
    return out;
}

// Plain ASCII and empty input give false as well: true needs at least one longer character and no
// ill-formed sequence.
bool IsMultiByteUtf8(std::string_view Bytes)
{
    bool multiByte = false;
    for (std::size_t i = 0; i < Bytes.size();)
    {
        const TUtf8Character start = NextUtf8(Bytes.substr(i));
        if (!start.WellFormed)
            return false;
        multiByte |= start.Length > 1;
        i += start.Length;
    }
    return multiByte;
}

std::string WellFormedUtf8(std::string_view Bytes)
{
    std::string out;
    out.reserve(Bytes.size());
    for (std::size_t i = 0; i < Bytes.size();)
    {
        const TUtf8Character start = NextUtf8(Bytes.substr(i));
        if (start.WellFormed)
            out.append(Bytes.substr(i, start.Length));
        else
            out += Replacement;
        // An ill-formed sequence is skipped as a whole, so it leaves one replacement character,
        // not one for each byte.
        i += start.Length;
    }
    return out;
}

std::string Utf16ToUtf8(std::string_view Bytes, bool BigEndian)
{
    // Reads two bytes, so the caller must make sure that i + 1 is still inside Bytes.
    const auto unit = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(Bytes[i]);
        const auto second = static_cast<unsigned char>(Bytes[i + 1]);
        return char32_t(BigEndian ? first << 8 | second : second << 8 | first);
    };
    std::string out;
    out.reserve(Bytes.size() * 3 / 2);
    std::size_t i = 0;
    for (; i + 1 < Bytes.size(); i += 2)
    {
        const char32_t code = unit(i);
        // A zero unit ends the text, and whatever follows it is dropped.
        if (code == 0)
            return out;
        // The size test has to precede the reads of the second unit, which takes bytes i + 2 and i
        // + 3.
        const bool pairs =
            code >= 0xD800 && code <= 0xDBFF && i + 3 < Bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF;
        if (pairs)
        {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            AppendUtf8(out, 0x10000 + ((code - 0xD800) << 10) + (unit(i + 2) - 0xDC00));
            i += 2;
        }
        else if (code >= 0xD800 && code <= 0xDFFF)
            out += Replacement;
        else
            AppendUtf8(out, code);
    }
    // One byte is left over when the length is odd; it is half a unit and shows as a replacement
    // character.
    if (i < Bytes.size())
        out += Replacement;
    return out;
}

} // namespace Core
