#pragma once

#include "core/samples/SampleTypes.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Core
{

// Where an import lists its numbers: the window's sample grid, or nothing.
class TSampleGrid
{
public:
    virtual ~TSampleGrid() = default;
    // Col 0..ColumnCount - 1, Row 0..MaxRows; an empty Text empties the cell.
    virtual void SetCell(int Col, int Row, const std::string& Text) = 0;
    // Column Col's (1..ColumnCount) name, or none, as the import starts
    // reading into it: a column holds what the import read from then on,
    // should it stop too.
    virtual void SetName(int /*Col*/, const std::optional<std::string>& /*Name*/) {}
};

// For callers that show no grid.
class TNullGrid : public TSampleGrid
{
public:
    void SetCell(int, int, const std::string&) override {}
};

struct TImportOptions
{
    int StartCol = 1; // 1..ColumnCount
    // The first line names the columns. Without it, a first line with text
    // and no number, above a line with a number, names them all the same:
    // read as data it would leave every column empty.
    bool Header = false;
    // A field that is not a number is skipped (and counted), and its column
    // reads on; otherwise a column's rows end at its first such field.
    bool SkipMissing = false;
    // The fields to read, 0 for a line's first, in the order of the columns
    // they fill; none: the first line's fields, from its first on.
    std::vector<int> Fields{};
};

// How one column's reading went, for the user to be told.
struct TColumnReading
{
    // The non-number at which the column's rows ended (without SkipMissing):
    // its line, counted from 1 in the whole text, and its text. Only when it
    // left something out: it is text, or numbers follow it. 0: none.
    int EndLine = 0;
    std::string EndText; // UTF-8
    int LeftOut = 0;     // numbers below EndLine, not read
    int Numbers = 0;     // the rows read
    // With SkipMissing: the non-numbers skipped, and the first of them.
    // Empty fields after the column's last number are skipped where their
    // line has text (a blank in the table's last row); blank lines at the
    // end are none.
    int Skipped = 0;
    int FirstSkippedLine = 0;
    std::string FirstSkippedText;
};

struct TImportReport
{
    // The columns the import filled: First..Last, none when Last < First.
    int First = 1;
    int Last = 0;
    bool Header = false;   // the first line named the columns
    bool RowNames = false; // each line's first field named its row (a header one field shorter)
    TColumnNames Names;    // the span's names from the header line
    std::array<TColumnReading, ColumnCount + 1> Columns;
    // Fields with text beyond those read (past column 4, or past the first
    // line's fields): how many in all, and the first line that has one.
    int ExtraFields = 0;
    int ExtraLine = 0;
    // Of a grouped import: the groups of the text that it did not read.
    std::vector<std::string> OtherGroups{};
};

// A column per group: the rows of one table whose GroupField holds the same
// text (R's boxplot(value ~ group)).
struct TGroupOptions
{
    int ValueField = 0; // 0 for a line's first
    int GroupField = 0;
    // The groups to read, in the order of the columns they fill; none: the
    // first ColumnCount, in the order they first appear.
    std::vector<std::string> Groups{};
    bool Header = false; // as TImportOptions's
    bool SkipMissing = false;
};

// Reads Lines (UTF-8, one line of text each, as the data entry memo shows
// them) into the columns from Options.StartCol on, lists every number read
// in Grid with "%8.2f" and orders the columns it filled. Full-width digits
// and signs read as ASCII ones (AsciiNumbers). The first line fixes how many
// columns are read. The caller
// recomputes the summaries and redraws afterwards.
//
// Errors stop the import where they arise. One that arises while the lines
// are read leaves every column of the span holding, in order, the numbers it
// read so far.
TImportReport LoadColumns(TColumns& Columns, const std::vector<std::string>& Lines, const TImportOptions& Options,
                          TSampleGrid& Grid);

// Reads Lines into columns 1 on, one a group, named by the group, as
// LoadColumns reads a column: a column's rows end at its first field that is
// not a number, or with SkipMissing such fields are skipped. A line with an
// empty group field is in no group. The row limit holds for each group; the
// lines have none. Errors stop it as they stop LoadColumns.
TImportReport LoadGroups(TColumns& Columns, const std::vector<std::string>& Lines, const TGroupOptions& Options,
                         TSampleGrid& Grid);

// The groups of Lines' GroupField (UTF-8), in the order they first appear,
// the first line left out when it is a header (Header, or as LoadColumns
// tells one).
std::vector<std::string> GroupsOf(const std::vector<std::string>& Lines, int GroupField, bool Header);

// What a field of a table is to the import: the values of the columns, the
// groups that make the columns, or nothing.
enum class TFieldRole
{
    Value,
    Group,
    Unused,
};

// A field of a table, as the user chooses what to read.
struct TTableField
{
    std::string Name; // the header's (UTF-8)
    // Its fields in the lines below the header: numbers, and other text
    // ("1組" too); empty ones are neither.
    int Numbers = 0;
    int Texts = 0;
    // Its distinct texts (UTF-8), in the order they first appear, as groups:
    // up to MaxListedGroups, Distinct counting on up to one more.
    std::vector<std::string> Groups{};
    int Distinct = 0;
    // Integers that each count on from the one above, or start again
    // (1, 2, 3, 1, 2), left of every other field of numbers: a row number,
    // no data.
    bool RowNumbers = false;
};

inline constexpr int MaxListedGroups = 100;

// The fields of Lines when they are a table whose fields the user chooses:
// a header line over more fields than there are columns, or over a field of
// text beside fields of numbers. None for other text, which is read from a
// start column.
std::vector<TTableField> TableFields(const std::vector<std::string>& Lines);

// What the user chose to read of a table.
struct TTableChoice
{
    std::vector<TFieldRole> Roles{}; // a field's, by its place in the line
    // The groups to read, in the order of their columns, with a group field.
    std::vector<std::string> Groups{};
    bool SkipMissing = false;
};

// Why a choice cannot be imported.
enum class TChoiceFault
{
    None,
    NoValue,       // no field of values
    TooManyValues, // more value fields than columns
    NoGroups,      // a group field, but no group to read
};

TChoiceFault FaultOf(const TTableChoice& Choice);

// The choice a user expects before choosing: numbers are values; the first
// field of text with few distinct texts is the group field, with the first
// ColumnCount of its groups, and then only the first field of numbers is
// read (one value a group); names, IDs and row numbers are not read.
TTableChoice PresetChoice(const std::vector<TTableField>& Fields);

// Field becomes Role, and the other fields follow as a choice must: one
// group field, whose first ColumnCount groups are chosen when it becomes
// one, and then one value field.
void ChooseRole(TTableChoice& Choice, const std::vector<TTableField>& Fields, std::size_t Field, TFieldRole Role);

// Group ticked (On) to be read, after those ticked before, or not; a group
// beyond ColumnCount stays unticked.
void TickGroup(TTableChoice& Choice, const std::string& Group, bool On);

// The table the data entry panel offers of its text, and the choice made of
// it: what the window and the page show and the import reads.
struct TTable
{
    std::vector<TTableField> Fields{}; // none: the text is no such table
    TTableChoice Choice{};

    // The fields of Lines (TableFields); the choice stays while the fields'
    // names are the same (the data edited), else it is preset.
    void Read(const std::vector<std::string>& Lines);
    // The groups of the group field, to be ticked; none without one.
    std::vector<std::string> OfferedGroups() const;
};

// Empties all four columns and their grid; entries and summaries keep their
// old contents and nothing is recomputed.
void ClearColumns(TColumns& Columns, TSampleGrid& Grid);

// A field that starts as a number is taken for one: StrToFloat converts
// the whole of it, or refuses it ("1.2.3") with an error that names it. A
// sign alone is no number but the mark of a missing value, as tables write
// it.
bool StartsAsNumber(const std::string& Field);

// The first line of Lines (UTF-8) with text in a field: the blank lines
// above it (blanks, separators, "") are no part of the table, but count in
// its line numbers. Lines.size() when there is none.
std::size_t FirstTextLine(const std::vector<std::string>& Lines);

// The fields of a line (UTF-8) as the import cuts them, a trailing separator
// adding no empty field.
std::vector<std::string> LineFields(std::string_view Line);

// The names of a header line: cut at its commas only where it has one, so
// that a name may hold spaces ("Week 1", "Height (cm)"), blanks around each
// dropped and quotes taken off; else as LineFields cuts it.
std::vector<std::string> HeaderNames(std::string_view Line);

} // namespace Core
