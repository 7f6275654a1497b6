#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QCache>
#include <QHash>
#include <QTextEdit>
#include <QTextLayout>

#include <functional>
#include <vector>

// The local file that dragged data names, or an empty string. The window
// opens such a file; the data entry memo leaves the drop to the window
// instead of inserting the file's name.
QString DroppedFile(const QMimeData* Source);

// The memos paste only data that has a format: Qt 6.4 reads the first
// format of pasted data without checking that there is one, so Ctrl+V or a
// middle click with an empty clipboard or selection crashed the program.

// The data entry memo: plain text, never wrapped, edited as any text field
// is (typing and input methods, selection by keys and mouse, the clipboard
// and the X selection, drops, undo and redo); Tab moves the focus on. It
// holds a text of a million lines as lightly as one of ten: the text is one
// string with the starts of its lines, and only the lines in view are laid
// out, a long line in pieces. (Qt's text document makes objects of every
// line: a file of 1 MiB of line breaks took seconds and 200 MB.) Line
// breaks and no-break spaces come in as the import reads them: "\n" for
// CR LF, CR and the Unicode separators, a space for U+00A0.
class TMemo : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit TMemo(QWidget* Parent = nullptr);

    // How a spreadsheet's pasted cells are written in the memo: their text
    // (tab-separated) in, the memo's text out.
    std::function<QString(const QString&)> TableText;

    QString toPlainText() const { return Text; }
    // Replaces the text, with the cursor at its start and nothing to undo.
    void setPlainText(const QString& NewText);
    void clear() { setPlainText({}); }
    // Puts Typed in place of the selection, as typing it would.
    void insertPlainText(const QString& Typed);
    void selectAll();
    QString selectedText() const;
    // The cursor's place (0 to the text's length) and the selection's other
    // end, as the keys and the mouse leave them.
    qsizetype CursorPosition() const { return Cursor; }
    qsizetype AnchorPosition() const { return Anchor; }
    void SetCursorPosition(qsizetype Position, bool Select = false);
    // Where the cursor is drawn, in the viewport's pixels.
    QRect cursorRect() const;
    // Where the character at Position starts and ends, in the viewport's pixels.
    QRect CharacterRect(qsizetype Position) const;
    // The place in the text nearest to a point of the viewport.
    qsizetype PositionAt(QPointF Point) const;

    void undo();
    void redo();
    void cut();
    void copy() const;
    void paste();

signals:
    void textChanged();

protected:
    bool canInsertFromMimeData(const QMimeData* Source) const;
    void insertFromMimeData(const QMimeData* Source);

    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void scrollContentsBy(int Dx, int Dy) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void inputMethodEvent(QInputMethodEvent* Event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery Query) const override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dragMoveEvent(QDragMoveEvent* Event) override;
    void dragLeaveEvent(QDragLeaveEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void timerEvent(QTimerEvent* Event) override;

private:
    friend class TMemoAccessible;

    // One change of the text, to be undone or done again.
    struct TEdit
    {
        qsizetype Position;
        QString Removed;
        QString Inserted;
        qsizetype CursorBefore;
        qsizetype AnchorBefore;
        bool Typed; // typing goes on in the same edit
    };
    // Where a line's pieces start, as offsets into the line and as x, with
    // the line's end and width last.
    struct TShape
    {
        std::vector<qsizetype> Offsets;
        std::vector<qreal> X;
    };
    // A piece of a line, laid out, with its offset in the text.
    struct TPiece
    {
        const QTextLayout* Layout;
        qsizetype Start;
        qsizetype Length;
        qreal X;
        // Where the input method's text being composed sits in it, or -1.
        qsizetype PreeditAt;
    };

    qsizetype LineCount() const { return qsizetype(LineStarts.size()); }
    qsizetype LineOf(qsizetype Position) const;
    qsizetype LineEnd(qsizetype Line) const;
    const TShape& ShapeOf(qsizetype Line) const;
    TPiece PieceOf(qsizetype Line, std::size_t Index) const;
    TPiece PieceAt(qsizetype Position) const;
    qreal XOf(qsizetype Position) const;
    qsizetype PositionInLine(qsizetype Line, qreal X) const;
    int LineHeight() const;
    int VisibleLines() const;
    qreal TopOf(qsizetype Line) const;

    void Replace(qsizetype From, qsizetype To, const QString& With, bool Typed = false);
    void Apply(qsizetype From, qsizetype Length, const QString& With);
    void Forget();
    void Changed();
    void RemoveSelection();
    void Move(qsizetype Position, bool Select);
    qsizetype NextPosition(qsizetype Position, QTextLayout::CursorMode Mode) const;
    qsizetype PreviousPosition(qsizetype Position, QTextLayout::CursorMode Mode) const;
    qsizetype LineAbove(qsizetype Position, qsizetype Lines) const;
    bool HandleKey(QKeyEvent* Event);
    void UpdateScrollBars();
    void EnsureVisible(qsizetype Position);
    void ShowCaret();
    void SelectionToX11() const;

    QString Text;
    std::vector<qsizetype> LineStarts{0};
    qsizetype Cursor = 0;
    qsizetype Anchor = 0;
    qreal WantedX = -1; // kept by up and down
    QString Preedit;
    int PreeditCursor = 0;
    QList<QTextLayout::FormatRange> PreeditFormats;
    std::vector<TEdit> UndoStack, RedoStack;
    QBasicTimer Blink;
    bool CaretOn = false;
    qsizetype DropAt = -1;    // where dragged text would go
    mutable qreal Widest = 0; // of the lines laid out so far
    mutable QHash<qsizetype, TShape> Shapes;
    mutable QCache<QPair<qsizetype, qsizetype>, QTextLayout> Layouts; // by line and piece, up to so many characters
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
