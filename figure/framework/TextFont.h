#pragma once

#include "figure/framework/Bitmap.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct FT_FaceRec_; // FreeType's FT_Face points to one

// The figure's font, IPA P Gothic, drawn through FreeType in whole pixels
// without antialiasing: every pixel of the figure is black or white.
// Measures as the figure lays text out: a text's width is the sum of its
// glyphs' advances, its height the font's ascent plus descent.
class TTextFont
{
public:
    // The one instance: Debian's file of the font, else the file the
    // system's fontconfig lists. No font: TFigureError naming the package.
    static TTextFont& Figure();

    ~TTextFont();
    TTextFont(TTextFont&&) = default;
    TTextFont& operator=(TTextFont&&) = delete;

    // The font file and the face in it, for a vector file to embed.
    const std::string& FileName() const { return File; }
    int FaceIndex() const { return Index; }
    // A FreeType face of the font of its own, never freed: for a vector
    // file's library, which keeps faces in caches for the process.
    FT_FaceRec_* NewFace() const;

    // Each measure and drawing at a size of Pixels: the font has no size of
    // its own, so that no call depends on the one before.
    int Ascent(int Pixels);
    int Descent(int Pixels);
    int Height(int Pixels) { return Ascent(Pixels) + Descent(Pixels); }

    // Text is UTF-8.
    int Width(std::string_view Text, int Pixels);
    // Draws Text in Ink with its cell's top-left corner at (X, Y), clipped
    // to the bitmap.
    void Draw(TBitmap& Bitmap, long long X, long long Y, std::string_view Text, int Pixels, TPixelValue Ink);

    // The characters of texts measured or drawn that neither the font nor
    // its slices have a glyph for (drawn as the font's missing glyph).
    const std::set<char32_t>& Lacking() const { return LackingCharacters; }
    // A slice of the whole font (a font file of some of its characters,
    // with its hinting and metrics) for the characters the font lacks: the
    // page starts with the font cut to the figure's usual characters, and
    // adds the slices that a caption's characters need.
    void AddSlice(const std::string& FileName);

private:
    struct TGlyph
    {
        int Left = 0, Top = 0; // of the bits, from the pen on the baseline
        int Columns = 0, Rows = 0, Pitch = 0;
        int Advance = 0;
        std::vector<unsigned char> Bits; // one bit a pixel, rows of Pitch bytes
    };
    struct TFace;

    explicit TTextFont(const char* FileName, int Index);
    const TGlyph& Glyph(char32_t Character, int Pixels);

    std::string File;
    int Index = 0;
    std::vector<TFace> Faces; // the font's own first, then its slices
    std::set<char32_t> LackingCharacters;
    std::map<int, std::pair<int, int>> Metrics;        // ascent and descent by pixel size
    std::map<std::pair<int, char32_t>, TGlyph> Glyphs; // by pixel size and character
};

// The file and face index of IPAPGothic as the system's fontconfig lists
// it, or an empty name.
std::pair<std::string, int> FontconfigFontFile();
