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
    F(unzLocateFile) F(unzGetCurrentFileInfo64) F(unzOpenCurrentFile) F(unzReadCurrentFile) F(unzCloseCurrentFile)
QUARTAPLOT_LOADED_LIBRARY(TMinizip, Minizip, "libminizip.so.1", NoLibrary, QUARTAPLOT_MINIZIP_FUNCTIONS)
#define QUARTAPLOT_EXPAT_FUNCTIONS(F) \
    F(XML_ParserCreate)               \
    F(XML_ParserFree) F(XML_SetUserData) F(XML_SetElementHandler) F(XML_SetCharacterDataHandler) F(XML_Parse)
QUARTAPLOT_LOADED_LIBRARY(TExpat, Expat, "libexpat.so.1", NoLibrary, QUARTAPLOT_EXPAT_FUNCTIONS)

// The most a part of a workbook may unpack to: far more than a sheet of
// 1 MiB of text takes, and a bound for an archive made to unpack without end.
constexpr std::size_t MaxPartBytes = std::size_t(64) << 20;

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
    if (base + Offset > memory->Bytes.size())
        return -1;
    memory->At = base + Offset;
    return 0;
}
int CloseMemory(voidpf, voidpf) { return 0; }
int ErrorOfMemory(voidpf, voidpf) { return 0; }

// The parts of a zip archive, by name.
class TArchive
{
public:
    TArchive(std::string_view Bytes, const std::string& Name) : Memory{Bytes}, Name(Name)
    {
        zlib_filefunc64_def functions{OpenMemory, ReadMemory,  WriteMemory,   TellMemory,
                                      SeekMemory, CloseMemory, ErrorOfMemory, &Memory};
        Zip = Minizip().unzOpen2_64("", &functions);
        if (!Zip)
            throw TNotTextError(Name, TFileKind::DamagedWorkbook);
    }
    ~TArchive() { Minizip().unzClose(Zip); }
    TArchive(const TArchive&) = delete;
    TArchive& operator=(const TArchive&) = delete;

    bool Has(const std::string& Part) { return Minizip().unzLocateFile(Zip, Part.c_str(), 1) == UNZ_OK; }

    // The part unpacked; a part that is not there, or damaged, is a damaged
    // workbook.
    std::string Read(const std::string& Part)
    {
        unz_file_info64 info;
        if (!Has(Part) || Minizip().unzGetCurrentFileInfo64(Zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
            info.uncompressed_size > MaxPartBytes || Minizip().unzOpenCurrentFile(Zip) != UNZ_OK)
            throw TNotTextError(Name, TFileKind::DamagedWorkbook);
        std::string text(std::size_t(info.uncompressed_size), '\0');
        const int got = text.empty() ? 0 : Minizip().unzReadCurrentFile(Zip, text.data(), unsigned(text.size()));
        const bool whole = got == int(text.size()) && Minizip().unzCloseCurrentFile(Zip) == UNZ_OK; // checks the CRC
        if (!whole)
            throw TNotTextError(Name, TFileKind::DamagedWorkbook);
        return text;
    }

private:
    TMemory Memory;
    std::string Name;
    unzFile Zip;
};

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

// Parses Xml, handing each element's start, end and text to the handlers.
// Ill-formed XML is a damaged workbook.
struct TXmlHandlers
{
    std::function<void(const TElement&)> Start = [](const TElement&) {};
    std::function<void(std::string_view)> End = [](std::string_view) {};
    std::function<void(std::string_view)> Text = [](std::string_view) {};
};

void ParseXml(const std::string& Xml, TXmlHandlers& Handlers, const std::string& Name)
{
    const std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(Expat().XML_ParserFree)> parser(
        Expat().XML_ParserCreate("UTF-8"), Expat().XML_ParserFree);
    Expat().XML_SetUserData(parser.get(), &Handlers);
    Expat().XML_SetElementHandler(
        parser.get(),
        [](void* Data, const XML_Char* Element, const XML_Char** Attributes) {
            static_cast<TXmlHandlers*>(Data)->Start({TElement::LocalName(Element), Attributes});
        },
        [](void* Data, const XML_Char* Element) {
            static_cast<TXmlHandlers*>(Data)->End(TElement::LocalName(Element));
        });
    Expat().XML_SetCharacterDataHandler(parser.get(), [](void* Data, const XML_Char* Text, int Length) {
        static_cast<TXmlHandlers*>(Data)->Text(std::string_view(Text, std::size_t(Length)));
    });
    if (Expat().XML_Parse(parser.get(), Xml.data(), int(Xml.size()), 1) != XML_STATUS_OK)
        throw TNotTextError(Name, TFileKind::DamagedWorkbook);
}

// The sheet's cells by row and column (from 0), which a sheet may leave out
// or repeat; written as CSV lines at the end.
class TGrid
{
public:
    explicit TGrid(const std::string& Name) : Name(Name) {}

    void Put(std::size_t Row, std::size_t Col, std::string Text)
    {
        if (Text.empty())
            return;
        // A cell beyond a million rows or columns cannot be written in
        // MaxSampleTextBytes: a line break each, a comma each.
        if (Row >= MaxSampleTextBytes || Col >= MaxSampleTextBytes)
            throw TRunError(TError::FileTooLarge, {.Text = Name});
        Bytes += Text.size() + 1;
        if (Bytes > MaxSampleTextBytes)
            throw TRunError(TError::FileTooLarge, {.Text = Name});
        // Each row a line break, each cell before it a comma: the cells
        // left out count as the text they will be.
        if (Rows.size() <= Row)
            Bytes += Row + 1 - Rows.size();
        if (Rows.size() > Row && Rows[Row].size() <= Col)
            Bytes += Col + 1 - Rows[Row].size();
        else if (Rows.size() <= Row)
            Bytes += Col;
        if (Bytes > MaxSampleTextBytes)
            throw TRunError(TError::FileTooLarge, {.Text = Name});
        if (Rows.size() <= Row)
            Rows.resize(Row + 1);
        std::vector<std::string>& row = Rows[Row];
        if (row.size() <= Col)
            row.resize(Col + 1);
        row[Col] = std::move(Text);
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

    std::string Name;
    std::vector<std::vector<std::string>> Rows;
    std::size_t Bytes = 0;
};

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

// A date and time serial number (days since 1899-12-30, as spreadsheets
// count) as text: 2024-04-01, or 2024-04-01 08:30:00 with a time.
std::string DateText(double Serial)
{
    const long long seconds = std::llround(Serial * 86400);
    const long long time = seconds % 86400;
    // The civil date of the days since 1970-01-01 (serial 25569), counted
    // in eras of 400 years from 0000-03-01.
    long long days = seconds / 86400 - 25569 + 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yoe + era * 400 + (month <= 2);
    char text[40];
    int length = std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", year, month, day);
    if (time)
        length += std::snprintf(text + length, sizeof text - std::size_t(length), " %02lld:%02lld:%02lld", time / 3600,
                                time / 60 % 60, time % 60);
    return std::string(text, std::size_t(length));
}

// Whether a number format shows a date or a time: one of the built-in ones
// that do, or a code with a date or time letter outside quotes and brackets.
bool IsDateFormat(int Id, const std::string& Code)
{
    if ((Id >= 14 && Id <= 22) || (Id >= 45 && Id <= 47))
        return true;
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

// A column's letters ("A", "AB") in a cell reference ("AB12") as a number
// from 0.
std::size_t ColumnOf(std::string_view Reference)
{
    std::size_t col = 0;
    for (char c : Reference)
    {
        if (c < 'A' || c > 'Z')
            break;
        col = col * 26 + std::size_t(c - 'A' + 1);
    }
    return col - 1;
}

// --- Office Open XML ---------------------------------------------------------

struct TXlsxSheet
{
    std::string Name;
    std::string Part; // "xl/worksheets/sheet1.xml"
};

struct TXlsxBook
{
    std::vector<TXlsxSheet> Sheets;
    // Dates counted from 1904-01-01, as old Mac workbooks count them: 1462
    // days later than the same serial from 1899-12-30.
    bool Date1904 = false;
};

TXlsxBook XlsxBook(TArchive& Archive, const std::string& Name)
{
    std::map<std::string, std::string, std::less<>> targets; // by relationship id
    TXmlHandlers relations;
    relations.Start = [&](const TElement& Element) {
        if (Element.Name == "Relationship" && Element.Attribute("Id") && Element.Attribute("Target"))
            targets[Element.Attribute("Id")] = Element.Attribute("Target");
    };
    ParseXml(Archive.Read("xl/_rels/workbook.xml.rels"), relations, Name);
    TXlsxBook book;
    TXmlHandlers workbook;
    workbook.Start = [&](const TElement& Element) {
        if (Element.Name == "workbookPr" && Element.Attribute("date1904"))
            book.Date1904 = std::string_view(Element.Attribute("date1904")) == "1" ||
                            std::string_view(Element.Attribute("date1904")) == "true";
        const char* id = Element.Attribute("id");
        if (Element.Name != "sheet" || !Element.Attribute("name") || !id || !targets.contains(id))
            return;
        std::string target = targets[id];
        // Relative to xl/, or absolute within the archive.
        target = target.starts_with('/') ? target.substr(1) : "xl/" + target;
        book.Sheets.push_back({Element.Attribute("name"), target});
    };
    ParseXml(Archive.Read("xl/workbook.xml"), workbook, Name);
    return book;
}

std::vector<std::string> XlsxLines(TArchive& Archive, const TXlsxBook& Book, std::size_t Sheet, const std::string& Name)
{
    std::vector<std::string> shared; // the shared strings, in order
    if (Archive.Has("xl/sharedStrings.xml"))
    {
        TXmlHandlers strings;
        bool inText = false, inPhonetic = false;
        strings.Start = [&](const TElement& Element) {
            if (Element.Name == "si")
                shared.emplace_back();
            inPhonetic = inPhonetic || Element.Name == "rPh"; // a reading aid, not the text
            inText = Element.Name == "t" && !inPhonetic;
        };
        strings.End = [&](std::string_view Element) {
            inText = false;
            inPhonetic = inPhonetic && Element != "rPh";
        };
        strings.Text = [&](std::string_view Text) {
            if (inText && !shared.empty())
                shared.back() += Text;
        };
        ParseXml(Archive.Read("xl/sharedStrings.xml"), strings, Name);
    }
    // The styles whose number format shows a date, by their index.
    std::vector<bool> dateStyles;
    if (Archive.Has("xl/styles.xml"))
    {
        std::map<int, std::string> codes;
        bool inCellFormats = false;
        TXmlHandlers styles;
        styles.Start = [&](const TElement& Element) {
            if (Element.Name == "numFmt" && Element.Attribute("numFmtId") && Element.Attribute("formatCode"))
                codes[std::atoi(Element.Attribute("numFmtId"))] = Element.Attribute("formatCode");
            else if (Element.Name == "cellXfs")
                inCellFormats = true;
            else if (Element.Name == "xf" && inCellFormats)
            {
                const int id = Element.Attribute("numFmtId") ? std::atoi(Element.Attribute("numFmtId")) : 0;
                dateStyles.push_back(IsDateFormat(id, codes.contains(id) ? codes[id] : ""));
            }
        };
        styles.End = [&](std::string_view Element) { inCellFormats = inCellFormats && Element != "cellXfs"; };
        ParseXml(Archive.Read("xl/styles.xml"), styles, Name);
    }

    TGrid grid(Name);
    std::size_t row = SIZE_MAX, col = 0; // a row without its number follows the one before
    std::string type, value;
    bool date = false, inValue = false;
    TXmlHandlers sheet;
    sheet.Start = [&](const TElement& Element) {
        if (Element.Name == "row")
        {
            row = Element.Attribute("r") ? std::size_t(std::atoll(Element.Attribute("r"))) - 1 : row + 1;
            col = 0;
        }
        else if (Element.Name == "c")
        {
            if (const char* reference = Element.Attribute("r"))
                col = ColumnOf(reference);
            type = Element.Attribute("t") ? Element.Attribute("t") : "n";
            const char* style = Element.Attribute("s");
            const std::size_t index = style ? std::size_t(std::atoll(style)) : 0;
            date = index < dateStyles.size() && dateStyles[index];
            value.clear();
        }
        inValue = Element.Name == "v" || (Element.Name == "t" && type == "inlineStr");
    };
    sheet.Text = [&](std::string_view Text) {
        if (inValue)
            value += Text;
    };
    sheet.End = [&](std::string_view Element) {
        inValue = false;
        if (Element != "c")
            return;
        std::string text;
        if (type == "s")
        {
            const std::size_t index = std::size_t(std::atoll(value.c_str()));
            text = index < shared.size() ? shared[index] : "";
        }
        else if (type == "n" && !value.empty())
        {
            const std::optional<double> serial = StoredNumber(value);
            text = date && serial ? DateText(*serial + (Book.Date1904 ? 1462 : 0)) : NumberText(value);
        }
        else if (type == "b")
            text = value == "1" ? "TRUE" : "FALSE";
        else
            text = value; // text of a formula, inline text, an error ("#N/A")
        grid.Put(row, col, std::move(text));
        ++col;
    };
    ParseXml(Archive.Read(Book.Sheets[Sheet].Part), sheet, Name);
    return grid.Lines();
}

// --- OpenDocument -------------------------------------------------------------

// Every table:table of content.xml: names, or with Wanted (its index) its
// cells into Grid.
std::vector<std::string> OdsTables(TArchive& Archive, const std::string& Name, int Wanted, TGrid* Grid)
{
    std::vector<std::string> tables;
    std::size_t row = 0, col = 0, rowRepeat = 1, colRepeat = 1, depth = 0;
    bool inWanted = false, inCell = false, firstParagraph = true;
    std::string text, typed; // the cell's paragraphs, or its typed value
    TXmlHandlers content;
    content.Start = [&](const TElement& Element) {
        if (Element.Name == "table" && depth++ == 0)
        {
            tables.push_back(Element.Attribute("name") ? Element.Attribute("name") : "");
            inWanted = Grid && int(tables.size()) - 1 == Wanted;
            row = 0;
        }
        if (!inWanted)
            return;
        if (Element.Name == "table-row")
        {
            const char* repeated = Element.Attribute("number-rows-repeated");
            rowRepeat = repeated ? std::size_t(std::atoll(repeated)) : 1;
            col = 0;
        }
        else if (Element.Name == "table-cell" || Element.Name == "covered-table-cell")
        {
            const char* repeated = Element.Attribute("number-columns-repeated");
            colRepeat = repeated ? std::size_t(std::atoll(repeated)) : 1;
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
                text += '\n';
            firstParagraph = false;
        }
        else if (inCell && Element.Name == "s")
            text.append(Element.Attribute("c") ? std::size_t(std::atoll(Element.Attribute("c"))) : 1, ' ');
        else if (inCell && Element.Name == "tab")
            text += '\t';
        else if (inCell && Element.Name == "line-break")
            text += '\n';
    };
    content.Text = [&](std::string_view Text) {
        if (inWanted && inCell)
            text += Text;
    };
    content.End = [&](std::string_view Element) {
        if (Element == "table" && --depth == 0)
            inWanted = false;
        if (!inWanted)
            return;
        if (Element == "table-cell" || Element == "covered-table-cell")
        {
            inCell = false;
            const std::string cell = typed.empty() ? text : typed;
            // A repeat of an empty cell only fills the row's width; so too
            // the rows: a sheet writes its unused million rows this way.
            for (std::size_t r = 0; !cell.empty() && r < rowRepeat; ++r)
                for (std::size_t c = 0; c < colRepeat; ++c)
                    Grid->Put(row + r, col + c, cell);
            col += colRepeat;
        }
        else if (Element == "table-row")
            row += rowRepeat;
    };
    ParseXml(Archive.Read("content.xml"), content, Name);
    return tables;
}

bool IsOds(TArchive& Archive) { return Archive.Has("content.xml"); }

void CheckWorkbook(TArchive& Archive, const std::string& Name)
{
    if (!Archive.Has("xl/workbook.xml") && !IsOds(Archive))
        throw TNotTextError(Name, TFileKind::Archive);
}

} // namespace

bool IsZipArchive(std::string_view Bytes) { return Bytes.starts_with("PK\x03\x04"); }

std::vector<std::string> WorkbookSheets(std::string_view Bytes, const std::string& Name)
{
    TArchive archive(Bytes, Name);
    CheckWorkbook(archive, Name);
    if (IsOds(archive))
        return OdsTables(archive, Name, -1, nullptr);
    std::vector<std::string> names;
    for (const TXlsxSheet& sheet : XlsxBook(archive, Name).Sheets)
        names.push_back(sheet.Name);
    return names;
}

std::vector<std::string> WorkbookLines(std::string_view Bytes, int Sheet, const std::string& Name)
{
    TArchive archive(Bytes, Name);
    CheckWorkbook(archive, Name);
    if (IsOds(archive))
    {
        TGrid grid(Name);
        if (Sheet < 0 || Sheet >= int(OdsTables(archive, Name, Sheet, &grid).size()))
            throw TRangeError();
        return grid.Lines();
    }
    const TXlsxBook book = XlsxBook(archive, Name);
    if (Sheet < 0 || Sheet >= int(book.Sheets.size()))
        throw TRangeError();
    return XlsxLines(archive, book, std::size_t(Sheet), Name);
}

} // namespace Core
