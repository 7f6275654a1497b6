/*
 * Cuts the same rectangle out of the surface for every output. FigureRegion resets the view and
 * derives the rectangle in world coordinates, then the surface converts, saves, encodes or copies
 * it. Each call therefore leaves Plot with its view reset.
 */
#include "figure/render/Figure.h"

namespace
{

struct TWorldRect
{
    double X1, X2, Y1, Y2;
};

// The world rectangle of the figure, in the view that maps the world's
// origin to the surface's.
TWorldRect FigureRegion(TMyImage3& Plot)
{
    Plot.ResetView();
    // Read only after the reset, because a zoomed or shifted view would give pixel (0, 0) another
    // world position.
    const TWorldPoint corner = Plot.PixelToWorld(0, 0);
    // Mirrors the corner through the origin: (-4, 3) gives X from -4 to 4 and Y from -3 to 3.
    return {corner.X, -corner.X, -corner.Y, corner.Y};
}

} // namespace

TRect FigurePixels(TMyImage3& Plot)
{
    const TWorldRect r = FigureRegion(Plot);
    return Plot.Region(r.X1, r.X2, r.Y1, r.Y2).value_or(TRect{});
}

void SaveFigure(TMyImage3& Plot, const std::string& FileName, TImageFormat Format)
{
    const TWorldRect r = FigureRegion(Plot);
    if (Format == TImageFormat::Bmp)
        Plot.SaveRegion(r.X1, r.X2, r.Y1, r.Y2, FileName);
    else
        Plot.SaveRegionAs(r.X1, r.X2, r.Y1, r.Y2, FileName, Format);
}

void WriteFigure(TMyImage3& Plot, const std::string& FileName, TImageFormat Format)
{
    const TWorldRect r = FigureRegion(Plot);
    Plot.SaveRegionAs(r.X1, r.X2, r.Y1, r.Y2, FileName, Format);
}

std::string EncodeFigure(TMyImage3& Plot, TImageFormat Format)
{
    const TWorldRect r = FigureRegion(Plot);
    return Plot.EncodeRegion(r.X1, r.X2, r.Y1, r.Y2, Format);
}

TBitmap FigureBitmap(TMyImage3& Plot)
{
    const TWorldRect r = FigureRegion(Plot);
    return Plot.RegionImage(r.X1, r.X2, r.Y1, r.Y2);
}
