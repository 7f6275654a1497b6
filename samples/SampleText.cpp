#include "samples/SampleText.h"

#include "framework/Errors.h"
#include "framework/TextCodec.h"

#include <cstdio>
#include <memory>

std::vector<std::string> SplitLines(std::string_view Text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < Text.size())
    {
        std::size_t stop = Text.find_first_of("\r\n", start);
        if (stop == std::string_view::npos)
            stop = Text.size();
        lines.emplace_back(Text.substr(start, stop - start));
        start = stop + 1;
        if (stop < Text.size() && Text[stop] == '\r' && start < Text.size() && Text[start] == '\n')
            ++start;
    }
    return lines;
}

std::vector<std::string> SplitSampleText(std::string_view Bytes)
{
    Bytes = Bytes.substr(0, Bytes.find('\0'));
    constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
    if (Bytes.starts_with(Utf8Bom))
        return SplitLines(Bytes.substr(Utf8Bom.size()));
    std::vector<std::string> lines = SplitLines(Bytes);
    for (std::string& line : lines)
        line = ShiftJisToUtf8(line);
    return lines;
}

std::vector<std::string> ReadSampleFile(const std::string& FileName)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(FileName.c_str(), "rb"),
                                                          std::fclose);
    if (!file)
        throw TFileOpenError(FileName);
    std::string bytes;
    char buffer[65536];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get()))
        bytes.append(buffer, got);
    if (std::ferror(file.get())) // a folder, or a read that failed part-way
        throw TFileOpenError(FileName);
    return SplitSampleText(bytes);
}

std::vector<std::string> ToShiftJisLines(const std::vector<std::string>& Lines)
{
    std::vector<std::string> bytes;
    bytes.reserve(Lines.size());
    for (const auto& line : Lines)
        bytes.push_back(Utf8ToShiftJis(line));
    return bytes;
}
