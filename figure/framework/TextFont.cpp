/*
 * Measures and draws text with one-bit glyphs that FreeType renders from the figure's font. Figure
 * finds the font once, at a fixed path or else through fontconfig, and AddSlice can append further
 * faces for characters the first one lacks. Width and Draw take UTF-8 text apart character by
 * character and ask Glyph for each, which renders on first use and answers from a cache
 * afterwards. Faces, glyph cache, metrics and the set of lacking characters are shared state that
 * these calls change, so even measuring modifies the object.
 */
#include "figure/framework/TextFont.h"

#include "core/errors/Errors.h"
#include "core/files/LoadedLibrary.h"
#include "core/text/TextCodec.h"
#include "figure/framework/FigureError.h"

#ifndef __EMSCRIPTEN__ // the page carries the font at Debian's path
#include <fontconfig/fontconfig.h>
#endif
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <string>

using namespace Core;

namespace
{

// Serves both as the fontconfig search term and as the check that the file at the fixed path
// really holds this font.
constexpr const char* Family = "IPAPGothic";

// Where Debian's fonts-ipafont-gothic puts it: opened directly, the figure
// neither waits for fontconfig nor depends on its cache being current.
constexpr const char* DebianFile = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";

// A function called through FreeType() has to be named here; the fontconfig list further down
// works the same way.
#define QUARTAPLOT_FREETYPE_FUNCTIONS(F) \
    F(FT_Init_FreeType)                  \
    F(FT_New_Face)                       \
    F(FT_Set_Pixel_Sizes)                \
    F(FT_Load_Char)                      \
    F(FT_Get_Char_Index)                 \
    F(FT_Done_Face)                      \
    F(FT_Done_FreeType)

QUARTAPLOT_LOADED_LIBRARY(
    TFreeType, FreeType, "libfreetype.so.6",
    [](const std::string& Detail) { throw TFigureError(TFigureFailure::FigureText, {}, Detail); },
    QUARTAPLOT_FREETYPE_FUNCTIONS)

#ifndef __EMSCRIPTEN__
#define QUARTAPLOT_FONTCONFIG_FUNCTIONS(F) \
    F(FcInitLoadConfigAndFonts)            \
    F(FcPatternCreate)                     \
    F(FcPatternAddString)                  \
    F(FcObjectSetCreate)                   \
    F(FcObjectSetAdd)                      \
    F(FcFontList)                          \
    F(FcPatternGetString)                  \
    F(FcPatternGetInteger)                 \
    F(FcFontSetDestroy)                    \
    F(FcObjectSetDestroy)                  \
    F(FcPatternDestroy)                    \
    F(FcConfigDestroy)

QUARTAPLOT_LOADED_LIBRARY(
    TFontconfig, Fontconfig, "libfontconfig.so.1",
    [](const std::string& Detail) { throw TFigureError(TFigureFailure::FontSearch, {}, Detail); },
    QUARTAPLOT_FONTCONFIG_FUNCTIONS)
#endif

} // namespace

// Returns the font's file and its face index within that file, or an empty name if the family is
// not installed or fontconfig gives no configuration. Figure takes the empty name as font missing.
std::pair<std::string, int> FontconfigFontFile()
{
#ifdef __EMSCRIPTEN__
    return {};
#else
    const TFontconfig& fc = Fontconfig();

    std::pair<std::string, int> found;
    FcConfig* config = fc.FcInitLoadConfigAndFonts();
    FcPattern* pattern = fc.FcPatternCreate();
    FcObjectSet* objects = fc.FcObjectSetCreate();
    fc.FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Family));
    // Only the properties named in this set are present in the listed patterns, so both that are
    // read below have to be added.
    fc.FcObjectSetAdd(objects, FC_FILE);
    fc.FcObjectSetAdd(objects, FC_INDEX);
    // The fonts of exactly this family, never a substitute.
    if (FcFontSet* fonts = config ? fc.FcFontList(config, pattern, objects) : nullptr)
    {
        FcChar8* file = nullptr;
        int index = 0;
        if (fonts->nfont > 0 && fc.FcPatternGetString(fonts->fonts[0], FC_FILE, 0, &file) == FcResultMatch)
        {
            fc.FcPatternGetInteger(fonts->fonts[0], FC_INDEX, 0, &index);
            // The string is copied here because file points into the font set, which is destroyed
            // next. Without an index property, index stays 0.
            found = {reinterpret_cast<const char*>(file), index};
        }
        fc.FcFontSetDestroy(fonts);
    }
    fc.FcObjectSetDestroy(objects);
    fc.FcPatternDestroy(pattern);
    if (config)
        fc.FcConfigDestroy(config);
    return found;
#endif
}

namespace
{

// The next character of UTF-8 Text, taken from it; U+FFFD for a malformed
// sequence.
char32_t NextCharacter(std::string_view& Text)
{
    // The callers loop until Text is empty, so they rely on Length being at least 1, for a
    // malformed sequence too.
    const TUtf8Character next = NextUtf8(Text);
    Text.remove_prefix(next.Length);
    return next.Code;
}

} // namespace

// A FreeType library with the one face opened in it. It has no destructor, so copies share the
// same handles; ~TTextFont releases them for the faces it holds, and the caller of NewFace keeps a
// face that nothing here releases.
struct TTextFont::TFace
{
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
    int Size = 0; // FreeType's pixel size, as Use left it

    // Face Index of FileName, in a FreeType library of its own.
    static TFace Open(const std::string& FileName, int Index)
    {
        TFace opened;
        // The face is opened only if the library came up. When it is the face that fails, the
        // library already exists and is released before the throw.
        if (FreeType().FT_Init_FreeType(&opened.Library) != 0 ||
            FreeType().FT_New_Face(opened.Library, FileName.c_str(), Index, &opened.Face) != 0)
        {
            if (opened.Library)
                FreeType().FT_Done_FreeType(opened.Library);
            throw TFigureError(TFigureFailure::FontRead, FileName);
        }
        return opened;
    }

    // The face set to Pixels, for what is not cached yet.
    void Use(int Pixels)
    {
        // Setting a size makes FreeType scale the font again, so an unchanged size returns early.
        // This holds as long as nothing else resizes Face.
        if (Pixels == Size)
            return;
        // Width 0 means the same as the height. Size is updated only on success, so after a
        // failure the next call sets the size anew.
        if (FreeType().FT_Set_Pixel_Sizes(Face, 0, FT_UInt(Pixels)) != 0)
            throw TRangeError();
        Size = Pixels;
    }
};

// A throw inside the initializer leaves the static unset, so a later call searches again.
TTextFont& TTextFont::Figure()
{
    static TTextFont font = [] {
        try
        {
            TTextFont debians(DebianFile, 0);
            // A file at the path with another family name, or none, is passed over without an
            // error, and the search goes on with fontconfig.
            const char* family = debians.Faces.front().Face->family_name;
            if (family && std::string_view(family) == Family)
                return debians;
        }
        catch (const TFigureError&)
        {
            // not there: the system's fontconfig may know where it is
        }
        const auto [file, index] = FontconfigFontFile();
        if (file.empty())
            throw TFigureError(TFigureFailure::FontMissing);
        return TTextFont(file.c_str(), index);
    }();
    return font;
}

// Open reads the member File, so File has to be declared before Faces in the class.
TTextFont::TTextFont(const char* FileName, int Index) : File(FileName), Index(Index), Faces{TFace::Open(File, Index)} {}

TTextFont::~TTextFont()
{
    for (const TFace& face : Faces)
    {
        // The face goes first, since releasing its library would destroy it too and leave the
        // handle invalid.
        FreeType().FT_Done_Face(face.Face);
        FreeType().FT_Done_FreeType(face.Library);
    }
}

FT_FaceRec_* TTextFont::NewFace() const { return TFace::Open(File, Index).Face; }

// Adds a face that is asked after those already present, so it never replaces a glyph they have.
// References that Glyph returned for lacking characters become invalid here.
void TTextFont::AddSlice(const std::string& FileName)
{
    Faces.push_back(TFace::Open(FileName, 0));
    // What was drawn as the missing glyph may be the slice's now.
    std::erase_if(Glyphs, [this](const auto& Entry) { return LackingCharacters.contains(Entry.first.second); });
    LackingCharacters.clear();
}

// Distance in pixels from the top of a line to its baseline. Only the first face counts, so added
// slices do not move the baseline and cached metrics stay valid.
int TTextFont::Ascent(int Pixels)
{
    auto found = Metrics.find(Pixels);
    if (found == Metrics.end())
    {
        TFace& face = Faces.front();
        face.Use(Pixels);
        // FreeType rounds the hinted metrics of a scalable font to whole
        // pixels.
        const FT_Size_Metrics& metrics = face.Face->size->metrics;
        // The metrics are in 64ths of a pixel, and the descender is negative below the baseline:
        // -192 is negated to 192 and shifted to 3.
        found = Metrics.emplace(Pixels, std::pair(int(metrics.ascender >> 6), int(-metrics.descender >> 6))).first;
    }
    return found->second.first;
}

int TTextFont::Descent(int Pixels)
{
    Ascent(Pixels); // measures both
    return Metrics.at(Pixels).second;
}

// The reference points into the cache, and AddSlice may erase its entry, so it should not be kept
// across that call.
const TTextFont::TGlyph& TTextFont::Glyph(char32_t Character, int Pixels)
{
    const auto key = std::make_pair(Pixels, Character);
    if (const auto found = Glyphs.find(key); found != Glyphs.end())
        return found->second;
    // The first face with the character's glyph; none has it: the font's
    // missing glyph.
    auto face = std::find_if(Faces.begin(), Faces.end(), [Character](const TFace& Face) {
        return FreeType().FT_Get_Char_Index(Face.Face, Character) != 0;
    });
    if (face == Faces.end())
    {
        LackingCharacters.insert(Character);
        face = Faces.begin();
    }
    face->Use(Pixels);
    TGlyph glyph;
    // Hinted for a one-bit target: crisp stems, and an advance in whole
    // pixels.
    if (FreeType().FT_Load_Char(face->Face, Character, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0)
    {
        const FT_GlyphSlot slot = face->Face->glyph;
        const FT_Bitmap& bits = slot->bitmap;
        glyph.Left = slot->bitmap_left;
        glyph.Top = slot->bitmap_top;
        glyph.Columns = int(bits.width);
        glyph.Rows = int(bits.rows);
        glyph.Pitch = bits.pitch < 0 ? -bits.pitch : bits.pitch;
        // Rounds 64ths to the nearest pixel: 620, about 9.7 pixels, gives 652 >> 6 = 10.
        glyph.Advance = int((slot->advance.x + 32) >> 6);
        for (int row = 0; row < glyph.Rows; ++row)
        {
            // Bits holds the top row first: with a negative pitch the buffer is read from its last
            // row back. Whole rows of Pitch bytes are copied, padding included, because the slot's
            // bitmap is overwritten by the next load.
            const unsigned char* line = bits.buffer + (bits.pitch < 0 ? (glyph.Rows - 1 - row) : row) * glyph.Pitch;
            glyph.Bits.insert(glyph.Bits.end(), line, line + glyph.Pitch);
        }
    }
    return Glyphs.emplace(key, std::move(glyph)).first->second;
}

int TTextFont::Width(std::string_view Text, int Pixels)
{
    int width = 0;
    // Adds up the same advances that move Draw's pen, so a measured width matches the drawn text.
    while (!Text.empty())
        width += Glyph(NextCharacter(Text), Pixels).Advance;
    return width;
}

// X and Y are the top left corner of the line, not the baseline. Pixels without ink are left as
// they are, so text lies over what was drawn before.
void TTextFont::Draw(TBitmap& Bitmap, long long X, long long Y, std::string_view Text, int Pixels, TPixelValue Ink)
{
    const long long baseline = Y + Ascent(Pixels);
    long long pen = X;
    while (!Text.empty())
    {
        const TGlyph& glyph = Glyph(NextCharacter(Text), Pixels);
        for (int row = 0; row < glyph.Rows; ++row)
            for (int column = 0; column < glyph.Columns; ++column)
            {
                // Top counts upwards from the baseline: with Y 100, an ascent of 14 and Top 12,
                // the glyph's first row falls on 102.
                const long long x = pen + glyph.Left + column, y = baseline - glyph.Top + row;
                // Eight columns share a byte, the leftmost in the highest bit: column 10 is byte 1
                // of the row, mask 0x20.
                const bool ink = glyph.Bits[std::size_t(row * glyph.Pitch + column / 8)] & (0x80 >> (column % 8));
                // Text may run over the edges: pixels outside the bitmap are skipped one by one,
                // and the casts to int follow only after the test.
                if (ink && Bitmap.Valid(x, y))
                    Bitmap.At(int(x), int(y)) = Ink;
            }
        pen += glyph.Advance;
    }
}
