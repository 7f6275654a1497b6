// The box plots, checked on the pixels of the figure's surface (705 x 615:
// origin (352, 307), 60 pixels per unit).

#include "Pixels.h"
#include "Programs.h"
#include "core/numbers/NumberText.h"
#include "core/samples/Import.h"
#include "core/samples/SampleText.h"
#include "core/stats/Summary.h"
#include "figure/render/BoxPlot.h"
#include "figure/render/Figure.h"

#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace Core;

namespace
{

struct TFigure
{
    std::unique_ptr<TMyImage> Plot = std::make_unique<TMyImage>(FigureWidth, FigureHeight);
    TColumns Columns{};
    double High = 0, Low = 0; // the common range the figure must use

    // Column texts by column number 1..4, one value per line.
    explicit TFigure(const std::array<QList<double>, 4>& Values)
    {
        TNullGrid grid;
        for (int col = 1; col <= 4; ++col)
        {
            std::vector<std::string> lines;
            for (double v : Values[col - 1])
                lines.push_back(QByteArray::number(v, 'g', 17).toStdString());
            if (!lines.empty())
                LoadColumns(Columns, lines, {.StartCol = col}, grid);
        }
        CalcAllSummaries(Columns, 6);
    }
    void Draw(bool Horizontal, bool FenceWhiskers)
    {
        DrawAll(*Plot, Columns, Horizontal, FenceWhiskers);
        if (qEnvironmentVariableIsSet("QUARTAPLOT_KEEP_FIGURE"))
            ImageOf(Plot->Bitmap())
                .save(qEnvironmentVariable("QUARTAPLOT_KEEP_FIGURE") + QTest::currentTestFunction() + ".png");
    }

    // The pixel of a column's point as the figure's geometry puts it: X
    // across the column, Y a value; vertical unless Horizontal.
    QPoint At(int Col, double X, double Y, bool Horizontal) const
    {
        const double across = 60 * 0.5 * (X + 5.3 * (Col - 2.5));
        const double along = 1.6 * 307 * (Y - (High + Low) / 2) / (High - Low);
        const int a = int(std::nearbyint(across)), b = int(std::nearbyint(along));
        return Horizontal ? QPoint(352 + b, 307 + a) : QPoint(352 + a, 307 + b);
    }
    bool Ink(QPoint P) const { return ImageOf(Plot->Bitmap()).pixel(P) != White; }
    // Any ink in the rectangle of W x H pixels centred on P.
    bool InkAround(QPoint P, int W, int H) const
    {
        for (int y = P.y() - H / 2; y <= P.y() + H / 2; ++y)
            for (int x = P.x() - W / 2; x <= P.x() + W / 2; ++x)
                if (Ink(QPoint(x, y)))
                    return true;
        return false;
    }
};

const QList<double> OneToEight{1, 2, 3, 4, 5, 6, 7, 8};

// Each test of both orientations takes this table.
void Orientations()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("vertical") << false;
    QTest::newRow("horizontal") << true;
}
// Method 6: Q1 30, median 60, Q3 110, fences -90 and 230; -100 and 300
// (twice) lie beyond them, 0 and 110 are the whisker ends.
const QList<double> WithOutliers{300, -100, 0, 30, 40, 50, 60, 70, 80, 110, 300};

// The built-in data set, imported as at start-up.
TColumns BuiltinColumns()
{
    QFile file(BUILTIN_SAMPLES);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no built-in data set");
    const QByteArray bytes = file.readAll();
    TColumns columns{};
    TNullGrid grid;
    LoadColumns(columns, SplitSampleText(std::string_view(bytes.constData(), bytes.size())), {}, grid);
    CalcAllSummaries(columns, 6);
    return columns;
}

} // namespace

class TestRender : public QObject
{
    Q_OBJECT

private slots:
    void noEligibleColumnLeavesTheSurfaceWhite()
    {
        TFigure f({QList<double>{1, 1, 2, 3}, QList<double>{}, QList<double>{5, 6, 7}, QList<double>{}});
        f.Plot->Canvas().MoveTo(0, 0);
        f.Plot->Canvas().LineTo(100, 100); // something to clear
        f.Draw(false, true);
        QCOMPARE(Painted(f.Plot->Bitmap()), QRect());
    }

    // Column 3 alone, in its own slot, with its extremes at 10 % and 90 %
    // of the height; the three-value column neither draws nor widens.
    void aSingleEligibleColumnStaysInItsSlot_data() { Orientations(); }
    void aSingleEligibleColumnStaysInItsSlot()
    {
        QFETCH(bool, horizontal);
        TFigure f({QList<double>{-1000, 0, 1000}, QList<double>{}, OneToEight, QList<double>{}});
        f.Low = 1, f.High = 8;
        f.Draw(horizontal, false);
        const QPoint low = f.At(3, 0, 1, horizontal), high = f.At(3, 0, 8, horizontal);
        if (horizontal)
        {
            QCOMPARE(low.x(), 106); // OriginX - 0.8 OriginY
            QCOMPARE(high.x(), 598);
            QVERIFY(std::abs(low.y() - (307 + 79.5)) <= 0.5);
        }
        else
        {
            QCOMPARE(low.y(), 61); // 0.2 OriginY
            QCOMPARE(high.y(), 553);
            QVERIFY(std::abs(low.x() - (352 + 79.5)) <= 0.5);
        }
        for (double x : {-0.45, 0.0, 0.45})
        {
            QVERIFY(f.Ink(f.At(3, x, 1, horizontal))); // the caps
            QVERIFY(f.Ink(f.At(3, x, 8, horizontal)));
        }
        // Nothing beyond the extremes, nothing in slot 1.
        const QPoint beyond = f.At(3, 0, 8, horizontal) + (horizontal ? QPoint(2, 0) : QPoint(0, 2));
        QVERIFY(!f.Ink(beyond));
        QVERIFY(!f.InkAround(f.At(1, 0, 4.5, horizontal), 100, 100));
    }

    void boxMedianAndWhiskers()
    {
        TFigure f({OneToEight, QList<double>{}, QList<double>{}, QList<double>{}});
        f.Low = 1, f.High = 8;
        f.Draw(false, false);
        // Method 6 on 1..8: Q1 2.5, median 4.5, Q3 6.5.
        for (double x : {-1.0, 0.99})
            for (double y : {2.5, 6.5})
                QVERIFY(f.Ink(f.At(1, x, y, false)));
        QVERIFY(f.Ink(f.At(1, -0.9, 4.5, false)));
        QVERIFY(f.Ink(f.At(1, 0, 1.5, false)));   // lower whisker
        QVERIFY(f.Ink(f.At(1, 0, 7.5, false)));   // upper whisker
        QVERIFY(!f.Ink(f.At(1, 0, 3.5, false)));  // inside the box
        QVERIFY(!f.Ink(f.At(1, -0.8, 1, false))); // caps are half the box wide
    }

    // How far the box and a cap reach across the column, in pixels on the
    // line through the column's centre: the box is two units wide (its
    // frame one pixel more), the caps half as wide.
    void widthsAcrossTheColumn_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("pixels");
        for (const bool horizontal : {false, true})
        {
            const char* orientation = horizontal ? "horizontal" : "vertical";
            QTest::addRow("%s box edge", orientation) << horizontal << 2.5 << 61;
            QTest::addRow("%s cap", orientation) << horizontal << 1.0 << 30;
        }
    }
    void widthsAcrossTheColumn()
    {
        QFETCH(bool, horizontal);
        QFETCH(double, value);
        QFETCH(int, pixels);
        TFigure f({OneToEight, QList<double>{}, QList<double>{}, QList<double>{}});
        f.Low = 1, f.High = 8;
        f.Draw(horizontal, false);
        // Method 6 on 1..8: Q1 2.5, minimum 1; nothing else within 1.2
        // units of the centre on these lines.
        const QPoint centre = f.At(1, 0, value, horizontal);
        const QPoint across = horizontal ? QPoint(0, 1) : QPoint(1, 0);
        int ink = 0;
        for (int d = -36; d <= 36; ++d)
            ink += f.Ink(centre + d * across);
        QCOMPARE(ink, pixels);
    }

    // Whiskers to the fences mark the outliers and write seven numbers;
    // whiskers to the extremes mark nothing and write five.
    void whiskerModes_data() { Orientations(); }
    void whiskerModes()
    {
        QFETCH(bool, horizontal);
        TFigure f({QList<double>{}, WithOutliers, QList<double>{}, QList<double>{}});
        f.Low = -100, f.High = 300;
        const auto markAt = [&](double value) {
            // A mark's top-left corner is on the point; its ring lies below
            // and to the right of it.
            const QPoint p = f.At(2, 0, value, horizontal);
            for (int y = p.y() + 1; y < p.y() + 6; ++y)
                for (int x = p.x() + 1; x < p.x() + 6; ++x)
                    if (f.Ink(QPoint(x, y)))
                        return true;
            return false;
        };
        const auto labelAt = [&](double value) { return f.InkAround(f.At(2, 1.7, value, horizontal), 20, 5); };

        f.Draw(horizontal, true);
        QVERIFY(markAt(-100));
        QVERIFY(markAt(300));
        QVERIFY(!markAt(0));
        QVERIFY(labelAt(0));                          // the low whisker end
        QVERIFY(f.Ink(f.At(2, 0, 10, horizontal)));   // whisker from 0 up to Q1
        QVERIFY(!f.Ink(f.At(2, 0, -50, horizontal))); // none beyond the fence end

        f.Draw(horizontal, false);
        QVERIFY(!markAt(-100));
        QVERIFY(!markAt(300));
        QVERIFY(!labelAt(0));
        QVERIFY(f.Ink(f.At(2, 0, -50, horizontal))); // the whisker runs to the minimum
        for (double value : {-100.0, 30.0, 60.0, 110.0, 300.0})
            QVERIFY(labelAt(value));
    }

    void aValueOnTheFenceIsTheWhiskerEnd()
    {
        TFigure f({QList<double>{1, 2, 3, 4, 5, 6, 7, 12.5}, QList<double>{}, QList<double>{}, QList<double>{}});
        f.Low = 1, f.High = 12.5;
        f.Draw(false, true);
        QVERIFY(f.Ink(f.At(1, 0.4, 12.5, false))); // its cap
        QVERIFY(f.Ink(f.At(1, 0, 10, false)));     // the whisker reaches it
        const QPoint p = f.At(1, 0, 12.5, false);
        QVERIFY(!f.InkAround(p + QPoint(3, 3), 3, 3)); // no mark
    }

    // The mean's mark and number stand at the mean, here above Q3; being
    // text, drawn after the lines, the mark's cell interrupts the lines.
    void theMeanOutsideTheBox()
    {
        TFigure f({QList<double>{}, QList<double>{}, QList<double>{}, QList<double>{1, 2, 3, 4, 5, 6, 7, 50}});
        f.Low = 1, f.High = 50;
        f.Draw(false, false);
        const double mean = 78 / 8.0;
        const QPoint centre = f.At(4, 0, mean, false);
        QVERIFY(f.InkAround(centre, 3, 3));                      // "＋"
        QVERIFY(f.InkAround(f.At(4, -1.7, mean, false), 20, 5)); // its number
        // The whisker runs through the mean, but the mark's cell hides it.
        QVERIFY(f.Ink(centre + QPoint(0, 20)));
        QVERIFY(!f.Ink(centre + QPoint(0, 8)));
        QVERIFY(!f.Ink(centre - QPoint(0, 8)));
    }

    // The figure of the built-in data set as SVG and PDF: its numbers are
    // text, and rasterised at 96 pixels per inch its lines lie within one
    // pixel of the bitmap's, in both orientations.
    // Numbers of close values are moved apart: no two numbers' ink touches,
    // in either orientation; a leader line joins a moved number to the box.
    void closeNumbersNeverTouch_data() { Orientations(); }
    void closeNumbersNeverTouch()
    {
        QFETCH(bool, horizontal);
        const std::array<QList<double>, 4> sets{
            QList<double>{40, 41, 42, 42.5, 48, 50, 51, 51.5, 52, 52},
            QList<double>{1, 2, 3, 4, 5, 30},
            QList<double>{40, 42.5, 48, 52, 45, 46, 400},
            QList<double>{-1000, 1, 1.01, 1.02, 1.03, 1.04, 1.05, 1000},
        };
        TFigure f(sets);
        f.Draw(horizontal, true);
        const QImage image = ImageOf(f.Plot->Bitmap());
        std::vector<QRect> cells;
        for (const TDrawOp& op : f.Plot->Canvas().Recording())
            if (op.Kind == TDrawOp::TKind::Text && op.Text.find_first_of("0123456789") != std::string::npos)
                cells.push_back(
                    QRect(QPoint(op.Rect.Left, op.Rect.Top), QPoint(op.Rect.Right - 1, op.Rect.Bottom - 1)));
        QVERIFY(cells.size() > 20);
        const auto ink = [&](QPoint P) { return image.rect().contains(P) && image.pixel(P) != White; };
        for (std::size_t a = 0; a < cells.size(); ++a)
            for (std::size_t b = 0; b < cells.size(); ++b)
            {
                if (a == b || !cells[a].adjusted(-1, -1, 1, 1).intersects(cells[b]))
                    continue;
                QVERIFY2(!cells[a].intersects(cells[b]), "two numbers' cells overlap");
                // Cells that meet: no inked pixel of one beside one of the other.
                for (int y = cells[a].top(); y <= cells[a].bottom(); ++y)
                    for (int x = cells[a].left(); x <= cells[a].right(); ++x)
                        for (const QPoint next :
                             {QPoint(x + 1, y), QPoint(x - 1, y), QPoint(x, y + 1), QPoint(x, y - 1),
                              QPoint(x + 1, y + 1), QPoint(x - 1, y - 1), QPoint(x + 1, y - 1), QPoint(x - 1, y + 1)})
                            QVERIFY(!(ink(QPoint(x, y)) && cells[b].contains(next) && ink(next)));
            }
    }

    void vectorFigures_data() { Orientations(); }
    void vectorFigures()
    {
        QFETCH(bool, horizontal);
        const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
        const QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
        if (pdftoppm.isEmpty() || rsvg.isEmpty())
            QSKIP("needs pdftoppm and rsvg-convert (poppler-utils, librsvg2-bin)");
        const TColumns columns = BuiltinColumns();
        TMyImage plot(FigureWidth, FigureHeight);
        DrawAll(plot, columns, horizontal, true);
        QTemporaryDir dir;
        const QString svg = dir.filePath("figure.svg"), pdf = dir.filePath("figure.pdf");
        SaveFigure(plot, svg.toStdString(), TImageFormat::Svg);
        SaveFigure(plot, pdf.toStdString(), TImageFormat::Pdf);

        // The numbers the figure writes, from the summaries.
        QSet<QString> numbers;
        for (int col = 1; col <= 4; ++col)
        {
            numbers << QString::fromStdString(FigureNumber(columns[col].Sum, columns[col].Total));
            for (const TSummaryPoint& point : columns[col].Summary)
                numbers << QString::fromStdString(FigureNumber(point.Exact));
        }
        QFile svgFile(svg);
        QVERIFY(svgFile.open(QIODevice::ReadOnly));
        QSet<QString> svgTexts;
        QXmlStreamReader xml(&svgFile);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
                svgTexts << xml.readElementText();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        const QString pdfText = QString::fromUtf8(Output("pdftotext", {pdf, "-"}));
        for (const QString& number : numbers)
        {
            QVERIFY2(svgTexts.contains(number), qPrintable(number));
            QVERIFY2(pdfText.contains(number), qPrintable(number));
        }

        // The lines, away from the texts' cells.
        QRegion text;
        for (const TDrawOp& op : plot.Canvas().Recording())
            if (op.Kind == TDrawOp::TKind::Text)
                text += QRect(QPoint(op.Rect.Left, op.Rect.Top), QPoint(op.Rect.Right, op.Rect.Bottom))
                            .adjusted(-1, -1, 1, 1);
        const QImage bitmap = ImageOf(plot.Bitmap()).copy(0, 0, 704, 614);
        QVERIFY(Output(pdftoppm, {"-r", "96", "-png", "-singlefile", pdf, dir.filePath("pdf")}).isEmpty());
        QVERIFY(Output(rsvg, {"-o", dir.filePath("svg.png"), svg}).isEmpty());
        for (const QString& raster : {dir.filePath("pdf.png"), dir.filePath("svg.png")})
        {
            const QImage image(raster);
            QCOMPARE(image.size(), QSize(704, 614));
            QPoint missing;
            QVERIFY2(DarkNear(bitmap, image, text, 1, &missing),
                     qPrintable(QStringLiteral("%1: nothing near the bitmap's %2, %3")
                                    .arg(raster)
                                    .arg(missing.x())
                                    .arg(missing.y())));
            QVERIFY2(DarkNear(image, bitmap, text, 1, &missing),
                     qPrintable(QStringLiteral("%1: %2, %3 is not near the bitmap's lines")
                                    .arg(raster)
                                    .arg(missing.x())
                                    .arg(missing.y())));
        }
    }

    // A region beyond the bitmap is black there in the vector files too,
    // mirrored or not, and white with no seam where the bitmap covers it:
    // rasterised, the same pixels as the bitmap file of the region.
    void vectorRegionsBeyondTheBitmap_data()
    {
        QTest::addColumn<QRect>("region"); // left, top, right, bottom as a TRect's corners
        QTest::newRow("the bitmap") << QRect(QPoint(0, 0), QPoint(40, 20));
        QTest::newRow("beyond every side") << QRect(QPoint(-5, -3), QPoint(45, 23));
        QTest::newRow("beyond the top-left") << QRect(QPoint(-7, -4), QPoint(30, 15));
        QTest::newRow("mirrored, beyond the right") << QRect(QPoint(50, 0), QPoint(10, 20));
        QTest::newRow("mirrored, beyond the bottom") << QRect(QPoint(0, 26), QPoint(40, 2));
        QTest::newRow("off the bitmap") << QRect(QPoint(60, 30), QPoint(80, 40));
    }
    void vectorRegionsBeyondTheBitmap()
    {
        QFETCH(QRect, region);
        const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
        const QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
        if (pdftoppm.isEmpty() || rsvg.isEmpty())
            QSKIP("needs pdftoppm and rsvg-convert (poppler-utils, librsvg2-bin)");
        TMyImage plot(40, 20); // the world's origin at pixel (20, 10)
        plot.Clear();
        // A closed frame: a line's vector end also covers its end pixel.
        plot.Canvas().MoveTo(2, 5);
        for (const auto& [px, py] : {std::pair{30, 5}, {30, 18}, {2, 18}, {2, 5}})
            plot.Canvas().LineTo(px, py);
        const auto x = [](int Pixel) { return (Pixel - 20) / 60.0; };
        const auto y = [](int Pixel) { return (10 - Pixel) / 60.0; };
        const double x1 = x(region.left()), x2 = x(region.right()), y1 = y(region.bottom()), y2 = y(region.top());
        const std::string bmp = plot.EncodeRegion(x1, x2, y1, y2, TImageFormat::Bmp);
        const QImage expected = QImage::fromData(reinterpret_cast<const uchar*>(bmp.data()), int(bmp.size()), "BMP");
        QTemporaryDir dir;
        for (const TImageFormat format : {TImageFormat::Pdf, TImageFormat::Svg})
        {
            const bool pdf = format == TImageFormat::Pdf;
            const QString file = dir.filePath(pdf ? "region.pdf" : "region.svg");
            const std::string bytes = plot.EncodeRegion(x1, x2, y1, y2, format);
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly) &&
                    out.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()));
            out.close();
            if (pdf)
                QVERIFY(Output(pdftoppm, {"-r", "96", "-png", "-singlefile", file, dir.filePath("pdf")}).isEmpty());
            else
                QVERIFY(Output(rsvg, {"-o", dir.filePath("svg.png"), file}).isEmpty());
            const QImage raster(dir.filePath(pdf ? "pdf.png" : "svg.png"));
            QCOMPARE(raster.size(), expected.size());
            for (int py = 0; py < raster.height(); ++py)
                for (int px = 0; px < raster.width(); ++px)
                {
                    const int want = qGray(expected.pixel(px, py)), got = qGray(raster.pixel(px, py));
                    if (want < 128 ? got > 5 : got < 250)
                        QFAIL(qPrintable(
                            QStringLiteral("%1: %2 at %3, %4, not %5").arg(file).arg(got).arg(px).arg(py).arg(want)));
                }
        }
    }
};

QTEST_GUILESS_MAIN(TestRender)
#include "tst_render.moc"
