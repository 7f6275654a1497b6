// The drawing surface: view transform, primitives, text placement, the
// camera and saving a region as BMP, checked on the bitmap's pixels.

#include "MessageOf.h"
#include "Pixels.h"
#include "figure/framework/FigureError.h"
#include "figure/framework/ImageEncode.h"
#include "figure/framework/TextFont.h"
#include "figure/plot/MyImageU.h"
#include "figure/render/Figure.h"

#include <png.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <limits>
#include <memory>
#include <random>

namespace
{

const QRgb Red = qRgb(255, 0, 0);

// A surface of the figure's size, unless another is given.
struct TSurface
{
    std::unique_ptr<TMyImage> Image;
    explicit TSurface(QSize Size = QSize(FigureWidth, FigureHeight))
        : Image(std::make_unique<TMyImage>(Size.width(), Size.height()))
    {
    }
    // X and Y are pixels of the bitmap counted from its top left, not world coordinates.
    QRgb Pixel(int X, int Y) const { return Image->Bitmap().At(X, Y); }
};

// The line walk without clipping, on 64-bit integers: every step from
// (X0, Y0) to (X1, Y1), the end pixel excluded.
QImage PlainLine(QSize Size, int X0, int Y0, int X1, int Y1)
{
    // The reference for the canvas's clipped lines: it visits the pixels outside the image too and
    // merely doesn't paint them, so its time grows with the length of the line and not with the
    // part that shows.
    QImage image(Size, QImage::Format_RGB32);
    image.fill(White);
    long long x = X0, y = Y0;
    // dy is kept negative, so that error, which starts at dx + dy, weighs both directions in one
    // sum. The differences are taken from the 64-bit x and y and can't overflow.
    const long long dx = std::llabs(X1 - x), dy = -std::llabs(Y1 - y);
    const int sx = x < X1 ? 1 : -1, sy = y < Y1 ? 1 : -1;
    long long error = dx + dy;
    // The test comes before the painting, which leaves out the end pixel; a line whose ends are
    // equal paints nothing.
    while (x != X1 || y != Y1)
    {
        if (x >= 0 && x < Size.width() && y >= 0 && y < Size.height())
            image.setPixel(int(x), int(y), Black);
        // Both tests below need the error from before this step, so it is doubled once and kept.
        // From (0, 0) to (3, 1) the values are 4, 2 and 6, which paints (0, 0), (1, 0) and (2, 1).
        const long long twice = 2 * error;
        if (twice >= dy)
        {
            error += dy;
            x += sx;
        }
        if (twice <= dx)
        {
            error += dx;
            y += sy;
        }
    }
    return image;
}

// The PNG libpng writes of Part of Image with its default settings, as the
// figure's PNG files were written before they were written without it.
std::string LibpngFile(const TBitmap& Image, const TRect& Part)
{
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, where setjmp then returns nonzero;
    // qFatal ends the program, so no half-written bytes are compared.
    if (setjmp(png_jmpbuf(png)))
        qFatal("libpng failed");
    // libpng hands over its output in pieces, and the pointer to bytes given here comes back
    // through png_get_io_ptr. The lambda captures nothing, as a C callback requires.
    png_set_write_fn(
        png, &bytes,
        [](png_structp Png, png_bytep Data, png_size_t Length) {
            static_cast<std::string*>(png_get_io_ptr(Png))->append(reinterpret_cast<const char*>(Data), Length);
        },
        nullptr);
    // Right and Bottom lie just outside the part, so the differences are its size in pixels.
    const int width = Part.Right - Part.Left, height = Part.Bottom - Part.Top;
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // 3780 pixels per metre is 96 dpi in whole numbers: 96 / 0.0254 = 3779.5.
    png_set_pHYs(png, info, 3780, 3780, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    std::vector<png_byte> row(std::size_t(width) * 3);
    for (int y = Part.Top; y < Part.Bottom; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const TPixelValue pixel = Image.At(Part.Left + x, y);
            // A pixel holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. The cast to
            // a byte drops the bits above, so the topmost byte doesn't reach the file.
            row[std::size_t(x) * 3] = png_byte(pixel >> 16);
            row[std::size_t(x) * 3 + 1] = png_byte(pixel >> 8);
            row[std::size_t(x) * 3 + 2] = png_byte(pixel);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

} // namespace

// A surface of the default size has its origin at pixel (352, 307) and 60 pixels to a unit, and
// world y points up while pixel y points down: world (1, 1) is pixel (412, 247). The pixel numbers
// expected in the tests follow from this unless a test sets another origin, unit or size.
class TestPlot : public QObject
{
    Q_OBJECT

private slots:
    void aNewSurface()
    {
        TSurface s;
        const TMyImage& i = *s.Image;
        QCOMPARE(ImageOf(i.Bitmap()).size(), QSize(705, 615));
        // The origin is the middle pixel, halves dropped: 705 / 2 gives 352 and 615 / 2 gives 307.
        QCOMPARE(i.Origin().X, 352);
        QCOMPARE(i.Origin().Y, 307);
        QCOMPARE(i.Unit(), 60);
        const TViewMatrix m = i.View();
        QVERIFY(m.M11 == 1 && m.M12 == 0 && m.M13 == 0 && m.M21 == 0 && m.M22 == 1 && m.M23 == 0);
        QCOMPARE(i.WorldToPixel(0, 0).X, 352);
        QCOMPARE(i.WorldToPixel(0, 0).Y, 307);
        QCOMPARE(i.WorldToPixel(1, 1).X, 412);
        QCOMPARE(i.WorldToPixel(1, 1).Y, 247);
        // The way back isn't rounded: the top left pixel lies 352 pixels left of the origin and
        // 307 above it, so its x is negative and its y positive.
        QCOMPARE(i.PixelToWorld(0, 0).X, -352 / 60.0);
        QCOMPARE(i.PixelToWorld(0, 0).Y, 307 / 60.0);
        QCOMPARE(Painted(i.Bitmap(), White), QRect()); // white from the start
    }

    // The unit is 2, so x is doubled before rounding: 0.25 gives 0.5 and goes down to 0, 1.25
    // gives 2.5 and goes down to 2, 0.75 gives 1.5 and goes up to 2. Rounding halves up would give
    // 1 and 3 for the first two.
    void roundingTiesToEven_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("px");
        QTest::newRow("0.25") << 0.25 << 0;
        QTest::newRow("0.75") << 0.75 << 2;
        QTest::newRow("1.25") << 1.25 << 2;
        QTest::newRow("-0.75") << -0.75 << -2;
        QTest::newRow("0.3 is no tie") << 0.3 << 1;
    }
    void roundingTiesToEven()
    {
        QFETCH(double, x);
        QFETCH(int, px);
        TSurface s;
        s.Image->SetOrigin(0, 0);
        s.Image->SetUnit(2);
        QCOMPARE(s.Image->WorldToPixel(x, 0).X, px);
    }

    // With the origin at 0 and a unit of 1 the pixel is (x, -y). The sign is why y = 2^31 still
    // fits, as -2^31, while y = -2^31 doesn't.
    void pixelRange_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QString>("message");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("largest") << 2147483647.0 << 0.0 << QString();
        QTest::newRow("smallest") << 0.0 << 2147483648.0 << QString();
        QTest::newRow("2^31") << 2147483648.0 << 0.0 << RangeMessage;
        QTest::newRow("below -2^31") << 0.0 << -2147483648.0 << RangeMessage;
        // 1e19 is beyond 2^63, about 9.22e18, so it fails as an invalid operation, as a NaN does.
        // Values between the 32-bit and the 64-bit limits get the range message.
        QTest::newRow("beyond 64 bits") << 1e19 << 0.0 << InvalidOpMessage;
        QTest::newRow("not a number") << 0.0 << nan << InvalidOpMessage;
        // Taken alone, y would give the invalid operation; the range message shows that x passes
        // through both of its checks before y is converted.
        QTest::newRow("x is checked first") << 3e9 << 1e19 << RangeMessage;
    }
    void pixelRange()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QString, message);
        TSurface s;
        s.Image->SetOrigin(0, 0);
        s.Image->SetUnit(1);
        // An empty message stands for a call that succeeds, which is what the rows at the two
        // limits expect.
        QCOMPARE(MessageOf([&] { s.Image->WorldToPixel(x, y); }), message);
    }

    // Each operation works on the result of the view so far. A shift by (1, 2) and then a scale by
    // (3, 4) gives a shift of (3, 8), and x = 1 lands at 3 + 3 = 6 units. In the other order the
    // shift stays (1, 2), and y = 1 lands at 4 + 2 = 6 units.
    void viewOperationsComposeInOrder()
    {
        TSurface s;
        TMyImage& i = *s.Image;
        i.ShiftView(1, 2);
        i.ScaleView(3, 4); // scales the shift
        QCOMPARE(i.View().M13, 3.0);
        QCOMPARE(i.View().M23, 8.0);
        QCOMPARE(i.WorldToPixel(1, 1).X, 352 + 60 * 6);
        i.ResetView();
        i.ScaleView(3, 4);
        i.ShiftView(1, 2); // does not
        QCOMPARE(i.View().M13, 1.0);
        QCOMPARE(i.View().M23, 2.0);
        QCOMPARE(i.WorldToPixel(1, 1).Y, 307 - 60 * 6);
        QCOMPARE(i.Origin().X, 352);
        QCOMPARE(i.Unit(), 60);
    }

    // Mirroring twice at the same angle has to give back the view. Shift and scale are set first
    // so that the matrix has a shift the reflections must restore too; the tolerance allows for
    // the rounding of sine and cosine.
    void reflections()
    {
        TSurface s;
        TMyImage& i = *s.Image;
        i.ShiftView(0.5, -2);
        i.ScaleView(2, 3);
        const auto entries = [&] {
            const TViewMatrix m = i.View();
            return std::array{m.M11, m.M12, m.M13, m.M21, m.M22, m.M23};
        };
        const auto before = entries();
        i.ReflectView(0.3);
        i.ReflectView(0.3);
        const auto after = entries();
        for (int k = 0; k < 6; ++k)
            QVERIFY(std::abs(before[k] - after[k]) < 1e-12);

        // Three quarters of pi turns (u, v) into (-v, -u).
        i.ResetView();
        // The argument is the angle of the mirror line, and the matrix uses its double: 3/2 pi has
        // cosine 0 and sine -1. So (1, 0) goes to (0, -1), 60 pixels below the origin. The
        // computed cosine isn't exactly 0, hence the bound of 1e-15.
        i.ReflectView(2.356194490192345);
        QCOMPARE(i.WorldToPixel(1, 0).Y, 307 + 60);
        QCOMPARE(i.WorldToPixel(0, 1).X, 352 - 60);
        QVERIFY(std::abs(i.View().M11) < 1e-15 && std::abs(i.View().M22) < 1e-15);
    }

    void pixelToWorldFailures()
    {
        TSurface s;
        TMyImage& i = *s.Image;
        i.ScaleView(0, 1); // singular
        // Pixel 400 is 48 right of the origin, so a nonzero number is divided by the determinant
        // 0; at 352 the numerator is 0 as well, which is another error.
        QCOMPARE(MessageOf([&] { i.PixelToWorld(400, 100); }), ZeroDivideMessage);
        QCOMPARE(MessageOf([&] { i.PixelToWorld(352, 100); }), InvalidOpMessage); // 0 / 0
        i.ResetView();
        i.SetUnit(0);
        QCOMPARE(MessageOf([&] { i.PixelToWorld(1, 1); }), ZeroDivideMessage);
        // The unit is put back first, so that the failure below comes from the subtraction:
        // 2147483647 - (-1) is 2^31, one more than a 32-bit integer holds.
        i.SetUnit(60);
        i.SetOrigin(-1, 0);
        QCOMPARE(MessageOf([&] { i.PixelToWorld(2147483647, 0); }), IntOverflowMessage);
    }

    void linesLeaveOutTheirEndPixel()
    {
        TSurface s;
        TMyImage& i = *s.Image;
        i.Clear();
        i.WLine(0, 0, 1, 0); // pixels (352, 307) to (412, 307)
        QCOMPARE(s.Pixel(352, 307), Black);
        QCOMPARE(s.Pixel(411, 307), Black);
        QCOMPARE(s.Pixel(412, 307), White);
        // 60 pixels for a line of one unit, 352 to 411. The pen still moves to 412, so that a line
        // drawn on from there paints the pixel left out here.
        QCOMPARE(Painted(i.Bitmap(), White), QRect(352, 307, 60, 1));
        QCOMPARE(i.Canvas().PenPos, (TPoint{412, 307}));

        // A frame is closed; with X1 = X2 it is one line, there and back.
        i.Clear();
        // The arguments are both x values, then both y values. Each side leaves out its last pixel
        // and the next side starts on it, so the corners are black and the frame measures 121
        // pixels, not 120. The pen ends at (X1, Y1).
        i.WFrame(-1, 1, -1, 1);
        QCOMPARE(Painted(i.Bitmap(), White), QRect(292, 247, 121, 121));
        for (const QPoint corner : {QPoint(292, 247), QPoint(412, 247), QPoint(412, 367), QPoint(292, 367)})
            QCOMPARE(s.Pixel(corner.x(), corner.y()), Black);
        QCOMPARE(s.Pixel(352, 307), White);
        QCOMPARE(i.Canvas().PenPos, (TPoint{292, 367}));
        i.Clear();
        // The way there leaves out one end and the way back paints it, so the line has 121 pixels.
        i.WFrame(1, 1, -1, 1);
        QCOMPARE(Painted(i.Bitmap(), White), QRect(412, 247, 1, 121));
    }

    void aLineOutOfRangeDrawsNothing()
    {
        TSurface s;
        s.Image->Clear();
        // 1e8 units are 6e9 pixels, beyond 32 bits. The starting point is valid, so the empty
        // bitmap shows that both ends are converted before anything is painted.
        QCOMPARE(MessageOf([&] { s.Image->WLine(0, 0, 1e8, 0); }), RangeMessage);
        QCOMPARE(Painted(s.Image->Bitmap(), White), QRect());
    }

    void fillingKeepsTheBrush()
    {
        TSurface s;
        TMyImage& i = *s.Image;
        // Canvas colours have red in the lowest byte, so 0x0000FF is the colour that Red holds as
        // a QRgb. The brush has to stay white and solid, as the cell behind a text is painted with
        // it.
        i.FillColor(0x0000FF);
        QCOMPARE(Painted(i.Bitmap(), Red), QRect());
        QCOMPARE(i.Canvas().Brush.Color, clWhite);
        QVERIFY(i.Canvas().Brush.Style == TBrushStyle::Solid);
        i.WTextOut(0, 0, "1");
        QCOMPARE(s.Pixel(352, 307), White); // the text's cell
    }

    void drawingBeyondTheBitmapIsClipped()
    {
        TSurface s;
        TMyImage& i = *s.Image;
        i.Clear();
        // x = 6 is pixel 352 + 360 = 712, beyond the last column, 704, for the line and the text
        // alike.
        i.WLine(6, 0, 7, 0);
        i.WTextOut(6, 0, "129.43");
        QCOMPARE(Painted(i.Bitmap(), White), QRect());
    }

    // Text in whole pixels, black on the brush: the digits and the figure's
    // marks have glyphs of their own (no empty boxes of a missing glyph).
    void textSizesAndGlyphs()
    {
        TSurface s;
        s.Image->SetFontSize(14);
        // 14 x 96 / 72 = 18.67 rounds to 19, and 4 pt gives 5.33 and so 5.
        QCOMPARE(s.Image->Canvas().FontPixels(), 19); // 14 pt at 96 dpi
        s.Image->SetFontSize(4);
        QCOMPARE(s.Image->Canvas().FontPixels(), 5);
        s.Image->SetFontSize(10);
        QList<QImage> glyphs;
        // The character that the font lacks is painted as well, as the box for a missing glyph.
        // Were one of the characters before it missing too, both images would be alike and the
        // check against the earlier glyphs would fail.
        for (const char* text : {"0", "1", "8", "＋", "◯", "\xEF\xBF\xBF"}) // the last: a character the font lacks
        {
            s.Image->Clear();
            s.Image->Canvas().TextOut(10, 10, text);
            const QImage image = ImageOf(s.Image->Bitmap()).copy(0, 0, 60, 40);
            // Text is drawn without grey edges: a pixel is either black or white.
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    QVERIFY(image.pixel(x, y) == White || image.pixel(x, y) == Black);
            QVERIFY(Painted(image, White).isValid());
            QVERIFY(!glyphs.contains(image));
            glyphs << image;
        }
    }

    void alignedText_data()
    {
        QTest::addColumn<int>("hAlign");
        QTest::addColumn<int>("vAlign");
        for (int h : {0, 5, -5})
            for (int v : {0, 5, -5})
                QTest::addRow("H %d, V %d", h, v) << h << v;
    }
    void alignedText()
    {
        QFETCH(int, hAlign);
        QFETCH(int, vAlign);
        TSurface s;
        TMyImage& i = *s.Image;
        // World (100, -50) is now pixel (100, 50), so the expected places can be written in
        // pixels.
        i.SetOrigin(0, 0);
        i.SetUnit(1);
        i.SetFontSize(10);
        // On a red ground both the white cell and its black digits stand out, so the painted
        // rectangle is the whole cell and not just the ink.
        i.FillColor(0x0000FF);
        const std::string text = "129.43";
        const int w = i.Canvas().TextWidth(text), h = i.Canvas().TextHeight(text);
        QVERIFY(w > 20 && h > 10);
        // 0 centres the cell on the point, a positive value starts it that many pixels to the
        // right, and a negative one ends it that many to the left: for a cell 40 wide, 80, 105 and
        // 55.
        const int x = hAlign == 0 ? 100 - w / 2 : hAlign > 0 ? 100 + hAlign : 100 - w + hAlign;
        // Here a positive value puts the cell above the point, its bottom that many pixels up, and
        // a negative one puts its top that many below: for -5, y is 55.
        const int y = vAlign == 0 ? 50 - h / 2 : vAlign > 0 ? 50 - h - vAlign : 50 - vAlign;
        i.WTextAligned(100, -50, std::int8_t(hAlign), std::int8_t(vAlign), text);
        QCOMPARE(Painted(i.Bitmap(), Red), QRect(x, y, w, h));
        QCOMPARE(i.Canvas().PenPos, (TPoint{x + w, y}));
    }

    void alignedTextThatOverflowsIsNotDrawn()
    {
        TSurface s;
        TMyImage& i = *s.Image;
        i.Clear();
        // The origin is at 2147483645, and the 5 pixels of the alignment take the text past the
        // largest 32-bit integer; the place is worked out before anything is drawn.
        i.SetOrigin(2147483647 - 2, 0);
        QCOMPARE(MessageOf([&] { i.WTextAligned(0, 0, 5, 0, "1"); }), IntOverflowMessage);
        QCOMPARE(Painted(i.Bitmap(), White), QRect());
    }

    void cameraDefaults()
    {
        TSurface s;
        const TMyImage& i = *s.Image;
        QVERIFY(i.Camera().CamReady);
        QCOMPARE(i.Camera().CamMatrix, (std::array<TVec3, 3>{TVec3{1, 0, 0}, TVec3{0, 1, 0}, TVec3{0, 0, 1}}));
        QCOMPARE(i.Camera().ProjRayCam, (TVec3{std::sqrt(3.0), 1, 6}));
        QCOMPARE(i.Camera().ProjCoef[0].U, 1.0);
        QCOMPARE(i.Camera().ProjCoef[0].V, 0.0);
        QCOMPARE(i.Camera().ProjCoef[1].U, 0.0);
        QCOMPARE(i.Camera().ProjCoef[1].V, 1.0);
        // The third pair is the ray's x and y over its z, negated: a point one unit deep is moved
        // along (sqrt(3), 1, 6) to the picture plane, by -sqrt(3) / 6 and -1 / 6.
        QCOMPARE(i.Camera().ProjCoef[2].U, -std::sqrt(3.0) / 6);
        QCOMPARE(i.Camera().ProjCoef[2].V, -1.0 / 6);
    }

    void cameraCases()
    {
        TSurface s;
        TMyImage& i = *s.Image;
        // The rows are the camera's axes: the third is the view direction at length 1, the first
        // the up vector crossed with it, the second the third crossed with the first. For (1, 0,
        // 0) and up (0, 1, 0) the first is (0, 0, -1).
        const auto rowsAre = [&](TVec3 r1, TVec3 r2, TVec3 r3) {
            const TVec3 expected[] = {r1, r2, r3};
            for (int row = 0; row < 3; ++row)
                for (int k = 0; k < 3; ++k)
                    if (std::abs(i.Camera().CamMatrix[row][k] - expected[row][k]) > 1e-15)
                        return false;
            return true;
        };
        i.SetViewDir(1, 0, 0);
        QVERIFY(rowsAre({0, 0, -1}, {0, 1, 0}, {1, 0, 0}));
        // The cross product with the up vector is zero here and gives no first axis; the x axis
        // serves instead, and the second row becomes (0, 0, -1).
        i.SetViewDir(0, 1, 0); // the up vector along the view
        QVERIFY(rowsAre({1, 0, 0}, {0, 0, -1}, {0, 1, 0}));
        i.SetViewDir(0, 0, 5);
        QVERIFY(rowsAre({1, 0, 0}, {0, 1, 0}, {0, 0, 1}));
        QCOMPARE(i.Camera().ViewDir, (TVec3{0, 0, 1}));

        // This ray has z = 0 and never meets the picture plane, so there is nothing to divide by.
        // Both coefficients become -1e20, V too although the ray's y is 0, and the other two pairs
        // stay as they were.
        i.SetProjRay(1, 0, 0); // in the picture plane
        QCOMPARE(i.Camera().ProjCoef[2].U, -1e20);
        QCOMPARE(i.Camera().ProjCoef[2].V, -1e20);
        QCOMPARE(i.Camera().ProjCoef[0].U, 1.0);
        QCOMPARE(i.Camera().ProjCoef[1].V, 1.0);

        // A direction of length 0 can't be scaled to 1. The call fails before it changes the
        // camera, which keeps the direction set before.
        QCOMPARE(MessageOf([&] { i.SetViewDir(0, 0, 0); }), InvalidOpMessage);
        QCOMPARE(i.Camera().ViewDir, (TVec3{0, 0, 1}));
    }

    // Draw, save the whole surface as the save command does, read it back.
    void savingTheSurface()
    {
        TSurface s;
        TMyImage& i = *s.Image;
        i.Clear();
        // -5.8 units are 348 pixels and 5 units 300, so the frame runs from pixel (4, 7) to (700,
        // 607): 697 by 601 pixels.
        i.WFrame(-5.8, 5.8, -5, 5);
        i.WLine(-5, 0, 5, 0);
        i.SetFontSize(14);
        i.WTextAligned(0, 0, 0, 0, "＋");
        i.SetFontSize(4);
        i.WTextOut(2, 2, "◯");
        i.SetFontSize(10);
        i.WTextAligned(1.7, -2, 0, 0, "129.43");
        QTemporaryDir dir;
        const QString name = dir.filePath("figure");
        SaveFigure(i, name.toStdString(), TImageFormat::Bmp);
        // The saved region is one pixel narrower and lower than the bitmap of 705 by 615, as Right
        // and Bottom are left out. The expected image below is cut to the same size.
        QCOMPARE(FigurePixels(i), (TRect{0, 0, 704, 614}));

        QFile file(name + ".bmp");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("BM"));
        const auto word = [&](int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); };
        QCOMPARE(word(28), quint16(24));                                          // bits per pixel
        QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 30), quint32(0)); // no compression

        const QImage saved(name + ".bmp");
        QCOMPARE(saved.size(), QSize(704, 614));
        const QImage expected = ImageOf(i.Bitmap()).copy(0, 0, 704, 614);
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), expected);
        QCOMPARE(saved.pixel(352 - 348, 307 - 300), Black); // the frame's top-left
        QVERIFY(Painted(saved, White).contains(QRect(4, 7, 697, 601)));
        // The folder is deleted at the end of the test; a path in this variable keeps a copy of
        // the figure to look at.
        if (qEnvironmentVariableIsSet("QUARTAPLOT_KEEP_FIGURE"))
            saved.save(qEnvironmentVariable("QUARTAPLOT_KEEP_FIGURE"));

        // The file is the one Qt's own writer makes of the same pixels, as the
        // figures of earlier versions were; a PNG reads back as the same
        // pixels.
        QByteArray qtBytes;
        QBuffer buffer(&qtBytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && QImageWriter(&buffer, "bmp").write(expected));
        QCOMPARE(bytes, qtBytes);
        // The PNG is decoded before it is compared, so this checks pixels only; the bytes of PNG
        // files are checked in pngFilesAreLibpngs.
        const std::string png = EncodeFigure(i, TImageFormat::Png);
        QCOMPARE(QImage::fromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG")
                     .convertToFormat(QImage::Format_RGB32),
                 expected);
    }

    // The font's measures depend on the size asked for alone, not on the
    // sizes of the calls before (sizes no other test uses, so that the
    // first measure of each finds nothing cached).
    void theFontsMeasuresDependOnTheirSizeAlone()
    {
        TTextFont& font = TTextFont::Figure();
        const std::string text = "129.43 第1";
        struct TMeasures
        {
            int Ascent, Descent, Width;
            bool operator==(const TMeasures&) const = default;
        };
        const auto measure = [&](int Pixels) {
            return TMeasures{font.Ascent(Pixels), font.Descent(Pixels), font.Width(text, Pixels)};
        };
        // If the face kept the size used last, the width at 37 would leave metrics of 37 behind
        // for 41, and the drawing at 41 further down would spoil the measures of 37 taken after
        // it.
        const int width37 = font.Width(text, 37); // glyphs first, then the other size's metrics
        const TMeasures at41 = measure(41);
        const TMeasures at37 = measure(37);
        QCOMPARE(at37.Width, width37);
        // Measures that ignored the size would be equal to each other as well, so the two sizes
        // also have to differ.
        QVERIFY(at37.Ascent < at41.Ascent && at37.Width < at41.Width);
        TBitmap bitmap(200, 60);
        font.Draw(bitmap, 0, 0, text, 41, BlackPixel);
        QVERIFY(measure(37) == at37);
        QVERIFY(measure(41) == at41);
    }

    // A character that neither the font nor its slices have is noticed; a
    // slice added draws what it has as the font does, and what was lacking
    // is looked for again in it. (The page starts with a cut font and adds
    // the slices its captions need; its tests compare those figures with
    // quartaplot-cli's.)
    void theFontNoticesLackingCharacters()
    {
        TTextFont& font = TTextFont::Figure();
        const std::string text = "▲ 1列目 方式6 ◯＋ -0.25";
        TBitmap before(300, 40);
        font.Draw(before, 0, 0, text, 13, BlackPixel);
        // Other drawing in this process may already have left characters in Lacking(), so these
        // checks ask for single characters and not for an empty set.
        QVERIFY(!font.Lacking().contains(U'列') && !font.Lacking().contains(U'x'));
        font.Width("x\U0001F600\U0001F601", 13); // no emoji in the font
        QVERIFY(font.Lacking().contains(0x1F600) && font.Lacking().contains(0x1F601));
        // The font's own file serves as the slice: it draws the same glyphs and lacks the same
        // emoji. Adding it empties the set, and the emoji measured next has to be looked for and
        // noted again.
        font.AddSlice(font.FileName());
        QVERIFY(font.Lacking().empty());
        font.Width("\U0001F600", 13);
        QCOMPARE(font.Lacking(), std::set<char32_t>{0x1F600});
        TBitmap after(300, 40);
        font.Draw(after, 0, 0, text, 13, BlackPixel);
        // The second comparison makes sure that the text left any ink, as two blank bitmaps would
        // be equal too.
        QVERIFY(after.Pixels == before.Pixels && before.Pixels != TBitmap(300, 40).Pixels);
    }

    // The figure's font is Debian's file, opened without asking fontconfig;
    // where the file is elsewhere, fontconfig finds the same font.
    void theFigureFontIsFoundEitherWay()
    {
        const std::string debians = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";
        QCOMPARE(TTextFont::Figure().FileName(), debians);
        QCOMPARE(TTextFont::Figure().FaceIndex(), 0);
        const auto [file, index] = FontconfigFontFile();
        // Either path may be a link to the file, so the resolved paths are compared.
        QCOMPARE(QFileInfo(QString::fromStdString(file)).canonicalFilePath(),
                 QFileInfo(QString::fromStdString(debians)).canonicalFilePath());
        QCOMPARE(index, 0);
    }

    // The figure's errors word themselves in both languages, the English in
    // plain ASCII, naming their file and the library's reason.
    void theFiguresErrorsHaveTheirMessages()
    {
        for (int kind = 0; kind < FigureFailureCount; ++kind)
        {
            const TFigureError error(TFigureFailure(kind), "f.ttf");
            const std::string japanese = error.Text(Core::TLanguage::Japanese),
                              english = error.Text(Core::TLanguage::English);
            QVERIFY2(!japanese.empty() && japanese != english, english.c_str());
            // The bytes of a character beyond ASCII are negative in UTF-8 where char is signed, so
            // c > 0 lets plain ASCII through.
            QVERIFY2(std::all_of(english.begin(), english.end(), [](char c) { return c > 0; }), english.c_str());
            // A percent sign left over would be a placeholder that was not filled in; this holds
            // even though no reason of a library is given here.
            QVERIFY(english.find('%') == std::string::npos);
        }
        QCOMPARE(TFigureError(TFigureFailure::FontRead, "f.ttf").Text(Core::TLanguage::Japanese),
                 "フォント f.ttf を読めません");
        QCOMPARE(TFigureError(TFigureFailure::PdfCreate, {}, "out of memory").Text(Core::TLanguage::English),
                 "Cannot create the PDF: out of memory");
        // The text for the error box ends in a full stop, which the bare messages above lack.
        QCOMPARE(ErrorBoxText(TFigureError(TFigureFailure::PngCreate), Core::TLanguage::Japanese),
                 "PNG を作成できません.");
    }

    // Every filter, the small images whose stream gets a smaller window,
    // the images of one row or one column, rows that repeat: the bytes are
    // libpng's.
    void pngFilesAreLibpngs_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("content");
        // Rows are stored as three bytes a pixel and one for the filter, so 75 x 72 comes to 226 x
        // 72 = 16272 bytes, just under 2^14, while 300 x 200 comes to 180200, far more than the
        // largest deflate window of 32768.
        for (const QSize size : {QSize(1, 1), QSize(1, 7), QSize(7, 1), QSize(3, 3), QSize(40, 30), QSize(75, 72),
                                 QSize(300, 200), QSize(704, 614)})
            for (const char* content : {"noise", "gradient", "lines", "black"})
                QTest::addRow("%dx%d %s", size.width(), size.height(), content) << size << QString(content);
    }
    void pngFilesAreLibpngs()
    {
        QFETCH(QSize, size);
        QFETCH(QString, content);
        // The image is larger than the part by two columns on either side and a row above and
        // below, so an encoder that started at the image's corner or used its row length would
        // give other bytes.
        TBitmap image(size.width() + 4, size.height() + 2);
        // The seed follows from the size, so a row has the same pixels in each run: 40030 for 40 x
        // 30.
        std::mt19937 random(size.width() * 1000 + size.height());
        for (int y = 0; y < image.Height; ++y)
            for (int x = 0; x < image.Width; ++x)
            {
                TPixelValue& pixel = image.At(x, y);
                if (content == "noise")
                    pixel = 0xFF000000 | (random() & 0xFFFFFF);
                else if (content == "gradient")
                    pixel = 0xFF000000 | TPixelValue((x * 7 + y * 3) & 0xFF) << 16 | TPixelValue((x * y) & 0xFF) << 8;
                else if (content == "lines")
                    pixel = x % 9 == 0 || (y % 17 == 0 && random() % 3 == 0) ? BlackPixel : WhitePixel;
                else
                    pixel = BlackPixel;
            }
        const TRect part{2, 1, 2 + size.width(), 1 + size.height()};
        std::string bytes;
        EncodePng(image, part, [&](std::string_view Piece) { bytes += Piece; });
        // Bytes are compared and not pixels, so the choice of filter for a row and the settings of
        // the compression have to match libpng's as well.
        QCOMPARE(bytes, LibpngFile(image, part));
    }

    void savingMirrored()
    {
        TSurface s(QSize(40, 20));
        TMyImage& i = *s.Image;
        i.Clear();
        i.Canvas().MoveTo(0, 0);
        i.Canvas().LineTo(10, 0);
        QTemporaryDir dir;
        const QString name = dir.filePath("mirrored.bmp");
        // The origin is at (20, 10), so the region is the whole bitmap taken from right to left:
        // columns 0 to 9 of the line come out as 39 to 30, and the top row stays on top.
        i.SaveRegion(20 / 60.0, -20 / 60.0, -10 / 60.0, 10 / 60.0, name.toStdString()); // X1 > X2
        const QImage saved(name);
        QCOMPARE(saved.size(), QSize(40, 20));
        for (int x = 0; x < 40; ++x)
            QCOMPARE(saved.pixel(x, 0), x >= 30 ? Black : White);
    }

    void fileNames()
    {
        TSurface s(QSize(10, 10));
        s.Image->Clear();
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("v1.2"));
        // Ten by ten pixels about the origin at (5, 5) are the whole surface. The name is used as
        // it is given: unlike SaveFigure, this adds no ending, neither to one that isn't .bmp nor
        // to a name whose only dot is in the folder.
        s.Image->SaveRegion(-5 / 60.0, 5 / 60.0, -5 / 60.0, 5 / 60.0, dir.filePath("a.txt").toStdString());
        s.Image->SaveRegion(-5 / 60.0, 5 / 60.0, -5 / 60.0, 5 / 60.0, dir.filePath("v1.2/figure").toStdString());
        QCOMPARE(QImageReader(dir.filePath("a.txt")).format(), QByteArray("bmp"));
        QCOMPARE(QImageReader(dir.filePath("v1.2/figure")).format(), QByteArray("bmp"));
        QVERIFY(!QFile::exists(dir.filePath("a.txt.bmp")));
        QVERIFY(!QFile::exists(dir.filePath("v1.2/figure.bmp")));
    }

    void aFailedSaveKeepsTheOldFile()
    {
        TSurface s(QSize(10, 10));
        s.Image->Clear();
        QTemporaryDir dir;
        const auto save = [&](const QString& name) {
            return MessageOf(
                [&] { s.Image->SaveRegion(-5 / 60.0, 5 / 60.0, -5 / 60.0, 5 / 60.0, name.toStdString()); });
        };
        const QString missing = dir.filePath("no such folder/figure.bmp");
        QCOMPARE(save(missing), QStringLiteral("ファイル %1 を作成できません\nフォルダーがありません").arg(missing));
        const QString folder = dir.filePath("v1.2");
        QVERIFY(QDir(dir.path()).mkdir("v1.2"));
        QCOMPARE(save(folder), QStringLiteral("ファイル %1 を作成できません\nフォルダーです").arg(folder));
        QVERIFY(QFileInfo(folder).isDir());

        // An earlier figure that may not be written (root may write any
        // file that is not immutable).
        const QString old = dir.filePath("figure.bmp");
        QFile file(old);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("earlier figure");
        file.close();
        QFile::setPermissions(old, QFile::ReadOwner);
        // Root may write the file despite its permissions; only then is it made immutable, which
        // works for root and on file systems that know the flag.
        const bool chattr = QFileInfo(old).isWritable() && QProcess::execute("chattr", {"+i", old}) == 0;
        // The permissions may still read as writable once the file is immutable, so the success of
        // chattr counts as well.
        if (QFileInfo(old).isWritable() && !chattr)
            QSKIP("cannot make a file unwritable here");
        const QString message = save(old);
        // The flag has to go before the comparisons: a failed one leaves the function, and the
        // temporary folder couldn't delete an immutable file.
        if (chattr)
            QProcess::execute("chattr", {"-i", old});
        QCOMPARE(message, QStringLiteral("ファイル %1 を作成できません\n書き込みが許可されていません").arg(old));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("earlier figure"));
    }

    // Ends far apart, within the 32-bit range: only the part over the
    // bitmap is walked, with no overflow.
    void farEndsAreClipped_data()
    {
        QTest::addColumn<double>("x1");
        QTest::addColumn<double>("y1");
        QTest::addColumn<double>("x2");
        QTest::addColumn<double>("y2");
        QTest::addColumn<QRect>("painted");
        // 60 x 35791388 + 352 = 2147483632, which is 15 below the largest 32-bit integer, so one
        // unit more would be out of range.
        constexpr double n = 35791388; // 60 n + 352 is just inside the 32-bit range
        QTest::newRow("across") << -n << 0.0 << n << 0.0 << QRect(0, 307, 705, 1);
        QTest::newRow("back") << n << 0.0 << -n << 0.0 << QRect(0, 307, 705, 1);
        QTest::newRow("up") << 0.0 << -n << 0.0 << n << QRect(352, 0, 1, 615);
        // The line passes through the origin at 45 degrees: it leaves the bottom row, 614, at
        // column 352 - 307 = 45 and the top row at 352 + 307 = 659, which is 615 columns.
        QTest::newRow("diagonal") << -n << -n << n << n << QRect(45, 0, 615, 615);
        // y = 6 is row 307 - 360 = -53, above the bitmap along the whole line.
        QTest::newRow("beside the bitmap") << -n << 6.0 << n << 6.0 << QRect();
    }
    void farEndsAreClipped()
    {
        QFETCH(double, x1);
        QFETCH(double, y1);
        QFETCH(double, x2);
        QFETCH(double, y2);
        QFETCH(QRect, painted);
        TSurface s;
        s.Image->Clear();
        QElapsedTimer timer;
        timer.start();
        s.Image->WLine(x1, y1, x2, y2);
        // The line across has over four thousand million steps; walking them one by one would take
        // far longer than this limit.
        QVERIFY2(timer.elapsed() < 500, qPrintable(QString::number(timer.elapsed()) + " ms"));
        QCOMPARE(Painted(s.Image->Bitmap(), White), painted);
    }

    // Clipping changes no pixel: random lines about a small bitmap, against
    // the plain walk.
    void clippedLinesDrawTheSamePixels()
    {
        const QSize size(40, 30);
        TBitmap bitmap(size.width(), size.height());
        TCanvas canvas(bitmap, [] {});
        std::mt19937 random(11);
        // The range reaches well past the bitmap on its four sides, so the lines enter, leave,
        // cross or miss it, and some start or end inside it.
        std::uniform_int_distribution<int> coordinate(-120, 160);
        for (int line = 0; line < 20000; ++line)
        {
            const int x0 = coordinate(random), y0 = coordinate(random);
            int x1 = coordinate(random), y1 = coordinate(random);
            if (line % 4 == 0) // steep, flat and diagonal lines too
                (line % 8 == 0 ? x1 : y1) = line % 3 ? (line % 8 == 0 ? x0 : y0) : x0 + y1 - y0;
            std::fill(bitmap.Pixels.begin(), bitmap.Pixels.end(), WhitePixel);
            canvas.MoveTo(x0, y0);
            canvas.LineTo(x1, y1);
            QVERIFY2(ImageOf(bitmap) == PlainLine(size, x0, y0, x1, y1),
                     qPrintable(QStringLiteral("(%1, %2) to (%3, %4)").arg(x0).arg(y0).arg(x1).arg(y1)));
            // Clipping must not move the pen: it goes to the end asked for, even where that lies
            // outside the bitmap.
            QCOMPARE(canvas.PenPos, (TPoint{x1, y1}));
        }
    }

    // A region without pixels is not written, the same in every build.
    void aRegionWithoutPixels_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::newRow("0 x 0") << 0.0 << 0.0;
        QTest::newRow("0 x 10") << 0.0 << 10 / 60.0;
        QTest::newRow("10 x 0") << 10 / 60.0 << 0.0;
    }
    void aRegionWithoutPixels()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        TSurface s(QSize(40, 20));
        s.Image->Clear();
        // One side of 0 is enough to leave no pixels, although the other may be ten pixels long.
        QVERIFY(s.Image->RegionImage(0, width, 0, height).Pixels.empty());
        QTemporaryDir dir;
        const QString name = dir.filePath("empty.bmp");
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("earlier figure") == 14);
        file.close();
        // The message has no second line with a reason, unlike those for a missing folder or a
        // file that may not be written.
        QCOMPARE(MessageOf([&] { s.Image->SaveRegion(0, width, 0, height, name.toStdString()); }),
                 QStringLiteral("ファイル %1 を作成できません").arg(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("earlier figure"));
        // Hidden files are listed too, so that a temporary file left beside the old one would be
        // noticed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"empty.bmp"});
    }
};

QTEST_MAIN(TestPlot)
#include "tst_plot.moc"
