#pragma once

#include "figure/framework/ImageFormat.h"
#include "figure/plot/MyImageU.h"

#include <string>

// The figure as every command makes and writes it: the window's save and
// copy commands, quartaplot-cli render, the benchmarks and the tests.

// The surface: the window's figure area at its design size, the world's
// origin at its centre (352, 307).
inline constexpr int FigureWidth = 705;
inline constexpr int FigureHeight = 615;

// The part of Plot that the figure's files hold, in pixels, corners as
// TCanvas::CopyRect takes them: the world rectangle symmetric about the
// origin whose corner is the top-left pixel, so 704 x 614 pixels of a
// surface of the design size (its last column and row stay out). Empty on a
// surface too small to have one. With Plot.Canvas().Recording(), what a
// vector file or a printed page plays. Resets Plot's view, as every save
// has.
TRect FigurePixels(TMyImage3& Plot);

// Writes that part of Plot to FileName (the file system's bytes) as the
// window's save command does: a BMP, with ".bmp" added to a name without a
// dot, or else a file of Format whatever the name ends with.
void SaveFigure(TMyImage3& Plot, const std::string& FileName, TImageFormat Format);

// Writes it to exactly the file FileName, in Format, as quartaplot-cli does
// with the name it is given (/dev/stdout, a name without an extension).
void WriteFigure(TMyImage3& Plot, const std::string& FileName, TImageFormat Format);

// The bytes of that file.
std::string EncodeFigure(TMyImage3& Plot, TImageFormat Format);

// Its pixels, as the window's copy command puts them on the clipboard.
TBitmap FigureBitmap(TMyImage3& Plot);
