// The page's side of WebAssembly: the document's commands and what the page
// shows of it, called from web/app.js. Texts go both ways
// as UTF-8; every function that returns text returns JSON or plain text
// that stays valid until the next call.

#include "core/framework/Errors.h"
#include "core/samples/Import.h"
#include "core/samples/SampleText.h"
#include "document/Document.h"
#include "figure/framework/TextFont.h"
#include "figure/render/Figure.h"
#include "reports/ErrorText.h"
#include "reports/ExplainReport.h"
#include "reports/ImportNoticeText.h"
#include "reports/JsonWriter.h"
#include "reports/SummaryReport.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <string>

using namespace Core;

namespace
{

// The grid as the import fills it: the cells' texts, column by column from
// 0, row by row from 0, as the window's grid holds them.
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

    // Rows of the four columns' cells, up to the last one not empty.
    std::string Json() const
    {
        std::size_t rows = 0;
        for (const auto& column : Cells)
            for (std::size_t row = 0; row < column.size(); ++row)
                if (!column[row].empty())
                    rows = std::max(rows, row + 1);
        TJsonWriter w;
        w.Open('[');
        for (std::size_t row = 0; row < rows; ++row)
        {
            w.Open('[');
            for (const auto& column : Cells)
                w.String(row < column.size() ? column[row] : "");
            w.Close();
        }
        w.Close();
        return w.Text();
    }

private:
    std::array<std::vector<std::string>, ColumnCount> Cells;
};

// The document and what the page shows of it: the figure, the grid.
struct TPage
{
    TDocument Document;
    TLanguage Language = TLanguage::Japanese;
    TMyImage Plot{FigureWidth, FigureHeight};
    TBitmap Pixels; // the figure as its files hold it, RGBA for the canvas
    TGridCells Grid;
    std::string Out; // the last text returned
};

TPage& Page()
{
    static const auto page = std::make_unique<TPage>();
    return *page;
}

// The figure's pixels for the canvas, which takes bytes R, G, B, A; the
// bitmap holds 0xAARRGGBB.
void Capture()
{
    TPage& page = Page();
    page.Pixels = FigureBitmap(page.Plot);
    for (TPixelValue& pixel : page.Pixels.Pixels)
        pixel = (pixel & 0xFF00FF00) | (pixel >> 16 & 0xFF) | (pixel & 0xFF) << 16;
}

void Draw()
{
    Page().Document.Draw(Page().Plot);
    Capture();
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

    // 新規作成: no data, an empty figure.
    EMSCRIPTEN_KEEPALIVE void qp_new()
    {
        TPage& page = Page();
        page.Document.Clear(page.Grid);
        page.Plot.Clear();
        Capture();
    }

    // The import button: Text into the columns from StartCol on, the columns
    // before it kept. Returns the error's message, or "".
    EMSCRIPTEN_KEEPALIVE const char* qp_import(const char* Text, int StartCol, int SkipMissing)
    {
        return Run([&] {
            // The figure shows what the columns hold, after a stopped import too.
            TPage& page = Page();
            try
            {
                page.Document.Import(SplitLines(Text), {.StartCol = StartCol, .SkipMissing = SkipMissing != 0},
                                     page.Grid);
            }
            catch (...)
            {
                Draw();
                throw;
            }
            Draw();
        });
    }

    // The method in use: the program's start method until one is chosen.
    EMSCRIPTEN_KEEPALIVE int qp_method() { return Page().Document.Method(); }

    EMSCRIPTEN_KEEPALIVE const char* qp_set_method(int Method)
    {
        return Run([&] {
            Page().Document.SetMethod(static_cast<std::uint8_t>(Method));
            Draw();
        });
    }

    // A click on the figure: the left button turns the boxes, the right one the
    // whiskers.
    EMSCRIPTEN_KEEPALIVE const char* qp_click(int Right)
    {
        return Run([&] {
            Right ? Page().Document.ToggleWhiskers() : Page().Document.Turn();
            Draw();
        });
    }

    EMSCRIPTEN_KEEPALIVE const char* qp_set_captions(int On)
    {
        return Run([&] {
            Page().Document.SetCaptions(On != 0);
            Draw();
        });
    }

    EMSCRIPTEN_KEEPALIVE int qp_width() { return Page().Pixels.Width; }
    EMSCRIPTEN_KEEPALIVE int qp_height() { return Page().Pixels.Height; }
    EMSCRIPTEN_KEEPALIVE const TPixelValue* qp_pixels() { return Page().Pixels.Pixels.data(); }

    // Whether the figure has drawn a character its font lacks, and the
    // font's file: the page starts with the font cut to the usual
    // characters, and for a name that needs more writes the whole font into
    // that file and reopens it.
    EMSCRIPTEN_KEEPALIVE int qp_font_lacks() { return TTextFont::Figure().Lacked(); }
    EMSCRIPTEN_KEEPALIVE const char* qp_font_file() { return TTextFont::Figure().FileName().c_str(); }
    EMSCRIPTEN_KEEPALIVE const char* qp_reopen_font()
    {
        return Run([] {
            TTextFont::Figure().Reopen();
            Draw();
        });
    }

    // summary --json of the columns.
    EMSCRIPTEN_KEEPALIVE const char* qp_summary_json()
    {
        return Returned(SummaryJson(Page().Document.Columns(), Page().Document.Method(), 1, nullptr, nullptr));
    }

    // The worked example of column Col by Method, or "" where the column
    // has no box.
    EMSCRIPTEN_KEEPALIVE const char* qp_worked_example(int Col, int Method)
    {
        TDocument& document = Page().Document;
        if (!document.HasBox(Col))
            return Returned("");
        document.ChooseWorkedExample(Col, std::uint8_t(Method));
        return Returned(ExplainText({document.WorkedExample()}, Page().Language));
    }

    // A file the page was given (opened or dropped), which the page wrote to
    // FileName in its memory, read as the window's open command reads a file:
    // {"text": its text} or {"error": the error's message}.
    EMSCRIPTEN_KEEPALIVE const char* qp_read_file(const char* FileName)
    {
        TJsonWriter w;
        w.Open('{');
        try
        {
            const std::string text = MemoText(ReadRegularSampleFile(FileName)); // read before the key is written
            w.Key("text").String(text);
        }
        catch (const TRunError& error)
        {
            w.Key("error").String(ErrorText(error, Page().Language));
        }
        w.Close();
        return Returned(w.Text());
    }

    // A spreadsheet's cells pasted (tab-separated lines) as the memo takes them:
    // with commas, empty cells kept.
    EMSCRIPTEN_KEEPALIVE const char* qp_tab_cells(const char* Text)
    {
        return Returned(MemoText(TabCellsWithCommas(SplitLines(Text))));
    }

    // The method menu, from the methods' table: how many, and each item's text
    // ("方式&1", "Method &1 (Hyndman-Fan type 7)") and tip in the page's language.
    EMSCRIPTEN_KEEPALIVE int qp_method_count() { return MethodCount; }
    EMSCRIPTEN_KEEPALIVE const char* qp_method_item(int Method)
    {
        return Returned(MethodItemText(std::uint8_t(Method), Page().Language));
    }
    EMSCRIPTEN_KEEPALIVE const char* qp_method_tip(int Method)
    {
        return Returned(MethodOf(std::uint8_t(Method)).Tip[LanguageIndex(Page().Language)]);
    }

    // The grid: an array of rows, each the four columns' cells.
    EMSCRIPTEN_KEEPALIVE const char* qp_grid() { return Returned(Page().Grid.Json()); }

    // The grid's captions: the four columns' names from the imports' header
    // lines, null where a column has none.
    EMSCRIPTEN_KEEPALIVE const char* qp_names()
    {
        TJsonWriter w;
        w.Open('[');
        for (int col = 1; col <= ColumnCount; ++col)
            Page().Document.Names()[col] ? w.String(*Page().Document.Names()[col]) : w.Null();
        w.Close();
        return Returned(w.Text());
    }

    // The message of a copy to the clipboard that the browser refused.
    EMSCRIPTEN_KEEPALIVE const char* qp_clipboard_error()
    {
        return Returned(ErrorText(TRunError(TError::Clipboard), Page().Language));
    }

    // What the window tells under the grid after the last import, in the
    // page's language.
    EMSCRIPTEN_KEEPALIVE const char* qp_import_notice()
    {
        return Returned(ImportNoticeText(Page().Document.LastImport(), Page().Language));
    }

    // The image types the figure saves as, the save dialog's order: an array of
    // [extension, name] in the page's language.
    EMSCRIPTEN_KEEPALIVE const char* qp_image_types()
    {
        TJsonWriter w;
        w.Open('[');
        for (const TImageType& type : ImageTypes())
            w.Open('[').String(type.Extension).String(type.Label[LanguageIndex(Page().Language)]).Close();
        w.Close();
        return Returned(w.Text());
    }

    // The six methods' comparison: an array of lines, each its column and
    // method (0 off the methods' rows), whether its method is in use, and
    // its text as segments [text, is a difference]; or the error's message,
    // as a JSON string.
    EMSCRIPTEN_KEEPALIVE const char* qp_comparison()
    {
        TJsonWriter w;
        try
        {
            const std::vector<TComparisonLine> lines = Page().Document.Comparison(Page().Language);
            w.Open('[');
            for (const TComparisonLine& line : lines)
            {
                w.Open('{').Key("col").Integer(line.Col).Key("method").Integer(line.Method);
                w.Key("current").Integer(line.Current).Key("segments").Open('[');
                std::size_t at = 0;
                for (const auto& [start, length] : line.Differences)
                {
                    w.Open('[').String(line.Text.substr(at, start - at)).Integer(0).Close();
                    w.Open('[').String(line.Text.substr(start, length)).Integer(1).Close();
                    at = start + length;
                }
                w.Open('[').String(line.Text.substr(at)).Integer(0).Close();
                w.Close().Close();
            }
            w.Close();
        }
        catch (const TRunError& error)
        {
            w = TJsonWriter();
            w.String(ErrorText(error, Page().Language));
        }
        return Returned(w.Text());
    }

    // The figure's file of an image type by its extension ("png"), as the save
    // command writes it; its length by qp_file_length.
    EMSCRIPTEN_KEEPALIVE const char* qp_file(const char* Extension)
    {
        const std::optional<TImageFormat> format = ImageFormatOf("." + std::string(Extension));
        return Returned(format ? EncodeFigure(Page().Plot, *format) : std::string());
    }
    EMSCRIPTEN_KEEPALIVE int qp_file_length() { return int(Page().Out.size()); }

    // The figure to print, as SVG: the page's, or with Col the figure of the
    // printed worked example of column Col by Method.
    EMSCRIPTEN_KEEPALIVE const char* qp_print_figure(int Col, int Method)
    {
        TPage& page = Page();
        TMyImage* figure = &page.Plot;
        std::unique_ptr<TMyImage> handout;
        if (Col != 0)
        {
            handout = std::make_unique<TMyImage>(FigureWidth, FigureHeight);
            page.Document.ChooseWorkedExample(Col, std::uint8_t(Method));
            page.Document.DrawHandoutFigure(*handout);
            figure = handout.get();
        }
        return Returned(EncodeFigure(*figure, TImageFormat::Svg));
    }

} // extern "C"
