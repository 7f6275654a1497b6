#pragma once

#include <exception>
#include <string>
#include <string_view>

// Text as a terminal may safely show it: control characters (C0, DEL and
// C1) and the backslash written as escapes ("\x1b", "\v", "\u009b", "\\"),
// everything else as it is. Messages quote data fields and file names,
// which may hold anything.
std::string Escaped(std::string_view Text);

// "quartaplot-cli: " and the escaped Message on standard error.
void PrintError(std::string_view Message);

// The message of Error as quartaplot-cli writes it: Quartaplot's own
// message, with what the user needs to know after it in English (the line
// and the limit, the reason a file cannot be opened).
std::string CliMessage(const std::exception& Error);
