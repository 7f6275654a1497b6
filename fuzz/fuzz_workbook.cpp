// Workbooks as structures: the fuzzer's bytes are the XML of a sheet, its
// shared strings and its styles, and an OpenDocument content, cut at NUL
// bytes (which XML never holds), each wrapped into a valid zip archive, so
// that its checksums hold and the reader gets to the XML. Reading must
// either give lines within the text's bound or raise a run-time error;
// scripts/fuzz-long.sh runs it with bounds of memory and time, so that an
// expansion that is not charged before it is made fails the run.

#include "core/errors/Errors.h"
#include "core/files/Workbook.h"
#include "core/samples/SampleText.h"

#include "tests/ZipOf.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace Core;

namespace
{

void Read(const std::string& Workbook)
{
    try
    {
        const std::vector<std::string> sheets = WorkbookSheets(Workbook, "f");
        for (int sheet = 0; sheet < int(sheets.size()) && sheet < 3; ++sheet)
        {
            std::size_t bytes = 0;
            for (const std::string& line : WorkbookLines(Workbook, sheet, "f"))
                bytes += line.size() + 1;
            if (bytes > MaxSampleTextBytes + 1)
                std::abort();
        }
    }
    catch (const TRunError&)
    {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(Data), Size);
    std::vector<std::string> parts(4);
    std::size_t part = 0;
    for (const char c : bytes)
        if (c == '\0' && part + 1 < parts.size())
            ++part;
        else
            parts[part] += c;
    std::vector<std::pair<std::string, std::string>> xlsx = {
        {"xl/workbook.xml",
         "<workbook xmlns:r=\"r\"><sheets><sheet name=\"S\" r:id=\"rId1\"/>"
         "<sheet name=\"T\" r:id=\"rId2\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
         "<Relationship Id=\"rId2\" Target=\"/xl/worksheets/sheet1.xml\"/>"
         "</Relationships>"},
        {"xl/worksheets/sheet1.xml", parts[0]}};
    if (!parts[1].empty())
        xlsx.emplace_back("xl/sharedStrings.xml", parts[1]);
    if (!parts[2].empty())
        xlsx.emplace_back("xl/styles.xml", parts[2]);
    Read(ZipOf(xlsx));
    Read(ZipOf({{"content.xml", parts[3]}}));
    return 0;
}
