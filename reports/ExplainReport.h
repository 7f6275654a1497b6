#pragma once

#include "core/stats/WorkedExample.h"
#include "core/text/Language.h"
#include "reports/SummaryReport.h"

#include <cstdint>
#include <vector>

// The worked examples quartaplot-cli explain prints: column Col (1 to
// ColumnCount), or with 0 every column that has a box, each by Method (1 to
// MethodCount), or with 0 by
// each method in turn; column by column. A chosen column without a box, or
// no column with one, is a std::runtime_error naming it; StartCol only
// explains an empty column in that message.
std::vector<Core::TWorkedExample> SelectExamples(const Core::TColumns& Columns, int Col, std::uint8_t Method,
                                                 int StartCol);

// The examples as the window shows them in Language, the columns named by
// Names, one empty line between two.
std::string ExplainText(const std::vector<Core::TWorkedExample>& Examples, const Core::TColumnNames& Names,
                        Core::TLanguage Language);

// The same steps as one JSON object: "method" (a number, or "all"),
// "start_column" and "examples". Numbers as SummaryJson writes them; with
// Names each example also has a "name", null where there is none.
std::string ExplainJson(const std::vector<Core::TWorkedExample>& Examples, std::uint8_t Method, int StartCol,
                        const Core::TColumnNames* Names = nullptr);
