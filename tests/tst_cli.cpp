// quartaplot-cli summary as a script sees it: output, exit status, errors.

#include "samples/Import.h"
#include "samples/SampleText.h"
#include "stats/Summary.h"

#include <QImage>
#include <QtTest>

namespace
{

struct TRun
{
    int Status;
    QByteArray Out;
    QByteArray Err;
};

TRun Cli(const QStringList& Arguments, const QByteArray& Input = QByteArray())
{
    QProcess process;
    process.start(QUARTAPLOT_CLI, Arguments);
    process.write(Input);
    process.closeWriteChannel();
    process.waitForFinished();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

QJsonObject Json(const TRun& Run)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(Run.Out, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning() << error.errorString() << Run.Out;
    return document.object();
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    // For every method the JSON holds what the library computes, in the
    // documented shape.
    void jsonOfTheBuiltInDataSet_data()
    {
        QTest::addColumn<int>("method");
        for (int method = 1; method <= 6; ++method)
            QTest::addRow("method %d", method) << method;
    }
    void jsonOfTheBuiltInDataSet()
    {
        QFETCH(int, method);
        const TRun run = Cli({"summary", "--json", "--method", QString::number(method), BUILTIN_SAMPLES});
        QCOMPARE(run.Status, 0);
        QVERIFY(run.Err.isEmpty());
        const QJsonObject json = Json(run);
        QCOMPARE(json.keys(), (QStringList{"columns", "method", "start_column"}));
        QCOMPARE(json["method"].toInt(), method);
        QCOMPARE(json["start_column"].toInt(), 1);

        static TColumns columns{};
        TNullGrid grid;
        LoadColumns(columns, ToShiftJisLines(ReadSampleFile(BUILTIN_SAMPLES)), 1, grid);
        CalcAllSummaries(columns, std::uint8_t(method));

        const QJsonArray array = json["columns"].toArray();
        QCOMPARE(array.size(), 4);
        const QStringList keys{"column", "distinct", "entries", "high_outliers", "high_whisker", "low_outliers",
                               "low_whisker", "m1", "m2", "m3", "max", "mean", "median", "min", "q1", "q3",
                               "total", "valid_rows"};
        const std::pair<const char*, TSummaryIndex> points[] = {
            {"min", spMin}, {"low_whisker", spLowWhisker}, {"q1", spQ1}, {"median", spMedian},
            {"q3", spQ3}, {"high_whisker", spHighWhisker}, {"max", spMax}};
        for (int col = 1; col <= 4; ++col)
        {
            const QJsonObject c = array[col - 1].toObject();
            const TSampleColumn& expected = columns[col];
            QCOMPARE(QStringList(c.keys()), keys);
            QCOMPARE(c["column"].toInt(), col);
            QCOMPARE(c["valid_rows"].toInt(), int(expected.ValidRows));
            QCOMPARE(c["distinct"].toInt(), int(expected.DistinctCount));
            const QJsonArray entries = c["entries"].toArray();
            QCOMPARE(entries.size(), int(expected.DistinctCount));
            for (int i = 1; i <= expected.DistinctCount; ++i)
            {
                QCOMPARE(entries[i - 1][0].toDouble(), expected.Entries[i].Value);
                QCOMPARE(entries[i - 1][1].toInt(), expected.Entries[i].Count);
            }
            QCOMPARE(c["total"].toInt(), expected.Total);
            QCOMPARE(c["mean"].toDouble(), expected.Mean);
            QCOMPARE(c["m1"].toDouble(), expected.Summary[spQ1].Position);
            QCOMPARE(c["m2"].toDouble(), expected.Summary[spMedian].Position);
            QCOMPARE(c["m3"].toDouble(), expected.Summary[spQ3].Position);
            for (const auto& [name, index] : points)
                QCOMPARE(c[name].toDouble(), expected.Summary[index].Value);
            QJsonArray low, high;
            for (int i = 1; i < expected.Summary[spLowWhisker].Position; ++i)
                low << expected.Entries[i].Value;
            for (int i = int(expected.Summary[spHighWhisker].Position) + 1; i <= expected.DistinctCount; ++i)
                high << expected.Entries[i].Value;
            QCOMPARE(c["low_outliers"].toArray(), low);
            QCOMPARE(c["high_outliers"].toArray(), high);
        }
        if (method == 6)
        {
            // The figures printed in the documentation.
            const QJsonObject first = array[0].toObject();
            QCOMPARE(first["distinct"].toInt(), 55);
            QCOMPARE(first["mean"].toDouble(), 129.43);
            QCOMPARE(first["q1"].toDouble(), 126.1);
            QCOMPARE(first["median"].toDouble(), 129.4);
            QCOMPARE(first["q3"].toDouble(), 132.2);
            QVERIFY(run.Out.contains("\"mean\": 129.43,"));
        }
    }

    // All six methods: exactly what each single method prints, side by side.
    void allMethods()
    {
        const TRun all = Cli({"summary", "--method", "all", "--json", "--start-column", "2", BUILTIN_SAMPLES});
        QCOMPARE(all.Status, 0);
        const QJsonObject json = Json(all);
        QCOMPARE(json.keys(), (QStringList{"method", "methods", "start_column"}));
        QCOMPARE(json["method"].toString(), QStringLiteral("all"));
        QCOMPARE(json["start_column"].toInt(), 2);
        const QJsonObject methods = json["methods"].toObject();
        QCOMPARE(methods.keys(), (QStringList{"1", "2", "3", "4", "5", "6"}));
        for (int method = 1; method <= 6; ++method)
        {
            const TRun single = Cli({"summary", "--json", "--method", QString::number(method), "--start-column", "2",
                                     BUILTIN_SAMPLES});
            QCOMPARE(methods[QString::number(method)].toObject(), Json(single));
        }

        const TRun table = Cli({"summary", "--method", "all"}, "1\n2\n3\n4\n5\n");
        QCOMPARE(table.Status, 0);
        const QStringList lines = QString::fromUtf8(table.Out).split('\n');
        QVERIFY(lines.contains(QStringLiteral("column 1: N 5, mean 3")));
        // N = 5: Q1 is 2 by every method but method 2 (1.5) and method 6 (1.5).
        QVERIFY(lines.contains(QStringLiteral("Q1                   2     1.5       2       2       2     1.5")));
        QVERIFY(lines.contains(QStringLiteral("column 2: empty")));
    }

    void nullsForColumnsWithoutASummary()
    {
        const TRun run = Cli({"summary", "--json", "--start-column", "2", "-"}, "1\n1\n2\n3\n");
        QCOMPARE(run.Status, 0);
        const QJsonArray columns = Json(run)["columns"].toArray();
        QCOMPARE(Json(run)["start_column"].toInt(), 2);
        const QJsonObject empty = columns[0].toObject();
        QVERIFY(empty["total"].isNull() && empty["mean"].isNull() && empty["q1"].isNull());
        QCOMPARE(empty["entries"].toArray().size(), 0);
        const QJsonObject three = columns[1].toObject();
        QCOMPARE(three["total"].toInt(), 4);
        QCOMPARE(three["mean"].toDouble(), 1.75);
        QCOMPARE(three["entries"].toArray(), (QJsonArray{QJsonArray{1, 2}, QJsonArray{2, 1}, QJsonArray{3, 1}}));
        for (const char* key : {"m1", "m2", "m3", "min", "low_whisker", "q1", "median", "q3", "high_whisker", "max"})
            QVERIFY2(three[key].isNull(), key);
        QCOMPARE(three["low_outliers"].toArray().size(), 0);
    }

    void tableForAPerson()
    {
        const TRun run = Cli({"summary"}, "1\n2\n3\n4\n5\n6\n7\n30\n-20\n");
        QCOMPARE(run.Status, 0);
        const QStringList lines = QString::fromUtf8(run.Out).split('\n');
        QCOMPARE(lines[0], QStringLiteral("Method 6, imported from column 1"));
        const QString blank = QString(19, ' ') + '-';
        QVERIFY(lines.contains("Q1" + QString(12 + 17, ' ') + "1.5" + blank + blank + blank));
        QVERIFY(lines.contains(QStringLiteral("column 1 outliers: low -20 high 30")));
    }

    void errors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString usage = "usage: quartaplot-cli summary [--method N|all] [--start-column C] [--json] [FILE|-]\n"
                              "       quartaplot-cli render [--method N] [--start-column C] [--horizontal]\n"
                              "                             [--minmax-whiskers] -o OUT.bmp|OUT.png [FILE|-]\n";
        QTest::newRow("no command") << QStringList{} << QByteArray() << 2 << usage;
        QTest::newRow("unknown command") << QStringList{"draw"} << QByteArray() << 2 << usage;
        QTest::newRow("method 0") << QStringList{"summary", "--method", "0"} << QByteArray() << 2 << usage;
        QTest::newRow("method 7") << QStringList{"summary", "--method", "7"} << QByteArray() << 2 << usage;
        QTest::newRow("method missing") << QStringList{"summary", "--method"} << QByteArray() << 2 << usage;
        QTest::newRow("start column 5") << QStringList{"summary", "--start-column", "5"} << QByteArray() << 2 << usage;
        QTest::newRow("unknown option") << QStringList{"summary", "--yaml"} << QByteArray() << 2 << usage;
        QTest::newRow("two files") << QStringList{"summary", "a", "b"} << QByteArray() << 2 << usage;
        QTest::newRow("all methods for render") << QStringList{"render", "--method", "all", "-o", "x.bmp"} << QByteArray() << 2 << usage;
        QTest::newRow("render without output") << QStringList{"render", "-"} << QByteArray() << 2 << usage;
        QTest::newRow("render option for summary") << QStringList{"summary", "--horizontal"} << QByteArray() << 2 << usage;
        QTest::newRow("summary option for render") << QStringList{"render", "--json", "-o", "x.bmp"} << QByteArray() << 2 << usage;
        QTest::newRow("missing file") << QStringList{"summary", "/nonexistent/%s.csv"} << QByteArray() << 1
                                      << QStringLiteral("quartaplot-cli: ファイル /nonexistent/%s.csv は開けません\n");
        QTest::newRow("not a number") << QStringList{"summary", "--json"} << QByteArray("1\n2x\n") << 1
                                      << QStringLiteral("quartaplot-cli: '2x' は浮動小数点数ではありません\n");
        QTest::newRow("five fields") << QStringList{"summary"} << QByteArray("1,2,3,4,5\n") << 1
                                     << QStringLiteral("quartaplot-cli: 範囲チェックエラー\n");
    }
    void errors()
    {
        QTemporaryDir dir;
        QDir::setCurrent(dir.path()); // where a render would leave its file
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, status);
        QFETCH(QString, message);
        const TRun run = Cli(arguments, input);
        QCOMPARE(run.Status, status);
        QCOMPARE(QString::fromUtf8(run.Err), message);
        QVERIFY(run.Out.isEmpty());
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void renderErrorsLeaveNoFile()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath("figure.bmp");
        TRun run = Cli({"render", "-o", out, "-"}, "1\n2x\n");
        QCOMPARE(run.Status, 1);
        QCOMPARE(QString::fromUtf8(run.Err), QStringLiteral("quartaplot-cli: '2x' は浮動小数点数ではありません\n"));
        run = Cli({"render", "-o", dir.filePath("no folder/figure.bmp"), BUILTIN_SAMPLES});
        QCOMPARE(run.Status, 1);
        QCOMPARE(QString::fromUtf8(run.Err),
                 QStringLiteral("quartaplot-cli: ファイル %1 を作成できません\n").arg(dir.filePath("no folder/figure.bmp")));
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // Each setting changes the figure; the name rule appends ".bmp".
    void renderSettings()
    {
        QTemporaryDir dir;
        QFile outlier(dir.filePath("outlier.csv"));
        QVERIFY(outlier.open(QIODevice::WriteOnly));
        outlier.write("1 ,5\n2 ,6\n3 ,7\n4 ,8\n5 ,9\n40 ,10\n");
        outlier.close();
        QMap<QString, QImage> figures;
        const QList<QStringList> settings{{}, {"--horizontal"}, {"--minmax-whiskers"}, {"--method", "1"}, {"--start-column", "2"}};
        for (const QStringList& setting : settings)
        {
            const QString name = dir.filePath(QStringLiteral("figure%1").arg(figures.size()));
            const TRun run = Cli(QStringList{"render", "-o", name} + setting + QStringList{outlier.fileName()});
            QCOMPARE(run.Status, 0);
            QVERIFY(run.Err.isEmpty() && run.Out.isEmpty());
            const QImage figure(name + ".bmp");
            QCOMPARE(figure.size(), QSize(704, 614));
            for (const QImage& other : figures)
                QVERIFY(figure != other);
            figures.insert(setting.join(' '), figure);
        }
        QVERIFY(outlier.open(QIODevice::ReadOnly));
        QCOMPARE(Cli({"render", "-o", dir.filePath("piped.bmp")}, outlier.readAll()).Status, 0);
        QCOMPARE(QImage(dir.filePath("piped.bmp")), figures.value(""));

        // A name ending in ".png" gets the same figure as PNG.
        QCOMPARE(Cli({"render", "-o", dir.filePath("figure.PNG"), outlier.fileName()}).Status, 0);
        QFile png(dir.filePath("figure.PNG"));
        QVERIFY(png.open(QIODevice::ReadOnly));
        QVERIFY(png.read(8) == "\x89PNG\r\n\x1a\n");
        QCOMPARE(QImage(dir.filePath("figure.PNG")).convertToFormat(QImage::Format_RGB32),
                 figures.value("").convertToFormat(QImage::Format_RGB32));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
