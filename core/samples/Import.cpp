#include "core/samples/Import.h"

#include "core/errors/Errors.h"
#include "core/numbers/NumberText.h"
#include "core/samples/CutField.h"
#include "core/samples/SampleText.h"
#include "core/samples/SortColumn.h"
#include "core/text/TextCodec.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_set>

namespace Core
{

bool StartsAsNumber(const std::string& Field)
{
    if (Field.empty())
        return false;
    if (Field[0] == '+' || Field[0] == '-')
        return Field.size() > 1;
    return Field[0] >= '0' && Field[0] <= '9';
}

namespace
{

// Hands the fields of Line, as CutField cuts them, to Each, which returns
// false to stop. Past the first Read fields they are only looked at, not
// read: one too long for CutField ends the line there, handed on as "0" if
// it starts as a number, else as "..." (a field with text), instead of
// stopping the import; so a first line of one long number is no header,
// and its import says that the field is too long. Nothing is kept, so that
// a line of a million fields costs no more than its bytes.
template <class TEach>
void EachField(std::string_view Line, std::size_t Read, TEach&& Each)
{
    std::string field;
    for (std::size_t at = 0, count = 0; at < Line.size(); ++count)
    {
        if (count < Read)
            CutFieldAt(Line, at, field);
        else
            try
            {
                CutFieldAt(Line, at, field);
            }
            catch (const TIntOverflowError&)
            {
                const std::size_t start = std::min(Line.find_first_not_of(" \t", at), Line.size());
                Each(std::string(StartsAsNumber(std::string(Line.substr(start, 2))) ? "0" : "..."));
                return;
            }
        if (!Each(field))
            return;
    }
}

// How many fields a line has, a trailing separator adding none.
std::size_t FieldCount(std::string_view Line)
{
    std::size_t count = 0;
    bool lastEmpty = false;
    EachField(Line, 0, [&](const std::string& Field) {
        ++count;
        lastEmpty = Field.empty();
        return true;
    });
    return count - (lastEmpty ? 1 : 0);
}

// A field that is a number as a whole: "1組", "25-34" and "2024-04-01"
// start as numbers but are names.
bool IsNumber(const std::string& Field)
{
    if (!StartsAsNumber(Field))
        return false;
    try
    {
        StrToFloat(Field);
        return true;
    }
    catch (const TConvertError&)
    {
        return false;
    }
}

bool HasNumber(std::string_view Line)
{
    bool number = false;
    EachField(Line, 0, [&](const std::string& Field) { return !(number = StartsAsNumber(Field)); });
    return number;
}

bool HasText(std::string_view Line)
{
    bool text = false;
    EachField(Line, 0, [&](const std::string& Field) { return !(text = !Field.empty()); });
    return text;
}

// Hands the names of a header line, as HeaderNames cuts them, to Each,
// which returns false to stop; nothing is kept.
template <class TEach>
void EachHeaderName(std::string_view Line, TEach&& Each)
{
    if (Line.find(',') == Line.npos)
    {
        // As LineFields cuts: a field is handed on once the next shows that
        // it is not the empty one a trailing separator leaves.
        std::optional<std::string> held;
        bool stopped = false;
        EachField(Line, 0, [&](const std::string& Field) {
            if (held && !Each(*held))
                return !(stopped = true);
            held = Field;
            return true;
        });
        if (!stopped && held && !held->empty())
            Each(*held);
        return;
    }
    std::string name;
    bool quoted = false;
    const auto hand = [&] {
        name.erase(0, std::min(name.size(), name.find_first_not_of(" \t")));
        name.erase(name.find_last_not_of(" \t") + 1);
        return Each(name);
    };
    for (std::size_t at = 0; at < Line.size(); ++at)
    {
        // A quote opens a name as CSV quotes one (a doubled quote in it is
        // one); elsewhere it is a character of the name.
        const char c = Line[at];
        if (c == '"' && quoted && at + 1 < Line.size() && Line[at + 1] == '"')
            name += Line[++at];
        else if (c == '"' && (quoted || name.find_first_not_of(" \t") == name.npos))
        {
            if (!quoted)
                name.clear();
            quoted = !quoted;
        }
        else if (c == ',' && !quoted)
        {
            if (!hand())
                return;
            name.clear();
        }
        else
            name += c;
    }
    if (name.find_first_not_of(" \t") != name.npos)
        hand();
}

// A name of numbers only ("1 2", cut at a comma) is data, not a name.
bool AllNumbers(const std::string& Name)
{
    bool numbers = false;
    EachField(Name, 0, [&](const std::string& Field) { return (numbers = IsNumber(Field)); });
    return numbers;
}

// A first line (Lines[First]) of names: text, and no name that is a number
// (or numbers only), above a line with a number.
bool IsHeader(const std::vector<std::string>& Lines, std::size_t First = 0)
{
    if (Lines.size() <= First || !HasText(Lines[First]))
        return false;
    bool numbers = false;
    EachHeaderName(Lines[First], [&](const std::string& Name) { return !(numbers = AllNumbers(Name)); });
    if (numbers)
        return false;
    for (std::size_t line = First + 1; line < Lines.size() && line <= First + MaxRows + 1; ++line)
        if (HasNumber(Lines[line]))
            return true;
    return false;
}

int HeaderNameCount(std::string_view Line)
{
    int named = 0;
    EachHeaderName(Line, [&](const std::string&) {
        ++named;
        return true;
    });
    return named;
}

// A header (Lines[First]) one field shorter than the line below names the
// columns after a column of row names, as R writes a table.
bool HasRowNames(const std::vector<std::string>& Lines, std::size_t First)
{
    return First + 1 < Lines.size() && FieldCount(Lines[First + 1]) == std::size_t(HeaderNameCount(Lines[First])) + 1;
}

// How many cuts the first line (Line, its number) takes, the trailing empty
// one not counted; a fifth cut means more fields than columns.
int CountFields(std::string_view Line, int LineNumber)
{
    std::string field;
    int cuts = 0;
    for (std::size_t at = 0; at < Line.size(); ++cuts)
        CutFieldAt(Line, at, field);
    if (cuts > ColumnCount)
        throw TFieldCountError(cuts, LineNumber);
    return cuts > 0 && field.empty() ? cuts - 1 : cuts;
}

void EmptyGridColumn(int Col, TSampleGrid& Grid)
{
    for (int row = 0; row < MaxRows; ++row)
        Grid.SetCell(Col - 1, row, std::string());
}

// One column's reading: the rows stored so far and what the user is told.
struct TReader
{
    TSampleColumn& Column;
    TColumnReading& Reading;
    int Col;
    int Field; // of each line, from 1
    bool SkipMissing;
    int Stored = 0;
    bool Ended = false;
    // Empty fields met since the last number: skipped if a number follows;
    // those of lines with text, also if none does.
    int Empties = 0;
    int FirstEmptyLine = 0;
    int TextEmpties = 0;
    int FirstTextEmptyLine = 0;

    // Field of line Line, which has text (LineHasText) or is blank.
    void Read(const std::string& Field, int Row, int Line, bool LineHasText, TSampleGrid& Grid)
    {
        if (StartsAsNumber(Field))
        {
            // Converted even where it is not read: a malformed number stops
            // the import wherever it stands, named with its place.
            double value = 0;
            try
            {
                value = StrToFloat(Field);
            }
            catch (const TConvertError& Error)
            {
                throw TConvertError(Error.Values.Text, Line, this->Field);
            }
            if (Ended)
            {
                ++Reading.LeftOut;
                return;
            }
            if (Empties)
                Skip(FirstEmptyLine, std::string(), Empties);
            ++Stored;
            // What a double reads as 0 (-0, 1e-400) is 0.
            const TShortDecimal exact = value == 0 ? TShortDecimal{} : DecimalOfNumeral(Field);
            Column.Entries[Stored] = {value, 1, 0, 0, exact};
            Grid.SetCell(Col - 1, Row, FormatFixed(exact, 8, 2));
        }
        else if (SkipMissing)
        {
            if (!Field.empty())
                Skip(Empties ? FirstEmptyLine : Line, Empties ? std::string() : ShiftJisToUtf8(Field), Empties + 1);
            else
            {
                if (Empties++ == 0)
                    FirstEmptyLine = Line;
                if (LineHasText && TextEmpties++ == 0)
                    FirstTextEmptyLine = Line;
            }
        }
        else if (!Ended)
        {
            Ended = true;
            Reading.EndLine = Line;
            Reading.EndText = ShiftJisToUtf8(Field);
        }
    }

    void Skip(int Line, const std::string& Text, int Count)
    {
        if (Reading.Skipped == 0)
        {
            Reading.FirstSkippedLine = Line;
            Reading.FirstSkippedText = Text;
        }
        Reading.Skipped += Count;
        Empties = TextEmpties = 0;
    }

    // The column holds what was read, in order.
    void Finish()
    {
        if (TextEmpties)
            Skip(FirstTextEmptyLine, std::string(), TextEmpties);
        Reading.Numbers = Stored;
        Column.ValidRows = static_cast<std::uint8_t>(Stored);
        SortColumn(Column);
        // An empty field with nothing below is where a column simply ends.
        if (Reading.LeftOut == 0 && Reading.EndText.empty())
            Reading.EndLine = 0;
    }
};

// Runs Read, which hands the lines' fields to Readers; each column then
// holds what was read, in order, after an error too.
template <class TRead>
void ReadColumns(std::vector<TReader>& Readers, TRead&& Read)
{
    const auto finish = [&] {
        for (TReader& reader : Readers)
            reader.Finish();
    };
    try
    {
        Read();
    }
    catch (...)
    {
        finish();
        throw;
    }
    finish();
}

} // namespace

std::size_t FirstTextLine(const std::vector<std::string>& Lines)
{
    std::size_t line = 0;
    while (line < Lines.size() && !HasText(AsciiNumbers(Lines[line])))
        ++line;
    return line;
}

std::vector<std::string> HeaderNames(std::string_view Line)
{
    std::vector<std::string> names;
    EachHeaderName(Line, [&](const std::string& Name) {
        names.push_back(Name);
        return true;
    });
    return names;
}

std::vector<std::string> LineFields(std::string_view Line)
{
    // CutField's separators and quotes are the same bytes in UTF-8.
    std::vector<std::string> fields;
    EachField(Line, 0, [&](const std::string& Field) {
        fields.push_back(Field);
        return true;
    });
    if (!fields.empty() && fields.back().empty())
        fields.pop_back();
    return fields;
}

TImportReport LoadColumns(TColumns& Columns, const std::vector<std::string>& Lines, const TImportOptions& Options,
                          TSampleGrid& Grid)
{
    if (Options.StartCol < 1 || Options.StartCol > ColumnCount)
        throw TRangeError();
    // A header and a column's rows, and one line more to tell that there
    // are too many: no line after that can change the import. Blank lines
    // above them are no part of the table but count in its line numbers.
    const std::size_t lead = FirstTextLine(Lines);
    std::vector<std::string> text;
    for (std::size_t line = lead; line < Lines.size() && line < lead + MaxRows + 2; ++line)
        text.push_back(Utf8ToShiftJis(AsciiNumbers(Lines[line])));
    const int first = int(lead) + 1; // the line number of text[0]

    TImportReport report;
    report.Header = Options.Header || IsHeader(text);
    int fields = int(Options.Fields.size());
    if (Options.Fields.empty() && !text.empty())
        try
        {
            {
                fields = 0;
                if (report.Header)
                    EachHeaderName(text[0], [&](const std::string&) {
                        ++fields;
                        return true;
                    });
                else
                    fields = CountFields(text[0], first);
            }
        }
        catch (const TIntOverflowError&)
        {
            throw TFieldLengthError(first);
        }
    if (fields > ColumnCount && Options.Fields.empty())
        throw TFieldCountError(fields, first);
    report.First = Options.StartCol;
    report.Last = std::min(Options.StartCol + fields - 1, ColumnCount);
    if (report.Last < report.First)
        return report;

    const int header = report.Header ? 1 : 0;
    if (int(text.size()) > MaxRows + header)
        throw TRowLimitError(first + MaxRows + header);
    const auto fieldOf = [&](int Col) {
        return Options.Fields.empty() ? Col - report.First : Options.Fields[Col - report.First];
    };
    if (report.Header && !text.empty())
    {
        int named = 0; // the header's names, counted
        EachHeaderName(AsciiNumbers(Lines[lead]), [&](const std::string& Name) {
            for (int col = report.First; col <= report.Last; ++col)
                if (fieldOf(col) == named)
                    report.Names[col] = Name;
            ++named;
            return true;
        });
        report.RowNames = HasRowNames(text, 0);
    }
    const int skipped = report.RowNames ? 1 : 0;
    int read = 0; // fields of each line
    for (int col = report.First; col <= report.Last; ++col)
        read = std::max(read, fieldOf(col) + skipped + 1);

    std::vector<TReader> readers;
    for (int col = report.First; col <= report.Last; ++col)
    {
        Grid.SetName(col, report.Names[col]);
        EmptyGridColumn(col, Grid);
        readers.push_back({Columns[col], report.Columns[col], col, fieldOf(col) + skipped + 1, Options.SkipMissing});
    }
    ReadColumns(readers, [&] {
        for (int row = 0; row + header < int(text.size()); ++row)
        {
            const int line = first + row + header;
            // The fields read; past them, those with text are counted, unless
            // the fields were chosen.
            std::vector<std::string> cut;
            try
            {
                EachField(text[row + header], std::size_t(read), [&](const std::string& Field) {
                    if (cut.size() < std::size_t(read))
                        cut.push_back(Field);
                    else if (!Field.empty())
                    {
                        report.ExtraLine = report.ExtraLine ? report.ExtraLine : line;
                        ++report.ExtraFields;
                    }
                    return cut.size() < std::size_t(read) || Options.Fields.empty();
                });
            }
            catch (const TIntOverflowError&)
            {
                throw TFieldLengthError(line);
            }
            const bool hasText = HasText(text[row + header]);
            for (TReader& reader : readers)
            {
                const std::size_t field = std::size_t(fieldOf(reader.Col) + skipped);
                reader.Read(field < cut.size() ? cut[field] : std::string(), row, line, hasText, Grid);
            }
        }
    });
    return report;
}

namespace
{

// Lines as the import reads them: Shift_JIS, full-width digits as ASCII.
std::vector<std::string> ImportText(const std::vector<std::string>& Lines, std::size_t Count)
{
    std::vector<std::string> text;
    for (std::size_t line = 0; line < Lines.size() && line < Count; ++line)
        text.push_back(Utf8ToShiftJis(AsciiNumbers(Lines[line])));
    return text;
}

// The first Count fields of Line (Shift_JIS), fewer where it has fewer.
std::vector<std::string> FirstFields(std::string_view Line, std::size_t Count, int LineNumber)
{
    std::vector<std::string> cut;
    try
    {
        EachField(Line, Count, [&](const std::string& Field) {
            cut.push_back(Field);
            return cut.size() < Count;
        });
    }
    catch (const TIntOverflowError&)
    {
        throw TFieldLengthError(LineNumber);
    }
    return cut;
}

// Each line's group (Shift_JIS), "" where it has none, the header's too.
std::vector<std::string> LineGroups(const std::vector<std::string>& Text, int GroupField)
{
    std::vector<std::string> groups;
    for (std::size_t line = 0; line < Text.size(); ++line)
    {
        std::vector<std::string> cut = FirstFields(Text[line], std::size_t(GroupField) + 1, int(line) + 1);
        groups.push_back(cut.size() > std::size_t(GroupField) ? std::move(cut[std::size_t(GroupField)]) : "");
    }
    return groups;
}

// The distinct groups (UTF-8) of the lines from First on, in the order they
// first appear.
std::vector<std::string> DistinctGroups(const std::vector<std::string>& Groups, std::size_t First)
{
    std::vector<std::string> names;
    for (std::size_t line = First; line < Groups.size(); ++line)
        if (!Groups[line].empty() && std::find(names.begin(), names.end(), ShiftJisToUtf8(Groups[line])) == names.end())
            names.push_back(ShiftJisToUtf8(Groups[line]));
    return names;
}

} // namespace

std::vector<std::string> GroupsOf(const std::vector<std::string>& Lines, int GroupField, bool Header)
{
    const std::vector<std::string> text = ImportText(Lines, Lines.size());
    const std::size_t lead = FirstTextLine(Lines);
    const bool named = Header || IsHeader(text, lead);
    const int skipped = named && HasRowNames(text, lead) ? 1 : 0;
    return DistinctGroups(LineGroups(text, GroupField + skipped), lead + (named ? 1 : 0));
}

TImportReport LoadGroups(TColumns& Columns, const std::vector<std::string>& Lines, const TGroupOptions& Options,
                         TSampleGrid& Grid)
{
    const std::vector<std::string> text = ImportText(Lines, Lines.size());
    const std::size_t lead = FirstTextLine(Lines);
    const bool named = Options.Header || IsHeader(text, lead);
    const std::size_t header = lead + (named ? 1 : 0); // the first data line
    // The fields are the header's, as LoadColumns counts them.
    const int skipped = named && HasRowNames(text, lead) ? 1 : 0;
    const std::vector<std::string> groups = LineGroups(text, Options.GroupField + skipped);
    TImportReport report;
    report.Header = true; // the groups name the columns
    report.RowNames = skipped == 1;
    std::vector<std::string> chosen = Options.Groups;
    for (const std::string& group : DistinctGroups(groups, header))
        if (Options.Groups.empty() && chosen.size() < std::size_t(ColumnCount))
            chosen.push_back(group);
        else if (std::find(chosen.begin(), chosen.end(), group) == chosen.end())
            report.OtherGroups.push_back(group);
    if (chosen.size() > std::size_t(ColumnCount))
        throw TRangeError(); // the caller chooses up to ColumnCount
    report.Last = int(chosen.size());

    std::vector<TReader> readers;
    for (int col = 1; col <= report.Last; ++col)
    {
        report.Names[col] = chosen[std::size_t(col - 1)];
        Grid.SetName(col, report.Names[col]);
        EmptyGridColumn(col, Grid);
        readers.push_back(
            {Columns[col], report.Columns[col], col, Options.ValueField + skipped + 1, Options.SkipMissing});
    }
    std::array<int, ColumnCount + 1> rows{};
    ReadColumns(readers, [&] {
        for (std::size_t line = header; line < text.size(); ++line)
        {
            const auto group = std::find(chosen.begin(), chosen.end(), ShiftJisToUtf8(groups[line]));
            if (groups[line].empty() || group == chosen.end())
                continue;
            const int col = int(group - chosen.begin()) + 1;
            if (rows[col] == MaxRows)
                throw TRowLimitError(int(line) + 1);
            const std::size_t field = std::size_t(Options.ValueField + skipped);
            const std::vector<std::string> cut = FirstFields(text[line], field + 1, int(line) + 1);
            readers[std::size_t(col - 1)].Read(field < cut.size() ? cut[field] : std::string(), rows[col]++,
                                               int(line) + 1, true, Grid);
        }
    });
    return report;
}

std::vector<TTableField> TableFields(const std::vector<std::string>& Lines)
{
    // A header shows in the lines a column can hold below it: only they are
    // converted to tell (this runs at every pause in typing), the rest of a
    // table one line at a time.
    const std::size_t lead = FirstTextLine(Lines);
    const std::vector<std::string> top = ImportText(Lines, lead + MaxRows + 2);
    if (!IsHeader(top, lead))
        return {};
    std::vector<TTableField> fields;
    for (std::string& name : HeaderNames(AsciiNumbers(Lines[lead])))
        fields.push_back({.Name = std::move(name), .RowNumbers = true});
    const std::size_t skipped = HasRowNames(top, lead) ? 1 : 0;
    std::vector<std::unordered_set<std::string>> seen(fields.size());
    std::vector<long long> last(fields.size(), 0); // the row number above
    for (std::size_t line = lead + 1; line < Lines.size(); ++line)
    {
        const std::string text = line < top.size() ? top[line] : Utf8ToShiftJis(AsciiNumbers(Lines[line]));
        if (!HasText(text))
            continue;
        const std::vector<std::string> cut = FirstFields(text, fields.size() + skipped, int(line) + 1);
        for (std::size_t field = 0; field < fields.size(); ++field)
        {
            TTableField& f = fields[field];
            const std::string value = field + skipped < cut.size() ? cut[field + skipped] : std::string();
            if (value.empty())
            {
                f.RowNumbers = false;
                continue;
            }
            if (IsNumber(value))
            {
                ++f.Numbers;
                const bool integer = value.find_first_not_of("0123456789") == value.npos && value.size() < 10;
                const long long number = integer ? std::stoll(value) : 0;
                f.RowNumbers = f.RowNumbers && integer && (number == last[field] + 1 || number == 1);
                last[field] = number;
            }
            else
            {
                ++f.Texts;
                f.RowNumbers = false;
            }
            if (f.Distinct <= MaxListedGroups && seen[field].insert(value).second && ++f.Distinct <= MaxListedGroups)
                f.Groups.push_back(ShiftJisToUtf8(value));
        }
    }
    // Row numbers stand left of every other field of numbers.
    bool numbersSeen = false;
    for (TTableField& field : fields)
    {
        field.RowNumbers = field.RowNumbers && !numbersSeen;
        numbersSeen = numbersSeen || field.Numbers > 0;
    }
    const auto isText = [](const TTableField& Field) { return Field.Texts > Field.Numbers; };
    const auto isNumbers = [](const TTableField& Field) { return Field.Numbers > 0 && Field.Numbers >= Field.Texts; };
    const bool chosen =
        fields.size() > std::size_t(ColumnCount) ||
        (std::any_of(fields.begin(), fields.end(), isText) && std::any_of(fields.begin(), fields.end(), isNumbers));
    return chosen ? fields : std::vector<TTableField>{};
}

TChoiceFault FaultOf(const TTableChoice& Choice)
{
    const auto count = [&](TFieldRole Role) { return std::count(Choice.Roles.begin(), Choice.Roles.end(), Role); };
    if (count(TFieldRole::Value) == 0)
        return TChoiceFault::NoValue;
    if (count(TFieldRole::Value) > (count(TFieldRole::Group) ? 1 : ColumnCount))
        return TChoiceFault::TooManyValues;
    if (count(TFieldRole::Group) && Choice.Groups.empty())
        return TChoiceFault::NoGroups;
    return TChoiceFault::None;
}

TTableChoice PresetChoice(const std::vector<TTableField>& Fields)
{
    TTableChoice choice{.Roles = std::vector<TFieldRole>(Fields.size(), TFieldRole::Unused)};
    // Few distinct texts, each text on two lines or more on average.
    const auto group = std::find_if(Fields.begin(), Fields.end(), [](const TTableField& Field) {
        return Field.Texts > Field.Numbers && Field.Distinct <= 2 * ColumnCount * ColumnCount &&
               2 * Field.Distinct <= Field.Texts;
    });
    if (group != Fields.end())
        ChooseRole(choice, Fields, std::size_t(group - Fields.begin()), TFieldRole::Group);
    for (std::size_t field = 0; field < Fields.size(); ++field)
        if (Fields[field].Numbers > 0 && Fields[field].Numbers >= Fields[field].Texts && !Fields[field].RowNumbers &&
            choice.Roles[field] == TFieldRole::Unused &&
            std::count(choice.Roles.begin(), choice.Roles.end(), TFieldRole::Value) <
                (group != Fields.end() ? 1 : ColumnCount))
            choice.Roles[field] = TFieldRole::Value;
    return choice;
}

void ChooseRole(TTableChoice& Choice, const std::vector<TTableField>& Fields, std::size_t Field, TFieldRole Role)
{
    std::vector<TFieldRole>& roles = Choice.Roles;
    roles.resize(Fields.size(), TFieldRole::Unused);
    if (roles[Field] == TFieldRole::Group)
        Choice.Groups.clear();
    roles[Field] = Role;
    if (Role == TFieldRole::Group)
    {
        std::replace(roles.begin(), roles.end(), TFieldRole::Group, TFieldRole::Unused);
        roles[Field] = Role;
        const std::vector<std::string>& groups = Fields[Field].Groups;
        Choice.Groups.assign(groups.begin(),
                             groups.begin() + std::min(std::ssize(groups), std::ptrdiff_t(ColumnCount)));
    }
    // With a group field, one value field: the one just chosen, or the first.
    if (std::find(roles.begin(), roles.end(), TFieldRole::Group) == roles.end())
        return;
    const auto kept = Role == TFieldRole::Value ? roles.begin() + std::ptrdiff_t(Field)
                                                : std::find(roles.begin(), roles.end(), TFieldRole::Value);
    for (auto role = roles.begin(); role != roles.end(); ++role)
        if (*role == TFieldRole::Value && role != kept)
            *role = TFieldRole::Unused;
}

void TickGroup(TTableChoice& Choice, const std::string& Group, bool On)
{
    std::vector<std::string>& groups = Choice.Groups;
    const auto at = std::find(groups.begin(), groups.end(), Group);
    if (On && at == groups.end() && groups.size() < std::size_t(ColumnCount))
        groups.push_back(Group);
    else if (!On && at != groups.end())
        groups.erase(at);
}

void TTable::Read(const std::vector<std::string>& Lines)
{
    std::vector<TTableField> fields = TableFields(Lines);
    const bool same = std::equal(fields.begin(), fields.end(), Fields.begin(), Fields.end(),
                                 [](const TTableField& A, const TTableField& B) { return A.Name == B.Name; });
    Fields = std::move(fields);
    if (!same)
        Choice = PresetChoice(Fields);
}

std::vector<std::string> TTable::OfferedGroups() const
{
    const auto group = std::find(Choice.Roles.begin(), Choice.Roles.end(), TFieldRole::Group);
    return group == Choice.Roles.end() ? std::vector<std::string>{}
                                       : Fields[std::size_t(group - Choice.Roles.begin())].Groups;
}

void ClearColumns(TColumns& Columns, TSampleGrid& Grid)
{
    for (int col = 1; col <= ColumnCount; ++col)
    {
        EmptyGridColumn(col, Grid);
        Columns[col].ValidRows = 0;
        Columns[col].DistinctCount = 0;
    }
}

} // namespace Core
