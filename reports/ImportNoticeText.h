#pragma once

#include "core/samples/Import.h"
#include "core/text/Language.h"

#include <string>

// What the window and the page tell under the grid after an import, in
// Language, a sentence a line (UTF-8): where a column ended before its last
// number, what was skipped, which fields were not read; empty when all was
// read.
std::string ImportNoticeText(const Core::TImportReport& Report, Core::TLanguage Language);
