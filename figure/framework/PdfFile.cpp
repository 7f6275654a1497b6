/*
 * Replays a canvas's figure into an in-memory PDF through cairo. EncodePdf creates a surface and a
 * context, lets a TCairoPlayer turn the played rectangles, lines and texts into cairo calls, and
 * then finishes the surface, which completes the string. Coordinates stay in figure pixels
 * throughout; a scale set on the context converts them to points. The font face is shared by all
 * calls in the process, while surface and context belong to one call.
 */
#include "figure/framework/PdfFile.h"

#include "core/errors/Errors.h"
#include "core/files/LoadedLibrary.h"
#include "figure/framework/FigureError.h"
#include "figure/framework/FigurePlayer.h"
#include "figure/framework/TextFont.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>

using namespace Core;

namespace
{

// A function called through Cairo() has to be named in this list, which the loader macro below
// receives.
#define QUARTAPLOT_CAIRO_FUNCTIONS(F)        \
    F(cairo_create)                          \
    F(cairo_destroy)                         \
    F(cairo_fill)                            \
    F(cairo_ft_font_face_create_for_ft_face) \
    F(cairo_line_to)                         \
    F(cairo_move_to)                         \
    F(cairo_pdf_surface_create_for_stream)   \
    F(cairo_pdf_surface_set_metadata)        \
    F(cairo_rectangle)                       \
    F(cairo_scale)                           \
    F(cairo_set_font_face)                   \
    F(cairo_set_font_size)                   \
    F(cairo_set_line_cap)                    \
    F(cairo_set_line_width)                  \
    F(cairo_set_source_rgb)                  \
    F(cairo_show_text)                       \
    F(cairo_status_to_string)                \
    F(cairo_stroke)                          \
    F(cairo_surface_destroy)                 \
    F(cairo_surface_finish)                  \
    F(cairo_surface_status)

// cairo, loaded when the first PDF is written: linked, it and the X11
// libraries it needs added a third to the start-up time of every
// quartaplot-cli run, summaries included.
QUARTAPLOT_LOADED_LIBRARY(
    TCairo, Cairo, "libcairo.so.2",
    [](const std::string& Detail) { throw TFigureError(TFigureFailure::PdfCreate, {}, Detail); },
    QUARTAPLOT_CAIRO_FUNCTIONS)

class TCairoPlayer : public TFigurePlayer
{
public:
    TCairoPlayer(const TCanvas& Canvas, const TRect& Region, cairo_t* Context, cairo_font_face_t* Font)
        : TFigurePlayer(Canvas, Region), Context(Context)
    {
        Cairo().cairo_set_font_face(Context, Font);
        Cairo().cairo_set_line_width(Context, 1);
        // A square cap extends a line by half its width at both ends: one pixel wide from 10 to
        // 20, it inks 9.5 to 20.5.
        Cairo().cairo_set_line_cap(Context, CAIRO_LINE_CAP_SQUARE);
    }

protected:
    void Rect(double X, double Y, double W, double H, TPixelValue Color) override
    {
        SetColor(Color);
        Cairo().cairo_rectangle(Context, X, Y, W, H);
        // Filling also clears the path, as stroking does in Line, so the next shape starts from an
        // empty one.
        Cairo().cairo_fill(Context);
    }
    void Line(double X1, double Y1, double X2, double Y2) override
    {
        SetColor(BlackPixel);
        Cairo().cairo_move_to(Context, X1, Y1);
        Cairo().cairo_line_to(Context, X2, Y2);
        Cairo().cairo_stroke(Context);
    }
    void Text(double X, double Baseline, int Pixels, const std::string& Text) override
    {
        SetColor(BlackPixel);
        Cairo().cairo_set_font_size(Context, Pixels);
        // Showing text moves cairo's current point, so each text sets its own start on the
        // baseline.
        Cairo().cairo_move_to(Context, X, Baseline);
        Cairo().cairo_show_text(Context, Text.c_str());
    }

private:
    cairo_t* Context;
    // Splits a colour into the fractions cairo expects, the top byte of the three being red:
    // 0xFF8000 gives 1.0, about 0.502 and 0.
    void SetColor(TPixelValue Color)
    {
        Cairo().cairo_set_source_rgb(Context, (Color >> 16 & 0xFF) / 255.0, (Color >> 8 & 0xFF) / 255.0,
                                     (Color & 0xFF) / 255.0);
    }
};

} // namespace

namespace
{

// The figure's font for cairo, made once: cairo keeps faces in caches of its
// own, so the FreeType face must live as long as the process.
cairo_font_face_t* PdfFont()
{
    // NewFace opens a face apart from those TTextFont draws with; were one shared, a size set by
    // cairo would leave TFace::Size wrong. If loading throws, the static stays unset and the next
    // PDF tries again.
    static cairo_font_face_t* font = [] {
        return Cairo().cairo_ft_font_face_create_for_ft_face(TTextFont::Figure().NewFace(), 0);
    }();
    return font;
}

} // namespace

std::string EncodePdf(const TCanvas& Canvas, const TRect& Region)
{
    // Fetched before any surface exists, since loading cairo or the font can throw.
    cairo_font_face_t* font = PdfFont();
    std::string pdf;
    // 96 pixels per inch on a page measured in points.
    const double width = std::abs(Region.Right - Region.Left), height = std::abs(Region.Bottom - Region.Top);
    // The callback appends to pdf as cairo produces data, so pdf has to outlive the surface. A
    // region 800 pixels wide becomes a page of 600 points; abs keeps the size positive for a
    // mirrored region.
    cairo_surface_t* surface = Cairo().cairo_pdf_surface_create_for_stream(
        [](void* Closure, const unsigned char* Data, unsigned int Length) {
            static_cast<std::string*>(Closure)->append(reinterpret_cast<const char*>(Data), Length);
            return CAIRO_STATUS_SUCCESS;
        },
        &pdf, width * 0.75, height * 0.75);
    Cairo().cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Quartaplot");
    cairo_t* cairo = Cairo().cairo_create(surface);
    // From here a unit is one pixel, 0.75 points, also for line widths and font sizes.
    Cairo().cairo_scale(cairo, 0.75, 0.75);
    TCairoPlayer(Canvas, Region, cairo, font).Play();
    Cairo().cairo_destroy(cairo);
    // Finishing writes what is still outstanding, so pdf is complete only after this. The status
    // is read afterwards to include errors of that last writing, and before the destroy, which
    // gives up the surface.
    Cairo().cairo_surface_finish(surface);
    const cairo_status_t status = Cairo().cairo_surface_status(surface);
    Cairo().cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        throw TFigureError(TFigureFailure::PdfCreate, {}, Cairo().cairo_status_to_string(status));
    return pdf;
}
