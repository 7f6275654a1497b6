#pragma once

#include "core/text/Language.h"

#include <exception>
#include <string>
#include <string_view>

// "quartaplot-cli: " and the escaped Message on standard error.
void PrintError(std::string_view Message);

// The message of Error as quartaplot-cli writes it: Quartaplot's own
// message in Language, with what the user needs to know after it in English
// (the line and the limit, the reason a file cannot be opened).
std::string CliMessage(const std::exception& Error, Core::TLanguage Language);
