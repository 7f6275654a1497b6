#include "framework/TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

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
    template <typename TOnInvalid> std::string Convert(std::string_view In, TOnInvalid OnInvalid)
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

// Length of the UTF-8 sequence that starts with Lead (1 for a stray byte).
std::size_t Utf8Length(unsigned char Lead)
{
    if (Lead >= 0xF0)
        return 4;
    if (Lead >= 0xE0)
        return 3;
    if (Lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

// Opened once: opening loads iconv's CP932 tables, which costs far more than
// converting a line. The program converts on one thread only.
std::string ShiftJisToUtf8(std::string_view Bytes)
{
    static TConverter converter("UTF-8", "CP932");
    return converter.Convert(Bytes, [](std::string& out, const char*, std::size_t) {
        out += "\xEF\xBF\xBD";
        return std::size_t{1};
    });
}

std::string Utf8ToShiftJis(std::string_view Text)
{
    static TConverter converter("CP932", "UTF-8");
    return converter.Convert(Text, [](std::string& out, const char* at, std::size_t) {
        out += '?';
        return Utf8Length(static_cast<unsigned char>(*at));
    });
}
