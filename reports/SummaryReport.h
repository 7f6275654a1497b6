#pragma once

#include "core/samples/Import.h"
#include "core/samples/SampleTypes.h"
#include "core/stats/Summary.h"

#include <cstdint>
#include <string>

// The reports of columns 1 to ColumnCount. Numbers are in their shortest
// form that reads back exactly. With Names (quartaplot-cli --header) each
// column also shows its name: a "name" in JSON, null where there is none.

// One JSON object, and a table for a person. The JSON object also says how
// each column's reading went, from Import: "ended_at" ({"line", "text"}, or
// null), "left_out" and "skipped".
std::string SummaryJson(const Core::TColumns& Columns, std::uint8_t Method, int StartCol,
                        const Core::TColumnNames* Names = nullptr, const Core::TImportReport* Import = nullptr);
std::string SummaryTable(const Core::TColumns& Columns, std::uint8_t Method, int StartCol,
                         const Core::TColumnNames* Names = nullptr);

// The same for each method (ByMethod[method]): one JSON object with
// the single-method objects under "methods", or a table per column with the
// methods side by side.
std::string AllMethodsJson(const Core::TByMethod<Core::TColumns>& ByMethod, int StartCol,
                           const Core::TColumnNames* Names = nullptr, const Core::TImportReport* Import = nullptr);
std::string AllMethodsTable(const Core::TByMethod<Core::TColumns>& ByMethod, int StartCol,
                            const Core::TColumnNames* Names = nullptr);

// CSV (Separator ',') or TSV ('\t') for spreadsheets and R's read.csv: a
// header row, then one row for each column (for each method, with
// AllMethodsRows), with the fields of the JSON report but the entries; an
// empty cell where JSON has null, outliers separated by spaces in one cell.
std::string SummaryRows(const Core::TColumns& Columns, std::uint8_t Method, const Core::TColumnNames* Names,
                        char Separator);
std::string AllMethodsRows(const Core::TByMethod<Core::TColumns>& ByMethod, const Core::TColumnNames* Names,
                           char Separator);
