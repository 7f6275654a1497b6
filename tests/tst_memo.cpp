// The data entry memo as a user edits it: keys, the mouse, input methods,
// the clipboard, and texts far larger than a screen.

#include "widgets/framework/Memo.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QtTest>

namespace
{

// Presses Keys on Memo: "\"text\"" is typed, anything else is a key as
// QKeySequence names it ("Shift+End").
void Press(TMemo& Memo, const QStringList& Keys)
{
    // A quoted entry loses its first and last character and goes out as one click per character:
    // "\"5 6\"" has five, so mid(1, 3) types 5, a space and 6.
    for (const QString& key : Keys)
        if (key.startsWith(u'"'))
            QTest::keyClicks(&Memo, key.mid(1, key.size() - 2));
        else
        {
            // An entry names a single combination, so [0] is the whole of it: "Ctrl+Shift+Left"
            // gives the key Left with the Control and Shift modifiers.
            const QKeyCombination combination = QKeySequence::fromString(key)[0];
            QTest::keyClick(&Memo, combination.key(), combination.keyboardModifiers());
        }
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function and each data row, so a row
// starts with a new memo: no undo history, selection or scroll position comes over from the row
// before.
class TestMemo : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemo> Memo;

private slots:
    void init()
    {
        Memo = std::make_unique<TMemo>();
        Memo->resize(400, 300);
        Memo->show();
        // The tests read cursor and character rectangles and the scroll bar's page step, which
        // need a window that is shown and laid out. If it isn't exposed in time, QVERIFY fails
        // init() and Qt Test doesn't run the test.
        QVERIFY(QTest::qWaitForWindowExposed(Memo.get()));
        Memo->setFocus();
    }
    void cleanup() { Memo.reset(); }

    // Keys edit and move as in any text field; "|" marks the cursor, and
    // "[" ... "]" a selection with the cursor at its end.
    void editingByKeys_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("after");
        QTest::newRow("typing at the cursor") << "12|34" << QStringList{"\"5 6\""} << "125 6|34";
        QTest::newRow("typing over a selection") << "1[23]4" << QStringList{"\"x\""} << "1x|4";
        QTest::newRow("a line break") << "12|34" << QStringList{"Return"} << "12\n|34";
        // The letter and its combining accent are two UTF-16 units with the cursor after both;
        // Backspace takes the accent alone, while Delete, two rows on, takes both.
        QTest::newRow("backspace, one character of a cluster")
            << QStringLiteral("e\u0301|") << QStringList{"Backspace"} << "e|";
        QTest::newRow("backspace, a surrogate pair whole")
            << QStringLiteral("a\U0001F600|") << QStringList{"Backspace"} << "a|";
        QTest::newRow("delete, a cluster whole") << QStringLiteral("|e\u0301x") << QStringList{"Del"} << "|x";
        QTest::newRow("delete across a line break") << "12|\n34" << QStringList{"Del"} << "12|34";
        // The cursor goes from 3 to 2 and 1, then to 2, 3 and 4; the line break counts as one
        // position in both directions.
        QTest::newRow("left and right cross line breaks")
            << "12\n|34" << QStringList{"Left", "Left", "Right", "Right", "Right"} << "12\n3|4";
        QTest::newRow("left ends a selection at its start") << "1[23]4" << QStringList{"Left"} << "1|234";
        // Column 4 doesn't exist in "ab", so the cursor passes through that line at a smaller
        // column, yet the second Down returns to column 4: the column aimed at is remembered apart
        // from the one reached.
        QTest::newRow("down and up keep the column")
            << "abcd|ef\nab\nabcdef" << QStringList{"Down", "Down"} << "abcdef\nab\nabcd|ef";
        QTest::newRow("up from the first line goes to its start") << "ab|c" << QStringList{"Up"} << "|abc";
        QTest::newRow("shift and end select to the line's end") << "a|bc\nd" << QStringList{"Shift+End"} << "a[bc]\nd";
        // The cursor ends at 3 and the anchor stays at 5. The marks show the range alone, so this
        // reads the same as a selection made rightwards.
        QTest::newRow("a word selected leftwards") << "ab cd|" << QStringList{"Ctrl+Shift+Left"} << "ab [cd]";
        QTest::newRow("start and end of the text") << "a\nb|\nc" << QStringList{"Ctrl+End"} << "a\nb\nc|";
        QTest::newRow("select all and type") << "a\n|b" << QStringList{"Ctrl+A", "\"z\""} << "z|";
        // One undo takes back both typed characters "34" but stops at the line break, which begins
        // a step of its own.
        QTest::newRow("typing is undone at once, a line break apart")
            << "|" << QStringList{"\"12\"", "Return", "\"34\"", "Ctrl+Z"} << "12\n|";
        QTest::newRow("undo and redo") << "|" << QStringList{"\"12\"", "Ctrl+Z", "Ctrl+Shift+Z"} << "12|";
        QTest::newRow("undo puts a selection back") << "1[23]4" << QStringList{"Del", "Ctrl+Z"} << "1[23]4";
    }
    void editingByKeys()
    {
        QFETCH(QString, before);
        QFETCH(QStringList, keys);
        QFETCH(QString, after);
        // Writes the memo's state in the notation of the rows. Taking the smaller and the larger
        // of cursor and anchor makes the result independent of the selection's direction.
        const auto marked = [](const TMemo& Memo) {
            QString text = Memo.toPlainText();
            const qsizetype from = std::min(Memo.CursorPosition(), Memo.AnchorPosition());
            const qsizetype to = std::max(Memo.CursorPosition(), Memo.AnchorPosition());
            if (from == to)
                return text.insert(from, u'|');
            // The later mark goes in first, since "[" would move the end by one: for 1 to 3 in
            // "1234", "123]4" becomes "1[23]4".
            return text.insert(to, u']').insert(from, u'[');
        };
        QString text = before;
        // The positions are taken while the marks are still in the text; "[" and "|" have no mark
        // before them, so their indexes hold in the plain text too.
        const qsizetype open = text.indexOf(u'['), bar = text.indexOf(u'|');
        text.remove(u'[').remove(u']').remove(u'|');
        Memo->setPlainText(text);
        if (open >= 0)
        {
            Memo->SetCursorPosition(open);
            // The "]" stands one place too far right because of the "[" before it: in "1[23]4" it
            // is at 4, and the selection ends at 3. The argument true leaves the anchor at the
            // start.
            Memo->SetCursorPosition(before.indexOf(u']') - 1, true);
        }
        else
            Memo->SetCursorPosition(bar);
        Press(*Memo, keys);
        QCOMPARE(marked(*Memo), after);
    }

    // Text comes in as the import reads a file: every line break "\n", a
    // no-break space a space; pasted, dropped or set alike.
    void textComesInAsTheImportReadsIt()
    {
        // "\r\n" has to become one break, not two, while a lone "\r" and the two Unicode
        // separators become one each; 12 characters come out as 11.
        const QString in = QStringLiteral("a\r\nb\rc\u2028d\u2029e\u00A0f");
        const QString read = QStringLiteral("a\nb\nc\nd\ne f");
        Memo->setPlainText(in);
        QCOMPARE(Memo->toPlainText(), read);
        Memo->clear();
        QGuiApplication::clipboard()->setText(in);
        QTest::keyClick(Memo.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Memo->toPlainText(), read);
        // The cursor stands behind the pasted text as it was converted, at 11, not at the 12 of
        // the clipboard's text.
        QCOMPARE(Memo->CursorPosition(), read.size());
    }

    // A click puts the cursor where it points, a drag selects, a double
    // click selects a word.
    void theMouse()
    {
        Memo->setPlainText(QStringLiteral("12 345\n6789"));
        QWidget* view = Memo->viewport();
        // One pixel in from the left edge is in the character's left half, so the click means the
        // position before the character, here 4, and not the one after it.
        QTest::mouseClick(view, Qt::LeftButton, {}, Memo->CharacterRect(4).topLeft() + QPoint(1, 2));
        QCOMPARE(Memo->CursorPosition(), 4);
        QTest::mousePress(view, Qt::LeftButton, {}, Memo->CharacterRect(1).topLeft() + QPoint(1, 2));
        // Position 9 is the "8" of the second line, so the drag from 1 takes positions 1 to 8, the
        // line break at 6 among them.
        QTest::mouseMove(view, Memo->CharacterRect(9).topLeft() + QPoint(1, 2));
        QTest::mouseRelease(view, Qt::LeftButton, {}, Memo->CharacterRect(9).topLeft() + QPoint(1, 2));
        QCOMPARE(Memo->selectedText(), QStringLiteral("2 345\n67"));
        QTest::mouseDClick(view, Qt::LeftButton, {}, Memo->CharacterRect(4).center());
        QCOMPARE(Memo->selectedText(), QStringLiteral("345"));
    }

    // What an input method composes shows at the cursor and is no part of
    // the text until it is committed.
    void inputMethods()
    {
        Memo->setPlainText(QStringLiteral("1,2"));
        Memo->SetCursorPosition(2);
        const int before = Memo->cursorRect().x();
        QInputMethodEvent composing(QStringLiteral("かな"), {});
        QApplication::sendEvent(Memo.get(), &composing);
        QCOMPARE(Memo->toPlainText(), QStringLiteral("1,2"));
        // The composed text takes up room before the cursor, so the cursor is drawn further right
        // although the text and its length are unchanged.
        QVERIFY(Memo->cursorRect().x() > before);
        // An event built without arguments has an empty composition, so this one ends the
        // composing and puts in the committed text at once: two characters at 2 leave the cursor
        // at 4.
        QInputMethodEvent committed;
        committed.setCommitString(QStringLiteral("仮名"));
        QApplication::sendEvent(Memo.get(), &committed);
        QCOMPARE(Memo->toPlainText(), QStringLiteral("1,仮名2"));
        QCOMPARE(Memo->CursorPosition(), 4);
        QInputMethodQueryEvent query(Qt::ImSurroundingText | Qt::ImCursorPosition);
        QApplication::sendEvent(Memo.get(), &query);
        QCOMPARE(query.value(Qt::ImSurroundingText).toString(), QStringLiteral("1,仮名2"));
        QCOMPARE(query.value(Qt::ImCursorPosition).toInt(), 4);
    }

    // A screen reader reads the text, the cursor and the selection, and
    // edits the text as typing does.
    void aScreenReadersView()
    {
        Memo->setPlainText(QStringLiteral("1,2\n3,4"));
        QAccessibleInterface* memo = QAccessible::queryAccessibleInterface(Memo.get());
        QVERIFY(memo && memo->textInterface() && memo->editableTextInterface());
        QCOMPARE(memo->role(), QAccessible::EditableText);
        QVERIFY(memo->state().editable && memo->state().multiLine);
        QAccessibleTextInterface* text = memo->textInterface();
        QCOMPARE(text->characterCount(), 7);
        // The end offset is excluded, and the line break counts as one character, so the second
        // line is 4 to 7.
        QCOMPARE(text->text(4, 7), QStringLiteral("3,4"));
        text->setSelection(0, 4, 5);
        QCOMPARE(Memo->selectedText(), QStringLiteral("3"));
        QCOMPARE(text->cursorPosition(), 5);
        int start = 0, end = 0;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(4, 5));
        const QRect three = text->characterRect(4);
        QCOMPARE(text->offsetAtPoint(three.center()), 4);
        // The text goes in before the break at 3, which then separates "5,6" from "3,4"; its
        // "\r\n" is read as one break, as in pasted text.
        memo->editableTextInterface()->insertText(3, QStringLiteral("\r\n5,6"));
        QCOMPARE(Memo->toPlainText(), QStringLiteral("1,2\n5,6\n3,4"));
        // One undo takes the whole insertion back, so an edit through the accessible interface has
        // to enter the same history as typing.
        QTest::keyClick(Memo.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Memo->toPlainText(), QStringLiteral("1,2\n3,4"));
    }

    // A million lines, or a line of a million characters, are held as
    // they are and reached by the keys: the view follows the cursor.
    void textsFarLargerThanTheScreen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("lines");
        // 2^20 breaks make 2^20 + 1 lines, as the text after the last break is an empty line.
        QTest::newRow("a million line breaks") << QString(1 << 20, u'\n') << qsizetype((1 << 20) + 1);
        QTest::newRow("a line of half a million fields")
            << QString(QStringLiteral("x,").repeated(1 << 19)) << qsizetype(1);
    }
    void textsFarLargerThanTheScreen()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, lines);
        Memo->setPlainText(text);
        QCOMPARE(Memo->toPlainText(), text);
        const int shown = Memo->verticalScrollBar()->pageStep();
        // The vertical scroll bar counts in lines: its maximum is the first line shown when the
        // last one is at the bottom, and 0 where the text fits, as the single long line does.
        QCOMPARE(Memo->verticalScrollBar()->maximum(), int(std::max<qsizetype>(0, lines - shown)));
        QTest::keyClick(Memo.get(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(Memo->CursorPosition(), text.size());
        // The end is far below the view in one row and far to its right in the other, so both
        // scroll bars have to follow the cursor.
        QVERIFY(Memo->viewport()->rect().contains(Memo->cursorRect()));
        QTest::keyClicks(Memo.get(), "9");
        QCOMPARE(Memo->toPlainText(), text + u'9');
        QTest::keyClick(Memo.get(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(Memo->verticalScrollBar()->value(), 0);
        QCOMPARE(Memo->horizontalScrollBar()->value(), 0);
    }
};

// QTEST_MAIN sets up the QApplication that widgets need. As the class is declared in a .cpp file,
// its moc output has to be included after it.
QTEST_MAIN(TestMemo)
#include "tst_memo.moc"
