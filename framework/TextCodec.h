#pragma once

#include <string>
#include <string_view>

// The one converter between the sample text's Shift_JIS (windows-31j) bytes
// and UTF-8. A byte sequence that is not Shift_JIS becomes U+FFFD; a
// character that Shift_JIS cannot hold becomes "?".
std::string ShiftJisToUtf8(std::string_view Bytes);
std::string Utf8ToShiftJis(std::string_view Text);
