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
    const char* RowNames;
    const char* Ended;   // column, line, field, numbers left out
    const char* Skipped; // column, fields, first line, first field
    const char* Extra;   // line, fields
    const char* ReadOn;
};

const TByLanguage<TNoticeWords> Words{{
    {"空欄", "「%1」", "各行の最初の欄は行の名前なので読んでいません。",
     "%1列目は %2 行目の%3で終わり、その下の数値 %4 個は読んでいません。",
     "%1列目: 数値でない欄 %2 個を飛ばしました (最初は %3 行目の%4)。",
     "%1 行目などの、読む列の外の欄 %2 個は読んでいません。",
     "続きも読むには「数値でない欄を飛ばして読む」を選んで取り込み直してください。"},
    {"an empty field", "\"%1\"", "The first field of each line names the row and was not read.",
     // Said so that any count reads right, one included.
     "Column %1 ended at %3 on line %2; numbers below it not read: %4.",
     "Column %1: fields skipped as not numbers: %2 (the first: %4 on line %3).",
     "Fields beyond the columns read, not read: %2 (the first on line %1).",
     "To read on, check \"Skip fields that are not numbers\" and import again."},
}};

} // namespace

std::string ImportNoticeText(const TImportReport& Report, TLanguage Language)
{
    const TNoticeWords& words = Words[LanguageIndex(Language)];
    const auto quoted = [&](const std::string& Text) {
        return Text.empty() ? std::string(words.Empty) : Fill(words.Quoted, {Text});
    };
    std::string notice;
    const auto add = [&](const std::string& Line) { notice += (notice.empty() ? "" : "\n") + Line; };
    bool ended = false;
    if (Report.RowNames)
        add(words.RowNames);
    for (int col = Report.First; col <= Report.Last; ++col)
    {
        const TColumnReading& r = Report.Columns[col];
        if (r.EndLine)
        {
            ended = true;
            add(Fill(words.Ended,
                     {std::to_string(col), std::to_string(r.EndLine), quoted(r.EndText), std::to_string(r.LeftOut)}));
        }
        if (r.Skipped)
            add(Fill(words.Skipped, {std::to_string(col), std::to_string(r.Skipped), std::to_string(r.FirstSkippedLine),
                                     quoted(r.FirstSkippedText)}));
    }
    if (Report.ExtraFields)
        add(Fill(words.Extra, {std::to_string(Report.ExtraLine), std::to_string(Report.ExtraFields)}));
    if (ended)
        add(words.ReadOn);
    return notice;
}
