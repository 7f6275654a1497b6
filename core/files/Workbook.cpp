#include "core/files/Workbook.h"

#include "core/errors/Errors.h"
#include "core/files/LoadedLibrary.h"
#include "core/numbers/NumberText.h"
#include "core/samples/SampleText.h"

#include <expat.h>
#include <unzip.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace Core
{

namespace
{

#ifndef __EMSCRIPTEN__
[[noreturn]] void NoLibrary(const std::string& Detail) { throw std::runtime_error("Cannot read workbooks: " + Detail); }
#endif

#define QUARTAPLOT_MINIZIP_FUNCTIONS(F) \
    F(unzOpen2_64)                      \
    F(unzClose)                         \
    F(unzGetGlobalInfo64)               \
    F(unzGoToFirstFile)                 \
    F(unzGoToNextFile)                  \
    F(unzGetFilePos64)                  \
    F(unzGoToFilePos64)                 \
    F(unzGetCurrentFileInfo64) F(unzOpenCurrentFile) F(unzReadCurrentFile) F(unzCloseCurrentFile)
QUARTAPLOT_LOADED_LIBRARY(TMinizip, Minizip, "libminizip.so.1", NoLibrary, QUARTAPLOT_MINIZIP_FUNCTIONS)
#define QUARTAPLOT_EXPAT_FUNCTIONS(F) \
    F(XML_ParserCreate)               \
    F(XML_ParserFree)                 \
    F(XML_SetUserData) F(XML_SetElementHandler) F(XML_SetCharacterDataHandler) F(XML_Parse) F(XML_StopParser)
QUARTAPLOT_LOADED_LIBRARY(TExpat, Expat, "libexpat.so.1", NoLibrary, QUARTAPLOT_EXPAT_FUNCTIONS)

[[noreturn]] void Damaged(const std::string& Name) { throw TNotTextError(Name, TFileKind::DamagedWorkbook); }
[[noreturn]] void TooLarge(const std::string& Name) { throw TNotTextError(Name, TFileKind::LargeWorkbook); }
[[noreturn]] void TooMuchText(const std::string& Name) { throw TRunError(TError::FileTooLarge, {.Text = Name}); }

// A sheet's range, as spreadsheet programs have it: columns A to XFD, rows
// 1 to 1048576.
constexpr std::uint64_t SheetColumns = 16384;
constexpr std::uint64_t SheetRows = 1048576;
// Deeper than a spreadsheet nests its XML: each level is memory of the
// parser's.
constexpr int MaxDepth = 64;
// More entries than a workbook of MaxWorkbookSheets sheets has (a sheet,
// its relationships, a drawing and its relationships): each is a name to
// hold.
constexpr std::uint64_t MaxEntries = 4 * MaxWorkbookSheets;
// More attributes in a tag than a spreadsheet writes: expat holds them all
// at once, in time beyond linear (a second for a million).
constexpr std::size_t MaxAttributes = 10000;

// Whether a tag of Xml may have more than MaxAttributes: the "=" from one
// "<" to the next, which a value cannot hold. The text after the tag counts
// too, which only makes the count larger.
bool HasTooManyAttributes(std::string_view Xml)
{
    std::size_t equals = 0;
    for (const char c : Xml)
        if (c == '<')
            equals = 0;
        else if (c == '=' && ++equals > MaxAttributes)
            return true;
    return false;
}

// A count, an index or a row as the file writes it: digits only, none for
// anything else (nothing, a sign, a blank). Beyond Huge it is Huge, which is
// beyond every bound here, so that adding two never overflows.
constexpr std::uint64_t Huge = std::uint64_t(1) << 62;
std::optional<std::uint64_t> Whole(std::string_view Text)
{
    if (Text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : Text)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value > Huge / 10 ? Huge : std::min(Huge, value * 10 + std::uint64_t(c - '0'));
    }
    return value;
}
std::optional<std::uint64_t> Whole(const char* Text) { return Text ? Whole(std::string_view(Text)) : std::nullopt; }

// The archive in memory, as minizip reads a file.
struct TMemory
{
    std::string_view Bytes;
    std::uint64_t At = 0;
};

voidpf OpenMemory(voidpf Opaque, const void*, int) { return Opaque; }
uLong ReadMemory(voidpf, voidpf Stream, void* Buffer, uLong Size)
{
    auto* memory = static_cast<TMemory*>(Stream);
    const std::size_t count = std::min<std::uint64_t>(Size, memory->Bytes.size() - memory->At);
    std::memcpy(Buffer, memory->Bytes.data() + memory->At, count);
    memory->At += count;
    return uLong(count);
}
uLong WriteMemory(voidpf, voidpf, const void*, uLong) { return 0; }
ZPOS64_T TellMemory(voidpf, voidpf Stream) { return static_cast<TMemory*>(Stream)->At; }
long SeekMemory(voidpf, voidpf Stream, ZPOS64_T Offset, int Origin)
{
    auto* memory = static_cast<TMemory*>(Stream);
    const std::uint64_t base = Origin == ZLIB_FILEFUNC_SEEK_SET   ? 0
                               : Origin == ZLIB_FILEFUNC_SEEK_CUR ? memory->At
                                                                  : memory->Bytes.size();
    if (Offset > memory->Bytes.size() - base)
        return -1;
    memory->At = base + Offset;
    return 0;
}
int CloseMemory(voidpf, voidpf) { return 0; }
int ErrorOfMemory(voidpf, voidpf) { return 0; }

// An element of the XML, its name without its namespace prefix, and its
// attributes by their names so.
struct TElement
{
    std::string_view Name;
    const char** Attributes;

    const char* Attribute(std::string_view Wanted) const
    {
        for (const char** a = Attributes; *a; a += 2)
            if (LocalName(*a) == Wanted)
                return a[1];
        return nullptr;
    }
    static std::string_view LocalName(std::string_view Qualified)
    {
        const std::size_t colon = Qualified.find(':');
        return colon == Qualified.npos ? Qualified : Qualified.substr(colon + 1);
    }
};

// What is done with each element's start, end and text.
struct TXmlHandlers
{
    std::function<void(const TElement&)> Start = [](const TElement&) {};
    std::function<void(std::string_view)> End = [](std::string_view) {};
    std::function<void(std::string_view)> Text = [](std::string_view) {};
};

// Expat over Handlers. An error of a handler stops the parser and is
// thrown from Parse, never through expat's frames; ill-formed or too deeply
// nested XML is a damaged workbook.
class TXmlParser
{
public:
    TXmlParser(TXmlHandlers& Handlers, const std::string& Name)
        : Parser(Expat().XML_ParserCreate("UTF-8"), Expat().XML_ParserFree), Handlers(Handlers), Name(Name)
    {
        if (!Parser)
            throw std::bad_alloc();
        Expat().XML_SetUserData(Parser.get(), this);
        Expat().XML_SetElementHandler(Parser.get(), Start, End);
        Expat().XML_SetCharacterDataHandler(Parser.get(), Text);
    }

    void Parse(std::string_view Xml)
    {
        const XML_Status status = Expat().XML_Parse(Parser.get(), Xml.data(), int(Xml.size()), XML_TRUE);
        if (Failure)
            std::rethrow_exception(Failure);
        if (status != XML_STATUS_OK)
            Damaged(Name);
    }

private:
    template <class THandle>
    static void Call(void* Data, THandle&& Handle)
    {
        auto* parser = static_cast<TXmlParser*>(Data);
        if (parser->Failure)
            return;
        try
        {
            Handle(*parser);
        }
        catch (...)
        {
            parser->Failure = std::current_exception();
            Expat().XML_StopParser(parser->Parser.get(), XML_FALSE);
        }
    }
    static void Start(void* Data, const XML_Char* Element, const XML_Char** Attributes)
    {
        Call(Data, [&](TXmlParser& Parser) {
            if (++Parser.Depth > MaxDepth)
                Damaged(Parser.Name);
            Parser.Handlers.Start({TElement::LocalName(Element), Attributes});
        });
    }
    static void End(void* Data, const XML_Char* Element)
    {
        Call(Data, [&](TXmlParser& Parser) {
            --Parser.Depth;
            Parser.Handlers.End(TElement::LocalName(Element));
        });
    }
    static void Text(void* Data, const XML_Char* Text, int Length)
    {
        Call(Data, [&](TXmlParser& Parser) { Parser.Handlers.Text(std::string_view(Text, std::size_t(Length))); });
    }

    std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(Expat().XML_ParserFree)> Parser;
    TXmlHandlers& Handlers;
    const std::string& Name;
    int Depth = 0;
    std::exception_ptr Failure;
};

// The parts of a zip archive, by name, each parsed once unpacked: all of
// them together at most MaxWorkbookXmlBytes of XML.
class TArchive
{
public:
    TArchive(std::string_view Bytes, const std::string& Name) : Name(Name), Memory{Bytes}
    {
        zlib_filefunc64_def functions{OpenMemory, ReadMemory,  WriteMemory,   TellMemory,
                                      SeekMemory, CloseMemory, ErrorOfMemory, &Memory};
        Zip.reset(Minizip().unzOpen2_64("", &functions));
        if (!Zip)
            Damaged(Name);
        // The entries by name, in one pass over the directory: looking a name
        // up passes over all the entries before it each time.
        unz_global_info64 global;
        if (Minizip().unzGetGlobalInfo64(Zip.get(), &global) != UNZ_OK)
            Damaged(Name);
        if (global.number_entry > MaxEntries)
            TooLarge(Name);
        std::string entry;
        for (int at = Minizip().unzGoToFirstFile(Zip.get()); at == UNZ_OK; at = Minizip().unzGoToNextFile(Zip.get()))
        {
            unz_file_info64 info;
            unz64_file_pos position;
            if (Minizip().unzGetCurrentFileInfo64(Zip.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
                Damaged(Name);
            entry.resize(std::size_t(info.size_filename) + 1);
            if (Minizip().unzGetCurrentFileInfo64(Zip.get(), &info, entry.data(), uLong(entry.size()), nullptr, 0,
                                                  nullptr, 0) != UNZ_OK ||
                Minizip().unzGetFilePos64(Zip.get(), &position) != UNZ_OK)
                Damaged(Name);
            entry.pop_back();
            Entries.emplace(entry, position);
        }
    }
    TArchive(const TArchive&) = delete;
    TArchive& operator=(const TArchive&) = delete;

    bool Has(const std::string& Part) const { return Entries.contains(Part); }

    // The part's XML handed to Handlers. A part that is not there, or
    // damaged, is a damaged workbook; one beyond what is left of the bound,
    // by the size the archive states, a workbook too large, found before it
    // unpacks. minizip unpacks no more than that size, and a part longer or
    // shorter fails its CRC. The part is parsed whole: fed in pieces, expat
    // scans a token split across them again at every piece.
    void Parse(const std::string& Part, TXmlHandlers& Handlers)
    {
        const auto entry = Entries.find(Part);
        unz_file_info64 info;
        if (entry == Entries.end() || Minizip().unzGoToFilePos64(Zip.get(), &entry->second) != UNZ_OK ||
            Minizip().unzGetCurrentFileInfo64(Zip.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            Damaged(Name);
        if (info.uncompressed_size > MaxWorkbookXmlBytes - Unpacked)
            TooLarge(Name);
        Unpacked += std::size_t(info.uncompressed_size);
        std::string xml(std::size_t(info.uncompressed_size), '\0');
        if (Minizip().unzOpenCurrentFile(Zip.get()) != UNZ_OK ||
            (!xml.empty() &&
             Minizip().unzReadCurrentFile(Zip.get(), xml.data(), unsigned(xml.size())) != int(xml.size())) ||
            Minizip().unzCloseCurrentFile(Zip.get()) != UNZ_OK || // checks the CRC
            HasTooManyAttributes(xml))
            Damaged(Name);
        TXmlParser(Handlers, Name).Parse(xml);
    }

    const std::string& Name;

private:
    TMemory Memory;
    // Closed however the constructor ends: a directory it refuses too.
    struct TClose
    {
        void operator()(unzFile Zip) const { Minizip().unzClose(Zip); }
    };
    std::unique_ptr<std::remove_pointer_t<unzFile>, TClose> Zip;
    std::map<std::string, unz64_file_pos, std::less<>> Entries;
    std::size_t Unpacked = 0; // of the parts parsed so far, as their sizes state
};

// The sheet's cells by row and column (from 0), which a sheet may leave out
// or repeat; written as CSV lines at the end. Every cell is charged, before
// it is held, as the text it will be, so that no sheet holds more than
// MaxSampleTextBytes.
class TGrid
{
public:
    explicit TGrid(const std::string& Name) : Name(Name) {}

    void Put(std::uint64_t Row, std::uint64_t Col, const std::string& Text)
    {
        if (Text.empty())
            return;
        // Each row a line break, each cell before it a comma: the cells
        // left out count as the text they will be.
        std::uint64_t cost = Text.size() + 1;
        if (Row >= MaxSampleTextBytes || Col >= MaxSampleTextBytes)
            TooMuchText(Name);
        if (Rows.size() <= Row)
            cost += Row + 1 - Rows.size() + Col;
        else if (Rows[Row].size() <= Col)
            cost += Col + 1 - Rows[Row].size();
        if (cost > MaxSampleTextBytes - Bytes)
            TooMuchText(Name);
        Bytes += cost;
        if (Rows.size() <= Row)
            Rows.resize(Row + 1);
        std::vector<std::string>& row = Rows[Row];
        if (row.size() <= Col)
            row.resize(Col + 1);
        row[Col] = Text;
    }

    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (const std::vector<std::string>& row : Rows)
        {
            std::string line;
            for (std::size_t col = 0; col < row.size(); ++col)
                line += (col ? "," : "") + Quoted(row[col]);
            lines.push_back(std::move(line));
        }
        return lines;
    }

private:
    static std::string Quoted(const std::string& Cell)
    {
        if (Cell.find_first_of(" ,\"\t\r\n") == Cell.npos)
            return Cell;
        std::string quoted = "\"";
        for (char c : Cell)
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        return quoted + '"';
    }

    const std::string& Name;
    std::vector<std::vector<std::string>> Rows;
    std::size_t Bytes = 0;
};

// A cell's text as it grows, by Count of C or by Text: no more than a sheet
// may hold, found before it is appended.
void Append(std::string& Cell, std::uint64_t Count, char C, const std::string& Name)
{
    if (Count > MaxSampleTextBytes - Cell.size())
        TooMuchText(Name);
    Cell.append(std::size_t(Count), C);
}
void Append(std::string& Cell, std::string_view Text, const std::string& Name)
{
    if (Text.size() > MaxSampleTextBytes - Cell.size())
        TooMuchText(Name);
    Cell += Text;
}

// A number as the file stores it, as the shortest text of its double:
// "0.1", "1e-07"; none for what is no number.
std::optional<double> StoredNumber(std::string_view Stored)
{
    try
    {
        return StrToFloat(Stored);
    }
    catch (const TRunError&)
    {
        return std::nullopt;
    }
}

std::string NumberText(std::string_view Stored)
{
    const std::optional<double> value = StoredNumber(Stored);
    return value ? DoubleText(*value) : std::string(Stored);
}

// How a cell's number is shown: as the number, as a date or time in ISO
// text, or in one of the date formats that Japanese workbooks imply by
// their ids alone (27 to 36, 50 to 58), the id.
constexpr int AsNumber = -1;
constexpr int AsIsoDate = 0;

// How a built-in format, by its id alone, shows a number.
int ShownByBuiltIn(std::uint64_t Id)
{
    if ((Id >= 14 && Id <= 22) || (Id >= 45 && Id <= 47))
        return AsIsoDate;
    return (Id >= 27 && Id <= 36) || (Id >= 50 && Id <= 58) ? int(Id) : AsNumber;
}

// The date and time of a serial number (days since 1899-12-30, as
// spreadsheets count them), or none outside the years 1899 to 9999 that
// they show as dates.
struct TCivil
{
    long long Year, Month, Day, Hour, Minute, Second;
};

std::optional<TCivil> CivilOf(double Serial)
{
    if (!(Serial >= 0 && Serial < 2958466))
        return std::nullopt;
    const long long seconds = std::llround(Serial * 86400);
    const long long time = seconds % 86400;
    // The civil date of the days since 1970-01-01 (serial 25569), counted
    // in eras of 400 years from 0000-03-01.
    const long long days = seconds / 86400 - 25569 + 719468;
    const long long era = days / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    return TCivil{
        yoe + era * 400 + (month <= 2), month, doy - (153 * mp + 2) / 5 + 1, time / 3600, time / 60 % 60, time % 60};
}

std::string Digits(long long Value, int Width = 1)
{
    char text[24];
    std::snprintf(text, sizeof text, "%0*lld", Width, Value);
    return text;
}

// The Japanese era of a date, its letter and name, and the year within it.
struct TEraYear
{
    const char* Letter;
    const char* Name;
    long long Year;
};

TEraYear EraOf(const TCivil& Date)
{
    struct TEra
    {
        long long First; // its first day: year × 10000 + month × 100 + day
        const char* Letter;
        const char* Name;
    };
    // Dates before Meiji's first day show no serial number.
    static constexpr TEra Eras[] = {{20190501, "R", "令和"},
                                    {19890108, "H", "平成"},
                                    {19261225, "S", "昭和"},
                                    {19120730, "T", "大正"},
                                    {18680101, "M", "明治"}};
    const long long day = Date.Year * 10000 + Date.Month * 100 + Date.Day;
    const TEra& era =
        *std::find_if(std::begin(Eras), std::end(Eras) - 1, [&](const TEra& E) { return day >= E.First; });
    return {era.Letter, era.Name, Date.Year - era.First / 10000 + 1};
}

// A serial number as a cell of Format shows it, or the number's own text
// where it is no date.
std::string DateText(std::string_view Stored, double Serial, int Format)
{
    const std::optional<TCivil> civil = CivilOf(Serial);
    if (!civil)
        return NumberText(Stored);
    const TCivil& t = *civil;
    const std::string date = Digits(t.Year, 4) + "-" + Digits(t.Month, 2) + "-" + Digits(t.Day, 2);
    const std::string year = Digits(t.Year), month = Digits(t.Month), day = Digits(t.Day);
    const TEraYear era = EraOf(t);
    switch (Format)
    {
    case AsIsoDate:
        if (t.Hour || t.Minute || t.Second)
            return date + " " + Digits(t.Hour, 2) + ":" + Digits(t.Minute, 2) + ":" + Digits(t.Second, 2);
        return date;
    case 27:
    case 36:
    case 50:
    case 57: // ge.m.d
        return era.Letter + Digits(era.Year) + "." + month + "." + day;
    case 28:
    case 29:
    case 51:
    case 54:
    case 58: // ggge"年"m"月"d"日"
        return era.Name + Digits(era.Year) + "年" + month + "月" + day + "日";
    case 30: // m/d/yy
        return month + "/" + day + "/" + Digits(t.Year % 100, 2);
    case 31: // yyyy"年"m"月"d"日"
        return year + "年" + month + "月" + day + "日";
    case 32: // h"時"mm"分"
        return Digits(t.Hour) + "時" + Digits(t.Minute, 2) + "分";
    case 33: // h"時"mm"分"ss"秒"
        return Digits(t.Hour) + "時" + Digits(t.Minute, 2) + "分" + Digits(t.Second, 2) + "秒";
    case 34:
    case 52:
    case 55: // yyyy"年"m"月"
        return year + "年" + month + "月";
    default: // 35, 53, 56: m"月"d"日"
        return month + "月" + day + "日";
    }
}

// Whether a number format's code shows a date or a time: a date or time
// letter outside quotes and brackets.
bool IsDateCode(std::string_view Code)
{
    bool quoted = false, bracketed = false;
    for (std::size_t at = 0; at < Code.size(); ++at)
    {
        const char c = Code[at];
        if (c == '\\' || c == '_' || c == '*')
            ++at; // the next character is shown as it is
        else if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '[' || c == ']'))
            bracketed = c == '[';
        else if (!quoted && !bracketed && std::strchr("ymdhsYMDHS", c))
            return true;
    }
    return false;
}

// A cell reference ("AB12") as its column from 0: letters A to XFD, then a
// row from 1 to 1048576; none for anything else.
std::optional<std::uint64_t> ColumnOf(std::string_view Reference)
{
    std::size_t letters = 0;
    std::uint64_t col = 0;
    for (; letters < Reference.size() && Reference[letters] >= 'A' && Reference[letters] <= 'Z'; ++letters)
        if (letters < 3)
            col = col * 26 + std::uint64_t(Reference[letters] - 'A' + 1);
    const std::optional<std::uint64_t> row = Whole(Reference.substr(letters));
    if (letters == 0 || letters > 3 || col > SheetColumns || !row || *row == 0 || *row > SheetRows)
        return std::nullopt;
    return col - 1;
}

// --- Office Open XML ---------------------------------------------------------

struct TXlsxSheet
{
    std::string Name;
    std::string Id;   // its relationship's
    std::string Part; // "xl/worksheets/sheet1.xml"
};

struct TXlsxBook
{
    std::vector<TXlsxSheet> Sheets;
    // Dates counted from 1904-01-01, as old Mac workbooks count them: 1462
    // days later than the same serial from 1899-12-30.
    bool Date1904 = false;
};

// The sheets first, then the targets of their relationships only: the
// relationships a workbook lists are no memory of ours.
TXlsxBook XlsxBook(TArchive& Archive)
{
    TXlsxBook book;
    TXmlHandlers workbook;
    workbook.Start = [&](const TElement& Element) {
        if (Element.Name == "workbookPr" && Element.Attribute("date1904"))
            book.Date1904 = std::string_view(Element.Attribute("date1904")) == "1" ||
                            std::string_view(Element.Attribute("date1904")) == "true";
        if (Element.Name != "sheet" || !Element.Attribute("name") || !Element.Attribute("id"))
            return;
        if (book.Sheets.size() == MaxWorkbookSheets)
            TooLarge(Archive.Name);
        book.Sheets.push_back({Element.Attribute("name"), Element.Attribute("id"), {}});
    };
    Archive.Parse("xl/workbook.xml", workbook);
    std::map<std::string_view, std::size_t, std::less<>> byId;
    for (std::size_t sheet = 0; sheet < book.Sheets.size(); ++sheet)
        byId.emplace(book.Sheets[sheet].Id, sheet);
    TXmlHandlers relations;
    relations.Start = [&](const TElement& Element) {
        const char* id = Element.Attribute("Id");
        const char* target = Element.Attribute("Target");
        if (Element.Name != "Relationship" || !id || !target)
            return;
        // Relative to xl/, or absolute within the archive.
        if (const auto sheet = byId.find(std::string_view(id)); sheet != byId.end())
            book.Sheets[sheet->second].Part = target[0] == '/' ? std::string(target + 1) : "xl/" + std::string(target);
    };
    Archive.Parse("xl/_rels/workbook.xml.rels", relations);
    std::erase_if(book.Sheets, [](const TXlsxSheet& Sheet) { return Sheet.Part.empty(); });
    return book;
}

// The shared strings, in order, in one text.
class TSharedStrings
{
public:
    void Read(TArchive& Archive)
    {
        if (!Archive.Has("xl/sharedStrings.xml"))
            return;
        TXmlHandlers strings;
        bool inText = false, inPhonetic = false;
        strings.Start = [&](const TElement& Element) {
            if (Element.Name == "si")
                Ends.push_back(Ends.empty() ? 0 : Ends.back());
            inPhonetic = inPhonetic || Element.Name == "rPh"; // a reading aid, not the text
            inText = Element.Name == "t" && !inPhonetic && !Ends.empty();
        };
        strings.End = [&](std::string_view Element) {
            inText = false;
            inPhonetic = inPhonetic && Element != "rPh";
        };
        // No more than the part's XML: within the workbook's bound.
        strings.Text = [&](std::string_view Piece) {
            if (inText)
            {
                Text += Piece;
                Ends.back() += std::uint32_t(Piece.size());
            }
        };
        Archive.Parse("xl/sharedStrings.xml", strings);
    }

    // String Index, as the file writes it; none for no string of the table.
    std::optional<std::string_view> At(std::string_view Index) const
    {
        const std::optional<std::uint64_t> index = Whole(Index);
        if (!index || *index >= Ends.size())
            return std::nullopt;
        const std::size_t start = *index ? Ends[std::size_t(*index) - 1] : 0;
        return std::string_view(Text).substr(start, Ends[std::size_t(*index)] - start);
    }

private:
    std::string Text;
    std::vector<std::uint32_t> Ends; // within MaxWorkbookXmlBytes
};

// How each cell style shows a number (AsNumber, AsIsoDate or a Japanese
// date format), by the style's index.
class TCellStyles
{
public:
    void Read(TArchive& Archive)
    {
        if (!Archive.Has("xl/styles.xml"))
            return;
        // Each code is looked at once, as it is read; a style holds its
        // format's id until all codes are known.
        std::vector<std::pair<std::uint64_t, bool>> dateCodes;
        std::vector<std::uint64_t> formats;
        bool inCellFormats = false;
        TXmlHandlers styles;
        styles.Start = [&](const TElement& Element) {
            if (Element.Name == "numFmt" && Element.Attribute("formatCode"))
            {
                if (const std::optional<std::uint64_t> id = Whole(Element.Attribute("numFmtId")))
                    dateCodes.emplace_back(*id, IsDateCode(Element.Attribute("formatCode")));
            }
            else if (Element.Name == "cellXfs")
                inCellFormats = true;
            else if (Element.Name == "xf" && inCellFormats)
                formats.push_back(Whole(Element.Attribute("numFmtId")).value_or(0));
        };
        styles.End = [&](std::string_view Element) { inCellFormats = inCellFormats && Element != "cellXfs"; };
        Archive.Parse("xl/styles.xml", styles);
        // The last code of an id holds, as it would in a map.
        std::stable_sort(dateCodes.begin(), dateCodes.end(),
                         [](const auto& A, const auto& B) { return A.first < B.first; });
        Shown.reserve(formats.size());
        for (const std::uint64_t id : formats)
        {
            const auto code = std::upper_bound(dateCodes.begin(), dateCodes.end(), id,
                                               [](std::uint64_t Id, const auto& Code) { return Id < Code.first; });
            if (code != dateCodes.begin() && std::prev(code)->first == id)
                Shown.push_back(std::prev(code)->second ? AsIsoDate : AsNumber);
            else
                Shown.push_back(std::int8_t(ShownByBuiltIn(id)));
        }
    }

    int ShownBy(const char* Style) const
    {
        const std::uint64_t index = Style ? Whole(Style).value_or(Huge) : 0;
        return index < Shown.size() ? Shown[std::size_t(index)] : AsNumber;
    }

private:
    std::vector<std::int8_t> Shown;
};

std::vector<std::string> XlsxLines(TArchive& Archive, const TXlsxBook& Book, std::size_t Sheet)
{
    const std::string& name = Archive.Name;
    TSharedStrings shared;
    shared.Read(Archive);
    TCellStyles styles;
    styles.Read(Archive);

    TGrid grid(name);
    // A row or a cell without its reference follows the one before.
    std::uint64_t row = 0, col = 0;
    std::string type, value;
    int shown = AsNumber;
    bool inValue = false;
    TXmlHandlers sheet;
    sheet.Start = [&](const TElement& Element) {
        if (Element.Name == "row")
        {
            const char* reference = Element.Attribute("r");
            const std::optional<std::uint64_t> number = reference ? Whole(reference) : row + 1;
            if (!number || *number == 0 || *number > SheetRows)
                Damaged(name);
            row = *number;
            col = 0;
        }
        else if (Element.Name == "c")
        {
            if (const char* reference = Element.Attribute("r"))
            {
                const std::optional<std::uint64_t> at = ColumnOf(reference);
                if (!at)
                    Damaged(name);
                col = *at;
            }
            if (row == 0 || col >= SheetColumns)
                Damaged(name);
            type = Element.Attribute("t") ? Element.Attribute("t") : "n";
            shown = styles.ShownBy(Element.Attribute("s"));
            value.clear();
        }
        inValue = Element.Name == "v" || (Element.Name == "t" && type == "inlineStr");
    };
    sheet.Text = [&](std::string_view Text) {
        if (inValue)
            Append(value, Text, name);
    };
    sheet.End = [&](std::string_view Element) {
        inValue = false;
        if (Element != "c")
            return;
        std::string text;
        if (type == "s")
        {
            const std::optional<std::string_view> string = shared.At(value);
            if (!string)
                Damaged(name);
            text = *string;
        }
        else if (type == "n" && !value.empty())
        {
            const std::optional<double> serial = StoredNumber(value);
            text = shown != AsNumber && serial ? DateText(value, *serial + (Book.Date1904 ? 1462 : 0), shown)
                                               : NumberText(value);
        }
        else if (type == "b")
            text = value == "1" ? "TRUE" : "FALSE";
        else
            text = value; // text of a formula, inline text, an error ("#N/A")
        grid.Put(row - 1, col, text);
        ++col;
    };
    Archive.Parse(Book.Sheets[Sheet].Part, sheet);
    return grid.Lines();
}

// --- OpenDocument -------------------------------------------------------------

// A repeat count of a row or a cell: 1 without one; one that is no count
// (0, a sign, text) is a damaged workbook.
std::uint64_t Repeats(const char* Count, const std::string& Name)
{
    if (!Count)
        return 1;
    const std::optional<std::uint64_t> count = Whole(Count);
    if (!count || *count == 0)
        Damaged(Name);
    return *count;
}

// Every table:table of content.xml: names, or with Wanted (its index) its
// cells into Grid.
std::vector<std::string> OdsTables(TArchive& Archive, int Wanted, TGrid* Grid)
{
    const std::string& name = Archive.Name;
    std::vector<std::string> tables;
    // A place beyond Huge is beyond every sheet: it stays there.
    std::uint64_t row = 0, col = 0, rowRepeat = 1, colRepeat = 1;
    std::size_t depth = 0;
    bool inWanted = false, inCell = false, firstParagraph = true;
    std::string text, typed; // the cell's paragraphs, or its typed value
    TXmlHandlers content;
    content.Start = [&](const TElement& Element) {
        if (Element.Name == "table" && depth++ == 0)
        {
            if (tables.size() == MaxWorkbookSheets)
                TooLarge(name);
            tables.push_back(Element.Attribute("name") ? Element.Attribute("name") : "");
            inWanted = Grid && int(tables.size()) - 1 == Wanted;
            row = 0;
        }
        if (!inWanted)
            return;
        if (Element.Name == "table-row")
        {
            rowRepeat = Repeats(Element.Attribute("number-rows-repeated"), name);
            col = 0;
        }
        else if (Element.Name == "table-cell" || Element.Name == "covered-table-cell")
        {
            colRepeat = Repeats(Element.Attribute("number-columns-repeated"), name);
            const char* type = Element.Attribute("value-type");
            const std::string kind = type ? type : "";
            typed.clear();
            if ((kind == "float" || kind == "percentage" || kind == "currency") && Element.Attribute("value"))
                typed = NumberText(Element.Attribute("value"));
            else if (kind == "date" && Element.Attribute("date-value"))
            {
                typed = Element.Attribute("date-value"); // 2024-04-01 or 2024-04-01T08:30:00
                std::replace(typed.begin(), typed.end(), 'T', ' ');
            }
            else if (kind == "boolean" && Element.Attribute("boolean-value"))
                typed = std::string_view(Element.Attribute("boolean-value")) == "true" ? "TRUE" : "FALSE";
            text.clear();
            firstParagraph = true;
            inCell = true;
        }
        else if (inCell && Element.Name == "p")
        {
            if (!firstParagraph)
                Append(text, "\n", name);
            firstParagraph = false;
        }
        else if (inCell && Element.Name == "s")
        {
            Append(text, Repeats(Element.Attribute("c"), name), ' ', name); // a run of spaces
        }
        else if (inCell && Element.Name == "tab")
            Append(text, "\t", name);
        else if (inCell && Element.Name == "line-break")
            Append(text, "\n", name);
    };
    content.Text = [&](std::string_view Text) {
        if (inWanted && inCell)
            Append(text, Text, name);
    };
    content.End = [&](std::string_view Element) {
        if (Element == "table" && --depth == 0)
            inWanted = false;
        if (!inWanted)
            return;
        if (Element == "table-cell" || Element == "covered-table-cell")
        {
            inCell = false;
            const std::string& cell = typed.empty() ? text : typed;
            // A repeat of an empty cell only fills the row's width; so too
            // the rows: a sheet writes its unused million rows this way.
            // Every cell with text costs the grid at least two bytes, so
            // that these loops end within its bound.
            for (std::uint64_t r = 0; !cell.empty() && r < rowRepeat; ++r)
                for (std::uint64_t c = 0; c < colRepeat; ++c)
                    Grid->Put(row + r, col + c, cell);
            col = std::min(Huge, col + colRepeat);
        }
        else if (Element == "table-row")
            row = std::min(Huge, row + rowRepeat);
    };
    Archive.Parse("content.xml", content);
    return tables;
}

bool IsOds(TArchive& Archive) { return Archive.Has("content.xml"); }

void CheckWorkbook(TArchive& Archive)
{
    if (!Archive.Has("xl/workbook.xml") && !IsOds(Archive))
        throw TNotTextError(Archive.Name, TFileKind::Archive);
}

} // namespace

bool IsZipArchive(std::string_view Bytes) { return Bytes.starts_with("PK\x03\x04"); }

std::vector<std::string> WorkbookSheets(std::string_view Bytes, const std::string& Name)
{
    TArchive archive(Bytes, Name);
    CheckWorkbook(archive);
    if (IsOds(archive))
        return OdsTables(archive, -1, nullptr);
    std::vector<std::string> names;
    for (const TXlsxSheet& sheet : XlsxBook(archive).Sheets)
        names.push_back(sheet.Name);
    return names;
}

std::vector<std::string> WorkbookLines(std::string_view Bytes, int Sheet, const std::string& Name)
{
    TArchive archive(Bytes, Name);
    CheckWorkbook(archive);
    if (IsOds(archive))
    {
        TGrid grid(Name);
        if (Sheet < 0 || Sheet >= int(OdsTables(archive, Sheet, &grid).size()))
            throw TRangeError();
        return grid.Lines();
    }
    const TXlsxBook book = XlsxBook(archive);
    if (Sheet < 0 || Sheet >= int(book.Sheets.size()))
        throw TRangeError();
    return XlsxLines(archive, book, std::size_t(Sheet));
}

} // namespace Core
