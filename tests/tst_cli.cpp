// quartaplot-cli summary as a script sees it: output, exit status, errors.

#include "SmallDisk.h"
#include "cli/CliOptions.h"
#include "core/samples/Import.h"
#include "core/samples/SampleText.h"
#include "core/stats/Summary.h"
#include "document/ShareLink.h"
#include "figure/framework/ImageFormat.h"

#include <QImage>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <map>

using namespace Core;

namespace
{

// Runs the built quartaplot-cli as a child process and compares the exit code, the text and the
// files it leaves with known values. Cli, Shell and Faulty each start a child, wait for it and
// hand back one TRun, which the test slots inspect as raw bytes or through Json. Expected values
// are worked by hand, taken from a second run, or computed by calling the program's own library
// code here. initTestCase has to run first, since the children inherit its locale and the expected
// texts depend on it. Several tests also move this process's working folder, which children
// started by Cli or Faulty inherit for relative names.
struct TRun
{
    // The exit code, or -1 when a signal ended the child. An exit code lies between 0 and 255, so
    // -1 cannot be mistaken for one.
    int Status;
    QByteArray Out;
    QByteArray Err;
};

// Starts the program without a shell, so arguments reach it as written: no quoting, expansion or
// redirection takes place. Relative names are resolved against this process's current folder,
// which is why tests that write files call QDir::setCurrent first. The wait uses QProcess's
// default limit of 30 seconds.
TRun Cli(const QStringList& Arguments, const QByteArray& Input = QByteArray())
{
    QProcess process;
    process.start(QUARTAPLOT_CLI, Arguments);
    // write() only queues the bytes; they are sent while waitForFinished runs. Closing the channel
    // afterwards lets the queue drain and then gives the child end of input. Without the close, a
    // command reading standard input would wait for more. With no Input the child sees an empty
    // pipe, which is not a terminal, so the message about a missing input does not appear.
    process.write(Input);
    process.closeWriteChannel();
    process.waitForFinished();
    // exitCode() has a meaning only after a normal exit, so the exit status is looked at first and
    // a child ended by a signal yields -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

// Runs Script with sh, with $CLI, $DATA (the built-in data set) and $DIR
// (Dir) set; Milliseconds, if given, receives how long it took.
TRun Shell(const QString& Script, const QString& Dir, qint64* Milliseconds = nullptr)
{
    // The command goes to sh as a single -c argument, and sh expands $CLI, $DATA and $DIR itself.
    // A script should therefore quote them, as "$CLI", because a folder's path could hold blanks.
    QProcess process;
    // Starts from this process's whole environment, so that PATH and the locale set in
    // initTestCase carry over; only three variables are added. Setting a process environment
    // replaces the inherited one, so starting from an empty one would lose both.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("CLI", QUARTAPLOT_CLI);
    environment.insert("DATA", BUILTIN_SAMPLES);
    environment.insert("DIR", Dir);
    process.setProcessEnvironment(environment);
    // Relative names in a script, such as code.png for zbarimg, then mean files in Dir, whatever
    // the current folder of this process is.
    process.setWorkingDirectory(Dir);
    // Started before the shell, so the time reported covers starting sh and whatever the script
    // does before it calls the program, such as making a sparse file or a sleep.
    QElapsedTimer timer;
    timer.start();
    process.start("sh", {"-c", Script});
    process.closeWriteChannel();
    // After ten seconds sh is killed, and Status becomes -1 because it did not end normally. The
    // second wait collects the killed process, so that its status and output are final before they
    // are read; when the first wait has succeeded it returns at once.
    if (!process.waitForFinished(10000))
        process.kill();
    process.waitForFinished();
    if (Milliseconds)
        *Milliseconds = timer.elapsed();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

// quartaplot-cli with the faults of SaveFaults.cpp, its variables named
// without their QUARTAPLOT_FAULT_ ("STOP", "FILE=figure.bmp").
TRun Faulty(const QStringList& Arguments, const QStringList& Faults)
{
    // Standard input is left as an open pipe here, unlike in Cli, so the arguments have to name a
    // data file. A command reading standard input would wait until the time limit.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", SAVE_FAULTS);
    environment.insert("ASAN_OPTIONS", "verify_asan_link_order=0"); // the sanitizer's build
    // Splits each fault at its first equals sign: "FILE=figure.bmp" sets QUARTAPLOT_FAULT_FILE to
    // "figure.bmp", and "FAIL=2-" sets QUARTAPLOT_FAULT_FAIL to "2-". A fault without the sign,
    // such as "STOP", has no second section, so its variable is set with an empty value.
    for (const QString& fault : Faults)
        environment.insert("QUARTAPLOT_FAULT_" + fault.section('=', 0, 0), fault.section('=', 1));
    process.setProcessEnvironment(environment);
    process.start(QUARTAPLOT_CLI, Arguments);
    process.waitForFinished();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

// A file that cannot be opened gives the same empty result as an empty file. Two equal results
// therefore prove something only where the files are known to exist; the tests that compare one
// file with another also check the folder's listing.
QByteArray Contents(const QString& Name)
{
    QFile file(Name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A user of no group of files here, for saves that root cannot show.
constexpr uid_t User = 1001;

// How long a command may take to end any input: at once, but the
// sanitizers' build (unoptimised, every access checked) reads a 1 MiB line
// fifty times slower (2.1 s, where 41 ms).
#ifdef __SANITIZE_ADDRESS__
constexpr qint64 InputBound = 8000;
#else
// In milliseconds, compared with Shell's timing in boundedInput. Both bounds stay below the ten
// seconds after which Shell kills a script, so a script that had to be killed also fails on time.
// A bound raised above that would lose this.
constexpr qint64 InputBound = 2000;
#endif

// Whether this process may make a mount namespace of its own (root).
bool CanUnshare() { return QProcess::execute("unshare", {"--mount", "true"}) == 0; }

// Malformed output is printed as a warning together with the parser's message, and the result is
// then an empty object. Lookups in it give undefined values, so the caller's comparisons fail in
// the ordinary way instead of crashing. An array at the top level gives an empty object too.
QJsonObject Json(const TRun& Run)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(Run.Out, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning() << error.errorString() << Run.Out;
    return document.object();
}

} // namespace

// QTest runs the private slots in the order of their declaration. A slot named with _data fills a
// table once, and the slot without the suffix then runs for each row of it. Each command is a new
// process, so no program state passes between tests; what does pass is this process's environment
// and current folder.
class TestCli : public QObject
{
    Q_OBJECT

private slots:
    // The program's language is the desktop's: each test chooses its own.
    void initTestCase()
    {
        // LC_ALL overrides LC_MESSAGES, which overrides LANG, and LANGUAGE can override them for
        // translated messages. If one of them stayed set on the machine, neither the LANG below
        // nor a LANG=en_US.UTF-8 in a script would decide the language.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            qunsetenv(name);
        // The language is Japanese under this locale, as the expected messages in the tests below
        // are. Tests of the English texts set LANG for a single command or pass --lang=en.
        qputenv("LANG", "C.UTF-8");
    }

    // A workbook's sheet reads as the same sheet saved as CSV: the .xlsx,
    // the .ods and the CSV summarise alike, by group too; the sheet by name
    // or number, one that is not there named with those that are.
    void workbooks()
    {
        const QByteArray csv = "組,氏名,数学\n1組,青木,70\n1組,上田,\n2組,井上,欠\n2組,江藤,65.5\n";
        for (const QStringList& options :
             {QStringList{"--columns=数学"}, QStringList{"--group-by=組", "--skip-missing"}})
        {
            // The CSV run is the reference. The workbook runs must match its output and its
            // notices on standard error byte for byte, so line numbers and names in a notice have
            // to come out the same for a sheet as for a text file.
            const TRun fromText = Cli(QStringList{"summary", "--json"} + options + QStringList{"-"}, csv);
            QCOMPARE(fromText.Status, 0);
            // Sheets are counted from 1, so the name and the number here pick the same sheet.
            for (const char* sheet : {"--sheet=成績", "--sheet=1"})
                for (const char* file : {"/workbook.xlsx", "/workbook.ods"})
                {
                    const TRun run = Cli(QStringList{"summary", "--json", sheet} + options +
                                         QStringList{QStringLiteral(DATA_DIR) + file});
                    QCOMPARE(run.Status, 0);
                    QCOMPARE(run.Out, fromText.Out);
                    QCOMPARE(run.Err, fromText.Err);
                }
        }
        // The sample workbook has two sheets, so 3 is the first number beyond them. It fails with
        // status 1, not 2: the argument is well formed, and only the opened workbook shows that it
        // names nothing.
        const TRun missing = Cli({"summary", "--sheet=3", DATA_DIR "/workbook.ods"});
        QCOMPARE(missing.Status, 1);
        QCOMPARE(QString::fromUtf8(missing.Err),
                 QStringLiteral("quartaplot-cli: --sheet: the workbook has no sheet '3' (its sheets: 成績, メモ)\n"));
    }

    // R's InsectSprays (written by write.csv) by spray, as R's
    // boxplot(count ~ spray) draws it: the quartiles of method 1 are R's
    // quantile(type = 7), the whisker ends boxplot()'s; the first four
    // sprays are read, the other two named; --groups chooses them.
    void aBoxPerGroup()
    {
        // The field holds six groups, but there are four columns to read into. The rest is
        // reported on standard error while the status stays 0, so a partial reading counts as
        // success.
        TRun run = Cli({"summary", "--group-by=spray", "--method=1", "--json", INSECT_SPRAYS});
        QCOMPARE(run.Status, 0);
        QCOMPARE(run.Err, "quartaplot-cli: 2 groups not read: E, F (--groups chooses up to 4)\n");
        const QJsonArray columns = QJsonDocument::fromJson(run.Out)["columns"].toArray();
        QCOMPARE(columns.size(), 4);
        // name, Q1, median, Q3, low and high whisker ends
        const QList<QList<QVariant>> r{{"A", 11.5, 14, 17.75, 7, 23},
                                       {"B", 12.5, 16.5, 17.5, 7, 21},
                                       {"C", 1, 1.5, 3, 0, 4},
                                       {"D", 3.75, 5, 5, 2, 6}};
        // The row's item 0 is the name, so the walk over the numbers starts at 1, and the keys
        // must stand in the order of the row. Spray D shows the fences at work: its box runs from
        // 3.75 to 5, the fences lie at 3.75 - 1.875 = 1.875 and 5 + 1.875 = 6.875, and the high
        // whisker therefore ends at 6 although the data go up to 12.
        for (int col = 0; col < 4; ++col)
        {
            const QJsonObject c = columns[col].toObject();
            QCOMPARE(c["name"].toString(), r[col][0].toString());
            QCOMPARE(c["total"].toInt(), 12);
            int at = 1;
            for (const char* key : {"q1", "median", "q3", "low_whisker", "high_whisker"})
                QCOMPARE(c[key].toDouble(), r[col][at++].toDouble());
        }
        // Of 12 values (an even count), boxplot()'s hinges are the medians of
        // the halves, method 6's quartiles.
        run = Cli({"summary", "--group-by=spray", "--json", INSECT_SPRAYS});
        // Pairs of first and third quartile by the default method. Spray D in order is 2, 3, 3, 4,
        // 4, 5, 5, 5, 5, 5, 6, 12: the lower six have the median (3 + 4) / 2 = 3.5 and the upper
        // six (5 + 5) / 2 = 5. Method 1 puts the first quartile of the same values at rank 3.75,
        // hence 3.75 in the table above.
        const QList<QList<double>> hinges{{11, 18.5}, {12, 18}, {1, 3}, {3.5, 5}};
        for (int col = 0; col < 4; ++col)
        {
            const QJsonObject c = QJsonDocument::fromJson(run.Out)["columns"].toArray()[col].toObject();
            QCOMPARE(c["q1"].toDouble(), hinges[col][0]);
            QCOMPARE(c["q3"].toDouble(), hinges[col][1]);
        }
        // The grouping field can be given by number as well as by name, and --groups sets the
        // order as well as the choice: F becomes column 1 and E column 2. In each row searched
        // for, the method, the column, the name and the number of rows come first.
        run = Cli({"summary", "--group-by=2", "--groups=F,E", "--format=csv", INSECT_SPRAYS});
        QCOMPARE(run.Err, "quartaplot-cli: 4 groups not read: A, B, C, D (--groups chooses up to 4)\n");
        QVERIFY(run.Out.contains("\n6,1,F,12,") && run.Out.contains("\n6,2,E,12,"));
    }

    // For every method the JSON holds what the library computes, in the
    // documented shape.
    void jsonOfTheBuiltInDataSet_data()
    {
        QTest::addColumn<int>("method");
        // The limits are written out here, so a seventh method would need this loop and the
        // expected key list in allMethods extended.
        for (int method = 1; method <= 6; ++method)
            QTest::addRow("method %d", method) << method;
    }
    void jsonOfTheBuiltInDataSet()
    {
        QFETCH(int, method);
        // The command reads the file itself while the code below loads the same file through the
        // library, so both sides start from the same bytes and any difference lies in the
        // command's own handling or output.
        const TRun run = Cli({"summary", "--json", "--method", QString::number(method), BUILTIN_SAMPLES});
        QCOMPARE(run.Status, 0);
        QVERIFY(run.Err.isEmpty());
        const QJsonObject json = Json(run);
        QCOMPARE(json.keys(), (QStringList{"columns", "method", "start_column"}));
        QCOMPARE(json["method"].toInt(), method);
        QCOMPARE(json["start_column"].toInt(), 1);

        // Static, so the same columns are used for each method's row in turn, and the comparison
        // relies on LoadColumns replacing what the last row left. The order matters too:
        // CalcAllSummaries works on the columns that LoadColumns has just filled.
        static TColumns columns{};
        TNullGrid grid;
        LoadColumns(columns, ReadSampleFile(BUILTIN_SAMPLES), {}, grid);
        CalcAllSummaries(columns, std::uint8_t(method));

        const QJsonArray array = json["columns"].toArray();
        QCOMPARE(array.size(), 4);
        // QJsonObject returns its keys sorted, so this list has to stay in alphabetical order. The
        // comparison is of the whole list: a field added to the report, or dropped from it, fails
        // here until the list is changed as well. There is no "name" among them because these data
        // have no header.
        const QStringList keys{"column",
                               "distinct",
                               "ended_at",
                               "entries",
                               "high_outlier_counts",
                               "high_outliers",
                               "high_whisker",
                               "left_out",
                               "low_outlier_counts",
                               "low_outliers",
                               "low_whisker",
                               "m1",
                               "m2",
                               "m3",
                               "max",
                               "mean",
                               "median",
                               "min",
                               "q1",
                               "q3",
                               "skipped",
                               "total",
                               "valid_rows"};
        // Pairs each JSON key with the index of the same point in the library's Summary array. The
        // ranks m1 to m3 are compared separately, since they come from Position and not from
        // Value.
        const std::pair<const char*, TSummaryIndex> points[] = {
            {"min", spMin}, {"low_whisker", spLowWhisker},   {"q1", spQ1},  {"median", spMedian},
            {"q3", spQ3},   {"high_whisker", spHighWhisker}, {"max", spMax}};
        // The library counts columns and Entries from 1, JSON arrays count from 0, hence the index
        // shifts by one in this loop. Each JSON entry is a pair of a distinct value and the number
        // of rows that hold it.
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
            // QCOMPARE treats two doubles as equal when they differ by no more than about one part
            // in 10^12, so these comparisons allow for rounding in the last digits.
            QCOMPARE(c["mean"].toDouble(), expected.Mean);
            QCOMPARE(c["m1"].toDouble(), expected.Summary[spQ1].Position);
            QCOMPARE(c["m2"].toDouble(), expected.Summary[spMedian].Position);
            QCOMPARE(c["m3"].toDouble(), expected.Summary[spQ3].Position);
            for (const auto& [name, index] : points)
                QCOMPARE(c[name].toDouble(), expected.Summary[index].Value);
            // The outliers are gathered from the library's entries, which are distinct values, so
            // a value held by two rows appears once in these lists. The arrays are compared as
            // wholes, which fixes their order and length as well.
            QJsonArray low, high;
            for (const TSampleEntry& outlier : LowOutliers(expected))
                low << outlier.Value;
            for (const TSampleEntry& outlier : HighOutliers(expected))
                high << outlier.Value;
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
            // Looks at the text itself, because parsing hides how a number was written: 129.43 and
            // 129.43000000000001 read back as the same double. The report has to print the short
            // form.
            QVERIFY(run.Out.contains("\"mean\": 129.43,"));
        }
    }

    // All six methods: exactly what each single method prints, side by side.
    void allMethods()
    {
        // Starting at column 2, the file's four fields need columns 2 to 5, so the last finds no
        // column. That still ends with status 0, and column 1 stays empty in the report for each
        // method.
        const TRun all = Cli({"summary", "--method", "all", "--json", "--start-column", "2", BUILTIN_SAMPLES});
        QCOMPARE(all.Status, 0);
        const QJsonObject json = Json(all);
        // With several methods the "columns" array moves from the top level into each object under
        // "methods", whose keys are the method numbers as strings.
        QCOMPARE(json.keys(), (QStringList{"method", "methods", "start_column"}));
        QCOMPARE(json["method"].toString(), QStringLiteral("all"));
        QCOMPARE(json["start_column"].toInt(), 2);
        const QJsonObject methods = json["methods"].toObject();
        QCOMPARE(methods.keys(), (QStringList{"1", "2", "3", "4", "5", "6"}));
        for (int method = 1; method <= 6; ++method)
        {
            const TRun single =
                Cli({"summary", "--json", "--method", QString::number(method), "--start-column", "2", BUILTIN_SAMPLES});
            // The nested object must equal the single method's whole report, its own "method" and
            // "start_column" included, so a script can treat either one alike.
            QCOMPARE(methods[QString::number(method)].toObject(), Json(single));
        }

        // The six numbers in the quartile row stand in the order of the methods. For five values
        // method 1 takes rank (5+3)/4 = 2, which is the value 2. Method 6 has the median at rank
        // 3, the largest whole number below it is 2, and (1+2)/2 = 1.5 lies halfway between the
        // values 1 and 2.
        const TRun table = Cli({"summary", "--method", "all"}, "1\n2\n3\n4\n5\n");
        QCOMPARE(table.Status, 0);
        const QStringList lines = QString::fromUtf8(table.Out).split('\n');
        QVERIFY(lines.contains(QStringLiteral("column 1: N 5, mean 3")));
        // N = 5: Q1 is 2 by every method but method 2 (1.5) and method 6 (1.5).
        QVERIFY(lines.contains(QStringLiteral("Q1                   2     1.5       2       2       2     1.5")));
        QVERIFY(lines.contains(QStringLiteral("column 2: empty")));
    }

    // Two ways to have no box give different nulls. Column 1 is empty because the import starts at
    // column 2, so even its total and mean are null. Column 2 has four rows but only three
    // distinct values, one fewer than a box needs: total and mean (7 / 4 = 1.75) are given, while
    // ranks and points are null. Lists are empty arrays in both cases, so a reader can loop over
    // them without a test for null.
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
        // Each pair is a value and its count: the two rows holding 1 become one entry with count
        // 2.
        QCOMPARE(three["entries"].toArray(), (QJsonArray{QJsonArray{1, 2}, QJsonArray{2, 1}, QJsonArray{3, 1}}));
        for (const char* key : {"m1", "m2", "m3", "min", "low_whisker", "q1", "median", "q3", "high_whisker", "max"})
            QVERIFY2(three[key].isNull(), key);
        QCOMPARE(three["low_outliers"].toArray().size(), 0);
    }

    // The worked examples as the window shows them: the chosen columns and
    // methods in order, one empty line between two, and the steps of cases
    // worked by hand.
    void explainText_data()
    {
        // The expected examples are a complete list in order, while the expected lines are a
        // selection, each of which must equal a whole line of the output, leading blanks included.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("examples"); // "column method", in order
        QTest::addColumn<QStringList>("lines");    // among the text's lines
        // Column 1: n = 58 = 4k-2, k = 15. Method 6 takes m1 = 15 and m3 = 44
        // whole, the median at 59/2 between x_29 and x_30; the fences are
        // 1.5 x 6.10 = 9.15 beyond them.
        QTest::newRow("built-in data set")
            << QStringList{"explain", BUILTIN_SAMPLES} << QByteArray() << QStringList{"1 6", "2 6", "3 6", "4 6"}
            << QStringList{"  n = 58 = 4k-2（k = 15）　平均 129.43",
                           "    m1 = (1+(m2 より小さい最大の整数))/2 = (1+29)/2 = 15　→ x_15",
                           "    第1四分位数 = x_k = x_15 = 126.10",
                           "    中央値      = (x_(2k-1) + x_(2k))/2 = (x_29 + x_30)/2",
                           "                = (129.30 + 129.50)/2 = 129.40",
                           "    第3四分位数 = x_(3k-1) = x_44 = 132.20",
                           "    下の境界   = 第1四分位数 - 1.5×四分位範囲 = 126.10 - 1.5×6.10 = 116.95",
                           "    上の境界   = 第3四分位数 + 1.5×四分位範囲 = 132.20 + 1.5×6.10 = 141.35"};
        // Method 1 interpolates: m1 = 61/4 weighs x_15 three times, x_16 once.
        QTest::newRow("method 1, column 1")
            << QStringList{"explain", "--method=1", "--column=1", BUILTIN_SAMPLES} << QByteArray() << QStringList{"1 1"}
            << QStringList{"    m1 = (n+3)/4 = (58+3)/4 = 61/4　→ x_15 と x_16 の間",
                           "    第1四分位数 = (3×x_k + x_(k+1))/4 = (3×x_15 + x_16)/4",
                           "                = (3×126.10 + 126.62)/4 = 126.23"};
        // k is n / 4 rounded up: 47 / 4 gives 12, and 4 × 12 - 47 = 1 makes the form 4k-1. One
        // column with all methods gives six examples, ordered by method.
        QTest::newRow("all methods, column 2") << QStringList{"explain", "--method=all", "--column=2", BUILTIN_SAMPLES}
                                               << QByteArray() << QStringList{"2 1", "2 2", "2 3", "2 4", "2 5", "2 6"}
                                               << QStringList{"  n = 47 = 4k-1（k = 12）　平均 129.07"};
        // Column 1 has one distinct value and is left out. Column 2, n = 11:
        // Q1 = x_3 = 2, Q3 = x_9 = 8, fences -7 and 17.
        QTest::newRow("standard input, outliers on both sides")
            << QStringList{"explain", "-"} << QByteArray("1,-20\n1,1\n1,2\n1,3\n1,4\n1,5\n1,6\n1,7\n1,8\n1,30\n1,30\n")
            << QStringList{"2 6"}
            << QStringList{"    下の境界   = 第1四分位数 - 1.5×四分位範囲 = 2.00 - 1.5×6.00 = -7.00",
                           "      x_1 = -20.00", "      x_10 = 30.00, x_11 = 30.00",
                           "    ひげ：x_2 = 1.00 から x_9 = 8.00 まで（境界の内側で最も端にある値）"};
    }
    void explainText()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QStringList, examples);
        QFETCH(QStringList, lines);
        const TRun run = Cli(arguments, input);
        QCOMPARE(run.Status, 0);
        QVERIFY(run.Err.isEmpty());
        const QString text = QString::fromUtf8(run.Out);
        // Starts each worked example, so counting it counts the examples. The wide blanks in it
        // are part of the text.
        const QString heading = QStringLiteral("  計算の手順　");
        QVERIFY(text.startsWith(heading));
        // The three conditions fix the spacing: the output ends in exactly one line break, and
        // there are never two empty lines together. The next line then counts an empty line
        // followed by a heading, which occurs one time fewer than there are examples.
        QVERIFY(text.endsWith('\n') && !text.endsWith("\n\n") && !text.contains("\n\n\n"));
        QCOMPARE(text.count("\n\n" + heading), examples.size() - 1);
        const QStringList all = text.split('\n');
        QStringList seen;
        // Takes the column and the method out of a heading line. The anchors make it match the
        // line as a whole, so a mention of a method elsewhere in the steps does not count as an
        // example.
        static const QRegularExpression Heading(QStringLiteral("^  計算の手順　(\\d)列目　方式(\\d)$"));
        for (const QString& line : all)
            if (const QRegularExpressionMatch match = Heading.match(line); match.hasMatch())
                seen << match.captured(1) + ' ' + match.captured(2);
        QCOMPARE(seen, examples);
        for (const QString& line : lines)
            QVERIFY2(all.contains(line), qPrintable(line));
    }

    // explain speaks the desktop's language, or --lang's; so does the
    // program's own part of a message.
    void explainInEitherLanguage()
    {
        // An assignment in front of a command applies to that one command in sh, so the language
        // changes for the program alone and the rest of this process's environment stays as it is.
        // In the pipe further down it has to stand after the bar for the same reason.
        const QString english = QStringLiteral("LANG=en_US.UTF-8 ");
        const auto text = [](const TRun& Run) { return QString::fromUtf8(Run.Out).split('\n'); };
        const TRun en = Shell(english + "\"$CLI\" explain --method=3 --column=1 \"$DATA\"", QDir::tempPath());
        QCOMPARE(en.Status, 0);
        for (const QString& line : {QStringLiteral("  Worked example: column 1, method 3"),
                                    QStringLiteral("  n = 58 = 4k-2 (k = 15)   mean 129.43"),
                                    QStringLiteral("    m2 = (n+1)/2 = (58+1)/2 = 59/2 → between x_29 and x_30"),
                                    QStringLiteral("    Q1     = x_k = x_15 = 126.10"),
                                    QStringLiteral("    median = (x_(2k-1) + x_(2k))/2 = (x_29 + x_30)/2"),
                                    QStringLiteral("           = (129.30 + 129.50)/2 = 129.40"),
                                    QStringLiteral("    low fence  = Q1 - 1.5×IQR = 126.10 - 1.5×6.10 = 116.95"),
                                    QStringLiteral("    Values above the high fence (outliers): none")})
            QVERIFY2(text(en).contains(line), qPrintable(line));
        // The option gives the same bytes as the English desktop although LANG is C.UTF-8 here.
        // The run with --lang=ja under an English desktop shows the other direction: the option
        // wins over the environment both ways.
        QCOMPARE(Cli({"explain", "--lang=en", "--method=3", "--column=1", BUILTIN_SAMPLES}).Out, en.Out);
        const TRun ja = Cli({"explain", "--method=3", "--column=1", BUILTIN_SAMPLES});
        QVERIFY(ja.Out.startsWith("  計算の手順　1列目　方式3\n"));
        QCOMPARE(Shell(english + "\"$CLI\" explain --lang=ja --method=3 --column=1 \"$DATA\"", QDir::tempPath()).Out,
                 ja.Out);
        // The same steps, line for line, in the other words.
        QCOMPARE(text(en).size(), text(ja).size());

        // Only the two language codes are taken, and another is a usage error with status 2 rather
        // than a silent return to the desktop's language.
        const TRun wrong = Cli({"explain", "--lang=fr", BUILTIN_SAMPLES});
        QCOMPARE(wrong.Status, 2);
        QVERIFY(wrong.Err.startsWith("quartaplot-cli: --lang: expected ja or en, got 'fr'\n"));
        QCOMPARE(Shell("printf '1,2,3,4,5\\n' | " + english + "\"$CLI\" summary", QDir::tempPath()).Err,
                 "quartaplot-cli: Range check error: line 1 has 5 fields, but there are 4 columns "
                 "(--columns chooses the fields to read)\n");
    }

    // explain --json: the steps as data, with summary's numbers, and whole
    // in themselves: the weights applied to the values at the ranks give the
    // quartile, the whiskers end inside the fences and the outliers lie
    // beyond them.
    void explainJsonAgreesWithSummary_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QList<int>>("boxes"); // the columns that have one
        // The file's content goes into the table instead of its name, because both commands in the
        // test read standard input and have to get the same bytes.
        QFile data(BUILTIN_SAMPLES);
        QVERIFY(data.open(QIODevice::ReadOnly));
        QTest::newRow("built-in data set") << QStringList{} << data.readAll() << QList<int>{1, 2, 3, 4};
        // The first field lands in column 2 and holds the outliers -20 and 30. The second lands in
        // column 3 with only the values 5 and 6, too few for a box, so a single column is expected
        // to have examples.
        QTest::newRow("outliers, repeats and names, from column 2")
            << QStringList{"--header", "--start-column=2"}
            << QByteArray("x,y\n-20,5\n1,5\n2,5\n3,5\n4,5\n5,6\n6,6\n7,6\n8,6\n30,6\n30,6\n") << QList<int>{2};
    }
    void explainJsonAgreesWithSummary()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, input);
        QFETCH(QList<int>, boxes);
        const QStringList common = options + QStringList{"--method=all", "-"};
        const TRun explain = Cli(QStringList{"explain", "--json"} + common, input);
        QCOMPARE(explain.Status, 0);
        QVERIFY(explain.Err.isEmpty());
        const QJsonObject json = Json(explain);
        // The summary of the same input with the same options serves as the reference for each
        // number below that both reports contain.
        const QJsonObject summary = Json(Cli(QStringList{"summary", "--json"} + common, input));
        QCOMPARE(json.keys(), (QStringList{"examples", "method", "start_column"}));
        QCOMPARE(json["method"].toString(), QStringLiteral("all"));
        QCOMPARE(json["start_column"].toInt(), summary["start_column"].toInt());
        const bool named = options.contains("--header");
        QStringList keys{"column",    "form",         "high_fence",  "high_outliers", "high_whisker", "iqr",    "k",
                         "low_fence", "low_outliers", "low_whisker", "mean",          "median",       "method", "n",
                         "ordered",   "q1",           "q3"};
        // The key list is compared in sorted order, so "name" has to go between "n" and "ordered".
        // Without --header the key must be missing altogether.
        if (named)
            keys.insert(keys.indexOf("ordered"), "name");
        const QStringList stepKeys{"divisor",   "entry",      "high_rank", "high_value", "high_weight", "low_rank",
                                   "low_value", "low_weight", "m",         "m_fraction", "value"};
        const QJsonArray examples = json["examples"].toArray();
        // The examples run through the six methods for the first column with a box, then for the
        // next. With boxes 1, 2, 3 and 4, example 7 is column boxes[7 / 6] = 2 and method 7 % 6 +
        // 1 = 2.
        QCOMPARE(examples.size(), 6 * boxes.size());
        for (int i = 0; i < examples.size(); ++i)
        {
            const QJsonObject e = examples[i].toObject();
            const int col = boxes[i / 6], method = i % 6 + 1;
            const QString where = QStringLiteral("column %1, method %2").arg(col).arg(method);
            const QJsonObject c = summary["methods"][QString::number(method)]["columns"].toArray()[col - 1].toObject();
            QCOMPARE(QStringList(e.keys()), keys);
            QCOMPARE(e["column"].toInt(), col);
            QCOMPARE(e["method"].toInt(), method);
            if (named)
                QCOMPARE(e["name"].toString(), c["name"].toString());
            const int n = e["n"].toInt(), k = e["k"].toInt();
            QCOMPARE(n, c["total"].toInt());
            // k is the smallest whole number with 4k at least n, so the difference is 0 to 3. For
            // n = 58, k is 15 and 60 - 58 = 2 gives the form "4k-2"; a difference of 0 is written
            // as "4k" alone.
            QVERIFY2(4 * k - n >= 0 && 4 * k - n <= 3, qPrintable(where));
            QCOMPARE(e["form"].toString(), 4 * k == n ? QStringLiteral("4k") : QStringLiteral("4k-%1").arg(4 * k - n));
            QCOMPARE(e["mean"].toDouble(), c["mean"].toDouble());
            QList<double> ordered, expected;
            for (const QJsonValue value : e["ordered"].toArray())
                ordered << value.toDouble();
            // Spreads summary's pairs of value and count into one item per row: the entry 30 with
            // count 2 becomes 30, 30. The ordered list of explain must repeat values in the same
            // way, because the ranks below count rows and not distinct values.
            for (const QJsonValue entry : c["entries"].toArray())
                expected << QList<double>(entry[1].toInt(), entry[0].toDouble());
            QCOMPARE(ordered, expected);

            for (const auto& [point, rank] : {std::pair{"q1", "m1"}, {"median", "m2"}, {"q3", "m3"}})
            {
                const QJsonObject step = e[point].toObject();
                QCOMPARE(QStringList(step.keys()), stepKeys);
                const double m = step["m"].toDouble(), value = step["value"].toDouble();
                QCOMPARE(m, c[rank].toDouble());
                QCOMPARE(value, c[point].toDouble());
                // The rank as written for a reader, "61/4" or "15". A whole rank has no slash, so
                // the divisor 1 is filled in for the missing second part; 61/4 must give the same
                // 15.25 as the number in "m".
                const QStringList fraction = step["m_fraction"].toString().split('/');
                QCOMPARE(fraction[0].toDouble() / fraction.value(1, "1").toDouble(), m);
                // The two neighbours of the rank: 15.25 lies between x_15 and x_16, while a whole
                // rank such as 15 names x_15 twice. Ranks count from 1 and the list from 0, hence
                // the - 1 when a value is looked up.
                const int low = step["low_rank"].toInt(), high = step["high_rank"].toInt();
                QCOMPARE(low, int(std::floor(m)));
                QCOMPARE(high, int(std::ceil(m)));
                QCOMPARE(step["low_value"].toDouble(), ordered[low - 1]);
                QCOMPARE(step["high_value"].toDouble(), ordered[high - 1]);
                // Repeats the interpolation from the published weights alone. For column 1 by
                // method 1 that is (3 × 126.10 + 1 × 126.62) / 4 = 126.23. The tolerance is
                // relative to the value, since the program may have summed in another order and
                // differ in the last bits.
                const double weighed =
                    (step["low_weight"].toInt() * ordered[low - 1] + step["high_weight"].toInt() * ordered[high - 1]) /
                    step["divisor"].toInt();
                QVERIFY2(std::abs(weighed - value) <= 1e-12 * std::abs(value), qPrintable(where + ' ' + point));
                QVERIFY(step["entry"].toString().contains("x_"));
            }

            const double lowFence = e["low_fence"].toDouble(), highFence = e["high_fence"].toDouble();
            const QJsonArray lows = e["low_outliers"].toArray(), highs = e["high_outliers"].toArray();
            const QJsonObject lowEnd = e["low_whisker"].toObject(), highEnd = e["high_whisker"].toObject();
            // The whiskers end at the first and last values inside the fences, so their ranks
            // follow from the number of outliers. In the second data row by method 6, n is 11 with
            // one low and two high outliers: the whiskers end at rank 1 + 1 = 2 and at rank 11 - 2
            // = 9.
            QCOMPARE(lowEnd["rank"].toInt(), lows.size() + 1);
            QCOMPARE(highEnd["rank"].toInt(), n - highs.size());
            QCOMPARE(lowEnd["value"].toDouble(), c["low_whisker"].toDouble());
            QCOMPARE(highEnd["value"].toDouble(), c["high_whisker"].toDouble());
            QVERIFY(lowEnd["value"].toDouble() >= lowFence && highEnd["value"].toDouble() <= highFence);
            QList<double> beyond, summaryBeyond;
            for (int r = 0; r < lows.size(); ++r)
            {
                QCOMPARE(lows[r]["rank"].toInt(), r + 1);
                QVERIFY(lows[r]["value"].toDouble() < lowFence);
                beyond << lows[r]["value"].toDouble();
            }
            // The high outliers hold the last ranks. With n = 11 and two of them, the ranks are 11
            // - 2 + 0 + 1 = 10 and then 11.
            for (int r = 0; r < highs.size(); ++r)
            {
                QCOMPARE(highs[r]["rank"].toInt(), n - highs.size() + r + 1);
                QVERIFY(highs[r]["value"].toDouble() > highFence);
                beyond << highs[r]["value"].toDouble();
            }
            // explain lists an outlier for each row, so 30 appears twice, while summary lists each
            // value once. std::unique removes only neighbouring repeats, which is enough here
            // because the values stand in ascending order.
            beyond.erase(std::unique(beyond.begin(), beyond.end()), beyond.end());
            for (const char* side : {"low_outliers", "high_outliers"})
                for (const QJsonValue value : c[side].toArray())
                    summaryBeyond << value.toDouble();
            QCOMPARE(beyond, summaryBeyond);
        }
    }

    // The table writes numbers as R prints them, 7 significant digits, and
    // each outlier once with how many rows hold it; JSON keeps every digit
    // and gives the counts beside the values.
    void tableForAPerson()
    {
        // Eleven values with the sum 73.155 (rounded), so the mean 6.650454545... tells seven
        // digits from full precision. In order they start -20, 1, 2, so the first quartile is x_3
        // = 2; the third is x_9 = 7. The fences then lie at -5.5 and 14.5, which leaves -20 and
        // the two 30s outside.
        const QByteArray data = "1\n2\n3\n4\n5\n6\n7\n30\n30\n-20\n5.154999999999999\n";
        const TRun run = Cli({"summary"}, data);
        QCOMPARE(run.Status, 0);
        const QStringList lines = QString::fromUtf8(run.Out).split('\n');
        QCOMPARE(lines[0], QStringLiteral("Method 6, imported from column 1"));
        // A label takes 14 characters and each column 20, aligned to the right, with a dash for an
        // empty column. "Q1" makes 2 + 31 + 1 = 34 characters up to the end of the first column,
        // and "mean" makes 4 + 22 + 8 = 34 as well.
        const QString blank = QString(19, ' ') + '-';
        QVERIFY(lines.contains("Q1" + QString(12 + 19, ' ') + "2" + blank + blank + blank));
        QVERIFY(lines.contains("mean" + QString(10 + 12, ' ') + "6.650455" + blank + blank + blank));
        QVERIFY(lines.contains(QStringLiteral("Outliers, each value once (xN: N rows hold it):")));
        QVERIFY(lines.contains(QStringLiteral("column 1 outliers: low -20 high 30 (x2)")));
        const QJsonObject json = Json(Cli({"summary", "--json"}, data))["columns"][0].toObject();
        QCOMPARE(json["mean"].toDouble(), 6.650454545454545);
        QCOMPARE(json["high_outliers"].toArray(), QJsonArray{30});
        QCOMPARE(json["high_outlier_counts"].toArray(), QJsonArray{2});
        QCOMPARE(json["low_outlier_counts"].toArray(), QJsonArray{1});
    }

    // Status 2 stands for arguments that are wrong in themselves, and its message goes on with the
    // synopsis. Status 1 stands for data or files that turn out not to fit, with a message alone.
    // The expected text is the whole of standard error, so a further notice would fail a row too.
    void errors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // A usage error names the offending argument.
        const auto usage = [](const QString& message) {
            return "quartaplot-cli: " + message +
                   "\nUsage: quartaplot-cli summary [OPTION]... [FILE]\n"
                   "       quartaplot-cli explain [OPTION]... [FILE]\n"
                   "       quartaplot-cli render -o OUT [OPTION]... [FILE]\n"
                   "       quartaplot-cli link --base=URL [OPTION]... [FILE]\n"
                   "Try 'quartaplot-cli --help' for more information.\n";
        };
        const QByteArray none;
        const QString commands = "expected summary, explain, render, link, --help or --version";
        QTest::newRow("no command") << QStringList{} << none << 2
                                    << usage("missing command: summary, explain, render, link, --help or --version");
        QTest::newRow("unknown command") << QStringList{"draw"} << none << 2 << usage("draw: " + commands);
        QTest::newRow("option before the command")
            << QStringList{"--json", "summary"} << none << 2 << usage("--json: " + commands);
        // The methods' range is their table's.
        const QString methods = QStringLiteral("--method: expected 1 to %1 or all, got '%2'").arg(MethodCount);
        const QString beyond = QString::number(MethodCount + 1);
        // The pattern still holds its second place after the first arg() has filled in the number
        // of methods, so each row completes its own copy with the argument it passes.
        QTest::newRow("method x") << QStringList{"summary", "--method", "x"} << none << 2 << usage(methods.arg("x"));
        QTest::newRow("method 0") << QStringList{"summary", "--method", "0"} << none << 2 << usage(methods.arg("0"));
        QTest::newRow("method beyond the last")
            << QStringList{"summary", "--method", beyond} << none << 2 << usage(methods.arg(beyond));
        QTest::newRow("method=16") << QStringList{"summary", "--method=16"} << none << 2 << usage(methods.arg("16"));
        QTest::newRow("method missing") << QStringList{"summary", "--method"} << none << 2
                                        << usage("--method: missing value");
        QTest::newRow("start column 5") << QStringList{"summary", "--start-column", "5"} << none << 2
                                        << usage("--start-column: expected 1 to 4, got '5'");
        QTest::newRow("unknown option") << QStringList{"summary", "--yaml"} << none << 2
                                        << usage("--yaml: not an option of summary");
        QTest::newRow("unknown option with a value")
            << QStringList{"summary", "--yaml=1"} << none << 2 << usage("--yaml: not an option of summary");
        QTest::newRow("unknown short option")
            << QStringList{"summary", "-x"} << none << 2 << usage("-x: not an option of summary");
        QTest::newRow("value for a switch")
            << QStringList{"summary", "--json=yes"} << none << 2 << usage("--json: takes no value");
        // The option is quoted back in the message, so an escape byte in it has to appear as the
        // four visible characters \x1b and must not reach the terminal as a control.
        QTest::newRow("control characters in an option")
            << QStringList{"summary", "--\x1b[2J"} << none << 2 << usage("--\\x1b[2J: not an option of summary");
        QTest::newRow("two files") << QStringList{"summary", "a", "b"} << none << 2
                                   << usage("b: one input file at most");
        QTest::newRow("summary format for render") << QStringList{"summary", "--format", "png"} << none << 2
                                                   << usage("--format: expected table, json, csv or tsv, got 'png'");
        // A figure shows one method, so render takes a single number where summary also takes
        // "all", and the range in the message changes with the command.
        QTest::newRow("all methods for render") << QStringList{"render", "--method", "all", "-o", "x.bmp"} << none << 2
                                                << usage("--method: expected 1 to 6, got 'all'");
        // The dash names standard input as the data file here; it does not stand for the output,
        // which has to be given with -o.
        QTest::newRow("render without output")
            << QStringList{"render", "-"} << none << 2 << usage("render: missing -o OUT");
        QTest::newRow("render option for summary")
            << QStringList{"summary", "--horizontal"} << none << 2 << usage("--horizontal: not an option of summary");
        QTest::newRow("summary option for render")
            << QStringList{"render", "--json", "-o", "x.bmp"} << none << 2 << usage("--json: not an option of render");
        QTest::newRow("-o for summary") << QStringList{"summary", "-o", "x.bmp"} << none << 2
                                        << usage("-o: not an option of summary");
        // A forgotten name must not make the next option the output file.
        QTest::newRow("option as output name") << QStringList{"render", "-o", "--horizontal", "-"} << none << 2
                                               << usage("-o: expected a file name or -, got '--horizontal'");
        QTest::newRow("attached option as output name")
            << QStringList{"render", "-o-x"} << none << 2 << usage("-o: expected a file name or -, got '-x'");
        QTest::newRow("empty output name")
            << QStringList{"render", "-o", ""} << none << 2 << usage("-o: expected a file name or -, got ''");
        QTest::newRow("output without its value")
            << QStringList{"render", "-o"} << none << 2 << usage("-o: missing value");
        // Never BMP bytes under another type's name.
        QTest::newRow("JPEG name")
            << QStringList{"render", "-o", "figure.jpg"} << none << 2
            << usage("-o: expected a name ending in .bmp, .png, .svg or .pdf, or --format, got 'figure.jpg'");
        QTest::newRow("EPS name in a folder named .png")
            << QStringList{"render", "-o", "a.png/figure.eps"} << none << 2
            << usage("-o: expected a name ending in .bmp, .png, .svg or .pdf, or --format, got 'a.png/figure.eps'");
        QTest::newRow("image format") << QStringList{"render", "--format=gif", "-o", "-"} << none << 2
                                      << usage("--format: expected bmp, png, svg or pdf, got 'gif'");
        QTest::newRow("image format with a dot") << QStringList{"render", "--format=.png", "-o", "-"} << none << 2
                                                 << usage("--format: expected bmp, png, svg or pdf, got '.png'");
        QTest::newRow("column 0 to explain")
            << QStringList{"explain", "--column=0"} << none << 2 << usage("--column: expected 1 to 4, got '0'");
        QTest::newRow("column x to explain")
            << QStringList{"explain", "--column", "x"} << none << 2 << usage("--column: expected 1 to 4, got 'x'");
        QTest::newRow("summary format for explain") << QStringList{"explain", "--format", "csv"} << none << 2
                                                    << usage("--format: expected text or json, got 'csv'");
        QTest::newRow("-o for summary") << QStringList{"summary", "-o", "x.txt"} << none << 2
                                        << usage("-o: not an option of summary");
        QTest::newRow("column 0 to read")
            << QStringList{"summary", "--columns=2,0"} << none << 2
            << usage("--columns: expected field numbers from 1 or names, separated by commas, got '2,0'");
        // From column 3 on there are 4 - 3 + 1 = 2 columns left for the three fields. This can be
        // told from the arguments alone, so it is a usage error and needs no data.
        QTest::newRow("more fields than columns")
            << QStringList{"summary", "--start-column=3", "--columns=a,b,c"} << none << 2
            << usage("--columns: 3 fields, but columns 3 to 4 take 2");
        // Whether a name exists shows only once the first line has been read, so this fails with
        // status 1, unlike a field number of 0.
        QTest::newRow("a name not in the header")
            << QStringList{"summary", "--columns=b,zz"} << QByteArray("a,b\n1,2\n") << 1
            << QStringLiteral("quartaplot-cli: --columns: the first line names no field 'zz'\n");
        // Two fields of numbers stand beside the group field, so grouping without --columns cannot
        // tell which of them holds the values. Rows that test other errors with these data must
        // fail before that question comes up.
        const QByteArray classes("組,番号,数学\n1組,1,70\n2組,2,60\n");
        QTest::newRow("groups without a group field")
            << QStringList{"summary", "--groups=1組"} << none << 2 << usage("--groups: only with --group-by");
        QTest::newRow("a group field not in the header")
            << QStringList{"summary", "--group-by=クラス"} << classes << 1
            << QStringLiteral("quartaplot-cli: --group-by: the first line names no field 'クラス'\n");
        QTest::newRow("a group named twice") << QStringList{"summary", "--group-by=組", "--groups=1組,1組"} << classes
                                             << 2 << usage("--groups: group '1組' is named twice");
        QTest::newRow("a group not in the field")
            << QStringList{"summary", "--group-by=組", "--groups=1組,4組"} << classes << 1
            << QStringLiteral("quartaplot-cli: --groups: no group '4組' in field 組\n");
        QTest::newRow("two fields of numbers beside the groups")
            << QStringList{"summary", "--group-by=組"} << classes << 1
            << QStringLiteral(
                   "quartaplot-cli: --group-by: more than one field of numbers (--columns chooses the "
                   "field of the values)\n");
        // Three distinct values in four rows: the box needs four distinct values, so the number of
        // rows does not help. The output name is valid, and the test makes sure that no file of
        // that name is left.
        QTest::newRow("render without a box")
            << QStringList{"render", "-o", "figure.png"} << QByteArray("1\n2\n3\n3\n") << 1
            << QStringLiteral("quartaplot-cli: no column has a box: each has fewer than 4 distinct values\n");
        QTest::newRow("-o for explain") << QStringList{"explain", "-o", "x.txt"} << none << 2
                                        << usage("-o: not an option of explain");
        // A column to explain must have a box; nothing is printed otherwise.
        const QByteArray threeColumns = "1,1,1\n2,2,2\n3,3,3\n4,4,3\n";
        // Columns 1 and 2 have four distinct values and column 3 has three. Asking for column 3 by
        // number is an error, whereas explain without --column leaves out a column without a box
        // and goes on with the others.
        QTest::newRow("explain a column without a box")
            << QStringList{"explain", "--column", "3"} << threeColumns << 1
            << QStringLiteral("quartaplot-cli: column 3 has no box: fewer than 4 distinct values\n");
        // The three fields go into columns 2 to 4, so column 1 is empty and the message gives that
        // as the reason instead of counting distinct values.
        QTest::newRow("explain a column left of the import")
            << QStringList{"explain", "--column", "1", "--start-column", "2", "--json"} << threeColumns << 1
            << QStringLiteral("quartaplot-cli: column 1 has no box: it is empty (imported from column 2 on)\n");
        QTest::newRow("explain without a box")
            << QStringList{"explain", "--method=all"} << QByteArray("1,1\n2,1\n3,2\n") << 1
            << QStringLiteral(
                   "quartaplot-cli: no column has a box: each has "
                   "fewer than 4 distinct values\n");
        // The %s must come back as it was typed. A name that went into a printf format instead of
        // being an argument of it would not.
        QTest::newRow("missing file")
            << QStringList{"summary", "/nonexistent/%s.csv"} << QByteArray() << 1
            << QStringLiteral("quartaplot-cli: ファイル /nonexistent/%s.csv は開けません: No such file or directory\n");
        QTest::newRow("not a number")
            << QStringList{"summary", "--json"} << QByteArray("1\n2x\n") << 1
            << QStringLiteral("quartaplot-cli: '2x' は浮動小数点数ではありません: 2 行目の 1 番目の欄\n");
        QTest::newRow("five fields") << QStringList{"summary"} << QByteArray("1,2,3,4,5\n") << 1
                                     << QStringLiteral(
                                            "quartaplot-cli: 範囲チェックエラー: line 1 has 5 fields, but "
                                            "there are 4 columns (--columns chooses the fields to read)\n");
        // The field has 255 digits, one more than the 254 bytes a field may hold. It is refused on
        // its length, with the line named, before the question of its value arises.
        QTest::newRow("too long a field")
            << QStringList{"summary"} << QByteArray("1\n") + QByteArray(255, '5') + "\n"
            << 1
            << QStringLiteral(
                   "quartaplot-cli: 整数のオーバーフロー: line 2: a field, and the blanks before it, hold at "
                   "most 254 bytes each\n");
        const QString base = "--base=https://a.example/qp/";
        QTest::newRow("link without a base") << QStringList{"link"} << none << 2 << usage("link: missing --base=URL");
        QTest::newRow("link to a base with a fragment")
            << QStringList{"link", "--base=https://a.example/#top"} << none << 2
            << usage("--base: expected the page's address, without a #, got 'https://a.example/#top'");
        QTest::newRow("link's code as a BMP") << QStringList{"link", base, "--qr=code.bmp"} << none << 2
                                              << usage("--qr: expected a name ending in .png or .svg, got 'code.bmp'");
        QTest::newRow("link to two screens")
            << QStringList{"link", base, "--comparison", "--worked-example=1"} << none << 2
            << usage("--comparison: not with --worked-example, which opens over it");
        QTest::newRow("link to all methods")
            << QStringList{"link", base, "--method=all"} << none << 2 << usage("--method: expected 1 to 6, got 'all'");
        // Column 1 has four distinct values, while column 2 has only 1 and 2. The data are looked
        // at before a link is printed or the code's file is written: the test requires an empty
        // output and an empty folder.
        QTest::newRow("link to a worked example without a box")
            << QStringList{"link", base, "--worked-example=2", "--qr=code.png"} << QByteArray("1,1\n2,1\n3,1\n4,2\n")
            << 1 << "quartaplot-cli: --worked-example: column 2 has no box: it has fewer than 4 distinct values\n";
        QTest::newRow("link to data that do not import")
            << QStringList{"link", base, "--qr=code.png"} << QByteArray("1,2\n1.2.3,4\n") << 1
            << QStringLiteral("quartaplot-cli: '1.2.3' は浮動小数点数ではありません: 2 行目の 1 番目の欄\n");
        // Control characters from the data or a name reach the terminal escaped.
        QTest::newRow("escape sequences in a field")
            << QStringList{"summary"} << QByteArray("1\x1b]0;title\x07\x1b[2J\n") << 1
            << QStringLiteral(
                   "quartaplot-cli: '1\\x1b]0;title\\a\\x1b[2J' は浮動小数点数ではありません: 1 行目の 1 番目の欄\n");
        QTest::newRow("vertical tab in a field")
            << QStringList{"summary"} << QByteArray("1\v2\n") << 1
            << QStringLiteral("quartaplot-cli: '1\\v2' は浮動小数点数ではありません: 1 行目の 1 番目の欄\n");
        QTest::newRow("controls in a file name")
            << QStringList{"summary",
                           "/nonexistent/\x1b[2J\xc2\x9b"
                           "2J\\.csv"}
            << QByteArray() << 1
            << QStringLiteral(
                   "quartaplot-cli: ファイル /nonexistent/\\x1b[2J\\u009b2J\\\\.csv は開けません: No such file or "
                   "directory\n");
    }
    void errors()
    {
        QTemporaryDir dir;
        QDir::setCurrent(dir.path()); // where a render would leave its file
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, status);
        QFETCH(QString, message);
        // Compares the status and the whole message, then requires that standard output stayed
        // empty and that the folder has no files. A render or link row therefore also shows that a
        // failed command leaves nothing under the name it was given.
        const TRun run = Cli(arguments, input);
        QCOMPARE(run.Status, status);
        QCOMPARE(QString::fromUtf8(run.Err), message);
        QVERIFY(run.Out.isEmpty());
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // With no FILE and a terminal for standard input, each command says how
    // to give it data instead of waiting for it to be typed.
    void aTerminalForInputIsNoInput()
    {
        QTemporaryDir dir;
        QDir::setCurrent(dir.path()); // where a render would leave its file
        for (const char* command : {"summary", "explain", "render -o figure.png"})
        {
            QProcess terminal; // script gives the program a terminal of its own
            // Option -c gives script the command to run, -e makes it return that command's exit
            // status, and /dev/null takes the record it would otherwise write to a file. Each
            // render, summary or explain here then sees a terminal on its standard input.
            terminal.start("script", {"-qec", QStringLiteral("%1 %2").arg(QUARTAPLOT_CLI, command), "/dev/null"});
            // A command that waited for typed data would not end, so the time limit is what
            // catches it.
            QVERIFY(terminal.waitForFinished(10000));
            QCOMPARE(terminal.exitCode(), 2);
            QVERIFY(QDir(dir.path()).isEmpty());
            // On a terminal, standard error and standard output arrive in one stream, so the
            // message is read from script's standard output. The terminal turns the line break
            // into CR LF, hence the \r\n.
            QVERIFY(terminal.readAllStandardOutput().startsWith(
                "quartaplot-cli: no input: give a FILE, or send the data to standard input\r\nUsage:"));
        }
    }

    // --help and --version answer on standard output, whatever else is given.
    void helpAndVersion_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("help");
        QTest::newRow("--help") << QStringList{"--help"} << true;
        QTest::newRow("-h") << QStringList{"-h"} << true;
        // The unknown --yaml stands after --help and must not turn the answer into a usage error.
        QTest::newRow("summary --help") << QStringList{"summary", "--method", "2", "--help", "--yaml"} << true;
        QTest::newRow("render -h without -o") << QStringList{"render", "-h"} << true;
        QTest::newRow("explain --help") << QStringList{"explain", "--column", "2", "-h"} << true;
        // getopt_long takes an abbreviation of a long option as long as it fits one option alone.
        // A new option starting with "he" would make this one ambiguous.
        QTest::newRow("abbreviated") << QStringList{"--he"} << true;
        QTest::newRow("--version") << QStringList{"--version"} << false;
        QTest::newRow("-V") << QStringList{"-V"} << false;
        QTest::newRow("render --version") << QStringList{"render", "--version"} << false;
    }
    void helpAndVersion()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, help);
        // No input is passed and several rows lack a file or the -o that render needs, so the
        // answer has to come before those are asked for.
        const TRun run = Cli(arguments);
        QCOMPARE(run.Status, 0);
        QVERIFY(run.Err.isEmpty());
        if (help)
        {
            QVERIFY(run.Out.startsWith("Usage: quartaplot-cli summary [OPTION]... [FILE]\n"));
            for (const char* option :
                 {"explain [OPTION]... [FILE]", "--method=N", "--start-column=C", "--header", "--format=FORMAT",
                  "--json", "--column=C", "-o OUT", "--horizontal", "--minmax-whiskers", "--version"})
                QVERIFY2(run.Out.contains(option), option);
            // The methods' range and default are their table's.
            QVERIFY(run.Out.contains(
                QStringLiteral("quartile method 1 to %1 (default %2)").arg(MethodCount).arg(StartMethod).toUtf8()));
        }
        else
            QCOMPARE(run.Out, QByteArray("quartaplot-cli " QUARTAPLOT_VERSION "\n"));
    }

    // Every image type of the figure's table is written, chosen by the
    // output's extension in any case or by --format, and the help lists
    // them all.
    void everyImageTypeIsWritten()
    {
        const std::map<TImageFormat, QByteArray> starts{{TImageFormat::Bmp, "BM"},
                                                        {TImageFormat::Png, "\x89PNG\r\n"},
                                                        {TImageFormat::Svg, "<?xml"},
                                                        {TImageFormat::Pdf, "%PDF-"}};
        // Collected in the order of the table, since the list in the help and in the error message
        // must follow that order too.
        QStringList extensions;
        QTemporaryDir dir;
        for (const TImageType& type : ImageTypes())
        {
            const QString extension = QString::fromUtf8(type.Extension);
            extensions << extension;
            QVERIFY2(starts.contains(type.Format), type.Extension); // a new type needs its file's start here
            // The first name has its extension in capitals and no --format. The second has no
            // extension at all, so that --format alone decides its type.
            const QString named = dir.filePath("figure." + extension.toUpper());
            const QString plain = dir.filePath(extension + "-figure");
            QCOMPARE(Cli({"render", "-o", named, BUILTIN_SAMPLES}).Status, 0);
            QCOMPARE(Cli({"render", "--format=" + extension, "-o", plain, BUILTIN_SAMPLES}).Status, 0);
            for (const QString& name : {named, plain})
            {
                QFile file(name);
                QVERIFY(file.open(QIODevice::ReadOnly));
                QVERIFY2(file.readAll().startsWith(starts.at(type.Format)), qPrintable(name));
            }
        }
        // Joins the extensions as the messages do, with commas and an "or" before the last: "bmp,
        // png, svg or pdf". It relies on the table having at least one entry.
        const QString list = extensions.mid(0, extensions.size() - 1).join(", ") + " or " + extensions.last();
        QVERIFY(Cli({"--help"}).Out.contains("--format=FORMAT     " + list.toUtf8()));
        QVERIFY(Cli({"render", "--format=gif", "-o", "-"}).Err.contains("expected " + list.toUtf8() + ", got"));
    }

    // Ways of writing the same request give the same report.
    void equivalentArguments_data()
    {
        // The first list is the variant under test and may read standard input. The second is the
        // plain form, which names the file "data" so that it needs no input.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("same");
        QTest::newRow("--method=3") << QStringList{"summary", "--method=3", "data"}
                                    << QStringList{"summary", "--method", "3", "data"};
        QTest::newRow("--start-column=2") << QStringList{"summary", "--start-column=2", "data"}
                                          << QStringList{"summary", "--start-column", "2", "data"};
        QTest::newRow("--json") << QStringList{"summary", "--json", "data"}
                                << QStringList{"summary", "--format=json", "data"};
        QTest::newRow("--format csv") << QStringList{"summary", "--format", "csv", "data"}
                                      << QStringList{"summary", "--format=csv", "data"};
        QTest::newRow("options after the file") << QStringList{"summary", "data", "--method", "1", "--json"}
                                                << QStringList{"summary", "--method", "1", "--json", "data"};
        QTest::newRow("the last format wins")
            << QStringList{"summary", "--format=csv", "--json", "data"} << QStringList{"summary", "--json", "data"};
        QTest::newRow("abbreviated option")
            << QStringList{"summary", "--meth=all", "data"} << QStringList{"summary", "--method=all", "data"};
        QTest::newRow("- is standard input") << QStringList{"summary", "-"} << QStringList{"summary", "data"};
        QTest::newRow("no file is standard input") << QStringList{"summary"} << QStringList{"summary", "data"};
        // After --, a name that starts with - is a file.
        QTest::newRow("explain from standard input")
            << QStringList{"explain", "--column=2", "-"} << QStringList{"explain", "--column", "2", "data"};
        QTest::newRow("explain --json") << QStringList{"explain", "--json", "--method=all"}
                                        << QStringList{"explain", "--format=json", "--method", "all", "data"};
        // Spells out the defaults: text is explain's format and 6 its method, so leaving both out
        // must give the same output.
        QTest::newRow("explain --format=text")
            << QStringList{"explain", "--format=text", "--column=1", "--meth=6", "data"}
            << QStringList{"explain", "--column=1", "data"};
        QTest::newRow("-- ends the options") << QStringList{"summary", "--method", "2", "--", "--json"}
                                             << QStringList{"summary", "--method", "2", "data"};
    }
    void equivalentArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, same);
        QTemporaryDir dir;
        // One set of samples under two names. The second lets the row with "--" open a file called
        // "--json"; if the word were still taken as an option, the report would come out as JSON
        // and differ from the expected one.
        QVERIFY(QFile::copy(BUILTIN_SAMPLES, dir.filePath("data")));
        QVERIFY(QFile::copy(BUILTIN_SAMPLES, dir.filePath("--json")));
        QDir::setCurrent(dir.path());
        QFile data(BUILTIN_SAMPLES);
        QVERIFY(data.open(QIODevice::ReadOnly));
        const QByteArray input = data.readAll();
        const TRun run = Cli(arguments, input);
        const TRun expected = Cli(same);
        QCOMPARE(run.Status, 0);
        QCOMPARE(run.Err, expected.Err);
        // Without this, two commands that both printed nothing would count as equal.
        QVERIFY(!run.Out.isEmpty());
        QCOMPARE(run.Out, expected.Out);
    }

    // CSV and TSV: a header row and a row for each column (and method), with
    // the JSON report's numbers, which read back exactly.
    void rowsForSpreadsheets_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("method");
        QTest::newRow("CSV") << "csv"
                             << "6";
        QTest::newRow("TSV") << "tsv"
                             << "1";
        QTest::newRow("CSV, all methods") << "csv"
                                          << "all";
    }
    void rowsForSpreadsheets()
    {
        QFETCH(QString, format);
        QFETCH(QString, method);
        // The first column has seven values and the second six, as the last line has a single
        // field. In order the first is -20, 1, 2, 3, 4, 5, 40; method 6 puts its quartiles at 1
        // and 5 and its fences at -5 and 11, so there is an outlier on each side. The 1e-7 brings
        // in an exponent.
        const QByteArray input = "1,5\n2,6\n3,7\n4,8.1\n5,9\n40,1e-7\n-20\n";
        const TRun run = Cli({"summary", "--format", format, "--method", method}, input);
        QCOMPARE(run.Status, 0);
        QVERIFY(run.Err.isEmpty());
        const QJsonObject json = Json(Cli({"summary", "--json", "--method", method}, input));
        QJsonObject byMethod;
        // Puts the report of a single method under its number, in the shape that "all" already
        // has, so that one lookup by method and column serves all three rows of the table.
        if (method == "all")
            byMethod = json["methods"].toObject();
        else
            byMethod[method] = json;

        const QChar separator = format == "csv" ? ',' : '\t';
        QStringList rows = QString::fromUtf8(run.Out).split('\n');
        QCOMPARE(rows.takeLast(), QString()); // the last row ends in a line break
        const QStringList header = rows.takeFirst().split(separator);
        QCOMPARE(header, (QStringList{"method", "column", "valid_rows", "distinct", "total", "mean", "m1", "m2", "m3",
                                      "min", "low_whisker", "q1", "median", "q3", "high_whisker", "max", "low_outliers",
                                      "high_outliers"}));
        // A method gives four rows even though two columns are empty here; those have empty cells
        // where JSON has null.
        QCOMPARE(rows.size(), 4 * byMethod.size());
        for (const QString& row : rows)
        {
            const QStringList cells = row.split(separator);
            QCOMPARE(cells.size(), header.size());
            const QJsonObject column =
                byMethod[cells[0]].toObject()["columns"].toArray()[cells[1].toInt() - 1].toObject();
            QCOMPARE(column["column"].toInt(), cells[1].toInt());
            // Skips the method and the column, which served as the key, and the two outlier lists
            // at the end, which hold several numbers in one cell and are compared below.
            for (int i = 2; i < header.size() - 2; ++i)
            {
                // Empty where JSON has null; else the same double, read back exactly.
                const QJsonValue value = column[header[i]];
                QCOMPARE(cells[i].isEmpty(), value.isNull());
                if (!value.isNull())
                    QCOMPARE(cells[i].toDouble(), value.toDouble());
            }
            for (const char* outliers : {"low_outliers", "high_outliers"})
            {
                // Seventeen significant digits tell any two doubles apart, so writing both sides
                // in that form and comparing the texts is an exact comparison. The cell parts its
                // values with blanks, and an empty cell gives an empty list.
                QStringList values;
                for (const QJsonValue& value : column[outliers].toArray())
                    values << QString::number(value.toDouble(), 'g', 17);
                QStringList cell = cells[header.indexOf(outliers)].split(' ', Qt::SkipEmptyParts);
                for (QString& value : cell)
                    value = QString::number(value.toDouble(), 'g', 17);
                QCOMPARE(cell, values);
            }
        }
        QVERIFY(run.Out.contains(QByteArray("1e-07")));
        QVERIFY(run.Out.contains(QByteArray("-20")));
    }

    // R reads the CSV and TSV as they are, numbers as numbers.
    void rReadsTheRows()
    {
        const QString rscript = QStandardPaths::findExecutable("Rscript");
        if (rscript.isEmpty())
            QSKIP("R is not installed");
        QTemporaryDir dir;
        for (const char* format : {"csv", "tsv"})
        {
            const QString name = dir.filePath(QStringLiteral("summary.%1").arg(format));
            QProcess cli;
            // The child writes straight into the file, so R reads the very bytes the program
            // produced.
            cli.setStandardOutputFile(name);
            cli.start(QUARTAPLOT_CLI, {"summary", "--format", format, BUILTIN_SAMPLES});
            QVERIFY(cli.waitForFinished());
            QCOMPARE(cli.exitCode(), 0);
            QProcess r;
            r.setWorkingDirectory(dir.path());
            // read.csv splits at commas and read.delim at tabs. The script stops unless the mean
            // and q1 were read as numbers, then prints the number of rows, the first mean, the
            // fourth column's first quartile and whether m1 is missing. The %.17g in it is left
            // alone by arg(), which replaces only a percent sign followed by a number.
            r.start(rscript, {"-e", QStringLiteral("d <- %1('%2'); stopifnot(is.numeric(d$mean), is.numeric(d$q1)); "
                                                   "cat(nrow(d), sprintf('%.17g', d$mean[1]), d$q1[4], "
                                                   "is.na(d$m1[1]), '\\n')")
                                        .arg(format == QStringLiteral("csv") ? "read.csv" : "read.delim", name)});
            QVERIFY(r.waitForFinished(30000));
            // R writes its warnings and errors to standard error, so a file that it reads with
            // complaints fails as well.
            QCOMPARE(r.readAllStandardError(), QByteArray());
            QCOMPARE(r.readAllStandardOutput(), QByteArray("4 129.43000000000001 126.54 FALSE \n"));
        }
    }

    // --header: the first line names the columns in every report and is not
    // imported. Without it, a first line of names gets a hint on standard
    // error.
    void headerNames_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("startCol");
        QTest::addColumn<QStringList>("names"); // of columns 1..4; "null": none
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("notice");
        QTest::newRow("plain") << QByteArray("Height,Weight\n1,5\n2,6\n") << 1
                               << QStringList{"Height", "Weight", "null", "null"} << QList<int>{2, 2, 0, 0} << "";
        // The bytes are the Shift_JIS form of the two expected names. Blanks part the fields, CR
        // LF ends the lines, and the quotes must be gone from the names.
        QTest::newRow("Shift_JIS, quoted, from column 2")
            << QByteArray("\"\x90\x67\x92\xb7\" \"\x91\xcc\x8f\x64\"\r\n1 5\r\n") << 2
            << QStringList{"null", "身長", "体重", "null"} << QList<int>{0, 1, 1, 0} << "";
        QTest::newRow("an empty name and more names than columns")
            << QByteArray("a,,c,d\n1,2,3,4\n") << 2 << QStringList{"null", "a", "", "c"} << QList<int>{0, 1, 1, 1}
            << "quartaplot-cli: 2 行目などの、読む列の外の欄 1 個は読んでいません。\nquartaplot-cli: 読む欄は "
               "--columns "
               "で選べます。\n";
        // With --header the single line is used up as the header: the column keeps its name
        // although it has no rows.
        QTest::newRow("names only") << QByteArray("x\n") << 1 << QStringList{"x", "null", "null", "null"}
                                    << QList<int>{0, 0, 0, 0} << "";
        QTest::newRow("empty input") << QByteArray() << 1 << QStringList{"null", "null", "null", "null"}
                                     << QList<int>{0, 0, 0, 0} << "";
    }
    void headerNames()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, startCol);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, rows);
        QFETCH(QString, notice);
        const QStringList start{"summary", "--header", "--start-column", QString::number(startCol)};
        const TRun json = Cli(start + QStringList{"--json"}, input);
        QCOMPARE(json.Status, 0);
        QCOMPARE(QString::fromUtf8(json.Err), notice);
        const QJsonArray columns = Json(json)["columns"].toArray();
        QStringList seen;
        QList<int> seenRows;
        // Turns a null name into the word "null", so that a column without a name and a column
        // with an empty name stay apart in the comparison.
        for (const QJsonValue column : columns)
        {
            const QJsonValue name = column["name"];
            seen << (name.isNull() ? QStringLiteral("null") : name.toString());
            seenRows << column["valid_rows"].toInt();
        }
        QCOMPARE(seen, names);
        QCOMPARE(seenRows, rows);

        QStringList named; // the names a table or a CSV row shows, empty for none
        for (const QString& name : names)
            named << (name == "null" ? QString() : name);
        const TRun table = Cli(start, input);
        QCOMPARE(table.Status, 0);
        // The names stand on the table's fourth line. They are split at blanks and the empty ones
        // filtered out of the expected list, so a name with a blank inside it could not be used in
        // this test's data.
        const QString nameRow = QString::fromUtf8(table.Out).split('\n').value(3);
        QCOMPARE(nameRow.left(4), QStringLiteral("name"));
        QCOMPARE(nameRow.mid(4).split(' ', Qt::SkipEmptyParts), QStringList(named.filter(QRegularExpression("."))));
        const TRun csv = Cli(start + QStringList{"--format=csv"}, input);
        QCOMPARE(csv.Status, 0);
        const QStringList csvRows = QString::fromUtf8(csv.Out).split('\n');
        QVERIFY(csvRows[0].startsWith("method,column,name,valid_rows,"));
        for (int col = 1; col <= 4; ++col)
            QCOMPARE(csvRows[col].section(',', 2, 2), named[col - 1]);
    }

    // A name holding control characters reaches no terminal as a control
    // sequence; a quote in a name is quoted as CSV quotes it.
    // A name that a spreadsheet would run as a formula is written so that it
    // shows it as text; numbers stay numbers.
    void formulaNamesStayText()
    {
        // The first name is quoted in the input, with its own quotes doubled, and the other three
        // are plain. They begin with =, @, - and +, and each column has a single negative number
        // below.
        const QByteArray input = "\"=HYPERLINK(\"\"http://x\"\")\",@SUM(1+1),-x,+y\n-1,-2,-3,-4\n";
        for (const char* format : {"--format=csv", "--format=tsv"})
        {
            const TRun run = Cli({"summary", "--header", format}, input);
            QCOMPARE(run.Status, 0);
            const char separator = QByteArray(format).endsWith("csv") ? ',' : '\t';
            const QList<QByteArray> rows = run.Out.split('\n');
            // Takes the cells for name, valid rows, distinct values, total and mean. The name gets
            // an apostrophe inside its quotes, while the mean -1 stays bare although it starts
            // with a minus sign. The split works because none of the names contains a comma or a
            // tab.
            QCOMPARE(rows[1].split(separator).mid(2, 5),
                     (QList<QByteArray>{"\"'=HYPERLINK(\"\"http://x\"\")\"", "1", "1", "1", "-1"}));
            QCOMPARE(rows[2].split(separator)[2], QByteArray("\"'@SUM(1+1)\""));
            QCOMPARE(rows[3].split(separator)[2], QByteArray("\"'-x\""));
            QCOMPARE(rows[4].split(separator)[2], QByteArray("\"'+y\""));
        }
    }

    void namesAreEscaped()
    {
        const QByteArray input = "a\x1b[2J\x7f,b\"c\n1,2\n";
        const TRun table = Cli({"summary", "--header"}, input);
        const TRun csv = Cli({"summary", "--header", "--format=csv"}, input);
        const TRun json = Cli({"summary", "--header", "--json"}, input);
        for (const TRun& run : {table, csv, json})
        {
            QCOMPARE(run.Status, 0);
            QVERIFY(!run.Out.contains('\x1b') && !run.Out.contains('\x7f'));
        }
        QVERIFY(table.Out.contains("a\\x1b[2J\\x7f"));
        const QList<QByteArray> rows = csv.Out.split('\n');
        QVERIFY(rows[1].startsWith("6,1,a\\x1b[2J\\x7f,1,"));
        QVERIFY(rows[2].startsWith("6,2,\"b\"\"c\",1,"));
        QVERIFY(json.Out.contains("\"a\\u001b[2J\\u007f\""));
        // Nor as text that runs the other way.
        const QByteArray bidi = QStringLiteral("a\u202Eb,\u2066c\n1,2\n").toUtf8();
        // U+202E reverses the direction of the text after it and U+2066 opens an isolated run, so
        // either could make a name display as something else. These runs go without --header: a
        // line of names above numbers is taken as the header anyway.
        const TRun bidiTable = Cli({"summary"}, bidi), bidiJson = Cli({"summary", "--json"}, bidi);
        QVERIFY(bidiTable.Out.contains("a\\u202eb") && bidiTable.Out.contains("\\u2066c"));
        QVERIFY(bidiJson.Out.contains("\"a\\u202eb\"") && bidiJson.Out.contains("\"\\u2066c\""));
        const QJsonArray columns = Json(json)["columns"].toArray();
        QCOMPARE(columns[0]["name"].toString(), QStringLiteral("a\x1b[2J\x7f"));
        QCOMPARE(columns[1]["name"].toString(), QStringLiteral("b\"c"));
    }

    // A first line of names above numbers names the columns without
    // --header; where a column ends before its last number, or at text, or
    // fields go unread, standard error says so in the window's words, and
    // how to read on with the options.
    void whatTheReadingSays_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("names"); // of columns 1 and 2, "null": none
        QTest::addColumn<QString>("notice");
        const QString cli = "quartaplot-cli: ";
        const QString readOn = cli + "続きも読むには --skip-missing を付けてください。\n";
        QTest::newRow("names") << QStringList{} << QByteArray("Height,Weight\n1,5\n2,6\n")
                               << QStringList{"Height", "Weight"} << "";
        // One field of the first line is a number, so the line is read as data and not as names.
        // The second column then ends at once, with the 6 below it left unread.
        QTest::newRow("a name beside a number")
            << QStringList{} << QByteArray("1,B\n2,6\n") << QStringList{"null", "null"}
            << cli + "2列目は 1 行目の「B」で終わり、その下の数値 1 個は読んでいません。\n" + readOn;
        // The notice speaks of column 4, where the second field lands after the shift, and not of
        // field 2. The names compared are those of columns 1 and 2, which are empty here.
        QTest::newRow("from column 3") << QStringList{"--start-column", "3"} << QByteArray("1 B\n2 6\n")
                                       << QStringList{"null", "null"}
                                       << cli + "4列目は 1 行目の「B」で終わり、その下の数値 1 個は読んでいません。\n" +
                                              readOn;
        QTest::newRow("an empty field") << QStringList{} << QByteArray("1,,3\n4,5,6\n") << QStringList{"null", "null"}
                                        << cli + "2列目は 1 行目の空欄で終わり、その下の数値 1 個は読んでいません。\n" +
                                               readOn;
        // A blank with no number after it is simply where the shorter column ends, so nothing is
        // said.
        QTest::newRow("an empty field at the end")
            << QStringList{} << QByteArray("1,2\n3,\n\n") << QStringList{"null", "null"} << "";
        // Text at the end of a column is reported even when no number is lost. The hint about
        // --skip-missing is left out, since there is nothing further to read.
        QTest::newRow("text at the end") << QStringList{} << QByteArray("1,5\nx,y\n") << QStringList{"null", "null"}
                                         << cli + "1列目は 2 行目の「x」で終わりました。\n" + cli +
                                                "2列目は 2 行目の「y」で終わりました。\n";
        QTest::newRow("a column of text")
            << QStringList{} << QByteArray("氏名,点\n青木,5\n井上,7\n") << QStringList{"氏名", "点"}
            << cli + "1列目「氏名」は文字の欄で、数値ではありません。\n";
        QTest::newRow("skipped") << QStringList{"--skip-missing"} << QByteArray("a,b\n1,NA\n,2\n3,-\n4,\n")
                                 << QStringList{"a", "b"}
                                 << cli + "1列目: 数値でない欄 1 個を飛ばしました (最初は 3 行目の空欄)。\n" + cli +
                                        "2列目: 数値でない欄 3 個を飛ばしました (最初は 2 行目の「NA」)。\n";
        QTest::newRow("more fields than the first line")
            << QStringList{} << QByteArray("1,2\n3,4,5\n6,7,8,9\n") << QStringList{"null", "null"}
            << cli + "2 行目などの、読む列の外の欄 3 個は読んでいません。\n" + cli +
                   "読む欄は --columns で選べます。\n";
        QTest::newRow("empty input") << QStringList{} << QByteArray() << QStringList{"null", "null"} << "";
        // A name with blanks and brackets, quoted in the file, can be chosen together with a field
        // number. Fields left out by --columns cause no notice, as they were not asked for.
        QTest::newRow("columns chosen by name and number")
            << QStringList{"--columns=Height (cm),4"}
            << QByteArray("id,name,\"Height (cm)\",weight,age\n1,a,150,40,12\n2,b,160,45,13\n")
            << QStringList{"Height (cm)", "weight"} << "";
    }
    void whatTheReadingSays()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QStringList, names);
        QFETCH(QString, notice);
        const TRun run = Cli(QStringList{"summary", "--json"} + arguments, input);
        QCOMPARE(run.Status, 0); // what the reading says changes no exit status
        QCOMPARE(QString::fromUtf8(run.Err), notice);
        const QJsonArray columns = Json(run)["columns"].toArray();
        QStringList seen;
        for (int col = 0; col < 2; ++col)
            seen << (columns[col]["name"].isString() ? columns[col]["name"].toString() : QStringLiteral("null"));
        QCOMPARE(seen, names);
    }

    // Each option is declared once, in getopt's tables: the help and the man
    // page name every one of them, and none besides.
    void everyOptionIsDocumented()
    {
        // Taken as it comes and compared with sorted lists, so LongOptionNames has to return the
        // names in sorted order and without repeats.
        QStringList declared;
        for (const std::string& name : LongOptionNames())
            declared << QString::fromStdString(name);
        // Finds each long option that a text mentions. Dash is how that text writes a hyphen: "-"
        // in the help, "\-" in the man page's source, where "\-\-start\-column" comes out as
        // "start-column". Mentions in running text count too, so an option that no longer exists
        // fails wherever it is still named.
        const auto named = [](const QString& Text, const QString& Dash) {
            QStringList names;
            const QRegularExpression option(QRegularExpression::escape(Dash + Dash) +
                                            "([a-z]+(?:" + QRegularExpression::escape(Dash) + "[a-z]+)*)");
            for (const QRegularExpressionMatch& match : option.globalMatch(Text))
                names << match.captured(1).replace(Dash, "-");
            names.removeDuplicates();
            names.sort();
            return names;
        };
        QCOMPARE(named(QString::fromUtf8(Help), "-"), declared);
        QFile man(MAN_PAGE);
        QVERIFY(man.open(QIODevice::ReadOnly));
        QCOMPARE(named(QString::fromUtf8(man.readAll()), "\\-"), declared);
    }

    // In the desktop's language, as the window speaks it.
    void theReadingInEnglish()
    {
        // The assignment stands after the bar so that it applies to the program and not to printf.
        const TRun run = Shell("printf '1,B\\n2,6\\n' | LANG=en_US.UTF-8 \"$CLI\" summary", QDir::tempPath());
        QCOMPARE(run.Err,
                 "quartaplot-cli: Column 2 ended at \"B\" on line 1; numbers below it not read: 1.\n"
                 "quartaplot-cli: To read on, give --skip-missing.\n");
    }

    // The image type of render: --format, else the output name's extension,
    // else BMP (as the window saves); -o - is standard output.
    void imageFormatOfRender_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("png");
        QTest::newRow(".png") << QStringList{"-o", "figure.png"} << true;
        QTest::newRow(".PNG") << QStringList{"-o", "Figure.PNG"} << true;
        QTest::newRow(".bmp") << QStringList{"-o", "figure.bmp"} << false;
        QTest::newRow("no extension") << QStringList{"-o", "figure"} << false;
        // The extension is looked for in the last part of the path alone, so ".png" in the
        // folder's name does not count and the default, BMP, remains.
        QTest::newRow("a dot in the folder only") << QStringList{"-o", "out.png/figure"} << false;
        QTest::newRow("standard output") << QStringList{"-o", "-"} << false;
        QTest::newRow("--format png to standard output") << QStringList{"--format=png", "-o", "-"} << true;
        QTest::newRow("--format over the extension") << QStringList{"-o", "figure.bmp", "--format", "png"} << true;
        QTest::newRow("--format for any name") << QStringList{"--format", "bmp", "-o", "figure.img"} << false;
    }
    void imageFormatOfRender()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, png);
        // ParseOptions is called in this process, so the command line is rebuilt by hand as main()
        // would receive it: program name first and a null pointer last. The byte arrays own the
        // text the pointers refer to, so the list must be complete before the pointers are taken
        // and must outlive the call.
        QList<QByteArray> bytes{"quartaplot-cli", "render"};
        for (const QString& argument : arguments)
            bytes << argument.toUtf8();
        std::vector<char*> argv;
        for (QByteArray& argument : bytes)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::string error;
        // Called again for each row in the same process, so the parser has to start afresh each
        // time and not go on from where the last scan ended.
        const std::optional<TOptions> options = ParseOptions(int(bytes.size()), argv.data(), &error);
        QVERIFY2(options, error.c_str());
        QCOMPARE(options->Command, TCommand::Render);
        QCOMPARE(options->Image, png ? TImageFormat::Png : TImageFormat::Bmp);
        QCOMPARE(QString::fromStdString(options->Output), arguments[arguments.indexOf("-o") + 1]);
    }

    // The bytes render writes: the type chosen by --format or the name, in
    // the named file or on standard output.
    void renderedImageTypes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("written"); // the file, or "-" for standard output
        QTest::addColumn<QByteArray>("start");
        const QByteArray bmp("BM"), png("\x89PNG\r\n\x1a\n"), svg("<?xml"), pdf("%PDF-");
        QTest::newRow("a dot in the folder only") << QStringList{"-o", "out.d/figure"} << "out.d/figure" << bmp;
        // The file named, exactly: no ".bmp" is added.
        QTest::newRow("no extension") << QStringList{"-o", "data"} << "data" << bmp;
        QTest::newRow("no extension after ./") << QStringList{"-o", "./fig"} << "fig" << bmp;
        // The device leads back to the child's standard output, so the bytes are expected there
        // and no file may appear in the folder.
        QTest::newRow("/dev/stdout") << QStringList{"-o", "/dev/stdout"} << "-" << bmp;
        // Nothing can be read back from this device. The expected start is empty, which matches
        // anything, so the row tests the status and that no stray file was made.
        QTest::newRow("/dev/null") << QStringList{"-o", "/dev/null"} << "/dev/null" << QByteArray();
        QTest::newRow("--format png over .bmp")
            << QStringList{"--format=png", "-o", "figure.bmp"} << "figure.bmp" << png;
        QTest::newRow("--format bmp over .png")
            << QStringList{"--format=bmp", "-o", "figure.png"} << "figure.png" << bmp;
        QTest::newRow("-o -") << QStringList{"-o", "-"} << "-" << bmp;
        QTest::newRow("--format png -o -") << QStringList{"--format", "png", "-o", "-"} << "-" << png;
        QTest::newRow(".svg") << QStringList{"-o", "figure.svg"} << "figure.svg" << svg;
        QTest::newRow(".PDF") << QStringList{"-o", "figure.PDF"} << "figure.PDF" << pdf;
        QTest::newRow("--format pdf -o -") << QStringList{"--format=pdf", "-o", "-"} << "-" << pdf;
    }
    void renderedImageTypes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, written);
        QFETCH(QByteArray, start);
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        // Gives the row with a dot in its folder's name a folder to write into; render does not
        // make one.
        QVERIFY(QDir(dir.path()).mkdir("out.d"));
        const TRun run = Cli(QStringList{"render"} + arguments + QStringList{BUILTIN_SAMPLES});
        QCOMPARE(run.Status, 0);
        QVERIFY(run.Err.isEmpty());
        QFile file(written);
        const QByteArray bytes = written == "-" ? run.Out : (file.open(QIODevice::ReadOnly) ? file.readAll() : "");
        QVERIFY(bytes.startsWith(start));
        // BMP and PNG are decoded to check that the picture is whole and 704 by 614 pixels. An SVG
        // is text, so the first column's mean must be found in it as characters and not as drawn
        // outlines.
        if (start == "BM" || start.startsWith("\x89PNG"))
            QCOMPARE(QImage::fromData(bytes).size(), QSize(704, 614));
        else if (start == "<?xml")
            QVERIFY(bytes.contains(">129.43</text>")); // the numbers as text
        if (written == "-" || written.startsWith("/dev/"))
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList()); // no file named "-.bmp"
        // The listing is of the top folder, so a file written below out.d leaves it empty; a plain
        // name must be the one file there. This would show a temporary file left behind as well as
        // an added extension.
        if (written != "-")
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                     written.contains('/') ? QStringList() : QStringList{written});
        QVERIFY(!QFile::exists(written + ".bmp"));
    }

    // Standard output that cannot take the whole report (or help): a message and
    // status 1, never a silent failure or a cut report.
    void summaryOnAFullOutput_data()
    {
        QTest::addColumn<bool>("device");
        QTest::addColumn<QStringList>("arguments");
        const QStringList report{"summary", "--json", "--method", "all", BUILTIN_SAMPLES};
        QTest::newRow("/dev/full") << true << report;
        QTest::newRow("a file on a full disk") << false << report;
        QTest::newRow("CSV on /dev/full") << true << QStringList{"summary", "--format=csv", BUILTIN_SAMPLES};
        QTest::newRow("help on /dev/full") << true << QStringList{"--help"};
        QTest::newRow("explain on /dev/full") << true << QStringList{"explain", "--method=all", BUILTIN_SAMPLES};
    }
    void summaryOnAFullOutput()
    {
        QFETCH(bool, device);
        QFETCH(QStringList, arguments);
        TSmallDisk disk;
        QString output = "/dev/full";
        // /dev/full refuses each write with "no space left". The small disk instead takes the
        // first page and fails later, so it shows what happens after part of the report is already
        // out. It needs a mounted file system, hence the skip for that row alone.
        if (!device)
        {
            if (!disk.Mounted)
                QSKIP("mounting a tmpfs needs root");
            QVERIFY(disk.LeaveFree(1)); // the report takes several pages
            output = disk.FilePath("o.json");
        }
        QProcess process;
        // The child gets the file itself as standard output. A pipe to this process would not fill
        // up in the same way, so Cli cannot be used here.
        process.setStandardOutputFile(output);
        process.start(QUARTAPLOT_CLI, arguments);
        QVERIFY(process.waitForFinished());
        // The help and the CSV are short. Where output is buffered, such a text fails only when
        // the buffer is emptied at the end, so the status has to take that last step into account.
        QCOMPARE(process.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
                 QStringLiteral("quartaplot-cli: standard output: No space left on device\n"));
    }

    // Endless, huge or unreadable input ends at once: the text ends at its
    // first NUL, 256 lines decide the import, and more than 1 MiB of text
    // is refused. Status -1: either outcome of random bytes will do.
    void boundedInput_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString empty;
        const QString range = "quartaplot-cli: 範囲チェックエラー: line 256: a column holds at most 255 rows\n";
        const QString unreadable = "quartaplot-cli: ファイル - は開けません: ";
        // The first byte is already NUL, so the text is empty, and empty data are no error.
        QTest::newRow("/dev/zero") << "\"$CLI\" summary /dev/zero" << 0 << empty;
        QTest::newRow("/dev/zero as input") << "\"$CLI\" summary < /dev/zero" << 0 << empty;
        QTest::newRow("/dev/urandom") << "\"$CLI\" summary /dev/urandom" << -1 << empty;
        QTest::newRow("/dev/urandom as input") << "\"$CLI\" summary < /dev/urandom" << -1 << empty;
        // The file claims 2 GB but takes up almost no disk space, and it reads as NUL bytes. The
        // reader must stop at the first of them and not go by the file's size.
        QTest::newRow("sparse 2 GB file")
            << "truncate -s 2G \"$DIR/sparse\" && \"$CLI\" summary \"$DIR/sparse\"" << 0 << empty;
        QTest::newRow("sparse 2 GB file as input")
            << "truncate -s 2G \"$DIR/sparse\" && \"$CLI\" summary < \"$DIR/sparse\"" << 0 << empty;
        QTest::newRow("endless lines as input") << "yes 1 | \"$CLI\" summary" << 1 << range;
        // A loop in the background keeps appending while the program reads, and the short sleep
        // lets the file grow well past 255 lines first. The program's status is saved before kill,
        // since the script would otherwise end with the status of kill.
        QTest::newRow("growing file")
            << "while :; do echo 1; done > \"$DIR/growing\" & sleep 0.3; \"$CLI\" summary \"$DIR/growing\"; "
               "status=$?; kill $!; exit $status"
            << 1 << range;
        // With the line breaks removed there is no line end to stop at, so the limit on the size
        // of the text has to end the reading.
        QTest::newRow("endless line as input")
            << "yes | tr -d '\\n' | \"$CLI\" summary" << 1 << "quartaplot-cli: ファイル - は 1 MiB を超えています\n";
        // The echo gives one byte and the commas 1048575 more, exactly 1048576, which is 1 MiB and
        // still allowed. The next row has one comma more and is refused, so the two rows pin the
        // limit from both sides.
        QTest::newRow("1 MiB of text")
            << "{ echo; head -c 1048575 /dev/zero | tr '\\0' ,; } > \"$DIR/text\" && \"$CLI\" summary \"$DIR/text\""
            << 0 << empty;
        QTest::newRow("1 MiB of text and one byte")
            << "{ echo; head -c 1048576 /dev/zero | tr '\\0' ,; } > \"$DIR/text\" && \"$CLI\" summary \"$DIR/text\""
            << 1 << "quartaplot-cli: ファイル $DIR/text は 1 MiB を超えています\n";
        QTest::newRow("folder") << "\"$CLI\" summary \"$DIR\"" << 1
                                << "quartaplot-cli: ファイル $DIR は開けません: Is a directory\n";
        // Octal 233 is the byte 9B, which on its own is not valid UTF-8 and is shown as \x9b.
        // Octal 304 233 is C4 9B, the valid UTF-8 form of U+011B, so the same byte must be left
        // alone as part of that letter.
        QTest::newRow("raw C1 byte in a file name, and a letter with 0x9b")
            << "\"$CLI\" summary \"$(printf '/nonexistent/\\2332J\\304\\233')\"" << 1
            << QStringLiteral(
                   "quartaplot-cli: ファイル /nonexistent/\\x9b2J\u011b は開けません: No such file or directory\n");
        QTest::newRow("folder as input") << "\"$CLI\" summary < \"$DIR\"" << 1 << unreadable + "Is a directory\n";
        QTest::newRow("closed input") << "\"$CLI\" summary <&-" << 1 << unreadable + "Bad file descriptor\n";
    }
    void boundedInput()
    {
        QFETCH(QString, script);
        QFETCH(int, status);
        QFETCH(QString, message);
        QTemporaryDir dir;
        qint64 milliseconds = 0;
        // The time is checked before the result, so that an input read far too long is reported as
        // such.
        const TRun run = Shell(script, dir.path(), &milliseconds);
        QVERIFY2(milliseconds < InputBound, qPrintable(QString::number(milliseconds) + " ms"));
        if (status < 0)
        {
            QVERIFY(run.Status == 0 || run.Status == 1);
            return;
        }
        QCOMPARE(run.Status, status);
        // The scripts use $DIR and so do the expected messages; only here, once the folder exists,
        // is it replaced by the real path.
        QCOMPARE(QString::fromUtf8(run.Err), QString(message).replace("$DIR", dir.path()));
        // A report appears exactly when the status is 0: a refused input must not leave part of
        // one on standard output.
        QCOMPARE(run.Out.isEmpty(), status != 0);
    }

    // On a full disk the figure is not written, the old file stays as it
    // was and no temporary file is left behind. One page short: the bytes
    // all but fit. A file of two names (written in place) too.
    void renderingOnAFullDisk_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<int>("freePages");
        // The size of the BMP in pages of 4096 bytes, rounded up. The pixels take 704 × 614 × 3 =
        // 1296768 bytes and the headers 54, together 1296822, which needs 317 pages. A row of 704
        // × 3 = 2112 bytes is a multiple of four, so BMP adds no padding.
        constexpr int bmpPages = (704 * 614 * 3 + 54 + 4095) / 4096;
        QTest::newRow("PNG over an old file, disk full") << "keep.png" << true << 0;
        QTest::newRow("BMP over an old file, one page short") << "keep.bmp" << true << bmpPages - 1;
        QTest::newRow("new PNG, disk full") << "new.png" << false << 0;
        QTest::newRow("new BMP, one page short") << "new.bmp" << false << bmpPages - 1;
        // Written in place, the file's own page is used again.
        QTest::newRow("BMP over a file of two names, one page short") << "linked.bmp" << true << bmpPages - 2;
    }
    void renderingOnAFullDisk()
    {
        QFETCH(QString, name);
        QFETCH(bool, existing);
        QFETCH(int, freePages);
        // Rows whose file has a second name are recognised by the start of the name, so a new row
        // has to keep to that pattern.
        const bool linked = name.startsWith("linked");
        TSmallDisk disk;
        if (!disk.Mounted)
            QSKIP("mounting a tmpfs needs root");
        const QString path = disk.FilePath(name);
        // The old file and its second name must be made before LeaveFree, which uses up the rest
        // of the disk and would leave no room for them.
        QFile old(path);
        if (existing)
        {
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("earlier figure");
            old.close();
        }
        if (linked)
            QVERIFY(link(QFile::encodeName(path), QFile::encodeName(disk.FilePath("other name"))) == 0);
        QVERIFY(disk.LeaveFree(freePages));
        const TRun run = Cli({"render", "-o", path, BUILTIN_SAMPLES});
        QCOMPARE(run.Status, 1);
        QCOMPARE(QString::fromUtf8(run.Err),
                 QStringLiteral("quartaplot-cli: ファイル %1 を作成できません: No space left on device\n").arg(path));
        // The complete listing, hidden files included, in sorted order: "filler" takes up the
        // space, then comes the old file, then "other name". A temporary file left by the failed
        // save would show up as an extra entry.
        QStringList expected = existing ? QStringList{"filler", name} : QStringList{"filler"};
        if (linked)
            expected << "other name";
        QCOMPARE(QDir(disk.Folder.path()).entryList(QDir::Files | QDir::Hidden), expected);
        if (existing)
            QCOMPARE(Contents(path), QByteArray("earlier figure"));
    }

    // File names are bytes: a name that is not UTF-8 is read and written
    // as it is.
    void namesAreBytes()
    {
        QTemporaryDir dir;
        // The names are made by printf inside the shell, because the byte FF occurs nowhere in
        // valid UTF-8 and a QString could not carry it to the program unchanged.
        const TRun run = Shell(
            "cp \"$DATA\" \"$DIR/$(printf 'in\\377.txt')\" && "
            "\"$CLI\" render -o \"$DIR/$(printf 'out\\377.bmp')\" \"$DIR/$(printf 'in\\377.txt')\"",
            dir.path());
        // Looked up with access() on raw bytes, and before the next command deletes the files. The
        // results are compared only after that cleaning, since a failed comparison returns at once
        // and would leave the folder behind.
        const bool written = access(QFile::encodeName(dir.path()) + "/out\xff.bmp", F_OK) == 0;
        Shell("rm \"$DIR\"/*", dir.path()); // names that QTemporaryDir cannot remove
        QCOMPARE(run.Status, 0);
        QVERIFY(written);
    }

    // One program that draws by itself: no helper beside it, nothing of Qt
    // loaded, so that nothing can be found in the working folder instead.
    // It starts with the C library alone: the figure's libraries are loaded
    // when a figure is drawn, so that a summary does not wait for them.
    void renderingLoadsNoQt()
    {
        // ldd lists what the loader brings in when the program starts. Libraries opened later
        // while running do not appear, which is how the figure's own libraries can be absent here
        // and a figure still be drawn below.
        QProcess ldd;
        ldd.start("ldd", {QUARTAPLOT_CLI});
        QVERIFY(ldd.waitForFinished());
        const QString libraries = QString::fromUtf8(ldd.readAllStandardOutput());
        // Proves that ldd gave a real listing. An empty one, after a failure, would pass the tests
        // for absent libraries.
        QVERIFY(libraries.contains("libc.so"));
        for (const char* late :
             {"Qt", "libfreetype", "libpng", "libz", "libfontconfig", "libexpat", "libbrotli", "libqrencode"})
            QVERIFY2(!libraries.contains(late, Qt::CaseInsensitive), qPrintable(libraries));

        QTemporaryDir dir;
        // The copy stands alone in an empty folder and is run from there, so a helper or data file
        // expected next to the program would be missed.
        QVERIFY(QFile::copy(QUARTAPLOT_CLI, dir.filePath("quartaplot-cli")));
        const TRun run = Shell("cd \"$DIR\" && ./quartaplot-cli render -o out.png \"$DATA\"", dir.path());
        QCOMPARE(run.Status, 0);
        QCOMPARE(QImage(dir.filePath("out.png")).size(), QSize(704, 614));
    }

    // Without the IPA fonts every number would be an empty box.
    void aMissingFontIsNamed()
    {
        if (!CanUnshare())
            QSKIP("making a mount namespace needs root");
        QTemporaryDir dir;
        // An empty file system is laid over the font folder inside a mount namespace, so the fonts
        // vanish for this command alone and the machine's own view does not change. The inner
        // script is in single quotes, so the inner sh expands the variables, which it gets through
        // the environment.
        const TRun run = Shell(
            "unshare --mount sh -c 'mount -t tmpfs none /usr/share/fonts && "
            "exec \"$CLI\" render -o \"$DIR/figure.png\" \"$DATA\"'",
            dir.path());
        QCOMPARE(run.Status, 1);
        QCOMPARE(
            QString::fromUtf8(run.Err),
            QStringLiteral(
                "quartaplot-cli: フォント IPAPGothic がありません。fonts-ipafont-gothic をインストールしてください\n"));
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // Where the file system has no unnamed files, a save's file has a hidden
    // name until it is complete, and the old file's permissions from the
    // start; stopped then (SIGTERM here, at its first write), the program
    // removes it, and the old file stays.
    void aStoppedSaveLeavesNothing()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath("figure.png");
        QFile old(name);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("earlier figure") == 14);
        old.close();
        // Mode 0600 is narrower than the 0644 a new file often gets, so the mode reported below
        // tells whether the hidden file took it over before its first byte was written.
        QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        // NO_UNNAMED makes the save take the way with a hidden name, FILE picks the files whose
        // path contains that name's start, and STOP sends the signal at the write.
        const TRun run = Faulty({"render", "-o", name, BUILTIN_SAMPLES}, {"NO_UNNAMED", "FILE=/.quartaplot-", "STOP"});
        QCOMPARE(run.Status, -1); // ended by the signal
        QCOMPARE(run.Err, QByteArray("mode 0600\n"));
        // Hidden files are listed too, so this shows that the temporary file was removed even
        // though the program was being ended.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"figure.png"});
        QCOMPARE(Contents(name), QByteArray("earlier figure"));
    }

    // A file of two names is written in place, so that both hold the new
    // figure; it holds either the whole new figure or its old bytes: a stop
    // waits for the figure to be whole, a failed write puts the old bytes
    // back, and where even they cannot be written the message says where
    // they are kept.
    void aRewriteIsWholeOrAsItWas_data()
    {
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message"); // a pattern; %1 the file
        QTest::addColumn<QString>("holds");   // the new figure, the old bytes, or neither
        // The patterns for standard error must match it from start to end. Status -1 again stands
        // for the signal: the program finishes the figure first and then ends by it.
        QTest::newRow("stopped in the middle") << QStringList{"STOP"} << -1 << "mode 0644\n"
                                               << "new";
        // FAIL=2 fails a single write, so the writes that put the old bytes back succeed. With
        // FAIL=2- in the next row those fail too, and the old content survives only in the copy
        // that the message names.
        QTest::newRow("a write fails") << QStringList{"FAIL=2"} << 1
                                       << "quartaplot-cli: ファイル %1 を作成できません: Input/output error\n"
                                       << "old";
        QTest::newRow("nothing can be put back")
            << QStringList{"FAIL=2-"} << 1
            << "quartaplot-cli: ファイル %1 を書き換えられず、元の内容にも戻せませんでした: Input/output error: "
               "元の内容を (/tmp/quartaplot-\\w+-figure\\.bmp) に残しました\n"
            << "neither";
    }
    void aRewriteIsWholeOrAsItWas()
    {
        QFETCH(QStringList, faults);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QString, holds);
        QTemporaryDir dir;
        const QString name = dir.filePath("figure.bmp");
        QFile old(name);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("earlier figure") == 14);
        old.close();
        QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        // The second name is what makes the program write in place: replacing the file by a new
        // one would leave this name with the old content.
        QVERIFY(link(QFile::encodeName(name), QFile::encodeName(dir.filePath("other name.bmp"))) == 0);
        // A complete figure of the same data, taken from standard output, to compare the rewritten
        // file with byte for byte.
        const TRun reference = Cli({"render", "-o", "-", BUILTIN_SAMPLES});

        const TRun run = Faulty({"render", "-o", name, BUILTIN_SAMPLES}, faults << "FILE=figure.bmp");
        QCOMPARE(run.Status, status);
        // The path goes into the pattern escaped, because its dots would otherwise match any
        // character. The brackets in the last row's pattern capture the path of the kept copy.
        const QRegularExpressionMatch match =
            QRegularExpression(
                QRegularExpression::anchoredPattern(message.replace("%1", QRegularExpression::escape(name))))
                .match(QString::fromUtf8(run.Err));
        QVERIFY2(match.hasMatch(), run.Err.constData());
        if (holds != "neither")
            QCOMPARE(Contents(name), holds == "new" ? reference.Out : QByteArray("earlier figure"));
        QCOMPARE(Contents(dir.filePath("other name.bmp")), Contents(name));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 (QStringList{"figure.bmp", "other name.bmp"}));
        // Only the pattern with brackets captures something. The kept copy must hold the old bytes
        // in full; it lies outside the test's folder, so the test has to remove it itself.
        if (match.lastCapturedIndex() == 1)
        {
            QCOMPARE(Contents(match.captured(1)), QByteArray("earlier figure"));
            QVERIFY(QFile::remove(match.captured(1)));
        }
    }

    // A user who may write a file but not give a new one all it is (another
    // user's file, a group the user is not in, a folder the user cannot
    // write to) saves over it in place: it keeps its owner, group and links,
    // as writing into it with cat would.
    void savingWhatANewFileCannotBe_data()
    {
        // The folder belongs to root in each row, and the program runs as User. Mode 0777 lets it
        // create files there, so the first two rows fail on owner and group, while 0755 in the
        // third stops it from making a file at all.
        QTest::addColumn<uint>("folderMode");
        QTest::addColumn<uid_t>("owner");
        QTest::addColumn<gid_t>("group");
        QTest::addColumn<uint>("mode");
        QTest::newRow("another user's file") << 0777u << uid_t(1000) << gid_t(1000) << 0666u;
        QTest::newRow("a group the user is not in") << 0777u << User << gid_t(1000) << 0664u;
        QTest::newRow("a folder the user cannot write to") << 0755u << User << User << 0644u;
    }
    void savingWhatANewFileCannotBe()
    {
        QFETCH(uint, folderMode);
        QFETCH(uid_t, owner);
        QFETCH(gid_t, group);
        QFETCH(uint, mode);
        if (geteuid() != 0)
            QSKIP("saving as other users needs root");
        QTemporaryDir dir;
        // QTemporaryDir makes a folder that only its owner can enter. The other user needs to pass
        // through it to reach the program, the data and the figure.
        QVERIFY(chmod(QFile::encodeName(dir.path()), 0755) == 0);
        const QString name = dir.filePath("shared/figure.png");
        QVERIFY(QDir(dir.path()).mkdir("shared"));
        QFile old(name);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("earlier figure") == 14);
        old.close();
        QVERIFY(chown(QFile::encodeName(name), owner, group) == 0 && chmod(QFile::encodeName(name), mode) == 0);
        // Set last, and with chmod rather than when the folder is made, because the process's
        // umask would take bits away from the mode given at creation.
        QVERIFY(chmod(QFile::encodeName(dir.filePath("shared")), folderMode) == 0);
        struct stat before, after;
        QVERIFY(stat(QFile::encodeName(name), &before) == 0);

        // The program and its data where the user can reach them (the build
        // may lie in a folder of root's).
        QVERIFY(QFile::copy(QUARTAPLOT_CLI, dir.filePath("quartaplot-cli")));
        QVERIFY(QFile::copy(BUILTIN_SAMPLES, dir.filePath("data.txt")));
        // setpriv changes the user and the group and drops the supplementary groups. Without the
        // last, root's groups would stay with the program and could let it do what an ordinary
        // user cannot. The one argument fills both places of %1.
        const TRun run = Shell(QStringLiteral("setpriv --reuid=%1 --regid=%1 --clear-groups \"$DIR/quartaplot-cli\" "
                                              "render -o \"$DIR/shared/figure.png\" \"$DIR/data.txt\"")
                                   .arg(User),
                               dir.path());
        QCOMPARE(run.Err, QByteArray());
        QCOMPARE(run.Status, 0);
        QCOMPARE(QImage(name).size(), QSize(704, 614));
        QVERIFY(stat(QFile::encodeName(name), &after) == 0);
        // The same inode number means that the bytes were written into the existing file. A new
        // file moved over the old name would have another one and would break the links.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_uid, owner);
        QCOMPARE(after.st_gid, group);
        QCOMPARE(after.st_mode & 07777, mode_t(mode));
        QCOMPARE(QDir(dir.filePath("shared")).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{"figure.png"});
    }

    // Without /proc (a chroot, a sandbox) an unnamed file cannot be given a
    // name: the save makes a hidden one, and leaves nothing else behind.
    void savingWithoutProc()
    {
        if (!CanUnshare())
            QSKIP("making a mount namespace needs root");
#ifdef __SANITIZE_ADDRESS__
        QSKIP("the sanitizers read their options and threads from /proc");
#endif
        QTemporaryDir dir;
        QFile old(dir.filePath("old.png"));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("earlier figure") == 14);
        old.close();
        QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        // An empty file system over /proc hides it from both renders. The first saves over an
        // existing file and the second makes a new one, and the && lets a failure of the first
        // decide the status.
        const TRun run = Shell(
            "unshare --mount sh -c 'mount -t tmpfs none /proc && "
            "\"$CLI\" render -o \"$DIR/old.png\" \"$DATA\" && "
            "exec \"$CLI\" render -o \"$DIR/new.png\" \"$DATA\"'",
            dir.path());
        QCOMPARE(run.Err, QByteArray());
        QCOMPARE(run.Status, 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 (QStringList{"new.png", "old.png"}));
        // Both figures come from the same data and options, so replacing an old file and making a
        // new one must give the same bytes.
        QCOMPARE(Contents(dir.filePath("old.png")), Contents(dir.filePath("new.png")));
        QCOMPARE(QImage(dir.filePath("old.png")).size(), QSize(704, 614));
        struct stat saved;
        QVERIFY(stat(QFile::encodeName(old.fileName()), &saved) == 0);
        // 0640 is the mode given to the old file above; the figure that took its place must still
        // have it, with no right added for other users.
        QCOMPARE(saved.st_mode & 07777, mode_t(0640));
    }

    // The first command fails on its data, before there is a figure to save. The second has good
    // data but a folder that does not exist, and render does not create it. In both cases the
    // folder must stay empty.
    void renderErrorsLeaveNoFile()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath("figure.bmp");
        TRun run = Cli({"render", "-o", out, "-"}, "1\n2x\n");
        QCOMPARE(run.Status, 1);
        QCOMPARE(QString::fromUtf8(run.Err),
                 QStringLiteral("quartaplot-cli: '2x' は浮動小数点数ではありません: 2 行目の 1 番目の欄\n"));
        run = Cli({"render", "-o", dir.filePath("no folder/figure.bmp"), BUILTIN_SAMPLES});
        QCOMPARE(run.Status, 1);
        QCOMPARE(QString::fromUtf8(run.Err),
                 QStringLiteral("quartaplot-cli: ファイル %1 を作成できません: No such file or directory\n")
                     .arg(dir.filePath("no folder/figure.bmp")));
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // --labels writes the columns' names (a header's, else "1列目") and the
    // method on the figure; without it the figure has neither.
    void renderLabels()
    {
        // The first line is a header of names above numbers, so the columns are named without
        // --header. Each column has five distinct values, enough for a box.
        const QByteArray data = "Height,Weight\n150,40\n152,41\n160,44\n171,52\n149,38\n";
        // SVG to standard output keeps the labels as text, so they can be searched for directly
        // without decoding an image.
        const TRun labelled = Cli({"render", "--labels", "--method=3", "--format=svg", "-o", "-"}, data);
        QCOMPARE(labelled.Status, 0);
        for (const char* text : {">Height</text>", ">Weight</text>", ">方式3</text>"})
            QVERIFY2(labelled.Out.contains(text), text);
        const TRun plain = Cli({"render", "--format=svg", "-o", "-"}, data);
        QVERIFY(!plain.Out.contains(">Height</text>") && !plain.Out.contains(">方式"));
        // The first line holds numbers, so the columns have no names and the label falls back to
        // the column's number.
        const TRun unnamed = Cli({"render", "--labels", "--format=svg", "-o", "-"}, "1,5\n2,6\n3,7\n4,9\n");
        QVERIFY(unnamed.Out.contains(">1列目</text>") && unnamed.Out.contains(">2列目</text>"));
    }

    // Each setting changes the figure; a name without an extension is a BMP,
    // written under that name.
    void renderSettings()
    {
        QTemporaryDir dir;
        QFile outlier(dir.filePath("outlier.csv"));
        QVERIFY(outlier.open(QIODevice::WriteOnly));
        // The data are chosen so that each setting has something to change. The first column by
        // method 6 has quartiles 2 and 5 and an upper fence of 5 + 4.5 = 9.5, so 40 is an outlier
        // and the whisker moves with --minmax-whiskers. Method 1 puts its first quartile at 2.25
        // instead of 2.
        outlier.write("1 ,5\n2 ,6\n3 ,7\n4 ,8\n5 ,9\n40 ,10\n");
        outlier.close();
        QMap<QString, QImage> figures;
        const QList<QStringList> settings{
            {}, {"--horizontal"}, {"--minmax-whiskers"}, {"--method", "1"}, {"--start-column", "2"}};
        for (const QStringList& setting : settings)
        {
            // Numbered by how many figures are stored so far and given no extension. The image is
            // therefore loaded as BMP by name of the format.
            const QString name = dir.filePath(QStringLiteral("figure%1").arg(figures.size()));
            const TRun run = Cli(QStringList{"render", "-o", name} + setting + QStringList{outlier.fileName()});
            QCOMPARE(run.Status, 0);
            QVERIFY(run.Err.isEmpty() && run.Out.isEmpty());
            const QImage figure(name, "BMP");
            QCOMPARE(figure.size(), QSize(704, 614));
            // Compares with the figures of all earlier settings, so no two settings may draw the
            // same picture; a setting that was ignored would match the first.
            for (const QImage& other : figures)
                QVERIFY(figure != other);
            // The joined options are the key. The first setting has no options, and its figure is
            // looked up again below as the reference for the piped and the PNG version.
            figures.insert(setting.join(' '), figure);
        }
        QVERIFY(outlier.open(QIODevice::ReadOnly));
        // The same file sent through standard input must draw the same picture as the file given
        // by name.
        QCOMPARE(Cli({"render", "-o", dir.filePath("piped.bmp")}, outlier.readAll()).Status, 0);
        QCOMPARE(QImage(dir.filePath("piped.bmp")), figures.value(""));

        // A name ending in ".png" gets the same figure as PNG.
        QCOMPARE(Cli({"render", "-o", dir.filePath("figure.PNG"), outlier.fileName()}).Status, 0);
        QFile png(dir.filePath("figure.PNG"));
        QVERIFY(png.open(QIODevice::ReadOnly));
        QVERIFY(png.read(8) == "\x89PNG\r\n\x1a\n");
        // Images count as equal only if their pixel formats are equal too, and BMP and PNG files
        // may load in different formats, so both are converted to one first.
        QCOMPARE(QImage(dir.filePath("figure.PNG")).convertToFormat(QImage::Format_RGB32),
                 figures.value("").convertToFormat(QImage::Format_RGB32));
    }

    // A link of the file's text as the page's memo holds it (a Shift_JIS
    // file with CR LF, a table) and the view the options give, with its
    // code read back by zbarimg as the link; a code too fine for the back
    // row is still written, with a warning.
    void shareLinks()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("gradebook.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x91\x67,\x90\x94\x8a\x77\r\nA,52\r\nA,61\r\nA,70\r\nA,48\r\nB,66\r\nB,75\r\nB,59\r\nB,81\r\n");
        file.close(); // 組,数学 in Shift_JIS
        // Sets each part of the view to something that can be recognised in the decoded link:
        // method 3, a horizontal figure, whiskers to the extremes, labels, and the worked example
        // of column 2.
        const TRun run = Cli({"link", "--base=https://a.example/qp/", "--method=3", "--horizontal", "--minmax-whiskers",
                              "--labels", "--worked-example=2", "--qr=" + dir.filePath("code.png"), file.fileName()});
        QCOMPARE(run.Status, 0);
        QVERIFY(run.Err.isEmpty());
        QVERIFY(run.Out.startsWith("https://a.example/qp/#1.") && run.Out.endsWith("\n"));
        const std::string link = run.Out.trimmed().toStdString();
        // Reads the part after the # with the library's own reader, so the link is tested by its
        // meaning and not against a fixed string.
        const TShared shared = ReadShareFragment(link.substr(link.find('#') + 1));
        // The text comes back as UTF-8 with plain line feeds, although the file was Shift_JIS with
        // CR LF.
        QCOMPARE(shared.Text, std::string("組,数学\nA,52\nA,61\nA,70\nA,48\nB,66\nB,75\nB,59\nB,81\n"));
        // The first field holds letters and is taken as the group, the second as its values; both
        // groups are chosen, in the order in which they appear.
        QVERIFY(shared.Roles == (std::vector<TFieldRole>{TFieldRole::Group, TFieldRole::Value}));
        QVERIFY(shared.Groups == (std::vector<std::size_t>{0, 1}));
        QVERIFY(shared.Method == 3 && shared.Horizontal && !shared.FenceWhiskers && shared.Captions);
        // The column of the worked example comes from its option, and its method follows --method.
        QVERIFY(shared.Screen == TSharedScreen::WorkedExample && shared.WorkedCol == 2 && shared.WorkedMethod == 3);
        // QSKIP returns from the test at this point, so the part below, the large code included,
        // runs only where zbarimg is installed.
        if (QStandardPaths::findExecutable("zbarimg").isEmpty())
            QSKIP("zbarimg (zbar-tools) reads the code");
        const TRun zbar = Shell("zbarimg -q --raw code.png 2>/dev/null", dir.path());
        QCOMPARE(zbar.Out.trimmed(), run.Out.trimmed());

        // The built-in data set: 58 values of four digits in each column.
        const TRun large =
            Cli({"link", "--base=https://a.example/qp/", "--qr=" + dir.filePath("large.svg"), BUILTIN_SAMPLES});
        QCOMPARE(large.Status, 0);
        // The link for so much data needs a fine code. That is a warning with status 0, and the
        // file is written all the same.
        QVERIFY2(large.Err.startsWith("quartaplot-cli: warning: the QR code is of version "), large.Err.constData());
        QVERIFY(Contents(dir.filePath("large.svg")).startsWith("<svg "));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed; QImage works without one. The
// .moc file is included afterwards because the class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
