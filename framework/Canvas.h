#pragma once

#include "framework/Bitmap.h"

#include <cstdint>
#include <functional>
#include <string_view>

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

// A rectangle by its corners, not normalised: Left may lie right of Right.
// Right and Bottom lie just outside it.
struct TRect
{
    int Left, Top, Right, Bottom;
    friend bool operator==(const TRect&, const TRect&) = default;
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

    // The pixels of the Source rectangle; corners given right to left or
    // bottom to top mirror them. Pixels beyond the bitmap are black.
    TBitmap CopyRect(const TRect& Source) const;

private:
    TBitmap& Bitmap;
    std::function<void()> Changed;
    int Pixels = 0;
};
