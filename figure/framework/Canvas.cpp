#include "figure/framework/Canvas.h"

#include "figure/framework/TextFont.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

TPixelValue ToPixel(TColor Color)
{
    return 0xFF000000 | (Color & 0xFF) << 16 | (Color & 0xFF00) | (Color >> 16 & 0xFF);
}

TCanvas::TCanvas(TBitmap& Bitmap, std::function<void()> Changed) : Bitmap(Bitmap), Changed(std::move(Changed))
{
    SetFontSize(9);
}

void TCanvas::SetFontSize(int Size) { Pixels = int(std::lround(Size * 96.0 / 72.0)); }

void TCanvas::MoveTo(int X, int Y) { PenPos = {X, Y}; }

void TCanvas::LineTo(int X, int Y)
{
    // Bresenham's walk from the pen to (X, Y), stopping before (X, Y). Each
    // step advances along the major axis, so only the steps whose major
    // coordinate lies on the bitmap are walked, starting with the state that
    // the whole walk has there: ends far off the bitmap cost nothing, and the
    // pixels drawn are those of the whole walk.
    const long long x0 = PenPos.X, y0 = PenPos.Y;
    const unsigned long long a = std::llabs(X - x0), b = std::llabs(Y - y0);
    const int sx = x0 < X ? 1 : -1, sy = y0 < Y ? 1 : -1;
    const bool xMajor = a >= b;
    const long long steps = static_cast<long long>(xMajor ? a : b);
    const long long start = xMajor ? x0 : y0;
    const long long size = xMajor ? Bitmap.Width : Bitmap.Height;
    const bool forward = (xMajor ? sx : sy) > 0;
    const long long first = std::max(0LL, forward ? -start : start - size + 1);
    const long long last = std::min(steps - 1, forward ? size - 1 - start : start);
    if (first <= last)
    {
        // At step k the minor offset is floor((2 minor k + major) / (2 major))
        // and the error a (1 + j) - b (1 + i), for i steps in x and j in y;
        // computed from minor k = q major + r without overflow.
        const auto k = static_cast<unsigned long long>(first);
        const unsigned long long major = xMajor ? a : b, minor = xMajor ? b : a;
        const unsigned long long q = minor * k / major, r = minor * k % major;
        const bool up = 2 * r >= major;
        const auto offset = static_cast<long long>(q + up);
        const long long slack = static_cast<long long>(r) - (up ? static_cast<long long>(major) : 0);
        long long x = x0 + sx * (xMajor ? first : offset);
        long long y = y0 + sy * (xMajor ? offset : first);
        long long error = static_cast<long long>(a) - static_cast<long long>(b) + (xMajor ? -slack : slack);
        const long long dx = static_cast<long long>(a), dy = -static_cast<long long>(b);
        for (long long step = first; step <= last; ++step)
        {
            if (Bitmap.Valid(x, y))
                Bitmap.At(int(x), int(y)) = BlackPixel;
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
    }
    Drawn.push_back({TDrawOp::TKind::Line, {PenPos.X, PenPos.Y, X, Y}, BlackPixel, true, 0, {}});
    PenPos = {X, Y};
    Changed();
}

void TCanvas::TextOut(int X, int Y, std::string_view Text)
{
    TTextFont& font = TTextFont::Figure();
    const int width = font.Width(Text, Pixels);
    const TRect cell{X, Y, X + width, Y + font.Height(Pixels)};
    const bool opaque = Brush.Style == TBrushStyle::Solid;
    if (opaque)
        Fill(cell, ToPixel(Brush.Color));
    font.Draw(Bitmap, X, Y, Text, Pixels, BlackPixel);
    Drawn.push_back({TDrawOp::TKind::Text, cell, ToPixel(Brush.Color), opaque, Pixels, std::string(Text)});
    PenPos = {X + width, Y};
    Changed();
}

int TCanvas::TextWidth(std::string_view Text) const { return TTextFont::Figure().Width(Text, Pixels); }

int TCanvas::TextHeight(std::string_view) const { return TTextFont::Figure().Height(Pixels); }

TRect TCanvas::ClipRect() const { return {0, 0, Bitmap.Width, Bitmap.Height}; }

void TCanvas::FillRect(const TRect& Rect)
{
    if (Brush.Style == TBrushStyle::Solid)
    {
        const TRect filled = Fill(Rect, ToPixel(Brush.Color));
        if (filled == ClipRect())
            Drawn.clear(); // covered whole: nothing before it shows
        Drawn.push_back({TDrawOp::TKind::Fill, filled, ToPixel(Brush.Color), true, 0, {}});
    }
    Changed();
}

TRect TCanvas::Fill(const TRect& Rect, TPixelValue Pixel)
{
    const int left = std::clamp(std::min(Rect.Left, Rect.Right), 0, Bitmap.Width);
    const int right = std::clamp(std::max(Rect.Left, Rect.Right), 0, Bitmap.Width);
    const int top = std::clamp(std::min(Rect.Top, Rect.Bottom), 0, Bitmap.Height);
    const int bottom = std::clamp(std::max(Rect.Top, Rect.Bottom), 0, Bitmap.Height);
    for (int y = top; y < bottom; ++y)
        std::fill_n(&Bitmap.At(left, y), right - left, Pixel);
    return {left, top, right, bottom};
}

TBitmap TCanvas::CopyRect(const TRect& Source) const
{
    const long long width = std::llabs(static_cast<long long>(Source.Right) - Source.Left);
    const long long height = std::llabs(static_cast<long long>(Source.Bottom) - Source.Top);
    const bool mirrorX = Source.Left > Source.Right;
    const bool mirrorY = Source.Top > Source.Bottom;
    const long long left = std::min(Source.Left, Source.Right), top = std::min(Source.Top, Source.Bottom);
    TBitmap copy(int(width), int(height), BlackPixel);
    if (!mirrorX && !mirrorY && Bitmap.Valid(left, top) && Bitmap.Valid(left + width - 1, top + height - 1))
    {
        // The common case, the whole figure: row by row.
        for (long long y = 0; y < height; ++y)
            std::copy_n(&Bitmap.At(int(left), int(top + y)), width, &copy.At(0, int(y)));
        return copy;
    }
    for (long long y = 0; y < height; ++y)
        for (long long x = 0; x < width; ++x)
        {
            const long long fromX = left + x, fromY = top + y;
            if (Bitmap.Valid(fromX, fromY))
                copy.At(int(mirrorX ? width - 1 - x : x), int(mirrorY ? height - 1 - y : y)) =
                    Bitmap.At(int(fromX), int(fromY));
        }
    return copy;
}
