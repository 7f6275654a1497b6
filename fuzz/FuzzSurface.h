#pragma once

#include "framework/Fonts.h"
#include "plot/MyImageU.h"

#include <QApplication>

// The surface of the main window's design size on the offscreen platform,
// made once per fuzzing process as quartaplot-render makes it.
inline TMyImage& FuzzSurface()
{
    static TMyImage* plot = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        UseFigureFontsOnly();
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv); // lives as long as the process
        MapProductFonts();
        CheckFigureFonts();
        auto* area = new QWidget;
        area->resize(705, 615);
        return new TMyImage(area);
    }();
    return *plot;
}
