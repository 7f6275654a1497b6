#pragma once

#include "core/errors/Errors.h"

#include <string>

// What can go wrong in drawing or writing a figure.
enum class TFigureFailure
{
    PngCreate,  // Detail: the library's reason, if any
    PdfCreate,  // the same
    FigureText, // FreeType cannot be loaded; Detail: why
    FontSearch, // fontconfig cannot be loaded; Detail: why
    FontRead,   // Name: the font's file
    FontMissing,
};
inline constexpr int FigureFailureCount = 6;

// The figure's errors, with their messages in each language.
class TFigureError : public Core::TWordedError
{
public:
    explicit TFigureError(TFigureFailure Kind, std::string Name = {}, std::string Detail = {});
    std::string Text(Core::TLanguage Language) const override;

    const TFigureFailure Kind;
    const std::string Name;
    const std::string Detail;
};
