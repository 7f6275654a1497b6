#pragma once

#include <string>
#include <string_view>

namespace Core
{

// The one converter between the sample text's Shift_JIS (windows-31j) bytes
// and UTF-8, by the program's own code table (ShiftJisTable.h), in linear
// time. A byte that starts no Shift_JIS character becomes U+FFFD, and the
// next is read anew; a character that Shift_JIS cannot hold, and each
// ill-formed UTF-8 sequence, becomes "?".
std::string ShiftJisToUtf8(std::string_view Bytes);
std::string Utf8ToShiftJis(std::string_view Text);

// The character that starts Text (not empty): its length and its code
// point. An ill-formed sequence is U+FFFD, as long as its longest start that
// some character begins with, at least one byte, as Unicode recommends for
// replacing it: a byte that cannot continue the sequence is never part of it.
struct TUtf8Character
{
    std::size_t Length;
    char32_t Code;
    bool WellFormed;
};
TUtf8Character NextUtf8(std::string_view Text);

// The columns UTF-8 Text takes in a fixed-width Japanese font, and in a
// terminal: two for a wide character (Hangul jamo, and from U+2000 on all but
// the half-width forms and U+FFF0 to U+FFFF, the replacement character
// among them: the kana, kanji and full-width forms, and the symbols that
// Japanese fonts draw full width, such as "→" and "●"), one for any other.
std::size_t DisplayWidth(std::string_view Text);

// Whether Bytes are well-formed UTF-8 with at least one character beyond
// ASCII: pure ASCII reads the same in every encoding.
bool IsMultiByteUtf8(std::string_view Bytes);

// Bytes as well-formed UTF-8: each ill-formed sequence (its longest start
// that could still have become a character, or else one byte) becomes
// U+FFFD, so that no byte after it, a comma least of all, is lost.
std::string WellFormedUtf8(std::string_view Bytes);

// UTF-16 (little- or big-endian, without its byte-order mark) as UTF-8. An
// unpaired surrogate or an odd last byte becomes U+FFFD; the text ends at
// its first U+0000.
std::string Utf16ToUtf8(std::string_view Bytes, bool BigEndian);

} // namespace Core
