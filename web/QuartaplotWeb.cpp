// The page's side of WebAssembly: the window's state and commands over the
// same core, figure and reports, called from web/app.js. Texts go both ways
// as UTF-8; every function that returns text returns JSON or plain text
// that stays valid until the next call.

#include "core/framework/Errors.h"
#include "core/samples/Import.h"
#include "core/samples/SampleText.h"
#include "core/stats/Summary.h"
#include "figure/render/BoxPlot.h"
#include "figure/render/Figure.h"
#include "reports/ErrorText.h"
#include "reports/ExplainReport.h"
#include "reports/SummaryReport.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <string>

using namespace Core;

namespace
{

// What the window holds: the columns, their names, the settings, the figure.
struct TPage
{
    TColumns Columns{};
    TColumnNames Names{};
    std::uint8_t Method = StartMethod;
    bool Horizontal = false;
    bool FenceWhiskers = true;
    bool Captions = false;
    TLanguage Language = TLanguage::Japanese;
    TMyImage Plot{FigureWidth, FigureHeight};
    TBitmap Pixels;  // the figure as its files hold it, RGBA for the canvas
    std::string Out; // the last text returned
};

TPage& Page()
{
    static const auto page = std::make_unique<TPage>();
    return *page;
}

// The grid as the import fills it: the cells' texts, column by column.
class TGridCells : public TSampleGrid
{
public:
    void SetCell(int Col, int Row, const std::string& Text) override
    {
        auto& column = Cells[std::size_t(Col)];
        if (column.size() <= std::size_t(Row))
            column.resize(std::size_t(Row) + 1);
        column[std::size_t(Row)] = Text;
    }
    std::array<std::vector<std::string>, ColumnCount + 1> Cells;
};

void Draw()
{
    TPage& page = Page();
    DrawAll(page.Plot, page.Columns, page.Horizontal, page.FenceWhiskers);
    if (page.Captions)
        DrawCaptions(page.Plot, page.Columns, page.Names, page.Method, page.Horizontal);
    page.Pixels = FigureBitmap(page.Plot);
    // The canvas takes bytes R, G, B, A; the bitmap holds 0xAARRGGBB.
    for (TPixelValue& pixel : page.Pixels.Pixels)
        pixel = (pixel & 0xFF00FF00) | (pixel >> 16 & 0xFF) | (pixel & 0xFF) << 16;
}

const char* Returned(std::string Text)
{
    Page().Out = std::move(Text);
    return Page().Out.c_str();
}

// Runs Command; an error is the message the error box shows, else "".
template <class TCommand>
const char* Run(TCommand Command)
{
    try
    {
        Command();
        return Returned("");
    }
    catch (const TRunError& error)
    {
        return Returned(ErrorText(error, Page().Language));
    }
    catch (const std::exception& error)
    {
        return Returned(error.what());
    }
}

} // namespace

extern "C"
{

    // The page's language: 0 Japanese, 1 English.
    EMSCRIPTEN_KEEPALIVE void qp_set_language(int English)
    {
        Page().Language = English ? TLanguage::English : TLanguage::Japanese;
    }

    // The import button: Text into the columns from StartCol on. Returns the
    // error's message, or "".
    EMSCRIPTEN_KEEPALIVE const char* qp_import(const char* Text, int StartCol, int SkipMissing)
    {
        return Run([&] {
            TPage& page = Page();
            TGridCells grid;
            ClearColumns(page.Columns, grid);
            page.Names = {};
            try
            {
                const TImportReport report = LoadColumns(page.Columns, SplitLines(Text),
                                                         {.StartCol = StartCol, .SkipMissing = SkipMissing != 0}, grid);
                for (int col = report.First; col <= report.Last; ++col)
                    page.Names[col] = report.Names[col];
            }
            catch (...)
            {
                CalcAllSummaries(page.Columns, page.Method);
                Draw();
                throw;
            }
            CalcAllSummaries(page.Columns, page.Method);
            Draw();
        });
    }

    EMSCRIPTEN_KEEPALIVE const char* qp_set_method(int Method)
    {
        return Run([&] {
            Page().Method = static_cast<std::uint8_t>(Method);
            CalcAllSummaries(Page().Columns, Page().Method);
            Draw();
        });
    }

    // A click on the figure: the left button turns the boxes, the right one the
    // whiskers.
    EMSCRIPTEN_KEEPALIVE const char* qp_click(int Right)
    {
        return Run([&] {
            (Right ? Page().FenceWhiskers : Page().Horizontal) ^= true;
            Draw();
        });
    }

    EMSCRIPTEN_KEEPALIVE const char* qp_set_captions(int On)
    {
        return Run([&] {
            Page().Captions = On != 0;
            Draw();
        });
    }

    EMSCRIPTEN_KEEPALIVE int qp_width() { return Page().Pixels.Width; }
    EMSCRIPTEN_KEEPALIVE int qp_height() { return Page().Pixels.Height; }
    EMSCRIPTEN_KEEPALIVE const TPixelValue* qp_pixels() { return Page().Pixels.Pixels.data(); }

    // summary --json of the columns.
    EMSCRIPTEN_KEEPALIVE const char* qp_summary_json()
    {
        return Returned(SummaryJson(Page().Columns, Page().Method, 1, nullptr, nullptr));
    }

    // The worked example of column Col with the page's method, or "" where it
    // has no box.
    EMSCRIPTEN_KEEPALIVE const char* qp_worked_example(int Col)
    {
        TPage& page = Page();
        if (Col < 1 || Col > ColumnCount || !HasBox(page.Columns[Col]))
            return Returned("");
        return Returned(ExplainText({WorkExample(page.Columns, Col, page.Method)}, page.Language));
    }

    // The figure's file of an image type by its extension ("png"), as the save
    // command writes it; its length by qp_file_length.
    EMSCRIPTEN_KEEPALIVE const char* qp_file(const char* Extension)
    {
        const std::optional<TImageFormat> format = ImageFormatOf("." + std::string(Extension));
        return Returned(format ? EncodeFigure(Page().Plot, *format) : std::string());
    }
    EMSCRIPTEN_KEEPALIVE int qp_file_length() { return int(Page().Out.size()); }

} // extern "C"
