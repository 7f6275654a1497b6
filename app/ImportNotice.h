#pragma once

#include "core/samples/Import.h"

#include <QString>

// What the window tells under its grid after an import: where a column
// ended before its last number, what was skipped, which fields were not
// read; empty when all was read.
QString ImportNotice(const Core::TImportReport& Report);
