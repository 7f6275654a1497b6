// The published quartile definitions that each method agrees with, for every
// sample size from 4 to 41: R's quantile types 7 and 2 and Tukey's hinges
// (a table that R computed, tests/data/r-quantiles.csv), NumPy's
// "averaged_inverted_cdf" (a table that NumPy computed,
// tests/data/numpy-quantiles.csv), NumPy's "midpoint" rule and the medians of
// the halves that leave the median out (by their definitions). The user guide
// states these agreements.

#include "OrderedColumn.h"
#include "core/stats/Summary.h"

#include <QtTest>

#include <cmath>
#include <vector>

using namespace Core;

namespace
{

// x_i = i^2 / 10, i = 1..n: unevenly spaced, as R built it.
std::vector<double> Sample(int N)
{
    std::vector<double> x;
    for (int i = 1; i <= N; ++i)
        x.push_back(double(i) * i / 10);
    return x;
}

std::pair<double, double> Quartiles(const std::vector<double>& X, std::uint8_t Method)
{
    TSampleColumn column = OrderedColumn(X);
    CalcSummary(column, Method);
    return {column.Summary[spQ1].Value, column.Summary[spQ3].Value};
}

// NumPy's "midpoint": the mean of the two order statistics around (n - 1) p.
double Midpoint(const std::vector<double>& X, double P)
{
    const double h = (X.size() - 1) * P;
    return (X[std::size_t(std::floor(h))] + X[std::size_t(std::ceil(h))]) / 2;
}

double Median(const std::vector<double>& X, std::size_t From, std::size_t To) // [From, To)
{
    const std::size_t n = To - From;
    return (X[From + (n - 1) / 2] + X[From + n / 2]) / 2;
}

bool Same(double A, double B) { return std::abs(A - B) <= 1e-12 * std::max(1.0, std::abs(B)); }

} // namespace

class TestMethods : public QObject
{
    Q_OBJECT

private slots:
    void agreementsForEverySampleSize()
    {
        QFile table(R_QUANTILES);
        QVERIFY(table.open(QIODevice::ReadOnly | QIODevice::Text));
        table.readLine(); // the header
        int rows = 0;
        bool method2Differs[5] = {};
        while (!table.atEnd())
        {
            const QList<QByteArray> cells = table.readLine().trimmed().split(',');
            QCOMPARE(cells.size(), 7);
            const int n = cells[0].toInt();
            const std::vector<double> x = Sample(n);
            const auto known = [&](int cell) { return cells[cell].toDouble(); };
            const auto check = [&](std::uint8_t method, double q1, double q3, const char* rule) {
                const auto [ownQ1, ownQ3] = Quartiles(x, method);
                QVERIFY2(Same(ownQ1, q1) && Same(ownQ3, q3),
                         qPrintable(QStringLiteral("method %1 against %2 at n = %3: %4, %5 instead of %6, %7")
                                        .arg(method)
                                        .arg(rule)
                                        .arg(n)
                                        .arg(ownQ1)
                                        .arg(ownQ3)
                                        .arg(q1)
                                        .arg(q3)));
            };
            const double midpoint[] = {Midpoint(x, 0.25), Midpoint(x, 0.75)};
            const double halves[] = {Median(x, 0, n / 2), Median(x, (n + 1) / 2, n)};
            check(1, known(1), known(2), "R type 7");
            check(3, known(3), known(4), "R type 2");
            check(4, midpoint[0], midpoint[1], "NumPy midpoint");
            check(5, known(5), known(6), "Tukey's hinges");
            check(6, halves[0], halves[1], "halves without the median");

            const auto [q1, q3] = Quartiles(x, 2);
            const double others[5][2] = {{known(1), known(2)},
                                         {known(3), known(4)},
                                         {midpoint[0], midpoint[1]},
                                         {known(5), known(6)},
                                         {halves[0], halves[1]}};
            for (int rule = 0; rule < 5; ++rule)
                method2Differs[rule] |= !Same(q1, others[rule][0]) || !Same(q3, others[rule][1]);
            ++rows;
        }
        QCOMPARE(rows, 38); // n = 4 .. 41
        for (bool differs : method2Differs)
            QVERIFY(differs); // method 2 follows none of them for every n
    }

    void method3IsNumPysAveragedInvertedCdf()
    {
        QFile table(NUMPY_QUANTILES);
        QVERIFY(table.open(QIODevice::ReadOnly | QIODevice::Text));
        table.readLine(); // the header
        int rows = 0;
        for (; !table.atEnd(); ++rows)
        {
            const QList<QByteArray> cells = table.readLine().trimmed().split(',');
            QCOMPARE(cells.size(), 3);
            const int n = cells[0].toInt();
            const auto [q1, q3] = Quartiles(Sample(n), 3);
            QVERIFY2(Same(q1, cells[1].toDouble()) && Same(q3, cells[2].toDouble()),
                     qPrintable(QStringLiteral("n = %1").arg(n)));
        }
        QCOMPARE(rows, 38);
    }
};

QTEST_GUILESS_MAIN(TestMethods)
#include "tst_methods.moc"
