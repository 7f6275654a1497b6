#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

// How the reports for programs (JSON, CSV, TSV) write a number: its
// shortest form that reads back exactly ("129.43", "1e-07").
std::string ExactNumber(double Value);

// How the tables for a person write one: as R prints it, with 7 significant
// digits ("5.155" for 5.154999999999999, "20.09062").
std::string TableNumber(double Value);

// Pattern with "%1", "%2" … replaced by Values in turn, in one pass: a value
// that holds "%2" stays as it is.
std::string Fill(const char* Pattern, std::initializer_list<std::string> Values);

// Text as a JSON string. Control characters are escaped, C1 ones and the
// bidirectional overrides too (HiddenControlAt), so that a name never
// reaches a terminal as a control sequence or turns the text around it.
std::string JsonString(const std::string& Text);

// The length of the character at Text[At] if it is one that a terminal may
// take as a control although it is not ASCII: a C1 control (U+0080 to
// U+009F, or a byte 0x80 to 0x9F that starts no UTF-8 character, which
// 8-bit terminals read as one), or a bidirectional embedding, override or
// isolate (U+202A to U+202E, U+2066 to U+2069). 0 for any other. At is
// where a character starts.
std::size_t HiddenControlAt(std::string_view Text, std::size_t At);

// Text as a terminal may safely show it: control characters (C0, DEL and
// C1) and the backslash written as escapes ("\x1b", "\v", "\u009b", "\\"),
// everything else as it is. Messages quote data fields and file names,
// which may hold anything.
std::string Escaped(std::string_view Text);
