#pragma once

#include "core/errors/Errors.h"
#include "core/text/Language.h"

#include <exception>
#include <string>

// The message of Error as the error box shows it, in Language (UTF-8): its
// text, and on a line of its own what was out of range or why a file could
// not be opened, where that is known.
std::string ErrorText(const Core::TRunError& Error, Core::TLanguage Language);

// Text with the limits of the data filled in: %C the columns, %R a
// sample's rows, %B a field's bytes, %M a file's MiB.
std::string FillLimits(std::string Text);

// Any error of a command in Language: a run-time error's text, a worded
// error's own, any other's what().
std::string ErrorMessage(const std::exception& Error, Core::TLanguage Language);

// The message as the window's error box and the page's message show it: a
// full stop is added when its last character sorts after ".".
std::string ErrorBoxText(const std::exception& Error, Core::TLanguage Language);
