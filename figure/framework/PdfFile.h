#pragma once

#include "figure/framework/Canvas.h"

#include <string>

// The figure as PDF through cairo, as VectorFile.h plays it, with the
// figure's font embedded. A failure of cairo: TFigureError. Not in the
// WebAssembly build, where the browser's print makes the PDF.
std::string EncodePdf(const TCanvas& Canvas, const TRect& Region);
