#include "widgets/framework/Memo.h"

#include <QMimeData>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QUrl>

namespace
{

bool HasPasteData(const QMimeData* Source) { return Source && !Source->formats().isEmpty(); }

} // namespace

QString DroppedFile(const QMimeData* Source)
{
    const QList<QUrl> urls = Source ? Source->urls() : QList<QUrl>();
    return urls.size() == 1 && urls[0].isLocalFile() ? urls[0].toLocalFile() : QString();
}

bool TMemo::canInsertFromMimeData(const QMimeData* Source) const
{
    return DroppedFile(Source).isEmpty() && QPlainTextEdit::canInsertFromMimeData(Source);
}

void TMemo::insertFromMimeData(const QMimeData* Source)
{
    if (!HasPasteData(Source))
        return;
    // Spreadsheets put their cells on the clipboard as tab-separated text
    // and as an HTML table; a paste of other text is as typed.
    if (TableText && Source->hasHtml() && Source->html().contains(QLatin1String("<table"), Qt::CaseInsensitive) &&
        Source->text().contains(QLatin1Char('\t')))
        insertPlainText(TableText(Source->text()));
    else
        QPlainTextEdit::insertFromMimeData(Source);
}

void THelpMemo::FitLinesToFont()
{
    QTextBlockFormat format;
    format.setLineHeight(font().pixelSize(), QTextBlockFormat::FixedHeight);
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(format);
    // The format is not an edit of the user's.
    document()->clearUndoRedoStacks();
    document()->setModified(false);
}

void THelpMemo::insertFromMimeData(const QMimeData* Source)
{
    if (HasPasteData(Source))
        QTextEdit::insertFromMimeData(Source);
}
