#pragma once

#include "framework/Canvas.h"

#include <string>

// The figure as a vector file: what Canvas recorded, played again with the
// same geometry (one pixel is one unit, at 96 per inch), its lines as lines
// and its texts as text. Region is the rectangle of the surface to show, by
// its corners as TCanvas::CopyRect takes them (swapped corners mirror the
// geometry); beyond the bitmap it is black, as in the bitmap files. The
// surface must have started white, as a new one does.

// SVG whose texts name the figure's font, with fallbacks.
std::string EncodeSvg(const TCanvas& Canvas, const TRect& Region);

// PDF through cairo, with the figure's font embedded. A failure of cairo:
// TRunError.
std::string EncodePdf(const TCanvas& Canvas, const TRect& Region);
