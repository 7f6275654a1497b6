#pragma once

#include "core/stats/WorkedExample.h"
#include "core/text/Language.h"

#include <optional>
#include <string>
#include <vector>

// The worked example as lines of UTF-8 text from its title on, which names
// the column by Name too when it has one, in Language,
// laid out for a fixed-width font in which a wide character takes two
// columns (DisplayWidth). Values used by the quartiles are marked with "●",
// values beyond the fences set in parentheses.
std::vector<std::string> WorkedExampleLines(const Core::TWorkedExample& Example, const std::optional<std::string>& Name,
                                            Core::TLanguage Language);
