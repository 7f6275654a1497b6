/*
 * Turns a canvas's recorded drawing into the text of an SVG file. EncodeSvg makes a player for the
 * region, and playing it appends one element for each rectangle, line or text to a string. That
 * string is only the body, so the playing has to finish before EncodeSvg wraps it in the header,
 * the line style and the font group.
 */
#include "figure/framework/VectorFile.h"

#include "core/errors/Errors.h"
#include "core/numbers/NumberText.h"
#include "figure/framework/FigurePlayer.h"
#include "figure/framework/TextFont.h"

#include <cstdio>
#include <cstdlib>

using namespace Core;

namespace
{

// "%g" as the C locale writes it, whatever the locale of the process: a
// decimal comma is no SVG.
std::string Number(double Value) { return DoubleText(Value, 6); }

class TSvgPlayer : public TFigurePlayer
{
public:
    using TFigurePlayer::TFigurePlayer;
    std::string Svg;

protected:
    void Rect(double X, double Y, double W, double H, TPixelValue Color) override
    {
        // Room for "#", six hex digits and the terminating zero; the mask keeps a value above 24
        // bits from needing a seventh digit.
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%06x", Color & 0xFFFFFF);
        Svg += "<rect x=\"" + Number(X) + "\" y=\"" + Number(Y) + "\" width=\"" + Number(W) + "\" height=\"" +
               Number(H) + "\" fill=\"" + colour + "\"/>\n";
    }
    void Line(double X1, double Y1, double X2, double Y2) override
    {
        Svg += "<line x1=\"" + Number(X1) + "\" y1=\"" + Number(Y1) + "\" x2=\"" + Number(X2) + "\" y2=\"" +
               Number(Y2) + "\"/>\n";
    }
    void Text(double X, double Baseline, int Pixels, const std::string& Text) override
    {
        // Going byte by byte leaves UTF-8 intact, as the bytes of a multi-byte character are all
        // above 0x7F.
        std::string escaped;
        for (const char c : Text)
            escaped += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
        Svg += "<text x=\"" + Number(X) + "\" y=\"" + Number(Baseline) + "\" font-size=\"" + Number(Pixels) + "\">" +
               escaped + "</text>\n";
    }
};

} // namespace

std::string EncodeSvg(const TCanvas& Canvas, const TRect& Region)
{
    TSvgPlayer player(Canvas, Region);
    player.Play();
    // The corners may come in either order, as TMyImage3::Region leaves them, so the size drops
    // the sign.
    const std::string width = std::to_string(std::abs(Region.Right - Region.Left));
    const std::string height = std::to_string(std::abs(Region.Bottom - Region.Top));
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
           "\">\n"
           "<style>line { stroke: black; stroke-width: 1; stroke-linecap: square }</style>\n"
           "<g font-family=\"IPAPGothic, 'IPA Pゴシック', 'IPA PGothic', sans-serif\">\n" +
           player.Svg + "</g>\n</svg>\n";
}
