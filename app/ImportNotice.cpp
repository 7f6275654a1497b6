/*
 * Turns an import's report into the notice text, one line per finding: row names first, then each
 * column in turn, then fields outside the columns, and last the advice on importing again. A
 * report with no findings gives an empty string.
 */
#include "app/ImportNotice.h"

#include <QCoreApplication>
#include <QStringList>

namespace
{

// The notice's texts, translated in their own context.
struct TText
{
    Q_DECLARE_TR_FUNCTIONS(ImportNotice)
};

// A field as the notice quotes it.
QString Quoted(const std::string& Text)
{
    // Empty quotation marks would tell the reader nothing, so an empty field is given in words.
    return Text.empty() ? TText::tr("空欄") : TText::tr("「%1」").arg(QString::fromStdString(Text));
}

} // namespace

QString ImportNotice(const Core::TImportReport& Report)
{
    QStringList lines;
    bool ended = false;
    if (Report.RowNames)
        lines << TText::tr("各行の最初の欄は行の名前なので読んでいません。");
    // Both ends count: First 2 and Last 3 report columns 2 and 3, with up to two lines each.
    for (int col = Report.First; col <= Report.Last; ++col)
    {
        const Core::TColumnReading& r = Report.Columns[col];
        if (r.EndLine)
        {
            ended = true;
            lines << TText::tr("%1列目は %2 行目の%3で終わり、その下の数値 %4 個は読んでいません。")
                         .arg(col)
                         .arg(r.EndLine)
                         .arg(Quoted(r.EndText))
                         .arg(r.LeftOut);
        }
        if (r.Skipped)
            lines << TText::tr("%1列目: 数値でない欄 %2 個を飛ばしました (最初は %3 行目の%4)。")
                         .arg(col)
                         .arg(r.Skipped)
                         .arg(r.FirstSkippedLine)
                         .arg(Quoted(r.FirstSkippedText));
    }
    if (Report.ExtraFields)
        lines << TText::tr("%1 行目などの、読む列の外の欄 %2 個は読んでいません。")
                     .arg(Report.ExtraLine)
                     .arg(Report.ExtraFields);
    // Added once, however many columns ended early; skipped fields alone don't bring it.
    if (ended)
        lines << TText::tr("続きも読むには「数値でない欄を飛ばして読む」を選んで取り込み直してください。");
    return lines.join(QLatin1Char('\n'));
}
