#include "cli/ErrorMessage.h"

#include "cli/ReportText.h"
#include "core/framework/Errors.h"

#include <algorithm>

#include <cstdio>
#include <cstring>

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
            std::snprintf(code, sizeof code, "\\u%04x", CodePointOf(Text.substr(i, length)));
            out += code;
            i += length - 1;
        }
        else
        {
            const std::size_t character = std::max<std::size_t>(Utf8LengthAt(Text, i), 1);
            out.append(Text, i, character);
            i += character - 1;
        }
    }
    return out;
}

void PrintError(std::string_view Message) { std::fprintf(stderr, "quartaplot-cli: %s\n", Escaped(Message).c_str()); }

std::string CliMessage(const std::exception& Error)
{
    using namespace Core;
    if (const auto* fields = dynamic_cast<const TFieldCountError*>(&Error))
        return TRangeError().what() + std::string(": line 1 has ") + std::to_string(fields->Fields) +
               " fields, but there are 4 columns (--columns chooses the fields to read)";
    if (const auto* rows = dynamic_cast<const TRowLimitError*>(&Error))
        return TRangeError().what() + std::string(": line ") + std::to_string(rows->Line) +
               ": a column holds at most 255 rows";
    if (const auto* length = dynamic_cast<const TFieldLengthError*>(&Error))
        return TIntOverflowError().what() + std::string(": line ") + std::to_string(length->Line) +
               ": a field, and the blanks before it, hold at most 254 bytes each";
    const auto reason = [](int Errno) {
        return std::string(": ") + (Errno == NotRegularFile ? "not a regular file" : std::strerror(Errno));
    };
    if (const auto* open = dynamic_cast<const TFileOpenError*>(&Error); open && open->Errno)
        return TFileOpenError(open->FileName).what() + reason(open->Errno);
    if (const auto* create = dynamic_cast<const TFileCreateError*>(&Error); create && create->Errno)
        return TFileCreateError(create->FileName).what() + reason(create->Errno);
    return Error.what();
}
