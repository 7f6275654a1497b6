// Draws the picture of the quartile reference tables that the method help
// leads to (resources/reference-tables.png, 533 x 466, and its English
// twin). Run it again after changing a table:
//   make_reference_picture ja resources/reference-tables.png
//   make_reference_picture en resources/reference-tables.en.png

#include "core/samples/Import.h"
#include "core/stats/WorkedExample.h"
#include "core/text/Language.h"
#include "widgets/framework/Fonts.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace
{

constexpr int Width = 533, Height = 466;
constexpr int Margin = 8, TitleHeight = 20, HeaderHeight = 22, RowHeight = 31;
constexpr int FirstColumn = 69, Column = (Width - 2 * Margin - FirstColumn) / 4;

QFont Font(int Pixels, bool Italic = false)
{
    QFont font(QString::fromUtf8(MinchoFontName));
    font.setPixelSize(Pixels);
    font.setItalic(Italic);
    return font;
}

// A sum is a list of terms: "3x:k+1" is 3 times x with the subscript k+1,
// and any other term ("+") an operator. Draws the terms in letters of Pixels
// with their baseline at Y, starting at X, and returns their width; with no
// painter it only measures.
int DrawSum(QPainter* Painter, int X, int Y, const QStringList& Terms, int Pixels)
{
    const int start = X;
    const auto put = [&](const QFont& Font, int Baseline, const QString& Text) {
        if (Painter)
        {
            Painter->setFont(Font);
            Painter->drawText(X, Baseline, Text);
        }
        X += QFontMetrics(Font).horizontalAdvance(Text);
    };
    for (const QString& term : Terms)
    {
        const int at = term.indexOf("x:");
        if (at < 0)
        {
            put(Font(Pixels), Y, " " + term + " ");
            continue;
        }
        put(Font(Pixels), Y, term.left(at));
        put(Font(Pixels, true), Y, "x");
        put(Font(Pixels * 2 / 3), Y + Pixels / 6, term.mid(at + 2));
    }
    return X - start;
}

// A cell: a single value "x:k", or a fraction "x:k-1 + x:k / 2". A fraction
// is set a size smaller than a single value, so that it stands clear of the
// cell's rules.
void DrawCell(QPainter& Painter, const QRect& Cell, const QString& Formula)
{
    const QStringList parts = Formula.split(" / ");
    const QStringList numerator = parts[0].split(' ', Qt::SkipEmptyParts);
    if (parts.size() == 1)
    {
        const int width = DrawSum(nullptr, 0, 0, numerator, 15);
        DrawSum(&Painter, Cell.center().x() - width / 2, Cell.center().y() + 5, numerator, 15);
        return;
    }
    const int width = DrawSum(nullptr, 0, 0, numerator, 12);
    const int left = Cell.center().x() - width / 2;
    const int bar = Cell.top() + 15;
    DrawSum(&Painter, left, bar - 4, numerator, 12);
    Painter.drawLine(left, bar, left + width, bar);
    Painter.setFont(Font(12));
    const QFontMetrics metrics(Painter.font());
    Painter.drawText(Cell.center().x() - metrics.horizontalAdvance(parts[1]) / 2, bar + 12, parts[1]);
}

// The tables' cells in DrawCell's notation ("x:k-1 + 3x:k / 4", with a
// true minus sign) from the reference tables' entries of the worked
// example ("(x_(k-1) + 3×x_k)/4").
QString CellOf(const std::string& Entry)
{
    const auto symbol = [](QString Term) {
        const qsizetype x = Term.indexOf(QLatin1String("x_"));
        QString inner = Term.mid(x + 2);
        if (inner.startsWith('('))
            inner = inner.mid(1, inner.size() - 2);
        return Term.left(x).remove(QChar(u'×')) + "x:" + inner.replace('-', QChar(u'−'));
    };
    const QString entry = QString::fromStdString(Entry);
    if (!entry.startsWith('('))
        return symbol(entry);
    const qsizetype over = entry.lastIndexOf(QLatin1String(")/"));
    QStringList terms = entry.mid(1, over - 1).split(QLatin1String(" + "));
    for (QString& term : terms)
        term = symbol(term);
    return terms.join(QLatin1String(" + ")) + " / " + entry.mid(over + 2);
}

// Each method's row of the two tables, Q1's and Q3's: its entries for n =
// 4k-3, 4k-2, 4k-1 and 4k, as the worked example finds them for such an n.
std::pair<QStringList, QStringList> ReferenceRows()
{
    QStringList q1, q3;
    for (std::uint8_t method = 1; method <= Core::MethodCount; ++method)
    {
        QStringList cells1, cells3;
        for (int form = 3; form >= 0; --form)
        {
            const int n = 4 * 5 - form;
            std::vector<std::string> lines;
            for (int value = 1; value <= n; ++value)
                lines.push_back(std::to_string(value));
            Core::TColumns columns{};
            Core::TNullGrid grid;
            Core::LoadColumns(columns, lines, {.StartCol = 1}, grid);
            const Core::TWorkedExample example = Core::WorkExample(columns, 1, method);
            cells1 << CellOf(Core::TableEntry(example, example.Steps[0]));
            cells3 << CellOf(Core::TableEntry(example, example.Steps[2]));
        }
        q1 << cells1.join(QLatin1String(" | "));
        q3 << cells3.join(QLatin1String(" | "));
    }
    return {q1, q3};
}

void DrawTable(QPainter& Painter, int Top, const QString& Quartile, const QStringList& Rows, const QString& Method,
               int MethodPixels)
{
    // The title mark: an italic Q with the quartile's number below.
    Painter.setFont(Font(20, true));
    Painter.drawText(Margin + 2, Top + 16, "Q");
    Painter.setFont(Font(13));
    Painter.drawText(Margin + 17, Top + 19, Quartile);

    const int tableTop = Top + TitleHeight;
    const int right = Margin + FirstColumn + 4 * Column;
    const int bottom = tableTop + HeaderHeight + 6 * RowHeight;
    const auto columnLeft = [](int c) { return c == 0 ? Margin : Margin + FirstColumn + (c - 1) * Column; };
    const auto rowTop = [&](int r) { return r == 0 ? tableTop : tableTop + HeaderHeight + (r - 1) * RowHeight; };

    for (int r = 0; r <= Core::MethodCount + 1; ++r)
        Painter.drawLine(Margin, rowTop(r), right, rowTop(r));
    for (int c = 0; c <= 5; ++c)
        Painter.drawLine(columnLeft(c), tableTop, columnLeft(c), bottom);

    Painter.setFont(Font(15));
    const QStringList header{"n", "4k−3", "4k−2", "4k−1", "4k−0"};
    for (int c = 0; c < 5; ++c)
    {
        const QRect cell(columnLeft(c), rowTop(0), (c ? Column : FirstColumn), HeaderHeight);
        Painter.setFont(Font(15, c == 0));
        Painter.drawText(cell, Qt::AlignCenter, header[c]);
    }
    for (int r = 1; r <= Core::MethodCount; ++r)
    {
        Painter.setFont(Font(MethodPixels));
        Painter.drawText(QRect(columnLeft(0), rowTop(r), FirstColumn, RowHeight), Qt::AlignCenter, Method.arg(r));
        const QStringList cells = Rows[r - 1].split(" | ");
        for (int c = 1; c <= 4; ++c)
            DrawCell(Painter, QRect(columnLeft(c), rowTop(r), Column, RowHeight), cells[c - 1]);
    }
}

} // namespace

int main(int argc, char** argv)
{
    Core::TLanguage language;
    if (argc != 3 || !Core::ParseLanguage(argv[1], language))
    {
        std::fputs("usage: make_reference_picture ja|en OUT.png\n", stderr);
        return 2;
    }
    // The rows' headings; the tables themselves are formulas. "Method 1"
    // fits the first column a size smaller than "方式1".
    const bool english = language == Core::TLanguage::English;
    const QString method = english ? QStringLiteral("Method %1") : QStringLiteral("方式%1");
    const int methodPixels = english ? 13 : 15;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    MapProductFonts();

    QImage picture(Width, Height, QImage::Format_RGB888);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::black);

    const auto [q1, q3] = ReferenceRows();
    const int tableHeight = TitleHeight + HeaderHeight + Core::MethodCount * RowHeight;
    const int gap = (Height - 2 * tableHeight) / 3;
    DrawTable(painter, gap, "1", q1, method, methodPixels);
    DrawTable(painter, 2 * gap + tableHeight, "3", q3, method, methodPixels);
    painter.end();
    return picture.save(QString::fromLocal8Bit(argv[2]), "PNG") ? 0 : 1;
}
