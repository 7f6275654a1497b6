#include "samples/ImportFile.h"

#include "samples/CutField.h"
#include "samples/Import.h"
#include "samples/SampleText.h"

#include <unistd.h>

#include <vector>

namespace Core
{

namespace
{

// The fields of a line as the import cuts them, a trailing separator adding
// no empty field.
std::vector<std::string> Fields(std::string Line)
{
    std::vector<std::string> fields;
    std::string field;
    while (!Line.empty())
    {
        CutField(Line, field);
        fields.push_back(field);
    }
    if (!fields.empty() && fields.back().empty())
        fields.pop_back();
    return fields;
}

// The names in a header line (UTF-8, so that a name keeps characters that
// Shift_JIS lacks), from column StartCol on.
TColumnNames ColumnNames(const std::string& Line, int StartCol)
{
    TColumnNames names;
    const std::vector<std::string> fields = Fields(Line);
    for (int k = 0; k < int(fields.size()) && StartCol + k <= ColumnCount; ++k)
    {
        std::string name = fields[k];
        // Spreadsheets quote the names they export.
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = name.substr(1, name.size() - 2);
        names[StartCol + k] = name;
    }
    return names;
}

// A column of the span that got no number although the first line gave it
// text, or 0.
int NamedLookingColumn(const TColumns& Columns, const std::string& FirstLine, int StartCol)
{
    const std::vector<std::string> fields = Fields(FirstLine);
    for (int k = 0; k < int(fields.size()) && StartCol + k <= ColumnCount; ++k)
        if (Columns[StartCol + k].ValidRows == 0 && !fields[k].empty())
            return StartCol + k;
    return 0;
}

} // namespace

TImportedFile ImportSampleFile(const std::string& FileName, int StartCol, bool Header, TColumns& Columns)
{
    std::vector<std::string> text =
        FileName == "-" ? ReadSampleText(STDIN_FILENO, "-", true) : ReadSampleFile(FileName, true);
    TImportedFile imported;
    if (Header && !text.empty())
    {
        imported.Names = ColumnNames(text.front(), StartCol);
        text.erase(text.begin());
    }
    const std::vector<std::string> lines = ToShiftJisLines(text);
    TNullGrid grid;
    LoadColumns(Columns, lines, StartCol, grid);
    if (!Header && !lines.empty())
        imported.NamedLookingColumn = NamedLookingColumn(Columns, lines.front(), StartCol);
    return imported;
}

} // namespace Core
