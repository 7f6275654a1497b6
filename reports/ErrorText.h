#pragma once

#include "core/framework/Errors.h"
#include "core/framework/Language.h"

#include <string>

// The message of Error as the error box shows it, in Language (UTF-8): its
// text, and on a line of its own what was out of range or why a file could
// not be opened, where that is known.
std::string ErrorText(const Core::TRunError& Error, Core::TLanguage Language);
