// Ranks, totals, means, the quartiles of all six methods, fences and
// whisker ends.

#include "MessageOf.h"
#include "OrderedColumn.h"
#include "core/stats/Summary.h"
#include "core/stats/WorkedExample.h"
#include "reports/WorkedExampleText.h"

#include <QtTest>

#include <cctype>
#include <optional>

#include <algorithm>
#include <cstring>
#include <random>
#include <span>
#include <vector>

using namespace Core;

namespace
{

// Column takes the sample in any order, as the tests pass it. In what comes back Entries counts
// from 1 and holds one entry for each distinct value, so a tie raises Count and adds no entry.
TSampleColumn Column(const QList<double>& Rows) { return OrderedColumn(Rows); }

// The values of Entries, as a list to compare.
QList<double> Values(std::span<const TSampleEntry> Entries)
{
    // Made from a column's entries the list holds a tied value once: two rows of 30 beyond a fence
    // give one 30 to compare.
    QList<double> values;
    for (const TSampleEntry& entry : Entries)
        values << entry.Value;
    return values;
}

// In the sample 1 .. N each value equals its rank, so a quartile read from it shows directly which
// ranks were mixed and how. N below 1 gives an empty list.
QList<double> OneTo(int N)
{
    QList<double> rows;
    for (int i = 1; i <= N; ++i)
        rows << i;
    return rows;
}

// Q1 and Q3 as the printed reference tables give them: x is the sorted
// sample counted from 1, n = 4k - r.
std::pair<double, double> ReferenceQuartiles(const std::vector<double>& x1, int Method)
{
    // The tables count from 1 and the vector from 0. The shift sits here alone, so the cases below
    // can be checked against the printed tables as they stand.
    const auto x = [&](int i) { return x1[i - 1]; };
    const int n = int(x1.size());
    // k is n/4 rounded up, which leaves r between 0 and 3. The sample needs n of 4 or more: with n
    // = 1, 2 or 3, k is 1 and x(k - 1) would read before the first value.
    const int k = (n + 3) / 4;
    const int r = 4 * k - n; // 3, 2, 1, 0 for the columns 4k-3 .. 4k-0
    const auto half = [](double a, double b) { return (a + b) / 2; };
    // The key puts the method in the tens and r in the units. Method 4 with n = 10 has k = 3 and r
    // = 2, hence case 42: Q1 is half of x(3) + x(4), and Q3 half of x(7) + x(8).
    switch (Method * 10 + r)
    {
    case 13:
        return {x(k), x(3 * k - 2)};
    case 12:
        return {(3 * x(k) + x(k + 1)) / 4, (x(3 * k - 2) + 3 * x(3 * k - 1)) / 4};
    case 11:
        return {half(x(k), x(k + 1)), half(x(3 * k - 1), x(3 * k))};
    case 10:
        return {(x(k) + 3 * x(k + 1)) / 4, (3 * x(3 * k) + x(3 * k + 1)) / 4};
    case 23:
        return {half(x(k - 1), x(k)), half(x(3 * k - 2), x(3 * k - 1))};
    case 22:
        return {half(x(k - 1), x(k)), half(x(3 * k - 1), x(3 * k))};
    case 21:
        return {half(x(k - 1), x(k)), half(x(3 * k), x(3 * k + 1))};
    case 20:
        return {x(k), x(3 * k + 1)};
    case 33:
        return {x(k), x(3 * k - 2)};
    case 32:
        return {x(k), x(3 * k - 1)};
    case 31:
        return {x(k), x(3 * k)};
    case 30:
        return {half(x(k), x(k + 1)), half(x(3 * k), x(3 * k + 1))};
    case 43:
        return {x(k), x(3 * k - 2)};
    case 42:
        return {half(x(k), x(k + 1)), half(x(3 * k - 2), x(3 * k - 1))};
    case 41:
        return {half(x(k), x(k + 1)), half(x(3 * k - 1), x(3 * k))};
    case 40:
        return {half(x(k), x(k + 1)), half(x(3 * k), x(3 * k + 1))};
    case 53:
        return {x(k), x(3 * k - 2)};
    case 52:
        return {x(k), x(3 * k - 1)};
    case 51:
        return {half(x(k), x(k + 1)), half(x(3 * k - 1), x(3 * k))};
    case 50:
        return {half(x(k), x(k + 1)), half(x(3 * k), x(3 * k + 1))};
    case 63:
        return {half(x(k - 1), x(k)), half(x(3 * k - 2), x(3 * k - 1))};
    case 62:
        return {x(k), x(3 * k - 1)};
    case 61:
        return {x(k), x(3 * k)};
    case 60:
        return {half(x(k), x(k + 1)), half(x(3 * k), x(3 * k + 1))};
    }
    // Reached only for a method outside 1 to 6, and gives two zeros.
    return {};
}

// The same tables as the reference picture sets them, by method and by the
// column 4k-3, 4k-2, 4k-1, 4k-0.
const char* const ReferenceQ1[6][4] = {
    {"x_k", "(3×x_k + x_(k+1))/4", "(x_k + x_(k+1))/2", "(x_k + 3×x_(k+1))/4"},
    {"(x_(k-1) + x_k)/2", "(x_(k-1) + x_k)/2", "(x_(k-1) + x_k)/2", "x_k"},
    {"x_k", "x_k", "x_k", "(x_k + x_(k+1))/2"},
    {"x_k", "(x_k + x_(k+1))/2", "(x_k + x_(k+1))/2", "(x_k + x_(k+1))/2"},
    {"x_k", "x_k", "(x_k + x_(k+1))/2", "(x_k + x_(k+1))/2"},
    {"(x_(k-1) + x_k)/2", "x_k", "x_k", "(x_k + x_(k+1))/2"},
};
// Each entry mirrors the one in ReferenceQ1: x_j becomes x_(n+1-j) with the same weight. For n =
// 4k-2, x_k turns into x_(3k-1) and x_(k+1) into x_(3k-2). The spelling matters, since
// TableEntry's text is compared with these strings whole.
const char* const ReferenceQ3[6][4] = {
    {"x_(3k-2)", "(x_(3k-2) + 3×x_(3k-1))/4", "(x_(3k-1) + x_(3k))/2", "(3×x_(3k) + x_(3k+1))/4"},
    {"(x_(3k-2) + x_(3k-1))/2", "(x_(3k-1) + x_(3k))/2", "(x_(3k) + x_(3k+1))/2", "x_(3k+1)"},
    {"x_(3k-2)", "x_(3k-1)", "x_(3k)", "(x_(3k) + x_(3k+1))/2"},
    {"x_(3k-2)", "(x_(3k-2) + x_(3k-1))/2", "(x_(3k-1) + x_(3k))/2", "(x_(3k) + x_(3k+1))/2"},
    {"x_(3k-2)", "x_(3k-1)", "(x_(3k-1) + x_(3k))/2", "(x_(3k) + x_(3k+1))/2"},
    {"(x_(3k-2) + x_(3k-1))/2", "x_(3k-1)", "x_(3k)", "(x_(3k) + x_(3k+1))/2"},
};
// The median is the same under every method.
const char* const ReferenceMedian[4] = {"x_(2k-1)", "(x_(2k-1) + x_(2k))/2", "x_(2k)", "(x_(2k) + x_(2k+1))/2"};

// What a step's weights make of the ordered values.
double Weighed(const TWorkedExample& Example, const TQuartileStep& Step)
{
    // Ranks count from 1 and Ordered from 0. For Q1 of 1 .. 10 by method 1, (3×x_3 + x_4)/4, this
    // gives (9 + 4)/4 = 3.25. The sum is in doubles, so callers compare it with qFuzzyCompare.
    return (Step.LowWeight * Example.Ordered[Step.LowRank - 1].Value +
            Step.HighWeight * Example.Ordered[Step.HighRank - 1].Value) /
           Step.Divisor;
}

// Column 1 holding Numerals as the import reads them.
TColumns WrittenColumn(const QStringList& Numerals)
{
    // The braces zero all columns, so ValidRows starts at 0 and only column 1 receives data.
    TColumns columns{};
    TSampleColumn& column = columns[1];
    for (const QString& numeral : Numerals)
    {
        const std::string text = numeral.toStdString();
        // The increment comes before the index, which leaves entry 0 unused. Both the double and
        // the decimal as written are stored, since the decimal keeps what the double rounds away.
        // A repeated numeral goes in as a further entry of its own.
        column.Entries[++column.ValidRows] = {StrToFloat(text), 1, 0, 0, DecimalOfNumeral(text)};
    }
    // Sorting waits until all numerals are in, because they may come in any order.
    SortColumn(column);
    return columns;
}

TColumns OneColumn(const QList<double>& Rows)
{
    // The other columns stay zero. WorkExample is then asked for column 1.
    TColumns columns{};
    columns[1] = Column(Rows);
    return columns;
}

// Exact arithmetic on the worked example's numbers: fractions of 128-bit
// integers, from decimals such as "42.725" and the operators + - × / ( ).
__extension__ typedef __int128 TWide;
// Reduced brings a fraction to one form, lowest terms with Den above 0, so two equal fractions
// have equal fields and CheckArithmetic can compare Num and Den directly. Den must not be 0.
struct TFraction
{
    TWide Num, Den;
};
// Reducing after each operation keeps the products small enough for 128 bits over the short sums
// that a line holds.
TFraction Reduced(TWide Num, TWide Den)
{
    // The sign moves to Num, so that 1/-2 and -1/2 come out alike.
    if (Den < 0)
        Num = -Num, Den = -Den;
    // Euclid's algorithm on the size of Num and on Den; it ends with the greatest common divisor
    // in a. For -6/4 the pair goes 6, 4 then 4, 2 then 2, 0, and the result is -3/2. A zero over
    // 100 ends with a = 100 and becomes 0/1.
    TWide a = Num < 0 ? -Num : Num, b = Den;
    while (b != 0)
        a %= b, std::swap(a, b);
    return a == 0 ? TFraction{0, 1} : TFraction{Num / a, Den / a};
}
// A recursive descent parser, with Sum above Product above Factor, and Factor calling Sum again
// inside parentheses; that nesting gives × and / their precedence. All share the cursor At, and an
// empty optional from any level passes up as "not arithmetic". Nothing resets At, so an object
// serves for one call of Value.
class TExpression
{
public:
    explicit TExpression(const std::string& Text) : Text(Text) {}
    std::optional<TFraction> Value()
    {
        // The whole text must be used up: "2.50 3" yields 5/2 from Sum but leaves the 3 behind,
        // and so has no value.
        const std::optional<TFraction> value = Sum();
        Skip();
        return At == Text.size() ? value : std::nullopt;
    }

private:
    void Skip()
    {
        // Stops at the end of the text at the latest, so At never exceeds Text.size(), which
        // compare in Take depends on to not throw.
        while (At < Text.size() && Text[At] == ' ')
            ++At;
    }
    // Consumes Token if it comes next after spaces. On a mismatch only the spaces are gone, so the
    // caller can try another token at the same place.
    bool Take(std::string_view Token)
    {
        Skip();
        // The token is a string and not a character because × takes two bytes in UTF-8. At the end
        // of the text the comparison is with nothing and fails.
        if (Text.compare(At, Token.size(), Token) != 0)
            return false;
        At += Token.size();
        return true;
    }
    // Works from left to right, as subtraction needs: 10+1-5/2 makes 11 first, then (11×2 -
    // 5×1)/(1×2) = 17/2.
    std::optional<TFraction> Sum()
    {
        std::optional<TFraction> value = Product();
        while (value)
        {
            const bool plus = Take("+");
            // The minus is tried only if there was no plus; with neither, the sum ends and what
            // follows is left to the caller, such as a closing parenthesis.
            if (!plus && !Take("-"))
                break;
            const std::optional<TFraction> next = Product();
            // An operator with nothing readable after it spoils the whole expression; the part
            // before it is not returned.
            if (!next)
                return std::nullopt;
            const TWide sign = plus ? 1 : -1;
            value = Reduced(value->Num * next->Den + sign * next->Num * value->Den, value->Den * next->Den);
        }
        return value;
    }
    // Also from left to right: 3×10/4 is 30, then 15/2.
    std::optional<TFraction> Product()
    {
        std::optional<TFraction> value = Factor();
        while (value)
        {
            const bool times = Take("×");
            if (!times && !Take("/"))
                break;
            const std::optional<TFraction> next = Factor();
            // Division by zero counts as no value, which keeps a zero denominator away from
            // Reduced.
            if (!next || (!times && next->Num == 0))
                return std::nullopt;
            // Dividing multiplies by the fraction turned over. The new denominator may be negative
            // then, and Reduced puts that right.
            value = times ? Reduced(value->Num * next->Num, value->Den * next->Den)
                          : Reduced(value->Num * next->Den, value->Den * next->Num);
        }
        return value;
    }
    std::optional<TFraction> Factor()
    {
        // Parentheses are looked for before a sign, so a minus is read only in front of a number:
        // "-5.00" has a value here, "-(5.00)" has none.
        if (Take("("))
        {
            const std::optional<TFraction> value = Sum();
            // Without its closing parenthesis the group has no value.
            return value && Take(")") ? value : std::nullopt;
        }
        // This minus belongs to the number. The one between two terms has been taken by Sum
        // already, so 2.50 - -5.00 reads as a subtraction of a negative number.
        const bool negative = Take("-");
        Skip();
        TWide num = 0, den = 1;
        bool digits = false, point = false;
        // The cast matters for the bytes of UTF-8 text, which are negative in a signed char and
        // not allowed as an argument of isdigit.
        for (; At < Text.size() && (std::isdigit(static_cast<unsigned char>(Text[At])) || Text[At] == '.'); ++At)
        {
            if (Text[At] == '.')
                point = true;
            else
            {
                // The digits are gathered as one whole number, and den grows by ten for each digit
                // after the point: 42.725 becomes 42725/1000 and 2.50 becomes 250/100. No double
                // is involved.
                num = num * 10 + (Text[At] - '0'), digits = true;
                den *= point ? 10 : 1;
            }
        }
        // A lone point or sign, a word or the end of the text is no number.
        if (!digits)
            return std::nullopt;
        return Reduced(negative ? -num : num, den);
    }
    // A copy, so the parser does not depend on how long the caller's string lives.
    std::string Text;
    std::size_t At = 0;
};

// The pieces of arithmetic that Line says are equal ("a = b = c", words and
// remarks such as "（図では 42.78）" and "→ x_3" left out) must be equal.
// Returns how many pieces it compared.
int CheckArithmetic(std::string Line)
{
    // These remarks hold a rounded number or a rank, which need not equal the exact pieces before
    // it, so the line is cut there.
    for (const char* remark : {"（図では", "→"})
        if (const std::size_t at = Line.find(remark); at != std::string::npos)
            Line.erase(at);
    // The English remark names its number first, as in "(61.90 in the figure)", so the cut starts
    // at the last opening parenthesis before the words; cutting at the words would leave "(61.90"
    // behind.
    if (const std::size_t at = Line.find(" in the figure)"); at != std::string::npos)
        Line.erase(Line.rfind(" (", at));
    std::optional<TFraction> first;
    int compared = 0;
    // Goes through the pieces between " = ". In "m1 = (n+3)/4 = (10+3)/4 = 13/4" the first two
    // hold letters and are passed over, the last two are both 13/4, and the result is 2.
    for (std::size_t start = 0; start <= Line.size();)
    {
        // After the last " = " the piece runs to the end of the line; start then lies beyond
        // Line.size() and the loop ends.
        const std::size_t stop = std::min(Line.find(" = ", start), Line.size());
        std::string piece = Line.substr(start, stop - start);
        start = stop + 3;
        // The ideographic space is three bytes in UTF-8. Left on, its bytes would fail the test
        // below, and a sound piece of arithmetic would go unchecked.
        while (piece.ends_with(" ") || piece.ends_with("\u3000"))
            piece.erase(piece.size() - (piece.ends_with(" ") ? 1 : 3));
        // The search goes by bytes: \xC3\x97 is × in UTF-8. A line that begins with " = " has an
        // empty first piece.
        if (piece.empty() || piece.find_first_not_of("0123456789.+-/() \xC3\x97") != std::string::npos)
            continue; // words, ranks or symbols: nothing to compute
        // The right characters alone do not make arithmetic; a piece that does not parse is passed
        // over as words are.
        const std::optional<TFraction> value = TExpression(piece).Value();
        if (!value)
            continue;
        // Each piece is compared with the first, which makes all of them equal to one another. The
        // comparison is exact and allows no rounding.
        if (first && (first->Num != value->Num || first->Den != value->Den))
        {
            // qFail records the failure but does not leave the function, hence the return. The
            // message shows the line without its remarks.
            QTest::qFail(("false as printed: " + Line).c_str(), __FILE__, __LINE__);
            return compared;
        }
        first = first ? first : value;
        ++compared;
    }
    // Callers add these counts up, to know that lines were compared and not merely passed over.
    return compared;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name has a twin ending in _data once
// for each row of that twin. Most tests build a column with Column, run CalcSummary and read the
// results back from the same column.
class TestStats : public QObject
{
    Q_OBJECT

private slots:
    // Position is the rank that a method's formula gives, and Value what is taken there; the two
    // can differ. Method 2 with N = 5 has m1 = 1.25 but Q1 = 1.5, the midpoint of x_1 and x_2,
    // where method 1 weighs: 2.25 for N = 6 is (3×2 + 3)/4.
    void quartilesOfOneToN_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("m1");
        QTest::addColumn<double>("q1");
        QTest::addColumn<double>("median");
        QTest::addColumn<double>("q3");
        // method: {N: m1, Q1, median, Q3}
        const double table[6][4][4] = {
            {{2, 2, 3, 4}, {2.25, 2.25, 3.5, 4.75}, {2.5, 2.5, 4, 5.5}, {2.75, 2.75, 4.5, 6.25}},
            {{1.25, 1.5, 3, 4.5}, {1.5, 1.5, 3.5, 5.5}, {1.75, 1.5, 4, 6.5}, {2, 2, 4.5, 7}},
            {{2, 2, 3, 4}, {2, 2, 3.5, 5}, {2, 2, 4, 6}, {2.5, 2.5, 4.5, 6.5}},
            {{2, 2, 3, 4}, {2.25, 2.5, 3.5, 4.5}, {2.5, 2.5, 4, 5.5}, {2.75, 2.5, 4.5, 6.5}},
            {{2, 2, 3, 4}, {2, 2, 3.5, 5}, {2.5, 2.5, 4, 5.5}, {2.5, 2.5, 4.5, 6.5}},
            {{1.5, 1.5, 3, 4.5}, {2, 2, 3.5, 5}, {2, 2, 4, 6}, {2.5, 2.5, 4.5, 6.5}},
        };
        // Four sizes in a row cover each remainder of N by 4, and so each column of the reference
        // tables.
        for (int method = 1; method <= 6; ++method)
            for (int n = 5; n <= 8; ++n)
            {
                // The table begins at method 1 and N = 5, hence the two offsets.
                const double* row = table[method - 1][n - 5];
                QTest::addRow("method %d, N=%d", method, n) << method << n << row[0] << row[1] << row[2] << row[3];
            }
        // With N = 4, k is 1 and the ranks reach the ends of the sample: method 1 takes (1 +
        // 3×2)/4 = 1.75, and method 2 the extremes 1 and 4 themselves.
        QTest::newRow("method 1, N=4") << 1 << 4 << 1.75 << 1.75 << 2.5 << 3.25;
        QTest::newRow("method 2, N=4") << 2 << 4 << 1.0 << 1.0 << 2.5 << 4.0;
    }
    void quartilesOfOneToN()
    {
        QFETCH(int, method);
        QFETCH(int, n);
        QFETCH(double, m1);
        QFETCH(double, q1);
        QFETCH(double, median);
        QFETCH(double, q3);
        TSampleColumn column = Column(OneTo(n));
        CalcSummary(column, std::uint8_t(method));
        QCOMPARE(column.Summary[spQ1].Position, m1);
        // The median's rank does not depend on the method.
        QCOMPARE(column.Summary[spMedian].Position, (n + 1) / 2.0);
        // Q3 lies as far from the top as Q1 from the bottom, so the table needs m1 only: method 1
        // with N = 6 has 7 - 2.25 = 4.75.
        QCOMPARE(column.Summary[spQ3].Position, n + 1 - m1);
        QCOMPARE(column.Summary[spQ1].Value, q1);
        QCOMPARE(column.Summary[spMedian].Value, median);
        QCOMPARE(column.Summary[spQ3].Value, q3);
        QCOMPARE(column.Summary[spMin].Value, 1.0);
        QCOMPARE(column.Summary[spMax].Value, double(n));
        QCOMPARE(column.PlotLow, 1.0);
        QCOMPARE(column.PlotHigh, double(n));
        QCOMPARE(column.Mean, (n + 1) / 2.0);
    }

    void anEmptyColumnIsLeftAsItIs()
    {
        TSampleColumn column;
        // A pattern other than zero makes a stray write show, even one that only clears a field.
        // It covers DistinctCount too, which therefore is set to 0 afterwards.
        std::memset(static_cast<void*>(&column), 0x5A, sizeof column);
        column.DistinctCount = 0;
        const TSampleColumn before = column;
        CalcSummary(column, 6);
        // Bytes are compared, so that fields no other test reads count as well.
        QVERIFY(std::memcmp(&before, &column, sizeof column) == 0);
    }

    // Four rows but three distinct values: it is the distinct ones that decide whether quartiles
    // are worked out.
    void threeDistinctValuesGetRanksAndMeanOnly()
    {
        TSampleColumn column = Column({1, 1, 2, 3});
        // -7 is none of the results this sample could give, so a quartile or plot limit written by
        // CalcSummary would be noticed.
        column.Summary[spQ1] = {-7, -7, TDecimal()};
        column.PlotLow = column.PlotHigh = -7;
        // Copied after the -7 is put in and before CalcSummary runs; the comparison below needs
        // that order.
        const auto summary = column.Summary;
        CalcSummary(column, 6);
        QCOMPARE(column.Total, 4);
        QCOMPARE(column.Mean, 1.75);
        // The first and last rank of each distinct value: the two 1s share ranks 1 and 2, so 2
        // starts at 3.
        const int ranks[3][2] = {{1, 2}, {3, 3}, {4, 4}};
        for (int i = 1; i <= 3; ++i)
        {
            QCOMPARE(column.Entries[i].FirstRank, ranks[i - 1][0]);
            QCOMPARE(column.Entries[i].LastRank, ranks[i - 1][1]);
        }
        QVERIFY(std::memcmp(&summary, &column.Summary, sizeof summary) == 0);
        QCOMPARE(column.PlotLow, -7.0);
        QCOMPARE(column.PlotHigh, -7.0);
    }

    // The mean is the exact mean of the values as written rounded once
    // (tests/data/means.py), to the last bit: 10.125 for 1, 2, 3, 4, 5, 6,
    // 20, 40; 20.090625 where a running sum gives 20.090624999999996; and
    // means that lie so near the midpoint of two doubles that the digits of
    // the exact quotient beyond the 20th decide.
    void theMeanIsCorrectlyRounded()
    {
        QFile table(MEANS);
        QVERIFY(table.open(QIODevice::ReadOnly));
        // Checks the heading and also moves past it, so the loop starts with the first set.
        QCOMPARE(table.readLine(), QByteArray("values,mean\n"));
        int sets = 0;
        // An empty line ends the loop just as the end of the file does.
        for (QByteArray row; !(row = table.readLine().trimmed()).isEmpty(); ++sets)
        {
            const QList<QByteArray> fields = row.split(',');
            QList<double> rows;
            for (const QByteArray& value : fields[0].split(' '))
                rows << std::strtod(value.constData(), nullptr);
            TSampleColumn column = Column(rows);
            CalcSummary(column, 6);
            // Not QCOMPARE's doubles, which agree to 12 digits.
            QCOMPARE(QByteArray::fromStdString(DoubleText(column.Mean)),
                     QByteArray::fromStdString(DoubleText(std::strtod(fields[1].constData(), nullptr))));
        }
        // A table cut short or with a blank line inside would end the loop early and still agree;
        // the count catches that. It has to change with the table.
        QCOMPARE(sets, 137);
    }

    void repeatedValues()
    {
        // Sorted this is 2, 2, 2, 5, 7, 7, 9, 10. Method 1 gives Q1 = (x_2 + 3×x_3)/4 = 2 and Q3 =
        // (3×x_6 + x_7)/4 = (21 + 9)/4 = 7.5.
        TSampleColumn column = Column({10, 2, 7, 2, 9, 5, 2, 7});
        CalcSummary(column, 1);
        QCOMPARE(int(column.DistinctCount), 5);
        QCOMPARE(column.Total, 8);
        QCOMPARE(column.Mean, 5.5);
        const int ranks[5][2] = {{1, 3}, {4, 4}, {5, 6}, {7, 7}, {8, 8}};
        for (int i = 1; i <= 5; ++i)
        {
            QCOMPARE(column.Entries[i].FirstRank, ranks[i - 1][0]);
            QCOMPARE(column.Entries[i].LastRank, ranks[i - 1][1]);
        }
        QCOMPARE(column.Summary[spQ1].Value, 2.0);
        QCOMPARE(column.Summary[spMedian].Value, 6.0);
        QCOMPARE(column.Summary[spQ3].Value, 7.5);
        // A whisker's Position is an index into Entries, not a rank as for the quartiles: the
        // upper end is entry 5 of the distinct values, although 10 has rank 8.
        QCOMPARE(column.Summary[spLowWhisker].Position, 1.0);
        QCOMPARE(column.Summary[spLowWhisker].Value, 2.0);
        QCOMPARE(column.Summary[spHighWhisker].Position, 5.0);
        QCOMPARE(column.Summary[spHighWhisker].Value, 10.0);

        // The same column can be summed up again by another method. Q3 is now the plain midpoint,
        // (7 + 9)/2 = 8.
        CalcSummary(column, 6);
        QCOMPARE(column.Summary[spQ1].Value, 2.0);
        QCOMPARE(column.Summary[spMedian].Value, 6.0);
        QCOMPARE(column.Summary[spQ3].Value, 8.0);
    }

    void fencesWhiskerEndsAndOutliers_data()
    {
        QTest::addColumn<QList<double>>("rows");
        QTest::addColumn<int>("method");
        QTest::addColumn<double>("q1");
        QTest::addColumn<double>("q3");
        QTest::addColumn<QList<double>>("lowWhisker"); // position, value
        QTest::addColumn<QList<double>>("highWhisker");
        QTest::addColumn<QList<double>>("lowOutliers");
        QTest::addColumn<QList<double>>("highOutliers");
        const QList<double> none;
        // By method 6 the quartiles are 2.5 and 6.5 and the upper fence 6.5 + 1.5×4 = 12.5,
        // exactly the largest value. By method 1 they are 2.75 and 6.25 and the fence 6.25 +
        // 1.5×3.5 = 11.5, so the same value lies outside.
        const QList<double> high{1, 2, 3, 4, 5, 6, 7, 12.5};
        QTest::newRow("on the upper fence is inside")
            << high << 6 << 2.5 << 6.5 << QList<double>{1, 1} << QList<double>{8, 12.5} << none << none;
        QTest::newRow("beyond the upper fence")
            << high << 1 << 2.75 << 6.25 << QList<double>{1, 1} << QList<double>{7, 7} << none << QList<double>{12.5};
        // The same case turned round: the lower fence is 2.5 - 6 = -3.5 by method 6 and 2.75 -
        // 5.25 = -2.5 by method 1.
        const QList<double> low{-3.5, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("on the lower fence is inside")
            << low << 6 << 2.5 << 6.5 << QList<double>{1, -3.5} << QList<double>{8, 8} << none << none;
        QTest::newRow("beyond the lower fence")
            << low << 1 << 2.75 << 6.25 << QList<double>{2, 2} << QList<double>{8, 8} << QList<double>{-3.5} << none;
        // The quartiles 2 and 8 put the fences at -7 and 17. The whiskers end at entries 2 and 9,
        // and the two rows of 30 are a single outlier.
        QTest::newRow("both sides") << QList<double>{30, -20, 1, 2, 3, 4, 5, 6, 7, 8, 30} << 6 << 2.0 << 8.0
                                    << QList<double>{2, 1} << QList<double>{9, 8} << QList<double>{-20}
                                    << QList<double>{30};
    }
    void fencesWhiskerEndsAndOutliers()
    {
        QFETCH(QList<double>, rows);
        QFETCH(int, method);
        QFETCH(double, q1);
        QFETCH(double, q3);
        QFETCH(QList<double>, lowWhisker);
        QFETCH(QList<double>, highWhisker);
        QFETCH(QList<double>, lowOutliers);
        QFETCH(QList<double>, highOutliers);
        TSampleColumn column = Column(rows);
        CalcSummary(column, std::uint8_t(method));
        QCOMPARE(column.Summary[spQ1].Value, q1);
        QCOMPARE(column.Summary[spQ3].Value, q3);
        // Element 0 is the expected position and element 1 the expected value.
        QCOMPARE(column.Summary[spLowWhisker].Position, lowWhisker[0]);
        QCOMPARE(column.Summary[spLowWhisker].Value, lowWhisker[1]);
        QCOMPARE(column.Summary[spHighWhisker].Position, highWhisker[0]);
        QCOMPARE(column.Summary[spHighWhisker].Value, highWhisker[1]);
        QCOMPARE(Values(LowOutliers(column)), lowOutliers);
        QCOMPARE(Values(HighOutliers(column)), highOutliers);
    }

    // The extremes are the outliers here; a tie beyond a fence is one
    // outlier that counts twice, in N and the mean as well.
    // A summary stopped by an error before the whisker ends (a fence that
    // overflows) leaves them zero, or from earlier data with more values:
    // there are no outliers beyond the column's values then.
    void outliersOfASummaryStoppedEarly()
    {
        TSampleColumn column = Column({1, 2, 3, 4});
        CalcSummary(column, 6);
        column.Summary[spLowWhisker].Position = 0;
        column.Summary[spHighWhisker].Position = 0;
        QCOMPARE(LowOutliers(column).size(), 0u);
        // The high outliers are the entries after the whisker's position up to the last distinct
        // value, so a position of 0 gives all four; the low ones lie before it, and there are
        // none.
        QCOMPARE(HighOutliers(column).size(), 4u);
        // 50 is far past the four entries, and the result must be empty, not a span of negative
        // length.
        column.Summary[spHighWhisker].Position = 50;
        QCOMPARE(HighOutliers(column).size(), 0u);
    }

    void outliersOnBothSides()
    {
        TSampleColumn column = Column({30, -20, 1, 2, 3, 4, 5, 6, 7, 8, 30});
        CalcSummary(column, 6);
        QCOMPARE(int(column.DistinctCount), 10);
        QCOMPARE(column.Summary[spMedian].Value, 5.0);
        // -20 + 36 + 60 = 76 over 11 rows: the mean counts 30 twice, while DistinctCount counts it
        // once.
        QCOMPARE(column.Mean, 76.0 / 11);
        QCOMPARE(column.Entries[10].Count, 2);
        QCOMPARE(column.Summary[spMin].Value, -20.0);
        QCOMPARE(column.Summary[spMax].Value, 30.0);
        const auto low = LowOutliers(column), high = HighOutliers(column);
        QCOMPARE(low.size(), 1u);
        QCOMPARE(low[0].Value, -20.0);
        QCOMPARE(high.size(), 1u);
        QCOMPARE(high[0].Value, 30.0);
        QCOMPARE(high[0].Count, 2);
    }

    // Exact arithmetic needs no double until one is written: the mean of
    // values near a double's limit is one, a fence beyond it is not.
    void valuesNearTheLimitsOfADouble()
    {
        TSampleColumn column = Column({1e308, 1.5e308, 1.6e308, 1.7e308});
        CalcSummary(column, 6);
        // The sum, 5.8e308, is beyond a double, and the mean is not; it could not come from a
        // running sum in doubles.
        QCOMPARE(column.Mean, 1.45e308);
        QCOMPARE(column.Summary[spQ3].Value, 1.65e308);
        // The quartiles are 1.25e308 and 1.65e308, so the fence is 1.65e308 + 1.5×0.4e308 =
        // 2.25e308: 225 and 306 zeros. As an exact number it can be written in full.
        QCOMPARE(Fences(column).High.Text(0), "225" + std::string(306, '0'));
        // Only turning the fence into a double raises the error.
        QCOMPARE(MessageOf([&] { Fences(column).High.Nearest(); }), FloatOverflowMessage);
    }

    // Values of many digits before the point beside values of many after
    // it: every step keeps all their digits.
    void valuesOfManyDigitsOnBothSidesOfThePoint()
    {
        const QList<double> rows{1.5666666666666667, 2.5, 6.666666666666667e25, 7.7e25};
        TSampleColumn column = Column(rows);
        CalcSummary(column, 6);
        const auto& s = column.Summary;
        QCOMPARE(s[spQ1].Exact.Text(0), "2.03333333333333335");
        // Half of 2.5 is the 1.25 at the end. A double has about 17 significant digits and would
        // lose it beside 26 digits before the point.
        QCOMPARE(s[spMedian].Exact.Text(0), "33333333333333335000000001.25");
        QCOMPARE(s[spQ3].Exact.Text(0), "71833333333333335000000000");
        QCOMPARE(Fences(column).Iqr.Text(0), "71833333333333334999999997.96666666666666665");
        const std::vector<std::string> lines =
            WorkedExampleLines(WorkExample(OneColumn(rows), 1, 6), {}, TLanguage::English);
        // The line gives each number 16 decimals, as many as 1.5666666666666667 has; the remark in
        // parentheses drops the zeros.
        const std::string median =
            "           = (2.5000000000000000 + 66666666666666670000000000.0000000000000000)/2 = "
            "33333333333333335000000001.2500000000000000 (33333333333333335000000001.25 in the figure)";
        QVERIFY(std::find(lines.begin(), lines.end(), median) != lines.end());
    }

    // Random samples with many ties, N = 4 .. 255, against the reference
    // tables, with the fences worked out from them.
    void randomColumnsAgreeWithTheReferenceTables()
    {
        // The seed is fixed and the generator's sequence is set by the C++ standard, so a failing
        // round comes back on each run. The remainders below are used in place of the library's
        // distributions, whose results differ between implementations.
        std::mt19937 random(2026);
        for (int round = 0; round < 400; ++round)
        {
            const int n = 4 + int(random() % 252);
            // A small spread over many rows makes ties, a large one mostly distinct values.
            const int spread = 1 + int(random() % 300);
            QList<double> rows;
            // Quarters are exact in binary, and so are the quartiles and fences worked out from
            // them here; a value on a fence is judged the same by both sides. Every seventh value
            // is raised by twice the spread, to place some beyond the upper fence.
            for (int i = 0; i < n; ++i)
                rows << (int(random() % spread) - spread / 3) / 4.0 + (i % 7 == 0 ? spread * 2 : 0);
            std::vector<double> sorted(rows.begin(), rows.end());
            std::sort(sorted.begin(), sorted.end());
            TSampleColumn column = Column(rows);
            // With too few distinct values there are no quartiles to compare.
            if (!HasBox(column))
                continue;
            for (int method = 1; method <= 6; ++method)
            {
                CalcSummary(column, std::uint8_t(method));
                const auto [q1, q3] = ReferenceQuartiles(sorted, method);
                // For odd n both indexes name the middle value, for n = 10 they are 4 and 5,
                // counted from 0.
                const double median = (sorted[(n - 1) / 2] + sorted[n / 2]) / 2;
                const auto& s = column.Summary;
                QVERIFY2(qFuzzyCompare(s[spQ1].Value, q1),
                         qPrintable(QStringLiteral("method %1 n %2").arg(method).arg(n)));
                QVERIFY(qFuzzyCompare(s[spQ3].Value, q3));
                QCOMPARE(s[spMedian].Value, median);
                const double iqr = s[spQ3].Value - s[spQ1].Value;
                const double lowFence = s[spQ1].Value - 1.5 * iqr, highFence = s[spQ3].Value + 1.5 * iqr;
                // lower_bound finds the first value on or above the lower fence, and upper_bound
                // less one the last on or below the upper fence: a value on a fence still belongs
                // to the whisker.
                QCOMPARE(s[spLowWhisker].Value, *std::lower_bound(sorted.begin(), sorted.end(), lowFence));
                QCOMPARE(s[spHighWhisker].Value, *(std::upper_bound(sorted.begin(), sorted.end(), highFence) - 1));
                QList<double> low, high;
                // The values come in order, so comparing with the last one taken is enough to list
                // a tie once, as Entries does.
                for (const double value : sorted)
                    if (value < lowFence && (low.isEmpty() || low.last() != value))
                        low << value;
                    else if (value > highFence && (high.isEmpty() || high.last() != value))
                        high << value;
                QCOMPARE(Values(LowOutliers(column)), low);
                QCOMPARE(Values(HighOutliers(column)), high);
                const int a = int(s[spLowWhisker].Position), b = int(s[spHighWhisker].Position);
                QCOMPARE(column.Entries[a].Value, s[spLowWhisker].Value);
                QCOMPARE(column.Entries[b].Value, s[spHighWhisker].Value);
                QCOMPARE(column.Total, n);
                // Ranks count ties, so the last distinct value ends at rank n however few entries
                // there are.
                QCOMPARE(column.Entries[column.DistinctCount].LastRank, n);
            }
        }
    }

    // Every method and every remainder of n by 4, with ties: the worked
    // example's table entries are the reference tables', its weights give
    // the tables' values, and its outliers are those beyond the fences.
    void workedExampleFollowsTheReferenceTables()
    {
        std::mt19937 random(15);
        for (int n = 4; n <= 43; ++n)
        {
            QList<double> rows;
            // The values run from -10 to 29, with the first raised by 200 to stand far from the
            // others.
            for (int i = 0; i < n; ++i)
                rows << int(random() % 40) - 10 + (i == 0 ? 200 : 0);
            std::vector<double> sorted(rows.begin(), rows.end());
            std::sort(sorted.begin(), sorted.end());
            const TColumns columns = OneColumn(rows);
            if (columns[1].DistinctCount < 4)
                continue;
            // n = 10 = 4×3 - 2 gives 13 % 4 = 1, the second column.
            const int column = (n + 3) % 4; // of the tables: 4k-3 .. 4k-0
            for (std::uint8_t method = 1; method <= 6; ++method)
            {
                const QByteArray where = QStringLiteral("method %1 n %2").arg(method).arg(n).toUtf8();
                const TWorkedExample example = WorkExample(columns, 1, method);
                QCOMPARE(example.N, n);
                // Form is what n lacks to 4k: n = 10 has K = 3 and Form = 2.
                QCOMPARE(4 * example.K - example.Form, n);
                std::vector<double> ordered;
                for (const TSampleEntry& entry : example.Ordered)
                    ordered.push_back(entry.Value);
                // Ordered repeats tied values, unlike Entries, so x_j is simply its j-th element.
                QVERIFY(ordered == sorted);
                // Steps holds Q1, the median and Q3, in that order.
                const auto& [q1, median, q3] = example.Steps;
                QVERIFY2(TableEntry(example, q1) == ReferenceQ1[method - 1][column], where);
                QVERIFY2(TableEntry(example, median) == ReferenceMedian[column], where);
                QVERIFY2(TableEntry(example, q3) == ReferenceQ3[method - 1][column], where);
                const auto [referenceQ1, referenceQ3] = ReferenceQuartiles(sorted, method);
                QVERIFY2(qFuzzyCompare(Weighed(example, q1), referenceQ1), where);
                QVERIFY2(qFuzzyCompare(Weighed(example, q3), referenceQ3), where);
                QVERIFY2(qFuzzyCompare(Weighed(example, median), (sorted[(n - 1) / 2] + sorted[n / 2]) / 2), where);
                // The data are whole numbers, so the fences are multiples of 1/8 and lose nothing
                // as doubles.
                const double low = example.Fences.Low.Nearest(), high = example.Fences.High.Nearest();
                const auto below = std::count_if(sorted.begin(), sorted.end(), [&](double x) { return x < low; });
                const auto beyond = std::count_if(sorted.begin(), sorted.end(), [&](double x) { return x > high; });
                // These two are numbers of values, with each tie counted, where
                // LowOutliers(column) lists distinct values.
                QCOMPARE(example.LowOutliers, below);
                QCOMPARE(example.HighOutliers, beyond);
            }
        }
    }

    // The rank formulas of the method help with n and m2 put in, worked out
    // by hand; fractions where a rank is not whole.
    void workedExampleRanks_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("m1");
        QTest::addColumn<QString>("m3");
        QTest::newRow("1, n 10") << 1 << 10 << "m1 = (n+3)/4 = (10+3)/4 = 13/4　→ x_3 と x_4 の間"
                                 << "m3 = (3n+1)/4 = (3×10+1)/4 = 31/4　→ x_7 と x_8 の間";
        QTest::newRow("2, n 10") << 2 << 10 << "m1 = n/4 = 10/4 = 5/2　→ x_2 と x_3 の間"
                                 << "m3 = n+1-m1 = 10+1-5/2 = 17/2　→ x_8 と x_9 の間";
        QTest::newRow("3, n 10") << 3 << 10 << "m1 = (n+2)/4 = (10+2)/4 = 3　→ x_3"
                                 << "m3 = n+1-m1 = 10+1-3 = 8　→ x_8";
        // 13/4 is nearest to 3, and m3 follows from the rounded m1: 11+1-3 = 9.
        QTest::newRow("3, n 11") << 3 << 11
                                 << "m1 = (n+2)/4 = (11+2)/4 = 13/4 → 最も近い整数 3（n/4 以上の最小の整数）　→ x_3"
                                 << "m3 = n+1-m1 = 11+1-3 = 9　→ x_9";
        // 7/2 is equally far from 3 and 4 and stays as it is, so two values are averaged.
        QTest::newRow("3, n 12") << 3 << 12 << "m1 = (n+2)/4 = (12+2)/4 = 7/2　→ x_3 と x_4 の間"
                                 << "m3 = n+1-m1 = 12+1-7/2 = 19/2　→ x_9 と x_10 の間";
        QTest::newRow("4, n 10") << 4 << 10 << "m1 = (1+m2)/2 = (1+11/2)/2 = 13/4　→ x_3 と x_4 の間"
                                 << "m3 = (m2+n)/2 = (11/2+10)/2 = 31/4　→ x_7 と x_8 の間";
        QTest::newRow("5, n 10") << 5 << 10 << "m1 = (1+(m2以下の最大の整数))/2 = (1+5)/2 = 3　→ x_3"
                                 << "m3 = (n+(m2以上の最小の整数))/2 = (10+6)/2 = 8　→ x_8";
        QTest::newRow("5, n 11") << 5 << 11 << "m1 = (1+(m2以下の最大の整数))/2 = (1+6)/2 = 7/2　→ x_3 と x_4 の間"
                                 << "m3 = (n+(m2以上の最小の整数))/2 = (11+6)/2 = 17/2　→ x_8 と x_9 の間";
        QTest::newRow("6, n 10") << 6 << 10 << "m1 = (1+(m2 より小さい最大の整数))/2 = (1+5)/2 = 3　→ x_3"
                                 << "m3 = (n+(m2 より大きい最小の整数))/2 = (10+6)/2 = 8　→ x_8";
        // Here methods 5 and 6 part: m2 = 6 is whole, so method 5 uses 6 itself and gets 7/2,
        // while method 6 steps down to 5 and gets 3. For n = 10, m2 = 11/2 lies between whole
        // numbers and they agree.
        QTest::newRow("6, n 11") << 6 << 11 << "m1 = (1+(m2 より小さい最大の整数))/2 = (1+5)/2 = 3　→ x_3"
                                 << "m3 = (n+(m2 より大きい最小の整数))/2 = (11+7)/2 = 9　→ x_9";
    }

    void workedExampleRanks()
    {
        QFETCH(int, method);
        QFETCH(int, n);
        QFETCH(QString, m1);
        QFETCH(QString, m3);
        // The rank lines depend on n and the method alone, so any sample with at least four
        // distinct values would serve.
        const std::vector<std::string> lines =
            WorkedExampleLines(WorkExample(OneColumn(OneTo(n)), 1, std::uint8_t(method)), {}, TLanguage::Japanese);
        const auto has = [&](const QString& Line) {
            // The whole line must match, with its indent of four spaces.
            return std::find(lines.begin(), lines.end(), "    " + Line.toStdString()) != lines.end();
        };
        QVERIFY(has(m1));
        QVERIFY(has(m3));
        // For even n, n + 1 is odd and the fraction cannot be reduced: n = 10 gives 11/2, between
        // x_5 and x_6. For odd n the rank is whole: n = 11 gives x_6.
        QVERIFY(has(QStringLiteral("m2 = (n+1)/2 = (%1+1)/2 = %2")
                        .arg(n)
                        .arg(n % 2 ? QString::number((n + 1) / 2) : QStringLiteral("%1/2").arg(n + 1)) +
                    (n % 2 ? QStringLiteral("　→ x_%1").arg((n + 1) / 2)
                           : QStringLiteral("　→ x_%1 と x_%2 の間").arg(n / 2).arg(n / 2 + 1))));
    }

    // Every line of the worked example, in either language, is true as
    // printed: wherever a line
    // says that two pieces of arithmetic are equal, they are, exactly, for
    // every method, n = 4 to 43 and data of 0 to 4 decimals.
    void workedExamplesAreTrueAsPrinted()
    {
        std::mt19937 random(21);
        int checked = 0;
        for (int decimals = 0; decimals <= 4; ++decimals)
            for (int n = 4; n <= 43; ++n)
            {
                // Dividing whole numbers by this power of ten gives data with at most that many
                // decimals.
                const double scale = std::pow(10.0, decimals);
                QList<double> rows;
                for (int i = 0; i < n; ++i)
                    rows << (int(random() % 20000) - 5000 + i) / scale; // at least four distinct values
                if (n % 3 == 0)
                    rows[0] = 90000 / scale; // an outlier
                for (std::uint8_t method = 1; method <= 6; ++method)
                    for (const TLanguage language : {TLanguage::Japanese, TLanguage::English})
                        for (const std::string& line :
                             WorkedExampleLines(WorkExample(OneColumn(rows), 1, method), {}, language))
                            checked += CheckArithmetic(line);
            }
        // Without this bound the test would pass even if a change of wording made CheckArithmetic
        // skip every piece.
        QVERIFY(checked > 40000);
    }

    // Values as spreadsheets write them, where arithmetic on their doubles
    // gives other numbers than a student's: each case a line of the worked
    // example and, where it tells more, the figure's number or an outlier.
    void numbersAsWritten_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("figure"); // the mean as the figure writes it
        // The sum is 205.46, and a quarter of it is 51.365 exactly, which rounds up to 51.37. A
        // double slightly below the half would give 51.36.
        QTest::newRow("a mean of a half")
            << QStringList{"29.16", "66.63", "58.05", "51.62"} << 1 << "  n = 4 = 4k (k = 1)   mean 51.37"
            << "51.37";
        // Again a half: 44.06/4 = 11.015.
        QTest::newRow("another") << QStringList{"33.90", "0.20", "6.54", "3.42"} << 1
                                 << "  n = 4 = 4k (k = 1)   mean 11.02"
                                 << "11.02";
        // Q1 is 0.0001 and Q3 4000000000000.4, so the upper fence is 10000000000000.99985 and x_8
        // lies just beyond it. Doubles of this size are about 0.002 apart and cannot tell the two
        // from each other.
        QTest::newRow("a value beyond a fence by 0.00015")
            << QStringList{"0", "0", "0.0002", "1", "2", "4000000000000.4", "4000000000000.4", "10000000000001"} << 6
            << "      x_8 = 10000000000001.0000"
            << "2250000000000.60";
        // Halving an odd last digit needs a 16th decimal, which the exact result keeps.
        QTest::newRow("15 digits") << QStringList{"0.1", "0.333333333333333", "123.456789012345", "200"} << 1
                                   << "           = (0.333333333333333 + 123.456789012345000)/2 = "
                                      "61.8950611728391665 (61.90 in the figure)"
                                   << "80.97";
        // The thirty decimals of 1e-30 do not widen the line, which shows x_3 and x_4 with their
        // own three.
        QTest::newRow("a tiny value") << QStringList{"1e-30", "0.015", "0.025", "0.035", "0.045", "0.055"} << 4
                                      << "           = (0.025 + 0.035)/2 = 0.030 (0.03 in the figure)"
                                      << "0.03";
        // The mean is (100123456789012345000000 + 18)/5: the 3.60 at its end comes from 5, 6 and 7
        // and would be lost in a double.
        QTest::newRow("large values") << QStringList{"123456789012345000000", "1e23", "5", "6", "7"} << 6
                                      << "           = (123456789012345000000.00 + 100000000000000000000000.00)/2 = "
                                         "50061728394506172500000.00"
                                      << "20024691357802469000003.60";
        // The sign of -0 does not reach the text. All four values are marked, since each enters a
        // quartile or the median.
        QTest::newRow("negative zero") << QStringList{"-0", "1", "2", "3"} << 6
                                       << "    x_1 = 0.00 ●  x_2 = 1.00 ●  x_3 = 2.00 ●  x_4 = 3.00 ●"
                                       << "1.50";
    }
    void numbersAsWritten()
    {
        QFETCH(QStringList, values);
        QFETCH(int, method);
        QFETCH(QString, line);
        QFETCH(QString, figure);
        TColumns columns = WrittenColumn(values);
        const std::vector<std::string> lines =
            WorkedExampleLines(WorkExample(columns, 1, std::uint8_t(method)), {}, TLanguage::English);
        QVERIFY2(std::find(lines.begin(), lines.end(), line.toStdString()) != lines.end(), qPrintable(line));
        // The sum and the total are read from the column on the next line, so the summary has to
        // come first.
        CalcSummary(columns[1], std::uint8_t(method));
        // The figure's mean is written from the sum and the count, not from Mean: 205.46 over 4
        // gives 51.37.
        QCOMPARE(QString::fromStdString(FigureNumber(columns[1].Sum, columns[1].Total)), figure);
    }

    // Outliers on both sides: the numbers put into the table entries, the
    // fences, the values beyond them, and the ordered values marked.
    void workedExampleText()
    {
        // By method 1, n = 11 takes Q1 = (x_3 + x_4)/2 = 2.5 and Q3 = (x_8 + x_9)/2 = 7.5, so the
        // fences are -5 and 15. The ● marks the values that enter a quartile or the median, and
        // parentheses those beyond a fence.
        const TColumns columns = OneColumn({-20, 1, 2, 3, 4, 5, 6, 7, 8, 30, 30});
        const std::vector<std::string> lines = WorkedExampleLines(WorkExample(columns, 1, 1), {}, TLanguage::Japanese);
        const std::vector<std::string> expected = {
            "  計算の手順　1列目　方式1",
            "  n = 11 = 4k-1（k = 3）　平均 6.91",
            "  四分位数（計算方式の表の 方式1・n = 4k-1 の欄）",
            "    第1四分位数 = (x_k + x_(k+1))/2 = (x_3 + x_4)/2",
            "                = (2.00 + 3.00)/2 = 2.50",
            "    中央値      = x_(2k) = x_6 = 5.00",
            "    下の境界   = 第1四分位数 - 1.5×四分位範囲 = 2.50 - 1.5×5.00 = -5.00",
            "    上の境界   = 第3四分位数 + 1.5×四分位範囲 = 7.50 + 1.5×5.00 = 15.00",
            "      x_1 = -20.00",
            "      x_10 = 30.00, x_11 = 30.00",
            "    ひげ：x_2 = 1.00 から x_9 = 8.00 まで（境界の内側で最も端にある値）",
            "   (x_1  = -20.00)    x_2  =   1.00     x_3  =   2.00 ●  x_4  =   3.00 ●  x_5  =   4.00",
            "    x_6  =   5.00 ●  x_7  =   6.00     x_8  =   7.00 ●  x_9  =   8.00 ● (x_10 =  30.00)",
            "   (x_11 =  30.00)",
        };
        // Each expected line must occur whole; their order and the lines between them are not
        // checked.
        for (const std::string& line : expected)
            QVERIFY2(std::find(lines.begin(), lines.end(), line) != lines.end(), line.c_str());
        // With method 1 and n = 4k-2 the interpolation weights stay visible.
        const TWorkedExample ten = WorkExample(OneColumn(OneTo(10)), 1, 1);
        // TableEntry keeps the general k, and the printed line below has the values put in: k = 3,
        // so (3×3 + 4)/4 = 3.25.
        QCOMPARE(TableEntry(ten, ten.Steps[0]), "(3×x_k + x_(k+1))/4");
        const std::vector<std::string> tenLines = WorkedExampleLines(ten, {}, TLanguage::Japanese);
        QVERIFY(std::find(tenLines.begin(), tenLines.end(), "                = (3×3.00 + 4.00)/4 = 3.25") !=
                tenLines.end());
    }
};

// This main makes a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestStats)
#include "tst_stats.moc"
