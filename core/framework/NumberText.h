#pragma once

#include <string>
#include <string_view>

namespace Core
{

// Converts the whole of Text (Shift_JIS bytes) to a double. Accepted: an
// optional sign, digits with at most one decimal point and at least one
// digit, and an optional exponent (E or e, optional sign, digits).
// Other text: TConvertError naming Text; beyond the range of a double:
// TFloatOverflowError. A result too small for a double becomes 0 or a
// denormal silently.
double StrToFloat(std::string_view Text);

// How a double is written, as std::to_chars writes it in the C locale's
// notation: the shortest text that reads back as the value, in the shorter
// of fixed and scientific notation, fixed on a tie ("129.43", "1e-07",
// "1e+05"); the shortest in fixed notation ("0.0000001"); or with Precision
// significant digits, as printf's "%g" ("129.4").
enum class TDoubleFormat
{
    Shortest,
    ShortestFixed,
};
std::string DoubleText(double Value, TDoubleFormat Format);
std::string DoubleText(double Value, int Precision);

// The same by snprintf and strtod in the C locale, for a C++ library
// without floating-point to_chars (WebAssembly's, where DoubleText is this);
// tested against to_chars in the native build.
std::string PrintfDoubleText(double Value, TDoubleFormat Format);
std::string PrintfDoubleText(double Value, int Precision);

// Value with Decimals digits after the point, right-aligned in at least
// Width characters, as "%Width.Decimalsf" lays it out, but rounded as
// schools teach (四捨五入): the shortest decimal that reads back as Value
// (57.625 for the double nearest it), rounded half away from zero (57.63),
// where printf rounds the binary value (57.62). A reader checks the figure
// against that result. Whatever locale the process runs in.
std::string FormatFixed(double Value, int Width, int Decimals);

// A number as the figure writes it beside a box, two decimals ("%4.2f"), and
// as the screens and texts that explain the figure write it.
inline std::string FigureNumber(double Value) { return FormatFixed(Value, 4, 2); }

} // namespace Core
