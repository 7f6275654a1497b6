/*
 * Describes a choice of table fields in one or two lines. A faulty choice yields only the message
 * for its fault; otherwise the fields are sorted by role, and the text says either which columns
 * the value fields go to or, with a group field, which boxes will be drawn and which groups are
 * left out.
 */
#include "reports/TableChoiceText.h"

#include "reports/ErrorText.h"
#include "reports/ReportText.h"

#include <algorithm>

using namespace Core;

namespace
{

// The sentences of one language. Placeholders are numbered, so a translation may reorder them, as
// the Japanese Grouped does; "%C" is left to FillLimits.
struct TChoiceWords
{
    const char* NoValue;
    const char* TooManyValues;
    const char* NoGroups;
    const char* Grouped; // value field, group field, groups, their count
    const char* Columns; // value fields, the last column
    const char* Column;  // the one value field
    const char* Others;  // groups not read
    const char* Separator;
    const char* Unnamed; // field number
};

const TByLanguage<TChoiceWords> Words{{
    {"値の欄を選んでください。", "値の欄は %C つまでです。", "描くグループを選んでください。",
     "「%2」ごとに「%1」の箱を %4 つ描きます: %3", "%1 を 1～%2 列目に取り込みます。", "%1 を 1 列目に取り込みます。",
     "ほかのグループ (%1) は読みません。", "、", "%1 番目の欄"},
    {"Choose a field of values.", "At most %C fields of values are read.", "Tick the groups to draw.",
     "Boxes of %1, one for each %2 (%4): %3", "%1 into columns 1 to %2.", "%1 into column 1.",
     "Other groups not read: %1.", ", ", "field %1"},
}};

} // namespace

std::string TableChoiceText(const std::vector<TTableField>& Fields, const TTableChoice& Choice, TLanguage Language)
{
    const TChoiceWords& words = Words[LanguageIndex(Language)];
    // Must come first: values.front() below relies on a choice with a value field.
    switch (FaultOf(Choice))
    {
    case TChoiceFault::NoValue:
        return words.NoValue;
    case TChoiceFault::TooManyValues:
        return FillLimits(words.TooManyValues);
    case TChoiceFault::NoGroups:
        return words.NoGroups;
    case TChoiceFault::None:
        break;
    }
    const auto name = [&](std::size_t Field) {
        return Fields[Field].Name.empty() ? Fill(words.Unnamed, {std::to_string(Field + 1)}) : Fields[Field].Name;
    };
    const auto list = [&](const std::vector<std::string>& Names) {
        std::string text;
        for (const std::string& item : Names)
            text += (text.empty() ? "" : words.Separator) + item;
        return text;
    };
    std::vector<std::string> values;
    // Fields.size() stands for "no group field". If several have that role, the last one counts.
    std::size_t group = Fields.size();
    for (std::size_t field = 0; field < Choice.Roles.size() && field < Fields.size(); ++field)
        if (Choice.Roles[field] == TFieldRole::Value)
            values.push_back(name(field));
        else if (Choice.Roles[field] == TFieldRole::Group)
            group = field;
    if (group == Fields.size())
        return Fill(values.size() == 1 ? words.Column : words.Columns, {list(values), std::to_string(values.size())});
    std::string text =
        Fill(words.Grouped, {values.front(), name(group), list(Choice.Groups), std::to_string(Choice.Groups.size())});
    std::vector<std::string> others;
    // Keeps the field's own order: of groups a, b, c with a and c chosen, b is listed.
    for (const std::string& listed : Fields[group].Groups)
        if (std::find(Choice.Groups.begin(), Choice.Groups.end(), listed) == Choice.Groups.end())
            others.push_back(listed);
    if (!others.empty())
        text += "\n" + Fill(words.Others, {list(others)});
    return text;
}
