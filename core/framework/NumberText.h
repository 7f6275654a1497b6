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
