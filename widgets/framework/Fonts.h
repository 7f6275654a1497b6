#pragma once

// The product names its fonts by their Windows names. MapProductFonts makes
// Qt draw them with the IPA fonts; call it once, before any text is drawn.
// (The figure draws its text itself: framework/TextFont.h.)
inline constexpr const char* PGothicFontName = "ＭＳ Ｐゴシック";
inline constexpr const char* GothicFontName = "ＭＳ ゴシック";
inline constexpr const char* MinchoFontName = "ＭＳ 明朝";

void MapProductFonts();
