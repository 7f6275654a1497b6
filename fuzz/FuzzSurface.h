#pragma once

#include "plot/MyImageU.h"

// The surface of the main window's design size, made once per fuzzing
// process as quartaplot-cli render makes it.
inline TMyImage& FuzzSurface()
{
    static TMyImage plot(705, 615);
    return plot;
}
