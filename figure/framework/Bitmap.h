#pragma once

#include <cstdint>
#include <vector>

// A pixel as 0xFFRRGGBB: the layout of QImage::Format_RGB32, so that the
// window shows a bitmap without copying it.
using TPixelValue = std::uint32_t;
inline constexpr TPixelValue WhitePixel = 0xFFFFFFFF;
inline constexpr TPixelValue BlackPixel = 0xFF000000;

// A rectangle by its corners, not normalised: Left may lie right of Right.
// Right and Bottom lie just outside it.
struct TRect
{
    int Left, Top, Right, Bottom;
    friend bool operator==(const TRect&, const TRect&) = default;
};

// An in-memory bitmap, rows from the top.
struct TBitmap
{
    TBitmap() = default;
    TBitmap(int Width, int Height, TPixelValue Fill = WhitePixel)
        : Width(Width), Height(Height), Pixels(std::size_t(Width) * std::size_t(Height), Fill)
    {
    }

    bool Valid(long long X, long long Y) const { return X >= 0 && X < Width && Y >= 0 && Y < Height; }
    TPixelValue& At(int X, int Y) { return Pixels[std::size_t(Y) * std::size_t(Width) + std::size_t(X)]; }
    TPixelValue At(int X, int Y) const { return Pixels[std::size_t(Y) * std::size_t(Width) + std::size_t(X)]; }

    int Width = 0;
    int Height = 0;
    std::vector<TPixelValue> Pixels;
};
