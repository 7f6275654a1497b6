/*
 * Turns a TShared into a link and a link's fragment back into a TShared. ShareLink writes the
 * view's line and the text, deflates them with zlib and spells the stream in base64url;
 * ReadShareFragment checks the version, then undoes these steps in reverse order. The two
 * directions share the alphabet, the role letters and the content limit, so a change to one side
 * must be made to the other. What cannot be read or does not fit ends in a TShareError that names
 * the fault.
 */
#include "document/LinkFormat.h"

#include "core/files/LoadedLibrary.h"
#include "core/numbers/NumberText.h"
#include "core/samples/SampleText.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <stdexcept>

using namespace Core;

namespace
{

// The zlib functions reached through Zlib(): a further one must be added here before it can be
// called that way.
#define QUARTAPLOT_ZLIB_FUNCTIONS(F) \
    F(compressBound)                 \
    F(compress2)                     \
    F(inflateInit_)                  \
    F(inflate)                       \
    F(inflateEnd)

// The handler reports a loading problem as a runtime_error and not as a TShareError, so it is not
// taken for a fault of the link.
QUARTAPLOT_LOADED_LIBRARY(
    TZlib, Zlib, "libz.so.1", [](const std::string& Detail) { throw std::runtime_error("libz.so.1: " + Detail); },
    QUARTAPLOT_ZLIB_FUNCTIONS)

// The format's version, before the first "." of the fragment.
constexpr int Version = 1;
// What a link's stream may hold: the view's line and a memo's text read
// from a file of MaxSampleTextBytes, at three bytes of UTF-8 to a
// Shift_JIS character of two.
constexpr std::size_t MaxContent = MaxSampleTextBytes * 3 / 2 + 1024;

// A character's place here is its six-bit value, for writing and for reading: "A" is 0, "-" is 62,
// "_" is 63. Another order would make existing links unreadable.
constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Bytes enter bits from the right, and count says how many of the low bits are still unwritten.
// "M" (0x4D) gives 19, "T", and leaves the two bits 01; filled up with zeros they are 16, "Q", so
// the result is "TQ". Bits already written are shifted out at the top, which unsigned arithmetic
// allows.
std::string Base64Url(std::string_view Bytes)
{
    std::string text;
    std::uint32_t bits = 0;
    int count = 0;
    for (const char byte : Bytes)
    {
        // The cast keeps a byte from 0x80 on from being sign-extended, which would overwrite the
        // bits still waiting above it.
        bits = bits << 8 | std::uint8_t(byte);
        for (count += 8; count >= 6; count -= 6)
            text += Alphabet[bits >> (count - 6) & 63];
    }
    // Two or four bits are left when the length is no multiple of three; no "=" is added as
    // padding.
    if (count > 0)
        text += Alphabet[bits << (6 - count) & 63];
    return text;
}

[[noreturn]] void Damaged() { throw TShareError(TShareFault::Damaged); }

// The reverse of Base64Url: each character adds six bits, and a byte is taken as soon as eight are
// there. "TQ" gives 12 bits, of which the first eight are 0x4D and the last four are filling. A
// character outside the alphabet, "=" included, is damage.
std::string FromBase64Url(std::string_view Text)
{
    std::string bytes;
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : Text)
    {
        const std::size_t digit = Alphabet.find(c);
        if (digit == std::string_view::npos)
            Damaged();
        bits = bits << 6 | std::uint32_t(digit);
        if ((count += 6) >= 8)
        {
            count -= 8;
            bytes += char(bits >> count & 0xFF);
        }
    }
    // Only a length of 4n + 1 leaves six bits here; the other lengths leave none, two or four.
    if (count >= 6) // a lone last character holds no byte
        Damaged();
    return bytes;
}

std::string Deflated(std::string_view Content)
{
    // size goes in as the buffer's capacity and comes back as the stream's length. With
    // compressBound's room the output cannot run out of space, so a failure is treated as lack of
    // memory.
    uLongf size = Zlib().compressBound(uLong(Content.size()));
    std::string stream(size, '\0');
    if (Zlib().compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(Content.data()),
                         uLong(Content.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::bad_alloc();
    stream.resize(size);
    return stream;
}

// The content of a zlib stream that ends where the bytes end, at most
// MaxContent of it.
std::string Inflated(std::string_view Stream)
{
    // The zeroed fields make zlib use its own default allocator and start without input.
    z_stream z{};
    if (Zlib().inflateInit_(&z, ZLIB_VERSION, int(sizeof z)) != Z_OK)
        throw std::bad_alloc();
    // Made only once inflateInit_ has succeeded; from here on inflateEnd runs on each way out, the
    // throws included.
    const std::unique_ptr<z_stream, void (*)(z_stream*)> end(&z, [](z_stream* Z) { Zlib().inflateEnd(Z); });
    // zlib declares its input pointer without const, but inflate does not write to the input.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Stream.data()));
    z.avail_in = uInt(Stream.size());
    std::string content;
    std::array<char, 16384> piece;
    for (;;)
    {
        z.next_out = reinterpret_cast<Bytef*>(piece.data());
        z.avail_out = uInt(piece.size());
        const int result = Zlib().inflate(&z, Z_NO_FLUSH);
        content.append(piece.data(), piece.size() - z.avail_out);
        // Tested after each piece, so a short stream that expands enormously is stopped at most
        // one piece beyond the limit instead of filling the memory.
        if (content.size() > MaxContent)
            throw TShareError(TShareFault::ContentTooLarge);
        if (result == Z_STREAM_END)
            break;
        if (result != Z_OK) // a damaged stream, or one cut short (Z_BUF_ERROR)
            Damaged();
    }
    if (z.avail_in != 0)
        Damaged();
    return content;
}

constexpr char RoleLetters[] = {'v', 'g', 'u'}; // TFieldRole's order

// The view's line: key=value fields joined by "&", always in this order,
// the table's two only for a table.
std::string ViewLine(const TShared& Shared)
{
    const auto flag = [](bool On) { return On ? "1" : "0"; };
    // Method 2 with the other fields at their defaults gives "m=2&s=1&k=0&h=0&f=1&c=0&o=-".
    std::string line = "m=" + std::to_string(Shared.Method) + "&s=" + std::to_string(Shared.StartCol) +
                       "&k=" + flag(Shared.SkipMissing) + "&h=" + flag(Shared.Horizontal) +
                       "&f=" + flag(Shared.FenceWhiskers) + "&c=" + flag(Shared.Captions) + "&o=";
    switch (Shared.Screen)
    {
    case TSharedScreen::None:
        line += "-";
        break;
    case TSharedScreen::Comparison:
        line += "c";
        break;
    case TSharedScreen::WorkedExample:
        // The column and the method stand side by side without a separator: "w32" is column 3 by
        // method 2. ReadViewLine expects exactly three characters, so both must stay single
        // digits.
        line += "w" + std::to_string(Shared.WorkedCol) + std::to_string(Shared.WorkedMethod);
        break;
    }
    // Roles decide whether this is a table. Roles Value, Group with groups 0 and 2 add
    // "&r=vg&g=0.2".
    if (!Shared.Roles.empty())
    {
        line += "&r=";
        for (const TFieldRole role : Shared.Roles)
            line += RoleLetters[int(role)];
        line += "&g=";
        for (std::size_t i = 0; i < Shared.Groups.size(); ++i)
            line += (i ? "." : "") + std::to_string(Shared.Groups[i]);
    }
    return line;
}

// One digit from Low to High.
int Digit(std::string_view Text, int Low, int High)
{
    const std::optional<int> digit = OneDigit(Text, Low, High);
    if (!digit)
        Damaged();
    return *digit;
}

bool Flag(std::string_view Text) { return Digit(Text, 0, 1) == 1; }

// Splits the line into a map, then takes out each field it knows; a key that is missing, doubled
// or left over at the end is damage. The order of the fields therefore does not matter here. The
// map holds views into Line, while the result holds values of its own.
TShared ReadViewLine(std::string_view Line)
{
    std::map<std::string_view, std::string_view> fields;
    // "<=" lets an empty line or a "&" at the end yield one more, empty field, which has no "="
    // and so is damage.
    for (std::size_t start = 0; start <= Line.size();)
    {
        const std::size_t stop = std::min(Line.find('&', start), Line.size());
        const std::string_view field = Line.substr(start, stop - start);
        const std::size_t equals = field.find('=');
        if (equals == std::string_view::npos ||
            !fields.emplace(field.substr(0, equals), field.substr(equals + 1)).second)
            Damaged();
        start = stop + 1;
    }
    // Removing each field as it is read is what lets the last check find unknown keys. The value
    // is a view into Line, so it stays valid after the erase.
    const auto take = [&](std::string_view Key) {
        const auto found = fields.find(Key);
        if (found == fields.end())
            Damaged();
        const std::string_view value = found->second;
        fields.erase(found);
        return value;
    };
    TShared shared;
    shared.Method = std::uint8_t(Digit(take("m"), 1, MethodCount));
    shared.StartCol = Digit(take("s"), 1, ColumnCount);
    shared.SkipMissing = Flag(take("k"));
    shared.Horizontal = Flag(take("h"));
    shared.FenceWhiskers = Flag(take("f"));
    shared.Captions = Flag(take("c"));
    const std::string_view screen = take("o");
    if (screen == "c")
        shared.Screen = TSharedScreen::Comparison;
    else if (screen.size() == 3 && screen[0] == 'w')
    {
        shared.Screen = TSharedScreen::WorkedExample;
        shared.WorkedCol = Digit(screen.substr(1, 1), 1, ColumnCount);
        shared.WorkedMethod = std::uint8_t(Digit(screen.substr(2, 1), 1, MethodCount));
    }
    else if (screen != "-")
        Damaged();
    // "g" is required along with "r"; a "g" without "r" is never taken and fails the last check.
    if (fields.contains("r"))
    {
        for (const char letter : take("r"))
        {
            const auto role = std::find(std::begin(RoleLetters), std::end(RoleLetters), letter);
            if (role == std::end(RoleLetters))
                Damaged();
            shared.Roles.push_back(TFieldRole(role - std::begin(RoleLetters)));
        }
        const std::string_view groups = take("g");
        // "<", unlike the loop above, since an empty value is valid here and means no groups.
        for (std::size_t start = 0; start < groups.size();)
        {
            const std::size_t stop = std::min(groups.find('.', start), groups.size());
            const std::string_view number = groups.substr(start, stop - start);
            // Digits alone, at most three, keep std::stoul from meeting a sign, a space or a
            // number out of range.
            if (number.empty() || number.size() > 3 || number.find_first_not_of("0123456789") != number.npos)
                Damaged();
            shared.Groups.push_back(std::stoul(std::string(number)));
            start = stop + 1;
        }
        // ViewLine writes "r" only when there are roles, so an empty one did not come from it.
        if (shared.Roles.empty())
            Damaged();
    }
    if (!fields.empty())
        Damaged();
    return shared;
}

} // namespace

TShareError::TShareError(TShareFault Fault) : TWordedError("Quartaplot share link error"), Fault(Fault) {}

std::string TShareError::Text(TLanguage Language) const
{
    // In TShareFault's order, which indexes it: a new fault needs its text at the same place.
    static constexpr TByLanguage<const char*> Texts[] = {
        {"共有リンクが壊れています: リンクが最後までコピーされたか確かめてください",
         "The share link is damaged: check that the whole link was copied"},
        {"共有リンクが新しい版の Quartaplot で作られています: ページを読み込み直すと開けることがあります",
         "The share link was made by a newer version of Quartaplot: reloading the page may open it"},
        {"共有リンクが長すぎます: 開けるのは %s 文字までです",
         "The share link is too long: links of up to %s characters open"},
        {"データが多すぎて共有リンクにできません: リンクは %s 文字までです",
         "The data are too large for a share link: a link holds up to %s characters"},
        {"共有リンクの前に付けるアドレスに # があります", "The address to put before the share link has a #"},
        {"共有リンクのデータが多すぎます: リンクのデータは %s MiB までです",
         "The share link's data are too large: a link holds up to %s MiB of data"},
    };
    // The memo's text of a file of MaxSampleTextBytes, as MaxContent allows it.
    const std::string limit = Fault == TShareFault::ContentTooLarge
                                  ? DoubleText(double(MaxSampleTextBytes) * 3 / 2 / (1 << 20))
                                  : std::to_string(MaxLinkLength);
    // The limit is worked out for each fault, but only the three texts about size have a "%s" for
    // it.
    return Substitute(Texts[int(Fault)][LanguageIndex(Language)], limit);
}

bool IsLinkBase(std::string_view Base) { return Base.find('#') == std::string_view::npos; }

std::string ShareLink(std::string_view Base, const TShared& Shared)
{
    if (!IsLinkBase(Base))
        throw TShareError(TShareFault::BadBase);
    std::string link = std::string(Base) + "#" + std::to_string(Version) + ".";
    // Beyond what a link may hold, no stream is made.
    const std::string content = ViewLine(Shared) + "\n" + Shared.Text;
    if (content.size() > MaxContent)
        throw TShareError(TShareFault::ContentTooLarge);
    link += Base64Url(Deflated(content));
    // Base counts towards the length, so the same data may fit behind a short address and not
    // behind a long one.
    if (link.size() > MaxLinkLength)
        throw TShareError(TShareFault::DataTooLarge);
    return link;
}

TShared ReadShareFragment(std::string_view Fragment)
{
    if (Fragment.size() > MaxLinkLength)
        throw TShareError(TShareFault::TooLarge);
    const std::size_t dot = Fragment.find('.');
    const std::string_view version = Fragment.substr(0, dot);
    // At most four digits keep std::stoi in range. A leading zero is refused, so "0" and "01" are
    // damage and not versions.
    if (dot == std::string_view::npos || version.empty() || version.size() > 4 ||
        version.find_first_not_of("0123456789") != std::string_view::npos || version[0] == '0')
        Damaged();
    // Decided before the rest is decoded, since a later version may encode it differently and
    // would otherwise be reported as damaged.
    if (std::stoi(std::string(version)) > Version)
        throw TShareError(TShareFault::Newer);
    const std::string content = Inflated(FromBase64Url(Fragment.substr(dot + 1)));
    // The view's line has no line break of its own, so the first one ends it and later ones belong
    // to the memo's text.
    const std::size_t end = content.find('\n');
    if (end == std::string::npos)
        Damaged();
    TShared shared = ReadViewLine(std::string_view(content).substr(0, end));
    shared.Text = content.substr(end + 1);
    return shared;
}
