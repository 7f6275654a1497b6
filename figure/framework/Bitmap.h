#pragma once

#include <cstdint>
#include <new>
#include <vector>

#include <sys/mman.h>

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

// Memory for pixels. A figure's is mapped with all its pages at once:
// touched page by page, its 1.7 MB took a third of the time quartaplot-cli
// takes to draw.
template <class T>
struct TPixelAllocator
{
    using value_type = T;
    static constexpr std::size_t Mapped = 256 * 1024; // bytes; smaller ones come from the heap

    TPixelAllocator() = default;
    template <class U>
    TPixelAllocator(const TPixelAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t Count)
    {
        if (Count * sizeof(T) < Mapped)
            return std::allocator<T>().allocate(Count);
        void* memory =
            mmap(nullptr, Count * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (memory == MAP_FAILED)
            throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* Memory, std::size_t Count) noexcept
    {
        if (Count * sizeof(T) < Mapped)
            std::allocator<T>().deallocate(Memory, Count);
        else
            munmap(Memory, Count * sizeof(T));
    }
    friend bool operator==(const TPixelAllocator&, const TPixelAllocator&) = default;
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
    std::vector<TPixelValue, TPixelAllocator<TPixelValue>> Pixels;
};
