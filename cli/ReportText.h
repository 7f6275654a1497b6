#pragma once

#include <string>

// How every report writes a number: its shortest form that reads back
// exactly ("129.43", "1e-07").
std::string ExactNumber(double Value);

// Text as a JSON string. Control characters are escaped, C1 ones too, so
// that a name never reaches a terminal as a control sequence.
std::string JsonString(const std::string& Text);
