// Writes core/text/ShiftJisTable.h and .cpp: the Shift_JIS (windows-31j)
// code table of the program, taken once from the C library's iconv (CP932),
// so that the program needs no iconv module (and the browser's C library,
// which has none, decodes the same bytes the same way):
//     cmake --build --preset dev --target make_shiftjis_table
//     build/dev/make_shiftjis_table core/text
// The test shiftjis_table_is_current checks that the files are what this
// program writes now, and tst_framework the table against iconv, code by
// code.

#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace
{

// What iconv makes of In, or nothing when it refuses it.
std::string Convert(iconv_t Cd, const std::string& In)
{
    iconv(Cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(In.data());
    std::size_t inLeft = In.size();
    char out[16];
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    if (iconv(Cd, &in, &inLeft, &outPtr, &outLeft) == std::size_t(-1) || inLeft != 0)
        return {};
    return std::string(out, outPtr);
}

// The code point of a UTF-8 character of up to three bytes, or 0.
unsigned CodePoint(const std::string& Utf8)
{
    const auto byte = [&](std::size_t i) { return unsigned(static_cast<unsigned char>(Utf8[i])); };
    if (Utf8.size() == 1)
        return byte(0);
    if (Utf8.size() == 2)
        return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    if (Utf8.size() == 3)
        return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    return 0;
}

std::string Utf8Of(unsigned Code)
{
    if (Code < 0x80)
        return std::string(1, char(Code));
    if (Code < 0x800)
        return {char(0xC0 | Code >> 6), char(0x80 | (Code & 0x3F))};
    return {char(0xE0 | Code >> 12), char(0x80 | (Code >> 6 & 0x3F)), char(0x80 | (Code & 0x3F))};
}

void PrintRows(std::span<const unsigned> Values, int PerLine, const char* Format, const char* Indent = "    ")
{
    for (std::size_t i = 0; i < Values.size(); ++i)
    {
        if (i % PerLine == 0)
            std::printf("\n%s", Indent);
        else
            std::fputs(" ", stdout);
        std::printf(Format, Values[i]);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_shiftjis_table FOLDER\n");
        return 2;
    }
    const iconv_t decode = iconv_open("UTF-8", "CP932");
    const iconv_t encode = iconv_open("CP932", "UTF-8");
    if (decode == iconv_t(-1) || encode == iconv_t(-1))
    {
        std::fprintf(stderr, "make_shiftjis_table: iconv has no CP932\n");
        return 1;
    }
    std::vector<unsigned> single, pairs;
    for (unsigned byte = 0; byte < 0x100; ++byte)
        single.push_back(CodePoint(Convert(decode, std::string(1, char(byte)))));
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead)
    {
        if (lead >= 0xA0 && lead <= 0xDF)
            continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail)
            pairs.push_back(CodePoint(Convert(decode, {char(lead), char(trail)})));
    }
    std::vector<unsigned> reverse; // code point << 16 | bytes, in the order of the code points
    for (unsigned code = 0x80; code <= 0xFFFF; ++code)
    {
        if (code >= 0xD800 && code <= 0xDFFF)
            continue;
        const std::string bytes = Convert(encode, Utf8Of(code));
        if (bytes.size() == 1)
            reverse.push_back(code << 16 | static_cast<unsigned char>(bytes[0]));
        else if (bytes.size() == 2)
            reverse.push_back(code << 16 | static_cast<unsigned char>(bytes[0]) << 8 |
                              static_cast<unsigned char>(bytes[1]));
    }

    iconv_close(decode);
    iconv_close(encode);

    const std::string folder = argv[1];
    if (!std::freopen((folder + "/ShiftJisTable.h").c_str(), "w", stdout))
        return 1;
    std::printf(
        "// Made by tools/make_shiftjis_table.cpp from iconv's CP932; do not edit.\n"
        "#pragma once\n\n"
        "#include <cstdint>\n\n"
        "namespace Core\n{\n\n"
        "// The Shift_JIS (windows-31j) code table. 0 stands for no character (but\n"
        "// for the byte 0).\n\n"
        "// The character of each single byte.\n"
        "extern const char16_t ShiftJisSingle[256];\n\n"
        "// The character of each pair: lead bytes 0x81 to 0x9F and 0xE0 to 0xFC,\n"
        "// trail bytes 0x40 to 0xFC.\n"
        "inline constexpr int ShiftJisLeads = 60;\n"
        "inline constexpr int ShiftJisTrails = 0xFC - 0x40 + 1;\n"
        "extern const char16_t ShiftJisPairs[ShiftJisLeads][ShiftJisTrails];\n\n"
        "// Each character that Shift_JIS can hold, as its code point (high 16 bits)\n"
        "// and its bytes (low 16: one byte, or lead << 8 | trail), in the order of\n"
        "// the code points; ASCII is itself.\n"
        "inline constexpr int ShiftJisCodes = %zu;\n"
        "extern const std::uint32_t ShiftJisOfCode[ShiftJisCodes];\n\n"
        "} // namespace Core\n",
        reverse.size());
    if (!std::freopen((folder + "/ShiftJisTable.cpp").c_str(), "w", stdout))
        return 1;
    std::printf(
        "// Made by tools/make_shiftjis_table.cpp from iconv's CP932; do not edit.\n"
        "// clang-format off\n"
        "#include \"core/text/ShiftJisTable.h\"\n\n"
        "namespace Core\n{\n\n"
        "const char16_t ShiftJisSingle[256] = {");
    PrintRows(single, 12, "0x%04X,");
    std::printf("};\n\nconst char16_t ShiftJisPairs[ShiftJisLeads][ShiftJisTrails] = {\n");
    const std::size_t trails = 0xFC - 0x40 + 1; // a row for each lead byte, its trail bytes 0x40 to 0xFC
    for (std::size_t lead = 0; lead < pairs.size(); lead += trails)
    {
        std::printf("    {");
        PrintRows(std::span(pairs).subspan(lead, trails), 12, "0x%04X,", "        ");
        std::printf("    },\n");
    }
    std::printf("};\n\nconst std::uint32_t ShiftJisOfCode[ShiftJisCodes] = {");
    PrintRows(reverse, 8, "0x%08X,");
    std::printf("};\n\n} // namespace Core\n");
    return std::fclose(stdout) == 0 ? 0 : 1;
}
