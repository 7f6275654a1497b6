#pragma once

#include "samples/SampleTypes.h"

#include <array>
#include <optional>
#include <string>

namespace Core
{

// Names of columns 1..ColumnCount from a header line (UTF-8); none for a
// column the line does not name.
using TColumnNames = std::array<std::optional<std::string>, ColumnCount + 1>;

// What an import of a file found besides the columns.
struct TImportedFile
{
    // With a header line: the names it gives.
    TColumnNames Names;
    // Without one: a column of the span that got no number although the
    // first line gives it text, or 0. That line may well name the columns.
    int NamedLookingColumn = 0;
};

// Reads the sample file FileName, or standard input for "-" (named "-" in
// messages), as the window's open command does, but only as far as the
// import needs, so that endless or huge input ends at once; and imports it
// from column StartCol into Columns (empty) as the import button does. With
// Header the first line is not imported but names the columns.
TImportedFile ImportSampleFile(const std::string& FileName, int StartCol, bool Header, TColumns& Columns);

} // namespace Core
