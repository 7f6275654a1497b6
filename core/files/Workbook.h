#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Core
{

// A spreadsheet's workbook, as a spreadsheet program saves it: Office Open
// XML (.xlsx) or OpenDocument (.ods), both zip archives of XML.
bool IsZipArchive(std::string_view Bytes);

// The most a workbook may be as a file (pictures and all), and the most XML
// that the parts it reads may unpack to: parsed within half a second in
// the slowest engine of the page (Firefox's, 0.07 s a MiB). At 30 bytes of
// XML a cell of a spreadsheet's and 110 of an OpenDocument one's, a table
// of 140,000 or 38,000 cells; a larger one is better saved as CSV.
inline constexpr std::size_t MaxWorkbookBytes = std::size_t(16) << 20;
inline constexpr std::size_t MaxWorkbookXmlBytes = std::size_t(4) << 20;

// More sheets than a spreadsheet program makes (as many as LibreOffice
// allows): each is a name to hold and to offer.
inline constexpr std::size_t MaxWorkbookSheets = 10000;

// The names of the workbook's sheets (UTF-8), in their order. Bytes that
// are no workbook, or a damaged one: the error TError::NotText for the file
// Name, of the kind TFileKind::DamagedWorkbook; one that unpacks to more
// than MaxWorkbookXmlBytes of XML, or has more than MaxWorkbookSheets sheets, of the kind TFileKind::LargeWorkbook.
std::vector<std::string> WorkbookSheets(std::string_view Bytes, const std::string& Name);

// Sheet Sheet (0 for the first) of the workbook as lines of text (UTF-8) as
// the spreadsheet would save it as CSV: a line a row, the cells separated by
// commas, a cell that holds a comma, a quote, a blank or a line break
// quoted. A number as stored (the shortest text of its double), a date or a
// time as text (2024-04-01, 2024-04-01 08:30:00; in the date formats built
// into Japanese workbooks as they show it: 2024年4月1日, R6.4.1), text as
// text, an empty cell empty; blank rows and columns after the last cell
// with text left out. A cell outside a sheet's range (beyond column XFD or
// row 1048576, a row 0) or a count that is no count is a damaged workbook.
// Errors as WorkbookSheets's; more than MaxSampleTextBytes of text:
// TError::FileTooLarge, found before it is made.
std::vector<std::string> WorkbookLines(std::string_view Bytes, int Sheet, const std::string& Name);

} // namespace Core
