#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A zip archive of Parts (name, content), stored as they are: a workbook
// made by a test or a fuzz target, whose checksums hold whatever the parts
// hold, so that the reader gets past them to the XML.
inline std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& Parts)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> made{};
        for (std::uint32_t n = 0; n < 256; ++n)
        {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            made[n] = c;
        }
        return made;
    }();
    const auto crc = [](const std::string& Bytes) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (const char b : Bytes)
            c = table[(c ^ std::uint8_t(b)) & 0xFF] ^ (c >> 8);
        return c ^ 0xFFFFFFFFu;
    };
    const auto put = [](std::string& To, std::uint32_t Value, int Bytes) {
        for (int i = 0; i < Bytes; ++i)
            To += char(Value >> (8 * i) & 0xFF);
    };
    std::string zip, directory;
    for (const auto& part : Parts)
    {
        const std::string &name = part.first, &content = part.second; // which clang's lambdas capture
        const std::uint32_t at = std::uint32_t(zip.size()), sum = crc(content), size = std::uint32_t(content.size());
        // What the local header and the central directory both say of a
        // part: version 2.0, no flags, stored, no time, the checksum and
        // sizes, the name's length.
        const auto describe = [&](std::string& To) {
            put(To, 20, 2);
            put(To, 0, 2);
            put(To, 0, 2);
            put(To, 0, 4);
            put(To, sum, 4);
            put(To, size, 4);
            put(To, size, 4);
            put(To, std::uint32_t(name.size()), 2);
        };
        put(zip, 0x04034B50, 4);
        describe(zip);
        put(zip, 0, 2); // no extra field
        zip += name + content;
        // Its entry in the central directory, which points back to it.
        put(directory, 0x02014B50, 4);
        put(directory, 20, 2); // made by version 2.0
        describe(directory);
        put(directory, 0, 4); // no extra field, no comment
        put(directory, 0, 4); // on the first disk, no internal attributes
        put(directory, 0, 4); // no external attributes
        put(directory, at, 4);
        directory += name;
    }
    const std::uint32_t start = std::uint32_t(zip.size());
    zip += directory;
    put(zip, 0x06054B50, 4);
    put(zip, 0, 4);
    put(zip, std::uint32_t(Parts.size()), 2);
    put(zip, std::uint32_t(Parts.size()), 2);
    put(zip, std::uint32_t(directory.size()), 4);
    put(zip, start, 4);
    put(zip, 0, 2);
    return zip;
}

// The parts of a workbook of one sheet, Sheet (the rows of sheetData), with
// Extra parts ("xl/styles.xml", "xl/sharedStrings.xml").
inline std::vector<std::pair<std::string, std::string>>
XlsxParts(const std::string& Sheet, std::vector<std::pair<std::string, std::string>> Extra = {})
{
    Extra.insert(
        Extra.begin(),
        {{"xl/workbook.xml", "<workbook xmlns:r=\"r\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>"},
         {"xl/_rels/workbook.xml.rels",
          "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
         {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + Sheet + "</sheetData></worksheet>"}});
    return Extra;
}

// The parts of an OpenDocument spreadsheet of one table, Rows (its
// table-rows).
inline std::vector<std::pair<std::string, std::string>> OdsParts(const std::string& Rows)
{
    return {{"content.xml",
             "<office:document-content xmlns:office=\"o\" xmlns:table=\"t\" xmlns:text=\"x\">"
             "<office:body><office:spreadsheet><table:table table:name=\"T\">" +
                 Rows + "</table:table></office:spreadsheet></office:body></office:document-content>"}};
}
