// The page's side of WebAssembly: the document's commands and what the page
// shows of it, called from web/engine.js. Texts go both ways as UTF-8. Every
// function answers in JSON, {"ok": its value} or {"error": the message as
// the window's error box shows it}, valid until the next call: no error
// crosses into JavaScript.

#include "core/errors/Errors.h"
#include "core/samples/Import.h"
#include "core/samples/SampleText.h"
#include "document/Document.h"
#include "document/Handout.h"
#include "document/Menus.h"
#include "document/ShareLink.h"
#include "figure/framework/QrCode.h"
#include "figure/framework/TextFont.h"
#include "figure/render/Figure.h"
#include "reports/ErrorText.h"
#include "reports/ExplainReport.h"
#include "reports/ImportNoticeText.h"
#include "reports/JsonWriter.h"
#include "reports/SummaryReport.h"
#include "reports/TableChoiceText.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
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
    void Write(TJsonWriter& w) const
    {
        std::size_t rows = 0;
        for (const auto& column : Cells)
            for (std::size_t row = 0; row < column.size(); ++row)
                if (!column[row].empty())
                    rows = std::max(rows, row + 1);
        w.Open('[');
        for (std::size_t row = 0; row < rows; ++row)
        {
            w.Open('[');
            for (const auto& column : Cells)
                w.String(row < column.size() ? column[row] : "");
            w.Close();
        }
        w.Close();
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
    std::string File;            // the last file made, its bytes
    std::optional<TQrCode> Code; // of the last share link made
    std::string Out;             // the last answer
    TTable Table;                // of the memo's text, as the panel offers it
};

TPage& Page()
{
    static const auto page = std::make_unique<TPage>();
    return *page;
}

TDocument& Document() { return Page().Document; }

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
    Document().Draw(Page().Plot);
    Capture();
}

// A copy to the clipboard that the browser refused.
class TClipboardError : public TWordedError
{
public:
    TClipboardError() : TWordedError("Quartaplot clipboard error") {}
    std::string Text(TLanguage Language) const override
    {
        return Language == TLanguage::English ? "Cannot copy the figure to the clipboard"
                                              : "図をクリップボードにコピーできません";
    }
};

// Runs Command, which writes the answer's value; the answer, or the error's
// message.
template <class TCommand>
const char* Answer(TCommand Command)
{
    TJsonWriter w;
    try
    {
        w.Open('{').Key("ok");
        Command(w);
        w.Close();
    }
    catch (const std::exception& error)
    {
        w = TJsonWriter();
        w.Open('{').Key("error").String(ErrorBoxText(error, Page().Language)).Close();
    }
    Page().Out = w.Text();
    return Page().Out.c_str();
}

// A command that changes the figure: it is drawn anew, after an error too
// (a stopped import's columns hold what it read).
template <class TCommand>
const char* Redrawn(TCommand Command)
{
    return Answer([&](TJsonWriter& w) {
        try
        {
            Command();
        }
        catch (...)
        {
            Draw();
            throw;
        }
        Draw();
        w.Null();
    });
}

// What the panel shows of the table: its fields' names and roles (0 values,
// 1 groups, 2 not used), the group field's groups and those ticked, what
// the import will make of it and whether it can; no fields for text that is
// no table.
void WriteTable(TJsonWriter& w)
{
    const TTable& table = Page().Table;
    w.Open('{').Key("fields").Open('[');
    for (const TTableField& field : table.Fields)
        w.String(field.Name);
    w.Close().Key("roles").Open('[');
    for (TFieldRole role : table.Choice.Roles)
        w.Integer(int(role));
    w.Close().Key("groups").Open('[');
    for (const std::string& name : table.OfferedGroups())
        w.String(name);
    w.Close().Key("ticked").Open('[');
    for (const std::string& name : table.Choice.Groups)
        w.String(name);
    w.Close().Key("text").String(table.Fields.empty() ? ""
                                                      : TableChoiceText(table.Fields, table.Choice, Page().Language));
    w.Key("ready").Integer(FaultOf(table.Choice) == TChoiceFault::None).Close();
}

// A file made for the page, kept until the next: the address and length of
// its bytes.
void WriteFile(TJsonWriter& w, std::string Bytes)
{
    Page().File = std::move(Bytes);
    w.Open('{').Key("address").Integer(reinterpret_cast<std::uintptr_t>(Page().File.data()));
    w.Key("length").Integer(static_cast<long long>(Page().File.size())).Close();
}

} // namespace

extern "C"
{

    // The page's language: 0 Japanese, 1 English.
    EMSCRIPTEN_KEEPALIVE const char* qp_set_language(int English)
    {
        return Answer([&](TJsonWriter& w) {
            Page().Language = English ? TLanguage::English : TLanguage::Japanese;
            w.Null();
        });
    }

    // 新規作成: no data, an empty figure.
    EMSCRIPTEN_KEEPALIVE const char* qp_new()
    {
        return Answer([](TJsonWriter& w) {
            Document().Clear(Page().Grid);
            Page().Plot.Clear();
            Capture();
            w.Null();
        });
    }

    // The import button: a table's fields as chosen, other text into the
    // columns from StartCol on, the columns before it kept.
    EMSCRIPTEN_KEEPALIVE const char* qp_import(const char* Text, int StartCol, int SkipMissing)
    {
        return Redrawn([&] {
            const std::vector<std::string> lines = SplitLines(Text);
            Page().Table.Read(lines);
            Document().ImportEntry(lines, Page().Table, StartCol, SkipMissing != 0, Page().Grid);
        });
    }

    // The memo's text as the panel offers it (WriteTable).
    EMSCRIPTEN_KEEPALIVE const char* qp_table(const char* Text)
    {
        return Answer([&](TJsonWriter& w) {
            Page().Table.Read(SplitLines(Text));
            WriteTable(w);
        });
    }

    // Field of the table becomes Role (0 values, 1 groups, 2 not used).
    EMSCRIPTEN_KEEPALIVE const char* qp_choose_role(int Field, int Role)
    {
        return Answer([&](TJsonWriter& w) {
            TTable& table = Page().Table;
            if (Field < 0 || std::size_t(Field) >= table.Fields.size() || Role < 0 || Role > 2)
                throw TRangeError();
            ChooseRole(table.Choice, table.Fields, std::size_t(Field), TFieldRole(Role));
            WriteTable(w);
        });
    }

    // The group Name ticked (On) or not; a fifth stays unticked.
    EMSCRIPTEN_KEEPALIVE const char* qp_tick_group(const char* Name, int On)
    {
        return Answer([&](TJsonWriter& w) {
            TickGroup(Page().Table.Choice, Name, On != 0);
            WriteTable(w);
        });
    }

    EMSCRIPTEN_KEEPALIVE const char* qp_set_method(int Method)
    {
        return Redrawn([&] { Document().SetMethod(static_cast<std::uint8_t>(Method)); });
    }

    // A click on the figure: the left button turns the boxes, the right one
    // the whiskers.
    EMSCRIPTEN_KEEPALIVE const char* qp_click(int Right)
    {
        return Redrawn([&] { Right ? Document().ToggleWhiskers() : Document().Turn(); });
    }

    EMSCRIPTEN_KEEPALIVE const char* qp_set_captions(int On)
    {
        return Redrawn([&] { Document().SetCaptions(On != 0); });
    }

    // What the menus show: the method, the captions' check, which columns
    // have a box (and so a worked example), and the worked example chosen.
    EMSCRIPTEN_KEEPALIVE const char* qp_state()
    {
        return Answer([](TJsonWriter& w) {
            const TDocument& d = Document();
            w.Open('{').Key("method").Integer(d.Method()).Key("captions").Integer(d.Captions());
            w.Key("boxes").Open('[');
            for (int col = 1; col <= ColumnCount; ++col)
                w.Integer(d.HasBox(col));
            w.Close();
            w.Key("worked").Open('{').Key("col").Integer(d.WorkedCol()).Key("method").Integer(d.WorkedMethod());
            w.Close().Close();
        });
    }

    // The figure: its size and its pixels' address (RGBA), and the
    // characters its font lacks (code points). The page starts with the
    // font cut to the usual characters, and for a name that needs more adds
    // the slices of the whole font that hold them.
    EMSCRIPTEN_KEEPALIVE const char* qp_figure()
    {
        return Answer([](TJsonWriter& w) {
            const TBitmap& pixels = Page().Pixels;
            w.Open('{').Key("width").Integer(pixels.Width).Key("height").Integer(pixels.Height);
            w.Key("pixels").Integer(reinterpret_cast<std::uintptr_t>(pixels.Pixels.data()));
            w.Key("lacks").Open('[');
            for (const char32_t character : TTextFont::Figure().Lacking())
                w.Integer(int(character));
            w.Close().Close();
        });
    }
    // A slice of the font, written to the file FileName, added: the figure
    // drawn anew.
    EMSCRIPTEN_KEEPALIVE const char* qp_add_font(const char* FileName)
    {
        return Redrawn([&] { TTextFont::Figure().AddSlice(FileName); });
    }

    // The figure in words (FigureText), in the page's language.
    EMSCRIPTEN_KEEPALIVE const char* qp_figure_text()
    {
        return Answer([](TJsonWriter& w) {
            const TFigureText text = Document().FigureText(Page().Language);
            w.Open('{').Key("caption").String(text.Caption).Key("headings").Open('[');
            for (const std::string& heading : text.Headings)
                w.String(heading);
            w.Close().Key("rows").Open('[');
            for (const std::vector<std::string>& row : text.Rows)
            {
                w.Open('[');
                for (const std::string& field : row)
                    w.String(field);
                w.Close();
            }
            w.Close().Key("announcement").String(text.Announcement).Close();
        });
    }

    // summary --json of the columns.
    EMSCRIPTEN_KEEPALIVE const char* qp_summary_json()
    {
        return Answer([](TJsonWriter& w) {
            w.String(SummaryJson(Document().Columns(), Document().Method(), 1, nullptr, nullptr));
        });
    }

    // The worked example of column Col by Method, from now on the one the
    // print and a change of method follow.
    EMSCRIPTEN_KEEPALIVE const char* qp_choose_worked_example(int Col, int Method)
    {
        return Answer([&](TJsonWriter& w) {
            Document().ChooseWorkedExample(Col, std::uint8_t(Method));
            w.Null();
        });
    }

    // The chosen worked example as its screen shows it, or null where its
    // column has no box.
    EMSCRIPTEN_KEEPALIVE const char* qp_worked_example()
    {
        return Answer([](TJsonWriter& w) {
            const TDocument& d = Document();
            d.HasBox(d.WorkedCol()) ? w.String(ExplainText({d.WorkedExample()}, d.Names(), Page().Language)) : w.Null();
        });
    }

    // A file the page was given (opened or dropped), which the page wrote to
    // FileName in its memory, read as the window's open command reads a
    // file: its text as the memo shows it; of a workbook, sheet Sheet (from
    // 0) and the names of all its sheets, none for other files.
    EMSCRIPTEN_KEEPALIVE const char* qp_read_file(const char* FileName, int Sheet)
    {
        return Answer([&](TJsonWriter& w) {
            std::vector<std::string> sheets;
            const std::string text = MemoText(ReadRegularSampleFile(FileName, [&](const std::vector<std::string>& All) {
                sheets = All;
                if (Sheet < 0 || std::size_t(Sheet) >= All.size())
                    throw TRangeError();
                return Sheet;
            }));
            w.Open('{').Key("text").String(text).Key("sheets").Open('[');
            for (const std::string& sheet : sheets)
                w.String(sheet);
            w.Close().Close();
        });
    }

    // A spreadsheet's cells pasted (tab-separated lines) as the memo takes
    // them: with commas, empty cells kept.
    EMSCRIPTEN_KEEPALIVE const char* qp_tab_cells(const char* Text)
    {
        return Answer([&](TJsonWriter& w) { w.String(MemoText(TabCellsWithCommas(SplitLines(Text)))); });
    }

    // The window's menus, from the menus' table, in the page's language: the
    // items the page has, each with its name, its menu's, its kind
    // ("menu", "command", "check", "radio", "separator"), text, tip,
    // shortcut, group and tag.
    EMSCRIPTEN_KEEPALIVE const char* qp_menus()
    {
        return Answer([](TJsonWriter& w) {
            static constexpr const char* Kinds[] = {"menu", "command", "check", "radio", "separator"};
            w.Open('[');
            for (const TMenuItem& item : MenuItems(Page().Language))
                if (item.InPage)
                {
                    w.Open('{').Key("name").String(item.Name).Key("parent").String(item.Parent);
                    w.Key("kind").String(Kinds[static_cast<int>(item.Kind)]).Key("text").String(item.Text);
                    w.Key("tip").String(item.Tip).Key("shortcut").String(item.Shortcut);
                    w.Key("group").String(item.Group).Key("tag").Integer(item.Tag).Close();
                }
            w.Close();
        });
    }

    // How a handout is laid out on the page (document/Handout.h).
    EMSCRIPTEN_KEEPALIVE const char* qp_handout_layout()
    {
        return Answer([](TJsonWriter& w) {
            w.Open('{').Key("linePitch").Number(HandoutLinePitch).Key("lines").Integer(HandoutLines);
            w.Key("textShare").Number(HandoutTextShare).Key("columns").Integer(HandoutColumns).Close();
        });
    }

    // The labels of the samples' side and the data entry panel, by name, in
    // the page's language.
    EMSCRIPTEN_KEEPALIVE const char* qp_labels()
    {
        return Answer([](TJsonWriter& w) {
            w.Open('{');
            for (int label = 0; label < LabelCount; ++label)
                w.Key(LabelName(TLabel(label))).String(LabelText(TLabel(label), Page().Language));
            w.Close();
        });
    }

    // What the samples' side shows: the grid's captions (the columns' names
    // from the imports' header lines, null where a column has none), its rows
    // of the four columns' cells, and the notice of the last import.
    EMSCRIPTEN_KEEPALIVE const char* qp_samples()
    {
        return Answer([](TJsonWriter& w) {
            const TColumnNames& names = Document().Names();
            w.Open('{').Key("names").Open('[');
            for (int col = 1; col <= ColumnCount; ++col)
                names[col] ? w.String(*names[col]) : w.Null();
            w.Close().Key("rows");
            Page().Grid.Write(w);
            w.Key("notice")
                .String(ImportNoticeText(Document().LastImport(), Document().Columns(), Page().Language))
                .Close();
        });
    }

    // The share link of the page at Base, of the memo's Text and the view,
    // with Screen (0 none, 1 the comparison, 2 the worked example) open:
    // the link, whether the figure is what it opens, and its QR code (its
    // version, level, whether it is read from afar, and SVG), or null where
    // none holds it.
    EMSCRIPTEN_KEEPALIVE const char* qp_share_link(const char* Base, const char* Text, int StartCol, int SkipMissing,
                                                   int Screen)
    {
        return Answer([&](TJsonWriter& w) {
            if (Screen < 0 || Screen > 2)
                throw TRangeError();
            TPage& page = Page();
            page.Code.reset();
            page.Table.Read(SplitLines(Text));
            const TShared shared =
                SharedOf(page.Document, Text, page.Table, StartCol, SkipMissing != 0, TSharedScreen(Screen));
            const std::string link = ShareLink(Base, shared);
            page.Code = QrCodeOf(link);
            w.Open('{').Key("link").String(link).Key("shows").Integer(ShowsShared(page.Document, shared));
            w.Key("code");
            if (page.Code)
                w.Open('{')
                    .Key("version")
                    .Integer(page.Code->Version)
                    .Key("level")
                    .String(std::string(1, page.Code->Level))
                    .Key("far")
                    .Integer(page.Code->Version <= MaxFarVersion)
                    .Key("svg")
                    .String(QrSvg(*page.Code))
                    .Close();
            else
                w.Null();
            w.Close();
        });
    }

    // The last link's QR code as a file of an image type by its extension
    // ("png", "svg"): the address and length of its bytes.
    EMSCRIPTEN_KEEPALIVE const char* qp_qr_file(const char* Extension)
    {
        return Answer([&](TJsonWriter& w) {
            const std::string extension = Extension;
            if (!Page().Code || (extension != "png" && extension != "svg"))
                throw TRangeError();
            WriteFile(w, extension == "png" ? QrPng(*Page().Code) : QrSvg(*Page().Code));
        });
    }

    // A share link's Fragment opened: the document, the panel's table and
    // the grid as the link holds them, the figure drawn; what the page then
    // shows: the memo's text, the start column, the check to skip, the
    // screen ("", "comparison", "worked") and the import's error, if any
    // (its columns hold what it read, as the import button leaves them). A
    // link that is damaged, newer or too large is the answer's error, and
    // nothing has changed.
    EMSCRIPTEN_KEEPALIVE const char* qp_open_link(const char* Fragment)
    {
        return Answer([&](TJsonWriter& w) {
            const TShared shared = ReadShareFragment(Fragment);
            std::string failure;
            try
            {
                OpenShared(shared, Document(), Page().Table, Page().Grid);
            }
            catch (const TShareError&)
            {
                throw; // before anything changed
            }
            catch (const std::exception& error)
            {
                failure = ErrorBoxText(error, Page().Language);
            }
            Draw();
            static constexpr const char* Screens[] = {"", "comparison", "worked"};
            w.Open('{').Key("text").String(shared.Text).Key("startCol").Integer(shared.StartCol);
            w.Key("skip").Integer(shared.SkipMissing).Key("screen").String(Screens[int(shared.Screen)]);
            w.Key("error").String(failure).Close();
        });
    }

    // The error of a copy to the clipboard that the browser refused, for the
    // page to show.
    EMSCRIPTEN_KEEPALIVE const char* qp_clipboard_error()
    {
        return Answer([](TJsonWriter&) { throw TClipboardError(); });
    }

    // The image types the figure saves as, the save dialog's order: an array
    // of [extension, name] in the page's language.
    EMSCRIPTEN_KEEPALIVE const char* qp_image_types()
    {
        return Answer([](TJsonWriter& w) {
            w.Open('[');
            for (const TImageType& type : ImageTypes())
                w.Open('[').String(type.Extension).String(type.Label[LanguageIndex(Page().Language)]).Close();
            w.Close();
        });
    }

    // The six methods' comparison: an array of lines, each its column and
    // method (0 off the methods' rows), whether its method is in use, and
    // its text as segments [text, is a difference].
    EMSCRIPTEN_KEEPALIVE const char* qp_comparison()
    {
        return Answer([](TJsonWriter& w) {
            const std::vector<TComparisonLine> lines = Document().Comparison(Page().Language);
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
        });
    }

    // The figure's file of an image type by its extension ("png"), as the
    // save command writes it: the address and length of its bytes.
    EMSCRIPTEN_KEEPALIVE const char* qp_file(const char* Extension)
    {
        return Answer([&](TJsonWriter& w) {
            const std::optional<TImageFormat> format = ImageFormatOf("." + std::string(Extension));
            if (!format)
                throw TRangeError();
            WriteFile(w, EncodeFigure(Page().Plot, *format));
        });
    }

    // The figure to print, as SVG: the page's, or with Handout the figure of
    // the chosen worked example.
    EMSCRIPTEN_KEEPALIVE const char* qp_print_figure(int Handout)
    {
        return Answer([&](TJsonWriter& w) {
            if (Handout)
            {
                const auto figure = std::make_unique<TMyImage>(FigureWidth, FigureHeight);
                Document().DrawHandoutFigure(*figure);
                w.String(EncodeFigure(*figure, TImageFormat::Svg));
            }
            else
                w.String(EncodeFigure(Page().Plot, TImageFormat::Svg));
        });
    }

} // extern "C"
