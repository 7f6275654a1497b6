/*
 * Turns sample bytes into lines of UTF-8 text, and such lines back into Shift_JIS. Reading a file
 * opens a descriptor, gathers its bytes up to a NUL, the size limit or, on request, enough rows,
 * and only then splits and decodes them. The line count kept while reading must follow the same
 * line-end rules as the splitter, or reading could stop too early.
 */
#include "samples/SampleText.h"

#include "framework/Errors.h"
#include "framework/TextCodec.h"
#include "samples/SampleTypes.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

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
        // Takes CR LF as one break: in "a\r\nb" stop is 1 and start moves from 2 to 3; otherwise
        // an empty line would appear between them.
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
    // Splitting before decoding is sound because the second byte of a Shift_JIS character is never
    // CR or LF.
    std::vector<std::string> lines = SplitLines(Bytes);
    for (std::string& line : lines)
        line = ShiftJisToUtf8(line);
    return lines;
}

std::vector<std::string> ReadSampleText(int Fd, const std::string& Name, bool StopAfterRows)
{
    static_assert(MaxSampleTextBytes == 1 << 20, "the message below names the limit");
    std::string text;
    std::size_t breaks = 0; // CR, or LF not after CR: SplitLines's line ends
    char last = '\0';
    char buffer[65536];
    for (;;)
    {
        // One byte beyond the limit tells a text at the limit from a longer one.
        const std::size_t wanted = std::min(sizeof buffer, MaxSampleTextBytes + 1 - text.size());
        // At least 1 byte is wanted here, since a longer text has already thrown, so 0 means the
        // end of the file.
        const ssize_t got = read(Fd, buffer, wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) // a folder, a closed descriptor, a failing device
            throw TFileOpenError(Name);
        std::string_view chunk(buffer, std::size_t(got));
        const std::size_t nul = chunk.find('\0');
        chunk = chunk.substr(0, nul);
        for (const char c : chunk)
        {
            // last outlives the chunk, so a CR LF split between two reads counts once.
            breaks += c == '\r' || (c == '\n' && last != '\r');
            last = c;
        }
        text.append(chunk);
        const std::size_t lines = breaks + (text.empty() || last == '\r' || last == '\n' ? 0 : 1);
        // Tested before the size, so a text with enough rows is returned, perhaps cut within its
        // last line, rather than refused.
        if (StopAfterRows && lines > MaxRows)
            break;
        if (text.size() > MaxSampleTextBytes)
            throw TRunError(Substitute("ファイル %s は 1 MiB を超えています", Name));
        if (got == 0 || nul != std::string_view::npos)
            break;
    }
    return SplitSampleText(text);
}

std::vector<std::string> ReadSampleFile(const std::string& FileName, bool StopAfterRows)
{
    // Closes the descriptor also when reading throws.
    struct TFile
    {
        int Fd;
        ~TFile()
        {
            if (Fd >= 0)
                close(Fd);
        }
    } file{open(FileName.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.Fd < 0)
        throw TFileOpenError(FileName);
    return ReadSampleText(file.Fd, FileName, StopAfterRows);
}

std::vector<std::string> ToShiftJisLines(const std::vector<std::string>& Lines)
{
    std::vector<std::string> bytes;
    bytes.reserve(Lines.size());
    for (const auto& line : Lines)
        bytes.push_back(Utf8ToShiftJis(line));
    return bytes;
}
