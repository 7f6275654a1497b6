#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>

#include <cstdint>
#include <functional>

// A colour as 0x00BBGGRR: red in the low byte, blue in the third.
using TColor = std::uint32_t;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBlack = 0x000000;

QRgb ToRgb(TColor Color);

enum class TBrushStyle
{
    Solid,
    Clear,
};

struct TBrush
{
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::Solid;
};

// A rectangle by its corners, not normalised: Left may lie right of Right.
struct TRect
{
    int Left, Top, Right, Bottom;
};

// Drawing on an in-memory bitmap with a pen position, a one-pixel black pen,
// a brush and a font. Drawing outside the bitmap is clipped. Changed runs
// after every change of the pixels.
class TCanvas
{
public:
    TCanvas(QImage& Bitmap, std::function<void()> Changed);

    QPoint PenPos;
    TBrush Brush;

    const QFont& Font() const { return TextFont; }
    // Points at 96 pixels per inch: Size x 96 / 72 pixels, rounded.
    void SetFontSize(int Size);

    void MoveTo(int X, int Y);
    // From the pen position to (X, Y): the start pixel is drawn, the end
    // pixel is not, so a path of lines draws no pixel twice.
    void LineTo(int X, int Y);

    // Text with its top-left corner at (X, Y) on a cell of the brush colour
    // (unless the brush is clear); the pen is left at the top-right corner.
    void TextOut(int X, int Y, const QString& Text);
    int TextWidth(const QString& Text) const;
    int TextHeight(const QString& Text) const;

    QRect ClipRect() const;
    void FillRect(const QRect& Rect);

    // The pixels of the Source rectangle; corners given right to left or
    // bottom to top mirror them. Pixels beyond the bitmap are black; a
    // rectangle of zero width or height gives a null image. The
    // result may share the bitmap's memory: use it before drawing again.
    QImage CopyRect(const TRect& Source) const;

private:
    QImage& Bitmap;
    std::function<void()> Changed;
    QFont TextFont;
};
