#pragma once

#include <string_view>

// Writes all of Bytes to standard output and closes it, so that a full disk
// or a failing device is found out here. Any failure: std::runtime_error
// "standard output: " and the reason. For the reports, the help, and the
// figure of render -o -.
void WriteStandardOutput(std::string_view Bytes);
