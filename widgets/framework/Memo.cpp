/*
 * Edits and paints plain text kept as one string beside a list of the positions where its lines
 * start. Lines are not wrapped and share one height, so the vertical scroll bar counts lines and a
 * point finds its line by division. Keys, input methods, pastes, drops and screen readers change
 * the text through Replace, which records the edit for undo, has Apply swap the text and drop the
 * layouts, then has Changed scroll, repaint and signal. Lines are laid out when first asked for,
 * in pieces held by a bounded cache. Text being composed is in these layouts but not in the
 * string, so positions are converted between the two. The help memo at the end is a small addition
 * to QTextEdit.
 */
#include "widgets/framework/Memo.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBlockFormat>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace
{

// The space around the text, as Qt's text fields leave it.
constexpr int Margin = 4;
// The most characters laid out as one piece of a line: a line of a million
// is laid out piece by piece, and only the pieces in view are kept.
constexpr qsizetype PieceLength = 4096;
// The characters of laid-out pieces kept at most.
constexpr qsizetype LaidOutCharacters = 64 * 1024;

// A null pointer and data without a format both count as nothing to paste, so the clipboard's
// answer can be passed in unchecked.
bool HasPasteData(const QMimeData* Source) { return Source && !Source->formats().isEmpty(); }

// Text as the memo holds it: every line break "\n", a no-break space a space,
// as the import reads a file.
QString AsMemoText(QString Text)
{
    // The pairs go first: the loop below turns a lone "\r" into a break, so "a\r\nb" would
    // otherwise get two breaks instead of one.
    Text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (QChar& c : Text)
        switch (c.unicode())
        {
        // Replaced one for one, so the length stays as it is from here on.
        case u'\r':
        case 0x2028: // line and paragraph separators
        case 0x2029:
        case 0xFDD0: // what Qt's documents mark frames with
        case 0xFDD1:
            c = u'\n';
            break;
        case 0xA0:
            c = u' ';
            break;
        default:
            break;
        }
    return Text;
}

} // namespace

// What a screen reader reads and edits of the memo: its text, the cursor,
// the selection, where each character is.
class TMemoAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface
{
public:
    // Made by MemoAccessible below when Qt asks for it. It keeps no copy of the text: each answer
    // is read from the memo at the time of the call.
    explicit TMemoAccessible(TMemo* Memo) : QAccessibleWidget(Memo, QAccessible::EditableText) {}

    // The result travels as void*, so the cast to the very base asked for must happen here: the
    // bases lie at different addresses within the object.
    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        if (Type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (Type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(Type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = state.multiLine = state.selectableText = true;
        return state;
    }
    // The value is the whole text; the name, description and the rest are the widget's own.
    QString text(QAccessible::Text Kind) const override
    {
        return Kind == QAccessible::Value ? Memo()->Text : QAccessibleWidget::text(Kind);
    }

    // The memo has one selection at most, index 0. Both results are set in any case, to 0 and 0
    // when there is none, and Start is the smaller whichever way the user selected.
    void selection(int Index, int* Start, int* End) const override
    {
        const bool selected = Index == 0 && selectionCount() == 1;
        *Start = selected ? int(std::min(Memo()->Cursor, Memo()->Anchor)) : 0;
        *End = selected ? int(std::max(Memo()->Cursor, Memo()->Anchor)) : 0;
    }
    int selectionCount() const override { return Memo()->Cursor != Memo()->Anchor ? 1 : 0; }
    // With a single selection to offer, adding one replaces it.
    void addSelection(int Start, int End) override { setSelection(0, Start, End); }
    // Moving the cursor to where it already stands brings the anchor to it, which ends the
    // selection.
    void removeSelection(int) override { Memo()->SetCursorPosition(Memo()->Cursor); }
    // Start becomes the anchor and End the cursor, so an End before Start selects backwards.
    // SetCursorPosition clamps both to the text.
    void setSelection(int, int Start, int End) override
    {
        Memo()->SetCursorPosition(Start);
        Memo()->SetCursorPosition(End, true);
    }
    int cursorPosition() const override { return int(Memo()->Cursor); }
    void setCursorPosition(int Position) override { Memo()->SetCursorPosition(Position); }
    QString text(int Start, int End) const override { return Memo()->Text.mid(Start, End - Start); }
    int characterCount() const override { return int(Memo()->Text.size()); }
    // Screen readers work in screen coordinates, the memo in its viewport's. An offset outside the
    // text is moved to its nearest end, since CharacterRect expects one inside.
    QRect characterRect(int Offset) const override
    {
        const QRect rect = Memo()->CharacterRect(std::clamp<qsizetype>(Offset, 0, Memo()->Text.size()));
        return QRect(Memo()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
    }
    // The reverse of characterRect: a point of the screen to a text position.
    int offsetAtPoint(const QPoint& Point) const override
    {
        return int(Memo()->PositionAt(Memo()->viewport()->mapFromGlobal(Point)));
    }
    // Scrolls no further than it takes to show Start; the substring's end is not considered.
    void scrollToSubstring(int Start, int) override
    {
        Memo()->EnsureVisible(std::clamp<qsizetype>(Start, 0, Memo()->Text.size()));
    }
    // Plain text has no formats: one run without attributes spans it from end to end.
    QString attributes(int, int* Start, int* End) const override
    {
        *Start = 0;
        *End = characterCount();
        return {};
    }

    void deleteText(int Start, int End) override { replaceText(Start, End, {}); }
    void insertText(int Offset, const QString& Text) override { replaceText(Offset, Offset, Text); }
    // Goes through Replace like the user's own edits, so it can be undone and is signalled. End is
    // clamped to no less than the start: in a text of 10 characters, 4 to 2 becomes an insertion
    // at 4.
    void replaceText(int Start, int End, const QString& Text) override
    {
        const qsizetype size = Memo()->Text.size();
        const qsizetype from = std::clamp<qsizetype>(Start, 0, size);
        Memo()->Replace(from, std::clamp<qsizetype>(End, from, size), AsMemoText(Text));
    }

private:
    // The cast holds because MemoAccessible makes this object for a TMemo's class name alone.
    TMemo* Memo() const { return static_cast<TMemo*>(widget()); }
};

namespace
{

// Qt tries an object's class name and then those of its bases, so a class derived from TMemo is
// served too. Null leaves the object to Qt's other factories.
QAccessibleInterface* MemoAccessible(const QString& ClassName, QObject* Object)
{
    if (ClassName == QLatin1String("TMemo") && Object && Object->isWidgetType())
        return new TMemoAccessible(static_cast<TMemo*>(Object));
    return nullptr;
}

} // namespace

// The path of the one local file in the data; empty for null data, for no file, for several and
// for a URL that is not local.
QString DroppedFile(const QMimeData* Source)
{
    const QList<QUrl> urls = Source ? Source->urls() : QList<QUrl>();
    return urls.size() == 1 && urls[0].isLocalFile() ? urls[0].toLocalFile() : QString();
}

TMemo::TMemo(QWidget* Parent) : QAbstractScrollArea(Parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // Must be set before the first layout is made. QCache's own limit is 100, and it deletes at
    // once an object that costs more: a piece of 4096 characters would be gone while PieceOf still
    // returns it. With this limit 16 full pieces fit.
    Layouts.setMaxCost(LaidOutCharacters);
    UpdateScrollBars();
    // A static's initializer runs once, so the factory is installed with the first memo and not
    // again for later ones.
    static const bool accessible = (QAccessible::installFactory(MemoAccessible), true);
    Q_UNUSED(accessible);
}

// Starts afresh: the recorded edits hold positions in the old text and would damage the new one,
// so both stacks are emptied.
void TMemo::setPlainText(const QString& NewText)
{
    Apply(0, Text.size(), AsMemoText(NewText));
    // Must follow Apply at once: Changed looks up the cursor's line, and the old cursor may lie
    // beyond the end of a shorter text.
    Cursor = Anchor = 0;
    UndoStack.clear();
    RedoStack.clear();
    // Forgets the old text's widest line, so that the horizontal range shrinks; Changed then
    // measures the cursor's line anew.
    Widest = 0;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    Changed();
}

// Takes the place of the selection, or goes in at the cursor when there is none.
void TMemo::insertPlainText(const QString& Typed)
{
    Replace(std::min(Cursor, Anchor), std::max(Cursor, Anchor), AsMemoText(Typed));
}

// Sets the cursor directly, not through Move, which would scroll the view to the end of the text.
void TMemo::selectAll()
{
    Anchor = 0;
    Cursor = Text.size();
    SelectionToX11();
    viewport()->update();
}

QString TMemo::selectedText() const { return Text.mid(std::min(Cursor, Anchor), std::abs(Cursor - Anchor)); }

// The entry for positions from outside: clamped here, because Move takes its position as valid.
// With Select the anchor stays and the selection reaches to the new cursor.
void TMemo::SetCursorPosition(qsizetype Position, bool Select)
{
    Move(std::clamp<qsizetype>(Position, 0, Text.size()), Select);
}

qsizetype TMemo::LineOf(qsizetype Position) const
{
    return qsizetype(std::upper_bound(LineStarts.begin(), LineStarts.end(), Position) - LineStarts.begin()) - 1;
}

qsizetype TMemo::LineEnd(qsizetype Line) const
{
    return Line + 1 < LineCount() ? LineStarts[std::size_t(Line + 1)] - 1 : Text.size();
}

// One height for all lines, rounded up to whole pixels and at least 1, since it is divided by.
int TMemo::LineHeight() const { return std::max(1, int(std::ceil(QFontMetricsF(font()).height()))); }

// The lines that fit in full, at least 1, so that a tiny window still pages and scrolls by a line.
int TMemo::VisibleLines() const { return std::max(1, (viewport()->height() - Margin) / LineHeight()); }

// In viewport coordinates; negative for a line above the view.
qreal TMemo::TopOf(qsizetype Line) const { return Margin + qreal(Line - verticalScrollBar()->value()) * LineHeight(); }

// Where a line's pieces start, in characters and in pixels, with a closing entry for the line's
// end, so that piece i runs from entry i to i + 1. A line of 10000 plain characters gets the
// offsets 0, 4096, 8192 and 10000. The first call lays out the whole line to measure it; the shape
// is then kept until Forget, even when the cache drops the layouts.
const TMemo::TShape& TMemo::ShapeOf(qsizetype Line) const
{
    if (const auto found = Shapes.constFind(Line); found != Shapes.constEnd())
        return *found;
    const qsizetype start = LineStarts[std::size_t(Line)];
    const qsizetype length = LineEnd(Line) - start;
    TShape& shape = Shapes[Line];
    // The loop runs at least once: an empty line gets one piece of length 0, whose layout places
    // and draws the caret.
    qsizetype offset = 0;
    qreal x = 0;
    do
    {
        // The step back below stops at offset + 1, so a piece holds at least one character and the
        // loop comes to an end, even in a long run of combining marks.
        qsizetype end = std::min(length, offset + PieceLength);
        // Pieces meet between characters, not inside a surrogate pair or
        // before a combining mark.
        while (end < length && end > offset + 1 && (Text[start + end].isLowSurrogate() || Text[start + end].isMark()))
            --end;
        shape.Offsets.push_back(offset);
        shape.X.push_back(x);
        shape.Offsets.push_back(end); // its end, for PieceOf, until the next piece replaces it
        shape.X.push_back(x);
        // The new piece is the entry before the last, as its provisional end is already pushed.
        // Its width gives the x where the next one starts.
        x += PieceOf(Line, shape.Offsets.size() - 2).Layout->lineAt(0).horizontalAdvance();
        shape.Offsets.pop_back();
        shape.X.pop_back();
        offset = end;
    } while (offset < length);
    shape.Offsets.push_back(length);
    shape.X.push_back(x);
    // The widest line measured so far, not of the whole text: the horizontal range grows as longer
    // lines come into view.
    Widest = std::max(Widest, x);
    return shape;
}

// Needs the line's shape, so call ShapeOf first. The layout returned belongs to the cache: it
// lasts until Forget or until later pieces push it out, so use it before asking for others.
TMemo::TPiece TMemo::PieceOf(qsizetype Line, std::size_t Index) const
{
    const TShape& shape = Shapes[Line]; // made by ShapeOf, which may be making it now
    const qsizetype start = LineStarts[std::size_t(Line)] + shape.Offsets[Index];
    const qsizetype length = shape.Offsets[Index + 1] - shape.Offsets[Index];
    // The text being composed belongs to the piece that the cursor starts,
    // or to the line's last.
    const bool last = LineStarts[std::size_t(Line)] + shape.Offsets[Index + 1] == LineEnd(Line);
    // A cursor between two pieces counts for the second, as in PieceAt, so the composed text is
    // laid out once. PreeditAt is its place within the piece, or -1 if it is elsewhere.
    const bool composing =
        !Preedit.isEmpty() && Cursor >= start && (Cursor < start + length || (last && Cursor == start + length));
    TPiece piece{nullptr, start, length, shape.X[Index], composing ? Cursor - start : -1};
    const QPair<qsizetype, qsizetype> key(Line, qsizetype(Index));
    if (const QTextLayout* kept = Layouts.object(key))
    {
        piece.Layout = kept;
        return piece;
    }
    auto* layout = new QTextLayout(Text.mid(start, length), font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    if (composing)
    {
        layout->setPreeditArea(int(piece.PreeditAt), Preedit);
        QList<QTextLayout::FormatRange> formats = PreeditFormats;
        // The input method counts from the start of the composed text, the layout from the start
        // of the piece.
        for (QTextLayout::FormatRange& format : formats)
            format.start += int(piece.PreeditAt);
        layout->setFormats(formats);
    }
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLineWidth(1e6); // never reached: lines are not wrapped
    layout->endLayout();
    piece.Layout = layout;
    // The cost is the length in characters; an empty piece costs 1, so that a great many empty
    // lines cannot fill the cache without limit.
    Layouts.insert(key, layout, std::max<qsizetype>(1, length));
    return piece;
}

// The piece that Position falls in; where two meet, the second. With the offsets 0, 4096, 8192 and
// 10000, 4096 is in piece 1. The closing entry is left out of the search, so the line's end,
// 10000, is in piece 2 and not past it.
TMemo::TPiece TMemo::PieceAt(qsizetype Position) const
{
    const qsizetype line = LineOf(Position);
    const TShape& shape = ShapeOf(line);
    const qsizetype offset = Position - LineStarts[std::size_t(line)];
    const auto pieces = shape.Offsets.end() - 1;
    const std::size_t index = std::size_t(std::max<std::ptrdiff_t>(
        0, std::upper_bound(shape.Offsets.begin(), pieces, offset) - shape.Offsets.begin() - 1));
    return PieceOf(line, index);
}

namespace
{

// Where the text's Position is in a piece's layout, which holds the text
// being composed too.
int LayoutPosition(qsizetype Position, qsizetype Start, qsizetype PreeditAt, qsizetype PreeditLength)
{
    // At the composing place itself the result is before the composed text. With two characters
    // composed at 3, offset 3 stays 3 and offset 4 becomes 6.
    const qsizetype offset = Position - Start;
    return int(PreeditAt >= 0 && offset > PreeditAt ? offset + PreeditLength : offset);
}

} // namespace

// Pixels from the line's start, without margin or scrolling. While text is composed, the cursor's
// x is where the input method has its caret inside that text.
qreal TMemo::XOf(qsizetype Position) const
{
    const TPiece piece = PieceAt(Position);
    const int at = Position == Cursor && piece.PreeditAt >= 0
                       ? int(piece.PreeditAt) + PreeditCursor
                       : LayoutPosition(Position, piece.Start, piece.PreeditAt, Preedit.size());
    return piece.X + piece.Layout->lineAt(0).cursorToX(at);
}

// The reverse of XOf: the piece by its x, then the character within it. An X left or right of the
// line gives its start or end.
qsizetype TMemo::PositionInLine(qsizetype Line, qreal X) const
{
    const TShape& shape = ShapeOf(Line);
    const auto last = shape.X.end() - 1;
    const std::size_t index =
        std::size_t(std::max<std::ptrdiff_t>(0, std::upper_bound(shape.X.begin(), last, X) - shape.X.begin() - 1));
    const TPiece piece = PieceOf(Line, std::min(index, shape.X.size() - 2));
    qsizetype at = piece.Layout->lineAt(0).xToCursor(X - piece.X);
    // Takes the composed text out again; a point within it counts as the place where it is
    // inserted. With two characters composed at 3, 4 becomes 3 and 6 becomes 4.
    if (piece.PreeditAt >= 0 && at > piece.PreeditAt)
        at = std::max(piece.PreeditAt, at - Preedit.size());
    return piece.Start + std::clamp<qsizetype>(at, 0, piece.Length);
}

qsizetype TMemo::PositionAt(QPointF Point) const
{
    const qsizetype line = std::clamp<qsizetype>(
        verticalScrollBar()->value() + qsizetype(std::floor((Point.y() - Margin) / LineHeight())), 0, LineCount() - 1);
    return PositionInLine(line, Point.x() - Margin + horizontalScrollBar()->value());
}

QRect TMemo::cursorRect() const
{
    const qreal x = Margin - horizontalScrollBar()->value() + XOf(Cursor);
    return QRect(int(x), int(TopOf(LineOf(Cursor))), 1, LineHeight());
}

// In viewport coordinates. At a line's end, where there is no character to measure, the width of a
// space stands in.
QRect TMemo::CharacterRect(qsizetype Position) const
{
    const qsizetype line = LineOf(Position);
    const qreal left = Margin - horizontalScrollBar()->value();
    const qreal end = Position < LineEnd(line) ? XOf(NextPosition(Position, QTextLayout::SkipCharacters))
                                               : XOf(Position) + QFontMetricsF(font()).horizontalAdvance(u' ');
    return QRectF(QPointF(left + XOf(Position), TopOf(line)), QPointF(left + end, TopOf(line) + LineHeight()))
        .toAlignedRect();
}

// Leaves the cursor and anchor alone: a caller must set them to positions in the new text before
// Changed uses them.
void TMemo::Apply(qsizetype From, qsizetype Length, const QString& With)
{
    Text.replace(From, Length, With);
    // Where the lines start, found anew: a pass over the text, as quick as
    // copying it.
    const QChar* text = Text.constData();
    // There is a first line even in an empty text, which LineOf relies on.
    LineStarts.assign(1, 0);
    for (qsizetype at = 0; at < Text.size(); ++at)
        if (text[at] == u'\n')
            LineStarts.push_back(at + 1);
    Forget();
}

// Both are kept by line number and include the composed text, so a changed line break, another
// font or another composition makes them wrong.
void TMemo::Forget()
{
    Shapes.clear();
    Layouts.clear();
}

// The ranges are set before the cursor is scrolled to, since a scroll bar cuts a value to its
// range. The signal comes last, when text, cursor and view agree.
void TMemo::Changed()
{
    WantedX = -1;
    UpdateScrollBars();
    EnsureVisible(Cursor);
    ShowCaret();
    viewport()->update();
    emit textChanged();
}

// The way for new edits; From and To must be in order and inside the text. Replacing nothing with
// nothing returns early and leaves no step to undo, so Backspace at the very start does nothing.
void TMemo::Replace(qsizetype From, qsizetype To, const QString& With, bool Typed)
{
    if (From == To && With.isEmpty())
        return;
    // Taken before Apply: undo needs the removed text and the cursor and selection as they were.
    // An "a" typed at 5 and a "b" at 6 become one edit at 5 that inserts "ab", as 5 + 1 = 6;
    // typing over a selection starts a new one.
    TEdit edit{From, Text.mid(From, To - From), With, Cursor, Anchor, Typed};
    // Typing on where the last typing ended is one edit to undo.
    if (Typed && edit.Removed.isEmpty() && !UndoStack.empty() && UndoStack.back().Typed &&
        UndoStack.back().Removed.isEmpty() && UndoStack.back().Position + UndoStack.back().Inserted.size() == From)
        UndoStack.back().Inserted += With;
    else
        UndoStack.push_back(std::move(edit));
    // The undone edits hold positions in a text that is about to change.
    RedoStack.clear();
    if (QAccessible::isActive())
    {
        // Made before Apply, while the replaced text can still be read.
        QAccessibleTextUpdateEvent update(this, int(From), Text.mid(From, To - From), With);
        QAccessible::updateAccessibility(&update);
    }
    Apply(From, To - From, With);
    Cursor = Anchor = From + With.size();
    Changed();
}

void TMemo::RemoveSelection() { Replace(std::min(Cursor, Anchor), std::max(Cursor, Anchor), {}); }

// Edits are undone in the reverse order of their making, so the text is as it was just after this
// one and the inserted text is still at its position.
void TMemo::undo()
{
    if (UndoStack.empty())
        return;
    TEdit edit = std::move(UndoStack.back());
    UndoStack.pop_back();
    Apply(edit.Position, edit.Inserted.size(), edit.Removed);
    Cursor = edit.CursorBefore;
    Anchor = edit.AnchorBefore;
    // Once redone, the edit does not take in further typing: what is typed then is a step of its
    // own.
    edit.Typed = false;
    RedoStack.push_back(std::move(edit));
    Changed();
}

// Works around Replace, which would empty the redo stack and lose the edits still to be redone.
void TMemo::redo()
{
    if (RedoStack.empty())
        return;
    TEdit edit = std::move(RedoStack.back());
    RedoStack.pop_back();
    Apply(edit.Position, edit.Removed.size(), edit.Inserted);
    Cursor = Anchor = edit.Position + edit.Inserted.size();
    UndoStack.push_back(std::move(edit));
    Changed();
}

// Copies first, while the selection exists. Without a selection neither step does anything.
void TMemo::cut()
{
    copy();
    RemoveSelection();
}

// Without a selection the clipboard keeps what it has.
void TMemo::copy() const
{
    if (Cursor != Anchor)
        QGuiApplication::clipboard()->setText(selectedText());
}

void TMemo::paste() { insertFromMimeData(QGuiApplication::clipboard()->mimeData()); }

// A single dropped file is refused, though it may come with text: the drag is then ignored and is
// left to the widgets around the memo.
bool TMemo::canInsertFromMimeData(const QMimeData* Source) const
{
    return DroppedFile(Source).isEmpty() && HasPasteData(Source) && Source->hasText();
}

void TMemo::insertFromMimeData(const QMimeData* Source)
{
    // Checked here too, since paste and the middle button come here without asking
    // canInsertFromMimeData.
    if (!HasPasteData(Source) || !Source->hasText())
        return;
    // Spreadsheets put their cells on the clipboard as tab-separated text
    // and as an HTML table; a paste of other text is as typed.
    if (TableText && Source->hasHtml() && Source->html().contains(QLatin1String("<table"), Qt::CaseInsensitive) &&
        Source->text().contains(QLatin1Char('\t')))
        insertPlainText(TableText(Source->text()));
    else
        insertPlainText(Source->text());
}

// The vertical range is in lines: 100 lines with 30 visible give 0 to 70.
void TMemo::UpdateScrollBars()
{
    const int lines = VisibleLines();
    verticalScrollBar()->setRange(0, int(std::min<qsizetype>(INT_MAX, std::max<qsizetype>(0, LineCount() - lines))));
    verticalScrollBar()->setPageStep(lines);
    verticalScrollBar()->setSingleStep(1);
    const int width = viewport()->width();
    // In pixels: a widest line of 1000 in a view of 600 gives 1000 + 8 - 600 = 408. The width is
    // capped at half of INT_MAX, so that the sum stays within an int.
    horizontalScrollBar()->setRange(
        0, std::max(0, int(std::ceil(std::min<qreal>(Widest, INT_MAX / 2))) + 2 * Margin - width));
    horizontalScrollBar()->setPageStep(width);
    horizontalScrollBar()->setSingleStep(QFontMetrics(font()).averageCharWidth() * 2);
}

void TMemo::EnsureVisible(qsizetype Position)
{
    const qsizetype line = LineOf(Position);
    const qsizetype top = verticalScrollBar()->value();
    if (line < top)
        verticalScrollBar()->setValue(int(line));
    else if (line >= top + VisibleLines())
        verticalScrollBar()->setValue(int(line - VisibleLines() + 1));
    // Asked for before the ranges are set: it measures the line, which may raise Widest.
    const qreal x = XOf(Position);
    UpdateScrollBars(); // the line may be wider than any before
    const int shown = viewport()->width() - 2 * Margin;
    if (x < horizontalScrollBar()->value())
        horizontalScrollBar()->setValue(int(x));
    else if (x > horizontalScrollBar()->value() + shown)
        horizontalScrollBar()->setValue(int(std::ceil(x)) - shown);
}

// Position must lie in the text. WantedX is left alone, since a vertical move still needs it;
// other callers reset it themselves.
void TMemo::Move(qsizetype Position, bool Select)
{
    Cursor = Position;
    if (!Select)
        Anchor = Position;
    EnsureVisible(Cursor);
    ShowCaret();
    if (Select)
        SelectionToX11();
    viewport()->update();
    if (QAccessible::isActive())
    {
        QAccessibleTextCursorEvent moved(this, int(Cursor));
        QAccessible::updateAccessibility(&moved);
    }
}

// At a line's end the next position is past the break. Elsewhere the layout decides, so a step
// does not end inside a character of several units, and a word step goes no further than the
// piece's end.
qsizetype TMemo::NextPosition(qsizetype Position, QTextLayout::CursorMode Mode) const
{
    if (Position >= Text.size())
        return Text.size();
    if (Position == LineEnd(LineOf(Position)))
        return Position + 1;
    const TPiece piece = PieceAt(Position);
    return piece.Start + piece.Layout->nextCursorPosition(int(Position - piece.Start), Mode);
}

qsizetype TMemo::PreviousPosition(qsizetype Position, QTextLayout::CursorMode Mode) const
{
    if (Position <= 0)
        return 0;
    // From a line's start the step back goes over the break, to the end of the line before.
    const qsizetype line = LineOf(Position);
    if (Position == LineStarts[std::size_t(line)])
        return Position - 1;
    // At the start of a piece, the piece before it.
    const TPiece piece = PieceAt(Position - 1);
    return piece.Start + piece.Layout->previousCursorPosition(int(Position - piece.Start), Mode);
}

qsizetype TMemo::LineAbove(qsizetype Position, qsizetype Lines) const
{
    const qsizetype line = LineOf(Position);
    const qsizetype target = line - Lines;
    if (target < 0)
        return 0;
    if (target >= LineCount())
        return Text.size();
    return PositionInLine(target, WantedX);
}

// True when the key was one of the memo's, even if it changed nothing; on false, keyPressEvent
// looks for text to type.
bool TMemo::HandleKey(QKeyEvent* Event)
{
    using TKey = QKeySequence;
    const qsizetype from = std::min(Cursor, Anchor), to = std::max(Cursor, Anchor);
    const bool selection = from != to;
    // Comparing an event with a standard key asks Qt for the platform's own key bindings, of which
    // there may be several.
    if (Event == TKey::Undo)
        undo();
    else if (Event == TKey::Redo)
        redo();
    else if (Event == TKey::Cut)
        cut();
    else if (Event == TKey::Copy)
        copy();
    else if (Event == TKey::Paste)
        paste();
    else if (Event == TKey::SelectAll)
        selectAll();
    else if (Event == TKey::Delete || Event == TKey::DeleteEndOfWord)
        Replace(from,
                selection ? to
                          : NextPosition(Cursor,
                                         Event == TKey::Delete ? QTextLayout::SkipCharacters : QTextLayout::SkipWords),
                {});
    else if (Event == TKey::DeleteStartOfWord)
        Replace(selection ? from : PreviousPosition(Cursor, QTextLayout::SkipWords), to, {});
    else if (Event->key() == Qt::Key_Backspace && !(Event->modifiers() & ~Qt::ShiftModifier))
        // One character, not all of a cluster: an accent goes first.
        Replace(selection                                                                               ? from
                : Cursor == 0                                                                           ? 0
                : Cursor > 1 && Text[Cursor - 1].isLowSurrogate() && Text[Cursor - 2].isHighSurrogate() ? Cursor - 2
                                                                                                        : Cursor - 1,
                to, {});
    else if (Event == TKey::InsertParagraphSeparator || Event == TKey::InsertLineSeparator)
        Replace(from, to, QStringLiteral("\n")); // a line of its own to undo
    else
    {
        // The moves, each with its selecting twin.
        const auto vertical = [&](qsizetype Lines) {
            // The x is taken at the first vertical move and kept for those that follow: from 300
            // through a line that ends at 80, the cursor returns to 300 in the next long line.
            if (WantedX < 0)
                WantedX = XOf(Cursor);
            return LineAbove(Cursor, Lines);
        };
        const auto page = [&](int Sign) {
            // The view moves by a page before the cursor does, so that the cursor keeps its height
            // in the view. The sign turns below because vertical counts upwards.
            verticalScrollBar()->setValue(verticalScrollBar()->value() + Sign * VisibleLines());
            return vertical(-Sign * VisibleLines());
        };
        const qsizetype line = LineOf(Cursor);
        // The targets are functions, so that just the one for the key pressed is worked out: those
        // of the page keys scroll as a side effect. Start and end of line and of block are the
        // same here, since lines are not wrapped.
        const struct
        {
            TKey::StandardKey Move, Select;
            std::function<qsizetype()> To;
            bool Vertical;
        } moves[] = {
            {TKey::MoveToNextChar, TKey::SelectNextChar,
             [&] {
                 // Without Shift a selection collapses to its end, and the cursor goes no further.
                 // The Shift test is needed because the selecting twin shares this function.
                 return selection && !(Event->modifiers() & Qt::ShiftModifier)
                            ? to
                            : NextPosition(Cursor, QTextLayout::SkipCharacters);
             },
             false},
            {TKey::MoveToPreviousChar, TKey::SelectPreviousChar,
             [&] {
                 // Likewise, to the selection's start.
                 return selection && !(Event->modifiers() & Qt::ShiftModifier)
                            ? from
                            : PreviousPosition(Cursor, QTextLayout::SkipCharacters);
             },
             false},
            {TKey::MoveToNextWord, TKey::SelectNextWord, [&] { return NextPosition(Cursor, QTextLayout::SkipWords); },
             false},
            {TKey::MoveToPreviousWord, TKey::SelectPreviousWord,
             [&] { return PreviousPosition(Cursor, QTextLayout::SkipWords); }, false},
            {TKey::MoveToNextLine, TKey::SelectNextLine, [&] { return vertical(-1); }, true},
            {TKey::MoveToPreviousLine, TKey::SelectPreviousLine, [&] { return vertical(1); }, true},
            {TKey::MoveToNextPage, TKey::SelectNextPage, [&] { return page(1); }, true},
            {TKey::MoveToPreviousPage, TKey::SelectPreviousPage, [&] { return page(-1); }, true},
            {TKey::MoveToStartOfLine, TKey::SelectStartOfLine, [&] { return LineStarts[std::size_t(line)]; }, false},
            {TKey::MoveToEndOfLine, TKey::SelectEndOfLine, [&] { return LineEnd(line); }, false},
            {TKey::MoveToStartOfBlock, TKey::SelectStartOfBlock, [&] { return LineStarts[std::size_t(line)]; }, false},
            {TKey::MoveToEndOfBlock, TKey::SelectEndOfBlock, [&] { return LineEnd(line); }, false},
            {TKey::MoveToStartOfDocument, TKey::SelectStartOfDocument, [] { return qsizetype(0); }, false},
            {TKey::MoveToEndOfDocument, TKey::SelectEndOfDocument, [&] { return Text.size(); }, false},
        };
        for (const auto& move : moves)
            if (Event == move.Move || Event == move.Select)
            {
                // The target is worked out first, from the old cursor; Move then shifts or keeps
                // the anchor.
                Move(move.To(), Event == move.Select);
                if (!move.Vertical)
                    WantedX = -1;
                return true;
            }
        return false;
    }
    return true;
}

bool TMemo::event(QEvent* Event)
{
    // The memo's own keys come before shortcuts elsewhere (the window takes
    // its menus' shortcuts first).
    if (Event->type() == QEvent::ShortcutOverride)
    {
        auto* key = static_cast<QKeyEvent*>(Event);
        using TKey = QKeySequence;
        // Accepting the override makes Qt send the key as an ordinary key press, which HandleKey
        // then gets, instead of triggering a shortcut. A key added there belongs here too if a
        // menu may use it.
        for (const TKey::StandardKey own : {TKey::Undo,
                                            TKey::Redo,
                                            TKey::Cut,
                                            TKey::Copy,
                                            TKey::Paste,
                                            TKey::SelectAll,
                                            TKey::Delete,
                                            TKey::DeleteEndOfWord,
                                            TKey::DeleteStartOfWord,
                                            TKey::MoveToNextChar,
                                            TKey::MoveToPreviousChar,
                                            TKey::MoveToNextWord,
                                            TKey::MoveToPreviousWord,
                                            TKey::MoveToStartOfLine,
                                            TKey::MoveToEndOfLine,
                                            TKey::MoveToStartOfDocument,
                                            TKey::MoveToEndOfDocument,
                                            TKey::SelectNextChar,
                                            TKey::SelectPreviousChar,
                                            TKey::SelectNextWord,
                                            TKey::SelectPreviousWord,
                                            TKey::SelectStartOfLine,
                                            TKey::SelectEndOfLine,
                                            TKey::SelectStartOfDocument,
                                            TKey::SelectEndOfDocument})
            if (key->matches(own))
            {
                Event->accept();
                return true;
            }
        // Text typed, but not with Alt or Ctrl: the menus' letters stay the menus'.
        if (!key->text().isEmpty() && key->text().at(0).isPrint() &&
            !(key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
        {
            Event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(Event);
}

void TMemo::keyPressEvent(QKeyEvent* Event)
{
    if (HandleKey(Event))
        return;
    const QString typed = Event->text();
    // Text that starts with a control character, such as Escape's, is not typed.
    if (!typed.isEmpty() && typed.at(0).isPrint() && !(Event->modifiers() & Qt::ControlModifier))
    {
        // Marked as typed, so that a run of keys is undone in one step.
        Replace(std::min(Cursor, Anchor), std::max(Cursor, Anchor), AsMemoText(typed), true);
        return;
    }
    // Passes the key on to the parent widget.
    Event->ignore();
}

// One event may both commit text and bring the next composition, so the commit is dealt with first
// and the composition then belongs to the new cursor.
void TMemo::inputMethodEvent(QInputMethodEvent* Event)
{
    if (!Event->commitString().isEmpty() || Event->replacementLength() > 0)
    {
        qsizetype from = std::min(Cursor, Anchor), to = std::max(Cursor, Anchor);
        // The range to replace is relative to the cursor and counts only without a selection,
        // which is otherwise what the commit replaces. With the cursor at 10, start -3 and length
        // 3, it is 7 to 10.
        if (from == to && Event->replacementLength() > 0)
        {
            from = std::clamp<qsizetype>(Cursor + Event->replacementStart(), 0, Text.size());
            to = std::clamp<qsizetype>(from + Event->replacementLength(), from, Text.size());
        }
        // Before Replace, which lays out the cursor's line: the old composition would still be
        // measured beside its committed text.
        Preedit.clear();
        Replace(from, to, AsMemoText(Event->commitString()), true);
    }
    Preedit = Event->preeditString();
    // The caret is at the end of the composition unless an attribute below places it elsewhere.
    PreeditCursor = int(Preedit.size());
    PreeditFormats.clear();
    for (const QInputMethodEvent::Attribute& attribute : Event->attributes())
        if (attribute.type == QInputMethodEvent::TextFormat)
        {
            const QTextCharFormat format = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid())
                PreeditFormats.append({attribute.start, attribute.length, format});
        }
        else if (attribute.type == QInputMethodEvent::Cursor)
            PreeditCursor = std::clamp(attribute.start, 0, int(Preedit.size()));
    // The text has not changed, but the layouts still hold the previous composition.
    Forget();
    UpdateScrollBars();
    EnsureVisible(Cursor);
    viewport()->update();
    Event->accept();
}

QVariant TMemo::inputMethodQuery(Qt::InputMethodQuery Query) const
{
    // The text about the cursor is its piece of the line, so that an input
    // method is never handed a line of a million characters.
    const TPiece piece = PieceAt(Cursor);
    switch (Query)
    {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return cursorRect();
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return int(Cursor - piece.Start);
    case Qt::ImAnchorPosition:
        // Counted from the piece's start, like the cursor, and cut to the piece: in a line of
        // 10000 characters at the text's start, a cursor at 5000 is reported as 904 and an anchor
        // at 100 as 0.
        return int(std::clamp(Anchor, piece.Start, piece.Start + piece.Length) - piece.Start);
    case Qt::ImSurroundingText:
        return Text.mid(piece.Start, piece.Length);
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    default:
        return QAbstractScrollArea::inputMethodQuery(Query);
    }
}

void TMemo::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const qreal left = Margin - horizontalScrollBar()->value();
    const qreal right = viewport()->width();
    const qsizetype first = verticalScrollBar()->value();
    // One line more than fits in full, for the one cut off at the bottom.
    const qsizetype last = std::min(LineCount() - 1, first + VisibleLines());
    const qsizetype from = std::min(Cursor, Anchor), to = std::max(Cursor, Anchor);
    QTextCharFormat selected;
    selected.setBackground(palette().brush(QPalette::Highlight));
    selected.setForeground(palette().brush(QPalette::HighlightedText));
    for (qsizetype line = first; line <= last; ++line)
    {
        const qreal top = TopOf(line);
        const TShape& shape = ShapeOf(line);
        for (std::size_t index = 0; index + 1 < shape.X.size(); ++index)
        {
            if (left + shape.X[index + 1] < 0 && index + 2 < shape.X.size())
                continue;
            // Pieces run from left to right, so the rest lie beyond the view too.
            if (left + shape.X[index] > right)
                break;
            const TPiece piece = PieceOf(line, index);
            QList<QTextLayout::FormatRange> selections;
            // The selection and the piece share at least one character; the part within the piece
            // is then converted to the layout's positions, which count the composed text.
            if (from < to && from < piece.Start + piece.Length && to > piece.Start)
            {
                const int start =
                    LayoutPosition(std::max(from, piece.Start), piece.Start, piece.PreeditAt, Preedit.size());
                const int end = LayoutPosition(std::min(to, piece.Start + piece.Length), piece.Start, piece.PreeditAt,
                                               Preedit.size());
                selections.append({start, end - start, selected});
            }
            piece.Layout->draw(&painter, QPointF(left + piece.X, top), selections);
        }
        // A selected line break: a space's width of selection at the line's end.
        const qsizetype end = LineEnd(line);
        // True when the line's "\n" itself is selected, which has no glyph to show it.
        if (from <= end && to > end)
            painter.fillRect(
                QRectF(left + shape.X.back(), top, QFontMetricsF(font()).horizontalAdvance(u' '), LineHeight()),
                palette().brush(QPalette::Highlight));
    }
    // The caret, or where a drop would put the text.
    const qsizetype caret = DropAt >= 0 ? DropAt : Cursor;
    const qsizetype caretLine = LineOf(caret);
    // The caret follows the blinking while the memo has the focus; it stays on during a drag or a
    // composition.
    if (((CaretOn && hasFocus()) || DropAt >= 0 || !Preedit.isEmpty()) && caretLine >= first && caretLine <= last)
    {
        const TPiece piece = PieceAt(caret);
        const int at = caret == Cursor && piece.PreeditAt >= 0
                           ? int(piece.PreeditAt) + PreeditCursor
                           : LayoutPosition(caret, piece.Start, piece.PreeditAt, Preedit.size());
        piece.Layout->drawCursor(&painter, QPointF(left + piece.X, TopOf(caretLine)), at, 1);
    }
    if (horizontalScrollBar()->maximum() < int(std::ceil(Widest)) + 2 * Margin - viewport()->width())
        UpdateScrollBars(); // lines wider than any before came into view
}

void TMemo::resizeEvent(QResizeEvent* Event)
{
    QAbstractScrollArea::resizeEvent(Event);
    UpdateScrollBars();
}

void TMemo::changeEvent(QEvent* Event)
{
    QAbstractScrollArea::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
    {
        // Layouts and widths were made with the old font. Widest starts again from 0, and painting
        // the lines in view measures them anew.
        Forget();
        Widest = 0;
        UpdateScrollBars();
        viewport()->update();
    }
}

// The vertical bar moves by lines, so its difference is no pixel distance to shift the picture by;
// the view is painted again.
void TMemo::scrollContentsBy(int, int) { viewport()->update(); }

void TMemo::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    // Done before the point is looked up, since committing changes the text. Moving the cursor
    // first would also leave the composed text laid out at its old place.
    if (!Preedit.isEmpty())
        QGuiApplication::inputMethod()->commit();
    WantedX = -1;
    Move(PositionAt(Event->position()), Event->modifiers() & Qt::ShiftModifier);
}

// Keeps the anchor from the press. A point outside the view gives a line or column beyond it, and
// Move scrolls there.
void TMemo::mouseMoveEvent(QMouseEvent* Event)
{
    if (Event->buttons() & Qt::LeftButton)
        Move(PositionAt(Event->position()), true);
}

void TMemo::mouseReleaseEvent(QMouseEvent* Event)
{
    // The X selection is pasted with the middle button, where there is one.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (Event->button() == Qt::MiddleButton && clipboard->supportsSelection())
    {
        const QMimeData* selection = clipboard->mimeData(QClipboard::Selection);
        if (HasPasteData(selection))
        {
            // Also ends the memo's own selection, so that the text goes in at the click and
            // replaces nothing.
            Move(PositionAt(Event->position()), false);
            insertFromMimeData(selection);
        }
    }
}

void TMemo::mouseDoubleClickEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton)
        return;
    // The word clicked, as the line's piece bounds it.
    const TPiece piece = PieceAt(PositionAt(Event->position()));
    const QString text = Text.mid(piece.Start, piece.Length);
    const qsizetype at = PositionAt(Event->position()) - piece.Start;
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    words.setPosition(at);
    // A click at a word's first character is already at its start; stepping back would take what
    // comes before. In "plot data" a click at 6 gives 5 to 9.
    const qsizetype start =
        words.boundaryReasons() & QTextBoundaryFinder::StartOfItem ? at : words.toPreviousBoundary();
    // The search for the start may have moved the finder.
    words.setPosition(at);
    const qsizetype end = words.toNextBoundary();
    // The anchor goes to the word's start, and Move extends the selection to its end; where no
    // boundary follows, that is the piece's end.
    Anchor = piece.Start + std::max<qsizetype>(0, start);
    Move(end < 0 ? piece.Start + piece.Length : piece.Start + end, true);
}

void TMemo::contextMenuEvent(QContextMenuEvent* Event)
{
    // Qt's own words, in the language Qt speaks (its translations).
    const auto words = [](const char* Text) { return QCoreApplication::translate("QWidgetTextControl", Text); };
    const bool selection = Cursor != Anchor;
    QMenu menu(this);
    // The texts are the keys of Qt's translations, so they must match Qt's own spelling, the
    // ampersands included.
    const auto add = [&](const char* Text, QKeySequence::StandardKey Key, bool Enabled, auto Slot) {
        QAction* action = menu.addAction(words(Text), this, Slot);
        action->setShortcut(Key);
        action->setEnabled(Enabled);
    };
    add("&Undo", QKeySequence::Undo, !UndoStack.empty(), [this] { undo(); });
    add("&Redo", QKeySequence::Redo, !RedoStack.empty(), [this] { redo(); });
    menu.addSeparator();
    add("Cu&t", QKeySequence::Cut, selection, [this] { cut(); });
    add("&Copy", QKeySequence::Copy, selection, [this] { copy(); });
    // The same test as for a drag, so the entry is grey when the clipboard has no text or holds
    // one local file.
    add("&Paste", QKeySequence::Paste, canInsertFromMimeData(QGuiApplication::clipboard()->mimeData()),
        [this] { paste(); });
    add("Delete", QKeySequence::Delete, selection, [this] { RemoveSelection(); });
    menu.addSeparator();
    add("Select All", QKeySequence::SelectAll, !Text.isEmpty(), [this] { selectAll(); });
    menu.exec(Event->globalPos());
}

void TMemo::dragEnterEvent(QDragEnterEvent* Event)
{
    if (canInsertFromMimeData(Event->mimeData()))
        Event->acceptProposedAction();
    else
        Event->ignore();
}

void TMemo::dragMoveEvent(QDragMoveEvent* Event)
{
    if (!canInsertFromMimeData(Event->mimeData()))
    {
        Event->ignore();
        return;
    }
    // Just marks the place for paintEvent; the cursor and the selection stay until the drop.
    DropAt = PositionAt(Event->position());
    Event->acceptProposedAction();
    viewport()->update();
}

void TMemo::dragLeaveEvent(QDragLeaveEvent*)
{
    // -1 stands for no drag, and the caret is again drawn at the cursor.
    DropAt = -1;
    viewport()->update();
}

void TMemo::dropEvent(QDropEvent* Event)
{
    DropAt = -1;
    if (!canInsertFromMimeData(Event->mimeData()))
    {
        Event->ignore();
        return;
    }
    // Ends the selection first: the insertion would otherwise replace it instead of going where it
    // was dropped.
    Move(PositionAt(Event->position()), false);
    insertFromMimeData(Event->mimeData());
    Event->acceptProposedAction();
    setFocus();
}

void TMemo::focusInEvent(QFocusEvent* Event)
{
    QAbstractScrollArea::focusInEvent(Event);
    // Needed once the focus is there: without it ShowCaret does not start the blinking.
    ShowCaret();
    viewport()->update();
}

void TMemo::focusOutEvent(QFocusEvent* Event)
{
    QAbstractScrollArea::focusOutEvent(Event);
    Blink.stop();
    CaretOn = false;
    viewport()->update();
}

// Starts a new blink with the caret on, so that it stays visible while the cursor moves. The flash
// time covers on and off: 1000 ms gives a change each 500 ms. At 0 or less the caret stays on.
void TMemo::ShowCaret()
{
    CaretOn = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (flash > 0 && hasFocus())
        Blink.start(flash / 2, this);
    else
        Blink.stop();
}

void TMemo::timerEvent(QTimerEvent* Event)
{
    // The base class may have timers of its own.
    if (Event->timerId() != Blink.timerId())
        return QAbstractScrollArea::timerEvent(Event);
    CaretOn = !CaretOn;
    // Repaints the caret's surroundings alone, with 2 pixels to spare at either side because
    // cursorRect cuts its x to whole pixels.
    viewport()->update(cursorRect().adjusted(-2, 0, 2, 0));
}

// An empty selection leaves the X selection as it was, so that a click elsewhere does not lose
// what the middle button is to paste.
void TMemo::SelectionToX11() const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (Cursor != Anchor && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void THelpMemo::FitLinesToFont()
{
    QTextBlockFormat format;
    // The font's size must be set in pixels: for one set in points, pixelSize gives -1.
    format.setLineHeight(font().pixelSize(), QTextBlockFormat::FixedHeight);
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    // Merged, so that the blocks keep their other formats; it reaches the blocks that exist at the
    // time of the call.
    cursor.mergeBlockFormat(format);
    // The format is not an edit of the user's.
    document()->clearUndoRedoStacks();
    document()->setModified(false);
}

// Null data and data without a format stop here and do not reach QTextEdit.
void THelpMemo::insertFromMimeData(const QMimeData* Source)
{
    if (HasPasteData(Source))
        QTextEdit::insertFromMimeData(Source);
}
