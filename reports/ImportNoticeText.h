#pragma once

#include "core/samples/Import.h"
#include "core/text/Language.h"

#include <string>

// Who tells the notice, and so how to read on: the window and the page
// name the panel's check box, quartaplot-cli its options.
enum class TNoticeFace
{
    Panel,
    Cli,
};

// What the window and the page tell under the grid after an import, and
// quartaplot-cli on standard error, in Language, a sentence a line
// (UTF-8): where a column ended before its last number, which is text, what
// was skipped, which fields were not read, and which of Columns beside the
// import's still hold earlier data; empty when all was read into all four.
std::string ImportNoticeText(const Core::TImportReport& Report, const Core::TColumns& Columns, Core::TLanguage Language,
                             TNoticeFace Face = TNoticeFace::Panel);
