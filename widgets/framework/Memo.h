#pragma once

#include <QPlainTextEdit>
#include <QTextEdit>

#include <functional>

// The local file that dragged data names, or an empty string. The window
// opens such a file; the data entry memo leaves the drop to the window
// instead of inserting the file's name.
QString DroppedFile(const QMimeData* Source);

// The memos paste only data that has a format: Qt 6.4 reads the first
// format of pasted data without checking that there is one, so Ctrl+V or a
// middle click with an empty clipboard or selection crashed the program.

// The data entry memo.
class TMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

    // How a spreadsheet's pasted cells are written in the memo: their text
    // (tab-separated) in, the memo's text out.
    std::function<QString(const QString&)> TableText;

protected:
    bool canInsertFromMimeData(const QMimeData* Source) const override;
    void insertFromMimeData(const QMimeData* Source) override;
};

// A help screen. Its lines are as tall as its font's pixel size, the
// metrics its text was laid out for (a plain-text edit cannot set that).
class THelpMemo : public QTextEdit
{
    Q_OBJECT

public:
    using QTextEdit::QTextEdit;

    // Call after the font and the text are set.
    void FitLinesToFont();

protected:
    void insertFromMimeData(const QMimeData* Source) override;
};
