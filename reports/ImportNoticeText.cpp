#include "reports/ImportNoticeText.h"

#include "reports/ReportText.h"

using namespace Core;

namespace
{

// The notice's sentences; "%1" … are the values in turn.
struct TNoticeWords
{
    const char* Empty;  // a field that is empty
    const char* Quoted; // a field's text
    const char* Named;  // a column's name, after its number
    const char* RowNames;
    const char* Ended;   // column, line, field, numbers left out
    const char* EndedAt; // column, line, field: the column's last row
    const char* Text;    // column, its name: no number in it
    const char* Skipped; // column, fields, first line, first field
    const char* Extra;   // line, fields
    const char* ReadOn;
    const char* ReadOnCli;
    const char* ChooseCli; // how to choose the fields to read
    const char* Kept;      // columns
    const char* KeptOne;
    const char* And;   // before the last column
    const char* Comma; // between the others
    const char* Column;
};

const TByLanguage<TNoticeWords> Words{{
    {"空欄", "「%1」", "「%1」", "各行の最初の欄は行の名前なので読んでいません。",
     "%1列目は %2 行目の%3で終わり、その下の数値 %4 個は読んでいません。", "%1列目は %2 行目の%3で終わりました。",
     "%1列目%2は文字の欄で、数値ではありません。", "%1列目: 数値でない欄 %2 個を飛ばしました (最初は %3 行目の%4)。",
     "%1 行目などの、読む列の外の欄 %2 個は読んでいません。",
     "続きも読むには「数値でない欄を飛ばして読む」を選んで取り込み直してください。",
     "続きも読むには --skip-missing を付けてください。", "読む欄は --columns で選べます。",
     "%1は前のデータのままです。", "%1は前のデータのままです。", "と", "、", "%1列目"},
    {"an empty field", "\"%1\"", " (%1)", "The first field of each line names the row and was not read.",
     // Said so that any count reads right, one included.
     "Column %1 ended at %3 on line %2; numbers below it not read: %4.", "Column %1 ended at %3 on line %2.",
     "Column %1%2 is text, not numbers.", "Column %1: fields skipped as not numbers: %2 (the first: %4 on line %3).",
     "Fields beyond the columns read, not read: %2 (the first on line %1).",
     "To read on, check \"Skip fields that are not numbers\" and import again.", "To read on, give --skip-missing.",
     "--columns chooses the fields to read.", "Columns %1 still hold earlier data.",
     "Column %1 still holds earlier data.", " and ", ", ", "%1"},
}};

} // namespace

std::string ImportNoticeText(const TImportReport& Report, const TColumns& Columns, TLanguage Language, TNoticeFace Face)
{
    const bool cli = Face == TNoticeFace::Cli;
    const TNoticeWords& words = Words[LanguageIndex(Language)];
    const auto quoted = [&](const std::string& Text) {
        return Text.empty() ? std::string(words.Empty) : Fill(words.Quoted, {Text});
    };
    std::string notice;
    const auto add = [&](const std::string& Line) { notice += (notice.empty() ? "" : "\n") + Line; };
    bool leftOut = false;
    if (Report.RowNames)
        add(words.RowNames);
    for (int col = Report.First; col <= Report.Last; ++col)
    {
        const TColumnReading& r = Report.Columns[col];
        const std::string number = std::to_string(col), line = std::to_string(r.EndLine);
        if (r.LeftOut)
        {
            leftOut = true;
            add(Fill(words.Ended, {number, line, quoted(r.EndText), std::to_string(r.LeftOut)}));
        }
        else if (r.EndLine && r.Numbers == 0)
            add(Fill(words.Text, {number, Report.Names[col] ? Fill(words.Named, {*Report.Names[col]}) : ""}));
        else if (r.EndLine)
            add(Fill(words.EndedAt, {number, line, quoted(r.EndText)}));
        if (r.Skipped)
            add(Fill(words.Skipped, {number, std::to_string(r.Skipped), std::to_string(r.FirstSkippedLine),
                                     quoted(r.FirstSkippedText)}));
    }
    if (Report.ExtraFields)
        add(Fill(words.Extra, {std::to_string(Report.ExtraLine), std::to_string(Report.ExtraFields)}));
    if (Report.ExtraFields && cli)
        add(words.ChooseCli);
    if (leftOut)
        add(cli ? words.ReadOnCli : words.ReadOn);
    // The columns beside the import's that hold what an earlier one read.
    std::vector<std::string> kept;
    for (int col = 1; col <= ColumnCount && Report.First <= Report.Last; ++col)
        if ((col < Report.First || col > Report.Last) && Columns[col].ValidRows > 0)
            kept.push_back(Fill(words.Column, {std::to_string(col)}));
    std::string listed;
    for (std::size_t at = 0; at < kept.size(); ++at)
        listed += (at == 0 ? "" : at + 1 == kept.size() ? words.And : words.Comma) + kept[at];
    if (!kept.empty())
        add(Fill(kept.size() == 1 ? words.KeptOne : words.Kept, {listed}));
    return notice;
}
