#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A share link as a QR code, to be read by a tablet's camera from a
// projection or a worksheet.
struct TQrCode
{
    int Version = 0;        // 1 to 40: the size
    char Level = 'M';       // of error correction: 'M', 'Q' or 'H'
    int Modules = 0;        // across, without the quiet zone
    std::vector<bool> Dark; // the modules, row by row
};

// Up to this version a code projected on a classroom's screen is read from
// its back row; larger ones have modules too small for that.
inline constexpr int MaxFarVersion = 15;

// The code of Link: the smallest at level M (15 % of it may be lost), and
// at the highest level that keeps that size, since a larger code's smaller
// modules are harder to read from afar than a little less correction; none
// where no code at level M holds the link.
std::optional<TQrCode> QrCodeOf(std::string_view Link);

// Pixels a module of the saved code; the quiet zone is four modules wide.
inline constexpr int QrModulePixels = 10;
inline constexpr int QrQuietModules = 4;

// The code as a PNG file, black on white, and as an SVG file of the same
// size.
std::string QrPng(const TQrCode& Code);
std::string QrSvg(const TQrCode& Code);
