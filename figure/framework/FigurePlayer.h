#pragma once

#include "figure/framework/Canvas.h"

#include <string>

// What a canvas recorded, played again to a vector target with the same
// geometry: one unit is one pixel, the region's top-left corner at the
// origin. Region is the rectangle of the surface to show, by its corners as
// TCanvas::CopyRect takes them (swapped corners mirror the geometry); beyond
// the bitmap it is black, as in the bitmap files. The surface must have
// started white, as a new one does. Lines run through the pixel centres and
// want square caps of one unit; texts are in the figure's font, IPA P
// Gothic, at the pixel size recorded.
class TFigurePlayer
{
public:
    TFigurePlayer(const TCanvas& Canvas, const TRect& Region);
    virtual ~TFigurePlayer() = default;

    void Play();

    int Width() const { return RegionWidth; }
    int Height() const { return RegionHeight; }

protected:
    virtual void Rect(double X, double Y, double W, double H, TPixelValue Color) = 0;
    virtual void Line(double X1, double Y1, double X2, double Y2) = 0;
    // Text (UTF-8) in black, its baseline starting at (X, Baseline).
    virtual void Text(double X, double Baseline, int Pixels, const std::string& Text) = 0;

private:
    double X(double Pixel) const;
    double Y(double Pixel) const;
    void Fill(const TRect& R, TPixelValue Color);

    const TCanvas& Canvas;
    const int Left, Top, RegionWidth, RegionHeight;
    const bool MirrorX, MirrorY;
};
