#include "reports/ReportText.h"

#include "core/numbers/NumberText.h"
#include "core/text/TextCodec.h"

#include <algorithm>
#include <cstdio>

using namespace Core;

std::string ExactNumber(double Value) { return DoubleText(Value); }

std::string TableNumber(const TDecimal& Value) { return SignificantText(Value.Text(0), 7); }

std::string TableNumber(const TDecimal& Sum, std::int32_t Count)
{
    // Cut after at least 8 significant digits: the mean is above
    // 10^(Leading - 3).
    bool rest = false;
    return SignificantText(Sum.QuotientText(Count, std::max(0, 11 - Sum.Leading()), rest), 7);
}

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

namespace
{

// Text character by character, each decoded once: Each(Bytes, Code, Hidden),
// where Code is the character's code point, or the byte itself where no
// UTF-8 character starts, and Hidden says whether a terminal may take it as
// a control although it is not ASCII: a C1 control (U+0080 to U+009F, or a
// byte 0x80 to 0x9F that starts no character, which 8-bit terminals read as
// one), or a bidirectional embedding, override or isolate (U+202A to U+202E,
// U+2066 to U+2069).
template <class TEach>
void ForEachCharacter(std::string_view Text, TEach Each)
{
    while (!Text.empty())
    {
        const TUtf8Character next = NextUtf8(Text);
        const std::size_t length = next.WellFormed ? next.Length : 1;
        const char32_t c = next.WellFormed ? next.Code : static_cast<unsigned char>(Text[0]);
        const bool hidden = (c >= 0x80 && c <= 0x9F) ||
                            (next.WellFormed && ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)));
        Each(Text.substr(0, length), c, hidden);
        Text.remove_prefix(length);
    }
}

std::string Code(const char* Format, char32_t Value)
{
    char code[8];
    std::snprintf(code, sizeof code, Format, unsigned(Value));
    return code;
}

} // namespace

std::string JsonString(const std::string& Text)
{
    std::string out = "\"";
    ForEachCharacter(Text, [&](std::string_view Bytes, char32_t C, bool Hidden) {
        if (C == '"' || C == '\\')
            out += {'\\', char(C)};
        else if (C < 0x20 || C == 0x7F || (Hidden && Bytes.size() > 1))
            out += Code("\\u%04x", C);
        else
            out += Bytes;
    });
    return out + '"';
}

std::string Escaped(std::string_view Text)
{
    constexpr std::string_view Named = "abtnvfr"; // the escapes of bytes 7 to 13
    std::string out;
    ForEachCharacter(Text, [&](std::string_view Bytes, char32_t C, bool Hidden) {
        if (C == '\\')
            out += "\\\\";
        else if (C >= 7 && C <= 13)
            out += {'\\', Named[C - 7]};
        else if (C < 0x20 || C == 0x7F || (Hidden && Bytes.size() == 1))
            out += Code("\\x%02x", C);
        else if (Hidden)
            out += Code("\\u%04x", C);
        else
            out += Bytes;
    });
    return out;
}

std::string ColumnName(const std::optional<std::string>& Name, Core::TLanguage Language)
{
    if (!Name)
        return {};
    return Language == Core::TLanguage::English ? " (" + *Name + ")" : "「" + *Name + "」";
}
