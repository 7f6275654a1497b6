#pragma once

#include <optional>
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
// "1e+05"); or with Precision significant digits, as printf's "%g"
// ("129.4").
std::string DoubleText(double Value);
std::string DoubleText(double Value, int Precision);

// The same by snprintf and strtod in the C locale, for a C++ library
// without floating-point to_chars (WebAssembly's, where DoubleText is this);
// tested against to_chars in the native build.
std::string PrintfDoubleText(double Value);
std::string PrintfDoubleText(double Value, int Precision);

// Fixed, a number in fixed notation ("-57.625"), with Decimals digits
// after the point, right-aligned in at least Width characters, as
// "%Width.Decimalsf" lays it out, but rounded as schools teach (四捨五入):
// half away from zero at the first digit cut (57.63).
std::string RoundedText(std::string Fixed, int Width, int Decimals);

// Digits (decimal digits only) plus one at its last digit, carried: "1299"
// becomes "1300", "99" becomes "100".
void AddOneAtTheEnd(std::string& Digits);

// Fixed, a number in fixed notation, with Digits significant digits, laid
// out as printf's "%.Digitsg" lays it out ("129.4", "1.234568e+10",
// "1e-07"), but rounded as schools teach: half away from zero at the first
// digit cut.
std::string SignificantText(std::string_view Fixed, int Digits);

// Text as one digit from Low to High (a method, a column: both are numbered
// with one digit), or none.
std::optional<int> OneDigit(std::string_view Text, int Low, int High);

} // namespace Core
