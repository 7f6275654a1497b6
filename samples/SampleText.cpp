#include "samples/SampleText.h"

#include "framework/Errors.h"
#include "framework/TextCodec.h"

#include <cstdio>
#include <memory>

std::vector<std::string> SplitSampleText(std::string_view Bytes)
{
    Bytes = Bytes.substr(0, Bytes.find('\0'));
    constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
    const bool utf8 = Bytes.starts_with(Utf8Bom);
    if (utf8)
        Bytes.remove_prefix(Utf8Bom.size());

    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < Bytes.size())
    {
        std::size_t stop = Bytes.find_first_of("\r\n", start);
        if (stop == std::string_view::npos)
            stop = Bytes.size();
        const std::string_view line = Bytes.substr(start, stop - start);
        lines.push_back(utf8 ? std::string(line) : ShiftJisToUtf8(line));
        start = stop + 1;
        if (stop < Bytes.size() && Bytes[stop] == '\r' && start < Bytes.size() && Bytes[start] == '\n')
            ++start;
    }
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
