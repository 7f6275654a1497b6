#pragma once

#include "figure/framework/Canvas.h"

#include <string>

// The figure as a vector file: what Canvas recorded in Region, played as
// TFigurePlayer plays it (framework/FigurePlayer.h), one pixel a unit at 96
// per inch, its lines as lines and its texts as text.

// SVG whose texts name the figure's font, with fallbacks. (PDF:
// framework/PdfFile.h.)
std::string EncodeSvg(const TCanvas& Canvas, const TRect& Region);
