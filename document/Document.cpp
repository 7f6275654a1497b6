#include "document/Document.h"

#include "core/errors/Errors.h"
#include "core/stats/Summary.h"
#include "figure/render/BoxPlot.h"

using namespace Core;

bool TDocument::HasBox(int Col) const { return Col >= 1 && Col <= ColumnCount && Core::HasBox(Samples[Col]); }

template <class TLoad>
void TDocument::Read(TLoad Load)
{
    Imported = {}; // until this import tells otherwise
    try
    {
        Imported = Load();
    }
    catch (...)
    {
        CalcAllSummaries(Samples, CurrentMethod);
        throw;
    }
    for (int col = Imported.First; col <= Imported.Last; ++col)
        ColumnNames[col] = Imported.Names[col];
    CalcAllSummaries(Samples, CurrentMethod);
}

void TDocument::Import(const std::vector<std::string>& Lines, const TImportOptions& Options, TSampleGrid& Grid)
{
    Read([&] { return LoadColumns(Samples, Lines, Options, Grid); });
}

void TDocument::ImportGroups(const std::vector<std::string>& Lines, const TGroupOptions& Options, TSampleGrid& Grid)
{
    Read([&] { return LoadGroups(Samples, Lines, Options, Grid); });
}

void TDocument::ImportTable(const std::vector<std::string>& Lines, const TTableChoice& Choice, TSampleGrid& Grid)
{
    if (FaultOf(Choice) != TChoiceFault::None)
        throw TRangeError();
    std::vector<int> values;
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
    ExampleMethod = Method;
}

TWorkedExample TDocument::WorkedExample() const { return WorkExample(Samples, ExampleCol, ExampleMethod); }

void TDocument::DrawHandoutFigure(TMyImage2& Plot) const
{
    DrawWorkedExampleFigure(Plot, Samples, ColumnNames, ExampleMethod, IsHorizontal, ToFences, ExampleCol);
}

std::vector<TComparisonLine> TDocument::Comparison(TLanguage Language) const
{
    return ComparisonLines(Samples, CurrentMethod, Language);
}
