/*
 * Turns a link into a QR code with libqrencode, loaded on demand, and renders the code as PNG or
 * SVG. QrCodeOf settles the version first and then the error correction, and copies the modules
 * into a TQrCode, so nothing of the library's memory outlives the call. Both renderers read that
 * plain grid row by row and shift it by the quiet zone.
 */
#include "figure/framework/QrCode.h"

#include "core/files/LoadedLibrary.h"
#include "figure/framework/ImageEncode.h"

#include <qrencode.h>

#include <cerrno>
#include <memory>
#include <new>
#include <stdexcept>

namespace
{

#define QUARTAPLOT_QRENCODE_FUNCTIONS(F) \
    F(QRcode_encodeString)               \
    F(QRcode_free)

QUARTAPLOT_LOADED_LIBRARY(
    TQrencode, Qrencode, "libqrencode.so.4",
    [](const std::string& Detail) { throw std::runtime_error("libqrencode.so.4: " + Detail); },
    QUARTAPLOT_QRENCODE_FUNCTIONS)

using TEncoded = std::unique_ptr<QRcode, void (*)(QRcode*)>;

// Link's code at Level, of Version or larger (0: the smallest); none where
// none holds it.
TEncoded Encoded(const std::string& Link, int Version, QRecLevel Level)
{
    // A successful call need not reset errno, so an old ENOMEM could otherwise be taken for this
    // call's. Null with any other errno becomes an empty result, which QrCodeOf treats as no code.
    errno = 0;
    // The final 1 keeps upper and lower case distinct, as links need.
    TEncoded code(Qrencode().QRcode_encodeString(Link.c_str(), Version, Level, QR_MODE_8, 1),
                  [](QRcode* Code) { Qrencode().QRcode_free(Code); });
    if (!code && errno == ENOMEM)
        throw std::bad_alloc();
    return code;
}

} // namespace

std::optional<TQrCode> QrCodeOf(std::string_view Link)
{
    const std::string link(Link);
    TEncoded code = Encoded(link, 0, QR_ECLEVEL_M);
    if (!code)
        return std::nullopt;
    char level = 'M';
    // The version passed is a minimum, and the encoder may return a larger one, hence the
    // comparison. If M took version 4 and H comes back as 7, H is refused and Q is tried; if Q
    // grows too, M stays.
    for (const auto& [higher, letter] : {std::pair(QR_ECLEVEL_H, 'H'), std::pair(QR_ECLEVEL_Q, 'Q')})
        if (TEncoded same = Encoded(link, code->version, higher); same && same->version == code->version)
        {
            code = std::move(same);
            level = letter;
            break;
        }
    TQrCode result{.Version = code->version, .Level = level, .Modules = code->width, .Dark = {}};
    result.Dark.resize(std::size_t(code->width) * std::size_t(code->width));
    for (std::size_t i = 0; i < result.Dark.size(); ++i)
        result.Dark[i] = code->data[i] & 1;
    return result;
}

std::string QrPng(const TQrCode& Code)
{
    // Version 5 has 37 modules across: with four quiet ones on both sides that is 45, or 450
    // pixels.
    const int side = (Code.Modules + 2 * QrQuietModules) * QrModulePixels;
    // The loops paint dark modules only, so quiet zone and light modules keep the colour of a new
    // TBitmap.
    TBitmap image(side, side);
    for (int y = 0; y < Code.Modules; ++y)
        for (int x = 0; x < Code.Modules; ++x)
            if (Code.Dark[std::size_t(y) * std::size_t(Code.Modules) + std::size_t(x)])
                for (int py = 0; py < QrModulePixels; ++py)
                    for (int px = 0; px < QrModulePixels; ++px)
                        image.At((x + QrQuietModules) * QrModulePixels + px,
                                 (y + QrQuietModules) * QrModulePixels + py) = BlackPixel;
    std::string png;
    EncodePng(image, {0, 0, side, side}, [&](std::string_view Bytes) { png += Bytes; });
    return png;
}

std::string QrSvg(const TQrCode& Code)
{
    // The viewBox counts modules and width and height count pixels, so the path can use whole
    // module numbers.
    const int side = Code.Modules + 2 * QrQuietModules;
    const std::string pixels = std::to_string(side * QrModulePixels);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + pixels + "\" height=\"" + pixels +
                      "\" viewBox=\"0 0 " + std::to_string(side) + " " + std::to_string(side) +
                      "\" shape-rendering=\"crispEdges\">\n<rect width=\"" + std::to_string(side) + "\" height=\"" +
                      std::to_string(side) + "\" fill=\"#fff\"/>\n<path fill=\"#000\" d=\"";
    // Each row's runs of dark modules as rectangles.
    for (int y = 0; y < Code.Modules; ++y)
        for (int x = 0; x < Code.Modules;)
        {
            const auto dark = [&](int X) {
                return Code.Dark[std::size_t(y) * std::size_t(Code.Modules) + std::size_t(X)];
            };
            if (!dark(x))
            {
                ++x;
                continue;
            }
            // Here x is dark, so end moves at least one module on and the loop advances. A run
            // over modules 0 to 6 of row 0 becomes "M4 4h7v1h-7z".
            int end = x;
            while (end < Code.Modules && dark(end))
                ++end;
            svg += "M" + std::to_string(x + QrQuietModules) + " " + std::to_string(y + QrQuietModules) + "h" +
                   std::to_string(end - x) + "v1h-" + std::to_string(end - x) + "z";
            x = end;
        }
    return svg + "\"/>\n</svg>\n";
}
