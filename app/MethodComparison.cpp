#include "app/MethodComparison.h"

#include "core/framework/Arith.h"
#include "core/framework/NumberText.h"
#include "core/framework/TextCodec.h"
#include "core/stats/Summary.h"
#include "widgets/framework/Memo.h"

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace Core;

namespace
{

// From left to right as the figure lays them out.
constexpr TSummaryIndex Points[] = {spLowWhisker, spQ1, spMedian, spQ3, spHighWhisker};
// "Q1" reads as "01" in the Gothic font's bitmaps at this size.
const char* const Captions[] = {
    QT_TRANSLATE_NOOP("MethodComparison", "ひげ下端"), QT_TRANSLATE_NOOP("MethodComparison", "第1四分位数"),
    QT_TRANSLATE_NOOP("MethodComparison", "中央値"), QT_TRANSLATE_NOOP("MethodComparison", "第3四分位数"),
    QT_TRANSLATE_NOOP("MethodComparison", "ひげ上端")};
constexpr int PointCount = 5;

// A line of the screen; the differences are set in their own colour.
struct TLine
{
    QString Text;
    std::vector<std::pair<int, int>> Differences; // start, length
    bool Current = false;
    int Col = 0, Method = 0; // of a method's row
};

// The screen's texts, translated in their own context.
struct TText
{
    Q_DECLARE_TR_FUNCTIONS(MethodComparison)
};

// Columns that the Gothic font gives Text.
int Width(const QString& Text) { return int(DisplayWidth(Text.toStdString())); }

// Appends Text so that it ends at column End, at least one space after what
// the line holds.
void PutEndingAt(QString& Line, const QString& Text, int End)
{
    Line += QString(std::max(1, End - Width(Line) - Width(Text)), QLatin1Char(' ')) + Text;
}

QString Fixed(double Value) { return QString::fromStdString(FigureNumber(Value)); }

// The difference of two numbers as the screen shows them, so that it can be
// checked by reading the two; none where they read the same.
QString Difference(const QString& Value, const QString& First)
{
    if (Value == First)
        return {};
    const double difference = FSub(StrToFloat(Value.toStdString()), StrToFloat(First.toStdString()));
    return QStringLiteral("(%1%2)").arg(QLatin1Char(difference < 0 ? '-' : '+')).arg(Fixed(std::abs(difference)));
}

struct TColumnText
{
    QString Heading;
    TByMethod<std::array<QString, PointCount>> Values;
    TByMethod<std::array<QString, PointCount>> Differences; // from method 1
};

TColumnText ColumnText(const TSampleColumn& Column, int Col)
{
    TColumnText text;
    const QString name = TText::tr("  %1列目　").arg(Col);
    if (Column.DistinctCount == 0)
    {
        text.Heading = name + TText::tr("データなし");
        return text;
    }
    if (!HasBox(Column))
    {
        text.Heading = name + TText::tr("箱なし（異なる値が 4 つ未満）");
        return text;
    }
    TSampleColumn summary{};
    for (std::uint8_t method = 1; method <= MethodCount; ++method)
    {
        summary = Column;
        CalcSummary(summary, method);
        for (int p = 0; p < PointCount; ++p)
            text.Values[method][p] = Fixed(summary.Summary[Points[p]].Value);
    }
    // N, the mean and the extremes are the same under every method.
    text.Heading =
        name + TText::tr("N = %1　平均 %2　最小 %3　最大 %4")
                   .arg(summary.Total)
                   .arg(Fixed(summary.Mean), Fixed(summary.Summary[spMin].Value), Fixed(summary.Summary[spMax].Value));
    for (int method = 2; method <= MethodCount; ++method)
        for (int p = 0; p < PointCount; ++p)
            text.Differences[method][p] = Difference(text.Values[method][p], text.Values[1][p]);
    return text;
}

std::vector<TLine> ComparisonLines(const TColumns& Columns, std::uint8_t Method)
{
    std::vector<TColumnText> columns;
    int valueWidth = 0, differenceWidth = 0;
    for (int col = 1; col <= ColumnCount; ++col)
    {
        columns.push_back(ColumnText(Columns[col], col));
        for (int method = 1; method <= MethodCount; ++method)
            for (int p = 0; p < PointCount; ++p)
            {
                valueWidth = std::max(valueWidth, Width(columns.back().Values[method][p]));
                differenceWidth = std::max(differenceWidth, Width(columns.back().Differences[method][p]));
            }
    }

    // Every cell: a gap, the value, and its difference after one space. A
    // caption wider than the values reaches into the gap before it.
    const auto label = [](bool Current, int Method) {
        return TText::tr("  %1 方式%2").arg(Current ? QChar(u'●') : QChar(u'　')).arg(Method);
    };
    const int labelWidth = Width(label(true, 1));
    const int cellWidth = 3 + valueWidth + (differenceWidth > 0 ? 1 + differenceWidth : 0);
    const auto valueEnd = [&](int p) { return labelWidth + p * cellWidth + 3 + valueWidth; };

    std::vector<TLine> lines;
    const auto add = [&](const QString& Text) { lines.push_back(TLine{Text, {}, false}); };
    add({});
    add(TText::tr("  6方式の比較"));
    add(TText::tr("  ●：選択中の方式　( )：方式1との差　行をクリック：計算の手順"));
    add(TText::tr("  ひげ下端・ひげ上端：外れ値の境界の内側で最も端にある値"));
    for (int col = 1; col <= ColumnCount; ++col)
    {
        const TColumnText& column = columns[col - 1];
        add({});
        add(column.Heading);
        if (column.Values[1][0].isEmpty())
            continue;
        TLine captions;
        for (int p = 0; p < PointCount; ++p)
            PutEndingAt(captions.Text, TText::tr(Captions[p]), valueEnd(p));
        lines.push_back(captions);
        for (int method = 1; method <= MethodCount; ++method)
        {
            TLine row;
            row.Current = method == Method;
            row.Col = col;
            row.Method = method;
            row.Text = label(row.Current, method);
            for (int p = 0; p < PointCount; ++p)
            {
                PutEndingAt(row.Text, column.Values[method][p], valueEnd(p));
                const QString& difference = column.Differences[method][p];
                if (difference.isEmpty())
                    continue;
                row.Text += QLatin1Char(' ');
                row.Differences.emplace_back(row.Text.size(), difference.size());
                row.Text += difference;
            }
            lines.push_back(row);
        }
    }
    add({});
    add(TText::tr("  　　　　　　［閉じる］"));
    return lines;
}

} // namespace

void ShowMethodComparison(THelpMemo& Memo, const TColumns& Columns, std::uint8_t Method)
{
    const std::vector<TLine> lines = ComparisonLines(Columns, Method);
    Memo.clear();

    QTextCharFormat differenceFormat;
    differenceFormat.setForeground(QColor(192, 0, 0));
    QTextBlockFormat currentFormat;
    currentFormat.setBackground(Qt::white);

    QTextCursor cursor(Memo.document());
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        const TLine& line = lines[i];
        if (i > 0)
            cursor.insertBlock(line.Current ? currentFormat : QTextBlockFormat(), QTextCharFormat());
        // A method's row knows its column and method, for a click on it.
        static_assert(MethodCount < 10);
        cursor.block().setUserState(line.Method == 0 ? -1 : line.Col * 10 + line.Method);
        const int start = cursor.position();
        cursor.insertText(line.Text, QTextCharFormat());
        for (const auto& [at, length] : line.Differences)
        {
            cursor.setPosition(start + at);
            cursor.setPosition(start + at + length, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(differenceFormat);
        }
        cursor.movePosition(QTextCursor::End);
    }
    Memo.FitLinesToFont();
}

std::optional<TMethodRow> MethodRowAt(const THelpMemo& Memo, QPoint At)
{
    const int state = Memo.cursorForPosition(At).block().userState();
    if (state < 0)
        return std::nullopt;
    return TMethodRow{state / 10, static_cast<std::uint8_t>(state % 10)};
}
