/*
 * Keeps the menus and the labels as constant tables in both languages and serves them by language.
 * MenuItems walks the rows in order and turns each into one item, or into a numbered series with
 * one item per method or column; the tree is given by names, each item naming its parent.
 * LabelText and LabelName look a label up by its place in the second table. Nothing here changes
 * at run time, so a change of language means asking again.
 */
#include "document/Menus.h"

#include "core/samples/SampleTypes.h"
#include "core/stats/Methods.h"

using namespace Core;

namespace
{

// A row of the menus, or of one item per method (Each Method: its text and
// tip from the methods' table) or per column (Each Column: "%d" in its text
// stands for the column), named Name and the number.
struct TMenuRow
{
    // Empty for separators. A numbered row gives only the start of the name: "MenuH" becomes
    // "MenuH1", "MenuH2" and so on.
    const char* Name;
    // The Name of the menu that holds the item, empty for a menu of the top level.
    const char* Parent;
    TMenuKind Kind;
    TByLanguage<const char*> Text;
    const char* Shortcut = "";
    // Radio items with the same group name belong together, as the two languages do.
    const char* Group = "";
    // Rows are filled by position, so one that sets InPage or InWindow must write out Shortcut and
    // Group before it, even when they are empty.
    bool InPage = true;
    bool InWindow = true;
    enum
    {
        One,
        Method,
        Column,
    } Each = One;
};

using enum TMenuKind;

// The order here is the order of the items returned, and each menu's row stands before the rows
// that name it as parent. "MenuTejun" appears twice on purpose of form: once as the submenu, and
// once as the numbered row inside it, whose items get a digit and so keep names of their own.
constexpr TMenuRow Rows[] = {
    {"MenuFile", "", Menu, {"ファイル(&F)", "&File"}},
    {"MenuNew", "MenuFile", Command, {"新規作成 (&New)", "&New"}, "Ctrl+N"},
    {"MenuOpen", "MenuFile", Command, {"データを読む (&Open)", "&Open data..."}, "Ctrl+O"},
    {"MenuBmp", "MenuFile", Command, {"図を保存 (&Bitmap)", "&Save figure..."}, "Ctrl+B"},
    {"MenuCopy", "MenuFile", Command, {"図をコピー (&Copy)", "&Copy figure"}},
    {"MenuPrint", "MenuFile", Command, {"印刷 (&Print)", "&Print..."}, "Ctrl+P"},
    {"", "MenuFile", Separator, {"", ""}, "", "", true, false},
    {"MenuShare", "MenuFile", Command, {"共有リンク (&Link)", "Share &link..."}, "", "", true, false},
    {"MenuQr", "MenuFile", Command, {"共有リンクの QR コード (&QR)", "Share link as &QR code..."}, "", "", true, false},
    {"", "MenuFile", Separator, {"", ""}, "", "", false},
    {"MenuExit", "MenuFile", Command, {"終了 (e&Xit)", "E&xit"}, "Ctrl+X", "", false},
    {"MenuView", "", Menu, {"表示 (&V)", "&View"}},
    {"MenuNyuuryoku", "MenuView", Command, {"入力エリア (&Data)", "&Data entry"}, "Ctrl+E"},
    {"", "MenuView", Separator, {"", ""}},
    {"MenuDirection", "MenuView", Command, {"縦⇔横", "Vertical ⇔ horizontal"}},
    {"MenuHige", "MenuView", Command, {"ひげの範囲を変更", "Change the whiskers' reach"}},
    {"MenuMidashi", "MenuView", Check, {"図に列名と方式を書く", "Write the column names and the method on the figure"}},
    {"", "MenuView", Separator, {"", ""}},
    {"MenuLanguage", "MenuView", Menu, {"言語 (&L)", "&Language"}},
    {"MenuJapanese", "MenuLanguage", Radio, {"日本語", "日本語"}, "", "LanguageGroup"},
    {"MenuEnglish", "MenuLanguage", Radio, {"English", "English"}, "", "LanguageGroup"},
    {"MenuHoushiki", "", Menu, {"計算方式(&E)", "M&ethod"}},
    {"MenuH", "MenuHoushiki", Radio, {"", ""}, "", "MethodGroup", true, true, TMenuRow::Method},
    {"", "MenuHoushiki", Separator, {"", ""}},
    {"MenuHikaku", "MenuHoushiki", Command, {"6方式の比較", "Compare the six methods"}},
    {"MenuTejun", "MenuHoushiki", Menu, {"計算の手順(&W)", "&Worked example"}},
    {"MenuTejun", "MenuTejun", Command, {"&%d列目", "Column &%d"}, "", "", true, true, TMenuRow::Column},
    {"MenuHelp", "", Menu, {"ヘルプ (&H)", "&Help"}},
    {"MenuHelpHyouji", "MenuHelp", Command, {"使い方", "How to use"}},
    {"MenuHelpHoushiki", "MenuHelp", Command, {"計算方式", "Quartile methods"}},
};

// In TLabel's order.
constexpr struct
{
    // The same in each language, unlike Text, so it can identify the label whichever language is
    // shown.
    const char* Name;
    // Japanese first, then English, as LanguageIndex must count them. A "%s" stays in the text for
    // the caller to fill in.
    TByLanguage<const char*> Text;
} Labels[LabelCount] = {
    {"Samples", {"標本", "Samples"}},
    {"DataEntry", {"入力エリア", "Data entry"}},
    {"DoubleClick",
     {"入力が終了したらダブルクリックしてください", "Double-click when you have finished entering the data"}},
    {"AfterColumn", {" 　　列目以降に", " 　　and after"}},
    {"Import", {"取込む", "Import"}},
    {"SkipMissing", {"数値でない欄を飛ばして読む", "Skip fields that are not numbers"}},
    {"Close", {"  　　　　　　［閉じる］", "              [Close]"}},
    {"Fields", {"読む欄", "Fields to read"}},
    {"Value", {"値", "Values"}},
    {"Group", {"グループ", "Groups"}},
    {"Unused", {"使わない", "Not used"}},
    {"Groups", {"描くグループ (4 つまで)", "Groups to draw (up to 4)"}},
    {"Sheet", {"読むシート", "Sheet to read"}},
    {"Tables", {"6つの方式の四分位数の求め方の表", "Tables of how the six methods find the quartiles"}},
    {"LongPress",
     {"タッチ画面では，図を長押ししてもひげの範囲を変更できます。",
      "On a touch screen, a long press on the figure changes the whiskers too."}},
    {"ShareTitle", {"共有リンク", "Share link"}},
    {"SharePrivacy",
     {"データはこのリンクの中にだけあり，サーバーには送られません。リンクを開いた人は誰でもこのデータを見られます。",
      "The data travel inside this link and nowhere else: no server receives them. Anyone who opens the link "
      "sees the data."}},
    {"CopyLink", {"リンクをコピー", "Copy the link"}},
    {"LinkCopied", {"リンクをコピーしました。", "The link is copied."}},
    {"ShowQr", {"QR コード", "QR code"}},
    {"NotTheFigure",
     {"この図は入力エリアのデータを取込んだものではありません: リンクを開くと，入力エリアのデータを取込んだ図に"
      "なります。この図を共有するには，先に取込んでください。",
      "This figure is not the data entry panel's text imported: the link opens that text imported. To share "
      "this figure, import the text first."}},
    {"QrTitle", {"共有リンクの QR コード", "The share link as a QR code"}},
    {"SavePng", {"PNG で保存", "Save as PNG"}},
    {"SaveSvg", {"SVG で保存", "Save as SVG"}},
    {"QrTooFine",
     {"データが多いので QR コードが細かく (バージョン %s)，教室の後ろからは読めないことがあります。遠くから読める"
      "のはバージョン 15 までです。リンクそのものは使えます。",
      "The data make a fine QR code (version %s), which may not be read from the back of a classroom: up to "
      "version 15 is read from afar. The link itself works."}},
    {"QrNone",
     {"データが多すぎて QR コードにできません。リンクそのものは使えます。",
      "The data are too large for a QR code. The link itself works."}},
    {"CloseDialog", {"閉じる", "Close"}},
};

} // namespace

std::vector<TMenuItem> MenuItems(TLanguage Language)
{
    const std::size_t l = LanguageIndex(Language);
    std::vector<TMenuItem> items;
    for (const TMenuRow& row : Rows)
    {
        // Filled by position, so it depends on the order of TMenuItem's fields. The empty tip and
        // the tag 0 are what a plain item keeps; numbered items count from 1, so 0 never means a
        // method or column.
        const TMenuItem item{row.Name,     row.Parent, row.Kind, row.Text[l], "",
                             row.Shortcut, row.Group,  0,        row.InPage,  row.InWindow};
        if (row.Each == TMenuRow::One)
        {
            items.push_back(item);
            continue;
        }
        // Rows of kind One have left the loop body above, so whatever is not Method here is
        // Column.
        const int count = row.Each == TMenuRow::Method ? MethodCount : ColumnCount;
        for (int number = 1; number <= count; ++number)
        {
            // Starts as a copy of the row's item, so the parent, kind and group are shared by the
            // whole series. The reference is good only until the next emplace_back, which may move
            // the items; it is used within this pass alone.
            TMenuItem& each = items.emplace_back(item);
            each.Name += std::to_string(number);
            each.Tag = number;
            // A method's text and tip replace the row's empty ones. A column row must contain
            // "%d", because replace throws std::out_of_range when find has no match; "Column &%d"
            // becomes "Column &3" for column 3.
            if (row.Each == TMenuRow::Method)
            {
                each.Text = MethodItemText(std::uint8_t(number), Language);
                each.Tip = MethodOf(std::uint8_t(number)).Tip[l];
            }
            else
                each.Text.replace(each.Text.find("%d"), 2, std::to_string(number));
        }
    }
    return items;
}

// The pointer is to a string literal, so it stays valid for the whole run and the caller must not
// free it. Label is used as an index without a check and must be one of the labels below
// LabelCount.
const char* LabelText(TLabel Label, TLanguage Language)
{
    return Labels[static_cast<int>(Label)].Text[LanguageIndex(Language)];
}

const char* LabelName(TLabel Label) { return Labels[static_cast<int>(Label)].Name; }
