// Cutting fields, importing sample text into columns, ordering and merging,
// and reading sample files.

#include "core/errors/Errors.h"
#include "core/files/Workbook.h"
#include "core/samples/CutField.h"
#include "core/samples/Import.h"
#include "core/samples/SampleText.h"
#include "core/samples/SortColumn.h"
#include "core/stats/Summary.h"
#include "core/text/TextCodec.h"

#include "MessageOf.h"
#include "OrderedColumn.h"
#include "SampleFiles.h"
#include "WorstTexts.h"
#include "ZipOf.h"

#include <QtTest>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <set>

using namespace Core;

namespace
{

// A grid that remembers its non-empty cells.
class TMapGrid : public TSampleGrid
{
public:
    // Columns and rows count from 0 here, while the columns of an import count from 1, so column 1
    // is listed at Col 0. Writing an empty text removes the cell, which keeps Cells free of blanks
    // and lets its size be compared with the count of listed numbers.
    void SetCell(int Col, int Row, const std::string& Text) override
    {
        // The bounds are those of four columns and 256 grid rows. On failure QVERIFY records the
        // error and returns from SetCell alone, so the bad cell is not stored but the import that
        // called it runs on.
        QVERIFY(Col >= 0 && Col < 4 && Row >= 0 && Row < 256);
        if (Text.empty())
            Cells.erase({Col, Row});
        else
            Cells[{Col, Row}] = Text;
    }
    // An erased cell and one that was not written both read as a null QString. That compares equal
    // to an empty one, so a test cannot tell the two apart and need not.
    QString Cell(int Col, int Row) const
    {
        const auto it = Cells.find({Col, Row});
        return it == Cells.end() ? QString() : QString::fromStdString(it->second);
    }
    // Keyed by column, then row, both from 0. The tests also read its size directly: after "7,8"
    // and "x,9" it is 3, for the 7, the 8 and the 9.
    std::map<std::pair<int, int>, std::string> Cells;
};

// Turns literals into what the import takes, one UTF-8 string per line without its line end.
std::vector<std::string> Lines(const QStringList& Text)
{
    std::vector<std::string> lines;
    for (const QString& line : Text)
        lines.push_back(line.toStdString());
    return lines;
}

// The distinct values of a column with their counts, "value(count)" with
// the count left out when it is 1.
QStringList Entries(const TSampleColumn& Column)
{
    // Numbers are printed with QString's default of six significant digits, so two entries closer
    // than that look the same in the list. Tests that depend on finer differences compare the
    // decimals themselves.
    QStringList entries;
    // Entries are counted from 1, and index 0 is not looked at. The loop stops at DistinctCount
    // rather than ValidRows, since slots past the merged values may hold leftovers from before the
    // merge.
    for (int i = 1; i <= Column.DistinctCount; ++i)
    {
        const auto& e = Column.Entries[i];
        entries << (e.Count == 1 ? QString::number(e.Value) : QStringLiteral("%1(%2)").arg(e.Value).arg(e.Count));
    }
    return entries;
}

// Columns 1..4 filled from an earlier import of 9s and 8s, with their grid.
struct TLoaded
{
    // Braces clear the columns to zero before the constructor imports into them. Grid is declared
    // second, so both members exist when the constructor's body uses them.
    TColumns Columns{};
    TMapGrid Grid;
    TLoaded()
    {
        // The two lines give columns 1 to 4 two rows and the entries 8 and 9. The grid keeps the
        // order of the lines, so its row 0 shows 9.00 and its row 1 shows 8.00, which the tests
        // use to see whether a cell was touched.
        LoadColumns(Columns, Lines({"9,9,9,9", "8,8,8,8"}), {.StartCol = 1}, Grid);
        // An import does not summarise, so this call fills Total with 2 and Mean with 8.5. Later
        // tests compare against these to find out whether an import or a clearing changed a
        // summary.
        CalcAllSummaries(Columns, 6);
    }
};

// Checks the state that ordering leaves: values strictly rising from entry 1, each with a count of
// at least 1, and counts that add up to the valid rows. Rows 3, 1, 3, 2, 1 give 1(2), 2, 3(2), and
// 2 + 1 + 2 is 5. A failure returns from this helper only, so the calling test carries on with its
// next statement.
void CheckOrdered(const TSampleColumn& Column)
{
    QVERIFY(Column.DistinctCount <= Column.ValidRows);
    int rows = 0;
    for (int i = 1; i <= Column.DistinctCount; ++i)
    {
        QVERIFY(Column.Entries[i].Count >= 1);
        // Strictly less, not less or equal: two neighbours of equal value would mean that a merge
        // was missed. Entry 1 has no neighbour below it, hence the test on i.
        if (i > 1)
            QVERIFY(Column.Entries[i - 1].Value < Column.Entries[i].Value);
        rows += Column.Entries[i].Count;
    }
    QCOMPARE(rows, int(Column.ValidRows));
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the test of the same name. The class has no members, so tests share no columns or grids, and
// each builds the ones it changes.
class TestSamples : public QObject
{
    Q_OBJECT

private slots:
    void cuttingALineIntoFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("comma") << "1,2" << QStringList{"1", "2"};
        QTest::newRow("comma with spaces around") << "1 , 2" << QStringList{"1", "2"};
        QTest::newRow("comma and space") << "1, 2" << QStringList{"1", "2"};
        QTest::newRow("space") << "1 2" << QStringList{"1", "2"};
        QTest::newRow("tab") << "1\t2" << QStringList{"1", "2"};
        QTest::newRow("two tabs") << "1\t\t2" << QStringList{"1", "2"};
        // A space before a comma belongs to the comma, but a tab ends the field by itself. The
        // comma that follows then ends a second, empty field, which gives three fields where "1 ,
        // 2" gives two.
        QTest::newRow("tab before comma") << "1\t,2" << QStringList{"1", "", "2"};
        QTest::newRow("two commas") << "1 ,,2" << QStringList{"1", "", "2"};
        QTest::newRow("leading comma") << ",1" << QStringList{"", "1"};
        // The last comma is used up with the field before it, which leaves nothing to cut, and the
        // loop in the test stops there.
        QTest::newRow("trailing comma adds nothing") << "1,2," << QStringList{"1", "2"};
        // Unlike a final comma, a final tab leaves something behind for another call, and that
        // call finds no text in it. This is why four fields and a tab count as five further down.
        QTest::newRow("trailing tab cuts an empty field") << "1\t" << QStringList{"1", ""};
        QTest::newRow("blanks only") << " \t " << QStringList{""};
        QTest::newRow("full-width comma is no separator") << "1，2" << QStringList{"1，2"};
        QTest::newRow("built-in shape") << "133.97 ,,126.66 ," << QStringList{"133.97", "", "126.66"};
        // Quoted as CSV files quote: one field whatever it holds.
        QTest::newRow("quoted number") << "\"12.5\",\"3\"" << QStringList{"12.5", "3"};
        QTest::newRow("quoted name with a space") << "\"Axel Heiberg\",16" << QStringList{"Axel Heiberg", "16"};
        // Inside quotes a comma is text and two quotes stand for one, so the first field comes out
        // as a, "b" with its inner space kept. The blank between the closing quote and the comma
        // is dropped.
        QTest::newRow("quoted comma and doubled quotes") << "\"a, \"\"b\"\"\" , 2" << QStringList{"a, \"b\"", "2"};
        QTest::newRow("quoted empty field") << "\"\",1" << QStringList{"", "1"};
        // An opening quote without its partner takes in the rest of the line, blanks and commas
        // included, and is not an error.
        QTest::newRow("quote never closed") << "\"a b, c" << QStringList{"a b, c"};
        // Text that touches the closing quote is joined to the quoted part up to the next
        // separator: "a" and b make ab, and c is a field of its own.
        QTest::newRow("text after the closing quote") << "\"a\"b c" << QStringList{"ab", "c"};
    }
    void cuttingALineIntoFields()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        // CutField works on Shift_JIS text, so the line is converted first and each field is
        // converted back for the comparison. In Shift_JIS a Japanese character can take two bytes,
        // which is why the full-width comma is among the rows.
        std::string rest = Utf8ToShiftJis(line.toStdString());
        std::string field;
        QStringList cut;
        // CutField takes the field and its separator off the front of rest, so the loop ends when
        // rest is used up. It relies on each call making rest shorter.
        while (!rest.empty())
        {
            CutField(rest, field);
            cut << QString::fromStdString(ShiftJisToUtf8(field));
        }
        QCOMPARE(cut, fields);
    }

    void anEmptyLineGivesAnEmptyField()
    {
        // The field starts as "x" to show that CutField overwrites its output even when there is
        // nothing to cut. A caller that reuses one string for many fields would otherwise see the
        // previous field again.
        std::string line, field = "x";
        CutField(line, field);
        QVERIFY(line.empty() && field.empty());
    }

    // Two lengths are limited to 254 bytes, each by itself: the blanks in front of a field, and
    // the field together with the spaces after it. The rows test both sides of each limit.
    void fieldLengthLimits_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<bool>("overflows");
        QTest::newRow("254 blanks") << QByteArray(254, ' ') + "1" << QByteArray("1") << false;
        QTest::newRow("255 blanks") << QByteArray(255, '\t') + "1" << QByteArray() << true;
        // Blanks without a field after them obey the same limit, and 254 of them cut to one empty
        // field.
        QTest::newRow("254 blanks alone") << QByteArray(254, ' ') << QByteArray() << false;
        QTest::newRow("254-byte field") << QByteArray(254, '7') << QByteArray(254, '7') << false;
        QTest::newRow("255-byte field") << QByteArray(255, '7') << QByteArray() << true;
        // The spaces count although they are not part of the result: 250 digits and 4 spaces make
        // 254 and pass, while one more space in the next row makes 255 and overflows.
        QTest::newRow("field and spaces, 254") << QByteArray(250, '7') + "    ,1" << QByteArray(250, '7') << false;
        QTest::newRow("field and spaces, 255") << QByteArray(250, '7') + "     ,1" << QByteArray() << true;
    }
    void fieldLengthLimits()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, field);
        QFETCH(bool, overflows);
        std::string rest = line.toStdString(), cut;
        // MessageOf runs the call and gives the text of the error it throws, or an empty string
        // when there is none. One comparison therefore covers the rows that fail and those that
        // pass.
        const QString message = MessageOf([&] { CutField(rest, cut); });
        QCOMPARE(message, overflows ? IntOverflowMessage : QString());
        if (!overflows)
            QCOMPARE(QByteArray::fromStdString(cut), field);
    }

    // The expected lists use the form that Entries writes. The rows cover repeats that lie apart,
    // repeats side by side, both directions of order, and the two smallest columns.
    void ordering_data()
    {
        QTest::addColumn<QList<double>>("rows");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("worked example") << QList<double>{3, 1, 3, 2, 1} << QStringList{"1(2)", "2", "3(2)"};
        QTest::newRow("all equal") << QList<double>{5, 5, 5} << QStringList{"5(3)"};
        QTest::newRow("pairs") << QList<double>{2, 2, 1, 1} << QStringList{"1(2)", "2(2)"};
        QTest::newRow("ascending") << QList<double>{1, 2, 3, 4} << QStringList{"1", "2", "3", "4"};
        QTest::newRow("descending") << QList<double>{4, 3, 2, 1} << QStringList{"1", "2", "3", "4"};
        QTest::newRow("one row") << QList<double>{7} << QStringList{"7"};
        QTest::newRow("no rows") << QList<double>{} << QStringList{};
    }
    void ordering()
    {
        QFETCH(QList<double>, rows);
        QFETCH(QStringList, entries);
        TSampleColumn column{};
        // Rows go in from index 1, as an import stores them, so row i of the list becomes entry i
        // + 1.
        for (int i = 0; i < rows.size(); ++i)
            column.Entries[i + 1] = EntryOf(rows[i]);
        column.Entries[rows.size() + 1].Value = 42; // beyond the rows: must stay
        // ValidRows is a single byte. That is why a column holds at most 255 rows and why the
        // import has to refuse a 256th rather than count it.
        column.ValidRows = static_cast<std::uint8_t>(rows.size());
        SortColumn(column);
        QCOMPARE(Entries(column), entries);
        QCOMPARE(int(column.ValidRows), rows.size());
        // With no rows the marker sits at entry 1, exactly where a sort that assumed at least one
        // row would read and merge. The other cases do not look at their marker.
        if (rows.isEmpty())
            QCOMPARE(column.Entries[1].Value, 42.0);
    }

    // -0.0 and 0.0 compare equal, so they merge into one entry with a count of 2. The printed list
    // shows a plain 0 either way, so the sign bit is what tells that the entry kept is the one
    // that came first.
    void orderingKeepsTheFirstOfEqualValues()
    {
        TSampleColumn column{};
        column.Entries[1] = EntryOf(-0.0);
        column.Entries[2] = EntryOf(0.0);
        column.Entries[3] = EntryOf(1.0);
        column.ValidRows = 3;
        SortColumn(column);
        QCOMPARE(Entries(column), (QStringList{"0(2)", "1"}));
        QVERIFY(std::signbit(column.Entries[1].Value));
    }

    // Values as written decide: two decimals that one double stands for
    // are two values, in their order; the same decimal written two ways is
    // one.
    void orderingByTheValuesAsWritten()
    {
        TSampleColumn column{};
        const char* const rows[] = {"0.10000000000000001", "0.1", "1e-1", "0.1000000000000000055511151231257827"};
        // The four entries share the double 0.1 and a count of 1, and differ only in the decimal
        // read from their numeral. Sorting by the double alone would merge them into a single
        // value.
        for (int i = 0; i < 4; ++i)
            column.Entries[i + 1] = {0.1, 1, 0, 0, DecimalOfNumeral(rows[i])};
        column.ValidRows = 4;
        SortColumn(column);
        // Of the four numerals, "0.1" and "1e-1" are the same decimal and merge with a count of 2.
        // The long expansion starts 0.10000000000000000555 and so lies below 0.10000000000000001,
        // although it was given last.
        QCOMPARE(int(column.DistinctCount), 3);
        QCOMPARE(column.Entries[1].Count, 2);
        QCOMPARE(TDecimal(column.Entries[1].Exact).Text(0), std::string("0.1"));
        QCOMPARE(TDecimal(column.Entries[2].Exact).Text(0), std::string("0.1000000000000000055511151231257827"));
        QCOMPARE(TDecimal(column.Entries[3].Exact).Text(0), std::string("0.10000000000000001"));
    }

    void orderingFullColumns()
    {
        TSampleColumn column{};
        // 97 and 255 have no common factor, so the products modulo 255 run through 0 to 254 once
        // each, starting 97, 194, 36. The order is well mixed yet the same in each run, and entry
        // i must end up holding i - 1.
        for (int i = 1; i <= 255; ++i)
            column.Entries[i] = EntryOf((i * 97) % 255); // 255 distinct values
        column.ValidRows = 255;
        SortColumn(column);
        QCOMPARE(int(column.DistinctCount), 255);
        for (int i = 1; i <= 255; ++i)
            QCOMPARE(column.Entries[i].Value, double(i - 1));

        // The second round reuses the column, whose ValidRows is still 255 because sorting leaves
        // it alone. Entries 1 to 254 hold 254 down to 1, and entry 255 repeats the 254 from entry
        // 1, so the merge has to join the first and last rows of a full column.
        for (int i = 1; i <= 254; ++i)
            column.Entries[i] = EntryOf(255 - i);
        column.Entries[255] = EntryOf(254); // equals the largest
        SortColumn(column);
        QCOMPARE(int(column.DistinctCount), 254);
        QCOMPARE(column.Entries[254].Value, 254.0);
        QCOMPARE(column.Entries[254].Count, 2);
    }

    // Each expected text is the number of valid rows, a colon and the entries in order. Column 1
    // to 4 each have one, because an import must fill its own span and leave the rest as it was.
    void importing_data()
    {
        QTest::addColumn<QStringList>("text");
        QTest::addColumn<int>("startCol");
        // Per column 1..4: the valid rows and entries, or "old" where the
        // import must not touch the column (it keeps 9 and 8 from before).
        QTest::addColumn<QStringList>("columns");
        const QString old = "old";
        QTest::newRow("pairs") << QStringList{"1,2", "3,4", "5,6"} << 1
                               << QStringList{"3: 1 3 5", "3: 2 4 6", old, old};
        // A blank in the first row ends its column at once, so column 2 is emptied to no rows.
        // That is different from "old": the column belongs to the import's span, and its earlier 8
        // and 9 are gone.
        QTest::newRow("empty second field")
            << QStringList{"1,,3", "4,5,6"} << 1 << QStringList{"2: 1 4", "0:", "2: 3 6", old};
        QTest::newRow("header line") << QStringList{"A,B", "1,2"} << 1 << QStringList{"1: 1", "1: 2", old, old};
        QTest::newRow("trailing comma") << QStringList{"1,2,3,"} << 1 << QStringList{"1: 1", "1: 2", "1: 3", old};
        QTest::newRow("trailing tab") << QStringList{"1,2,3\t"} << 1 << QStringList{"1: 1", "1: 2", "1: 3", old};
        // Blank lines above the table are no part of it.
        QTest::newRow("commas only") << QStringList{",,,", "1,2"} << 1 << QStringList{"1: 1", "1: 2", old, old};
        // The first field goes to the start column. With four fields from column 3 on, fields 1
        // and 2 land in columns 3 and 4, and the other two have no column left and are dropped
        // without an error.
        QTest::newRow("start column 3") << QStringList{"1,2,3,4", "5,6,7,8"} << 3
                                        << QStringList{old, old, "2: 1 5", "2: 2 6"};
        QTest::newRow("start column 4") << QStringList{"1,2,3,4", "5,6,7,8"} << 4
                                        << QStringList{old, old, old, "2: 1 5"};
        QTest::newRow("blank first line") << QStringList{"  \t", "1,2"} << 1 << QStringList{"1: 1", "1: 2", old, old};
        QTest::newRow("blank lines above a header")
            << QStringList{"", "\"\",\"\"", " , ", "a,b", "1,2", "3"} << 1 << QStringList{"2: 1 3", "1: 2", old, old};
        QTest::newRow("blank lines only") << QStringList{"", ",", "\"\""} << 1 << QStringList{old, old, old, old};
        QTest::newRow("no lines") << QStringList{} << 1 << QStringList{old, old, old, old};
        // Below a blank the column has ended, so the "x" is passed over. A malformed number such
        // as 1.2.3 in the same place is an error, as a later test shows.
        QTest::newRow("rows below a blank") << QStringList{"1", "", "x"} << 1 << QStringList{"1: 1", old, old, old};
        // The "x" ends column 2 after one row, while column 1 reads on to its third. The end of
        // one column does not move the rows of another.
        QTest::newRow("a blank shortens its column only")
            << QStringList{"1,2", "3,x", "5,6"} << 1 << QStringList{"3: 1 3 5", "1: 2", old, old};
        QTest::newRow("merging") << QStringList{"3", "1", "3", "2", "1"} << 1
                                 << QStringList{"5: 1(2) 2 3(2)", old, old, old};
        QStringList many;
        for (int i = 0; i < 255; ++i)
            many << QString::number(i % 5);
        // 255 lines are the most that fit. The values i % 5 repeat 51 times each, so the counts
        // must come to five times 51.
        QTest::newRow("255 lines") << many << 2 << QStringList{old, "255: 0(51) 1(51) 2(51) 3(51) 4(51)", old, old};
    }
    void importing()
    {
        QFETCH(QStringList, text);
        QFETCH(int, startCol);
        QFETCH(QStringList, columns);
        // A fresh pair of filled columns per row of data, so leftovers come from the known 9s and
        // 8s and not from the case before.
        TLoaded loaded;
        LoadColumns(loaded.Columns, Lines(text), {.StartCol = startCol}, loaded.Grid);
        for (int col = 1; col <= 4; ++col)
        {
            const TSampleColumn& column = loaded.Columns[col];
            if (columns[col - 1] == "old")
            {
                // Untouched means both the entries and the listed cell. The grid is asked at col -
                // 1, as it counts columns from 0.
                QCOMPARE(Entries(column), (QStringList{"8", "9"}));
                QCOMPARE(loaded.Grid.Cell(col - 1, 0), QStringLiteral("    9.00"));
                continue;
            }
            CheckOrdered(column);
            // For an empty column the joined entries are empty and leave a space after the colon.
            // Trimming removes it, so the expected text can be written "0:".
            QCOMPARE(QStringLiteral("%1: %2").arg(column.ValidRows).arg(Entries(column).join(' ')).trimmed(),
                     columns[col - 1]);
        }
    }

    // What the import tells: where a column ended before its last number
    // or at text, what was skipped, which fields went unread, and the names
    // of a header line, which is no data.
    void whatAnImportReports_data()
    {
        QTest::addColumn<QStringList>("text");
        QTest::addColumn<bool>("skip");
        QTest::addColumn<QStringList>("columns"); // per column of the span: name, entries, what was told
        QTest::addColumn<QString>("extra");       // fields not read: "count at line", or ""
        QTest::newRow("NA mid-column") << QStringList{"1,2", "3,NA", "5,6", "7,8"} << false
                                       << QStringList{"|1 3 5 7|", "|2|ended at 2 'NA', 2 left out"} << "";
        QTest::newRow("NA skipped") << QStringList{"1,2", "3,NA", "5,6", "7,8"} << true
                                    << QStringList{"|1 3 5 7|", "|2 6 8|1 skipped, first at 2 'NA'"} << "";
        QTest::newRow("empty fields and marks skipped, in the last row too; a blank line at the end is none")
            << QStringList{"x,y", "1,", ",.", "-,2", "3,", ","} << true
            << QStringList{"x|1 3|2 skipped, first at 3 ''", "y|2|3 skipped, first at 2 ''"} << "";
        QTest::newRow("a blank line ends every column")
            << QStringList{"1,5", "2,6", "", "3,7"} << false
            << QStringList{"|1 2|ended at 3 '', 1 left out", "|5 6|ended at 3 '', 1 left out"} << "";
        // Column 2 has nothing below its 5 that could have been read, so its end is not reported.
        // The report is kept for a column that stops at text or above further numbers.
        QTest::newRow("a column simply shorter")
            << QStringList{"1,5", "2", "3"} << false << QStringList{"|1 2 3|", "|5|"} << "";
        QTest::newRow("text in the last row")
            << QStringList{"1", "2", "n/a"} << false << QStringList{"|1 2|ended at 3 'n/a', 0 left out"} << "";
        QTest::newRow("a sign alone is a missing value")
            << QStringList{"1", "-", "2"} << false << QStringList{"|1|ended at 2 '-', 1 left out"} << "";
        QTest::newRow("header with quoted names")
            << QStringList{"\"Height (cm)\",\"Weight, kg\"", "150.5,45", "160,\"50\""} << false
            << QStringList{"Height (cm)|150.5 160|", "Weight, kg|45 50|"} << "";
        QTest::newRow("names that start with digits")
            << QStringList{"1組,25-34,85点,2024-04-01", "70,1,2,3", "80,4,5,6"} << false
            << QStringList{"1組|70 80|", "25-34|1 4|", "85点|2 5|", "2024-04-01|3 6|"} << "";
        // Cut at blanks as well, the first line would give four fields over two columns. A header
        // is therefore cut at commas when it has them, while the next row shows that a line of
        // numbers is still cut at both.
        QTest::newRow("a header with commas is cut at commas only")
            << QStringList{"Week 1, Week 2", "1,2", "3,4"} << false << QStringList{"Week 1|1 3|", "Week 2|2 4|"} << "";
        QTest::newRow("numbers cut at spaces and commas are data")
            << QStringList{"1 2,3", "4 5,6"} << false << QStringList{"|1 4|", "|2 5|", "|3 6|"} << "";
        QTest::newRow("no header without a number below")
            << QStringList{"a,b", "c,d"} << false
            << QStringList{"||ended at 1 'a', 0 left out", "||ended at 1 'b', 0 left out"} << "";
        // The rows have one field more than the header. The surplus field is the first one, a row
        // name, so it is dropped and the names x and y belong to the second and third fields.
        QTest::newRow("row names under a shorter header") << QStringList{"\"x\"\t\"y\"", "\"1\"\t5\t7", "\"2\"\t6\t8"}
                                                          << false << QStringList{"x|5 6|", "y|7 8|"} << "";
        QTest::newRow("more fields than the first line")
            << QStringList{"1,2", "3,4,5", "6,7,8,9"} << false << QStringList{"|1 3 6|", "|2 4 7|"} << "3 at 2";
        QTest::newRow("empty fields past the first line's are nothing")
            << QStringList{"1,2", "3,4,,", "5,6,,,"} << false << QStringList{"|1 3 5|", "|2 4 6|"} << "";
        // Full-width digits, signs, points, commas and spaces are read as their plain forms where
        // numbers stand, and the two lines give two columns.
        QTest::newRow("full-width input")
            << QStringList{"１２．５　－３", "＋４，−5"} << false << QStringList{"|4 12.5|", "|-5 -3|"} << "";
        // The same full-width space that cuts between numbers stays inside a name, so the field is
        // reported whole as the text that ended its column.
        QTest::newRow("a full-width space in a name")
            << QStringList{"氏名,身長", "山田　太郎,150.2", "佐藤　花子,148"} << false
            << QStringList{"氏名||ended at 2 '山田　太郎', 0 left out", "身長|148 150.2|"} << "";
    }
    void whatAnImportReports()
    {
        QFETCH(QStringList, text);
        QFETCH(bool, skip);
        QFETCH(QStringList, columns);
        QFETCH(QString, extra);
        TColumns imported{};
        TMapGrid grid;
        // Only the treatment of missing values is set. The report names the span that was filled,
        // and the loop below follows it from First to Last instead of assuming a width.
        const TImportReport report = LoadColumns(imported, Lines(text), {.SkipMissing = skip}, grid);
        QStringList seen;
        for (int col = report.First; col <= report.Last; ++col)
        {
            const TColumnReading& r = report.Columns[col];
            QString told;
            // EndLine counts from 1, so 0 means that the column did not end early. If a column
            // also had skipped fields, the text for those would replace this one.
            if (r.EndLine)
                told = QStringLiteral("ended at %1 '%2', %3 left out")
                           .arg(r.EndLine)
                           .arg(QString::fromStdString(r.EndText))
                           .arg(r.LeftOut);
            if (r.Skipped)
                told = QStringLiteral("%1 skipped, first at %2 '%3'")
                           .arg(r.Skipped)
                           .arg(r.FirstSkippedLine)
                           .arg(QString::fromStdString(r.FirstSkippedText));
            QStringList values;
            // Counts are written out again, so 1(2) would show as two 1s. The values come in
            // rising order, not in that of the lines.
            for (int i = 1; i <= imported[col].DistinctCount; ++i)
                for (int k = 0; k < imported[col].Entries[i].Count; ++k)
                    values << QString::number(imported[col].Entries[i].Value);
            seen << QString::fromStdString(report.Names[col].value_or("")) + '|' + values.join(' ') + '|' + told;
        }
        QCOMPARE(seen, columns);
        // With no extra fields this is a null string, which equals the "" of the data rows, and
        // ExtraLine is then left out of the comparison.
        QCOMPARE(report.ExtraFields ? QStringLiteral("%1 at %2").arg(report.ExtraFields).arg(report.ExtraLine)
                                    : QString(),
                 extra);
    }

    // Tab-separated text keeps its cells, empty ones too; other text stays.
    void tabSeparatedCellsKeepTheirColumns_data()
    {
        // The expected lines are CSV: a cell that holds a comma or a space gets quotes, so that
        // CutField later takes it as one field. Outer spaces are dropped, and quotes inside a
        // quoted cell are doubled.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("empty cell") << QStringList{"a\tb\tc", "2\t\t200"} << QStringList{"a,b,c", "2,,200"};
        QTest::newRow("cells with spaces, commas and quotes")
            << QStringList{"Axel Heiberg\t16", "a,b\t\"q\"\"\t x \t1 \"2\""}
            << QStringList{"\"Axel Heiberg\",16", "\"a,b\",\"q\"\",x,\"1 \"\"2\"\"\""};
        // One tab between cells makes the whole text tab-separated. Lines without a tab then
        // become a single cell, so "two words" is quoted to keep its space from cutting it in two.
        QTest::newRow("a line without a tab is one cell")
            << QStringList{"x\ty", "two words", "", "1\t"} << QStringList{"x,y", "\"two words\"", "", "1,"};
        QTest::newRow("no tab anywhere") << QStringList{"1 2", "3,,4"} << QStringList{"1 2", "3,,4"};
        // A tab with nothing behind it separates no cells, so here it does not turn the text into
        // tab-separated cells. If it did, "1,2" would be quoted into a single cell.
        QTest::newRow("a stray tab at a line's end leaves a CSV a CSV")
            << QStringList{"1,2\t", "3,4", "5,6 \t "} << QStringList{"1,2\t", "3,4", "5,6 \t "};
    }
    void tabSeparatedCellsKeepTheirColumns()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, written);
        QStringList seen;
        for (const std::string& line : TabCellsWithCommas(Lines(lines)))
            seen << QString::fromStdString(line);
        QCOMPARE(seen, written);
    }

    void importingListsNumbersInTheGrid()
    {
        TColumns columns{};
        TMapGrid grid;
        LoadColumns(columns, Lines({"3.14159", "", "3", "x , -2"}), {.StartCol = 1}, grid);
        QCOMPARE(int(columns[1].ValidRows), 1);
        // Numbers below the first blank are not read, and not listed.
        QCOMPARE(grid.Cells.size(), std::size_t(1));
        // Cells show two decimals, right-aligned in eight characters, whatever was written in the
        // text: 3.14159 is listed as 3.14.
        QCOMPARE(grid.Cell(0, 0), QStringLiteral("    3.14"));

        // A shorter import over a longer one leaves none of the older cells.
        LoadColumns(columns, Lines({"1,2", "3,4", "5,6"}), {.StartCol = 1}, grid);
        // The longer import listed six cells. This one ends column 1 at "x" after one row and
        // reads two rows in column 2, so three cells must remain, and the old 3, 5 and 6 must be
        // gone.
        LoadColumns(columns, Lines({"7,8", "x,9"}), {.StartCol = 1}, grid);
        QCOMPARE(grid.Cells.size(), std::size_t(3));
        QCOMPARE(grid.Cell(0, 0), QStringLiteral("    7.00"));
        QCOMPARE(grid.Cell(1, 1), QStringLiteral("    9.00"));

        ClearColumns(columns, grid);
        QCOMPARE(int(columns[1].ValidRows), 0);
        QCOMPARE(int(columns[1].DistinctCount), 0);
        QVERIFY(grid.Cells.empty());
    }

    void clearingKeepsTheLastSummary()
    {
        TLoaded loaded;
        // Taken before the clearing, since the comparison afterwards has to be against the value
        // that was there and not a recomputed one.
        const double mean = loaded.Columns[2].Mean;
        ClearColumns(loaded.Columns, loaded.Grid);
        QVERIFY(loaded.Grid.Cells.empty());
        // Neither count can be negative, so a sum of 0 means that both are 0.
        for (int col = 1; col <= 4; ++col)
            QCOMPARE(loaded.Columns[col].ValidRows + loaded.Columns[col].DistinctCount, 0);
        QCOMPARE(loaded.Columns[2].Mean, mean);
        QCOMPARE(loaded.Columns[2].Total, 2);
    }

    // Errors that stop the import before any line is read change nothing,
    // and say where the text went past the limit.
    void importErrorsBeforeReading_data()
    {
        QTest::addColumn<QStringList>("text");
        QTest::addColumn<int>("startCol");
        QTest::addColumn<QString>("message");
        // Builds the message for a table whose first line has too many fields. The count is what
        // CutField yields, so "1,2,3,4" with a tab gives 5, and so does "1,2,3,4,,", whose final
        // comma adds nothing.
        const auto fields = [](int Count) {
            return RangeMessage + QStringLiteral(
                                      "\n1 行目に %1 個の欄: 読めるのは 4 列までです\n表の先頭に見出しの行 (欄の名前) "
                                      "があれば、読む欄を選べます")
                                      .arg(Count);
        };
        QTest::newRow("five fields") << QStringList{"1,2,3,4,5"} << 1 << fields(5);
        QTest::newRow("four fields and a tab") << QStringList{"1,2,3,4\t"} << 1 << fields(5);
        QTest::newRow("four fields and two commas") << QStringList{"1,2,3,4,,"} << 1 << fields(5);
        QTest::newRow("five fields below a blank line")
            << QStringList{"", "1,2,3,4,5"} << 1 << fields(5).replace("1 行目", "2 行目");
        const QString tooLong =
            IntOverflowMessage + QStringLiteral("\n%1 行目: 欄とその前の空白はそれぞれ 254 バイトまでです");
        QTest::newRow("255 blanks before a field") << QStringList{QString(255, ' ') + "1"} << 1 << tooLong.arg(1);
        // Above numbers, one number too long is no header of one name.
        QTest::newRow("too long a number above numbers")
            << QStringList{QString(255, '5'), "1", "2"} << 1 << tooLong.arg(1);
        QTest::newRow("too long a number in a header's place")
            << QStringList{"x," + QString(255, '5'), "1,2"} << 1 << tooLong.arg(1);
        QStringList tooMany;
        for (int i = 0; i < 256; ++i)
            tooMany << "1,2";
        const QString rows = RangeMessage + QStringLiteral("\n%1 行目: 標本は 255 行までです");
        QTest::newRow("256 lines") << tooMany << 2 << rows.arg(256);
        tooMany.prepend("a,b");
        QTest::newRow("a header and 256 lines") << tooMany << 1 << rows.arg(257);
        tooMany.prepend(",");
        QTest::newRow("a blank line, a header and 256 lines") << tooMany << 1 << rows.arg(258);
    }
    void importErrorsBeforeReading()
    {
        QFETCH(QStringList, text);
        QFETCH(int, startCol);
        QFETCH(QString, message);
        TLoaded loaded;
        const TColumns before = loaded.Columns;
        QCOMPARE(MessageOf([&] { LoadColumns(loaded.Columns, Lines(text), {.StartCol = startCol}, loaded.Grid); }),
                 message);
        // Comparing the bytes covers more than the entries: counts, decimals and summaries must be
        // as they were too.
        QVERIFY(std::memcmp(&before, &loaded.Columns, sizeof before) == 0);
        // Row 1 holds the 8 of the earlier import's second line. It shows that the old rows are
        // cleared from the grid only after the checks on the whole text have passed.
        for (int col = 0; col < 4; ++col)
            QCOMPARE(loaded.Grid.Cell(col, 1), QStringLiteral("    8.00"));
    }

    void importErrorsWhileReading_data()
    {
        QTest::addColumn<QStringList>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("malformed number below a blank")
            << QStringList{"1", "", "1.2.3"}
            << QStringLiteral("'1.2.3' は浮動小数点数ではありません\n3 行目の 1 番目の欄");
        QTest::newRow("letters after digits")
            << QStringList{"12abc"} << QStringLiteral("'12abc' は浮動小数点数ではありません\n1 行目の 1 番目の欄");
        QTest::newRow("full-width text in the field")
            << QStringList{"1", "2ｋｇ"} << QStringLiteral("'2ｋｇ' は浮動小数点数ではありません\n2 行目の 1 番目の欄");
        // The largest double is about 1.8e308, so 1e400 is well formed but has no value. This
        // message carries no line or field.
        QTest::newRow("beyond a double") << QStringList{"1e400"} << FloatOverflowMessage;
        QTest::newRow("too long a field")
            << QStringList{"1", QString(255, '5')}
            << IntOverflowMessage + QStringLiteral("\n2 行目: 欄とその前の空白はそれぞれ 254 バイトまでです");
    }
    void importErrorsWhileReading()
    {
        QFETCH(QStringList, text);
        QFETCH(QString, message);
        TColumns columns{};
        TMapGrid grid;
        QCOMPARE(MessageOf([&] { LoadColumns(columns, Lines(text), {.StartCol = 1}, grid); }), message);
    }

    // A column per group, in the order the groups first appear, named by
    // them; absent students (blank, 欠) skipped and counted with
    // SkipMissing; lines without a group, blank ones at the end too, in no
    // group; groups beyond four named, or chosen and ordered.
    void aColumnPerGroup()
    {
        const QStringList gradebook{"組,番号,氏名,数学", "1組,1,青木,70", "2組,2,井上,55", "1組,3,上田,",
                                    "3組,4,江藤,80",     "2組,5,大野,欠", "1組,6,加藤,90", "2組,7,木村,65",
                                    "3組,8,工藤,75",     "1組,9,小林,60", ",,,",           ""};
        TColumns columns{};
        TMapGrid grid;
        // Fields of a table count from 0, so 3 is the marks and 0 the group, while the report's
        // columns count from 1. LoadGroups empties and refills the columns it uses, which lets the
        // calls below share them.
        TImportReport report =
            LoadGroups(columns, Lines(gradebook), {.ValueField = 3, .GroupField = 0, .SkipMissing = true}, grid);
        QCOMPARE(report.Last, 3);
        QVERIFY(report.Header && report.OtherGroups.empty());
        QCOMPARE(report.Names[1], std::optional<std::string>("1組"));
        QCOMPARE(report.Names[3], std::optional<std::string>("3組"));
        QCOMPARE(Entries(columns[1]), (QStringList{"60", "70", "90"}));
        QCOMPARE(Entries(columns[2]), (QStringList{"55", "65"}));
        QCOMPARE(Entries(columns[3]), (QStringList{"75", "80"}));
        QCOMPARE(report.Columns[1].Skipped, 1); // 上田's blank, line 4
        QCOMPARE(report.Columns[1].FirstSkippedLine, 4);
        QCOMPARE(report.Columns[2].FirstSkippedText, "欠");
        // Each group's rows, in its lines' order, a skipped one left blank.
        QCOMPARE(grid.Cell(1, 0), QStringLiteral("   55.00"));
        // The second group's absent student keeps a row in the grid although the column counts
        // only two valid rows. Grid rows and valid rows therefore do not match once something was
        // skipped.
        QCOMPARE(grid.Cell(1, 1), QString());
        QCOMPARE(grid.Cell(1, 2), QStringLiteral("   65.00"));

        // Six groups: four read, two named; or those chosen, in their order.
        QStringList sprays{"count,spray"};
        for (const char* spray : {"A", "B", "C", "D", "E", "F"})
            for (int i = 1; i <= 4; ++i)
                sprays << QStringLiteral("%1,%2").arg(i).arg(QLatin1String(spray));
        report = LoadGroups(columns, Lines(sprays), {.ValueField = 0, .GroupField = 1}, grid);
        QCOMPARE(report.Last, 4);
        QCOMPARE(report.OtherGroups, (std::vector<std::string>{"E", "F"}));
        // Chosen groups fill the columns in the order of the choice, so F is column 1 and A is
        // column 2. The groups left over are listed as they first appear in the table.
        report = LoadGroups(columns, Lines(sprays), {.ValueField = 0, .GroupField = 1, .Groups = {"F", "A"}}, grid);
        QCOMPARE(report.Last, 2);
        QCOMPARE(report.Names[1], std::optional<std::string>("F"));
        QCOMPARE(report.OtherGroups, (std::vector<std::string>{"B", "C", "D", "E"}));
        // GroupsOf gives the six groups without the limit of four columns, so a caller can offer
        // them for choosing.
        QCOMPARE(GroupsOf(Lines(sprays), 1, false), (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));

        // A blank line above the header: the same groups, lines counted.
        report = LoadGroups(columns, Lines(QStringList{","} + gradebook),
                            {.ValueField = 3, .GroupField = 0, .SkipMissing = true}, grid);
        QCOMPARE(report.Names[1], std::optional<std::string>("1組"));
        QCOMPARE(Entries(columns[1]), (QStringList{"60", "70", "90"}));
        QCOMPARE(report.Columns[1].FirstSkippedLine, 5);
        QCOMPARE(GroupsOf(Lines(QStringList{""} + gradebook), 0, false),
                 (std::vector<std::string>{"1組", "2組", "3組"}));
    }

    // A table whose fields the user chooses, and the choice a user expects:
    // numbers are values, a text of few values groups, names and row
    // numbers are not read.
    void aTableChoosesItsFields_data()
    {
        QTest::addColumn<QStringList>("text");
        QTest::addColumn<QString>("fields"); // name:role, role V, G or -; "" for no choice
        QTest::addColumn<QStringList>("groups");
        const QStringList gradebook{"組,番号,氏名,国語,数学,英語",
                                    "1組,1,青木,70,65,80",
                                    "1組,2,井上,欠,70,",
                                    "2組,1,上田,55,80,75",
                                    "2組,2,江藤,60,,90",
                                    "3組,1,大野,85,90,70",
                                    "3組,2,加藤,90,85,65",
                                    ",,,,,",
                                    ""};
        // With a group field only one value field can be read, so the first subject is taken and
        // the other two are left unused.
        QTest::newRow("a gradebook") << gradebook << "組:G 番号:- 氏名:- 国語:V 数学:- 英語:-"
                                     << QStringList{"1組", "2組", "3組"};
        // The row numbers have an empty name, hence the ":-" at the front. They are numbers like
        // the counts but are not taken as values.
        QTest::newRow("R's write.csv: row numbers, a value, a group")
            << QStringList{"\"\",\"count\",\"spray\"", "\"1\",10,\"A\"", "\"2\",7,\"A\"", "\"3\",20,\"B\"",
                           "\"4\",14,\"B\"",           "\"5\",1,\"C\"",  "\"6\",2,\"C\""}
            << ":- count:V spray:G" << QStringList{"A", "B", "C"};
        // The surplus first field of the rows is dropped before roles are given, so the table has
        // two fields and the groups come from the last one.
        QTest::newRow("row names under a shorter header")
            << QStringList{"value\tgroup", "\"a\"\t5\tx", "\"b\"\t6\tx", "\"c\"\t7\ty", "\"d\"\t8\ty"}
            << "value:V group:G" << QStringList{"x", "y"};
        // Without groups each value field fills a column of its own, and there are four columns,
        // so e and f stay unused.
        QTest::newRow("six fields of numbers: the first four")
            << QStringList{"a,b,c,d,e,f", "9,2,3,4,5,6", "2,3,4,5,6,7"} << "a:V b:V c:V d:V e:- f:-" << QStringList{};
        // Three names in three rows group nothing, so the field is left out rather than used as a
        // group. The scores are still read.
        QTest::newRow("many names: no group")
            << QStringList{"name,score", "a,61", "b,72", "c,53"} << "name:- score:V" << QStringList{};
        // Two fields of numbers fit the columns as they are, so TableFields returns an empty
        // table, and the test then expects no roles and no groups.
        QTest::newRow("two fields of numbers: no choice") << QStringList{"x,y", "1,2", "3,4"} << "" << QStringList{};
        QTest::newRow("no header: no choice") << QStringList{"1,a,2,3,4,5", "2,b,3,4,5,6"} << "" << QStringList{};
        QTest::newRow("a blank line above")
            << QStringList{"", "g,v", "a,5", "a,2", "b,3", "b,4"} << "g:G v:V" << QStringList{"a", "b"};
    }
    void aTableChoosesItsFields()
    {
        QFETCH(QStringList, text);
        QFETCH(QString, fields);
        QFETCH(QStringList, groups);
        const std::vector<TTableField> table = TableFields(Lines(text));
        const TTableChoice choice = PresetChoice(table);
        QStringList seen;
        // The role's number picks the letter from the string, which holds only while the roles are
        // numbered Value 0, Group 1 and Unused 2. Reordering the enum would change the letters
        // here and in choosingRoles.
        for (std::size_t field = 0; field < table.size(); ++field)
            seen << QString::fromStdString(table[field].Name) + ':' + "VG-"[int(choice.Roles[field])];
        QCOMPARE(seen.join(' '), fields);
        QStringList chosen;
        for (const std::string& group : choice.Groups)
            chosen << QString::fromStdString(group);
        QCOMPARE(chosen, groups);
        // An empty table has no value field chosen, so the fault is asked for only when there was
        // something to choose from.
        if (!table.empty())
            QCOMPARE(FaultOf(choice), TChoiceFault::None);
    }

    // A choice stays one that can be read: one group field, and with it one
    // value field; the groups follow the group field.
    void choosingRoles()
    {
        QStringList text{"組,番号,国語,数学,英語,理科"};
        // Ten rows give the group field five values of two rows each, one more than there are
        // columns, so that the limit on ticked groups shows. The row numbers run from 1 to 10, and
        // the third field holds ten different numbers.
        for (int row = 1; row <= 10; ++row)
            text << QStringLiteral("%1組,%2,%3,6,7,8").arg((row - 1) % 5 + 1).arg(row).arg(row * 7 % 10);
        const std::vector<TTableField> table = TableFields(Lines(text));
        TTableChoice choice = PresetChoice(table);
        const auto roles = [&] {
            QString seen;
            for (TFieldRole role : choice.Roles)
                seen += "VG-"[int(role)];
            return seen;
        };
        QCOMPARE(roles(), QStringLiteral("G-V---"));
        QCOMPARE(choice.Groups, (std::vector<std::string>{"1組", "2組", "3組", "4組"}));
        // While a group field is set, choosing a second value field takes the role away from the
        // first, so the choice stays readable at each step.
        ChooseRole(choice, table, 3, TFieldRole::Value); // 数学 in place of 国語
        QCOMPARE(roles(), QStringLiteral("G--V--"));
        ChooseRole(choice, table, 0, TFieldRole::Unused); // no groups: values may be more
        QVERIFY(choice.Groups.empty());
        // Field 3 is still a value from before, so these three bring the number to four, the most
        // that the columns can hold.
        for (std::size_t field : {2, 4, 5})
            ChooseRole(choice, table, field, TFieldRole::Value);
        QCOMPARE(roles(), QStringLiteral("--VVVV"));
        QCOMPARE(FaultOf(choice), TChoiceFault::None);
        // A fifth value field is accepted and reported as a fault, not refused. The caller has to
        // ask FaultOf before reading.
        ChooseRole(choice, table, 1, TFieldRole::Value);
        QCOMPARE(FaultOf(choice), TChoiceFault::TooManyValues);
        // Making field 1 the group field leaves one value, and of the five it is field 2, the
        // first that remains. The groups are taken anew from field 1, the first four of its ten
        // numbers.
        ChooseRole(choice, table, 1, TFieldRole::Group); // the first value stays
        QCOMPARE(roles(), QStringLiteral("-GV---"));
        QCOMPARE(choice.Groups, (std::vector<std::string>{"1", "2", "3", "4"}));
        choice.Groups.clear();
        QCOMPARE(FaultOf(choice), TChoiceFault::NoGroups);
        ChooseRole(choice, table, 2, TFieldRole::Unused);
        QCOMPARE(FaultOf(choice), TChoiceFault::NoValue);

        ChooseRole(choice, table, 0, TFieldRole::Group);
        // Four groups are ticked already, so the fifth is ignored. Once one of them is unticked,
        // the same call succeeds.
        TickGroup(choice, "5組", true); // a fifth column there is not
        QCOMPARE(choice.Groups, (std::vector<std::string>{"1組", "2組", "3組", "4組"}));
        TickGroup(choice, "2組", false);
        TickGroup(choice, "5組", true);
        QCOMPARE(choice.Groups, (std::vector<std::string>{"1組", "3組", "4組", "5組"}));
    }

    // The row limit holds for each group, not for the lines: 300 lines in
    // two groups are read, a group's 256th row is an error at its line.
    void theRowLimitIsEachGroups()
    {
        QStringList lines{"value,group"};
        // The even numbers come first, so "even" is column 1 and "odd" column 2, with 150 rows
        // each. The number i stands on line i + 2, below the header.
        for (int i = 0; i < 300; ++i)
            lines << QStringLiteral("%1,%2").arg(i).arg(i % 2 ? "odd" : "even");
        TColumns columns{};
        TMapGrid grid;
        LoadGroups(columns, Lines(lines), {.ValueField = 0, .GroupField = 1}, grid);
        QCOMPARE(int(columns[1].ValidRows), 150);
        QCOMPARE(int(columns[2].ValidRows), 150);
        for (int i = 300; i < 512; ++i)
            lines << QStringLiteral("%1,even").arg(i);
        QCOMPARE(MessageOf([&] { LoadGroups(columns, Lines(lines), {.ValueField = 0, .GroupField = 1}, grid); }),
                 QStringLiteral("範囲チェックエラー\n%1 行目: 標本は 255 行までです").arg(2 + 300 + 105));
    }

    // A stop while the lines are read leaves the rows read so far in the
    // columns, listed and ordered, the old grid rows emptied, and nothing
    // summarised.
    void aStoppedImportLeavesWhatItReadOrdered()
    {
        TLoaded loaded;
        loaded.Columns[3].ValidRows = 2; // the old rows of column 3 stay as they were
        // Copied after the first summary and before the import that fails, so it holds the old
        // Total of 2 and Mean of 8.5 that the import must leave.
        const TColumns before = loaded.Columns;
        const QString message = MessageOf([&] {
            LoadColumns(loaded.Columns, Lines({"5,2", "3,x", "1,1.2.3", "7,8"}), {.StartCol = 1}, loaded.Grid);
        });
        QCOMPARE(message, QStringLiteral("'1.2.3' は浮動小数点数ではありません\n3 行目の 2 番目の欄"));
        const TSampleColumn& one = loaded.Columns[1];
        const TSampleColumn& two = loaded.Columns[2];
        QCOMPARE(int(one.ValidRows), 3);
        QCOMPARE(int(two.ValidRows), 1); // ended at "x"
        QCOMPARE(Entries(one), (QStringList{"1", "3", "5"}));
        QCOMPARE(Entries(two), (QStringList{"2"}));
        QCOMPARE(one.Total, before[1].Total); // not summarised
        QCOMPARE(one.Mean, before[1].Mean);
        QVERIFY(std::memcmp(&before[3], &loaded.Columns[3], sizeof before[3]) == 0);

        QCOMPARE(loaded.Grid.Cell(0, 2), QStringLiteral("    1.00"));
        QCOMPARE(loaded.Grid.Cell(1, 0), QStringLiteral("    2.00"));
        // The old 8.00 stood here. Emptying the old grid rows of the span before reading keeps
        // stale numbers from standing beside new ones after an error.
        QCOMPARE(loaded.Grid.Cell(1, 1), QString());
        QCOMPARE(loaded.Grid.Cell(1, 2), QString()); // the failing field
        QCOMPARE(loaded.Grid.Cell(0, 3), QString()); // never reached
        QCOMPARE(loaded.Grid.Cell(2, 0), QStringLiteral("    9.00"));

        // A change of method recomputes the rows that were read.
        CalcAllSummaries(loaded.Columns, 1);
        QCOMPARE(one.Total, 3);
        QCOMPARE(one.Mean, 3.0);
    }

    // Random text into the same columns over and over: every complete import
    // must leave each column of its span holding exactly the numbers of its
    // field down to the first blank, and all columns ordered.
    void randomImportsAgreeWithAPlainReading()
    {
        // The fixed seed gives the same texts in each run, so a failure can be repeated. Adding or
        // removing a call to pick changes the texts that follow it.
        std::mt19937 random(7);
        const auto pick = [&](int n) { return int(random() % n); };
        TColumns columns{};
        TMapGrid grid;
        for (int round = 0; round < 300; ++round)
        {
            const int width = 1 + pick(4);
            const int startCol = 1 + pick(4);
            const int lineCount = 1 + pick(40);
            // The plain reading is kept beside the text: one multiset per field for its numbers,
            // and a flag that goes false at the first field that is no number. Numbers written
            // after that go into the text but not into the multiset.
            std::vector<std::multiset<double>> expected(width);
            std::vector<bool> open(width, true);
            QStringList text;
            for (int r = 0; r < lineCount; ++r)
            {
                QString line;
                bool lastEmpty = false;
                for (int k = 0; k < width; ++k)
                {
                    // The first row has numbers only, so it sets the full width and cannot be
                    // taken for a header. In later rows about one field in twelve is a blank or an
                    // "x".
                    const bool number = r == 0 || pick(12) != 0;
                    // Eighths from -125 to 124.875 have at most six significant digits.
                    // QString::number writes them without loss, and the value read back equals the
                    // one stored.
                    const double value = (pick(2000) - 1000) / 8.0;
                    // A blank last field would not be cut, so it is "x".
                    const QString field = number ? QString::number(value) : (k + 1 == width ? "x" : QString());
                    if (!number)
                        open[k] = false;
                    if (number && open[k])
                        expected[k].insert(value);
                    // Only a comma keeps an empty field apart from its neighbours.
                    const int separators = lastEmpty || field.isEmpty() ? 3 : 5;
                    const QString separator = QStringList{",", " , ", ", ", " ", "\t"}[pick(separators)];
                    line += (k ? separator : QString(pick(3), ' ')) + field;
                    lastEmpty = field.isEmpty();
                }
                text << line;
            }
            // The columns and the grid are carried over from the round before, so rows left behind
            // by a longer import would show up as a difference.
            LoadColumns(columns, Lines(text), {.StartCol = startCol}, grid);
            for (int col = 1; col <= 4; ++col)
                CheckOrdered(columns[col]);
            // Fields that would fall beyond column 4 are not imported and have nothing to compare
            // with. A width of 4 from start column 3 checks two of them.
            for (int k = 0; k < width && startCol + k <= 4; ++k)
            {
                QStringList values;
                const std::set<double> distinct(expected[k].begin(), expected[k].end());
                // A set runs in rising order and holds each value once, which is the order and
                // form that Entries gives for a sorted column.
                for (double v : distinct)
                {
                    const auto count = expected[k].count(v);
                    values << (count == 1 ? QString::number(v) : QStringLiteral("%1(%2)").arg(v).arg(count));
                }
                QCOMPARE(Entries(columns[startCol + k]), values);
                QCOMPARE(int(columns[startCol + k].ValidRows), int(expected[k].size()));
            }
        }
    }

    void splittingFileText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << QByteArray("1,2\r\n3,4\r\n") << QStringList{"1,2", "3,4"};
        QTest::newRow("lone CR and LF") << QByteArray("a\rb\nc") << QStringList{"a", "b", "c"};
        // Only CR followed by LF counts as a single break. The other way round they are two, with
        // an empty line between them.
        QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        QTest::newRow("final break adds no line") << QByteArray("a\n") << QStringList{"a"};
        QTest::newRow("empty last line") << QByteArray("a\n\n") << QStringList{"a", ""};
        QTest::newRow("only a break") << QByteArray("\r\n") << QStringList{""};
        QTest::newRow("empty") << QByteArray() << QStringList{};
        // The explicit length of 7 keeps the bytes after the NUL, where the text would otherwise
        // end in the constructor. The NUL is written with three octal digits so that the 3 after
        // it stays a character of its own.
        QTest::newRow("NUL ends the text") << QByteArray("1\n2\0003\n4", 7) << QStringList{"1", "2"};
        QTest::newRow("Shift_JIS") << QByteArray("\x95\x57\x96\x7b,1") << QStringList{"標本,1"};
        QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBF標本\r\n1") << QStringList{"標本", "1"};
        for (const TSampleFile& file : SampleFiles())
            QTest::newRow(file.Name) << file.Bytes << file.Lines;
    }
    void splittingFileText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        // Compared as bytes: Qt would drop a U+FEFF that starts a line.
        QList<QByteArray> expected;
        for (const QString& line : lines)
            expected << line.toUtf8();
        const auto asBytes = [](const std::vector<std::string>& Lines) {
            QList<QByteArray> split;
            for (const auto& line : Lines)
                split << QByteArray::fromStdString(line);
            return split;
        };
        QCOMPARE(asBytes(SplitSampleText(std::string_view(bytes.constData(), bytes.size()))), expected);

        // Reading a file finds the same end of its text, whatever the encoding.
        QTemporaryDir dir;
        // The same bytes go through a file, whose reader finds the end of the text while reading.
        // Both settings of the flag must agree with the plain split, since these texts are too
        // short for an early stop to cut anything.
        QFile file(dir.filePath("sample.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        for (const bool stopAfterRows : {false, true})
            QCOMPARE(asBytes(ReadSampleFile(file.fileName().toStdString(), stopAfterRows)), expected);
    }

    // Reading UTF-16 looks at whole code units for line ends and the end of
    // the text: in bytes, U+0A0A is two line feeds and "1" ends in a NUL.
    void readingUtf16CountsItsOwnLines()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("utf16.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 40000 of these characters are 80000 bytes, each equal to a line feed. A reader that
        // counted bytes would see far more lines than an import takes and stop early, and it would
        // take the zero byte of the "1" for the end of the text.
        const QString text = QString(40000, QChar(0x0A0A)) + "\r\n1\r\n2";
        QVERIFY(file.write(Utf16(text, false)) > 65536); // more than one read
        file.close();
        const auto lines = ReadSampleFile(file.fileName().toStdString(), true);
        QCOMPARE(lines.size(), std::size_t(3));
        QCOMPARE(lines[1], std::string("1"));
        QCOMPARE(lines[2], std::string("2"));

        // And once the text has more lines than the import can take, it stops.
        int ends[2];
        QVERIFY(pipe(ends) == 0);
        QByteArray many;
        for (int row = 0; row < 300; ++row)
            many += "1\r\n";
        const QByteArray utf16 = Utf16(QString::fromLatin1(many), true);
        QCOMPARE(write(ends[1], utf16.constData(), std::size_t(utf16.size())), ssize_t(utf16.size()));
        // The writing end is still open, so a reader that waited for the end of the input would
        // hang here. It must return by itself once it has more lines than an import can take.
        QVERIFY(ReadSampleText(ends[0], "-", true).size() > 256); // the input stays open
        close(ends[1]);
        close(ends[0]);
    }

    // Reading a UTF-8 file with a byte-order mark must not empty column 1.
    void aByteOrderMarkDoesNotSpoilTheFirstField()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath("bom.csv");
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The literal is split after the mark because a hexadecimal escape takes in as many hex
        // digits as follow. Joined to the next part, the last escape would swallow the 1.
        file.write(
            "\xEF\xBB\xBF"
            "1,2\r\n3,4\r\n");
        file.close();
        TColumns columns{};
        TMapGrid grid;
        // A mark left in the text would make the first field something other than a number, and
        // the 1 would be lost from column 1.
        LoadColumns(columns, ReadSampleFile(name.toStdString()), {.StartCol = 1}, grid);
        QCOMPARE(Entries(columns[1]), (QStringList{"1", "3"}));
        QCOMPARE(Entries(columns[2]), (QStringList{"2", "4"}));
    }

    void unreadableFiles()
    {
        // The folder exists but is empty, so its missing file, the folder itself and a file in a
        // missing subfolder give three ways to fail. The first and the third have the same reason.
        QTemporaryDir dir;
        const std::pair<QString, QString> files[] = {
            {dir.filePath("missing.txt"), QStringLiteral("そのようなファイルはありません")},
            {dir.path(), QStringLiteral("フォルダーです")},
            {dir.filePath("missing/data.txt"), QStringLiteral("そのようなファイルはありません")},
        };
        for (const auto& [name, reason] : files)
            QCOMPARE(MessageOf([&] { ReadSampleFile(name.toStdString()); }),
                     QStringLiteral("ファイル %1 は開けません\n%2").arg(name, reason));
    }

    // The text ends at its first NUL, however much follows; more than
    // 1 MiB of text is refused before it is all read.
    // A workbook reads as the spreadsheet would save its sheet as CSV:
    // numbers as stored, dates as text, text quoted where it must be, empty
    // cells empty, nothing after the last cell; the sheet chosen by its
    // index, the first by default.
    void workbooksReadAsTheirSheets_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow(".xlsx (openpyxl)") << "workbook.xlsx";
        QTest::newRow(".ods (odfpy)") << "workbook.ods";
    }
    void workbooksReadAsTheirSheets()
    {
        QFETCH(QString, file);
        const std::string name = (QStringLiteral(DATA_DIR "/") + file).toStdString();
        // The third row has no mark and ends after the name: cells after the last filled one are
        // not written, so there is no final comma.
        QCOMPARE(ReadSampleFile(name),
                 (std::vector<std::string>{"組,氏名,数学", "1組,青木,70", "1組,上田", "2組,井上,欠", "2組,江藤,65.5"}));
        std::vector<std::string> offered;
        // The reader hands over the sheets' names and takes back an index from 0. Keeping the
        // names lets the test check what a user would be offered, and 1 asks for the second sheet.
        const auto second = [&](const std::vector<std::string>& Sheets) {
            offered = Sheets;
            return 1;
        };
        // The date with a time is quoted because of its space, and the plain date is not. The
        // empty row stays as an empty line, and the four commas put the last cell in the fifth
        // column.
        QCOMPARE(ReadSampleFile(name, false, second),
                 (std::vector<std::string>{"日付,値,言葉", "2024-04-01,0.1,\"a, b\"",
                                           "\"2024-04-01 08:30:00\",1e-07,\"say \"\"hi\"\"\"", "", ",,,,TRUE"}));
        QCOMPARE(offered, (std::vector<std::string>{"成績", "メモ"}));
        if (file.endsWith(".xlsx")) // dates counted from 1904, as old Mac workbooks count them
            QCOMPARE(ReadSampleFile(DATA_DIR "/workbook-1904.xlsx"), (std::vector<std::string>{"日付", "2024-04-01"}));
    }

    // What is no text is refused, and said what it is; a workbook that
    // cannot be read too.
    void filesThatAreNoText_data()
    {
        // An empty message stands for a text that is read. The lengths are given where the bytes
        // hold a NUL, which would otherwise end them.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QString save = "\n表計算ソフトで開いて CSV (コンマ区切り) か .xlsx で保存し、それを開いてください";
        QTest::newRow(".xls") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12)
                              << "ファイル f は古い形式の Excel ブック (.xls) です" + save;
        QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << "ファイル f は画像です" + save;
        QTest::newRow("PDF") << QByteArray("%PDF-1.7\n%\xE2\xE3\n1 0 obj") << "ファイル f は PDF 文書です" + save;
        // Split for the same reason as the byte-order mark: E is a hex digit and would become part
        // of the escape before it.
        QTest::newRow("an executable") << QByteArray(
                                              "\x7F"
                                              "ELF\x02\x01\x01\0\0\0",
                                              10)
                                       << "ファイル f はテキストではありません" + save;
        QTest::newRow("control characters")
            << QByteArray("\x01\x02\x03\x04\x05\x06x\x08\x0E\x0F") << "ファイル f はテキストではありません" + save;
        // One control character within text is accepted, while the row above, which has little
        // else, is refused.
        QTest::newRow("a vertical tab in a field") << QByteArray("1\v2\n") << "";
        QFile xlsx(DATA_DIR "/workbook.xlsx");
        QVERIFY(xlsx.open(QIODevice::ReadOnly));
        const QByteArray workbook = xlsx.readAll();
        // A zip archive keeps its directory at the end, so the first half still begins like a
        // workbook but its parts cannot be found.
        QTest::newRow("a damaged workbook")
            << workbook.left(workbook.size() / 2) << "ファイル f のブックは壊れているか、読めない形式です" + save;
        QByteArray zip = workbook;
        // The new name is as long as the old one, so the positions stored in the archive stay
        // valid. It remains a readable zip that only lacks the part that makes it a workbook.
        zip.replace("xl/workbook.xml", "xl/workbook.xmz");
        QTest::newRow("a zip archive") << zip << "ファイル f は zip 書庫で、ブック (.xlsx, .ods) ではありません" + save;
        // A text that ends at a NUL, padded, is text.
        QTest::newRow("text padded with NULs") << QByteArray("1,2\n3,4\n\0\0\0\0\0\0\0\0", 16) << "";
    }
    void filesThatAreNoText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QFile file(dir.filePath("f"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        // Reading by the bare name puts "f" in the messages instead of a temporary path that
        // differs from run to run. The working directory belongs to the whole process and stays
        // changed after this test.
        QDir::setCurrent(dir.path());
        QCOMPARE(MessageOf([&] { ReadSampleFile("f"); }), message);
    }

    // Workbooks made to hang, swell or be read wrong: each count, repeat,
    // reference and size that a workbook states is checked before it is
    // used, and what is wrong said; the dates of the formats that Japanese
    // workbooks imply by their ids alone read as the sheet shows them.
    void craftedWorkbooks_data()
    {
        QTest::addColumn<QByteArray>("workbook");
        QTest::addColumn<QString>("read"); // the lines, or the message that refuses it
        const QString advice = "\n表計算ソフトで開いて CSV (コンマ区切り) か .xlsx で保存し、それを開いてください";
        const QString damaged = "ファイル f のブックは壊れているか、読めない形式です" + advice;
        const QString tooLarge =
            "ファイル f のブックは大きすぎます: 読めるのは、ファイルが 16 MiB まで、展開した中身 (XML) が 4 MiB "
            "まで、シートが 10000 枚までのブックです" +
            advice;
        const QString tooMuchText = "ファイル f は 1 MiB を超えています";
        // Packs one sheet's XML and any further parts into an archive in memory. No file is
        // written, so sizes and counts that no spreadsheet program would save can be stated.
        const auto xlsx = [](const std::string& Sheet, std::vector<std::pair<std::string, std::string>> Extra = {}) {
            return QByteArray::fromStdString(ZipOf(XlsxParts(Sheet, std::move(Extra))));
        };
        const auto ods = [](const std::string& Rows) { return QByteArray::fromStdString(ZipOf(OdsParts(Rows))); };
        // The count is passed as text, so it can be larger than an integer holds, negative or
        // zero. The run stands between 1 and 2, and the cell with its spaces comes out quoted.
        const auto spaces = [](const std::string& Count) {
            return "<table:table-row><table:table-cell><text:p>1<text:s text:c=\"" + Count +
                   "\"/>2</text:p></table:table-cell></table:table-row>";
        };
        QTest::newRow("ods: a run of 3 spaces") << ods(spaces("3")) << "\"1   2\"";
        // Four thousand million spaces are a valid count, but the text they make is over 1 MiB.
        // The size has to be checked before the spaces are written, or memory would run out first.
        QTest::newRow("ods: a run of 4e9 spaces") << ods(spaces("4000000000")) << tooMuchText;
        QTest::newRow("ods: a run of 2^63-1 spaces") << ods(spaces("9223372036854775807")) << tooMuchText;
        QTest::newRow("ods: a run of -1 spaces") << ods(spaces("-1")) << damaged;
        QTest::newRow("ods: a run of 0 spaces") << ods(spaces("0")) << damaged;
        const auto repeated = [](const std::string& Rows, const std::string& Cells) {
            return "<table:table-row table:number-rows-repeated=\"" + Rows +
                   "\"><table:table-cell table:number-columns-repeated=\"" + Cells +
                   "\"><text:p>1</text:p></table:table-cell></table:table-row>";
        };
        QTest::newRow("ods: 2 cells in 2 rows") << ods(repeated("2", "2")) << "1,1\n1,1";
        // A repeat of 0 is refused as damage, whatever the number of rows. Accepted, it would mean
        // 2^63-1 rows without content to loop over.
        QTest::newRow("ods: no cell in 2^63-1 rows") << ods(repeated("9223372036854775807", "0")) << damaged;
        // The product of the two repeats is 2^124, which wraps around in 64 bits. The limit has to
        // be tested in a way that does not multiply them first.
        QTest::newRow("ods: 2^62 cells in 2^62 rows")
            << ods(repeated("4611686018427387904", "4611686018427387904")) << tooMuchText;
        QTest::newRow("ods: rows repeated -2 times") << ods(repeated("-2", "1")) << damaged;
        // Empty rows before a filled cell become empty lines, so they count towards the size of
        // the text even though they hold nothing.
        QTest::newRow("ods: a million empty rows, then a cell")
            << ods("<table:table-row table:number-rows-repeated=\"1048575\"><table:table-cell/></table:table-row>" +
                   repeated("1", "1"))
            << tooMuchText;

        const auto cells = [](const std::string& Row, const std::string& Cell) {
            return "<row r=\"" + Row + "\"><c r=\"" + Cell + "\"><v>1000</v></c></row>";
        };
        // Places that the references skip are filled in: an empty line for row 1 and two empty
        // cells for A and B.
        QTest::newRow("xlsx: C2") << xlsx(cells("2", "C2")) << "\n,,1000";
        // Read in base 26, XFD is 24 * 676 + 6 * 26 + 4 = 16384, so 16383 commas come before the
        // value. The next row asks for column 16385, which is refused.
        QTest::newRow("xlsx: XFD1, the last column") << xlsx(cells("1", "XFD1")) << QString(16383, ',') + "1000";
        QTest::newRow("xlsx: XFE1") << xlsx(cells("1", "XFE1")) << damaged;
        // Fourteen letters A come to about 2.6e18, far past the last column and too large for 32
        // bits, so the bound must be tested while the letters are read.
        QTest::newRow("xlsx: 14 letters") << xlsx(cells("1", "AAAAAAAAAAAAAA1")) << damaged;
        QTest::newRow("xlsx: lower-case letters") << xlsx(cells("1", "a1")) << damaged;
        QTest::newRow("xlsx: a reference without its row") << xlsx(cells("1", "A")) << damaged;
        QTest::newRow("xlsx: row 0") << xlsx(cells("0", "A0")) << damaged;
        QTest::newRow("xlsx: row -1") << xlsx(cells("-1", "A1")) << damaged;
        QTest::newRow("xlsx: row 10^11") << xlsx(cells("100000000000", "A1")) << damaged;
        QTest::newRow("xlsx: row 1048577") << xlsx(cells("1048577", "A1")) << damaged;
        // The row number itself is allowed, unlike 1048577 above. The 1048575 empty lines before
        // it and the value exceed the limit on text, so the message is about size and not damage.
        QTest::newRow("xlsx: row 1048576, beyond 1 MiB of lines") << xlsx(cells("1048576", "A1")) << tooMuchText;
        QTest::newRow("xlsx: rows and cells without references")
            << xlsx("<row><c><v>1</v></c><c><v>2</v></c></row><row><c><v>3</v></c></row>") << "1,2\n3";
        // A cell without a reference follows the one before it. After XFD there is no next column,
        // so the bound applies to counted positions as well as to stated ones.
        QTest::newRow("xlsx: a cell beyond XFD without a reference")
            << xlsx("<row r=\"1\"><c r=\"XFD1\"><v>1</v></c><c><v>2</v></c></row>") << damaged;
        // The table has one string, at index 0. Index 1 is the first one past its end, and -1
        // would be a huge number if it were taken as unsigned.
        const std::pair<std::string, std::string> strings{"xl/sharedStrings.xml", "<sst><si><t>a</t></si></sst>"};
        QTest::newRow("xlsx: a shared string")
            << xlsx("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>", {strings}) << "a";
        QTest::newRow("xlsx: a shared string beyond the table")
            << xlsx("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row>", {strings}) << damaged;
        QTest::newRow("xlsx: a shared string -1")
            << xlsx("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>-1</v></c></row>", {strings}) << damaged;
        const auto nested = [&](int Levels) {
            std::string open, close;
            for (int level = 0; level < Levels; ++level)
            {
                open += "<a>";
                close += "</a>";
            }
            return xlsx(cells("1", "A1") + open + close);
        };
        // The elements are added after the row, inside worksheet and sheetData. These two and 62
        // more make 64 levels, the deepest that is read.
        QTest::newRow("xlsx: XML nested 64 deep") << nested(62) << "1000"; // in worksheet and sheetData
        QTest::newRow("xlsx: 65 deep") << nested(63) << damaged;
        std::string attributes = "<row r=\"1\"";
        // The names are numbered because XML forbids the same attribute twice in a tag. Repeated
        // names would be refused for that reason, and the limit would go untested.
        for (int i = 0; i <= 10000; ++i)
            attributes += " a" + std::to_string(i) + "=\"\"";
        QTest::newRow("xlsx: a tag of 10001 attributes") << xlsx(attributes + "/>") << damaged;

        // The parts' XML, 4 MiB in all: the sheet padded to the bound, and
        // one byte past it.
        std::vector<std::pair<std::string, std::string>> parts = XlsxParts(cells("1", "A1"));
        std::size_t size = 0;
        for (const auto& part : parts)
            size += part.second.size();
        // The sheet is the third part. Spaces after its last tag are allowed in XML and change
        // nothing in what is read, so the sum of the parts can be brought to exactly 4 MiB and
        // then one byte past it.
        parts[2].second.append((std::size_t(4) << 20) - size, ' ');
        QTest::newRow("xlsx: 4 MiB of XML") << QByteArray::fromStdString(ZipOf(parts)) << "1000";
        parts[2].second += ' ';
        QTest::newRow("xlsx: a byte more") << QByteArray::fromStdString(ZipOf(parts)) << tooLarge;

        // Serials in the styles 1 to 13 of the formats: ISO dates (14), then
        // those of Japanese workbooks (27 to 58); and 31 given a code of its
        // own.
        const auto dated = [&](const std::vector<std::pair<int, std::string>>& Cells, const std::string& Codes = "") {
            // A cell's style is an index into cellXfs, where 0 is the plain entry written first.
            // Style 1 is therefore format 14, style 2 is 31 and style 13 is 55. The cells below
            // use these positions, so the list must keep its order.
            std::string row = "<row r=\"1\">";
            for (const auto& [style, serial] : Cells)
                row += "<c s=\"" + std::to_string(style) + "\"><v>" + serial + "</v></c>";
            std::string styles = "<styleSheet>" + Codes + "<cellXfs><xf/>";
            for (const int format : {14, 31, 28, 27, 30, 32, 33, 34, 35, 58, 57, 56, 55})
                styles += "<xf numFmtId=\"" + std::to_string(format) + "\"/>";
            return xlsx(row + "</row>", {{"xl/styles.xml", styles + "</cellXfs></styleSheet>"}});
        };
        // The whole part of a serial counts days and the fraction is the time: 45383.5 is noon on
        // 2024-04-01. 0.50001 of a day is 43200.864 seconds, which rounds to one second past noon.
        QTest::newRow("xlsx: dates and times")
            << dated({{1, "45383"},
                      {1, "45383.5"},
                      {2, "45383"},
                      {3, "45383"},
                      {4, "45383"},
                      {5, "45383"},
                      {6, "0.5"},
                      {7, "0.50001"},
                      {8, "45383"},
                      {9, "45383"},
                      {13, "45383"}})
            << "2024-04-01,\"2024-04-01 12:00:00\",2024年4月1日,令和6年4月1日,R6.4.1,4/1/24,12時00分,"
               "12時00分01秒,2024年4月,4月1日,2024年4月";
        // The pairs stand on both sides of a change of era: 32515 is the last day of one and 32516
        // the first of the next, with the year counted from 1 again. Style 12 shows only month and
        // day.
        QTest::newRow("xlsx: the eras' first days")
            << dated({{10, "32515"},
                      {10, "32516"},
                      {11, "43585"},
                      {11, "43586"},
                      {10, "4594"},
                      {10, "4595"},
                      {12, "9856"}})
            << "昭和64年1月7日,平成1年1月8日,H31.4.30,R1.5.1,明治45年7月29日,大正1年7月30日,12月25日";
        // Serials outside the calendar are written as plain numbers in spite of their date format.
        // 2958465 is the last day of the year 9999, so noon on that day is still a date, and the
        // day after is not.
        QTest::newRow("xlsx: serials that are no dates")
            << dated({{1, "1E+20"}, {1, "-1"}, {2, "2958466"}, {1, "2958465.5"}})
            << "1e+20,-1,2958466,\"9999-12-31 12:00:00\"";
        // A code stated in the workbook overrides what the id alone implies, so the same serial
        // and style that gave a date above now give the number.
        QTest::newRow("xlsx: format 31 given a code")
            << dated({{2, "45383"}}, "<numFmts><numFmt numFmtId=\"31\" formatCode=\"0.00\"/></numFmts>") << "45383";
    }
    void craftedWorkbooks()
    {
        QFETCH(QByteArray, workbook);
        QFETCH(QString, read);
        QStringList lines;
        const QString message = MessageOf([&] {
            // The archive is read from memory, sheet 0, with "f" as the name used in messages. The
            // lines are compared only when there was no error.
            for (const std::string& line : WorkbookLines(workbook.toStdString(), 0, "f"))
                lines << QString::fromStdString(line);
        });
        QCOMPARE(message.isEmpty() ? lines.join('\n') : message, read);
    }

    // Its sheets are names to hold and offer: as many as a spreadsheet
    // program makes; its entries four a sheet.
    void workbookSheetsAreBounded()
    {
        std::vector<std::pair<std::string, std::string>> entries = XlsxParts("<row><c><v>1</v></c></row>");
        // Names are made from the current count, so they differ, and the archive stops at exactly
        // four entries for each allowed sheet. It must still read, and one more entry is refused.
        while (entries.size() < 4 * MaxWorkbookSheets)
            entries.emplace_back("xl/media/image" + std::to_string(entries.size()) + ".png", "");
        QCOMPARE(WorkbookLines(ZipOf(entries), 0, "f"), std::vector<std::string>{"1"});
        entries.emplace_back("one more", "");
        QVERIFY(MessageOf([&] { WorkbookLines(ZipOf(entries), 0, "f"); }).contains("のブックは大きすぎます"));

        std::vector<std::pair<std::string, std::string>> parts = OdsParts("");
        std::string& content = parts[0].second;
        // One table is there already, so the loop adds one less than the limit. The space at the
        // end of the searched text keeps it from matching the tags of rows and cells, which begin
        // the same way.
        for (std::size_t table = 1; table < MaxWorkbookSheets; ++table)
            content.insert(content.find("<table:table "),
                           "<table:table table:name=\"" + std::to_string(table) + "\"/>");
        QCOMPARE(WorkbookSheets(ZipOf(parts), "f").size(), MaxWorkbookSheets);
        content.insert(content.find("<table:table "), "<table:table/>");
        QCOMPARE(
            MessageOf([&] { WorkbookSheets(ZipOf(parts), "f"); }).section('\n', 0, 0),
            "ファイル f のブックは大きすぎます: 読めるのは、ファイルが 16 MiB まで、展開した中身 (XML) が 4 MiB まで、"
            "シートが 10000 枚までのブックです");
    }

    void readingIsBounded()
    {
        // This device gives zero bytes without end. The first one ends the text, so the result is
        // no lines, and a reader that looked for the end of the input would not return.
        QCOMPARE(ReadSampleFile("/dev/zero").size(), std::size_t(0));
        QTemporaryDir dir;
        const QString name = dir.filePath("long.txt");
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A line feed and the letters make exactly the limit, in an empty line and one long line.
        // Both must be read.
        file.write("\n" + QByteArray(int(MaxSampleTextBytes) - 1, 'x'));
        // The file is read by name while it is still open here, so what QFile has buffered must be
        // written out first.
        file.flush();
        const auto lines = ReadSampleFile(name.toStdString());
        QCOMPARE(lines.size(), std::size_t(2));
        QCOMPARE(lines[1].size(), MaxSampleTextBytes - 1);
        file.write("x");
        file.flush();
        QCOMPARE(MessageOf([&] { ReadSampleFile(name.toStdString()); }),
                 QStringLiteral("ファイル %1 は 1 MiB を超えています").arg(name));
        // The text before the NUL is already one byte over the limit, so it is refused as before.
        // What follows the NUL makes no difference either way.
        file.write(QByteArray("\0", 1) + QByteArray(100000, 'x')); // text beyond a NUL does not count
        file.close();
        QCOMPARE(MessageOf([&] { ReadSampleFile(name.toStdString()); }),
                 QStringLiteral("ファイル %1 は 1 MiB を超えています").arg(name));
        // Cutting the file back to the limit removes the extra letter along with the NUL. With a
        // new NUL at that point, the 100000 bytes behind it must not count against the text.
        QVERIFY(file.resize(MaxSampleTextBytes));
        QVERIFY(file.open(QIODevice::Append));
        file.write(QByteArray("\0", 1) + QByteArray(100000, 'x'));
        file.close();
        QCOMPARE(ReadSampleFile(name.toStdString()).size(), std::size_t(2));
    }

    // Reading for an import stops once the text has more lines than a
    // column has rows, without waiting for the end of the input; the data
    // entry memo gets the whole text.
    void readingStopsWhenTheImportIsDecided()
    {
        int ends[2];
        QVERIFY(pipe(ends) == 0);
        QByteArray text;
        for (int row = 0; row < 300; ++row)
            text += "1\r\n";
        QCOMPARE(write(ends[1], text.constData(), std::size_t(text.size())), ssize_t(text.size()));
        const auto lines = ReadSampleText(ends[0], "-", true); // the input stays open
        // At least 256 lines are needed, not 255. With fewer, the import below would accept the
        // cut-off text as a full column instead of refusing it.
        QVERIFY(lines.size() > 255);
        TColumns columns{};
        TNullGrid grid;
        QCOMPARE(MessageOf([&] { LoadColumns(columns, lines, {.StartCol = 1}, grid); }),
                 RangeMessage + QStringLiteral("\n256 行目: 標本は 255 行までです"));
        QCOMPARE(write(ends[1], text.constData(), std::size_t(text.size())), ssize_t(text.size()));
        close(ends[1]);
        // Exactly 300 lines are left, those of the second write: the first call had taken its 900
        // bytes out of the pipe. With the flag off, reading goes on to the end of the input, so
        // the writing end is closed first.
        QCOMPARE(ReadSampleText(ends[0], "-", false).size(), std::size_t(300));
        close(ends[0]);

        // Blank lines above the table are not its rows: the reading goes on
        // past them, as far as the import needs.
        QVERIFY(pipe(ends) == 0);
        QByteArray blanks;
        // Half of the lines are empty, and half hold only a comma and an empty quoted field, which
        // counts as blank too. Stopping after 256 lines of any kind would leave the import with no
        // table at all.
        for (int row = 0; row < 300; ++row)
            blanks += row % 2 ? "\r\n" : " , \"\"\r\n";
        QCOMPARE(write(ends[1], (blanks + text).constData(), std::size_t(blanks.size() + text.size())),
                 ssize_t(blanks.size() + text.size()));
        QCOMPARE(MessageOf([&] { LoadColumns(columns, ReadSampleText(ends[0], "-", true), {.StartCol = 1}, grid); }),
                 RangeMessage + QStringLiteral("\n556 行目: 標本は 255 行までです"));
        close(ends[1]);
        close(ends[0]);
    }

    // Reading and importing any text takes linear time, as the window and
    // quartaplot-cli read it: four times the text, 1 MiB, takes at most ten
    // times as long (a quadratic reading takes sixteen times), best of three,
    // whatever the build and however busy the machine.
    void readingTakesLinearTime_data()
    {
        QTest::addColumn<QByteArray>("quarter");
        QTest::addColumn<QByteArray>("whole");
        const auto quarters = WorstTexts(1 << 18), wholes = WorstTexts(1 << 20);
        // The two lists are built alike, only to different sizes, so equal positions hold the same
        // kind of text and can be compared.
        for (std::size_t i = 0; i < wholes.size(); ++i)
            QTest::newRow(wholes[i].first.c_str())
                << QByteArray::fromStdString(quarters[i].second) << QByteArray::fromStdString(wholes[i].second);
    }
    void readingTakesLinearTime()
    {
        QFETCH(QByteArray, quarter);
        QFETCH(QByteArray, whole);
        QTemporaryDir dir;
        const auto milliseconds = [&](const QByteArray& Bytes) {
            QFile file(dir.filePath("text"));
            // QVERIFY returns without a value on failure, which a lambda that returns a time
            // cannot do. A file that was not written would make the times meaningless, so the
            // program stops.
            if (!file.open(QIODevice::WriteOnly) || file.write(Bytes) != Bytes.size())
                qFatal("Cannot write %s", qPrintable(file.fileName()));
            file.close();
            const std::string name = file.fileName().toStdString();
            qint64 best = std::numeric_limits<qint64>::max();
            for (int run = 0; run < 3; ++run)
            {
                TColumns columns{};
                TNullGrid grid;
                QElapsedTimer timer;
                timer.start();
                // Texts of this kind may be refused, and MessageOf catches the error so that the
                // time up to it still counts. The columns are new in each run, so no run clears
                // what another has left.
                MessageOf([&] { LoadColumns(columns, ReadRegularSampleFile(name), {}, grid); });
                MessageOf([&] {
                    LoadColumns(columns, ReadSampleFile(name, true), {.Header = true, .Fields = {0, 9}}, grid);
                });
                best = std::min(best, timer.elapsed());
            }
            return best;
        };
        const qint64 quarterTime = milliseconds(quarter), wholeTime = milliseconds(whole);
        // Times under 20 ms are raised to 20 before multiplying, so a whole text may take 200 ms
        // in any case. Without that floor, noise in a very short first time could decide the
        // result.
        QVERIFY2(wholeTime <= 10 * std::max<qint64>(quarterTime, 20),
                 QByteArray::number(quarterTime) + " ms, then " + QByteArray::number(wholeTime) + " ms");
    }

    void theBuiltInDataSet()
    {
        // The lines come back as they stand in the file, with the spaces before commas and at line
        // ends, and with an empty last line. That line adds no row, so the longest columns have
        // 58.
        const auto text = ReadSampleFile(BUILTIN_SAMPLES);
        QCOMPARE(text.size(), std::size_t(59));
        QCOMPARE(text[0], std::string("129.07 ,133.53 ,129.53 ,133.18 "));
        QCOMPARE(text[1], std::string("129.02 ,127.35 ,128.87 ,123.98"));
        QCOMPARE(text[2], std::string("130.33 ,126.02 ,134.92 ,127.52 "));
        QVERIFY(text[58].empty());
        TColumns columns{};
        TMapGrid grid;
        LoadColumns(columns, text, {.StartCol = 1}, grid);
        double low = 1e9, high = -1e9;
        for (int col = 1; col <= 4; ++col)
        {
            CheckOrdered(columns[col]);
            // Columns 1 and 3 have a number in the 58 lines, while 2 and 4 stop after 47. From
            // there on their fields are blank, which ends a column without shortening its
            // neighbours.
            QCOMPARE(int(columns[col].ValidRows), col % 2 ? 58 : 47);
            // The columns are ordered, so the smallest value is entry 1 and the largest is the one
            // at DistinctCount. No search through the entries is needed.
            low = std::min(low, columns[col].Entries[1].Value);
            high = std::max(high, columns[col].Entries[columns[col].DistinctCount].Value);
        }
        QCOMPARE(low, 122.30);
        QCOMPARE(high, 136.12);
    }
};

// Runs the tests with an application object that needs no display. The line after it includes the
// generated code for the class above, which a Q_OBJECT class defined in a source file needs in
// order to link.
QTEST_GUILESS_MAIN(TestSamples)
#include "tst_samples.moc"
