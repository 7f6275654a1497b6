/*
 * Puts the box plot figure into words, as table rows and one line to announce. FigureText walks
 * the columns once, skips those without a box, and fills the table and the announcement together
 * from the same summary. The caption comes after the loop, since it gives the number of rows;
 * without a box it says 0 and is the whole announcement.
 */
#include "reports/FigureText.h"

#include "core/numbers/Decimal.h"
#include "core/stats/Summary.h"
#include "reports/ReportText.h"

#include <span>

using namespace Core;

namespace
{

struct TWords
{
    const char* Caption; // %1 the method, %2 the boxes
    // In the order of the cells FigureText puts into a row; the two must change together.
    const char* Headings[9];
    const char* Column;    // %1 the column's number
    const char* None;      // no outliers
    const char* Times;     // %1 a value, %2 how often it is there
    const char* Announced; // %1 the column, %2 the median, %3 Q1, %4 Q3
};

constexpr TByLanguage<TWords> Words = {{
    {"方式%1 の箱ひげ図: 箱 %2 個",
     {"列", "N", "平均", "下のひげの端", "第1四分位", "中央値", "第3四分位", "上のひげの端", "外れ値"},
     "%1列目",
     "なし",
     "%1 (%2 個)",
     "%1 中央値 %2、第1四分位 %3、第3四分位 %4"},
    {"Box plots by method %1: %2 boxes",
     {"Column", "N", "Mean", "Lower whisker end", "First quartile", "Median", "Third quartile", "Upper whisker end",
      "Outliers"},
     "Column %1",
     "none",
     "%1 (%2 times)",
     "%1 median %2, first quartile %3, third quartile %4"},
}};

// The outliers Entries as the figure marks them, each value with how often.
std::string OutlierText(std::span<const TSampleEntry> Entries, const TWords& Words)
{
    std::string text;
    for (const TSampleEntry& entry : Entries)
    {
        const std::string value = FigureNumber(entry.Exact);
        // An entry stands for a run of equal values, from FirstRank to LastRank: ranks 3 to 5 give
        // a count of 3, written as "7 (3 times)" for the value 7.
        const std::int32_t count = entry.LastRank - entry.FirstRank + 1;
        text += (text.empty() ? "" : ", ") + (count > 1 ? Fill(Words.Times, {value, std::to_string(count)}) : value);
    }
    return text;
}

} // namespace

TFigureText FigureText(const TColumns& Columns, const TColumnNames& Names, std::uint8_t Method, bool FenceWhiskers,
                       TLanguage Language)
{
    const TWords& words = Words[LanguageIndex(Language)];
    TFigureText text;
    text.Headings.assign(std::begin(words.Headings), std::end(words.Headings));
    std::string announced;
    for (int col = 1; col <= ColumnCount; ++col)
    {
        const TSampleColumn& c = Columns[col];
        if (!HasBox(c))
            continue;
        const auto& s = c.Summary;
        const std::string name = Fill(words.Column, {std::to_string(col)}) + ColumnName(Names[col], Language);
        // The comma between the two lists is needed only when both have entries.
        const std::string outliers = OutlierText(LowOutliers(c), words) +
                                     (LowOutliers(c).empty() || HighOutliers(c).empty() ? "" : ", ") +
                                     OutlierText(HighOutliers(c), words);
        // Without FenceWhiskers the whiskers reach the least and greatest values, so the last cell
        // reads "none" even when values lie beyond the fences.
        text.Rows.push_back({name, std::to_string(c.Total), FigureNumber(c.Sum, c.Total),
                             FigureNumber(s[FenceWhiskers ? spLowWhisker : spMin].Exact), FigureNumber(s[spQ1].Exact),
                             FigureNumber(s[spMedian].Exact), FigureNumber(s[spQ3].Exact),
                             FigureNumber(s[FenceWhiskers ? spHighWhisker : spMax].Exact),
                             FenceWhiskers && !outliers.empty() ? outliers : words.None});
        // Semicolons part the boxes, as commas already stand within one.
        announced += (announced.empty() ? "" : "; ") +
                     Fill(words.Announced, {name, FigureNumber(s[spMedian].Exact), FigureNumber(s[spQ1].Exact),
                                            FigureNumber(s[spQ3].Exact)});
    }
    text.Caption = Fill(words.Caption, {std::to_string(Method), std::to_string(text.Rows.size())});
    text.Announcement = text.Caption + (announced.empty() ? "" : ": " + announced);
    return text;
}
