#include "app/MainForm.h"

#include "app/MethodComparison.h"
#include "app/PrintPage.h"
#include "core/errors/Errors.h"
#include "core/samples/SampleText.h"
#include "core/stats/Methods.h"
#include "document/Menus.h"
#include "figure/render/Figure.h"
#include "reports/ImportNoticeText.h"
#include "reports/WorkedExampleText.h"
#include "widgets/framework/Application.h"
#include "widgets/framework/BitmapImage.h"
#include "widgets/framework/Fonts.h"

#include <QActionGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QScreen>
#include <QStringDecoder>

using namespace Core;

void TGridCells::SetCell(int Col, int Row, const std::string& Text)
{
    if (Text.empty())
        delete Grid->takeItem(Row, Col);
    else
        Grid->setItem(Row, Col, new QTableWidgetItem(QString::fromStdString(Text)));
}

namespace
{

// The product's font by the IPA family that stands for it: asked for by its
// own name, Qt first looks for a font of that name among the system's, and
// each such search was a tenth of the time to the first figure.
QFont Font(const char* Family, int Pixels, bool Bold = false)
{
    QFont font(QFont::substitute(QString::fromUtf8(Family)));
    font.setPixelSize(Pixels);
    font.setBold(Bold);
    return font;
}

// A sample file's text as the memo shows it, of a workbook the sheet Sheet
// chooses.
QString SampleFileText(const QString& FileName, const TSheetChoice& Sheet = {})
{
    const std::string text = MemoText(ReadRegularSampleFile(QFile::encodeName(FileName).toStdString(), Sheet));
    // A U+FEFF that starts the text is data here, as in quartaplot-cli (the
    // file's own byte-order mark is gone); Qt would drop it by default.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(text.data(), qsizetype(text.size())));
}

// The memo's text as the lines the import reads.
std::vector<std::string> MemoLines(const TMemo* Memo) { return SplitLines(Memo->toPlainText().toStdString()); }

// The save dialog's filters: the product's first, text, which saves a
// bitmap, then one for each image type, then every file.
QString SaveFilter()
{
    QString filter = TFormMain::tr("テキスト (*.txt)|*.txt|");
    for (const TImageType& type : ImageTypes())
        filter += QStringLiteral("%1 (*.%2)|*.%2|")
                      .arg(QString::fromUtf8(type.Label[LanguageIndex(TApplication::Language())]),
                           QString::fromUtf8(type.Extension));
    return filter + TFormMain::tr("すべて (*.*)|*.*");
}

// Resource in the program's language: "name.en.ext" for English.
QString Localized(const QString& Resource)
{
    if (TApplication::Language() == TLanguage::Japanese)
        return Resource;
    const qsizetype dot = Resource.lastIndexOf(QLatin1Char('.'));
    return Resource.left(dot) + QStringLiteral(".en") + Resource.mid(dot);
}

// The figure's area is as tall as the client area below the menu.
constexpr int ClientWidth = 992, ClientHeight = FigureHeight;

} // namespace

template <class... TArgs>
void TFormMain::Run(void (TFormMain::*Handler)(QObject*, TArgs...), QObject* Sender,
                    std::type_identity_t<TArgs>... Arguments)
{
    TApplication::Run([&] { (this->*Handler)(Sender, Arguments...); });
}

template <class... TArgs>
auto TFormMain::Command(void (TFormMain::*Handler)(QObject*, TArgs...), QObject* Sender)
{
    return [this, Handler, Sender](TArgs... Arguments) { Run(Handler, Sender, Arguments...); };
}

TFormMain::TFormMain()
{
    Q_INIT_RESOURCE(quartaplot); // the resources live in this static library
    // The translations, now that the resources are there.
    TApplication::SetLanguage(TApplication::Language());
    setupUi(this);
    Screens = std::make_unique<TScreens>(Area, LowerLevel);
    BuildMenus();
    GridCells.Grid = StringGridHyouhon;
    // A spreadsheet's cells pasted keep their columns, empty ones too.
    MemoHyouhon->TableText = [](const QString& Text) {
        return QString::fromStdString(MemoText(TabCellsWithCommas(SplitLines(Text.toStdString()))));
    };
    LabelHoukoku->hide();

    // What the form cannot say: fonts by pixel height, the start state of
    // the screens, the picture, the built-in data set, the client size.
    setFont(Font(PGothicFontName, 12));
    PanelNyuuryoku->setFont(Font(GothicFontName, 16, true));
    MemoHyouhon->setFont(Font(PGothicFontName, 18));
    SpinEditLoadCol->setFont(Font(PGothicFontName, 19, true));
    PanelHyouhon->setFont(Font(PGothicFontName, 16, true));
    PanelHyouhonTitle->setFont(Font(GothicFontName, 16, true));
    StringGridHyouhon->setFont(Font(GothicFontName, 13));
    // Drawn without smoothing, the help's Mincho keeps "1" apart from "l"
    // at this size; smoothed, the formulas' digits read as letters.
    QFont helpFont = Font(MinchoFontName, 16);
    helpFont.setStyleStrategy(QFont::NoAntialias);
    MemoHoushiki->setFont(helpFont);
    MemoHyouji->setFont(helpFont);
    // The comparison's numbers line up in the Gothic font, whose half-width
    // characters are half as wide as the full-width ones; at 14 pixels the
    // five values and their differences fit the area's width.
    MemoHikaku->setFont(Font(GothicFontName, 14));
    MemoTejun->setFont(Font(GothicFontName, 14));
    // The data entry panel covers the figure and the picture beneath it
    // everywhere, its caption strip and bottom bar included.
    for (QWidget* part : {static_cast<QWidget*>(PanelNyuuryoku), static_cast<QWidget*>(LabelHyouhon),
                          static_cast<QWidget*>(PanelLoadCol)})
    {
        part->setBackgroundRole(QPalette::Button);
        part->setAutoFillBackground(true);
    }

    // Every window of the program, error boxes included, shows the icon.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/org.quartaplot.Quartaplot.png")));
    ImageHoushiki->SetStretch(true);

    QFile samples(QStringLiteral(":/builtin-samples.txt"));
    if (!samples.open(QIODevice::ReadOnly))
        qFatal("The built-in data set is missing from the resources");
    MemoHyouhon->setPlainText(QString::fromUtf8(samples.readAll()));
    KeptText = MemoHyouhon->toPlainText();

    // A table's fields are offered once the typing pauses.
    Chooser = new TTableChooser(PanelNyuuryoku);
    Chooser->setFont(Font(PGothicFontName, 14));
    PanelNyuuryokuLayout->insertWidget(2, Chooser);
    auto* chooserTimer = new QTimer(this);
    chooserTimer->setObjectName(QStringLiteral("ChooserTimer"));
    chooserTimer->setSingleShot(true);
    chooserTimer->setInterval(200);
    connect(MemoHyouhon, &TMemo::textChanged, chooserTimer, qOverload<>(&QTimer::start));
    connect(chooserTimer, &QTimer::timeout, this, [this] { Chooser->ShowTable(MemoLines(MemoHyouhon)); });
    connect(Chooser, &TTableChooser::Changed, this, [this] {
        SpinEditLoadCol->setEnabled(!Chooser->HasTable());
        ButtonTorikomu->setEnabled(!Chooser->HasTable() || FaultOf(Chooser->Table().Choice) == TChoiceFault::None);
    });

    connect(ButtonTorikomu, &QPushButton::clicked, this, Command(&TFormMain::ButtonTorikomuClick, ButtonTorikomu));
    connect(ImageHoushiki, &TImageControl::Click, this, Command(&TFormMain::ImageHoushikiClick, ImageHoushiki));
    MemoHyouji->viewport()->installEventFilter(this);
    MemoHoushiki->viewport()->installEventFilter(this);
    MemoHikaku->viewport()->installEventFilter(this);
    MemoTejun->viewport()->installEventFilter(this);
    // Menu shortcuts are looked up before the focused field sees the key,
    // whichever field of the window has the focus.
    qApp->installEventFilter(this);
    setAcceptDrops(true);

    Retranslate();
    Constructed = true;

    // The figure's geometry depends on the area's size when the surface is
    // made: the client area below the menu (its titles set) is 992 x 615
    // whatever frame the window manager adds.
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    move(screen()->availableGeometry().center() - rect().center());

    TimerCreate = new QTimer(this);
    TimerCreate->setObjectName(QStringLiteral("TimerCreate"));
    TimerCreate->setInterval(1);
    connect(TimerCreate, &QTimer::timeout, this, Command(&TFormMain::TimerCreateTimer, TimerCreate));
    TimerCreate->start();
}

TFormMain::~TFormMain() { delete Plot; }

QAction* TFormMain::Action(std::string_view Name) const { return Actions.find(Name)->second; }

QMenu* TFormMain::Menu(std::string_view Name) const { return Menus.find(Name)->second; }

void TFormMain::BuildMenus()
{
    // Every command runs through the error box. The items of one kind share
    // a handler, which reads the method or the column from the item's tag.
    using THandler = void (TFormMain::*)(QObject*);
    const std::map<std::string_view, THandler> handlers = {
        {"MenuNew", &TFormMain::MenuNewClick},
        {"MenuOpen", &TFormMain::MenuOpenClick},
        {"MenuBmp", &TFormMain::MenuBmpClick},
        {"MenuCopy", &TFormMain::MenuCopyClick},
        {"MenuPrint", &TFormMain::MenuPrintClick},
        {"MenuExit", &TFormMain::MenuExitClick},
        {"MenuNyuuryoku", &TFormMain::MenuNyuuryokuClick},
        {"MenuDirection", &TFormMain::MenuDirectionClick},
        {"MenuHige", &TFormMain::MenuHigeClick},
        {"MenuMidashi", &TFormMain::MenuMidashiClick},
        {"MethodGroup", &TFormMain::MenuH6Click},
        {"LanguageGroup", &TFormMain::MenuLanguageClick},
        {"MenuHikaku", &TFormMain::MenuHikakuClick},
        {"MenuTejun", &TFormMain::MenuTejunClick},
        {"MenuHelpHyouji", &TFormMain::MenuHelpHyoujiClick},
        {"MenuHelpHoushiki", &TFormMain::MenuHelpHoushikiClick},
    };
    std::map<std::string, QActionGroup*, std::less<>> groups;
    for (const TMenuItem& item : MenuItems(TApplication::Language()))
    {
        if (!item.InWindow)
            continue;
        QMenu* parent = item.Parent.empty() ? nullptr : Menus.at(item.Parent);
        if (item.Kind == TMenuKind::Separator)
        {
            parent->addSeparator();
            continue;
        }
        if (item.Kind == TMenuKind::Menu)
        {
            auto* menu = new QMenu(this);
            menu->setObjectName(QString::fromStdString(item.Name));
            parent ? parent->addMenu(menu) : menuBar()->addMenu(menu);
            Menus.emplace(item.Name, menu);
            continue;
        }
        auto* action = new QAction(this);
        action->setObjectName(QString::fromStdString(item.Name));
        action->setProperty("tag", item.Tag);
        action->setShortcut(QKeySequence(QString::fromStdString(item.Shortcut)));
        action->setCheckable(item.Kind != TMenuKind::Command);
        parent->addAction(action);
        Actions.emplace(item.Name, action);
        if (item.Kind == TMenuKind::Radio)
        {
            QActionGroup*& group = groups[item.Group];
            if (!group)
            {
                group = new QActionGroup(this);
                connect(group, &QActionGroup::triggered, this,
                        [this, handler = handlers.at(item.Group)](QAction* Item) { Run(handler, Item); });
            }
            group->addAction(action);
        }
        else
        {
            const THandler handler = handlers.at(item.Tag ? item.Parent : item.Name);
            connect(action, &QAction::triggered, this, [this, handler, action] { Run(handler, action); });
        }
    }
    Action("MenuH" + std::to_string(StartMethod))->setChecked(true);
    // The desktop's quit key too; Ctrl+X stays the product's.
    Action("MenuExit")->setShortcuts({Action("MenuExit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q)});
    // Only the columns that have a box can be worked through.
    connect(Menu("MenuTejun"), &QMenu::aboutToShow, this, [this] {
        for (QAction* column : Menu("MenuTejun")->actions())
            column->setEnabled(Document.HasBox(column->property("tag").toInt()));
    });
}

bool TFormMain::eventFilter(QObject* Watched, QEvent* Event)
{
    // The menu's shortcuts come before a field's own keys (Ctrl+X cuts
    // there otherwise).
    if (Event->type() == QEvent::ShortcutOverride && Watched->isWidgetType() &&
        static_cast<QWidget*>(Watched)->window() == this)
    {
        const auto* key = static_cast<QKeyEvent*>(Event);
        const QKeySequence pressed(key->keyCombination());
        for (const auto& [name, action] : Actions)
            if (action->shortcuts().contains(pressed))
            {
                Event->ignore();
                return true;
            }
    }
    // Esc closes the screen in view as a click on it does, wherever the
    // focus is in the window.
    if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape &&
        Watched->isWidgetType() && static_cast<QWidget*>(Watched)->window() == this && CloseScreenInView())
        return true;
    // A click on a help memo or the comparison.
    if (Event->type() == QEvent::MouseButtonRelease)
    {
        const auto* mouse = static_cast<QMouseEvent*>(Event);
        const bool left = mouse->button() == Qt::LeftButton;
        if (Watched == MemoHikaku->viewport())
        {
            const QPoint at = mouse->position().toPoint();
            Run(&TFormMain::MemoHikakuMouseUp, MemoHikaku, mouse->button(), mouse->modifiers(), at.x(), at.y());
        }
        else if (left && Watched == MemoHyouji->viewport())
            Run(&TFormMain::MemoHyoujiClick, MemoHyouji);
        else if (left && Watched == MemoHoushiki->viewport())
            Run(&TFormMain::MemoHoushikiClick, MemoHoushiki);
        else if (left && Watched == MemoTejun->viewport())
            Run(&TFormMain::MemoTejunClick, MemoTejun);
    }
    return QMainWindow::eventFilter(Watched, Event);
}

// A file dropped onto the window is opened as by the open command.
void TFormMain::dragEnterEvent(QDragEnterEvent* Event)
{
    if (!DroppedFile(Event->mimeData()).isEmpty())
        Event->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent* Event)
{
    const QString name = DroppedFile(Event->mimeData());
    if (name.isEmpty())
        return;
    Event->acceptProposedAction();
    TApplication::Run([&] { OpenSampleFile(name); });
}

void TFormMain::changeEvent(QEvent* Event)
{
    if (Event->type() == QEvent::LanguageChange && Constructed)
    {
        retranslateUi(this);
        Retranslate();
    }
    QMainWindow::changeEvent(Event);
}

void TFormMain::Retranslate()
{
    const TLanguage language = TApplication::Language();
    Action(language == TLanguage::English ? "MenuEnglish" : "MenuJapanese")->setChecked(true);
    for (const TMenuItem& item : MenuItems(language))
        if (!item.InWindow)
            continue;
        else if (item.Kind == TMenuKind::Menu)
            Menu(item.Name)->setTitle(QString::fromStdString(item.Text));
        else if (item.Kind != TMenuKind::Separator)
        {
            Action(item.Name)->setText(QString::fromStdString(item.Text));
            Action(item.Name)->setStatusTip(QString::fromStdString(item.Tip));
        }
    const auto label = [language](TLabel Label) { return QString::fromUtf8(LabelText(Label, language)); };
    PanelHyouhonTitle->setText(label(TLabel::Samples));
    LabelHyouhon->setText(label(TLabel::DataEntry));
    MemoHyouhon->setStatusTip(label(TLabel::DoubleClick));
    PanelLoadCol->setText(label(TLabel::AfterColumn));
    // What a screen reader calls the controls that have no text of their own.
    MemoHyouhon->setAccessibleName(label(TLabel::DataEntry));
    StringGridHyouhon->setAccessibleName(label(TLabel::Samples));
    ImageHoushiki->setAccessibleName(label(TLabel::Tables));
    SpinEditLoadCol->setAccessibleName(label(TLabel::AfterColumn).trimmed());
    if (PlotControl)
        DescribeFigure();
    ButtonTorikomu->setText(label(TLabel::Import));
    CheckBoxKessoku->setText(label(TLabel::SkipMissing));
    Chooser->Retranslate();
    // The help texts are read anew when next shown, unless the user
    // changed them; the picture too.
    for (THelpMemo* help : {MemoHyouji, MemoHoushiki})
        if (!help->document()->isModified())
        {
            help->clear();
            help->document()->setModified(false);
            if (Screens->IsOpen(help))
                FillHelp(help);
        }
    ImageHoushiki->SetPicture(QImage());
    if (Screens->IsOpen(ImageHoushiki))
        ShowReferenceTables();
    LabelHoukoku->setText(
        QString::fromStdString(ImportNoticeText(Document.LastImport(), Document.Columns(), TApplication::Language())));
    if (Plot)
        UpdateScreens();
}

void TFormMain::MenuLanguageClick(QObject* Sender)
{
    TApplication::SetLanguage(Sender == Action("MenuEnglish") ? TLanguage::English : TLanguage::Japanese);
}

void TFormMain::closeEvent(QCloseEvent* Event)
{
    if (!MayClose())
    {
        Event->ignore();
        return;
    }
    Run(&TFormMain::FormClose, this);
    Event->accept();
}

bool TFormMain::MemoHasOwnText() const
{
    const QString text = MemoHyouhon->toPlainText();
    return text != KeptText && !text.trimmed().isEmpty();
}

bool TFormMain::MayClose()
{
    if (!MemoHasOwnText())
        return true;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quartaplot"),
                    tr("入力エリアのデータはどこにも保存されていません。\n"
                       "終了すると失われます。終了しますか？"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

void TFormMain::ShowPanel()
{
    for (QWidget* screen : {static_cast<QWidget*>(MemoHikaku), static_cast<QWidget*>(MemoTejun),
                            static_cast<QWidget*>(MemoHyouji), static_cast<QWidget*>(MemoHoushiki)})
        Screens->Close(screen);
    Screens->Open(PanelNyuuryoku);
}

bool TFormMain::CloseScreenInView()
{
    QWidget* shown = Screens->InView();
    if (shown == MemoHyouji)
        Run(&TFormMain::MemoHyoujiClick, MemoHyouji);
    else if (shown == MemoHoushiki)
        Run(&TFormMain::MemoHoushikiClick, MemoHoushiki);
    else if (shown == ImageHoushiki)
        Run(&TFormMain::ImageHoushikiClick, ImageHoushiki);
    else if (shown == MemoHikaku)
        Screens->Close(MemoHikaku); // as a click off the methods' rows
    else if (shown == MemoTejun)
        Run(&TFormMain::MemoTejunClick, MemoTejun);
    else
        return false; // the figure, or the data entry panel
    return true;
}

void TFormMain::LoadColumns(int StartCol)
{
    const std::vector<std::string> lines = MemoLines(MemoHyouhon);
    Chooser->ShowTable(lines); // the memo as it is now, whatever the timer
    try
    {
        Document.ImportEntry(lines, Chooser->Table(), StartCol, CheckBoxKessoku->isChecked(), GridCells);
    }
    catch (...)
    {
        ShowImport();
        throw;
    }
    ShowImport();
    DrawAll();
}

void TFormMain::ShowImport()
{
    const TColumnNames& names = Document.Names();
    QStringList captions;
    for (int col = 1; col <= ColumnCount; ++col)
        captions << QString::fromStdString(names[col].value_or(std::string()));
    StringGridHyouhon->setHorizontalHeaderLabels(captions);
    StringGridHyouhon->horizontalHeader()->setVisible(
        std::any_of(names.begin(), names.end(), [](const auto& Name) { return Name.has_value(); }));
    const QString notice =
        QString::fromStdString(ImportNoticeText(Document.LastImport(), Document.Columns(), TApplication::Language()));
    LabelHoukoku->setText(notice);
    LabelHoukoku->setVisible(!notice.isEmpty());
}

void TFormMain::DrawAll()
{
    Document.Draw(*Plot);
    DescribeFigure();
}

void TFormMain::DescribeFigure()
{
    const TFigureText text = Document.FigureText(TApplication::Language());
    QStringList rows;
    for (const std::vector<std::string>& row : text.Rows)
    {
        QStringList fields{QString::fromStdString(row[0])};
        for (std::size_t field = 1; field < row.size(); ++field)
            fields << QString::fromStdString(text.Headings[field] + " " + row[field]);
        rows << fields.join(QStringLiteral(", "));
    }
    PlotControl->setAccessibleName(QString::fromStdString(text.Caption));
    PlotControl->setAccessibleDescription(rows.join(QLatin1Char('\n')));
}

void TFormMain::TimerCreateTimer(QObject*)
{
    if (!Plot)
    {
        // The surface has the area's size now; its control fills the area,
        // above the reference picture, and shows what is drawn.
        PlotControl = new TImageControl(LowerLevel);
        PlotControl->setObjectName(QStringLiteral("PlotControl"));
        PlotControl->AlignClient();
        Plot = new TMyImage(PlotControl->width(), PlotControl->height());
        PlotControl->ShowBitmap(&Plot->Bitmap());
        Plot->OnChange = [this] { PlotControl->update(); };
        connect(PlotControl, &TImageControl::MouseDown, this, Command(&TFormMain::PlotMouseDown, PlotControl));
    }
    Screens->SetFigure(PlotControl);
    Plot->Clear();
    TimerCreate->stop();
    if (!StartFile.isEmpty())
    {
        // Opened with a file: its text takes the built-in data set's place.
        MemoHyouhon->clear();
        // The open dialog offers its folder, wherever the program runs next.
        OpenFileName = QFileInfo(StartFile).absoluteFilePath();
        MemoHyouhon->setPlainText(SampleFileText(StartFile));
        KeptText = MemoHyouhon->toPlainText();
    }
    LoadColumns(1);
}

void TFormMain::FormClose(QObject*)
{
    delete PlotControl;
    PlotControl = nullptr;
    delete Plot;
    Plot = nullptr;
}

void TFormMain::MenuNewClick(QObject*)
{
    MemoHyouhon->clear();
    Plot->Clear();
    Document.Clear(GridCells);
    ShowImport();
    ShowPanel();
    MemoHyouhon->setFocus();
    UpdateScreens();
}

void TFormMain::MenuNyuuryokuClick(QObject*)
{
    ShowPanel();
    MemoHyouhon->setFocus();
}

void TFormMain::MenuOpenClick(QObject*)
{
    ShowPanel();
    const std::optional<QString> name = Dialogs->Execute(
        this, {.Save = false,
               .Title = tr("標本を読み込む"),
               .Filter = tr("表(*.txt;*.csv;*.tsv;*.xlsx;*.ods)|*.txt;*.csv;*.tsv;*.xlsx;*.ods|すべて(*.*)|*.*"),
               .FilterIndex = 1,
               .DefaultExt = QStringLiteral("txt"),
               .FileName = OpenFileName, // its folder too
               .Folder = {}});
    if (name)
        OpenSampleFile(*name);
}

void TFormMain::OpenSampleFile(const QString& FileName)
{
    ShowPanel();
    OpenFileName = FileName;
    // A workbook of several sheets asks which; cancelled, the memo stays.
    struct TCancelled
    {
    };
    QString text;
    try
    {
        text = SampleFileText(FileName, [this](const std::vector<std::string>& Sheets) {
            if (Sheets.size() == 1)
                return 0;
            QStringList names;
            for (const std::string& sheet : Sheets)
                names << QString::fromStdString(sheet);
            const std::optional<int> chosen = Dialogs->ChooseSheet(this, names);
            if (!chosen)
                throw TCancelled();
            return *chosen;
        });
    }
    catch (const TCancelled&)
    {
        return;
    }
    MemoHyouhon->setPlainText(text);
    KeptText = MemoHyouhon->toPlainText();
    MemoHyouhon->setFocus();
}

void TFormMain::ButtonTorikomuClick(QObject*)
{
    LoadColumns(SpinEditLoadCol->value());
    Screens->Close(PanelNyuuryoku);
    UpdateScreens();
}

void TFormMain::MenuBmpClick(QObject*)
{
    const std::optional<QString> name = Dialogs->Execute(this, {.Save = true,
                                                                .Title = tr("図を保存する"),
                                                                .Filter = SaveFilter(),
                                                                .FilterIndex = 2,
                                                                .DefaultExt = QStringLiteral("bmp"),
                                                                .FileName = PanelHyouhon->text(),
                                                                .Folder = SaveFolder});
    if (!name)
        return;
    SaveFolder = QFileInfo(*name).absolutePath();
    // A bitmap, unless the name ends in the extension of another image type
    // (the filter chosen gives a name typed without one its extension).
    const std::string fileName = QFile::encodeName(*name).toStdString();
    SaveFigure(*Plot, fileName, ImageFormatOf(fileName).value_or(TImageFormat::Bmp));
}

// The same pixels as the save command writes, for pasting into another
// program.
void TFormMain::MenuCopyClick(QObject*)
{
    const TBitmap figure = FigureBitmap(*Plot);
    QGuiApplication::clipboard()->setImage(ImageOf(figure).copy()); // the bitmap goes with this scope
}

// The figure the save command saves, on one page with the text of the
// screen shown, if any, above it.
void TFormMain::MenuPrintClick(QObject*)
{
    QPrinter printer(QPrinter::HighResolution);
    // Qt's choice follows the locale, Letter in some.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(QStringLiteral("Quartaplot"));
    printer.setCreator(QStringLiteral("Quartaplot"));
    if (!PrintDialog->Execute(this, printer))
        return;
    // A worked example is printed with the figure of its own method, which
    // need not be the window's, and says which box it explains.
    TMyImage* figure = Plot;
    std::unique_ptr<TMyImage> handoutFigure;
    const bool handout = Screens->IsOpen(MemoTejun);
    if (handout)
    {
        handoutFigure = std::make_unique<TMyImage>(Plot->Bitmap().Width, Plot->Bitmap().Height);
        Document.DrawHandoutFigure(*handoutFigure);
        figure = handoutFigure.get();
    }
    const TRect region = FigurePixels(*figure);
    if (region == TRect{})
        throw TPrintError(TPrintFailure::NothingToPrint);
    PrintPage(printer, figure->Canvas(), region, handout ? TejunText() : QStringList());
}

QStringList TFormMain::TejunText() const
{
    QStringList lines;
    for (const std::string& line : WorkedExampleLines(
             Document.WorkedExample(), Document.Names()[std::size_t(Document.WorkedCol())], TApplication::Language()))
        lines << QString::fromStdString(line);
    return lines;
}

void TFormMain::MenuExitClick(QObject*) { close(); }

void TFormMain::MenuDirectionClick(QObject*)
{
    Document.Turn();
    DrawAll();
}

void TFormMain::MenuHigeClick(QObject*)
{
    Document.ToggleWhiskers();
    DrawAll();
}

void TFormMain::MenuMidashiClick(QObject*)
{
    Document.SetCaptions(Action("MenuMidashi")->isChecked());
    DrawAll();
}

void TFormMain::MenuH6Click(QObject* Sender)
{
    auto* item = static_cast<QAction*>(Sender);
    item->setChecked(true);
    Document.SetMethod(static_cast<std::uint8_t>(item->property("tag").toInt()));
    DrawAll();
    UpdateScreens();
}

void TFormMain::PlotMouseDown(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, int, int)
{
    if (Button == Qt::RightButton)
        Document.ToggleWhiskers();
    else
        Document.Turn();
    DrawAll();
}

void TFormMain::MenuHelpHyoujiClick(QObject*)
{
    FillHelp(MemoHyouji);
    Screens->Open(MemoHyouji);
}

void TFormMain::MemoHyoujiClick(QObject*) { Screens->Close(MemoHyouji); }

// Read and laid out when first shown (laid out at start, the two texts
// took a fifth of the time to the first figure); afterwards the text stays
// as the user may have changed it.
void TFormMain::FillHelp(THelpMemo* Memo)
{
    if (Memo->document()->isModified() || !Memo->document()->isEmpty())
        return;
    const QString resource = Localized(Memo == MemoHyouji ? u":/usage-help.txt"_qs : u":/method-help.txt"_qs);
    QFile text(resource);
    if (!text.open(QIODevice::ReadOnly))
        qFatal("The help text %s is missing from the resources", qPrintable(resource));
    Memo->setPlainText(QString::fromUtf8(text.readAll()));
    Memo->FitLinesToFont();
}

void TFormMain::MenuHelpHoushikiClick(QObject*)
{
    FillHelp(MemoHoushiki);
    Screens->Open(MemoHoushiki);
}

void TFormMain::MemoHoushikiClick(QObject*)
{
    Screens->Close(MemoHoushiki);
    ShowReferenceTables();
}

// Decoded when first shown.
void TFormMain::ShowReferenceTables()
{
    if (!ImageHoushiki->HasPicture())
    {
        const QImage referenceTables(Localized(u":/reference-tables.png"_qs));
        if (referenceTables.isNull())
            qFatal("The reference tables picture is missing from the resources");
        ImageHoushiki->SetPicture(referenceTables);
    }
    Screens->Open(ImageHoushiki);
}

void TFormMain::ImageHoushikiClick(QObject*) { Screens->Close(ImageHoushiki); }

void TFormMain::MenuHikakuClick(QObject*)
{
    FillComparison();
    Screens->Open(MemoHikaku);
}

void TFormMain::MemoHikakuMouseUp(QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
    if (Button != Qt::LeftButton)
        return;
    const std::optional<TMethodRow> row = MethodRowAt(*MemoHikaku, QPoint(X, Y));
    if (!row)
    {
        Screens->Close(MemoHikaku);
        return;
    }
    Document.ChooseWorkedExample(row->Col, std::uint8_t(row->Method));
    FillWorkedExample();
    Screens->Open(MemoTejun);
}

void TFormMain::MenuTejunClick(QObject* Sender)
{
    Document.ChooseWorkedExample(static_cast<QAction*>(Sender)->property("tag").toInt(), Document.Method());
    FillWorkedExample();
    Screens->Open(MemoTejun);
}

void TFormMain::MemoTejunClick(QObject*) { Screens->Close(MemoTejun); }

// Computed before the memo is touched; should that fail (the error box),
// the screen closes rather than show older numbers.
void TFormMain::FillComparison()
{
    std::vector<TComparisonLine> lines;
    try
    {
        lines = Document.Comparison(TApplication::Language());
    }
    catch (...)
    {
        Screens->Close(MemoHikaku);
        throw;
    }
    ShowMethodComparison(*MemoHikaku, lines);
}

void TFormMain::FillWorkedExample()
{
    QStringList lines;
    try
    {
        lines = TejunText();
    }
    catch (...)
    {
        Screens->Close(MemoTejun);
        throw;
    }
    // A margin of one line above, as on the help screens.
    MemoTejun->setPlainText(QStringLiteral("\n") + lines.join(QLatin1Char('\n')) + QStringLiteral("\n\n") +
                            QString::fromUtf8(LabelText(TLabel::Close, TApplication::Language())));
    MemoTejun->FitLinesToFont();
}

// Last in its command, so that a failure here stops none of the command's
// own work. A worked example whose column lost its box closes.
void TFormMain::UpdateScreens()
{
    if (Screens->IsOpen(MemoHikaku))
        FillComparison();
    if (!Screens->IsOpen(MemoTejun))
        return;
    if (Document.HasBox(Document.WorkedCol()))
        FillWorkedExample();
    else
        Screens->Close(MemoTejun);
}
