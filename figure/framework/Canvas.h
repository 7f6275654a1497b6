#pragma once

#include "figure/framework/Bitmap.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A colour as 0x00BBGGRR: red in the low byte, blue in the third.
using TColor = std::uint32_t;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBlack = 0x000000;

TPixelValue ToPixel(TColor Color);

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

struct TPoint
{
    int X = 0, Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// One drawing operation as the canvas carried it out, in pixels.
struct TDrawOp
{
    enum class TKind
    {
        Line, // from (Left, Top) to (Right, Bottom), the end pixel left out
        Fill, // the rectangle in Color
        Text, // Text in FontPixels, its cell the rectangle, in Color unless
              // Opaque is false
    };
    TKind Kind;
    TRect Rect;
    TPixelValue Color = WhitePixel;
    bool Opaque = true;
    int FontPixels = 0;
    std::string Text;
};

// Drawing on an in-memory bitmap with a pen position, a one-pixel black pen,
// a brush and the figure's font. Drawing outside the bitmap is clipped.
// Changed runs after every change of the pixels.
class TCanvas
{
public:
    TCanvas(TBitmap& Bitmap, std::function<void()> Changed);

    TPoint PenPos;
    TBrush Brush;

    // Points at 96 pixels per inch: Size x 96 / 72 pixels, rounded.
    void SetFontSize(int Size);
    int FontPixels() const { return Pixels; }

    void MoveTo(int X, int Y);
    // From the pen position to (X, Y): the start pixel is drawn, the end
    // pixel is not, so a path of lines draws no pixel twice.
    void LineTo(int X, int Y);

    // Text (UTF-8) with its top-left corner at (X, Y) on a cell of the brush
    // colour (unless the brush is clear); the pen is left at the top-right
    // corner.
    void TextOut(int X, int Y, std::string_view Text);
    int TextWidth(std::string_view Text) const;
    int TextHeight(std::string_view Text) const;

    TRect ClipRect() const;
    void FillRect(const TRect& Rect);

    // The bitmap drawn on.
    const TBitmap& Drawing() const { return Bitmap; }

    // The pixels of the Source rectangle; corners given right to left or
    // bottom to top mirror them. Pixels beyond the bitmap are black.
    TBitmap CopyRect(const TRect& Source) const;

    // What was drawn since the whole bitmap was last filled, in order: the
    // same figure, to be played to a vector file.
    const std::vector<TDrawOp>& Recording() const { return Drawn; }

private:
    // Fills the part of Rect on the bitmap, which it returns.
    TRect Fill(const TRect& Rect, TPixelValue Pixel);

    TBitmap& Bitmap;
    std::function<void()> Changed;
    int Pixels = 0;
    std::vector<TDrawOp> Drawn;
};
