// Ranks, totals, means, the quartiles of all six methods, fences and
// whisker ends.

#include "MessageOf.h"
#include "OrderedColumn.h"
#include "stats/Summary.h"

#include <QtTest>

#include <algorithm>
#include <cstring>
#include <random>
#include <span>
#include <vector>

using namespace Core;

namespace
{

TSampleColumn Column(const QList<double>& Rows) { return OrderedColumn(Rows); }

// The values of Entries, as a list to compare.
QList<double> Values(std::span<const TSampleEntry> Entries)
{
    QList<double> values;
    for (const TSampleEntry& entry : Entries)
        values << entry.Value;
    return values;
}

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
    const auto x = [&](int i) { return x1[i - 1]; };
    const int n = int(x1.size());
    const int k = (n + 3) / 4;
    const int r = 4 * k - n; // 3, 2, 1, 0 for the columns 4k-3 .. 4k-0
    const auto half = [](double a, double b) { return (a + b) / 2; };
    switch (Method * 10 + r)
    {
    case 13: return {x(k), x(3 * k - 2)};
    case 12: return {(3 * x(k) + x(k + 1)) / 4, (x(3 * k - 2) + 3 * x(3 * k - 1)) / 4};
    case 11: return {half(x(k), x(k + 1)), half(x(3 * k - 1), x(3 * k))};
    case 10: return {(x(k) + 3 * x(k + 1)) / 4, (3 * x(3 * k) + x(3 * k + 1)) / 4};
    case 23: return {half(x(k - 1), x(k)), half(x(3 * k - 2), x(3 * k - 1))};
    case 22: return {half(x(k - 1), x(k)), half(x(3 * k - 1), x(3 * k))};
    case 21: return {half(x(k - 1), x(k)), half(x(3 * k), x(3 * k + 1))};
    case 20: return {x(k), x(3 * k + 1)};
    case 33: return {x(k), x(3 * k - 2)};
    case 32: return {x(k), x(3 * k - 1)};
    case 31: return {x(k), x(3 * k)};
    case 30: return {half(x(k), x(k + 1)), half(x(3 * k), x(3 * k + 1))};
    case 43: return {x(k), x(3 * k - 2)};
    case 42: return {half(x(k), x(k + 1)), half(x(3 * k - 2), x(3 * k - 1))};
    case 41: return {half(x(k), x(k + 1)), half(x(3 * k - 1), x(3 * k))};
    case 40: return {half(x(k), x(k + 1)), half(x(3 * k), x(3 * k + 1))};
    case 53: return {x(k), x(3 * k - 2)};
    case 52: return {x(k), x(3 * k - 1)};
    case 51: return {half(x(k), x(k + 1)), half(x(3 * k - 1), x(3 * k))};
    case 50: return {half(x(k), x(k + 1)), half(x(3 * k), x(3 * k + 1))};
    case 63: return {half(x(k - 1), x(k)), half(x(3 * k - 2), x(3 * k - 1))};
    case 62: return {x(k), x(3 * k - 1)};
    case 61: return {x(k), x(3 * k)};
    case 60: return {half(x(k), x(k + 1)), half(x(3 * k), x(3 * k + 1))};
    }
    return {};
}

} // namespace

class TestStats : public QObject
{
    Q_OBJECT

private slots:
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
        for (int method = 1; method <= 6; ++method)
            for (int n = 5; n <= 8; ++n)
            {
                const double* row = table[method - 1][n - 5];
                QTest::addRow("method %d, N=%d", method, n) << method << n << row[0] << row[1] << row[2] << row[3];
            }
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
        QCOMPARE(column.Summary[spMedian].Position, (n + 1) / 2.0);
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
        std::memset(&column, 0x5A, sizeof column);
        column.DistinctCount = 0;
        const TSampleColumn before = column;
        CalcSummary(column, 6);
        QVERIFY(std::memcmp(&before, &column, sizeof column) == 0);
    }

    void threeDistinctValuesGetRanksAndMeanOnly()
    {
        TSampleColumn column = Column({1, 1, 2, 3});
        column.Summary[spQ1] = {-7, -7};
        column.PlotLow = column.PlotHigh = -7;
        const auto summary = column.Summary;
        CalcSummary(column, 6);
        QCOMPARE(column.Total, 4);
        QCOMPARE(column.Mean, 1.75);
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

    void repeatedValues()
    {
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
        QCOMPARE(column.Summary[spLowWhisker].Position, 1.0);
        QCOMPARE(column.Summary[spLowWhisker].Value, 2.0);
        QCOMPARE(column.Summary[spHighWhisker].Position, 5.0);
        QCOMPARE(column.Summary[spHighWhisker].Value, 10.0);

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
        const QList<double> high{1, 2, 3, 4, 5, 6, 7, 12.5};
        QTest::newRow("on the upper fence is inside") << high << 6 << 2.5 << 6.5 << QList<double>{1, 1} << QList<double>{8, 12.5} << none << none;
        QTest::newRow("beyond the upper fence") << high << 1 << 2.75 << 6.25 << QList<double>{1, 1} << QList<double>{7, 7} << none << QList<double>{12.5};
        const QList<double> low{-3.5, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("on the lower fence is inside") << low << 6 << 2.5 << 6.5 << QList<double>{1, -3.5} << QList<double>{8, 8} << none << none;
        QTest::newRow("beyond the lower fence") << low << 1 << 2.75 << 6.25 << QList<double>{2, 2} << QList<double>{8, 8} << QList<double>{-3.5} << none;
        QTest::newRow("both sides") << QList<double>{30, -20, 1, 2, 3, 4, 5, 6, 7, 8, 30} << 6 << 2.0 << 8.0
                                    << QList<double>{2, 1} << QList<double>{9, 8} << QList<double>{-20} << QList<double>{30};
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
        QCOMPARE(column.Summary[spLowWhisker].Position, lowWhisker[0]);
        QCOMPARE(column.Summary[spLowWhisker].Value, lowWhisker[1]);
        QCOMPARE(column.Summary[spHighWhisker].Position, highWhisker[0]);
        QCOMPARE(column.Summary[spHighWhisker].Value, highWhisker[1]);
        QCOMPARE(Values(LowOutliers(column)), lowOutliers);
        QCOMPARE(Values(HighOutliers(column)), highOutliers);
    }

    // The extremes are the outliers here; a tie beyond a fence is one
    // outlier that counts twice, in N and the mean as well.
    void outliersOnBothSides()
    {
        TSampleColumn column = Column({30, -20, 1, 2, 3, 4, 5, 6, 7, 8, 30});
        CalcSummary(column, 6);
        QCOMPARE(int(column.DistinctCount), 10);
        QCOMPARE(column.Summary[spMedian].Value, 5.0);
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

    void valuesNearTheLimitsOfADoubleOverflow()
    {
        TSampleColumn column = Column({1e308, 1.5e308, 1.6e308, 1.7e308});
        QCOMPARE(MessageOf([&] { CalcSummary(column, 6); }), FloatOverflowMessage);
    }

    // Random samples with many ties, N = 4 .. 255, against the reference
    // tables, with the fences worked out from them.
    void randomColumnsAgreeWithTheReferenceTables()
    {
        std::mt19937 random(2026);
        for (int round = 0; round < 400; ++round)
        {
            const int n = 4 + int(random() % 252);
            const int spread = 1 + int(random() % 300);
            QList<double> rows;
            for (int i = 0; i < n; ++i)
                rows << (int(random() % spread) - spread / 3) / 4.0 + (i % 7 == 0 ? spread * 2 : 0);
            std::vector<double> sorted(rows.begin(), rows.end());
            std::sort(sorted.begin(), sorted.end());
            TSampleColumn column = Column(rows);
            if (!HasBox(column))
                continue;
            for (int method = 1; method <= 6; ++method)
            {
                CalcSummary(column, std::uint8_t(method));
                const auto [q1, q3] = ReferenceQuartiles(sorted, method);
                const double median = (sorted[(n - 1) / 2] + sorted[n / 2]) / 2;
                const auto& s = column.Summary;
                QVERIFY2(qFuzzyCompare(s[spQ1].Value, q1), qPrintable(QStringLiteral("method %1 n %2").arg(method).arg(n)));
                QVERIFY(qFuzzyCompare(s[spQ3].Value, q3));
                QCOMPARE(s[spMedian].Value, median);
                const double iqr = s[spQ3].Value - s[spQ1].Value;
                const double lowFence = s[spQ1].Value - 1.5 * iqr, highFence = s[spQ3].Value + 1.5 * iqr;
                QCOMPARE(s[spLowWhisker].Value, *std::lower_bound(sorted.begin(), sorted.end(), lowFence));
                QCOMPARE(s[spHighWhisker].Value, *(std::upper_bound(sorted.begin(), sorted.end(), highFence) - 1));
                QList<double> low, high;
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
                QCOMPARE(column.Entries[column.DistinctCount].LastRank, n);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestStats)
#include "tst_stats.moc"
