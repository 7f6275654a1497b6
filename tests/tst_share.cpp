// The share link and its QR code: what a link holds comes back whole from
// it, a link that is not whole changes nothing, and the code reads back as
// the link.

#include "core/samples/SampleText.h"
#include "document/ShareLink.h"
#include "figure/framework/QrCode.h"

#include <QtTest>

#include <memory>

using namespace Core;

namespace
{

// A fragment of Content as a link of the format's version Version holds
// it, made by Qt's zlib and base64url: another maker than the program's.
std::string FragmentOf(const QByteArray& Content, int Version = 1)
{
    const QByteArray stream = qCompress(Content, 9).mid(4); // without Qt's length
    return std::to_string(Version) + "." +
           stream.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
}

std::string FragmentOfLink(const std::string& Link) { return Link.substr(Link.find('#') + 1); }

// A class's data: Rows values of two digits in each of Columns columns.
std::string ClassData(int Rows, int Columns)
{
    std::string text;
    unsigned seed = 7;
    for (int row = 0; row < Rows; ++row)
        for (int col = 0; col < Columns; ++col)
        {
            seed = seed * 1103515245 + 12345;
            text += std::to_string(30 + seed / 65536 % 70) + (col + 1 < Columns ? "," : "\n");
        }
    return text;
}

const char* const Gradebook =
    "組,番号,数学,英語\n"
    "1組,1,62,70\n1組,2,75,81\n1組,3,58,64\n1組,4,90,88\n1組,5,71,69\n"
    "2組,1,66,72\n2組,2,80,79\n2組,3,49,55\n2組,4,85,90\n2組,5,77,73\n2組,6,63,60\n"
    "3組,1,70,68\n3組,2,52,58\n3組,3,88,91\n3組,4,61,66\n3組,5,74,70\n";

// The QR code read back by zbarimg from a file of it, SVG through
// rsvg-convert; empty where it reads none.
QString Decoded(const std::string& Bytes, const char* Extension)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QString("code.") + Extension));
    if (!file.open(QIODevice::WriteOnly) || file.write(Bytes.data(), qint64(Bytes.size())) != qint64(Bytes.size()))
        return {};
    file.close();
    QString png = file.fileName();
    if (QString(Extension) == "svg")
    {
        png = dir.filePath("code.png");
        if (QProcess::execute("rsvg-convert", {file.fileName(), "-o", png}) != 0)
            return {};
    }
    QProcess zbar;
    zbar.start("zbarimg", {"-q", "--raw", png});
    zbar.waitForFinished();
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

} // namespace

class TestShare : public QObject
{
    Q_OBJECT

private slots:
    // Every part of a link's content, each away from its start value, comes
    // back as it went, from a link that Qt's zlib and base64url read too.
    void roundTrips_data()
    {
        QTest::addColumn<QString>("part");
        for (const char* part : {"start", "method", "start column", "skip missing", "horizontal", "extremes",
                                 "captions", "comparison", "worked example", "table", "Japanese text and a CR"})
            QTest::newRow(part) << QString(part);
    }
    void roundTrips()
    {
        QFETCH(QString, part);
        TShared shared{.Text = "12,13\n14,15\n"};
        if (part == "method")
            shared.Method = 3;
        else if (part == "start column")
            shared.StartCol = 4;
        else if (part == "skip missing")
            shared.SkipMissing = true;
        else if (part == "horizontal")
            shared.Horizontal = true;
        else if (part == "extremes")
            shared.FenceWhiskers = false;
        else if (part == "captions")
            shared.Captions = true;
        else if (part == "comparison")
            shared.Screen = TSharedScreen::Comparison;
        else if (part == "worked example")
            shared = {.Text = shared.Text, .Screen = TSharedScreen::WorkedExample, .WorkedCol = 2, .WorkedMethod = 1};
        else if (part == "table")
            shared = {.Text = Gradebook,
                      .Roles = {TFieldRole::Group, TFieldRole::Unused, TFieldRole::Unused, TFieldRole::Value},
                      .Groups = {2, 0}};
        else if (part == "Japanese text and a CR")
            shared.Text = "身長,体重\r\n１５０．５,45\n";
        const std::string link = ShareLink("https://school.example.jp/qp/", shared);
        QVERIFY(link.starts_with("https://school.example.jp/qp/#1."));
        QCOMPARE(link.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_", 32),
                 std::string::npos);
        QVERIFY(ReadShareFragment(FragmentOfLink(link)) == shared);
        // The stream is zlib's, the text base64url's, as another reader has them.
        const QByteArray stream = QByteArray::fromBase64(QByteArray::fromStdString(FragmentOfLink(link).substr(2)),
                                                         QByteArray::Base64UrlEncoding);
        const QByteArray content =
            qUncompress(QByteArray("\0\0\0\0", 4) + stream); // Qt's length unknown: 0 lets it grow
        QVERIFY(content.endsWith(QByteArray::fromStdString("\n" + shared.Text)));
        QVERIFY(ReadShareFragment(FragmentOf(content)) == shared);
    }

    // A link that is not whole, not this program's, of a later version or
    // too large says so; a view's value out of range is damage too.
    void faultyLinks_data()
    {
        QTest::addColumn<QByteArray>("fragment");
        QTest::addColumn<int>("fault");
        const int damaged = int(TShareFault::Damaged), newer = int(TShareFault::Newer),
                  tooLarge = int(TShareFault::TooLarge), contentTooLarge = int(TShareFault::ContentTooLarge);
        const std::string link = FragmentOfLink(ShareLink("http://a/", {.Text = ClassData(40, 3)}));
        const auto row = [](const char* Name, const std::string& Fragment, int Fault) {
            QTest::newRow(Name) << QByteArray::fromStdString(Fragment) << Fault;
        };
        std::string changed = link;
        changed[changed.size() / 2] = changed[changed.size() / 2] == 'A' ? 'B' : 'A';
        row("cut short", link.substr(0, link.size() - 5), damaged);
        row("one character changed", changed, damaged);
        // The stream whole but for its checksum (Adler-32, its last four
        // bytes): the last character's high bits are the checksum's.
        std::string checksum = link;
        const std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
        checksum.back() = alphabet[alphabet.find(checksum.back()) ^ 32];
        row("the checksum's last character changed", checksum, damaged);
        QByteArray stream = qCompress(QByteArray::fromStdString("m=6&s=1&k=0&h=0&f=1&c=0&o=-\n" + ClassData(40, 3)), 9);
        stream[stream.size() - 1] = char(stream[stream.size() - 1] ^ 1);
        row("a wrong checksum",
            "1." + stream.mid(4).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString(),
            damaged);
        row("a character beyond base64url", link + "=", damaged);
        row("more after the stream", FragmentOfLink(link) + "AAAA", damaged);
        row("another page's fragment", "top", damaged);
        row("no version", link.substr(1), damaged);
        row("version 0", "0" + link.substr(1), damaged);
        row("no view line", FragmentOf("12,13"), damaged);
        row("an unknown key", FragmentOf("m=6&s=1&k=0&h=0&f=1&c=0&o=-&z=1\n12"), damaged);
        row("a key missing", FragmentOf("m=6&s=1&k=0&h=0&f=1&o=-\n12"), damaged);
        row("a key twice", FragmentOf("m=6&m=6&s=1&k=0&h=0&f=1&c=0&o=-\n12"), damaged);
        row("method 7", FragmentOf("m=7&s=1&k=0&h=0&f=1&c=0&o=-\n12"), damaged);
        row("column 5", FragmentOf("m=6&s=5&k=0&h=0&f=1&c=0&o=-\n12"), damaged);
        row("worked example of column 0", FragmentOf("m=6&s=1&k=0&h=0&f=1&c=0&o=w06\n12"), damaged);
        row("a role unknown", FragmentOf("m=6&s=1&k=0&h=0&f=1&c=0&o=-&r=vx&g=\n12"), damaged);
        row("version 2", FragmentOf("m=6&s=1&k=0&h=0&f=1&c=0&o=-\n12", 2), newer);
        row("version 10, whatever follows", "10.$$$", newer);
        row("longer than a link may be", "1." + std::string(MaxLinkLength, 'A'), tooLarge);
        row("more than a memo holds", FragmentOf(QByteArray(3 << 20, '1')), contentTooLarge);
    }
    void faultyLinks()
    {
        QFETCH(QByteArray, fragment);
        QFETCH(int, fault);
        try
        {
            ReadShareFragment(fragment.toStdString());
            QFAIL("read");
        }
        catch (const TShareError& error)
        {
            QCOMPARE(int(error.Fault), fault);
        }
    }

    // Each limit says which it is: the link's characters, or its data.
    void sizeMessages()
    {
        const auto said = [](TShareFault Fault) {
            return QString::fromStdString(TShareError(Fault).Text(TLanguage::Japanese));
        };
        QCOMPARE(said(TShareFault::TooLarge), "共有リンクが長すぎます: 開けるのは 65536 文字までです");
        QCOMPARE(said(TShareFault::ContentTooLarge),
                 "共有リンクのデータが多すぎます: リンクのデータは 1.5 MiB までです");
        try
        {
            ShareLink("http://a/", {.Text = std::string(2 << 20, '1')});
            QFAIL("made");
        }
        catch (const TShareError& error)
        {
            QCOMPARE(error.Fault, TShareFault::ContentTooLarge);
        }
    }

    // Opened, a link gives the document it was made of: the gradebook's
    // classes in the order ticked, the view, the worked example; whether a
    // document shows what its link opens.
    void opensAsItWasMade()
    {
        const auto made = std::make_unique<TDocument>();
        TTable table;
        TNullGrid grid;
        const std::vector<std::string> lines = SplitLines(Gradebook);
        table.Read(lines);
        QCOMPARE(table.OfferedGroups(), (std::vector<std::string>{"1組", "2組", "3組"}));
        ChooseRole(table.Choice, table.Fields, 3, TFieldRole::Value); // 英語, in place of 数学
        TickGroup(table.Choice, "1組", false);
        TickGroup(table.Choice, "1組", true); // now after 2組 and 3組
        made->SetMethod(2);
        made->Turn();
        made->ImportEntry(lines, table, 1, false, grid);
        made->ChooseWorkedExample(2, 5);
        const TShared shared = SharedOf(*made, Gradebook, table, 1, false, TSharedScreen::WorkedExample);
        QVERIFY(ShowsShared(*made, shared));

        const auto opened = std::make_unique<TDocument>();
        opened->Import(SplitLines("1\n2\n3\n4\n5\n"), {.StartCol = 4}, grid); // gone when the link opens
        TTable openedTable;
        OpenShared(ReadShareFragment(FragmentOfLink(ShareLink("http://a/", shared))), *opened, openedTable, grid);
        QCOMPARE(openedTable.Choice.Groups, (std::vector<std::string>{"2組", "3組", "1組"}));
        QCOMPARE(opened->Names()[3], std::optional<std::string>("1組"));
        QCOMPARE(opened->Columns()[1].Total, 6);
        QCOMPARE(opened->Columns()[3].Total, 5);
        QCOMPARE(int(opened->Columns()[4].ValidRows), 0);
        QVERIFY(opened->Horizontal() && opened->FenceWhiskers() && !opened->Captions());
        QCOMPARE(int(opened->Method()), 2);
        QCOMPARE(opened->WorkedCol(), 2);
        QCOMPARE(int(opened->WorkedMethod()), 5);
        QVERIFY(ShowsShared(*opened, shared));

        // The memo edited since its import: the link shows another figure;
        // a field not read may change.
        TShared edited = shared;
        edited.Text.replace(edited.Text.find("62,70"), 5, "62,07"); // 英語, the field read
        QVERIFY(!ShowsShared(*made, edited));
        edited.Text = shared.Text;
        edited.Text.replace(edited.Text.find("62,70"), 5, "26,70");
        QVERIFY(ShowsShared(*made, edited));
        // Text that cannot be imported makes no link.
        edited = {};
        for (int row = 0; row <= MaxRows; ++row)
            edited.Text += std::to_string(row) + "\n";
        QVERIFY_THROWS_EXCEPTION(TRowLimitError, ShowsShared(*made, edited));
    }

    // A choice that does not fit the link's text is damage, found before
    // the document changes.
    void aChoiceThatDoesNotFitChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("view");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("roles for text that is no table") << QByteArray("&r=vv&g=") << QByteArray("1,2\n3,4\n");
        QTest::newRow("no roles for a table") << QByteArray() << QByteArray(Gradebook);
        QTest::newRow("a role too few") << QByteArray("&r=guv&g=0") << QByteArray(Gradebook);
        QTest::newRow("a group not offered") << QByteArray("&r=guvu&g=4") << QByteArray(Gradebook);
        QTest::newRow("a group twice") << QByteArray("&r=guvu&g=1.1") << QByteArray(Gradebook);
    }
    void aChoiceThatDoesNotFitChangesNothing()
    {
        QFETCH(QByteArray, view);
        QFETCH(QByteArray, text);
        const TShared shared = ReadShareFragment(FragmentOf("m=3&s=1&k=0&h=1&f=1&c=0&o=-" + view + "\n" + text));
        const auto document = std::make_unique<TDocument>();
        TNullGrid grid;
        TTable table;
        document->Import(SplitLines("1\n2\n3\n4\n"), {}, grid);
        QVERIFY_THROWS_EXCEPTION(TShareError, OpenShared(shared, *document, table, grid));
        QCOMPARE(document->Columns()[1].Total, 4);
        QCOMPARE(int(document->Method()), int(StartMethod));
        QVERIFY(!document->Horizontal());
        QVERIFY(table.Fields.empty());
    }

    // A class's data (40 values of two digits in each of 3 columns) makes a
    // link of about 300 characters and a code of version 15 at most; the
    // largest data the columns hold, 4 × 255 values of 17 digits, a link
    // that opens; a memo of random text beyond a link, an error.
    void limits()
    {
        const std::string base = "https://school.example.jp/quartaplot/";
        const std::string classLink = ShareLink(base, {.Text = ClassData(40, 3)});
        QVERIFY2(classLink.size() <= 600, std::to_string(classLink.size()).c_str());
        const std::optional<TQrCode> code = QrCodeOf(classLink);
        QVERIFY(code && code->Version <= MaxFarVersion);

        std::string largest;
        unsigned seed = 1;
        for (int row = 0; row < MaxRows; ++row)
            for (int col = 0; col < ColumnCount; ++col)
            {
                seed = seed * 1103515245 + 12345;
                largest += "0." + std::to_string(10000000 + seed % 90000000) +
                           std::to_string(100000000 + seed % 900000000) + (col + 1 < ColumnCount ? "," : "\n");
            }
        const TShared shared{.Text = largest, .Screen = TSharedScreen::Comparison};
        const std::string link = ShareLink(base, shared);
        QVERIFY(link.size() <= MaxLinkLength);
        const auto document = std::make_unique<TDocument>();
        TTable table;
        TNullGrid grid;
        OpenShared(ReadShareFragment(FragmentOfLink(link)), *document, table, grid);
        for (int col = 1; col <= ColumnCount; ++col)
            QCOMPARE(document->Columns()[col].Total, MaxRows);

        std::string noise(MaxLinkLength, ' ');
        for (char& c : noise)
            c = char('!' + (seed = seed * 1103515245 + 12345) / 65536 % 90);
        try
        {
            ShareLink(base, {.Text = noise});
            QFAIL("made");
        }
        catch (const TShareError& error)
        {
            QCOMPARE(error.Fault, TShareFault::DataTooLarge);
        }
        QVERIFY_THROWS_EXCEPTION(TShareError, ShareLink("http://a/#top", {}));
    }

    // The code, saved as PNG and as SVG, reads back as the link; the
    // level is the highest that keeps the smallest size of level M; a
    // link no code holds has none.
    void codeReadsBackAsTheLink()
    {
        if (QStandardPaths::findExecutable("zbarimg").isEmpty() ||
            QStandardPaths::findExecutable("rsvg-convert").isEmpty())
            QSKIP("zbarimg (zbar-tools) and rsvg-convert (librsvg2-bin) read the codes");
        const std::string shortLink = "http://a/#1.eJwzNNQx",
                          classLink = ShareLink("https://x.jp/", {.Text = ClassData(40, 3)});
        for (const std::string& link : {shortLink, classLink})
        {
            const std::optional<TQrCode> code = QrCodeOf(link);
            QVERIFY(code);
            QCOMPARE(Decoded(QrPng(*code), "png"), QString::fromStdString(link));
            QCOMPARE(Decoded(QrSvg(*code), "svg"), QString::fromStdString(link));
        }
        // 20 bytes: version 2 at M (26) and at Q (20), not at H (14); the
        // class's link has no room for more than M at its version.
        QCOMPARE(QrCodeOf(shortLink)->Version, 2);
        QCOMPARE(QrCodeOf(shortLink)->Level, 'Q');
        QCOMPARE(QrCodeOf(classLink)->Level, 'M');
        QVERIFY(!QrCodeOf(std::string(2400, 'a')));
    }
};

QTEST_GUILESS_MAIN(TestShare)
#include "tst_share.moc"
