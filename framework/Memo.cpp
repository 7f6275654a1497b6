/*
 * Lets both memo classes ignore a paste that carries no formats, and sets the help text's line
 * height.
 */
#include "framework/Memo.h"

#include <QMimeData>
#include <QTextBlockFormat>
#include <QTextCursor>

bool HasPasteData(const QMimeData* Source) { return Source && !Source->formats().isEmpty(); }

void TMemo::insertFromMimeData(const QMimeData* Source)
{
    if (HasPasteData(Source))
        QPlainTextEdit::insertFromMimeData(Source);
}

void THelpMemo::FitLinesToFont()
{
    QTextBlockFormat format;
    // Needs a font sized in pixels, as pixelSize() is -1 for one set in points. Only blocks
    // already in the document are certain to get the height, so call this after setting the text.
    format.setLineHeight(font().pixelSize(), QTextBlockFormat::FixedHeight);
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(format);
    document()->clearUndoRedoStacks(); // the format is not an edit of the user's
}

void THelpMemo::insertFromMimeData(const QMimeData* Source)
{
    if (HasPasteData(Source))
        QTextEdit::insertFromMimeData(Source);
}
