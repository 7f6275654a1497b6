#pragma once

#include "app/FileDialogs.h"
#include "app/Screens.h"
#include "app/TableChooser.h"
#include "core/samples/Import.h"
#include "document/Document.h"
#include "figure/plot/MyImageU.h"
#include "ui_MainForm.h"

#include <QMainWindow>
#include <QTimer>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

// The grid of the left panel as the import lists numbers in it.
class TGridCells : public Core::TSampleGrid
{
public:
    void SetCell(int Col, int Row, const std::string& Text) override;
    QTableWidget* Grid = nullptr;
};

// The one window: the sample grid, the data entry panel, the figure, the
// help screens and the menu, showing the document and running its commands.
// The components are those of the form, under their own names (and object
// names, by which a test finds them); the form is the window's own.
class TFormMain : public QMainWindow, private Ui::FormMain
{
    Q_OBJECT

public:
    TFormMain();
    ~TFormMain() override; // the owner of the surface

    // What the window shows: the document, and the figure's surface (null
    // until the area has its size).
    const TDocument& ShownDocument() const { return Document; }
    const TMyImage* Surface() const { return Plot; }

    // A file whose text replaces the built-in data set at start-up (the
    // program's command line).
    QString StartFile;

    // The menus, built from the menus' table: each item and submenu by its
    // name there.
    QAction* Action(std::string_view Name) const;
    QMenu* Menu(std::string_view Name) const;

    // The open and save dialogs and the print dialog; a test may put its
    // own in their place.
    TFileDialogs* Dialogs = &QtDialogs;
    TPrintDialog* PrintDialog = &QtPrintDialog;

protected:
    void changeEvent(QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // The commands, each a handler of its menu item, control or event.
    void TimerCreateTimer(QObject* Sender);
    void FormClose(QObject* Sender);
    void MenuNewClick(QObject* Sender);
    void MenuOpenClick(QObject* Sender);
    void ButtonTorikomuClick(QObject* Sender);
    void MenuBmpClick(QObject* Sender);
    void MenuCopyClick(QObject* Sender);
    void MenuPrintClick(QObject* Sender);
    void MenuExitClick(QObject* Sender);
    // The data entry panel with its text as it was, over every screen.
    void MenuNyuuryokuClick(QObject* Sender);
    void MenuDirectionClick(QObject* Sender);
    void MenuHigeClick(QObject* Sender);
    // The columns' names and the method written on the figure, or not; for
    // the session.
    void MenuMidashiClick(QObject* Sender);
    // The window in the item's language, for the session.
    void MenuLanguageClick(QObject* Sender);
    void MenuH6Click(QObject* Sender);
    void PlotMouseDown(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void MenuHelpHyoujiClick(QObject* Sender);
    void MemoHyoujiClick(QObject* Sender);
    void MenuHelpHoushikiClick(QObject* Sender);
    void MemoHoushikiClick(QObject* Sender);
    void ImageHoushikiClick(QObject* Sender);
    void MenuHikakuClick(QObject* Sender);
    // A left click on a method's row opens that column's worked example
    // with that method; elsewhere it closes the screen.
    void MemoHikakuMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void MenuTejunClick(QObject* Sender);
    void MemoTejunClick(QObject* Sender);

    // The memo's text into the columns, shown: a table's fields as chosen,
    // other text from StartCol on.
    void LoadColumns(int StartCol);
    // The document's figure on the surface.
    void DrawAll();
    // The figure in words for a screen reader: the image control's name and
    // description.
    void DescribeFigure();
    // The columns' names as the grid's captions, and what the user is told
    // of the last import under the grid.
    void ShowImport();

    // The open command after its dialog: the file's text into the memo, on
    // the data entry panel. Also for a file dropped onto the window.
    void OpenSampleFile(const QString& FileName);

    // The data entry panel on top: the screens over it closed, so that what
    // is typed or loaded is seen.
    void ShowPanel();
    // Whether the memo holds text that exists nowhere else (typed, pasted,
    // or changed since it was loaded); then closing asks first, and the
    // answer is whether to close.
    bool MemoHasOwnText() const;
    // What Esc does: closes the help, the picture, the comparison or the
    // worked example in view as a click on it does; false when none is.
    bool CloseScreenInView();
    bool MayClose();

    // Runs Handler(Sender, Arguments...) as one command of the user: an
    // error stops it and shows the error box (TApplication::Run).
    template <class... TArgs>
    void Run(void (TFormMain::*Handler)(QObject*, TArgs...), QObject* Sender, std::type_identity_t<TArgs>... Arguments);
    // A slot that runs Handler so, with Sender and the signal's arguments.
    template <class... TArgs>
    auto Command(void (TFormMain::*Handler)(QObject*, TArgs...), QObject* Sender);

    // The menus from the menus' table, each item connected to its command.
    void BuildMenus();
    // The texts that the form does not hold, in the program's language: the
    // menus and the labels from their tables, the checked language; and the
    // screens, the notice and the picture in it.
    void Retranslate();

    // The comparison screen and the worked example follow the columns and
    // the method while shown: the import button, the method items and new
    // data end with UpdateScreens.
    void FillComparison();
    // Memo's help text in the program's language, unless it holds its text
    // already.
    void FillHelp(THelpMemo* Memo);
    // The reference tables picture in view.
    void ShowReferenceTables();
    void FillWorkedExample();
    void UpdateScreens();
    // The document's worked example, as its screen shows it and the print
    // command prints it above the figure.
    QStringList TejunText() const;

    TDocument Document;
    QTimer* TimerCreate;
    TMyImage* Plot = nullptr;
    TTableChooser* Chooser;
    TImageControl* PlotControl = nullptr; // shows Plot's bitmap, takes its mouse presses
    std::unique_ptr<TScreens> Screens;    // of the form's two levels
    bool Constructed = false;             // a language change before is the form's own
    std::map<std::string, QAction*, std::less<>> Actions;
    std::map<std::string, QMenu*, std::less<>> Menus;
    TGridCells GridCells;
    TQtFileDialogs QtDialogs;
    TQtPrintDialog QtPrintDialog;
    QString OpenFileName; // offered again by the next open dialog
    QString KeptText;     // the memo's text as the built-in data set or a file gave it
    QString SaveFolder;   // where the next save dialog opens
};
