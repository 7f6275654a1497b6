/*
 * Writes each comparison line as a text block of its own and keeps the column and method it stands
 * for in the block's user state, so that a click is traced back without parsing the shown text.
 * ShowMethodComparison packs the two numbers and MethodRowAt unpacks them, so the packing must
 * change in both together.
 */
#include "app/MethodComparison.h"

#include "core/stats/Methods.h"
#include "reports/ComparisonText.h"
#include "widgets/framework/Memo.h"

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <vector>

using namespace Core;

void ShowMethodComparison(THelpMemo& Memo, const std::vector<TComparisonLine>& Lines)
{
    Memo.clear();

    QTextCharFormat differenceFormat;
    differenceFormat.setForeground(QColor(192, 0, 0));
    QTextBlockFormat currentFormat;
    currentFormat.setBackground(Qt::white);

    QTextCursor cursor(Memo.document());
    for (std::size_t i = 0; i < Lines.size(); ++i)
    {
        const TComparisonLine& line = Lines[i];
        // A cleared document still has one empty block, which the first line fills.
        if (i > 0)
            cursor.insertBlock(line.Current ? currentFormat : QTextBlockFormat(), QTextCharFormat());
        // A method's row knows its column and method, for a click on it.
        static_assert(MethodCount < 10);
        // Column 2 with method 3 is stored as 23 and split again by / 10 and % 10; -1 marks a line
        // without a method.
        cursor.block().setUserState(line.Method == 0 ? -1 : line.Col * 10 + line.Method);
        const int start = cursor.position();
        cursor.insertText(QString::fromStdString(line.Text), QTextCharFormat());
        // The differences' places in UTF-16, as the document counts.
        const auto position = [&](std::size_t Byte) {
            // Decodes the bytes before the place and counts the result: a three-byte kana moves it
            // on by one.
            return start + int(QString::fromUtf8(line.Text.data(), qsizetype(Byte)).size());
        };
        for (const auto& [at, length] : line.Differences)
        {
            cursor.setPosition(position(at));
            cursor.setPosition(position(at + length), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(differenceFormat);
        }
        // Marking the differences left the cursor inside the line; the next block must start at
        // the end.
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
