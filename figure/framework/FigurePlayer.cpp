/*
 * Replays a canvas's recording through the Rect, Line and Text that a derived class supplies. Play
 * paints the black margins and the white bitmap area first, then the operations in recorded order,
 * since later ones cover earlier ones. X and Y turn bitmap coordinates into the region's, mirrored
 * where its corners were swapped.
 */
#include "figure/framework/FigurePlayer.h"

#include "figure/framework/TextFont.h"

#include <algorithm>
#include <array>
#include <cstdlib>

TFigurePlayer::TFigurePlayer(const TCanvas& Canvas, const TRect& Region)
    : Canvas(Canvas), Left(std::min(Region.Left, Region.Right)), Top(std::min(Region.Top, Region.Bottom)),
      RegionWidth(std::abs(Region.Right - Region.Left)), RegionHeight(std::abs(Region.Bottom - Region.Top)),
      MirrorX(Region.Left > Region.Right), MirrorY(Region.Top > Region.Bottom)
{
}

void TFigurePlayer::Play()
{
    // Black only where the region leaves the bitmap: black beneath white
    // leaves a grey seam along the edge wherever a viewer smooths it.
    const TRect bitmap = Canvas.ClipRect();
    // The bitmap's edges within the region. For a bitmap 100 wide and a region from -10 to 120, x1
    // is 10 and x2 is 110, leaving black bands 10 and 20 wide at the sides.
    const double x1 = std::clamp(std::min(X(bitmap.Left), X(bitmap.Right)), 0.0, double(RegionWidth));
    const double x2 = std::clamp(std::max(X(bitmap.Left), X(bitmap.Right)), 0.0, double(RegionWidth));
    const double y1 = std::clamp(std::min(Y(bitmap.Top), Y(bitmap.Bottom)), 0.0, double(RegionHeight));
    const double y2 = std::clamp(std::max(Y(bitmap.Top), Y(bitmap.Bottom)), 0.0, double(RegionHeight));
    // No overlap with the bitmap: the whole region is black.
    if (x1 == x2 || y1 == y2)
        Rect(0, 0, RegionWidth, RegionHeight, BlackPixel);
    else
        for (const auto& [x, y, w, h] :
             {std::array{0.0, 0.0, double(RegionWidth), y1},
              std::array{0.0, y2, double(RegionWidth), RegionHeight - y2}, std::array{0.0, y1, x1, y2 - y1},
              std::array{x2, y1, RegionWidth - x2, y2 - y1}})
            if (w > 0 && h > 0)
                Rect(x, y, w, h, BlackPixel);
    Fill(bitmap, WhitePixel);
    for (const TDrawOp& op : Canvas.Recording())
        switch (op.Kind)
        {
        case TDrawOp::TKind::Fill:
            Fill(op.Rect, op.Color);
            break;
        // A line without length drew no pixel on the canvas, while square caps could make a dot of
        // it, so it is skipped.
        case TDrawOp::TKind::Line:
            // The pixel walk covers the pixels from the start up to the
            // end: a line through their centres with square caps.
            if (op.Rect.Left != op.Rect.Right || op.Rect.Top != op.Rect.Bottom)
                Line(X(op.Rect.Left + 0.5), Y(op.Rect.Top + 0.5), X(op.Rect.Right + 0.5), Y(op.Rect.Bottom + 0.5));
            break;
        case TDrawOp::TKind::Text:
        {
            if (op.Opaque)
                Fill(op.Rect, op.Color);
            // Text is not mirrored: it keeps its cell.
            const double left = std::min(X(op.Rect.Left), X(op.Rect.Right));
            // The recording holds the cell's top but Text wants the baseline, hence the font's
            // ascent added below.
            const double top = std::min(Y(op.Rect.Top), Y(op.Rect.Bottom));
            Text(left, top + TTextFont::Figure().Ascent(op.FontPixels), op.FontPixels, op.Text);
            break;
        }
        }
}

// For a region given from 50 to 10, Left is 10 and RegionWidth 40, so pixel 50 maps to 0 and pixel
// 10 to 40.
double TFigurePlayer::X(double Pixel) const { return MirrorX ? Left + RegionWidth - Pixel : Pixel - Left; }

double TFigurePlayer::Y(double Pixel) const { return MirrorY ? Top + RegionHeight - Pixel : Pixel - Top; }

// Mirroring swaps the edges, so the smaller one becomes the corner and the distance the size,
// which keeps width and height from going negative.
void TFigurePlayer::Fill(const TRect& R, TPixelValue Color)
{
    const double x1 = X(R.Left), x2 = X(R.Right), y1 = Y(R.Top), y2 = Y(R.Bottom);
    Rect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1), Color);
}
