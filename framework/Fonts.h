#pragma once

// The product names its fonts by their Windows names. MapProductFonts makes
// Qt draw them with the IPA fonts; call it once, before any text is drawn.
inline constexpr const char* PGothicFontName = "ＭＳ Ｐゴシック";
inline constexpr const char* GothicFontName = "ＭＳ ゴシック";
inline constexpr const char* MinchoFontName = "ＭＳ 明朝";

void MapProductFonts();

// For a process that only draws figures: fontconfig reads just the IPA
// Gothic fonts, with the rendering settings of a stock Debian system, instead
// of the system's whole configuration and font list, which took most of such
// a process's run time. Without those fonts it leaves fontconfig as it is.
// Call before the application object.
void UseFigureFontsOnly();

// The figure's numbers and marks need IPAPGothic: without it they would be
// drawn as empty boxes. Raises an error naming the package that holds it.
// Call once the application object exists.
void CheckFigureFonts();
