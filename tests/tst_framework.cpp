// The run-time errors, checked arithmetic, number text and the Shift_JIS
// converter that the rest of the program builds on.

#include "core/errors/Errors.h"
#include "core/files/SaveFile.h"
#include "core/numbers/Arith.h"
#include "core/numbers/Decimal.h"
#include "core/numbers/NumberText.h"
#include "core/text/Language.h"
#include "core/text/TextCodec.h"

#include "MessageOf.h"

#include <QtTest>

#include <iconv.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <system_error>

using namespace Core;

namespace
{

// A named constant because the literal -2147483648 is a minus sign applied to 2147483648, which
// does not fit an int; its type would be wider than the int that the data columns and QCOMPARE
// expect.
constexpr int IntMin = std::numeric_limits<int>::min();

// A user other than root, for links and folders that belong to somebody else. Only
// savingThroughALink uses it, and that test is skipped unless it runs as root, since giving files
// away needs that.
constexpr uid_t Nobody = 65534;

// What a file is besides its bytes.
struct TIdentity
{
    uid_t Owner;
    gid_t Group;
    // Permission, set-user-ID, set-group-ID and sticky bits only; IdentityOf masks the file type
    // off.
    mode_t Mode;
    // The number of hard links: 2 for a file of two names. A save that put a new file at one of
    // the names would bring it down to 1.
    nlink_t Links;
    // Keyed by name, so two files compare equal whatever order the kernel lists their attributes
    // in.
    std::map<QByteArray, QByteArray> Attributes; // its ACLs among them

    // Compares member by member, the attributes by name and value; QCOMPARE uses it to set a
    // file's state before a save against that after it.
    bool operator==(const TIdentity&) const = default;
};

// Reads the state through stat and the extended attribute calls that follow links, so for a link
// the result describes its target. aSaveKeepsWhatTheFileIs takes it before and after a save.
TIdentity IdentityOf(const QString& FileName)
{
    const QByteArray name = QFile::encodeName(FileName);
    struct stat file = {};
    stat(name, &file);
    TIdentity identity{file.st_uid, file.st_gid, file.st_mode & 07777, file.st_nlink, {}};
    QByteArray list(4096, '\0');
    // The array starts at 4096 bytes for the kernel to fill and is then cut to the length
    // returned. A failure returns -1, which max turns into an empty list.
    list.resize(std::max<ssize_t>(listxattr(name, list.data(), list.size()), 0));
    // Each name in the list ends in a NUL, so the split yields an empty piece after the last one;
    // the check for empty skips it.
    for (const QByteArray& attribute : list.split('\0'))
        if (!attribute.isEmpty())
        {
            QByteArray value(4096, '\0');
            // Cut to length as the list was: the value may hold NUL bytes, so its size must come
            // from the return value and not from a terminator. A failed read is recorded as an
            // empty value.
            value.resize(std::max<ssize_t>(getxattr(name, attribute, value.data(), value.size()), 0));
            identity.Attributes[attribute] = value;
        }
    return identity;
}

// QCOMPARE finds this overload by the argument's type and prints both sides with it when they
// differ. Qt Test frees the result with delete[], hence qstrdup.
char* toString(const TIdentity& Identity)
{
    // The mode is in octal and attribute values are in hexadecimal, since they may be binary:
    // "1000:1000 640 links 1 user.note=6b657074" for a file whose note is "kept".
    QByteArray text = QByteArray::number(Identity.Owner) + ":" + QByteArray::number(Identity.Group) + " " +
                      QByteArray::number(Identity.Mode, 8) + " links " + QByteArray::number(Identity.Links);
    for (const auto& [name, value] : Identity.Attributes)
        text += " " + name + "=" + value.toHex();
    return qstrdup(text.constData());
}

// A POSIX ACL as the kernel keeps it in an extended attribute: the user
// 1001 besides the owner, the group and the others, with Mask.
QByteArray AclOf(int Owner, int Group, int Other, int Mask)
{
    QByteArray acl;
    // Appends the low Bytes bytes of Value, least significant first, because the attribute is
    // little-endian on any machine: add(2, 4) gives 02 00 00 00.
    const auto add = [&](quint32 Value, int Bytes) {
        for (int i = 0; i < Bytes; ++i)
            acl += char(Value >> (8 * i));
    };
    add(2, 4); // the version
    // Tag, permissions and ID of the owner, the named user, the owning group, the mask and the
    // others. The kernel wants the entries in this order. Only the named user has an ID; the rest
    // carry ~0u, meaning none. The first element is spelled as a tuple so that the braced ones
    // after it take its type.
    for (const auto& [tag, permissions, id] :
         {std::tuple{1, Owner, ~0u}, {2, Mask, 1001u}, {4, Group, ~0u}, {0x10, Mask, ~0u}, {0x20, Other, ~0u}})
    {
        // Two bytes of tag, two of permissions and four of ID make 8 bytes an entry, so the whole
        // value is 4 + 5 * 8 = 44 bytes.
        add(quint32(tag), 2);
        add(quint32(permissions), 2);
        add(id, 4);
    }
    return acl;
}

// A file that does not open gives a marker text and not an empty array, so a test cannot mistake
// it for a file that is there but empty.
QByteArray Contents(const QString& FileName)
{
    QFile file(FileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The message of a file that cannot be created, with the reason after it.
QString CreateMessage(const QString& FileName, const QString& Reason)
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside the file name would
    // stay as it is and not be replaced by the reason.
    return QStringLiteral("ファイル %1 を作成できません\n%2").arg(FileName, Reason);
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills a table, and the
// slot of the same name without the ending then runs once per row, fetching its columns by name.
// The class has no members, so tests share nothing through it; those that touch the environment
// restore it, and those that write files do so in a temporary folder of their own, apart from the
// write to /dev/null.
class TestFramework : public QObject
{
    Q_OBJECT

private slots:
    // The desktop's language: English only where the messages' locale, or
    // LANGUAGE under a locale that is not C, says so.
    void desktopLanguage_data()
    {
        QTest::addColumn<QStringList>("environment"); // NAME=value
        QTest::addColumn<bool>("english");
        QTest::newRow("nothing set") << QStringList{} << false;
        QTest::newRow("C") << QStringList{"LANG=C.UTF-8"} << false;
        QTest::newRow("POSIX") << QStringList{"LANG=POSIX"} << false;
        // LANGUAGE counts only under a locale other than C, as in gettext, so the preference for
        // English has no effect here.
        QTest::newRow("C with LANGUAGE") << QStringList{"LANG=C", "LANGUAGE=en"} << false;
        QTest::newRow("Japanese") << QStringList{"LANG=ja_JP.UTF-8"} << false;
        QTest::newRow("English") << QStringList{"LANG=en_US.UTF-8"} << true;
        QTest::newRow("German") << QStringList{"LANG=de_DE.UTF-8"} << false;
        // The list is in order of preference: fr is passed over as neither of the program's
        // languages, and en_GB comes before ja. The row above shows that German alone does not
        // lead to English.
        QTest::newRow("German, English preferred") << QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=fr:en_GB:ja"} << true;
        QTest::newRow("English, Japanese preferred") << QStringList{"LANG=en_US.UTF-8", "LANGUAGE=ja"} << false;
        QTest::newRow("LC_ALL over LANG") << QStringList{"LANG=en_US.UTF-8", "LC_ALL=ja_JP.UTF-8"} << false;
        QTest::newRow("LC_MESSAGES over LANG") << QStringList{"LANG=ja_JP.UTF-8", "LC_MESSAGES=en_GB.UTF-8"} << true;
        // An empty variable counts as unset, so LANG decides. Taken as a locale, the empty LC_ALL
        // would hide it.
        QTest::newRow("empty LC_ALL") << QStringList{"LC_ALL=", "LANG=en_AU.UTF-8"} << true;
    }
    void desktopLanguage()
    {
        QFETCH(QStringList, environment);
        QFETCH(bool, english);
        // The variables that the rows set. They are cleared before each row, so the language of
        // the desktop the tests run on cannot change a result.
        static const char* const Names[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
        std::vector<std::pair<const char*, QByteArray>> saved;
        for (const char* name : Names)
        {
            // A variable that is not set comes back as a null array, one set to nothing as an
            // empty array that is not null. The restoring loop below relies on the difference.
            saved.emplace_back(name, qgetenv(name));
            qunsetenv(name);
        }
        // The name is what stands before the first "=", the value all that follows it. "LC_ALL="
        // therefore sets the variable to an empty text.
        for (const QString& setting : environment)
            qputenv(setting.section('=', 0, 0).toLatin1(), setting.section('=', 1).toLatin1());
        // Read while the row's variables are in place and compared only after the old ones are
        // back: a failing QCOMPARE returns from the function at once and would leave the changed
        // environment to the tests that follow.
        const TLanguage language = DesktopLanguage();
        for (const auto& [name, value] : saved)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
        QCOMPARE(language == TLanguage::English, english);
    }

    // The stand-in for to_chars that the WebAssembly build writes numbers
    // with gives to_chars's texts, in all three forms, for two million
    // doubles: any bits, the decimals of data (0 to 6 places, any size),
    // whole numbers, and the doubles at and next to the powers of two,
    // where the values that read back as one are lopsided.
    void printfDoubleTextIsToChars()
    {
        // A fixed seed, so each run tests the same values and a failure can be repeated.
        std::mt19937_64 random(24);
        // True if both functions agree on the text without a second argument and on those with 6
        // and 7.
        const auto check = [](double Value) {
            return PrintfDoubleText(Value) == DoubleText(Value) && PrintfDoubleText(Value, 6) == DoubleText(Value, 6) &&
                   PrintfDoubleText(Value, 7) == DoubleText(Value, 7);
        };
        int checked = 0;
        std::optional<double> failed;
        // Keeps the first value that fails and only counts from then on. The verdict is given
        // once, after the loop, and not through a test macro for each of two million values.
        const auto expect = [&](double Value) {
            ++checked;
            if (!failed && !check(Value))
                failed = Value;
        };
        // Both zeros, the smallest subnormal, the largest double and infinity are hardly ever
        // drawn at random. Infinity is the one value here that is not finite, as the loop below
        // leaves such values out.
        for (const double special : {0.0, -0.0, 1.0, -1.0, 0.1, 1e-7, 1e5, 1e21, 5e-324, 1.7976931348623157e308,
                                     std::numeric_limits<double>::infinity(), 57.625, 129.43})
            expect(special);
        for (int i = 0; i < 500000; ++i)
        {
            double bits;
            const std::uint64_t pattern = random();
            // Copying the bytes is the defined way to read an integer's bits as a double; a
            // pointer cast would break the aliasing rules.
            std::memcpy(&bits, &pattern, sizeof bits);
            // Patterns whose exponent bits are all ones are infinities or NaNs, about one in 2048,
            // and are skipped.
            if (std::isfinite(bits))
                expect(bits);
            // A power of ten from 1 to 1000000, for 0 to 6 decimal places.
            const double scale = std::pow(10.0, double(random() % 7));
            // A whole number from -10000000000 to 10000000000 over the scale: 12907 / 100 gives
            // 129.07. The remainder becomes signed before the subtraction, which would otherwise
            // wrap round below zero.
            expect(double(std::int64_t(random() % 20000000001) - 10000000000) / scale);
            // The random shift of 0 to 63 bits spreads the whole numbers over all sizes; without
            // it nearly all would have 18 to 20 digits.
            expect(double(random() >> (random() % 64)));
            // 2 to a power from -1000 to 999, so its neighbours on both sides are ordinary finite
            // doubles.
            const double power = std::ldexp(1.0, int(random() % 2000) - 1000);
            // The next double below the power or above it; 1e308 is larger than 2^999, so it
            // serves as the upward direction. Below a power of two doubles lie half as far apart
            // as above it, which makes the interval around the power uneven.
            expect(std::nextafter(power, random() % 2 ? 0.0 : 1e308));
            if (i % 4 == 0)
                expect(power);
        }
        // 17 significant digits identify a double exactly, so the value can be tried again from
        // the message.
        QVERIFY2(!failed, qPrintable(QString::number(failed.value_or(0), 'g', 17)));
        // Guards against a loop that tests too little. Each round gives three values, a fourth if
        // the pattern is finite and a fifth every fourth time: about 2125000, less some 250
        // patterns that are not finite.
        QVERIFY(checked > 2000000);
    }

    // One rule for the columns a text takes, in the window's fixed-width
    // font and in a terminal.
    void displayWidth_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("width");
        QTest::newRow("ASCII") << QByteArray("x_15 = 126.10") << 13;
        // Five kanji of two columns and one digit of one column: 5 * 2 + 1 = 11.
        QTest::newRow("kanji and digits") << QByteArray("第1四分位数") << 11;
        QTest::newRow("arrow and circle") << QByteArray("→●") << 4;
        QTest::newRow("full-width space") << QByteArray("\u3000") << 2;
        // Two bytes each in UTF-8 but one column each, so the width follows from the character and
        // not from its length in bytes.
        QTest::newRow("Latin-1 and Greek") << QByteArray("×éπ") << 3;
        // These lie far above U+2000 and are narrow all the same, an exception to the limit that
        // the rows for U+1FFE and U+2000 fix.
        QTest::newRow("half-width katakana") << QByteArray("ｱｲｳ") << 3;
        QTest::newRow("Hangul") << QByteArray("한") << 2;
        QTest::newRow("U+1FFE, the last narrow before U+2000") << QByteArray("\u1FFE") << 1;
        QTest::newRow("U+2000, the first wide") << QByteArray("\u2000") << 2;
        // The byte FF stands for no character and still takes one column, which makes three with
        // the two letters. The literal is in two parts because "b" is a hexadecimal digit and
        // would be read as part of the escape.
        QTest::newRow("ill-formed byte") << QByteArray(
                                                "a\xFF"
                                                "b")
                                         << 3;
    }
    void displayWidth()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, width);
        // The cast gives both sides one type, which QCOMPARE requires.
        QCOMPARE(int(DisplayWidth(text.toStdString())), width);
    }

    // Every error has its message in both languages, the English one in
    // plain ASCII, naming the values it carries.
    void everyErrorHasItsMessages()
    {
        // Walks the kinds by number from 0, with OutOfMemory as the upper end: a kind declared
        // after it would not be tested until this bound is moved.
        for (int kind = 0; kind <= int(TError::OutOfMemory); ++kind)
        {
            // Text, number and system error are all filled in, whichever of them the message of a
            // kind uses.
            const TRunError error(TError(kind), {.Text = "x.csv", .Number = 7, .Errno = ENOENT});
            const std::string japanese = ErrorText(error, TLanguage::Japanese);
            const std::string english = ErrorText(error, TLanguage::English);
            QVERIFY2(!japanese.empty() && !english.empty() && japanese != english, english.c_str());
            // As a signed char, a byte from 0x80 up is negative, so c > 0 refuses parts of
            // multi-byte characters and NUL alike.
            QVERIFY2(std::all_of(english.begin(), english.end(), [](char c) { return c > 0; }), english.c_str());
            // None of the sample values contains "%", so one found in the message is a placeholder
            // that was not filled in.
            QVERIFY(english.find('%') == std::string::npos);
        }
        QCOMPARE(ErrorText(TFieldCountError(6, 3), TLanguage::English),
                 "Range check error\nLine 3 has 6 fields: at most 4 columns are read\nWith a header line (the "
                 "fields' names) above the table, the fields to read can be chosen");
        QCOMPARE(ErrorText(TFileOpenError("a.csv", ENOENT), TLanguage::English),
                 "Cannot open file a.csv\nThere is no such file");
        // The last argument is the path of the copy that holds the old content, and the message
        // tells the user where it is.
        QCOMPARE(ErrorText(TFileNotRestoredError("f.bmp", ENOSPC, "/tmp/quartaplot-a1-f.bmp"), TLanguage::Japanese),
                 "ファイル f.bmp を書き換えられず、元の内容にも戻せませんでした\nディスクがいっぱいです\n"
                 "元の内容を /tmp/quartaplot-a1-f.bmp に残しました");
        // An empty path means that there is no copy, and the last line changes from where the
        // content is to its loss.
        QCOMPARE(ErrorText(TFileNotRestoredError("f.bmp", ENOSPC, ""), TLanguage::English),
                 "File f.bmp could not be written, nor its old content put back\nThe disk is full\n"
                 "Its old content is lost");
        QCOMPARE(ErrorText(TFileOpenError("a.csv", ENOENT), TLanguage::Japanese),
                 "ファイル a.csv は開けません\nそのようなファイルはありません");
    }

    // The standard library's own errors never reach the user as its text
    // ("basic_string::_M_create"): memory that ran out is said so, a fault
    // of ours as one; a plain runtime_error is a message of ours.
    void theStandardLibrarysErrorsAreWorded()
    {
        // Takes the base class by reference, so ErrorBoxText still sees the type that was made.
        // The expected texts end in a full stop that the messages themselves lack.
        const auto said = [](const std::exception& Error) {
            return QString::fromStdString(ErrorBoxText(Error, TLanguage::Japanese));
        };
        QCOMPARE(said(std::bad_alloc()), "メモリが足りません.");
        // length_error is a logic_error like out_of_range in the next check, yet is worded as lack
        // of memory; it has to be told apart before the general case of an internal error.
        QCOMPARE(said(std::length_error("basic_string::_M_replace_aux")), "メモリが足りません.");
        QCOMPARE(said(std::out_of_range("basic_string::substr")), "内部エラーのため、操作を中止しました.");
        // system_error derives from runtime_error. Without a test for it ahead of that for
        // runtime_error, its library text would be shown as one of the program's own messages.
        QCOMPARE(said(std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur))),
                 "内部エラーのため、操作を中止しました.");
        QCOMPARE(said(std::runtime_error("--groups: no group 'x' in field 1")), "--groups: no group 'x' in field 1.");
        QCOMPARE(QString::fromStdString(ErrorBoxText(std::bad_alloc(), TLanguage::English)), "Out of memory.");
    }

    // MessageOf runs the function it is given and returns the message of the error thrown. These
    // are the Japanese texts, compared whole, so a change of wording shows here.
    void messagesAreExactAndSubstituteUserTextLiterally()
    {
        QCOMPARE(MessageOf([] { throw TRangeError(); }), RangeMessage);
        QCOMPARE(MessageOf([] { throw TIntOverflowError(); }), IntOverflowMessage);
        QCOMPARE(MessageOf([] { throw TFloatOverflowError(); }), FloatOverflowMessage);
        QCOMPARE(MessageOf([] { throw TInvalidOpError(); }), InvalidOpMessage);
        QCOMPARE(MessageOf([] { throw TZeroDivideError(); }), ZeroDivideMessage);
        QCOMPARE(MessageOf([] { throw TConvertError("1.2.3"); }),
                 QStringLiteral("'1.2.3' は浮動小数点数ではありません"));
        // Format directives in user text stay as they are.
        QCOMPARE(MessageOf([] { throw TFileOpenError("/tmp/%s%d%n.txt"); }),
                 QStringLiteral("ファイル /tmp/%s%d%n.txt は開けません"));
        QCOMPARE(MessageOf([] { throw TFileCreateError("図.bmp"); }),
                 QStringLiteral("ファイル 図.bmp を作成できません"));
    }

    // Round takes a half to the even neighbour, so 0.5 gives 0 and both 1.5 and 2.5 give 2. Floor
    // and Ceil go by direction and not by size: -2.5 gives -3 and -2.
    void roundingToIntegers_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("round");
        QTest::addColumn<int>("floor");
        QTest::addColumn<int>("ceil");
        QTest::newRow("0.5 ties to 0") << 0.5 << 0 << 0 << 1;
        QTest::newRow("1.5 ties to 2") << 1.5 << 2 << 1 << 2;
        QTest::newRow("2.5 ties to 2") << 2.5 << 2 << 2 << 3;
        QTest::newRow("-0.5 ties to 0") << -0.5 << 0 << -1 << 0;
        QTest::newRow("-2.5 ties to -2") << -2.5 << -2 << -3 << -2;
        QTest::newRow("2.75") << 2.75 << 3 << 2 << 3;
        QTest::newRow("whole") << 7.0 << 7 << 7 << 7;
        QTest::newRow("largest") << 2147483647.0 << 2147483647 << 2147483647 << 2147483647;
        QTest::newRow("smallest") << -2147483648.0 << IntMin << IntMin << IntMin;
    }
    void roundingToIntegers()
    {
        // The values are fetched by column name, so their order here need not be that of the
        // table.
        QFETCH(double, x);
        QFETCH(int, round);
        QFETCH(int, ceil);
        QFETCH(int, floor);
        QCOMPARE(Round(x), round);
        QCOMPARE(Floor(x), floor);
        QCOMPARE(Ceil(x), ceil);
    }

    // Two errors are told apart: a value whose whole number fits 64 bits but not an int is out of
    // range, while one beyond 64 bits, a NaN or an infinity is an invalid operation.
    void roundingOutOfRange_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("message");
        QTest::newRow("2^31") << 2147483648.0 << RangeMessage;
        QTest::newRow("-2^31 - 1") << -2147483649.0 << RangeMessage;
        QTest::newRow("inside 64 bits") << 9.2e18 << RangeMessage;
        // The limits are not symmetric: 2^63 is the first value too large for a signed 64-bit
        // integer, whereas -2^63 in the next row is the smallest that still fits and so gives the
        // range error.
        QTest::newRow("2^63") << 9223372036854775808.0 << InvalidOpMessage;
        QTest::newRow("-2^63 is still 64-bit") << -9223372036854775808.0 << RangeMessage;
        QTest::newRow("beyond 64 bits below") << -1e19 << InvalidOpMessage;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << InvalidOpMessage;
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << InvalidOpMessage;
    }
    void roundingOutOfRange()
    {
        QFETCH(double, x);
        QFETCH(QString, message);
        QCOMPARE(MessageOf([&] { Round(x); }), message);
        QCOMPARE(MessageOf([&] { Floor(x); }), message);
        QCOMPARE(MessageOf([&] { Ceil(x); }), message);
    }

    // The limit applies to the result and not to the argument. 2147483647.5 rounds to the even
    // 2147483648, which is too large, but its floor fits. -2147483648.5 rounds to the even
    // -2147483648, which fits, while its floor of -2147483649 does not.
    void tiesAtTheLimits()
    {
        QCOMPARE(MessageOf([] { Round(2147483647.5); }), RangeMessage);
        QCOMPARE(Floor(2147483647.5), 2147483647);
        QCOMPARE(Round(-2147483648.5), IntMin);
        QCOMPARE(Ceil(-2147483648.5), IntMin);
        QCOMPARE(MessageOf([] { Floor(-2147483648.5); }), RangeMessage);
    }

    void checkedIntegers()
    {
        QCOMPARE(CheckedAdd(2147483646, 1), 2147483647);
        QCOMPARE(MessageOf([] { CheckedAdd(2147483647, 1); }), IntOverflowMessage);
        QCOMPARE(CheckedSub(-2147483647, 1), IntMin);
        QCOMPARE(MessageOf([] { CheckedSub(IntMin, 1); }), IntOverflowMessage);
        // Negating the smallest int overflows, as 2147483648 is one more than the largest.
        QCOMPARE(MessageOf([] { CheckedSub(0, IntMin); }), IntOverflowMessage);
    }

    void checkedFloatingPoint()
    {
        QCOMPARE(FDiv(1, 4), 0.25);
        QCOMPARE(MessageOf([] { FDiv(1, 0); }), ZeroDivideMessage);
        // A zero divisor is an error whatever its sign; plain floating-point division would give
        // infinity here.
        QCOMPARE(MessageOf([] { FDiv(-1, -0.0); }), ZeroDivideMessage);
        // Zero over zero has no value at all, so it is an invalid operation and not a division by
        // zero.
        QCOMPARE(MessageOf([] { FDiv(0, 0); }), InvalidOpMessage);
        QCOMPARE(MessageOf([] { FAdd(1e308, 1e308); }), FloatOverflowMessage);
        QCOMPARE(MessageOf([] { FSub(-1e308, 1e308); }), FloatOverflowMessage);
        QCOMPARE(MessageOf([] { FMul(1e200, -1e200); }), FloatOverflowMessage);
        QCOMPARE(MessageOf([] { FDiv(1e308, 1e-10); }), FloatOverflowMessage);
        // 4e-310 is subnormal and the quotient, 2.5e309, is beyond the largest double; this case
        // reports underflow, not overflow. The next check shows that a subnormal divisor is
        // accepted where the quotient, 2.5e299, fits.
        QCOMPARE(MessageOf([] { FDiv(1, 4e-310); }), FloatUnderflowMessage);
        QCOMPARE(FDiv(1e-10, 4e-310), 1e-10 / 4e-310);
        QCOMPARE(FMul(1e-200, 1e-200), 0.0); // underflow passes silently
    }

    void numbersThatConvert_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("integer") << QByteArray("12") << 12.0;
        QTest::newRow("decimal") << QByteArray("12.5") << 12.5;
        QTest::newRow("trailing point") << QByteArray("12.") << 12.0;
        QTest::newRow("plus, point first") << QByteArray("+.5") << 0.5;
        QTest::newRow("minus, point first") << QByteArray("-.5") << -0.5;
        QTest::newRow("leading zeros") << QByteArray("007") << 7.0;
        QTest::newRow("exponent") << QByteArray("1e3") << 1000.0;
        QTest::newRow("signed exponent") << QByteArray("-2.5E+2") << -250.0;
        QTest::newRow("negative exponent") << QByteArray("125e-3") << 0.125;
        QTest::newRow("largest double") << QByteArray("1.7976931348623157e308") << 1.7976931348623157e308;
        // Too small for a double and read as 0 without an error, unlike the numerals that are too
        // large in numbersThatDoNotConvert_data.
        QTest::newRow("underflow is silent") << QByteArray("1e-400") << 0.0;
        // More digits than a double holds are allowed; the result is the nearest double, that of
        // 129.07.
        QTest::newRow("many digits") << QByteArray("129.0700000000000000001") << 129.07;
    }
    void numbersThatConvert()
    {
        QFETCH(QByteArray, text);
        QFETCH(double, value);
        QCOMPARE(StrToFloat(text.toStdString()), value);
    }

    void numbersThatDoNotConvert_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        // The message expected for a text that is no number, quoting the text as the user wrote
        // it.
        const auto notANumber = [](const QString& field) {
            return QStringLiteral("'%1' は浮動小数点数ではありません").arg(field);
        };
        // C's strtod would take "0x10", "inf" and "nan" whole, and the number at the start of
        // "12abc" or "1e5.0". StrToFloat refuses them: the whole text has to be one decimal
        // numeral, with a point and not a comma.
        for (const char* text : {"1.2.3", "12abc", "", "+", "-", "+.", ".", "1e", "1e+", "0x10", "inf", "nan", "1 2",
                                 "1,5", "--1", "1e5.0"})
            QTest::newRow(text[0] ? text : "empty") << QByteArray(text) << notANumber(QString::fromUtf8(text));
        // The bytes are Shift_JIS for two full-width digits. They do not count as digits, and the
        // message shows them converted to readable text.
        QTest::newRow("full-width digits") << QByteArray("\x82\x50\x82\x51") << notANumber("１２");
        QTest::newRow("overflow") << QByteArray("1e400") << FloatOverflowMessage;
        // Just past the largest double, 1.797...e308, on the negative side.
        QTest::newRow("negative overflow") << QByteArray("-1.8e308") << FloatOverflowMessage;
    }
    void numbersThatDoNotConvert()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        QCOMPARE(MessageOf([&] { StrToFloat(text.toStdString()); }), message);
    }

    // Laid out as "%8.2f" and "%4.2f" lay out, rounded as schools teach.
    void fixedFormatLayout_data()
    {
        // The numeral is kept as text because it goes to DecimalOfNumeral digit by digit; a double
        // column would already have rounded it to binary.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("format82");
        QTest::addColumn<QString>("format42");
        QTest::newRow("pi") << QByteArray("3.14159") << "    3.14"
                            << "3.14";
        QTest::newRow("sample value") << QByteArray("129.07") << "  129.07"
                                      << "129.07";
        QTest::newRow("rounds up") << QByteArray("126.125001") << "  126.13"
                                   << "126.13";
        QTest::newRow("a half") << QByteArray("0.125") << "    0.13"
                                << "0.13";
        // As a double this is the same value as 2.675, which would round up to 2.68. Kept in
        // decimal it is below the half and rounds down.
        QTest::newRow("just below a half") << QByteArray("2.67499999999999999999") << "    2.67"
                                           << "2.67";
        // The carry runs through all the nines and adds a digit before the point, so the field of
        // 8 is padded with one space less.
        QTest::newRow("carries") << QByteArray("9.995") << "   10.00"
                                 << "10.00";
        QTest::newRow("negative") << QByteArray("-12.5") << "  -12.50"
                                  << "-12.50";
        // The width is a minimum: a longer number is written in full and not cut off.
        QTest::newRow("wider than the field") << QByteArray("123456789") << "123456789.00"
                                              << "123456789.00";
        QTest::newRow("large, as written") << QByteArray("1.23456789012345e20") << "123456789012345000000.00"
                                           << "123456789012345000000.00";
        // A negative value keeps its sign even where it rounds to zero, as in printf. A numeral
        // that is zero itself, as in the next row, loses it.
        QTest::newRow("tiny negative") << QByteArray("-0.001") << "   -0.00"
                                       << "-0.00";
        QTest::newRow("negative zero") << QByteArray("-0") << "    0.00"
                                       << "0.00";
    }
    void fixedFormatLayout()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, format82);
        QFETCH(QString, format42);
        const TDecimal decimal = DecimalOfNumeral(value.toStdString());
        QCOMPARE(QString::fromStdString(FormatFixed(decimal, 8, 2)), format82);
        QCOMPARE(QString::fromStdString(FormatFixed(decimal, 4, 2)), format42);
    }

    // Seven significant digits as "%.7g" lays them out, of the exact
    // value: where printf rounds the binary value (20.09062), half away from
    // zero (20.09063).
    void significantDigits_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("a half") << QByteArray("20.090625") << QByteArray("20.09063");
        QTest::newRow("another") << QByteArray("1234.5675") << QByteArray("1234.568");
        QTest::newRow("negative") << QByteArray("-1234.5675") << QByteArray("-1234.568");
        QTest::newRow("fewer digits") << QByteArray("5.155") << QByteArray("5.155");
        QTest::newRow("whole") << QByteArray("100") << QByteArray("100");
        QTest::newRow("zero") << QByteArray("-0") << QByteArray("0");
        // Rounding to seven digits carries to 10000000. Its exponent of 7 is no longer less than
        // the number of digits, so the text changes to exponent form, which has to be decided
        // after rounding.
        QTest::newRow("carries to a power of ten") << QByteArray("9999999.5") << QByteArray("1e+07");
        QTest::newRow("large") << QByteArray("123456789012345000000") << QByteArray("1.234568e+20");
        // An exponent of -5 is written in exponent form and -4, in the next row, still in fixed
        // form, the limit that "%g" has.
        QTest::newRow("small") << QByteArray("0.0000123456789") << QByteArray("1.234568e-05");
        QTest::newRow("small, fixed") << QByteArray("0.00012345675") << QByteArray("0.0001234568");
    }
    void significantDigits()
    {
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, text);
        QCOMPARE(QByteArray::fromStdString(SignificantText(TDecimal(DecimalOfNumeral(value.toStdString())).Text(0), 7)),
                 text);
    }

    // Away from the halves, "%.7g" of the double: random numerals of 15
    // digits, of any size.
    void significantDigitsAreThoseOfPrintf()
    {
        // The fixed seed draws the same 20000 numerals on each run. Another seed could draw an
        // exact half, such as 20.090625, where the two roundings are meant to differ.
        std::mt19937_64 random(7);
        for (int i = 0; i < 20000; ++i)
        {
            char numeral[40];
            // Up to 9 digits before the point, up to 6 after it and an exponent from -20 to 19,
            // for instance 1234.567e-5. At most 15 digits survive the way through a double, so
            // printf and the decimal text start from the same number.
            std::snprintf(numeral, sizeof numeral, "%llu.%llue%d", (unsigned long long)(random() % 1000000000),
                          (unsigned long long)(random() % 1000000), int(random() % 40) - 20);
            char printed[40];
            std::snprintf(printed, sizeof printed, "%.7g", std::strtod(numeral, nullptr));
            QCOMPARE(SignificantText(TDecimal(DecimalOfNumeral(numeral)).Text(0), 7), std::string(printed));
        }
    }

    // Two decimals as Python's decimal module rounds each value half up
    // (tests/data/half-up.py): exact halves in binary and not, negative
    // values, thousandths, means, large and small values.
    void fixedFormatRoundsHalfUp()
    {
        QFile table(HALF_UP);
        QVERIFY(table.open(QIODevice::ReadOnly));
        // Checks the heading and also reads past it, so the loop begins at the first row of
        // values.
        QCOMPARE(table.readLine(), QByteArray("value,rounded\n"));
        int rows = 0;
        // Ends at an empty line, which is also what readLine gives at the end of the file. A blank
        // line in the middle would end it early, and the count after the loop would show that.
        for (QByteArray row; !(row = table.readLine().trimmed()).isEmpty(); ++rows)
        {
            const QList<QByteArray> fields = row.split(',');
            QCOMPARE(QByteArray::fromStdString(FigureNumber(DecimalOfNumeral(fields[0].toStdString()))), fields[1]);
        }
        // Without the count, a table cut short or empty would pass. The number has to follow when
        // rows are added to the table.
        QCOMPARE(rows, 1820);
    }

    void shiftJisConversion()
    {
        // The second byte of the comma, 0x43, is also the ASCII letter "C", so the text converts
        // rightly only if bytes are taken in pairs after a lead byte.
        const std::string sjis = "\x82\xa0\x81\x43 1,2"; // あ，
        QCOMPARE(QString::fromStdString(ShiftJisToUtf8(sjis)), QStringLiteral("あ， 1,2"));
        QCOMPARE(Utf8ToShiftJis(ShiftJisToUtf8(sjis)), sjis);
        // A lead byte with no trail byte, and a character Shift_JIS lacks.
        QCOMPARE(QString::fromStdString(ShiftJisToUtf8("1\x82")), QStringLiteral("1\uFFFD"));
        QCOMPARE(Utf8ToShiftJis("a\xF0\x9F\x98\x80z"), std::string("a?z"));
        // Half-width katakana are single bytes in Shift_JIS.
        QCOMPARE(Utf8ToShiftJis("ｱ"), std::string("\xB1"));
    }

    // An ill-formed UTF-8 sequence is replaced, by U+FFFD or by "?" in
    // Shift_JIS, as far as it goes and no further: the comma after it stays.
    void illFormedUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("wellFormed");
        QTest::addColumn<QByteArray>("shiftJis");
        // Expected of IsMultiByteUtf8: true only if the text has a character of several bytes and
        // no ill-formed sequence anywhere.
        QTest::addColumn<bool>("multiByte");
        QTest::newRow("ASCII") << QByteArray("a,1") << QStringLiteral("a,1") << QByteArray("a,1") << false;
        QTest::newRow("kana") << QByteArray("あ,1") << QStringLiteral("あ,1") << QByteArray("\x82\xa0,1") << true;
        QTest::newRow("beyond Shift_JIS")
            << QByteArray("\xF0\x9F\x98\x80,1") << QStringLiteral("\U0001F600,1") << QByteArray("?,1") << true;
        // The two bytes are a valid start of a three-byte character, so they are replaced together
        // by one mark, and the comma that should have been the third byte is kept.
        QTest::newRow("cut short before a comma")
            << QByteArray("\xE3\x81,1") << QStringLiteral("\uFFFD,1") << QByteArray("?,1") << false;
        QTest::newRow("cut short at the end")
            << QByteArray("1\xF0\x9F\x98") << QStringLiteral("1\uFFFD") << QByteArray("1?") << false;
        QTest::newRow("stray continuation byte")
            << QByteArray("\x81,1") << QStringLiteral("\uFFFD,1") << QByteArray("?,1") << false;
        // C0 can start no valid sequence, so it is replaced alone and the byte after it as a stray
        // one: two marks.
        QTest::newRow("overlong") << QByteArray("\xC0\xAC,1") << QStringLiteral("\uFFFD\uFFFD,1") << QByteArray("??,1")
                                  << false;
        // After ED, the byte A0 is not allowed, as it would lead to a surrogate. The sequence
        // therefore ends after its first byte, and each of the three gets a mark of its own. F4
        // followed by 90 in the next row gives four in the same way.
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80,1") << QStringLiteral("\uFFFD\uFFFD\uFFFD,1")
                                   << QByteArray("???,1") << false;
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80,") << QString(4, QChar(0xFFFD)) + ","
                                         << QByteArray("????,") << false;
        // One bad byte makes the whole text fail as multi-byte UTF-8, although it begins with a
        // proper kana.
        QTest::newRow("well formed, then not")
            << QByteArray("あ\xE3,1") << QStringLiteral("あ\uFFFD,1") << QByteArray("\x82\xa0?,1") << false;
    }
    void illFormedUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, wellFormed);
        QFETCH(QByteArray, shiftJis);
        QFETCH(bool, multiByte);
        // Views the bytes without copying them; bytes lives to the end of the function and so
        // outlasts the view.
        const std::string_view text(bytes.constData(), std::size_t(bytes.size()));
        QCOMPARE(QByteArray::fromStdString(WellFormedUtf8(text)), wellFormed.toUtf8());
        QCOMPARE(QByteArray::fromStdString(Utf8ToShiftJis(text)), shiftJis);
        QCOMPARE(IsMultiByteUtf8(text), multiByte);
    }

    // The code table reads every byte and pair of bytes as iconv's CP932
    // does, a byte it refuses as U+FFFD before reading on from the next; and
    // writes every character of the Basic Multilingual Plane back as iconv
    // does, one it refuses as "?".
    void theShiftJisTableIsCp932()
    {
        const iconv_t decode = iconv_open("UTF-8", "CP932"), encode = iconv_open("CP932", "UTF-8");
        QVERIFY(decode != iconv_t(-1) && encode != iconv_t(-1));
        // Converts In as the table is expected to: iconv stops at a byte it refuses, and the loop
        // then writes U+FFFD, steps over that one byte and goes on.
        const auto iconvReading = [&](const std::string& In) {
            std::string out;
            char* in = const_cast<char*>(In.data());
            std::size_t inLeft = In.size();
            // With null arguments iconv only returns to its initial state, so nothing carries over
            // from the pair before.
            iconv(decode, nullptr, nullptr, nullptr, nullptr);
            while (inLeft > 0)
            {
                // Room enough for one pair, which gives at most two characters of three bytes each
                // in UTF-8.
                char buffer[16], *outPtr = buffer;
                std::size_t outLeft = sizeof buffer;
                // The result is -1 both for an invalid sequence and for a lead byte with nothing
                // after it. In either case iconv leaves in at the byte where the trouble starts.
                const bool refused = iconv(decode, &in, &inLeft, &outPtr, &outLeft) == std::size_t(-1);
                // Keeps what was converted before the refusal, such as a first byte that is a
                // character of its own.
                out.append(buffer, outPtr);
                if (refused)
                {
                    out += "\uFFFD";
                    // Only one byte is skipped, so the second of a refused pair is read afresh: a
                    // lead byte followed by a comma gives U+FFFD and the comma.
                    ++in;
                    --inLeft;
                    iconv(decode, nullptr, nullptr, nullptr, nullptr);
                }
            }
            return out;
        };
        // All 65536 pairs. They cover single bytes too, since many first bytes are characters by
        // themselves, and a lead byte in second place covers one that is cut off by the end of the
        // text.
        for (int lead = 0; lead < 0x100; ++lead)
            for (int trail = 0; trail < 0x100; ++trail)
            {
                const std::string pair{char(lead), char(trail)};
                QCOMPARE(ShiftJisToUtf8(pair), iconvReading(pair));
            }
        for (char32_t code = 0x80; code < 0x10000; ++code)
        {
            // Surrogates are code units of UTF-16 and not characters, and have no UTF-8 form to
            // convert.
            if (code >= 0xD800 && code <= 0xDFFF)
                continue;
            std::string utf8 = QString(QChar(char16_t(code))).toUtf8().toStdString();
            char* in = utf8.data();
            // A character takes at most two bytes in CP932, so iconv cannot refuse one for want of
            // room in these four.
            std::size_t inLeft = utf8.size(), outLeft = 4;
            char out[4], *outPtr = out;
            iconv(encode, nullptr, nullptr, nullptr, nullptr);
            const bool refused = iconv(encode, &in, &inLeft, &outPtr, &outLeft) == std::size_t(-1);
            QCOMPARE(Utf8ToShiftJis(utf8), refused ? std::string("?") : std::string(out, outPtr));
        }
        iconv_close(decode);
        iconv_close(encode);
    }

    // A save replaces the file whole and keeps its permission bits, but not
    // set-user-ID, set-group-ID or sticky; the file is unnamed until it is
    // complete; a folder is not replaced, a device is written to.
    void savingAFile()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath("figure.bmp");
        SaveFile(name.toStdString(), "first");
        QCOMPARE(Contents(name), QByteArray("first"));
        // Sets all three special bits on top of 0740, so the check after the save shows that they
        // go while the permissions stay.
        QVERIFY(chmod(QFile::encodeName(name), 07740) == 0);
        // This form of SaveFile hands the function a sink to write through, piece by piece. That
        // lets the test look at the folder between two pieces, while the save is still under way.
        SaveFile(name.toStdString(), [&](const TByteSink& Write) {
            Write("sec");
            // Killed here, the program would leave nothing behind.
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"figure.bmp"});
            Write("ond");
        });
        QCOMPARE(Contents(name), QByteArray("second"));
        struct stat saved;
        QVERIFY(stat(QFile::encodeName(name), &saved) == 0);
        QCOMPARE(saved.st_mode & 07777, mode_t(0740));
        QCOMPARE(MessageOf([&] { SaveFile(dir.path().toStdString(), "x"); }),
                 CreateMessage(dir.path(), QStringLiteral("フォルダーです")));
        QCOMPARE(MessageOf([&] { SaveFile(dir.filePath("none/figure.bmp").toStdString(), "x"); }),
                 CreateMessage(dir.filePath("none/figure.bmp"), QStringLiteral("フォルダーがありません")));
        // An empty message means that nothing was thrown.
        QCOMPARE(MessageOf([] { SaveFile("/dev/null", "x"); }), QString());
        // The device is still there and has not become an ordinary file, as it would if the save
        // had put a new file in its place.
        QVERIFY(QFileInfo("/dev/null").exists() && !QFileInfo("/dev/null").isFile());
        // The saves that failed above have left nothing behind in the folder either.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"figure.bmp"});
    }

    // A save keeps what the file is: its other names (written in place), its
    // owner and group, its ACLs and extended attributes, no more (a new
    // file's ACL from the folder's default is not the old file's).
    void aSaveKeepsWhatTheFileIs_data()
    {
        QTest::addColumn<bool>("secondName");
        QTest::addColumn<uid_t>("owner");
        QTest::addColumn<QByteArray>("acl");
        QTest::addColumn<QByteArray>("folderAcl"); // the folder's default ACL
        // Checked by the inode number, which changes if a new file takes the name and stays if the
        // old one is written to.
        QTest::addColumn<bool>("replaced");        // by a new file, not written in place
        // A new file at one name would leave the old content under the other, so this is the one
        // row in which the file must be written in place.
        QTest::newRow("a file of two names") << true << geteuid() << QByteArray() << QByteArray() << false;
        QTest::newRow("another user's file") << false << uid_t(1000) << QByteArray() << QByteArray() << true;
        // The owner and user 1001 may read and write, the group may read and the others have no
        // access; the mask of 6 leaves these rights as they are.
        QTest::newRow("an ACL and an attribute") << false << geteuid() << AclOf(6, 4, 0, 6) << QByteArray() << true;
        // A file created in such a folder inherits an ACL from it. The file that replaces the old
        // one has to lose it again, as the old one had none.
        QTest::newRow("none where the folder has a default ACL")
            << false << geteuid() << QByteArray() << AclOf(7, 5, 5, 7) << true;
    }
    void aSaveKeepsWhatTheFileIs()
    {
        QFETCH(bool, secondName);
        QFETCH(uid_t, owner);
        QFETCH(QByteArray, acl);
        QFETCH(QByteArray, folderAcl);
        QFETCH(bool, replaced);
        if (owner != geteuid() && geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        QTemporaryDir dir;
        const QString name = dir.filePath("figure.bmp");
        SaveFile(name.toStdString(), "first");
        const QByteArray file = QFile::encodeName(name);
        // The owner's number serves as the group's too, so the group is also one that the save has
        // to carry over.
        QVERIFY(chown(file, owner, owner) == 0 && chmod(file, 0640) == 0);
        if (secondName)
            QVERIFY(link(file, QFile::encodeName(dir.filePath("other name"))) == 0);
        // An empty value stands for an attribute the row does not want: nothing is set, and that
        // counts as success.
        const auto set = [](const QByteArray& Name, const char* Attribute, const QByteArray& Value) {
            return Value.isEmpty() || setxattr(Name, Attribute, Value.constData(), Value.size(), 0) == 0;
        };
        // The folder's default ACL is set only now, after the first save, so the old file has not
        // inherited from it. The note goes only to the row with an ACL.
        if (!set(file, "system.posix_acl_access", acl) || !set(file, "user.note", acl.isEmpty() ? "" : "kept") ||
            !set(QFile::encodeName(dir.path()), "system.posix_acl_default", folderAcl))
            QSKIP("this file system keeps no ACLs or extended attributes");
        // Taken after all the preparation, since setting an ACL also changes the group bits of the
        // mode.
        const TIdentity before = IdentityOf(name);
        struct stat old, saved;
        QVERIFY(stat(file, &old) == 0);

        SaveFile(name.toStdString(), "second");
        QCOMPARE(Contents(name), QByteArray("second"));
        QCOMPARE(IdentityOf(name), before);
        QVERIFY(stat(file, &saved) == 0);
        QCOMPARE(saved.st_ino != old.st_ino, replaced);
        if (secondName)
            QCOMPARE(Contents(dir.filePath("other name")), QByteArray("second"));
        // No temporary file may remain; the second name accounts for the other entry.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), secondName ? 2 : 1);
    }

    // A link at the name is followed, except where the kernel would refuse
    // to follow it: in a sticky, world-writable folder, a link owned neither
    // by this user nor by the folder's owner.
    void savingThroughALink_data()
    {
        QTest::addColumn<bool>("sticky");
        QTest::addColumn<uid_t>("folderOwner");
        QTest::addColumn<uid_t>("linkOwner");
        QTest::addColumn<bool>("followed");
        const uid_t self = geteuid();
        QTest::newRow("own link in a sticky folder") << true << self << self << true;
        QTest::newRow("another's link in a sticky folder") << true << self << Nobody << false;
        // The link belongs to another user but to the same one as the folder, which is enough for
        // it to be followed.
        QTest::newRow("the sticky folder owner's link") << true << Nobody << Nobody << true;
        QTest::newRow("another's link in an ordinary folder") << false << self << Nobody << true;
        // The link here is a folder on the way to the file and not the last part of the name. A
        // check of the last part alone would miss it.
        QTest::newRow("another's link to a folder, mid-path") << true << self << Nobody << false;
    }
    void savingThroughALink()
    {
        QFETCH(bool, sticky);
        QFETCH(uid_t, folderOwner);
        QFETCH(uid_t, linkOwner);
        QFETCH(bool, followed);
        if (geteuid() != 0)
            QSKIP("giving a link to another user needs root");
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("shared") && QDir(dir.path()).mkdir("home"));
        const QByteArray shared = QFile::encodeName(dir.filePath("shared"));
        // 01777 is the mode of /tmp: anybody may create entries, and only an entry's owner, the
        // folder's owner or root may remove them.
        QVERIFY(chmod(shared, sticky ? 01777 : 0777) == 0 && chown(shared, folderOwner, 0) == 0);
        const QString precious = dir.filePath("home/.profile");
        QFile file(precious);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("precious") == 8);
        // Closing writes out what QFile still holds, so the content is on disk before the save
        // goes through the link.
        file.close();
        // The link is the name's last part, or a folder on its way.
        const bool midPath = QByteArray(QTest::currentDataTag()).contains("mid-path");
        const QString link = dir.filePath(midPath ? "shared/d" : "shared/fig.bmp");
        // A relative target is resolved from the folder the link is in, so "../home" leads from
        // shared to the home folder beside it.
        QVERIFY(symlink(midPath ? "../home" : "../home/.profile", QFile::encodeName(link)) == 0);
        // lchown changes the owner of the link itself, where chown would follow it and give away
        // the target.
        QVERIFY(lchown(QFile::encodeName(link), linkOwner, 0) == 0);
        const QString name = midPath ? link + "/.profile" : link;

        const QString message = MessageOf([&] { SaveFile(name.toStdString(), "figure"); });
        QCOMPARE(message, followed ? QString() : CreateMessage(name, QStringLiteral("書き込みが許可されていません")));
        // A refused link must leave its target untouched, and a followed one must bring the new
        // content to the target.
        QCOMPARE(Contents(precious), followed ? QByteArray("figure") : QByteArray("precious"));
        // The link is still the only entry in the shared folder: no temporary file was left beside
        // it.
        QCOMPARE(QDir(dir.filePath("shared"))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(link).fileName()});
    }

    // A link loop is an error that leaves the links as they were; a link to
    // a file not yet there creates that file.
    void linkLoopsAndDanglingLinks()
    {
        QTemporaryDir dir;
        const QByteArray a = QFile::encodeName(dir.filePath("a.bmp"));
        const QByteArray b = QFile::encodeName(dir.filePath("b.bmp"));
        // Each link points to the other, so following them never arrives at a file.
        QVERIFY(symlink("b.bmp", a) == 0 && symlink("a.bmp", b) == 0);
        // The message names the file as the caller gave it and not the link at which the search
        // stopped.
        QCOMPARE(MessageOf([&] { SaveFile(a.toStdString(), "figure"); }),
                 CreateMessage(dir.filePath("a.bmp"), QStringLiteral("リンクが多すぎるか、ループしています")));
        QCOMPARE(QFile::symLinkTarget(a), dir.filePath("b.bmp"));
        QCOMPARE(QFile::symLinkTarget(b), dir.filePath("a.bmp"));

        const QByteArray dangling = QFile::encodeName(dir.filePath("new.bmp"));
        // The target's folder exists but the file does not, so the save has to create it there and
        // not beside the link.
        QVERIFY(symlink("figures/new.bmp", dangling) == 0 && QDir(dir.path()).mkdir("figures"));
        SaveFile(dangling.toStdString(), "figure");
        QCOMPARE(Contents(dir.filePath("figures/new.bmp")), QByteArray("figure"));
        // The name is still a link; had the save put a file in its place, the content would be
        // right but the link gone.
        QVERIFY(QFileInfo(dangling).isSymLink());
    }
};

QTEST_GUILESS_MAIN(TestFramework)
#include "tst_framework.moc"
