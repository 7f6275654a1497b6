#include "core/samples/SampleText.h"

#include "core/errors/Errors.h"
#include "core/files/OpenFile.h"
#include "core/files/Workbook.h"
#include "core/samples/SampleTypes.h"
#include "core/text/TextCodec.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

namespace Core
{

std::vector<std::string> SplitLines(std::string_view Text, std::size_t MaxLines)
{
    std::vector<std::string> lines;
    // Counted first: a text of many short lines is not copied as it grows.
    const auto breaks =
        std::size_t(std::count(Text.begin(), Text.end(), '\n') + std::count(Text.begin(), Text.end(), '\r'));
    lines.reserve(std::min(breaks + 1, MaxLines));
    std::size_t start = 0;
    while (start < Text.size() && lines.size() < MaxLines)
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

std::string MemoText(const std::vector<std::string>& Lines)
{
    std::string text;
    for (const std::string& line : Lines)
        text += line + '\n';
    return text;
}

namespace
{

enum class TEncoding
{
    Bytes, // Shift_JIS or UTF-8: a NUL or a line break is one byte
    Utf16Le,
    Utf16Be,
};

// UTF-16 is known by its byte-order mark: without one, a NUL byte ends the text.
TEncoding EncodingOf(std::string_view Start)
{
    if (Start.starts_with("\xFF\xFE"))
        return TEncoding::Utf16Le;
    if (Start.starts_with("\xFE\xFF"))
        return TEncoding::Utf16Be;
    return TEncoding::Bytes;
}

// The data entry memo gives a no-break space back as a space, and a line or
// paragraph separator (and the two code points its document uses to mark
// frames) as a line break; a file's text gets the same, so that the window
// and quartaplot-cli import a file alike.
std::string AsTheMemoGivesIt(std::string Text)
{
    constexpr std::pair<std::string_view, char> Changed[] = {
        {"\xC2\xA0", ' '},      // U+00A0
        {"\xE2\x80\xA8", '\n'}, // U+2028
        {"\xE2\x80\xA9", '\n'}, // U+2029
        {"\xEF\xB7\x90", '\n'}, // U+FDD0
        {"\xEF\xB7\x91", '\n'}, // U+FDD1
    };
    // One pass, so that a text of nothing but such characters takes no
    // longer than any other.
    std::size_t kept = 0;
    for (std::size_t at = 0; at < Text.size();)
    {
        if (static_cast<unsigned char>(Text[at]) < 0x80)
        {
            Text[kept++] = Text[at++];
            continue;
        }
        const std::string_view rest = std::string_view(Text).substr(at);
        const auto changed = std::find_if(std::begin(Changed), std::end(Changed),
                                          [&](const auto& Change) { return rest.starts_with(Change.first); });
        if (changed == std::end(Changed))
            Text[kept++] = Text[at++];
        else
        {
            Text[kept++] = changed->second;
            at += changed->first.size();
        }
    }
    Text.resize(kept);
    return Text;
}

std::string DecodedText(std::string_view Bytes)
{
    const TEncoding encoding = EncodingOf(Bytes);
    if (encoding != TEncoding::Bytes)
        return AsTheMemoGivesIt(Utf16ToUtf8(Bytes.substr(2), encoding == TEncoding::Utf16Be));
    Bytes = Bytes.substr(0, Bytes.find('\0'));
    constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
    if (Bytes.starts_with(Utf8Bom))
        return AsTheMemoGivesIt(WellFormedUtf8(Bytes.substr(Utf8Bom.size())));
    if (IsMultiByteUtf8(Bytes))
        return AsTheMemoGivesIt(std::string(Bytes));
    return AsTheMemoGivesIt(ShiftJisToUtf8(Bytes));
}

// What the first bytes of a file say it is when it is no text (a workbook
// read as one aside): an old workbook, a picture, a PDF, a program or a
// compressed file; or control characters among its first kilobytes of text
// before its end, more than text has (an eighth of 8 bytes or more).
std::optional<TFileKind> NotTextKind(std::string_view Start)
{
    const std::pair<std::string_view, TFileKind> signatures[] = {
        {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", TFileKind::OldWorkbook},
        {"\x89PNG\r\n\x1A\n", TFileKind::Picture},
        {"\xFF\xD8\xFF", TFileKind::Picture},
        {"GIF87a", TFileKind::Picture},
        {"GIF89a", TFileKind::Picture},
        {"%PDF-", TFileKind::Pdf},
        {"\x7F"
         "ELF",
         TFileKind::Binary},
        {"\x1F\x8B", TFileKind::Binary},
    };
    for (const auto& [signature, kind] : signatures)
        if (Start.starts_with(signature))
            return kind;
    if (EncodingOf(Start) != TEncoding::Bytes)
        return std::nullopt;
    const std::string_view text = Start.substr(0, std::min<std::size_t>(Start.find('\0'), 4096));
    const auto control = [](char C) {
        return static_cast<unsigned char>(C) < 0x20 && !std::strchr("\t\n\r\f\x1A\x1B", C);
    };
    if (text.size() >= 8 && std::size_t(std::count_if(text.begin(), text.end(), control)) * 8 > text.size())
        return TFileKind::Binary;
    return std::nullopt;
}

// The rest of a workbook whose first bytes are Start, read from Fd, and
// the sheet chosen of it as lines.
std::vector<std::string> ReadWorkbook(int Fd, std::string Bytes, const std::string& Name, const TSheetChoice& Sheet)
{
    char buffer[65536];
    for (;;)
    {
        const ssize_t got = read(Fd, buffer, std::min(sizeof buffer, MaxWorkbookBytes + 1 - Bytes.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw TFileOpenError(Name, errno);
        if (got == 0)
            break;
        Bytes.append(buffer, std::size_t(got));
        if (Bytes.size() > MaxWorkbookBytes)
            throw TNotTextError(Name, TFileKind::LargeWorkbook);
    }
    const std::vector<std::string> sheets = WorkbookSheets(Bytes, Name);
    const int chosen = Sheet ? Sheet(sheets) : 0;
    return WorkbookLines(Bytes, chosen, Name);
}

} // namespace

std::vector<std::string> SplitSampleText(std::string_view Bytes, std::size_t MaxLines)
{
    return SplitLines(DecodedText(Bytes), MaxLines);
}

std::vector<std::string> ReadSampleText(int Fd, const std::string& Name, bool StopAfterRows, const TSheetChoice& Sheet)
{
    std::string text;
    bool looked = false; // at the first bytes, for what the file is
    // The text is looked at unit by unit (a byte, or two for UTF-16) for its
    // end and its line ends, once its first bytes tell which it is.
    std::size_t scanned = 0;
    std::size_t breaks = 0; // CR, or LF not after CR: SplitLines's line ends
    // The line breaks above the first line with more than blanks, commas
    // and quotes: blank lines above a table are no rows of it.
    std::size_t blankBreaks = 0;
    bool textSeen = false;
    char32_t last = 0;
    bool ended = false; // at a NUL
    char buffer[65536];
    for (;;)
    {
        // One byte beyond the limit tells a text at the limit from a longer one.
        const std::size_t wanted = std::min(sizeof buffer, MaxSampleTextBytes + 1 - text.size());
        const ssize_t got = read(Fd, buffer, wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) // a folder, a closed descriptor, a failing device
            throw TFileOpenError(Name, errno);
        text.append(buffer, std::size_t(got));
        if (!looked && (text.size() >= 8 || got == 0))
        {
            looked = true;
            if (IsZipArchive(text))
                return ReadWorkbook(Fd, std::move(text), Name, Sheet);
            if (const std::optional<TFileKind> kind = NotTextKind(text); kind && kind != TFileKind::Binary)
                throw TNotTextError(Name, *kind);
        }
        const TEncoding encoding = EncodingOf(text);
        const bool known = got == 0 || text.size() >= 2 || (text[0] != '\xFF' && text[0] != '\xFE');
        const std::size_t unit = encoding == TEncoding::Bytes ? 1 : 2;
        for (; known && scanned + unit <= text.size(); scanned += unit)
        {
            const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[scanned + i]); };
            const char32_t c = encoding == TEncoding::Bytes     ? byte(0)
                               : encoding == TEncoding::Utf16Le ? byte(1) << 8 | byte(0)
                                                                : byte(0) << 8 | byte(1);
            if (c == 0)
            {
                text.resize(scanned);
                ended = true;
                break;
            }
            breaks += c == '\r' || (c == '\n' && last != '\r');
            const bool mark = encoding == TEncoding::Bytes && scanned < 3 && text.starts_with("\xEF\xBB\xBF");
            textSeen = textSeen || (!mark && c != '\r' && c != '\n' && c != ' ' && c != '\t' && c != ',' && c != '"');
            if (!textSeen)
                blankBreaks = breaks;
            last = c;
        }
        // Too high a count would stop the reading early and cut the text
        // short; this one is one too high only for a lone byte-order mark.
        const std::size_t lines = breaks - blankBreaks + (scanned == 0 || last == '\r' || last == '\n' ? 0 : 1);
        // A header line (quartaplot-cli --header) is one line more.
        if (StopAfterRows && lines > MaxRows + 1)
            break;
        if (text.size() > MaxSampleTextBytes)
            throw TRunError(TError::FileTooLarge, {.Text = std::string(Name)});
        if (got == 0 || ended)
            break;
    }
    if (NotTextKind(text) == TFileKind::Binary)
        throw TNotTextError(Name, TFileKind::Binary);
    // Line breaks that only the decoded text shows (U+2028 and its like)
    // are not counted above: the lines stop here too.
    return TabCellsWithCommas(SplitSampleText(text, StopAfterRows ? blankBreaks + MaxRows + 2 : SIZE_MAX));
}

std::vector<std::string> ReadSampleFile(const std::string& FileName, bool StopAfterRows, const TSheetChoice& Sheet)
{
    const TOpenFile file{open(FileName.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.Fd < 0)
        throw TFileOpenError(FileName, errno);
    return ReadSampleText(file.Fd, FileName, StopAfterRows, Sheet);
}

std::vector<std::string> ReadRegularSampleFile(const std::string& FileName, const TSheetChoice& Sheet)
{
    const TOpenFile file{open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.Fd < 0)
        throw TFileOpenError(FileName, errno);
    struct stat kind;
    if (fstat(file.Fd, &kind) != 0)
        throw TFileOpenError(FileName, errno);
    if (S_ISDIR(kind.st_mode))
        throw TFileOpenError(FileName, EISDIR);
    if (!S_ISREG(kind.st_mode))
        throw TFileOpenError(FileName, NotRegularFile);
    if (kind.st_size == 0)
        throw TRunError(TError::EmptyFile, {.Text = FileName});
    return ReadSampleText(file.Fd, FileName, false, Sheet);
}

std::vector<std::string> TabCellsWithCommas(std::vector<std::string> Lines)
{
    // Tabs separate the cells where one has text after it: a stray tab at
    // a line's end separates nothing, and leaves a CSV a CSV.
    const auto separatedByTabs = [](std::string_view Line) {
        const std::size_t tab = Line.find('\t');
        return tab != Line.npos && Line.find_first_not_of(" \t\r", tab) != Line.npos;
    };
    if (std::none_of(Lines.begin(), Lines.end(), separatedByTabs))
        return Lines;
    for (std::string& line : Lines)
    {
        std::string written;
        std::size_t start = 0;
        for (;;)
        {
            const std::size_t stop = std::min(line.find('\t', start), line.size());
            std::string_view cell = std::string_view(line).substr(start, stop - start);
            cell.remove_prefix(std::min(cell.size(), cell.find_first_not_of(' ')));
            cell.remove_suffix(cell.size() - std::min(cell.size(), cell.find_last_not_of(' ') + 1));
            // A quoted cell stays as it is; one with a separator or a quote
            // in it is quoted, so that it stays one field.
            if (!cell.starts_with('"') && cell.find_first_of(" ,\"") != cell.npos)
            {
                written += '"';
                for (const char c : cell)
                    written += c == '"' ? std::string_view("\"\"") : std::string_view(&c, 1);
                written += '"';
            }
            else
                written += cell;
            if (stop == line.size())
                break;
            written += ',';
            start = stop + 1;
        }
        line = std::move(written);
    }
    return Lines;
}

std::string AsciiNumbers(std::string_view Line)
{
    // The ideographic space separates numbers typed in full-width mode; in
    // a line of comma-separated fields it is part of one, as in a name.
    const bool commas = Line.find(',') != Line.npos || Line.find("\uFF0C") != Line.npos;
    std::string out;
    out.reserve(Line.size());
    for (std::size_t i = 0; i < Line.size();)
    {
        const std::string_view rest = Line.substr(i);
        char ascii = 0;
        if (rest.starts_with("\u2212"))
            ascii = '-';
        else if (rest.starts_with("\u3000") && !commas)
            ascii = ' ';
        else if (rest.size() >= 3 && rest.starts_with("\xEF\xBC"))
        {
            // U+FF00 to U+FF3F: the full-width forms of the ASCII characters
            // from the space on.
            const char c = char(static_cast<unsigned char>(rest[2]) - 0x80 + ' ');
            if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == ',')
                ascii = c;
        }
        if (ascii)
        {
            out += ascii;
            i += 3;
        }
        else
            out += Line[i++];
    }
    return out;
}

} // namespace Core
