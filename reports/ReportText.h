#pragma once

#include "core/numbers/Decimal.h"
#include "core/text/Language.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// How the reports for programs (JSON, CSV, TSV) write a number: its
// shortest form that reads back exactly ("129.43", "1e-07").
std::string ExactNumber(double Value);

// How the tables for a person write one: with 7 significant digits, as R
// prints a number, of its exact value, rounded as schools teach ("5.155",
// "20.09063" for 20.090625); and a mean, Sum / Count, so.
std::string TableNumber(const Core::TDecimal& Value);
std::string TableNumber(const Core::TDecimal& Sum, std::int32_t Count);

// Pattern with "%1", "%2" … replaced by Values in turn, in one pass: a value
// that holds "%2" stays as it is.
std::string Fill(const char* Pattern, std::initializer_list<std::string> Values);

// A column's name as the comparison and the worked example write it after
// the column's number ("1列目「1組」", "column 1 (1組)"); nothing for a
// column without one.
std::string ColumnName(const std::optional<std::string>& Name, Core::TLanguage Language);

// Text as a JSON string. Control characters are escaped, C1 ones and the
// bidirectional overrides too, so that a name never reaches a terminal as a
// control sequence or turns the text around it.
std::string JsonString(const std::string& Text);

// Text as a terminal may safely show it: control characters (C0, DEL and
// C1) and the backslash written as escapes ("\x1b", "\v", "\u009b", "\\"),
// everything else as it is. Messages quote data fields and file names,
// which may hold anything.
std::string Escaped(std::string_view Text);
