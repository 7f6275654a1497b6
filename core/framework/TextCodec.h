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
