#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Core
{

// Splits Text at CR LF, a lone CR or a lone LF, into MaxLines lines at most;
// a final line break starts no further line, so an empty text has no lines.
std::vector<std::string> SplitLines(std::string_view Text, std::size_t MaxLines = SIZE_MAX);

// Lines as the data entry memo holds them: each ended by a line break.
std::string MemoText(const std::vector<std::string>& Lines);

// Splits the bytes of a sample file into lines of UTF-8 text, as the data
// entry memo shows them; the window and quartaplot-cli both read files
// through here. The bytes are
// - UTF-16 when they start with its byte-order mark (FF FE or FE FF), up to
//   the first U+0000;
// - otherwise they end at their first NUL byte, and are UTF-8 when they start
//   with its byte-order mark (which is dropped; an ill-formed sequence after
//   it becomes U+FFFD), or when they are well-formed UTF-8 with at least one
//   character beyond ASCII;
// - and Shift_JIS (windows-31j) in every other case.
// Shift_JIS text that is also well-formed UTF-8 (rare: it takes pairs such as
// half-width katakana "ﾃｽ") is read as UTF-8. Its numbers read the same
// either way: separators, signs and digits are the same bytes in both, and
// no other character becomes one of them in Shift_JIS. Only its other text
// shows as other characters (and may take fewer bytes).
// A no-break space becomes a space and a line or paragraph separator a line
// break, as the memo gives them back. CR LF, a lone CR or a lone LF ends a
// line; a final line break starts no further line.
std::vector<std::string> SplitSampleText(std::string_view Bytes, std::size_t MaxLines = SIZE_MAX);

// The most text a sample file may hold, up to its end or its first NUL: many
// times what 255 rows of four fields need, and little enough for the data
// entry memo to take at once. More is refused rather than read on.
inline constexpr std::size_t MaxSampleTextBytes = 1 << 20;

// Chooses one of a workbook's sheets (their names, UTF-8, one at least) by
// its index. None: the first.
using TSheetChoice = std::function<int(const std::vector<std::string>& Sheets)>;

// Reads the open file Fd up to its end or the NUL that ends its text and
// splits the text with SplitSampleText, keeping the cells of tab-separated
// text with TabCellsWithCommas. With StopAfterRows it also stops once the
// text has more lines than a header line and a column's rows below its
// blank lines: nothing after that can change what the import makes of it.
// Name is the file's name in messages. A read error: TFileOpenError; more
// than MaxSampleTextBytes of text: the error "ファイル %s は 1 MiB を超えて
// います".
//
// A workbook (.xlsx, .ods) gives the lines of its sheet chosen by Sheet
// (WorkbookLines), the whole file read, up to MaxWorkbookBytes. A file
// that is no text (an old .xls workbook, a picture, a PDF, control
// characters among the text) is refused: TNotTextError, which says what it
// is.
std::vector<std::string> ReadSampleText(int Fd, const std::string& Name, bool StopAfterRows,
                                        const TSheetChoice& Sheet = {});

// Opens the file FileName (the file system's bytes) and reads it with
// ReadSampleText. A file that cannot be opened: TFileOpenError. A pipe or a
// FIFO is read too, as a script gives its data (quartaplot-cli).
std::vector<std::string> ReadSampleFile(const std::string& FileName, bool StopAfterRows = false,
                                        const TSheetChoice& Sheet = {});

// The same for a window, which must not wait: only a regular file is read,
// and it is opened without waiting (a FIFO without a writer would hold the
// program there for good). Anything else: TFileOpenError with the reason.
// An empty file: TRunError(TError::EmptyFile), so that opening it by
// mistake leaves the memo as it was.
std::vector<std::string> ReadRegularSampleFile(const std::string& FileName, const TSheetChoice& Sheet = {});

// Lines of which one has a tab with text after it are the cells of a
// table, a spreadsheet's tab-separated text (saved, or pasted): two tabs in
// a row hold an empty cell between them. Written with commas, as the import reads them, every
// cell stays in its column, an empty one too: each line's cells, with the
// spaces around them dropped, joined by commas, and a cell that holds a
// space, a comma or a quote quoted. Otherwise (no tab, or only stray tabs
// at lines' ends) the lines come back as they are.
std::vector<std::string> TabCellsWithCommas(std::vector<std::string> Lines);

// A line of text (UTF-8) with the full-width digits, plus and minus signs,
// full stop and comma and the minus sign U+2212 in their ASCII forms, as a
// student typing in the input method's full-width mode means them; and the
// ideographic space as a space, unless the line has a comma: there it is
// part of a field (a name such as "山田　太郎").
std::string AsciiNumbers(std::string_view Line);

} // namespace Core
