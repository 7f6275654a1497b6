#pragma once

#include "figure/render/Figure.h"

// The figure's surface, made once per fuzzing process as quartaplot-cli
// render makes it.
inline TMyImage& FuzzSurface()
{
    static TMyImage plot(FigureWidth, FigureHeight);
    return plot;
}
