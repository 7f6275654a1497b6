#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Core
{

// A spreadsheet's workbook, as a spreadsheet program saves it: Office Open
// XML (.xlsx) or OpenDocument (.ods), both zip archives of XML.
bool IsZipArchive(std::string_view Bytes);

// The names of the workbook's sheets (UTF-8), in their order. Bytes that
// are no workbook, or a damaged one: the error TError::NotText for the file
// Name.
std::vector<std::string> WorkbookSheets(std::string_view Bytes, const std::string& Name);

// Sheet Sheet (0 for the first) of the workbook as lines of text (UTF-8) as
// the spreadsheet would save it as CSV: a line a row, the cells separated by
// commas, a cell that holds a comma, a quote, a blank or a line break
// quoted. A number as stored (the shortest text of its double), a date or a
// time as text (2024-04-01, 2024-04-01 08:30:00), text as text, an empty
// cell empty; blank rows and columns after the last cell with text left
// out. Errors as WorkbookSheets's; more than MaxSampleTextBytes of text:
// TError::FileTooLarge.
std::vector<std::string> WorkbookLines(std::string_view Bytes, int Sheet, const std::string& Name);

} // namespace Core
