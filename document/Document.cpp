/*
 * Holds one document's columns, names and view settings, and sends its imports down one path.
 * ImportEntry passes a table to ImportTable and other text to Import; ImportTable turns the roles
 * chosen into a call of Import or ImportGroups; these two hand their loader to Read, which runs it
 * and recalculates the summaries whether it returns or throws. Drawing and the texts only read
 * this state, with either the method in use or the worked example's own.
 */
#include "document/Document.h"

#include "core/errors/Errors.h"
#include "core/stats/Summary.h"
#include "figure/render/BoxPlot.h"

using namespace Core;

// The range test comes first, so that a Col outside 1 to ColumnCount gives false and is never used
// as an index.
bool TDocument::HasBox(int Col) const { return Col >= 1 && Col <= ColumnCount && Core::HasBox(Samples[Col]); }

namespace
{

// The grid of an import into the document: the names are the document's
// as the reading starts, the cells the caller's grid's.
class TNamingGrid : public TSampleGrid
{
public:
    // Keeps references only, so it must not outlive the names or the caller's grid; Read makes it
    // for the length of one import.
    TNamingGrid(TColumnNames& Names, TSampleGrid& Grid) : Names(Names), Grid(Grid) {}
    void SetCell(int Col, int Row, const std::string& Text) override { Grid.SetCell(Col, Row, Text); }
    void SetName(int Col, const std::optional<std::string>& Name) override { Names[Col] = Name; }

private:
    TColumnNames& Names;
    TSampleGrid& Grid;
};

} // namespace

template <class TLoad>
void TDocument::Read(TLoad Load, TSampleGrid& Grid)
{
    Imported = {}; // until this import tells otherwise
    TNamingGrid grid(ColumnNames, Grid);
    try
    {
        Imported = Load(grid);
    }
    catch (...)
    {
        CalcAllSummaries(Samples, CurrentMethod);
        throw;
    }
    CalcAllSummaries(Samples, CurrentMethod);
}

void TDocument::Import(const std::vector<std::string>& Lines, const TImportOptions& Options, TSampleGrid& Grid)
{
    Read([&](TSampleGrid& Names) { return LoadColumns(Samples, Lines, Options, Names); }, Grid);
}

void TDocument::ImportGroups(const std::vector<std::string>& Lines, const TGroupOptions& Options, TSampleGrid& Grid)
{
    Read([&](TSampleGrid& Names) { return LoadGroups(Samples, Lines, Options, Names); }, Grid);
}

void TDocument::ImportTable(const std::vector<std::string>& Lines, const TTableChoice& Choice, TSampleGrid& Grid)
{
    // Checked before a column is touched. values.front() below relies on a choice that passes
    // having a Value field.
    if (FaultOf(Choice) != TChoiceFault::None)
        throw TRangeError();
    std::vector<int> values;
    // -1 stands for no group, since field 0 can itself be the group. Roles of Group, Unused,
    // Value, Value give group 0 and values {2, 3}.
    int group = -1;
    for (std::size_t field = 0; field < Choice.Roles.size(); ++field)
        if (Choice.Roles[field] == TFieldRole::Value)
            values.push_back(int(field));
        else if (Choice.Roles[field] == TFieldRole::Group)
            group = int(field);
    if (group >= 0)
        ImportGroups(Lines,
                     {.ValueField = values.front(),
                      .GroupField = group,
                      .Groups = Choice.Groups,
                      .Header = true,
                      .SkipMissing = Choice.SkipMissing},
                     Grid);
    else
        Import(Lines, {.Header = true, .SkipMissing = Choice.SkipMissing, .Fields = values}, Grid);
}

void TDocument::ImportEntry(const std::vector<std::string>& Lines, const TTable& Table, int StartCol, bool SkipMissing,
                            TSampleGrid& Grid)
{
    if (Table.Fields.empty())
        return Import(Lines, {.StartCol = StartCol, .SkipMissing = SkipMissing}, Grid);
    // A copy, because Table is const and the caller's SkipMissing replaces the one in its choice.
    TTableChoice choice = Table.Choice;
    choice.SkipMissing = SkipMissing;
    ImportTable(Lines, choice, Grid);
}

void TDocument::Clear(TSampleGrid& Grid)
{
    ClearColumns(Samples, Grid);
    ColumnNames = {};
    Imported = {};
}

void TDocument::SetMethod(std::uint8_t Method)
{
    CurrentMethod = ExampleMethod = Method;
    CalcAllSummaries(Samples, CurrentMethod);
}

void TDocument::Draw(TMyImage2& Plot) const
{
    DrawAll(Plot, Samples, IsHorizontal, ToFences);
    if (WithCaptions)
        DrawCaptions(Plot, Samples, ColumnNames, CurrentMethod, IsHorizontal);
}

void TDocument::ChooseWorkedExample(int Col, std::uint8_t Method)
{
    ExampleCol = Col;
    // CurrentMethod stays as it is, so the example can differ from the figure's method until
    // SetMethod makes the two equal again.
    ExampleMethod = Method;
}

TWorkedExample TDocument::WorkedExample() const { return WorkExample(Samples, ExampleCol, ExampleMethod); }

void TDocument::DrawHandoutFigure(TMyImage2& Plot) const
{
    DrawWorkedExampleFigure(Plot, Samples, ColumnNames, ExampleMethod, IsHorizontal, ToFences, ExampleCol);
}

std::vector<TComparisonLine> TDocument::Comparison(TLanguage Language) const
{
    return ComparisonLines(Samples, ColumnNames, CurrentMethod, Language);
}

TFigureText TDocument::FigureText(TLanguage Language) const
{
    // The leading "::" calls the free function; without it the name would find this member.
    return ::FigureText(Samples, ColumnNames, CurrentMethod, ToFences, Language);
}
