/*
 * Turns what a document shows into a TShared and back again. SharedOf takes the view from the
 * document and the field choices from the table; OpenShared reads the table afresh from the text
 * and applies both. Chosen groups travel as positions in OfferedGroups, so both directions rely on
 * that list having the same order for the same text and roles. ShowsShared runs OpenShared on a
 * scratch document and compares the result with the real one.
 */
#include "document/ShareLink.h"

#include "core/samples/SampleText.h"

#include <algorithm>
#include <memory>

using namespace Core;

TShared SharedOf(const TDocument& Document, const std::string& Text, const TTable& Table, int StartCol,
                 bool SkipMissing, TSharedScreen Screen)
{
    TShared shared{.Text = Text,
                   .StartCol = StartCol,
                   .SkipMissing = SkipMissing,
                   .Method = Document.Method(),
                   .Horizontal = Document.Horizontal(),
                   .FenceWhiskers = Document.FenceWhiskers(),
                   .Captions = Document.Captions(),
                   .Screen = Screen};
    if (!Table.Fields.empty())
    {
        shared.Roles = Table.Choice.Roles;
        const std::vector<std::string> offered = Table.OfferedGroups();
        // Stores each group's position: with A, B and C offered, a chosen C becomes 2. A group no
        // longer offered becomes offered.size(), which OpenShared rejects as damaged.
        for (const std::string& group : Table.Choice.Groups)
            shared.Groups.push_back(std::size_t(std::find(offered.begin(), offered.end(), group) - offered.begin()));
    }
    if (Screen == TSharedScreen::WorkedExample)
    {
        shared.WorkedCol = Document.WorkedCol();
        shared.WorkedMethod = Document.WorkedMethod();
    }
    return shared;
}

void OpenShared(const TShared& Shared, TDocument& Document, TTable& Table, TSampleGrid& Grid)
{
    const std::vector<std::string> lines = SplitLines(Shared.Text);
    TTable table;
    table.Read(lines);
    // Roles must be empty exactly when the text has no fields, and otherwise number one per field:
    // 2 roles for 3 fields is a damaged link.
    if (table.Fields.empty() != Shared.Roles.empty() ||
        (!Shared.Roles.empty() && Shared.Roles.size() != table.Fields.size()))
        throw TShareError(TShareFault::Damaged);
    if (!table.Fields.empty())
    {
        table.Choice.Roles = Shared.Roles;
        const std::vector<std::string> offered = table.OfferedGroups();
        table.Choice.Groups.clear();
        for (const std::size_t group : Shared.Groups)
        {
            // Refuses a position past the offered groups, more than ColumnCount groups, and a
            // group chosen twice.
            if (group >= offered.size() || table.Choice.Groups.size() == std::size_t(ColumnCount) ||
                std::find(table.Choice.Groups.begin(), table.Choice.Groups.end(), offered[group]) !=
                    table.Choice.Groups.end())
                throw TShareError(TShareFault::Damaged);
            table.Choice.Groups.push_back(offered[group]);
        }
    }
    // Up to here only the local table was changed, so a throw above leaves the caller's objects as
    // they were.
    Table = std::move(table);
    Document.Clear(Grid);
    Document.SetMethod(Shared.Method);
    // Turn and ToggleWhiskers take no target value, so each is called only when the document
    // differs from the link.
    if (Document.Horizontal() != Shared.Horizontal)
        Document.Turn();
    if (Document.FenceWhiskers() != Shared.FenceWhiskers)
        Document.ToggleWhiskers();
    Document.SetCaptions(Shared.Captions);
    if (Shared.Screen == TSharedScreen::WorkedExample)
        Document.ChooseWorkedExample(Shared.WorkedCol, Shared.WorkedMethod);
    Document.ImportEntry(lines, Table, Shared.StartCol, Shared.SkipMissing, Grid);
}

bool ShowsShared(const TDocument& Document, const TShared& Shared)
{
    const auto opened = std::make_unique<TDocument>(); // 74 KiB of columns
    TTable table;
    TNullGrid grid;
    OpenShared(Shared, *opened, table, grid);
    if (opened->Names() != Document.Names())
        return false;
    for (int col = 1; col <= ColumnCount; ++col)
    {
        const TSampleColumn &a = opened->Columns()[col], &b = Document.Columns()[col];
        if (a.DistinctCount != b.DistinctCount)
            return false;
        // Equal DistinctCounts, checked just before, let one bound serve both columns.
        for (int entry = 1; entry <= a.DistinctCount; ++entry)
            if (a.Entries[entry].Count != b.Entries[entry].Count ||
                TDecimal(a.Entries[entry].Exact) != TDecimal(b.Entries[entry].Exact))
                return false;
    }
    return true;
}
