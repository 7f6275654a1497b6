#pragma once

#include "core/text/Language.h"

#include <string>
#include <vector>

// The menus of the window and the page, from one table: a new item or
// method is one row (or one row of the methods' table), and both faces show
// it, in both languages.
enum class TMenuKind
{
    Menu,      // a menu of the bar (no Parent) or a submenu
    Command,   // an item that runs its command
    Check,     // an item that is on or off
    Radio,     // one of the items of its Group, of which one is chosen
    Separator, // a line between items
};

struct TMenuItem
{
    std::string Name;   // the window's object name ("MenuNew"), the page's command
    std::string Parent; // the Name of the menu it is in; "" for the bar's menus
    TMenuKind Kind = TMenuKind::Command;
    std::string Text;     // with its key marked by "&"
    std::string Tip;      // where the item explains itself
    std::string Shortcut; // "Ctrl+N", or ""
    std::string Group;    // of a Radio item: the items of which one is chosen
    int Tag = 0;          // the method or the column an item stands for, else 0
    bool InPage = true;   // the page has it too (it has no Exit)
    bool InWindow = true; // the window has it too (it has no share link, which is the page's address)
};

// Every item in Language, each after its menu and in its menu's order.
std::vector<TMenuItem> MenuItems(Core::TLanguage Language);

// The texts of the samples' side and the data entry panel, which the window
// and the page both show.
enum class TLabel
{
    Samples,     // the grid's title
    DataEntry,   // the data entry panel's title
    DoubleClick, // the memo's tip
    AfterColumn, // after the start column's box, with room for it
    Import,      // the import button
    SkipMissing, // the check box that skips what is not a number
    Close,       // the last line of a worked example's screen
    Fields,      // over a table's fields, each chosen as one of the next three
    Value,
    Group,
    Unused,
    Groups,    // over the groups to draw
    Sheet,     // asking which sheet of a workbook to read
    Tables,    // the reference tables' picture, for those who cannot see it
    LongPress, // the page's usage help, for a touch screen
    // The page's share link and its QR code.
    ShareTitle,
    SharePrivacy,
    CopyLink,
    LinkCopied,
    ShowQr,
    NotTheFigure,
    QrTitle,
    SavePng,
    SaveSvg,
    QrTooFine, // %s: the code's version
    QrNone,
    CloseDialog,
};
inline constexpr int LabelCount = 27;

const char* LabelText(TLabel Label, Core::TLanguage Language);
// The label's name, as the page's elements call it ("Samples").
const char* LabelName(TLabel Label);
