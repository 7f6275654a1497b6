#pragma once

// Sample files as spreadsheets and editors save them, with the lines that
// the window's open command and quartaplot-cli must both read from them.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TSampleFile
{
    const char* Name;
    QByteArray Bytes;
    QStringList Lines;
};

// Text as UTF-16 with its byte-order mark.
inline QByteArray Utf16(const QString& Text, bool BigEndian)
{
    QByteArray bytes = BigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const QChar c : Text)
    {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
        bytes += BigEndian ? QByteArray{&high, 1} + low : QByteArray{&low, 1} + high;
    }
    return bytes;
}

inline QList<TSampleFile> SampleFiles()
{
    const QString japanese = QStringLiteral("標本,かな,ｶﾅ\r\n1,2,3\r\n");
    const QStringList japaneseLines{QStringLiteral("標本,かな,ｶﾅ"), QStringLiteral("1,2,3")};
    const QByteArray utf8Bom = "\xEF\xBB\xBF";
    return {
        {"ASCII", "1,2\r\n3,4\r\n", {"1,2", "3,4"}},
        {"Shift_JIS kana and kanji", "\x95\x57\x96\x7b,\x82\xa9\x82\xc8,\xb6\xc5\r\n1,2,3\r\n", japaneseLines},
        {"UTF-8", japanese.toUtf8(), japaneseLines},
        {"UTF-8 with a byte-order mark", utf8Bom + japanese.toUtf8(), japaneseLines},
        {"UTF-16 LE", Utf16(japanese, false), japaneseLines},
        {"UTF-16 BE", Utf16(japanese, true), japaneseLines},
        // Half-width katakana "ﾃｽ" in Shift_JIS is "ý" in UTF-8: read as UTF-8.
        {"Shift_JIS that is also UTF-8", "\xC3\xBD,1\n2,3\n", {QStringLiteral("ý,1"), "2,3"}},
        // Each ill-formed sequence is one U+FFFD; the comma after it stays.
        {"ill-formed UTF-8 after a byte-order mark",
         utf8Bom + "1,2\n\xE3\x81,4\n\xFF\xFE,6\n",
         {"1,2", QStringLiteral("\uFFFD,4"), QStringLiteral("\uFFFD\uFFFD,6")}},
        // The message shows the field as the file's encoding gives it.
        {"kanji in a number, UTF-8", QStringLiteral("1\n2標本\n").toUtf8(), {"1", QStringLiteral("2標本")}},
        {"kanji in a number, Shift_JIS", "1\n2\x95\x57\x96\x7b\n", {"1", QStringLiteral("2標本")}},
        {"NUL",
         QByteArray("1,2\n3,4\0"
                    "5,6\n",
                    12),
         {"1,2", "3,4"}},
        {"U+0000 in UTF-16", Utf16(QStringLiteral("1,2\n3,4") + QChar(0) + "5,6\n", false), {"1,2", "3,4"}},
        {"unpaired surrogate and odd last byte in UTF-16",
         Utf16(QStringLiteral("1,2\n") + QChar(0xD800) + ",4\n5,6", false) + "7",
         {"1,2", QStringLiteral("\uFFFD,4"), QStringLiteral("5,6\uFFFD")}},
        // What the memo gives back for them.
        {"no-break space, line and paragraph separators",
         QStringLiteral("1\u00A02\n3\u20284\u20295,6\n").toUtf8(),
         {"1 2", "3", "4", "5,6"}},
        {"a second byte-order mark is text", utf8Bom + utf8Bom + "1,2\n3,4\n", {QStringLiteral("\uFEFF1,2"), "3,4"}},
    };
}
