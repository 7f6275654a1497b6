#pragma once

#include <string>
#include <string_view>

namespace Core
{

// The most bytes of a field, or of the blanks before one.
inline constexpr std::size_t MaxFieldBytes = 254;

// Cuts the first field off Line (Shift_JIS bytes) into Field and leaves the
// rest in Line. Tabs and spaces before a field are skipped; a field ends at a
// tab, space or comma; spaces after it are skipped, then one comma. A field
// that starts with a double quote is quoted as CSV files quote: it runs to
// the closing quote whatever it holds (spaces, commas), a doubled quote in it
// stands for one, and Field gets its text without the quotes. More than
// MaxFieldBytes blanks before a field, or a field with its trailing spaces
// longer than that: TIntOverflowError.
void CutField(std::string& Line, std::string& Field);

// The same from position At of Line on, leaving At after the field and
// Line as it is: a line's fields one after another in linear time.
void CutFieldAt(std::string_view Line, std::size_t& At, std::string& Field);

} // namespace Core
