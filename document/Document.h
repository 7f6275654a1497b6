#pragma once

#include "core/samples/Import.h"
#include "core/stats/Methods.h"
#include "core/stats/WorkedExample.h"
#include "core/text/Language.h"
#include "figure/plot/MyImageU.h"
#include "reports/ComparisonText.h"
#include "reports/FigureText.h"

#include <cstdint>
#include <string>
#include <vector>

// What the user works on: the columns and their names, the method, how the
// figure is drawn, the last import and the worked example chosen, with the
// commands that change them. The window, the page, quartaplot-cli and the
// fuzz harness run these commands and show what the document holds; each
// keeps only its own surface, grid and screens.
class TDocument
{
public:
    const Core::TColumns& Columns() const { return Samples; }
    // The columns' names from the header lines imported.
    const Core::TColumnNames& Names() const { return ColumnNames; }
    std::uint8_t Method() const { return CurrentMethod; }
    bool Horizontal() const { return IsHorizontal; }
    bool FenceWhiskers() const { return ToFences; }
    // The columns' names and the method written on the figure.
    bool Captions() const { return WithCaptions; }
    // What the notice under the grid tells: the last import's report, empty
    // while an import is under way or after one that failed.
    const Core::TImportReport& LastImport() const { return Imported; }
    // Whether column Col (1 to ColumnCount) has a box, and so a worked
    // example.
    bool HasBox(int Col) const;

    // Lines into the columns from Options.StartCol on, the columns before it
    // kept, and the summaries by the method in use. An import that stops
    // leaves its span's columns holding the rows read so far, with the
    // names the import gave them: those are summarised too, so that the
    // next drawing shows what the columns hold, and the error goes on to
    // the caller. One that stops before it reads changes nothing.
    void Import(const std::vector<std::string>& Lines, const Core::TImportOptions& Options, Core::TSampleGrid& Grid);
    // A column per group of one table, named by the group, as Import reads.
    void ImportGroups(const std::vector<std::string>& Lines, const Core::TGroupOptions& Options,
                      Core::TSampleGrid& Grid);
    // The fields of a table chosen (TableFields): the value fields into
    // the columns from the first on, or a column per group. A choice with a
    // fault is a range error.
    void ImportTable(const std::vector<std::string>& Lines, const Core::TTableChoice& Choice, Core::TSampleGrid& Grid);
    // The data entry panel's import: Table's fields as chosen when it has
    // any (read of Lines), else Lines from StartCol on; SkipMissing either
    // way.
    void ImportEntry(const std::vector<std::string>& Lines, const Core::TTable& Table, int StartCol, bool SkipMissing,
                     Core::TSampleGrid& Grid);
    // No data, no names, no notice. The figure is then an empty surface.
    void Clear(Core::TSampleGrid& Grid);
    // The method of the summaries; the worked example chosen turns to it.
    void SetMethod(std::uint8_t Method);
    // Vertical boxes become horizontal and back.
    void Turn() { IsHorizontal = !IsHorizontal; }
    // Whiskers to the fences (outliers marked) or to the extremes.
    void ToggleWhiskers() { ToFences = !ToFences; }
    void SetCaptions(bool On) { WithCaptions = On; }

    // The figure of the columns as the window shows it, on Plot.
    void Draw(TMyImage2& Plot) const;

    // The worked example of column Col by Method, until another is chosen or
    // the method changes.
    void ChooseWorkedExample(int Col, std::uint8_t Method);
    int WorkedCol() const { return ExampleCol; }
    std::uint8_t WorkedMethod() const { return ExampleMethod; }
    // The chosen example's steps; its column must have a box.
    Core::TWorkedExample WorkedExample() const;
    // The figure printed with the worked example (a handout): the columns by
    // the example's method, captioned, its column marked.
    void DrawHandoutFigure(TMyImage2& Plot) const;
    // The six methods side by side for every column that has a box.
    std::vector<TComparisonLine> Comparison(Core::TLanguage Language) const;
    // The figure in words, for a screen reader (FigureText).
    TFigureText FigureText(Core::TLanguage Language) const;

private:
    // Runs Load, an import into Samples through a grid that names the
    // columns as their reading starts, as Import says.
    template <class TLoad>
    void Read(TLoad Load, Core::TSampleGrid& Grid);

    Core::TColumns Samples{};
    Core::TColumnNames ColumnNames{};
    std::uint8_t CurrentMethod = Core::StartMethod;
    bool IsHorizontal = false;
    bool ToFences = true;
    bool WithCaptions = false;
    Core::TImportReport Imported;
    int ExampleCol = 1;
    std::uint8_t ExampleMethod = Core::StartMethod;
};
