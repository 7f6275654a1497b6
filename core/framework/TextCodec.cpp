#include "framework/TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace Core
{

namespace
{

class TConverter
{
public:
    TConverter(const char* To, const char* From) : Cd(iconv_open(To, From))
    {
        if (Cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + From + " to " + To);
    }
    ~TConverter() { iconv_close(Cd); }
    TConverter(const TConverter&) = delete;
    TConverter& operator=(const TConverter&) = delete;

    // Converts In; at a sequence iconv refuses, OnInvalid appends its stand-in
    // and returns how many input bytes to skip.
    template <typename TOnInvalid>
    std::string Convert(std::string_view In, TOnInvalid OnInvalid)
    {
        std::string out;
        out.reserve(In.size() * 3 / 2 + 4);
        char* inPtr = const_cast<char*>(In.data());
        std::size_t inLeft = In.size();
        char buffer[1024];
        iconv(Cd, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0)
        {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t done = iconv(Cd, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer, outPtr);
            if (done == static_cast<std::size_t>(-1) && errno != E2BIG)
            {
                const std::size_t skip = std::min(inLeft, OnInvalid(out, inPtr, inLeft));
                inPtr += skip;
                inLeft -= skip;
            }
        }
        return out;
    }

private:
    iconv_t Cd;
};

struct TUtf8Start
{
    std::size_t Length; // of the character, or of the ill-formed sequence
    bool WellFormed;
};

// The first character of Text (not empty). An ill-formed sequence is as long
// as its longest start that some character begins with, at least one byte,
// as Unicode recommends for replacing it: a byte that cannot continue the
// sequence is never part of it.
TUtf8Start Utf8Start(std::string_view Text)
{
    const auto lead = static_cast<unsigned char>(Text[0]);
    if (lead < 0x80)
        return {1, true};
    // The length the lead announces, and the range of the second byte that
    // rules out overlong forms, surrogates and code points past U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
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
        return {1, false};
    std::size_t i = 1;
    for (; i < length && i < Text.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(Text[i]);
        if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF))
            break;
    }
    return {i, i == length};
}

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

// Opened once: opening loads iconv's CP932 tables, which costs far more than
// converting a line. The program converts on one thread only.
std::string ShiftJisToUtf8(std::string_view Bytes)
{
    static TConverter converter("UTF-8", "CP932");
    return converter.Convert(Bytes, [](std::string& out, const char*, std::size_t) {
        out += Replacement;
        return std::size_t{1};
    });
}

std::string Utf8ToShiftJis(std::string_view Text)
{
    static TConverter converter("CP932", "UTF-8");
    return converter.Convert(Text, [](std::string& out, const char* at, std::size_t left) {
        out += '?';
        return Utf8Start(std::string_view(at, left)).Length;
    });
}

bool IsMultiByteUtf8(std::string_view Bytes)
{
    bool multiByte = false;
    for (std::size_t i = 0; i < Bytes.size();)
    {
        const TUtf8Start start = Utf8Start(Bytes.substr(i));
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
        const TUtf8Start start = Utf8Start(Bytes.substr(i));
        if (start.WellFormed)
            out.append(Bytes.substr(i, start.Length));
        else
            out += Replacement;
        i += start.Length;
    }
    return out;
}

std::string Utf16ToUtf8(std::string_view Bytes, bool BigEndian)
{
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
        if (code == 0)
            return out;
        const bool pairs =
            code >= 0xD800 && code <= 0xDBFF && i + 3 < Bytes.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF;
        if (pairs)
        {
            AppendUtf8(out, 0x10000 + ((code - 0xD800) << 10) + (unit(i + 2) - 0xDC00));
            i += 2;
        }
        else if (code >= 0xD800 && code <= 0xDFFF)
            out += Replacement;
        else
            AppendUtf8(out, code);
    }
    if (i < Bytes.size())
        out += Replacement;
    return out;
}

} // namespace Core
