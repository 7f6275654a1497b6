// The document driven directly, as the window, the page, quartaplot-cli and
// the fuzz harness drive it: the rules they share.

#include "MessageOf.h"
#include "core/samples/SampleText.h"
#include "core/stats/Summary.h"
#include "document/Document.h"
#include "figure/render/Figure.h"
#include "reports/FigureText.h"
#include "reports/ImportNoticeText.h"
#include "reports/TableChoiceText.h"
#include "reports/WorkedExampleText.h"

#include <QtTest>

#include <memory>

using namespace Core;

namespace
{

std::vector<std::string> Lines(const char* Text) { return SplitLines(Text); }

// The texts drawn on Plot, in drawing order.
QStringList Texts(TMyImage2& Plot)
{
    QStringList drawn;
    for (const TDrawOp& op : Plot.Canvas().Recording())
        if (op.Kind == TDrawOp::TKind::Text)
            drawn << QString::fromStdString(op.Text);
    return drawn;
}

} // namespace

class TestDocument : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDocument> Document;
    std::unique_ptr<TMyImage> Plot;
    TNullGrid Grid;

private slots:
    void init()
    {
        Document = std::make_unique<TDocument>();
        Plot = std::make_unique<TMyImage>(FigureWidth, FigureHeight);
    }

    // Every face starts alike: method 6, whiskers to the fences, vertical,
    // no captions, nothing imported.
    void startState()
    {
        const TDocument& d = *Document;
        QCOMPARE(int(d.Method()), int(StartMethod));
        QVERIFY(d.FenceWhiskers() && !d.Horizontal() && !d.Captions());
        QCOMPARE(d.LastImport().Last, 0);
        QCOMPARE(d.WorkedMethod(), StartMethod);
        QVERIFY(!d.HasBox(0) && !d.HasBox(1) && !d.HasBox(ColumnCount + 1));
    }

    // An import summarises by the method in use and names its span's
    // columns; one that stops says nothing of itself, but its columns hold
    // (summarised) the rows read before the error, named as it named them.
    void importsAndAStoppedImport()
    {
        TDocument& d = *Document;
        d.SetMethod(1);
        d.Import(Lines("a,b\n1,10\n2,20\n3,30\n4,40\n5,50\n"), {.StartCol = 1}, Grid);
        QCOMPARE(d.Names()[1], std::optional<std::string>("a"));
        QCOMPARE(d.LastImport().Last, 2);
        TSampleColumn expected = d.Columns()[2];
        CalcSummary(expected, 1);
        QCOMPARE(d.Columns()[2].Summary[spQ1].Value, expected.Summary[spQ1].Value);
        QVERIFY(d.HasBox(1) && d.HasBox(2) && !d.HasBox(3));

        QCOMPARE(MessageOf([&] { d.Import(Lines("7\n8\n9\n10\n1.2.3\n"), {.StartCol = 2}, Grid); }),
                 QStringLiteral("'1.2.3' は浮動小数点数ではありません\n5 行目の 1 番目の欄"));
        QCOMPARE(d.Names()[1], std::optional<std::string>("a")); // not read into
        QVERIFY(!d.Names()[2]);                                  // as it holds: the new rows, no name
        QCOMPARE(d.LastImport().Last, 0);                        // no notice
        const TSampleColumn& stopped = d.Columns()[2];
        QCOMPARE(int(stopped.ValidRows), 4);
        QCOMPARE(stopped.Total, 4); // summarised as it holds
        QCOMPARE(stopped.Summary[spMax].Value, 10.0);
        d.Draw(*Plot); // draws what the columns hold

        // Stopped before reading: nothing changes.
        QCOMPARE(MessageOf([&] { d.Import(Lines("x,y,z,u,v\n1,2,3,4,5\n"), {.StartCol = 1}, Grid); }),
                 QStringLiteral("範囲チェックエラー\n1 行目に 5 個の欄: 読めるのは 4 列までです\n"
                                "表の先頭に見出しの行 (欄の名前) があれば、読む欄を選べます"));
        QCOMPARE(d.Names()[1], std::optional<std::string>("a"));
        QCOMPARE(int(d.Columns()[2].ValidRows), 4);

        d.Clear(Grid);
        QVERIFY(!d.HasBox(1) && !d.Names()[1] && d.LastImport().Last == 0);
    }

    // A table's fields as chosen: a column per group, named by it, or the
    // value fields named by the header; a choice with a fault reads nothing.
    void importingATable()
    {
        TDocument& d = *Document;
        const std::vector<std::string> gradebook =
            Lines("組,番号,氏名,国語,数学\n1組,1,青木,70,65\n1組,2,上田,欠,90\n2組,1,井上,55,80\n2組,2,江藤,60,70\n");
        const std::vector<TTableField> fields = TableFields(gradebook);
        TTableChoice choice = PresetChoice(fields);
        choice.SkipMissing = true;
        d.ImportTable(gradebook, choice, Grid);
        QCOMPARE(d.Names()[1], std::optional<std::string>("1組"));
        QCOMPARE(d.Names()[2], std::optional<std::string>("2組"));
        QCOMPARE(d.Columns()[1].Total, 1); // 上田 absent
        QCOMPARE(d.Columns()[2].Total, 2);

        ChooseRole(choice, fields, 0, TFieldRole::Unused);
        ChooseRole(choice, fields, 4, TFieldRole::Value);
        d.ImportTable(gradebook, choice, Grid);
        QCOMPARE(d.Names()[2], std::optional<std::string>("数学"));
        QCOMPARE(d.Columns()[2].Total, 4);

        ChooseRole(choice, fields, 3, TFieldRole::Unused);
        ChooseRole(choice, fields, 4, TFieldRole::Unused);
        QCOMPARE(MessageOf([&] { d.ImportTable(gradebook, choice, Grid); }), QStringLiteral("範囲チェックエラー"));
        QCOMPARE(d.Columns()[2].Total, 4);
    }

    // The notice under the grid says what the import made of the text: a
    // column of text is no column of numbers, a column ends at text with
    // nothing left out, and the columns beside it still hold earlier data.
    void theNoticeSaysWhatHappened_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("startCol");
        QTest::addColumn<QString>("japanese");
        QTest::addColumn<QString>("english");
        QTest::newRow("text") << "氏名,点\n青木,5\n"
                              << 1
                              << "1列目「氏名」は文字の欄で、数値ではありません。\n3列目と4列目は前のデータのままです。"
                              << "Column 1 (氏名) is text, not numbers.\nColumns 3 and 4 still hold earlier data.";
        QTest::newRow("text at the end")
            << "1\n2\nx\n"
            << 2 << "2列目は 3 行目の「x」で終わりました。\n1列目、3列目と4列目は前のデータのままです。"
            << "Column 2 ended at \"x\" on line 3.\nColumns 1, 3 and 4 still hold earlier data.";
        QTest::newRow("one column kept") << "1,2,3\n4,5,6\n"
                                         << 1 << "4列目は前のデータのままです。"
                                         << "Column 4 still holds earlier data.";
        QTest::newRow("all four read") << "1,2,3,4\n"
                                       << 1 << ""
                                       << "";
    }
    void theNoticeSaysWhatHappened()
    {
        QFETCH(QString, text);
        QFETCH(int, startCol);
        QFETCH(QString, japanese);
        QFETCH(QString, english);
        TDocument& d = *Document;
        d.Import(Lines("1,2,3,4\n5,6,7,8\n"), {.StartCol = 1}, Grid);
        d.Import(Lines(text.toUtf8().constData()), {.StartCol = startCol}, Grid);
        QCOMPARE(QString::fromStdString(ImportNoticeText(d.LastImport(), d.Columns(), TLanguage::Japanese)), japanese);
        QCOMPARE(QString::fromStdString(ImportNoticeText(d.LastImport(), d.Columns(), TLanguage::English)), english);
    }

    // What the import will make of a choice, or what it lacks, in both
    // languages; a field without a name by its number.
    void whatAChoiceWillMake()
    {
        const std::vector<TTableField> fields =
            TableFields(Lines(",組,国語,数学\n1,1組,70,65\n2,1組,50,90\n3,2組,55,80\n4,2組,60,70\n"));
        TTableChoice choice = PresetChoice(fields);
        QStringList seen;
        const auto see = [&] {
            for (TLanguage language : {TLanguage::Japanese, TLanguage::English})
                seen << QString::fromStdString(TableChoiceText(fields, choice, language));
        };
        see();
        ChooseRole(choice, fields, 1, TFieldRole::Unused);
        see();
        ChooseRole(choice, fields, 0, TFieldRole::Value);
        ChooseRole(choice, fields, 3, TFieldRole::Value);
        see();
        ChooseRole(choice, fields, 1, TFieldRole::Group);
        TickGroup(choice, "1組", false);
        see();
        ChooseRole(choice, fields, 0, TFieldRole::Unused);
        choice.Groups.clear();
        see();
        QCOMPARE(seen,
                 (QStringList{"「組」ごとに「国語」の箱を 2 つ描きます: 1組、2組",
                              "Boxes of 国語, one for each 組 (2): 1組, 2組", "国語 を 1 列目に取り込みます。",
                              "国語 into column 1.", "1 番目の欄、国語、数学 を 1～3 列目に取り込みます。",
                              "field 1, 国語, 数学 into columns 1 to 3.",
                              "「組」ごとに「1 番目の欄」の箱を 1 つ描きます: 2組\nほかのグループ (1組) は読みません。",
                              "Boxes of field 1, one for each 組 (1): 2組\nOther groups not read: 1組.",
                              "値の欄を選んでください。", "Choose a field of values."}));
    }

    // The figure in words holds the numbers the figure writes: the mean,
    // the whisker ends, the quartiles, the outliers with how often each is
    // there; with the whiskers to the extremes, the smallest and largest
    // values, and no outliers.
    void theFigureInWords()
    {
        TDocument& d = *Document;
        d.Import(Lines("点\n1\n2\n3\n4\n5\n6\n7\n8\n100\n100\n"), {.StartCol = 1}, Grid);
        for (const bool fences : {true, false})
        {
            if (!fences)
                d.ToggleWhiskers();
            d.Draw(*Plot);
            const QStringList written = Texts(*Plot);
            const TFigureText text =
                FigureText(d.Columns(), d.Names(), d.Method(), d.FenceWhiskers(), TLanguage::Japanese);
            QCOMPARE(text.Caption, "方式6 の箱ひげ図: 箱 1 個");
            QCOMPARE(text.Headings.size(), std::size_t(9));
            QCOMPARE(text.Rows.size(), std::size_t(1));
            const std::vector<std::string>& row = text.Rows[0];
            QCOMPARE(row[0], "1列目「点」");
            QCOMPARE(row[1], "10");
            for (std::size_t field = 2; field <= 7; ++field)
                QVERIFY2(written.contains(QString::fromStdString(row[field])), row[field].c_str());
            QCOMPARE(row[3], fences ? row[3] : "1.00");
            QCOMPARE(row[8], fences ? "100.00 (2 個)" : "なし");
            QCOMPARE(text.Announcement, "方式6 の箱ひげ図: 箱 1 個: 1列目「点」 中央値 " + row[5] + "、第1四分位 " +
                                            row[4] + "、第3四分位 " + row[6]);
        }
        const TFigureText english = FigureText(d.Columns(), d.Names(), 3, true, TLanguage::English);
        QCOMPARE(english.Caption, "Box plots by method 3: 1 boxes");
        QCOMPARE(english.Rows[0][0], "Column 1 (点)");
        QCOMPARE(english.Rows[0][8], "100.00 (2 times)");
    }

    // The comparison and the worked example call a column by its name too.
    void theScreensNameTheColumns()
    {
        TDocument& d = *Document;
        d.ImportGroups(Lines("点,組\n1,A\n2,A\n3,A\n4,A\n5,B\n"), {.ValueField = 0, .GroupField = 1}, Grid);
        QStringList headings;
        for (TLanguage language : {TLanguage::Japanese, TLanguage::English})
            for (const TComparisonLine& line : d.Comparison(language))
                if (line.Text.find("列目") != std::string::npos || line.Text.starts_with("  Column"))
                    headings << QString::fromStdString(line.Text);
        const QStringList expected{"  1列目「A」　N = 4　", "  2列目「B」　箱なし",   "  3列目　データなし",
                                   "  4列目　データなし",   "  Column 1 (A)   N = 4", "  Column 2 (B)   no box",
                                   "  Column 3   no data",  "  Column 4   no data"};
        QCOMPARE(headings.size(), expected.size());
        for (int at = 0; at < expected.size(); ++at)
            QVERIFY2(headings[at].startsWith(expected[at]), qPrintable(headings[at]));
        d.ChooseWorkedExample(1, 2);
        QCOMPARE(WorkedExampleLines(d.WorkedExample(), d.Names()[1], TLanguage::Japanese).front(),
                 "  計算の手順　1列目「A」　方式2");
        QCOMPARE(WorkedExampleLines(d.WorkedExample(), d.Names()[1], TLanguage::English).front(),
                 "  Worked example: column 1 (A), method 2");
    }

    // A change of method turns the chosen worked example to it; the handout
    // figure is drawn by the example's method, captioned and marked, the
    // figure by the document's, captioned only when asked.
    void methodsWorkedExampleAndFigures()
    {
        TDocument& d = *Document;
        d.Import(Lines("x,y\n1,5\n2,6\n3,7\n4,8\n9,9\n"), {.StartCol = 1}, Grid);
        d.ChooseWorkedExample(2, 3);
        QCOMPARE(d.WorkedExample().Method, std::uint8_t(3));
        QCOMPARE(d.WorkedExample().Col, 2);

        d.Draw(*Plot);
        QVERIFY(Texts(*Plot).filter(QStringLiteral("方式")).isEmpty());
        d.SetCaptions(true);
        d.Draw(*Plot);
        QVERIFY(Texts(*Plot).contains(QStringLiteral("方式6")) && Texts(*Plot).contains(QStringLiteral("y")));

        d.DrawHandoutFigure(*Plot);
        QVERIFY(Texts(*Plot).contains(QStringLiteral("方式3")) && Texts(*Plot).contains(QStringLiteral("▲ y")));

        d.SetMethod(2);
        QCOMPARE(d.WorkedExample().Method, std::uint8_t(2));
        d.Draw(*Plot);
        QVERIFY(Texts(*Plot).contains(QStringLiteral("方式2")));

        d.Turn();
        d.ToggleWhiskers();
        QVERIFY(d.Horizontal() && !d.FenceWhiskers());
        // The comparison marks the method in use.
        int current = 0;
        for (const TComparisonLine& line : d.Comparison(TLanguage::English))
            if (line.Current)
            {
                QCOMPARE(line.Method, 2);
                ++current;
            }
        QCOMPARE(current, 2); // one row in each column's block
    }
};

QTEST_APPLESS_MAIN(TestDocument)
#include "tst_document.moc"
