// Made by tools/make_shiftjis_table.cpp from iconv's CP932; do not edit.
#pragma once

#include <cstdint>

namespace Core
{

// The Shift_JIS (windows-31j) code table. 0 stands for no character (but
// for the byte 0).

// The character of each single byte.
extern const char16_t ShiftJisSingle[256];

// The character of each pair: lead bytes 0x81 to 0x9F and 0xE0 to 0xFC,
// trail bytes 0x40 to 0xFC.
inline constexpr int ShiftJisLeads = 60;
inline constexpr int ShiftJisTrails = 0xFC - 0x40 + 1;
extern const char16_t ShiftJisPairs[ShiftJisLeads][ShiftJisTrails];

// Each character that Shift_JIS can hold, as its code point (high 16 bits)
// and its bytes (low 16: one byte, or lead << 8 | trail), in the order of
// the code points; ASCII is itself.
inline constexpr int ShiftJisCodes = 9278;
extern const std::uint32_t ShiftJisOfCode[ShiftJisCodes];

} // namespace Core
