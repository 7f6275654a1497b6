#pragma once

#include <string>
#include <string_view>
#include <vector>

// Splits Text at CR LF, a lone CR or a lone LF; a final line break starts no
// further line, so an empty text has no lines.
std::vector<std::string> SplitLines(std::string_view Text);

// Splits the bytes of a sample file into lines of UTF-8 text, as the data
// entry memo shows them. The bytes are Shift_JIS (windows-31j), or UTF-8
// when they start with its byte-order mark, which is dropped. A NUL ends the
// text; CR LF, a lone CR or a lone LF ends a line; a final line break starts
// no further line.
std::vector<std::string> SplitSampleText(std::string_view Bytes);

// Reads a whole file with SplitSampleText. A file that cannot be read:
// TFileOpenError with FileName.
std::vector<std::string> ReadSampleFile(const std::string& FileName);

// The lines as the import reads them: Shift_JIS bytes.
std::vector<std::string> ToShiftJisLines(const std::vector<std::string>& Lines);
