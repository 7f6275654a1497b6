#pragma once

// The printed worked example (a handout), as the window and the page lay it
// out: its text's lines are HandoutLinePitch of the font's size apart, and
// HandoutLines of them (or all, when there are more) take at most
// HandoutTextShare of the page, the figure below them; the font is at most
// so large that HandoutColumns half-width columns, two as wide as the
// font's size, fill the page's width.
inline constexpr double HandoutLinePitch = 1.2;
inline constexpr int HandoutLines = 45;
inline constexpr double HandoutTextShare = 0.6;
inline constexpr int HandoutColumns = 100;
