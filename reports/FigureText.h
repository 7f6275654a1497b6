#pragma once

#include "core/samples/SampleTypes.h"
#include "core/text/Language.h"

#include <cstdint>
#include <string>
#include <vector>

// The figure in words, for a student who cannot see it (a screen reader):
// a table with a row for every column that has a box (its name, N, the
// mean, the whisker ends, the quartiles, the outliers beyond the fences),
// the numbers as the figure writes them; and a line that says what changed
// when the figure is drawn again.
struct TFigureText
{
    std::string Caption;               // the method, and how many boxes
    std::vector<std::string> Headings; // one per field of a row
    std::vector<std::vector<std::string>> Rows;
    std::string Announcement; // the method, and each box's quartiles
};

TFigureText FigureText(const Core::TColumns& Columns, const Core::TColumnNames& Names, std::uint8_t Method,
                       bool FenceWhiskers, Core::TLanguage Language);
