#pragma once

#include "figure/framework/Canvas.h"

#include <string>

// The figure as a vector file: what Canvas recorded in Region, played as
// TFigurePlayer plays it (framework/FigurePlayer.h), one pixel a unit at 96
// per inch, its lines as lines and its texts as text.

// SVG whose texts name the figure's font, with fallbacks.
std::string EncodeSvg(const TCanvas& Canvas, const TRect& Region);

// PDF through cairo, with the figure's font embedded. A failure of cairo:
// TRunError.
std::string EncodePdf(const TCanvas& Canvas, const TRect& Region);
