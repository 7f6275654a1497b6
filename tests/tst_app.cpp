// The main window driven as a user drives it: menu commands, shortcuts,
// mouse presses on the figure, the import button and the dialogs.

#include "Pixels.h"
#include "Programs.h"
#include "SampleFiles.h"
#include "SmallDisk.h"
#include "app/MainForm.h"
#include "app/PrintPage.h"
#include "core/numbers/NumberText.h"
#include "core/samples/SampleText.h"
#include "core/stats/Summary.h"
#include "core/stats/WorkedExample.h"
#include "document/Menus.h"
#include "figure/render/Figure.h"
#include "reports/ErrorText.h"
#include "widgets/framework/Application.h"
#include "widgets/framework/Fonts.h"

#include <QAccessible>
#include <QActionGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextBlock>
#include <QXmlStreamReader>
#include <QtTest>
#include <qpa/qplatformwindow.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <clocale>
#include <thread>

#include <functional>
#include <memory>
#include <random>

using namespace Core;

namespace
{

// A number that quartaplot-cli's JSON gives, as the figure writes it.
QString FigureNumberOf(double Value)
{
    return QString::fromStdString(FigureNumber(DecimalOfNumeral(DoubleText(Value))));
}

// Answers the window's file dialogs with a prepared name, or cancels.
class TAnsweredDialogs : public TFileDialogs
{
public:
    std::optional<QString> Answer;
    QList<TFileDialogSettings> Asked;
    bool ShowWindow = false; // a real dialog window opens and closes first
    std::optional<QString> Execute(QWidget* Parent, const TFileDialogSettings& Settings) override
    {
        Asked << Settings;
        if (ShowWindow)
        {
            QDialog dialog(Parent);
            QTimer::singleShot(50, &dialog, &QDialog::accept);
            dialog.exec();
        }
        return Answer;
    }
    std::optional<int> SheetAnswer;
    QStringList SheetsOffered;
    std::optional<int> ChooseSheet(QWidget*, const QStringList& Sheets) override
    {
        SheetsOffered = Sheets;
        return SheetAnswer;
    }
};

// Answers the print dialog: printing to a PDF file, or cancelled (with a
// file chosen before, or not).
class TAnsweredPrintDialog : public TPrintDialog
{
public:
    std::optional<QString> Answer;
    bool Cancel = false;
    QList<QPageSize> Offered; // the paper of each dialog
    bool Execute(QWidget*, QPrinter& Printer) override
    {
        Offered << Printer.pageLayout().pageSize();
        if (Answer)
        {
            Printer.setOutputFormat(QPrinter::PdfFormat);
            Printer.setOutputFileName(*Answer);
        }
        return Answer && !Cancel;
    }
};

// The words of a PDF's text with their boxes, in points from the page's
// top-left corner, in reading order.
struct TPdfWord
{
    QString Text;
    QRectF Box;
};
QList<TPdfWord> PdfWords(const QString& Pdf)
{
    QList<TPdfWord> words;
    QXmlStreamReader xml(Output("pdftotext", {"-bbox", Pdf, "-"}));
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("word"))
        {
            const QXmlStreamAttributes a = xml.attributes();
            const QPointF topLeft(a.value("xMin").toDouble(), a.value("yMin").toDouble());
            const QPointF bottomRight(a.value("xMax").toDouble(), a.value("yMax").toDouble());
            words.append({xml.readElementText(), QRectF(topLeft, bottomRight)});
        }
    return words;
}

// The printable area of an A4 page in points, as Qt lays out a PDF printer.
QRectF PrintableA4()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    return printer.pageLayout().paintRect(QPageLayout::Point);
}

// The box of Image's dark pixels from row Top down.
QRect InkBox(const QImage& Image, int Top)
{
    QRect box;
    for (int y = std::max(Top, 0); y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (qGray(Image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

struct TErrorBox
{
    QString Title, Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    int Buttons = 0;
    Qt::TextFormat Format = Qt::AutoText;
    QWidget* Owner = nullptr;
    bool HasIcon = false;
};

// Runs Action and closes the error box it shows, if any.
TErrorBox ErrorBoxOf(const std::function<void()>& Action)
{
    TErrorBox seen;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        {
            seen = {box->windowTitle(),         box->text(),       box->icon(),
                    int(box->buttons().size()), box->textFormat(), box->parentWidget(),
                    !box->windowIcon().isNull()};
            box->accept();
        }
    });
    timer.start(10);
    Action();
    return seen;
}

// Runs Action and answers the question it asks, if any, with Answer;
// returns the question, or "" when none was asked.
QString QuestionOf(const std::function<void()>& Action, QMessageBox::StandardButton Answer)
{
    QString asked;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        {
            asked = box->text();
            if (box->defaultButton() != box->button(QMessageBox::No))
                asked = "the default is not to close";
            box->button(Answer)->click();
        }
    });
    timer.start(10);
    Action();
    return asked;
}

const QString QuitQuestion = QStringLiteral(
    "入力エリアのデータはどこにも保存されていません。\n"
    "終了すると失われます。終了しますか？");

// A copy: the figure as it is now.
// A point of the comparison screen on its first, empty line.
constexpr QPoint OffTheRows(4, 4);

QImage Figure(const TFormMain& Window) { return ImageOf(Window.Surface()->Bitmap()).copy(); }

// The title the platform gives a window (Qt may add to it).
struct TPlatformTitle : QPlatformWindow
{
    using QPlatformWindow::formatWindowTitle;
};

} // namespace

class TestApp : public QObject
{
    Q_OBJECT

    std::unique_ptr<TFormMain> Window;
    TAnsweredDialogs Dialogs;
    TAnsweredPrintDialog PrintDialog;

    // A part of the window, by its name.
    template <class T>
    T* Find(const char* Name) const
    {
        T* found = Window->findChild<T*>(QLatin1String(Name));
        if (!found)
            qFatal("The window has no %s", Name);
        return found;
    }
    // What the user sees at the centre of the area.
    QWidget* OnTop() const
    {
        QWidget* area = Find<QStackedWidget>("Area");
        return area->childAt(area->rect().center());
    }
    bool Shows(QWidget* Widget) const
    {
        for (QWidget* w = OnTop(); w; w = w->parentWidget())
            if (w == Widget)
                return true;
        return false;
    }
    // The item of Method in the method menu.
    QAction* MethodItem(int Method) const { return Window->Action("MenuH" + std::to_string(Method)); }
    // Shows the comparison and clicks the row of Method in column Col.
    void ClickComparisonRow(int Col, int Method)
    {
        Window->Action("MenuHikaku")->trigger();
        QTextBlock row = Find<THelpMemo>("MemoHikaku")->document()->begin();
        while (row.isValid() && !row.text().startsWith(QStringLiteral("  %1列目").arg(Col)))
            row = row.next();
        for (int i = 0; i <= Method; ++i) // the captions, then the methods
            row = row.next();
        const QRect at = Find<THelpMemo>("MemoHikaku")->cursorRect(QTextCursor(row));
        QTest::mouseClick(Find<THelpMemo>("MemoHikaku")->viewport(), Qt::LeftButton, {}, at.center() + QPoint(200, 0));
    }
    // New data, then the open command on a file in Dir that holds Bytes;
    // returns the file's name.
    QString OpenFileOf(const QByteArray& Bytes, const QTemporaryDir& Dir)
    {
        QFile file(Dir.filePath("data.csv"));
        if (!file.open(QIODevice::WriteOnly) || file.write(Bytes) != Bytes.size())
            qFatal("Cannot write %s", qPrintable(file.fileName()));
        file.close();
        Window->Action("MenuNew")->trigger();
        Dialogs.Answer = file.fileName();
        Window->Action("MenuOpen")->trigger();
        return file.fileName();
    }

    void Import(const QString& Text, int StartCol = 1)
    {
        Find<TMemo>("MemoHyouhon")->setPlainText(Text);
        Find<TSpinEdit>("SpinEditLoadCol")->setValue(StartCol);
        QTest::mouseClick(Find<QPushButton>("ButtonTorikomu"), Qt::LeftButton);
    }

private slots:
    void init()
    {
        TApplication::SetLanguage(TLanguage::Japanese); // as a test of English may have left it
        Window = std::make_unique<TFormMain>();
        Window->Dialogs = &Dialogs;
        Dialogs = {};
        Window->PrintDialog = &PrintDialog;
        PrintDialog = {};
        Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window.get()));
        QTRY_VERIFY(Window->Surface());
    }
    void cleanup() { Window.reset(); }

    // A screen reader finds the figure in words (its caption as the
    // figure's name, each box's numbers as its description, as the figure
    // writes them, anew at every change) and a name for every control
    // without text of its own.
    void aScreenReadersView()
    {
        TFormMain& w = *Window;
        const auto accessible = [](QWidget* Widget) { return QAccessible::queryAccessibleInterface(Widget); };
        QAccessibleInterface* figure = accessible(Find<TImageControl>("PlotControl"));
        QCOMPARE(figure->text(QAccessible::Name), QStringLiteral("方式6 の箱ひげ図: 箱 4 個"));
        const QStringList rows = figure->text(QAccessible::Description).split(u'\n');
        QCOMPARE(rows.size(), 4);
        QVERIFY2(rows[0].startsWith(QStringLiteral("1列目, N 58, 平均 129.43, 下のひげの端 122.30, 第1四分位 126.10, "
                                                   "中央値 129.40, 第3四分位 132.20, 上のひげの端 136.10, 外れ値 ")),
                 qPrintable(rows[0]));
        w.Action("MenuH3")->trigger();
        QCOMPARE(figure->text(QAccessible::Name), QStringLiteral("方式3 の箱ひげ図: 箱 4 個"));
        QCOMPARE(accessible(Find<TMemo>("MemoHyouhon"))->text(QAccessible::Name), QStringLiteral("入力エリア"));
        QCOMPARE(accessible(Find<QWidget>("SpinEditLoadCol"))->text(QAccessible::Name), QStringLiteral("列目以降に"));
        QCOMPARE(accessible(Find<QWidget>("StringGridHyouhon"))->text(QAccessible::Name), QStringLiteral("標本"));
    }

    void theDesktopFindsTheMenuEntry()
    {
        // Docks look the window's desktop file name up among the installed entries.
        QVERIFY(QFileInfo::exists(QStringLiteral(DESKTOP_ENTRY)));
        QCOMPARE(QGuiApplication::desktopFileName(), QFileInfo(QStringLiteral(DESKTOP_ENTRY)).completeBaseName());
    }

    void startUp()
    {
        TFormMain& w = *Window;
        QCOMPARE(w.centralWidget()->size(), QSize(992, 615));
        QCOMPARE(Find<QStackedWidget>("Area")->size(), QSize(705, 615));
        QCOMPARE(Figure(w).size(), QSize(705, 615));
        QCOMPARE(w.Surface()->Origin().X, 352);
        QCOMPARE(w.Surface()->Origin().Y, 307);
        QVERIFY(!Find<QTimer>("TimerCreate")->isActive());
        QCOMPARE(int(w.ShownDocument().Method()), 6);
        QVERIFY(w.ShownDocument().FenceWhiskers() && !w.ShownDocument().Horizontal());
        QVERIFY(MethodItem(6)->isChecked());
        const int rows[] = {58, 47, 58, 47};
        for (int col = 1; col <= 4; ++col)
            QCOMPARE(int(w.ShownDocument().Columns()[col].ValidRows), rows[col - 1]);
        QCOMPARE(Find<QTableWidget>("StringGridHyouhon")->item(0, 0)->text(), QStringLiteral("  129.07"));
        QVERIFY(!AllWhite(Figure(w)));
        // The figure in view, not the reference picture beneath it.
        QVERIFY(!Find<TImageControl>("ImageHoushiki")->isVisible());
        QVERIFY(Shows(Find<TImageControl>("PlotControl")));
        QVERIFY(!Find<QLabel>("PanelNyuuryoku")->isVisible() && !Find<THelpMemo>("MemoHoushiki")->isVisible() &&
                !Find<THelpMemo>("MemoHyouji")->isVisible());
    }

    void importingFromAStartColumn()
    {
        TFormMain& w = *Window;
        w.Action("MenuNyuuryoku")->trigger();
        Find<TMemo>("MemoHyouhon")->clear();
        Import("1,2\n3,4\n5,6\n7,8\n", 3);
        QVERIFY(!Find<QLabel>("PanelNyuuryoku")->isVisible());
        QCOMPARE(int(w.ShownDocument().Columns()[1].ValidRows), 58);
        QCOMPARE(int(w.ShownDocument().Columns()[2].ValidRows), 47);
        QCOMPARE(int(w.ShownDocument().Columns()[3].ValidRows), 4);
        QCOMPARE(w.ShownDocument().Columns()[3].Entries[4].Value, 7.0);
        QCOMPARE(w.ShownDocument().Columns()[4].Summary[spMax].Value, 8.0);
        QCOMPARE(Find<QTableWidget>("StringGridHyouhon")->item(3, 3)->text(), QStringLiteral("    8.00"));
        QCOMPARE(Find<QTableWidget>("StringGridHyouhon")->item(4, 2), nullptr); // the old rows are emptied
        QCOMPARE(Find<QTableWidget>("StringGridHyouhon")->item(50, 0)->text().trimmed().isEmpty(), false);
    }

    // A gradebook is offered as a table: its fields as a user expects them,
    // the value field changed as a user changes it, a group unticked, and
    // the import takes the choice; text without a header shows no choice.
    void choosingATablesFields()
    {
        TFormMain& w = *Window;
        w.Action("MenuNyuuryoku")->trigger();
        auto* memo = Find<TMemo>("MemoHyouhon");
        memo->setPlainText(
            QStringLiteral("組,番号,氏名,国語,数学\n1組,1,青木,70,65\n1組,2,上田,欠,90\n"
                           "2組,1,井上,55,80\n2組,2,江藤,60,70\n3組,1,大野,80,75\n3組,2,加藤,85,60\n"));
        auto* chooser = Find<QWidget>("TableChooser");
        QTRY_VERIFY(chooser->isVisible());
        QVERIFY(!Find<TSpinEdit>("SpinEditLoadCol")->isEnabled());
        auto* fields = Find<QTableWidget>("FieldTable");
        QCOMPARE(fields->rowCount(), 5);
        QCOMPARE(fields->item(3, 0)->text(), QStringLiteral("4. 国語"));
        const auto role = [&](int Row) { return qobject_cast<QComboBox*>(fields->cellWidget(Row, 1)); };
        QCOMPARE(role(0)->currentText(), QStringLiteral("グループ"));
        QCOMPARE(role(3)->currentText(), QStringLiteral("値"));
        role(4)->activated(0); // 数学 as the values, in place of 国語
        QCOMPARE(role(3)->currentText(), QStringLiteral("使わない"));
        auto* groups = Find<QListWidget>("GroupList");
        QCOMPARE(groups->count(), 3);
        groups->item(1)->setCheckState(Qt::Unchecked); // 2組 not drawn
        QCOMPARE(
            Find<QLabel>("ChoiceText")->text(),
            QStringLiteral("「組」ごとに「数学」の箱を 2 つ描きます: 1組、3組\nほかのグループ (2組) は読みません。"));
        QTest::mouseClick(Find<QPushButton>("ButtonTorikomu"), Qt::LeftButton);
        const TDocument& d = w.ShownDocument();
        QCOMPARE(d.Names()[2], std::optional<std::string>("3組"));
        QCOMPARE(d.Columns()[1].Total, 2);
        QCOMPARE(d.Columns()[2].Entries[2].Value, 75.0);
        QCOMPARE(Find<QTableWidget>("StringGridHyouhon")->horizontalHeaderItem(0)->text(), QStringLiteral("1組"));

        // No value field: nothing to import.
        w.Action("MenuNyuuryoku")->trigger();
        role(4)->activated(2);
        QVERIFY(!Find<QPushButton>("ButtonTorikomu")->isEnabled());
        QCOMPARE(Find<QLabel>("ChoiceText")->text(), QStringLiteral("値の欄を選んでください。"));
        memo->setPlainText(QStringLiteral("1,2\n3,4\n"));
        QTRY_VERIFY(!chooser->isVisible());
        QVERIFY(Find<QPushButton>("ButtonTorikomu")->isEnabled() && Find<TSpinEdit>("SpinEditLoadCol")->isEnabled());
    }

    void aFailingImport()
    {
        TFormMain& w = *Window;
        w.Action("MenuNyuuryoku")->trigger();
        const TErrorBox box = ErrorBoxOf([&] { Import("1\n2\n1.2.3\n"); });
        QCOMPARE(box.Title, QStringLiteral("Quartaplot"));
        QCOMPARE(box.Text, QStringLiteral("'1.2.3' は浮動小数点数ではありません\n3 行目の 1 番目の欄."));
        QCOMPARE(box.Icon, QMessageBox::Critical);
        QCOMPARE(box.Buttons, 1);
        QCOMPARE(box.Owner, &w);
        QVERIFY(Find<QLabel>("PanelNyuuryoku")->isVisible());
        QCOMPARE(int(w.ShownDocument().Columns()[1].ValidRows), 2); // the rows read before the error, ordered
        QCOMPARE(int(w.ShownDocument().Columns()[1].DistinctCount), 2);
        // The window goes on: a change of method recomputes safely.
        MethodItem(1)->trigger();
        QCOMPARE(w.ShownDocument().Columns()[1].Total, 2);
    }

    void methodItemsRecomputeAndRedraw()
    {
        TFormMain& w = *Window;
        const QImage before = Figure(w).copy();
        MethodItem(1)->trigger();
        QCOMPARE(int(w.ShownDocument().Method()), 1);
        QVERIFY(MethodItem(1)->isChecked() && !MethodItem(6)->isChecked());
        TSampleColumn expected = w.ShownDocument().Columns()[1];
        CalcSummary(expected, 1);
        QCOMPARE(w.ShownDocument().Columns()[1].Summary[spQ1].Value, expected.Summary[spQ1].Value);
        QVERIFY(Figure(w) != before);

        // The checked item again keeps it checked.
        MethodItem(1)->trigger();
        QVERIFY(MethodItem(1)->isChecked());

        // One item for each method, in their order.
        QActionGroup* group = MethodItem(1)->actionGroup();
        QCOMPARE(group->actions().size(), int(MethodCount));
        for (int method = MethodCount; method >= 1; --method)
        {
            MethodItem(method)->trigger();
            QCOMPARE(int(w.ShownDocument().Method()), method);
            QCOMPARE(group->checkedAction(), MethodItem(method));
        }
    }

    // 表示 → 図に列名と方式を書く writes the names and the method on the
    // figure, and keeps doing so after a change of method; the printed worked
    // example marks its column either way.
    void captionsOnTheFigure()
    {
        TFormMain& w = *Window;
        const auto texts = [&] {
            QStringList drawn;
            for (const TDrawOp& op : w.Surface()->Canvas().Recording())
                if (op.Kind == TDrawOp::TKind::Text)
                    drawn << QString::fromStdString(op.Text);
            return drawn;
        };
        QVERIFY(!texts().contains(QStringLiteral("方式6")));
        w.Action("MenuMidashi")->trigger();
        QVERIFY(w.Action("MenuMidashi")->isChecked());
        QVERIFY(texts().contains(QStringLiteral("方式6")) && texts().contains(QStringLiteral("1列目")));
        MethodItem(2)->trigger();
        QVERIFY(texts().contains(QStringLiteral("方式2")));
        Import("Height,Weight\n150,40\n152,41\n160,44\n171,52\n");
        QVERIFY(texts().contains(QStringLiteral("Height")) && texts().contains(QStringLiteral("Weight")));
        w.Action("MenuMidashi")->trigger();
        QVERIFY(!texts().contains(QStringLiteral("Height")));
    }

    void togglesByMenuAndMouse()
    {
        TFormMain& w = *Window;
        const QPoint centre = Find<TImageControl>("PlotControl")->rect().center();
        QTest::mouseClick(Find<TImageControl>("PlotControl"), Qt::LeftButton, {}, centre);
        QVERIFY(w.ShownDocument().Horizontal());
        QTest::mouseClick(Find<TImageControl>("PlotControl"), Qt::MiddleButton, {}, centre);
        QVERIFY(!w.ShownDocument().Horizontal());
        QTest::mouseClick(Find<TImageControl>("PlotControl"), Qt::RightButton, {}, centre);
        QVERIFY(!w.ShownDocument().FenceWhiskers());
        // Both presses of a double click count: it arrives as a click and a
        // double-click press.
        QTest::mouseClick(Find<TImageControl>("PlotControl"), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(Find<TImageControl>("PlotControl"), Qt::LeftButton, {}, centre);
        QVERIFY(!w.ShownDocument().Horizontal());
        w.Action("MenuDirection")->trigger();
        QVERIFY(w.ShownDocument().Horizontal());
        w.Action("MenuHige")->trigger();
        QVERIFY(w.ShownDocument().FenceWhiskers());
    }

    void newDataLeavesAWhiteFigure()
    {
        TFormMain& w = *Window;
        w.Action("MenuNew")->trigger();
        QVERIFY(Find<TMemo>("MemoHyouhon")->toPlainText().isEmpty());
        QVERIFY(AllWhite(Figure(w)));
        QVERIFY(Find<QLabel>("PanelNyuuryoku")->isVisible());
        for (int col = 1; col <= 4; ++col)
            QCOMPARE(int(w.ShownDocument().Columns()[col].ValidRows) +
                         int(w.ShownDocument().Columns()[col].DistinctCount),
                     0);
        QCOMPARE(Find<QTableWidget>("StringGridHyouhon")->item(0, 0), nullptr);
        w.Action("MenuDirection")->trigger(); // redraws nothing but white
        MethodItem(2)->trigger();
        QVERIFY(AllWhite(Figure(w)));
    }

    void shortcutsWinOverTheMemo()
    {
        TFormMain& w = *Window;
        w.Action("MenuNew")->trigger();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        Find<TMemo>("MemoHyouhon")->setFocus();
        QTest::keyClicks(Find<TMemo>("MemoHyouhon"), "12");
        Find<TMemo>("MemoHyouhon")->selectAll();
        QTest::keyClick(Find<TMemo>("MemoHyouhon"), Qt::Key_N, Qt::ControlModifier);
        QVERIFY(Find<TMemo>("MemoHyouhon")->toPlainText().isEmpty()); // new data, not a key of the memo
        QTest::keyClicks(Find<TMemo>("MemoHyouhon"), "34");
        Find<TMemo>("MemoHyouhon")->selectAll();
        // Typed text exists nowhere else: the program asks first.
        QCOMPARE(QuestionOf([&] { QTest::keyClick(Find<TMemo>("MemoHyouhon"), Qt::Key_X, Qt::ControlModifier); },
                            QMessageBox::No),
                 QuitQuestion);
        QVERIFY(w.isVisible());
        QCOMPARE(Find<TMemo>("MemoHyouhon")->toPlainText(), QStringLiteral("34")); // nothing was cut
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QuestionOf([&] { QTest::keyClick(Find<TMemo>("MemoHyouhon"), Qt::Key_X, Qt::ControlModifier); },
                            QMessageBox::Yes),
                 QuitQuestion);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.Surface(), nullptr);
    }

    // 表示 → 入力エリア (Ctrl+E) brings back the data entry panel with its
    // text as it was, over any screen; so do new data and the open command,
    // which close the screens above the panel.
    void thePanelComesOverTheScreens()
    {
        TFormMain& w = *Window;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        Import("1,5\n2,6\n3,7\n4,9\n");
        QVERIFY(!Find<QLabel>("PanelNyuuryoku")->isVisible());
        QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(Shows(Find<QLabel>("PanelNyuuryoku")));
        QCOMPARE(Find<TMemo>("MemoHyouhon")->toPlainText(), QStringLiteral("1,5\n2,6\n3,7\n4,9\n"));
        QTest::mouseClick(Find<QPushButton>("ButtonTorikomu"), Qt::LeftButton);

        const std::function<void()> screens[] = {
            [&] { w.Action("MenuHikaku")->trigger(); },
            [&] { ClickComparisonRow(1, 6); },
            [&] { w.Action("MenuHelpHyouji")->trigger(); },
            [&] { w.Action("MenuHelpHoushiki")->trigger(); },
        };
        const std::function<void()> commands[] = {
            [&] { w.Action("MenuNyuuryoku")->trigger(); }, [&] { w.Action("MenuNew")->trigger(); },
            [&] { w.Action("MenuOpen")->trigger(); }, // cancelled: the panel stays
        };
        for (const auto& command : commands)
            for (const auto& screen : screens)
            {
                screen();
                QVERIFY(!Shows(Find<QLabel>("PanelNyuuryoku")));
                command();
                QVERIFY(Shows(Find<QLabel>("PanelNyuuryoku")));
                for (QWidget* memo : {static_cast<QWidget*>(Find<THelpMemo>("MemoHikaku")),
                                      static_cast<QWidget*>(Find<THelpMemo>("MemoTejun")),
                                      static_cast<QWidget*>(Find<THelpMemo>("MemoHyouji")),
                                      static_cast<QWidget*>(Find<THelpMemo>("MemoHoushiki"))})
                    QVERIFY(!memo->isVisible());
                Import("1,5\n2,6\n3,7\n4,9\n");
            }
    }

    // Every place that lists the methods follows their table, in either
    // language: the menu's items and tips, the method help, the
    // comparison's rows and the worked example's formulas (the CLI's range
    // is tst_cli's, the reference tables' rows the
    // reference_picture_is_current test's).
    void theMethodsFollowTheirTable()
    {
        TFormMain& w = *Window;
        QCOMPARE(MethodItem(1)->actionGroup()->actions().size(), int(MethodCount));
        for (std::uint8_t method = 1; method <= MethodCount; ++method)
            QCOMPARE(MethodItem(method)->isChecked(), method == StartMethod);
        for (const TLanguage language : {TLanguage::Japanese, TLanguage::English})
        {
            const bool english = language == TLanguage::English;
            (english ? w.Action("MenuEnglish") : w.Action("MenuJapanese"))->trigger();
            const QString methodWord = english ? QStringLiteral("Method ") : QStringLiteral("方式");
            w.Action("MenuHelpHoushiki")->trigger();
            const QStringList help = Find<THelpMemo>("MemoHoushiki")->toPlainText().split('\n');
            QTest::keyClick(Find<THelpMemo>("MemoHoushiki"), Qt::Key_Escape); // closes it
            w.Action("MenuHikaku")->trigger();
            const QString comparison = Find<THelpMemo>("MemoHikaku")->toPlainText();
            QVERIFY(!comparison.contains(methodWord + QString::number(MethodCount + 1)));
            for (std::uint8_t method = 1; method <= MethodCount; ++method)
            {
                const TMethod& row = MethodOf(method);
                const QString source = QString::fromUtf8(row.Source);
                QAction* item = MethodItem(method);
                QCOMPARE(item->property("tag").toInt(), int(method));
                QCOMPARE(w.Menu("MenuHoushiki")->actions().indexOf(item), method - 1);
                QCOMPARE(item->text(), english ? QStringLiteral("Method &%1 (%2)").arg(method).arg(source)
                                               : QStringLiteral("方式&%1").arg(method));
                QCOMPARE(item->statusTip(), QString::fromUtf8(row.Tip[LanguageIndex(language)]));

                const qsizetype at = help.indexOf(english ? QStringLiteral("  Method %1 (%2)").arg(method).arg(source)
                                                          : QStringLiteral("  方式%1").arg(method));
                QVERIFY(at >= 0 && at + 3 < help.size());
                for (int line = 0; line < 3; ++line)
                    QCOMPARE(help[at + 1 + line],
                             QStringLiteral("      ") + QString::fromUtf8(row.Help[LanguageIndex(language)][line]));

                // A row in each column's block: the built-in data set's four.
                const QRegularExpression rowOf(QStringLiteral("^  . %1%2 ").arg(methodWord).arg(method),
                                               QRegularExpression::MultilineOption);
                int rows = 0;
                for (QRegularExpressionMatchIterator match = rowOf.globalMatch(comparison); match.hasNext();
                     match.next())
                    ++rows;
                QCOMPARE(rows, 4);

                item->trigger();
                w.Action("MenuTejun1")->trigger();
                const TWorkedExample example = WorkExample(w.ShownDocument().Columns(), 1, method);
                const TQuartileStep& median = example.Steps[1];
                const auto [first, third] = row.WorkedRanks({.N = example.N,
                                                             .M1 = RankFraction(example.Steps[0].Quarters),
                                                             .M2 = RankFraction(median.Quarters),
                                                             .AtMost = std::to_string(median.LowRank),
                                                             .AtLeast = std::to_string(median.HighRank),
                                                             .Below = std::to_string(median.HighRank - 1),
                                                             .Above = std::to_string(median.LowRank + 1)},
                                                            language);
                const QString worked = Find<THelpMemo>("MemoTejun")->toPlainText();
                QVERIFY2(worked.contains(QString::fromStdString(first)), qPrintable(worked));
                QVERIFY2(worked.contains(QString::fromStdString(third)), qPrintable(worked));
                QTest::keyClick(Find<THelpMemo>("MemoTejun"), Qt::Key_Escape); // closes it
            }
            QTest::keyClick(Find<THelpMemo>("MemoHikaku"), Qt::Key_Escape); // closes it
        }
        w.Action("MenuJapanese")->trigger();
    }

    // Esc closes the screen in view as a click on it does, from whichever
    // field has the focus; Return on the focused import button imports.
    void theKeyboardClosesScreensAndImports()
    {
        TFormMain& w = *Window;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const auto escape = [&] {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : &w, Qt::Key_Escape);
        };
        w.Action("MenuHelpHyouji")->trigger();
        escape();
        QVERIFY(Shows(Find<TImageControl>("PlotControl")));
        w.Action("MenuHelpHoushiki")->trigger();
        escape();
        QVERIFY(Shows(Find<TImageControl>("ImageHoushiki")));
        escape();
        QVERIFY(Shows(Find<TImageControl>("PlotControl")));
        ClickComparisonRow(2, 3);
        QVERIFY(Shows(Find<THelpMemo>("MemoTejun")));
        escape();
        QVERIFY(Shows(Find<THelpMemo>("MemoHikaku")));
        escape();
        QVERIFY(Shows(Find<TImageControl>("PlotControl")));
        escape(); // nothing to close: the figure stays as it was
        QVERIFY(Shows(Find<TImageControl>("PlotControl")) && !w.ShownDocument().Horizontal());

        // A screen over the panel closes; the panel stays with its text.
        w.Action("MenuNew")->trigger();
        w.Action("MenuHelpHyouji")->trigger();
        QVERIFY(Shows(Find<THelpMemo>("MemoHyouji")));
        escape();
        QVERIFY(Shows(Find<QLabel>("PanelNyuuryoku")));
        escape();
        QVERIFY(Shows(Find<QLabel>("PanelNyuuryoku")));

        for (const char* line : {"1,5", "2,6", "3,7", "4,9"})
        {
            QTest::keyClicks(Find<TMemo>("MemoHyouhon"), line);
            QTest::keyClick(Find<TMemo>("MemoHyouhon"), Qt::Key_Return);
        }
        QTest::keyClick(Find<TMemo>("MemoHyouhon"), Qt::Key_Tab); // the start column
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Find<QPushButton>("ButtonTorikomu"));
        QTest::keyClick(Find<QPushButton>("ButtonTorikomu"), Qt::Key_Return);
        QVERIFY(Shows(Find<TImageControl>("PlotControl")));
        QCOMPARE(w.ShownDocument().Columns()[2].ValidRows, 4);
    }

    // Closing asks first when the memo holds text that exists nowhere else:
    // typed, pasted, changed after loading, or typed and imported; not the
    // built-in data set, a file as it was loaded, or an empty memo. Ctrl+Q
    // quits as Ctrl+X does.
    void theQuitQuestion_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("asked");
        QTest::newRow("built-in data set") << "builtin" << false;
        QTest::newRow("typed") << "typed" << true;
        QTest::newRow("pasted") << "pasted" << true;
        QTest::newRow("loaded") << "loaded" << false;
        QTest::newRow("loaded and changed") << "changed" << true;
        QTest::newRow("typed and imported") << "imported" << true;
        QTest::newRow("emptied") << "new" << false;
    }
    void theQuitQuestion()
    {
        QFETCH(QString, how);
        QFETCH(bool, asked);
        TFormMain& w = *Window;
        QTemporaryDir dir;
        if (how == "typed" || how == "imported")
        {
            w.Action("MenuNew")->trigger();
            QTest::keyClicks(Find<TMemo>("MemoHyouhon"), "1 2 3 4");
        }
        if (how == "imported")
            QTest::mouseClick(Find<QPushButton>("ButtonTorikomu"), Qt::LeftButton);
        if (how == "pasted")
        {
            w.Action("MenuNew")->trigger();
            QGuiApplication::clipboard()->setText("5,6\n");
            QTest::keyClick(Find<TMemo>("MemoHyouhon"), Qt::Key_V, Qt::ControlModifier);
        }
        if (how == "loaded" || how == "changed")
            OpenFileOf("1,2\n3,4\n", dir);
        if (how == "changed")
            QTest::keyClicks(Find<TMemo>("MemoHyouhon"), "5,6");
        if (how == "new")
            w.Action("MenuNew")->trigger();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QuestionOf([&] { QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier); }, QMessageBox::Yes),
                 asked ? QuitQuestion : QString());
        QVERIFY(!w.isVisible());
    }

    void openingAFile()
    {
        TFormMain& w = *Window;
        const QString original = Find<TMemo>("MemoHyouhon")->toPlainText();
        w.Action("MenuOpen")->trigger(); // cancelled
        QVERIFY(Find<QLabel>("PanelNyuuryoku")->isVisible());
        QCOMPARE(Find<TMemo>("MemoHyouhon")->toPlainText(), original);
        const TFileDialogSettings asked = Dialogs.Asked.value(0);
        QCOMPARE(asked.Title, QStringLiteral("標本を読み込む"));
        QCOMPARE(asked.FilterIndex, 1);
        QCOMPARE(asked.DefaultExt, QStringLiteral("txt"));
        QVERIFY(!asked.Save);

        QTemporaryDir dir;
        QFile file(dir.filePath("data.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x95\x57\x96\x7b\r\n1,2\r\n3,4\r\n"); // "標本" in Shift_JIS
        file.close();
        Dialogs.Answer = file.fileName();
        w.Action("MenuOpen")->trigger();
        QCOMPARE(Find<TMemo>("MemoHyouhon")->toPlainText(), QStringLiteral("標本\n1,2\n3,4\n"));
        QCOMPARE(int(w.ShownDocument().Columns()[1].ValidRows), 58); // nothing imported yet
        w.Action("MenuOpen")->trigger();
        QCOMPARE(Dialogs.Asked.last().FileName, file.fileName()); // offered again

        Dialogs.Answer = dir.filePath("gone.csv");
        const TErrorBox box = ErrorBoxOf([&] { w.Action("MenuOpen")->trigger(); });
        QCOMPARE(
            box.Text,
            QStringLiteral("ファイル %1 は開けません\nそのようなファイルはありません.").arg(dir.filePath("gone.csv")));
        QCOMPARE(Find<TMemo>("MemoHyouhon")->toPlainText(), QStringLiteral("標本\n1,2\n3,4\n"));
        QVERIFY(Find<QLabel>("PanelNyuuryoku")->isVisible());
        QCOMPARE(asked.Filter,
                 QStringLiteral("表(*.txt;*.csv;*.tsv;*.xlsx;*.ods)|*.txt;*.csv;*.tsv;*.xlsx;*.ods|すべて(*.*)|*.*"));
    }

    // A workbook of two sheets asks which to read; cancelled, the memo
    // stays. Its table is then offered as any other.
    void openingAWorkbook()
    {
        TFormMain& w = *Window;
        const QString original = Find<TMemo>("MemoHyouhon")->toPlainText();
        Dialogs.Answer = QStringLiteral(WORKBOOK);
        w.Action("MenuOpen")->trigger();
        QCOMPARE(Dialogs.SheetsOffered, (QStringList{"成績", "メモ"}));
        QCOMPARE(Find<TMemo>("MemoHyouhon")->toPlainText(), original);
        Dialogs.SheetAnswer = 0;
        w.Action("MenuOpen")->trigger();
        QCOMPARE(Find<TMemo>("MemoHyouhon")->toPlainText(),
                 QStringLiteral("組,氏名,数学\n1組,青木,70\n1組,上田\n2組,井上,欠\n2組,江藤,65.5\n"));
        QTRY_VERIFY(Find<QWidget>("TableChooser")->isVisible());
        Dialogs.SheetAnswer = 1;
        w.Action("MenuOpen")->trigger();
        QVERIFY(Find<TMemo>("MemoHyouhon")->toPlainText().startsWith(QStringLiteral("日付,値,言葉\n2024-04-01,0.1,")));
    }

    // The open command and the import read every file as quartaplot-cli
    // does: the same lines, columns and errors, whatever the encoding.
    void filesReadAlikeByWindowAndCli_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        for (const TSampleFile& file : SampleFiles())
            QTest::newRow(file.Name) << file.Bytes << file.Lines;
    }
    void filesReadAlikeByWindowAndCli()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        TFormMain& w = *Window;
        QTemporaryDir dir;
        const QString name = OpenFileOf(bytes, dir);
        QCOMPARE(Find<TMemo>("MemoHyouhon")->toPlainText(), lines.join('\n') + '\n');
        const TErrorBox box =
            ErrorBoxOf([&] { QTest::mouseClick(Find<QPushButton>("ButtonTorikomu"), Qt::LeftButton); });

        QProcess cli;
        cli.start(QUARTAPLOT_CLI, {"summary", "--json", name});
        QVERIFY(cli.waitForFinished());
        if (!box.Text.isEmpty())
        {
            QCOMPARE(cli.exitCode(), 1);
            // The error box adds a full stop; quartaplot-cli writes its
            // lines on one.
            QCOMPARE("quartaplot-cli: " + QString(box.Text).replace('\n', ": ") + '\n',
                     QString::fromUtf8(cli.readAllStandardError()).replace('\n', ".\n"));
            return;
        }
        QCOMPARE(cli.exitCode(), 0);
        const QJsonArray columns = QJsonDocument::fromJson(cli.readAllStandardOutput())["columns"].toArray();
        QCOMPARE(columns.size(), 4);
        for (int col = 1; col <= 4; ++col)
        {
            const TSampleColumn& c = w.ShownDocument().Columns()[col];
            QJsonArray entries;
            for (int i = 1; i <= c.DistinctCount; ++i)
                entries << QJsonArray{c.Entries[i].Value, c.Entries[i].Count};
            QCOMPARE(columns[col - 1]["valid_rows"].toInt(), int(c.ValidRows));
            QCOMPARE(columns[col - 1]["entries"].toArray(), entries);
        }
    }

    // Inputs shaped as people have them, from spreadsheets and statistics
    // packages: the window's open command and import, and quartaplot-cli,
    // read each into the same columns, with the same names, and these are
    // the values that R reads from the same file.
    void realShapedInputsReadAlike_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("skip");
        QTest::addColumn<QStringList>("columns"); // 1 to 4: "name|values in ascending order"
        // quartaplot-cli's choice of what the window offers to choose
        QTest::addColumn<QStringList>("options");
        const QString tsv = "a\tb\tc\r\n1\t10\t100\r\n2\t\t200\r\n3\t30\t300\r\n";
        const QStringList tsvColumns{"a|1 2 3", "b|10", "c|100 200 300", "|"};
        QTest::newRow("tab-delimited text with an empty cell") << tsv.toUtf8() << false << tsvColumns << QStringList{};
        QTest::newRow("Unicode text (UTF-16) with an empty cell")
            << Utf16(tsv, false) << false << tsvColumns << QStringList{};
        QTest::newRow("tab-delimited text, skipping")
            << tsv.toUtf8() << true << QStringList{"a|1 2 3", "b|10 30", "c|100 200 300", "|"} << QStringList{};
        QTest::newRow("quoted CSV") << QByteArray(
                                           "\"Island\",\"Area (km2)\"\r\n\"Axel Heiberg\",16\r\n"
                                           "\"Baffin, Nunavut\",184\r\n\"Say \"\"hi\"\"\",\"12.5\"\r\n")
                                    << true << QStringList{"Area (km2)|12.5 16 184", "|", "|", "|"}
                                    << QStringList{"--columns=Area (km2)"};
        QTest::newRow("a spreadsheet that quotes everything")
            << QByteArray("\"x\",\"y\"\n\"1.5\",\"2\"\n\"3\",\"-4\"\n") << false
            << QStringList{"x|1.5 3", "y|-4 2", "|", "|"} << QStringList{};
        // write.csv(head(airquality[1:4], 20), row.names = FALSE) in R.
        QFile airquality(AIRQUALITY_HEAD);
        QVERIFY(airquality.open(QIODevice::ReadOnly));
        const QByteArray missing = airquality.readAll();
        const QString wind =
            "Wind|6.9 7.4 8 8.6 8.6 9.2 9.7 9.7 10.9 11.5 11.5 11.5 12 12.6 13.2 13.8 14.3 14.9 18.4 20.1";
        const QString temp = "Temp|56 57 58 59 61 62 62 64 65 66 66 66 67 68 68 69 69 72 74 74";
        QTest::newRow("R data set with NA")
            << missing << false << QStringList{"Ozone|12 18 36 41", "Solar.R|118 149 190 313", wind, temp}
            << QStringList{};
        QTest::newRow("R data set with NA, skipping")
            << missing << true
            << QStringList{"Ozone|6 7 8 11 11 12 14 14 16 18 18 19 23 28 30 34 36 41",
                           "Solar.R|19 44 65 78 99 118 149 190 194 256 274 290 299 307 313 322 334", wind, temp}
            << QStringList{};
        QTest::newRow("full-width input") << QStringLiteral("１２．５，３\n４，－１\n").toUtf8() << false
                                          << QStringList{"|4 12.5", "|-1 3", "|", "|"} << QStringList{};
        QTest::newRow("more fields than the first line")
            << QByteArray("1,2,3,4\n5,6,7,8,9\n") << false << QStringList{"|1 5", "|2 6", "|3 7", "|4 8"}
            << QStringList{};
    }
    void realShapedInputsReadAlike()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, skip);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, options);
        TFormMain& w = *Window;
        QTemporaryDir dir;
        const QString name = OpenFileOf(bytes, dir);
        Find<QCheckBox>("CheckBoxKessoku")->setChecked(skip);
        QCOMPARE(ErrorBoxOf([&] { QTest::mouseClick(Find<QPushButton>("ButtonTorikomu"), Qt::LeftButton); }).Text,
                 QString());
        QStringList window;
        for (int col = 1; col <= 4; ++col)
        {
            QStringList values;
            for (int i = 1; i <= w.ShownDocument().Columns()[col].DistinctCount; ++i)
                for (int k = 0; k < w.ShownDocument().Columns()[col].Entries[i].Count; ++k)
                    values << QString::number(w.ShownDocument().Columns()[col].Entries[i].Value);
            const QTableWidgetItem* caption = Find<QTableWidget>("StringGridHyouhon")->horizontalHeaderItem(col - 1);
            window << (caption ? caption->text() : QString()) + '|' + values.join(' ');
        }
        QCOMPARE(window, columns);

        QProcess cli;
        cli.start(QUARTAPLOT_CLI, QStringList{"summary", "--json", name} + options +
                                      (skip ? QStringList{"--skip-missing"} : QStringList()));
        QVERIFY(cli.waitForFinished());
        QCOMPARE(cli.exitCode(), 0);
        QStringList read;
        for (const QJsonValue column : QJsonDocument::fromJson(cli.readAllStandardOutput())["columns"].toArray())
        {
            QStringList values;
            for (const QJsonValue entry : column["entries"].toArray())
                for (int k = 0; k < entry[1].toInt(); ++k)
                    values << QString::number(entry[0].toDouble());
            read << column["name"].toString() + '|' + values.join(' ');
        }
        QCOMPARE(read, columns);
    }

    // A spreadsheet's cells pasted keep their columns, an empty one too, and
    // the memo shows them as they will be read; text typed, or pasted from
    // elsewhere, keeps the rule that tabs are blanks.
    void pastedSpreadsheetCells()
    {
        TFormMain& w = *Window;
        const QString cells = "a\tb\n1\t\n2\t20\n";
        auto* table = new QMimeData;
        table->setText(cells);
        table->setHtml(
            "<table><tr><td>a</td><td>b</td></tr><tr><td>1</td><td></td></tr>"
            "<tr><td>2</td><td>20</td></tr></table>");
        QGuiApplication::clipboard()->setMimeData(table);
        w.Action("MenuNew")->trigger();
        QTest::keyClick(Find<TMemo>("MemoHyouhon"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Find<TMemo>("MemoHyouhon")->toPlainText(), QStringLiteral("a,b\n1,\n2,20\n"));
        QTest::mouseClick(Find<QPushButton>("ButtonTorikomu"), Qt::LeftButton);
        QCOMPARE(int(w.ShownDocument().Columns()[1].ValidRows), 2);
        QCOMPARE(int(w.ShownDocument().Columns()[2].ValidRows), 0);
        QCOMPARE(Find<QLabel>("LabelHoukoku")->text(),
                 QStringLiteral("2列目は 2 行目の空欄で終わり、その下の数値 1 個は読んでいません。\n"
                                "続きも読むには「数値でない欄を飛ばして読む」を選んで取り込み直してください。"));

        QGuiApplication::clipboard()->setText("1\t\t2");
        w.Action("MenuNew")->trigger();
        QTest::keyClick(Find<TMemo>("MemoHyouhon"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Find<TMemo>("MemoHyouhon")->toPlainText(), QStringLiteral("1\t\t2"));
        QTest::mouseClick(Find<QPushButton>("ButtonTorikomu"), Qt::LeftButton);
        QCOMPARE(w.ShownDocument().Columns()[1].Entries[1].Value, 1.0);
        QCOMPARE(w.ShownDocument().Columns()[2].Entries[1].Value, 2.0);
    }

    // After an import the grid shows what the columns hold, with the
    // header's names as its captions, and the line under it what was left
    // out and what was not read into; an import without names or notices
    // takes both away again.
    void theGridShowsWhatWasRead()
    {
        TFormMain& w = *Window;
        Import("1\n2\n3\n4\n5\n");
        Import("Height,Weight\n150,40\nNA,41\n160,42\n");
        QCOMPARE(Find<QTableWidget>("StringGridHyouhon")->horizontalHeaderItem(0)->text(), QStringLiteral("Height"));
        QCOMPARE(Find<QTableWidget>("StringGridHyouhon")->horizontalHeaderItem(1)->text(), QStringLiteral("Weight"));
        QVERIFY(Find<QTableWidget>("StringGridHyouhon")->horizontalHeader()->isVisibleTo(&w));
        QStringList grid;
        for (int row = 0; row < 5; ++row)
            grid << (Find<QTableWidget>("StringGridHyouhon")->item(row, 0)
                         ? Find<QTableWidget>("StringGridHyouhon")->item(row, 0)->text()
                         : QString());
        QCOMPARE(grid, (QStringList{"  150.00", "", "", "", ""}));
        QVERIFY(Find<QLabel>("LabelHoukoku")->isVisibleTo(&w));
        QCOMPARE(Find<QLabel>("LabelHoukoku")->text().section('\n', 0, 0),
                 QStringLiteral("1列目は 3 行目の「NA」で終わり、その下の数値 1 個は読んでいません。"));

        // Columns beside the import's that hold earlier data are named.
        Import("1,2\n3,4\n");
        QVERIFY(!Find<QTableWidget>("StringGridHyouhon")->horizontalHeader()->isVisibleTo(&w));
        QCOMPARE(Find<QLabel>("LabelHoukoku")->text(), QStringLiteral("3列目と4列目は前のデータのままです。"));
        Import("1,2,3,4\n5,6,7,8\n");
        QVERIFY(!Find<QLabel>("LabelHoukoku")->isVisibleTo(&w));
    }

    // Any mix of marks, separators, NULs and well- or ill-formed sequences:
    // the memo holds exactly the lines that quartaplot-cli reads.
    void randomFilesReadAlike()
    {
        const QList<QByteArray> pieces{"1",
                                       ",",
                                       " ",
                                       "\t",
                                       "\r",
                                       "\n",
                                       "a",
                                       "\x80",
                                       "\xEF\xBB\xBF",
                                       "\xFF\xFE",
                                       "\xFE\xFF",
                                       {"\0", 1},
                                       {"\0\n", 2},
                                       "\xC2\xA0",
                                       "\xE2\x80\xA8",
                                       "\xE2\x80\xA9",
                                       "\xEF\xB7\x90",
                                       "\xE3\x81",
                                       "\xE3\x81\x82",
                                       "\x82\xA0",
                                       "\xC3\xBD",
                                       {"\x00\xD8", 2},
                                       {"\xD8\x00", 2},
                                       {"\x28\x20", 2}};
        std::mt19937 random(11);
        QTemporaryDir dir;
        const QString name = dir.filePath("random.txt");
        Dialogs.Answer = name;
        for (int round = 0; round < 300; ++round)
        {
            QByteArray bytes;
            for (int n = int(random() % 12) + 1; n > 0; --n) // an empty file is refused (openingHugeOrEmptyFiles)
                bytes += pieces[int(random() % pieces.size())];
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
            file.close();
            Window->Action("MenuOpen")->trigger();
            const auto lines = [](const std::vector<std::string>& Lines) {
                QList<QByteArray> list;
                for (const std::string& line : Lines)
                    list << QByteArray::fromStdString(line);
                return list;
            };
            QCOMPARE(lines(SplitLines(Find<TMemo>("MemoHyouhon")->toPlainText().toStdString())),
                     lines(TabCellsWithCommas(
                         SplitSampleText(std::string_view(bytes.constData(), std::size_t(bytes.size()))))));
        }
    }

    // The saved figure is what quartaplot-cli render writes for the same
    // data and settings, even while a help screen covers the figure.
    void savingTheFigure()
    {
        TFormMain& w = *Window;
        QTemporaryDir dir;
        w.Action("MenuDirection")->trigger();
        w.Action("MenuHelpHyouji")->trigger();
        Dialogs.Answer = dir.filePath("figure");
        w.Action("MenuBmp")->trigger();
        const TFileDialogSettings asked = Dialogs.Asked.value(0);
        QVERIFY(asked.Save);
        QCOMPARE(asked.Title, QStringLiteral("図を保存する"));
        QCOMPARE(asked.FilterIndex, 2);
        QCOMPARE(asked.DefaultExt, QStringLiteral("bmp"));
        QCOMPARE(asked.FileName, QStringLiteral("PanelHyouhon"));

        QProcess cli;
        cli.start(QUARTAPLOT_CLI, {"render", "--horizontal", "-o", dir.filePath("cli.bmp"), BUILTIN_SAMPLES});
        QVERIFY(cli.waitForFinished());
        QCOMPARE(cli.exitCode(), 0);
        const QImage saved(dir.filePath("figure.bmp"));
        QCOMPARE(saved.size(), QSize(704, 614));
        QCOMPARE(saved, QImage(dir.filePath("cli.bmp")));

        Dialogs.Answer.reset();
        w.Action("MenuBmp")->trigger(); // cancelled: nothing happens
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
        QCOMPARE(asked.Folder, QString());
        QCOMPARE(Dialogs.Asked.last().Folder, dir.path()); // the folder of the last save
        QCOMPARE(Dialogs.Asked.last().FileName, QStringLiteral("PanelHyouhon"));
    }

    // The window runs in the user's locale; a file it writes is the same in
    // every one: the SVG of a decimal-comma locale is byte for byte that of
    // quartaplot-cli.
    void filesAreTheSameInADecimalCommaLocale()
    {
        QTemporaryDir dir;
        QProcess localedef;
        localedef.start("localedef", {"-i", "de_DE", "-f", "UTF-8", dir.filePath("de_DE.UTF-8")});
        QVERIFY(localedef.waitForFinished() && localedef.exitCode() == 0);
        qputenv("LOCPATH", dir.path().toLocal8Bit());
        const std::string before = setlocale(LC_ALL, nullptr);
        QVERIFY(setlocale(LC_ALL, "de_DE.UTF-8"));
        QCOMPARE(localeconv()->decimal_point, ",");
        Dialogs.Answer = dir.filePath("figure.svg");
        Window->Action("MenuBmp")->trigger();
        setlocale(LC_ALL, before.c_str());
        qunsetenv("LOCPATH");

        QProcess cli;
        cli.start(QUARTAPLOT_CLI, {"render", "-o", dir.filePath("cli.svg"), BUILTIN_SAMPLES});
        QVERIFY(cli.waitForFinished() && cli.exitCode() == 0);
        QFile window(dir.filePath("figure.svg")), reference(dir.filePath("cli.svg"));
        QVERIFY(window.open(QIODevice::ReadOnly) && reference.open(QIODevice::ReadOnly));
        QCOMPARE(window.readAll(), reference.readAll());
    }

    void helpScreensCoverAsTheyShould()
    {
        TFormMain& w = *Window;
        QVERIFY(Find<THelpMemo>("MemoHoushiki")->isReadOnly());
        QVERIFY(!Find<THelpMemo>("MemoHyouji")->isReadOnly());
        // The texts are there when first shown, and stay as the user left
        // them (the usage help can be edited).
        QVERIFY(Find<THelpMemo>("MemoHyouji")->document()->isEmpty() &&
                Find<THelpMemo>("MemoHoushiki")->document()->isEmpty());
        w.Action("MenuHelpHyouji")->trigger();
        w.Action("MenuHelpHoushiki")->trigger();
        QTest::mouseClick(Find<THelpMemo>("MemoHoushiki")->viewport(), Qt::LeftButton);
        QTest::mouseClick(Find<TImageControl>("ImageHoushiki"), Qt::LeftButton);
        // The usage help: its first lines as ever, then the commands added
        // since, then the close line and four blank ones.
        QCOMPARE(Find<THelpMemo>("MemoHyouji")->document()->blockCount(), 54);
        QCOMPARE(Find<THelpMemo>("MemoHoushiki")->document()->blockCount(), 40);
        QCOMPARE(Find<THelpMemo>("MemoHyouji")->document()->findBlockByNumber(22).text(),
                 QStringLiteral("      ６通りから選ぶことができます。"));
        QCOMPARE(Find<THelpMemo>("MemoHyouji")->document()->findBlockByNumber(24).text(),
                 QStringLiteral("  印刷（Ctrl-P でも可）"));
        QCOMPARE(Find<THelpMemo>("MemoHyouji")->document()->findBlockByNumber(49).text(),
                 QStringLiteral("  　　　        　　　［閉じる］"));
        QTextCursor edit(Find<THelpMemo>("MemoHyouji")->document());
        edit.select(QTextCursor::Document);
        edit.removeSelectedText(); // as the user may
        w.Action("MenuHelpHyouji")->trigger();
        QVERIFY(Find<THelpMemo>("MemoHyouji")->document()->isEmpty());

        // Over the data entry panel: the method help, then the picture, which
        // stays beneath the panel until an import hides the panel.
        w.Action("MenuNew")->trigger();
        w.Action("MenuHelpHoushiki")->trigger();
        QVERIFY(Shows(Find<THelpMemo>("MemoHoushiki")));
        QTest::mouseClick(Find<THelpMemo>("MemoHoushiki")->viewport(), Qt::LeftButton);
        QVERIFY(!Find<THelpMemo>("MemoHoushiki")->isVisible());
        QVERIFY(Shows(Find<QLabel>("PanelNyuuryoku")));
        Import("1\n2\n3\n4\n");
        QVERIFY(Shows(Find<TImageControl>("ImageHoushiki")));

        // The usage help over the method help, and back.
        w.Action("MenuHelpHoushiki")->trigger();
        w.Action("MenuHelpHyouji")->trigger();
        QVERIFY(Shows(Find<THelpMemo>("MemoHyouji")));
        // A help screen takes the mouse: no toggle, a right press does nothing.
        QTest::mouseClick(Find<THelpMemo>("MemoHyouji")->viewport(), Qt::RightButton);
        QVERIFY(!w.ShownDocument().Horizontal() && w.ShownDocument().FenceWhiskers() &&
                Find<THelpMemo>("MemoHyouji")->isVisible());
        QTest::mouseClick(Find<THelpMemo>("MemoHyouji")->viewport(), Qt::LeftButton);
        QVERIFY(Shows(Find<THelpMemo>("MemoHoushiki")));
        QTest::mouseClick(Find<THelpMemo>("MemoHoushiki")->viewport(), Qt::LeftButton);
        QVERIFY(Shows(Find<TImageControl>("ImageHoushiki")));
        QTest::mouseClick(Find<TImageControl>("ImageHoushiki"), Qt::LeftButton);
        QVERIFY(Shows(Find<TImageControl>("PlotControl")));
        QVERIFY(!w.ShownDocument().Horizontal());
    }

    // The menu bar is the menus' table, the page's too, in both languages:
    // each item in its menu and order, with its text, tip, shortcut and
    // kind; after a change of language as at the start.
    void theMenusAreTheirTable()
    {
        TFormMain& w = *Window;
        const auto kind = [](const QAction* Action) {
            return Action->menu()          ? TMenuKind::Menu
                   : Action->isSeparator() ? TMenuKind::Separator
                   : Action->actionGroup() ? TMenuKind::Radio
                   : Action->isCheckable() ? TMenuKind::Check
                                           : TMenuKind::Command;
        };
        for (const TLanguage language : {TLanguage::English, TLanguage::Japanese})
        {
            w.Action(language == TLanguage::English ? "MenuEnglish" : "MenuJapanese")->trigger();
            QStringList shown, table;
            const std::function<void(const QList<QAction*>&, const QString&)> walk = [&](const QList<QAction*>& Actions,
                                                                                         const QString& Parent) {
                for (const QAction* action : Actions)
                {
                    const QString name = action->menu() ? action->menu()->objectName() : action->objectName();
                    shown << QStringList{name,
                                         Parent,
                                         QString::number(int(kind(action))),
                                         action->text(),
                                         action->statusTip(),
                                         action->shortcut().toString()}
                                 .join('|');
                    if (action->menu())
                        walk(action->menu()->actions(), name);
                }
            };
            walk(w.menuBar()->actions(), QString());
            for (const TMenuItem& item : MenuItems(language))
                if (item.InWindow)
                    table << QStringList{QString::fromStdString(item.Name), QString::fromStdString(item.Parent),
                                         QString::number(int(item.Kind)),   QString::fromStdString(item.Text),
                                         QString::fromStdString(item.Tip),  QString::fromStdString(item.Shortcut)}
                                 .join('|');
            QCOMPARE(shown, table);
        }
    }

    // View → English: the menus, the panel, an error, the import's notice,
    // the dialogs, the worked example and both help screens in English; and
    // back to Japanese, every text as it was.
    void theWindowInEnglish()
    {
        TFormMain& w = *Window;
        QVERIFY(w.Action("MenuJapanese")->isChecked());
        const QString japaneseHelp =
            (w.Action("MenuHelpHyouji")->trigger(), Find<THelpMemo>("MemoHyouji")->toPlainText());
        QTest::keyClick(Find<THelpMemo>("MemoHyouji"), Qt::Key_Escape); // closes it
        w.Action("MenuHelpHoushiki")->trigger();
        QTest::mouseClick(Find<THelpMemo>("MemoHoushiki")->viewport(), Qt::LeftButton);
        const QImage japaneseTables = Find<TImageControl>("ImageHoushiki")->grab().toImage();
        QTest::keyClick(Find<TImageControl>("ImageHoushiki"), Qt::Key_Escape); // closes it

        w.Action("MenuEnglish")->trigger();
        QVERIFY(w.Action("MenuEnglish")->isChecked());
        QCOMPARE(w.Menu("MenuFile")->title(), QStringLiteral("&File"));
        QCOMPARE(w.Menu("MenuView")->title(), QStringLiteral("&View"));
        QCOMPARE(w.Action("MenuNew")->text(), QStringLiteral("&New"));
        QCOMPARE(w.Action("MenuHige")->text(), QStringLiteral("Change the whiskers' reach"));
        QCOMPARE(Find<QPushButton>("ButtonTorikomu")->text(), QStringLiteral("Import"));
        QCOMPARE(MethodItem(6)->text(), QStringLiteral("Method &6 (Moore-McCabe, medians of the halves)"));

        w.Action("MenuNyuuryoku")->trigger();
        QCOMPARE(ErrorBoxOf([&] { Import("1\n2\n1.2.3\n"); }).Text,
                 QStringLiteral("'1.2.3' is not a valid floating point value\nLine 3, field 1."));
        Import("1\n2\n3\n4\n5\nNA\n6\n");
        QCOMPARE(Find<QLabel>("LabelHoukoku")->text().section('\n', 0, 0),
                 QStringLiteral("Column 1 ended at \"NA\" on line 6; numbers below it not read: 1."));
        Dialogs.Answer = std::nullopt;
        w.Action("MenuBmp")->trigger();
        QCOMPARE(Dialogs.Asked.last().Title, QStringLiteral("Save the figure"));
        QVERIFY(Dialogs.Asked.last().Filter.startsWith(QStringLiteral("Text (*.txt)|*.txt|Bitmap (*.bmp)|*.bmp|")));
        QVERIFY(Dialogs.Asked.last().Filter.endsWith(QStringLiteral("|All files (*.*)|*.*")));

        w.Action("MenuTejun1")->trigger();
        const QStringList worked = Find<THelpMemo>("MemoTejun")->toPlainText().split('\n');
        QCOMPARE(worked.value(1), QStringLiteral("  Worked example: column 1, method 6"));
        QVERIFY(worked.contains(QStringLiteral("           = (1.00 + 2.00)/2 = 1.50")));
        QCOMPARE(worked.last(), QStringLiteral("              [Close]"));
        QTest::keyClick(Find<THelpMemo>("MemoTejun"), Qt::Key_Escape); // closes it

        w.Action("MenuHelpHyouji")->trigger();
        QCOMPARE(Find<THelpMemo>("MemoHyouji")->toPlainText().section('\n', 1, 1),
                 QStringLiteral("  Open data (also Ctrl-O)"));
        QTest::keyClick(Find<THelpMemo>("MemoHyouji"), Qt::Key_Escape); // closes it
        w.Action("MenuHelpHoushiki")->trigger();
        QVERIFY(
            Find<THelpMemo>("MemoHoushiki")->toPlainText().contains(QStringLiteral("  Method 5 (Tukey's hinges)\n")));
        QTest::mouseClick(Find<THelpMemo>("MemoHoushiki")->viewport(), Qt::LeftButton);
        QVERIFY(Find<TImageControl>("ImageHoushiki")->grab().toImage() != japaneseTables);
        QTest::keyClick(Find<TImageControl>("ImageHoushiki"), Qt::Key_Escape); // closes it

        w.Action("MenuJapanese")->trigger();
        QCOMPARE(w.Menu("MenuFile")->title(), QStringLiteral("ファイル(&F)"));
        QCOMPARE(MethodItem(6)->text(), QStringLiteral("方式&6"));
        QCOMPARE(Find<QLabel>("LabelHoukoku")->text().section('\n', 0, 0),
                 QStringLiteral("1列目は 6 行目の「NA」で終わり、その下の数値 1 個は読んでいません。"));
        w.Action("MenuHelpHyouji")->trigger();
        QCOMPARE(Find<THelpMemo>("MemoHyouji")->toPlainText(), japaneseHelp);
    }

    // Data is shown as it is written, never as markup.
    void theErrorBoxShowsPlainText()
    {
        const TErrorBox box = ErrorBoxOf([&] { Import("1<h1>BIG</h1>\n"); });
        QCOMPARE(box.Text, QStringLiteral("'1<h1>BIG</h1>' は浮動小数点数ではありません\n1 行目の 1 番目の欄."));
        QCOMPARE(box.Format, Qt::PlainText);
    }

    // An error raised as a dialog closes, before any window is active again.
    void anErrorBoxAfterADialogBelongsToTheWindow()
    {
        QTemporaryDir dir;
        Dialogs.ShowWindow = true;
        Dialogs.Answer = dir.filePath("gone.csv");
        const TErrorBox box = ErrorBoxOf([&] { Window->Action("MenuOpen")->trigger(); });
        QCOMPARE(
            box.Text,
            QStringLiteral("ファイル %1 は開けません\nそのようなファイルはありません.").arg(dir.filePath("gone.csv")));
        QCOMPARE(box.Owner, Window.get());
        QVERIFY(box.HasIcon);
    }

    // A stopped import leaves summaries of what the columns hold: the figure
    // can still be redrawn.
    void theFigureRedrawsAfterAStoppedImport()
    {
        TFormMain& w = *Window;
        Import("-1000\n1\n2\n3\n4\n5\n6\n7\n8\n");
        ErrorBoxOf([&] { Import("1\n2\n1.2.3\n"); });
        QCOMPARE(int(w.ShownDocument().Columns()[1].DistinctCount), 2);
        QCOMPARE(w.ShownDocument().Columns()[1].Total, 2);
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton})
        {
            const TErrorBox box = ErrorBoxOf([&] { QTest::mouseClick(Find<TImageControl>("PlotControl"), button); });
            QCOMPARE(box.Text, QString());
        }
        QVERIFY(w.ShownDocument().Horizontal() && !w.ShownDocument().FenceWhiskers());
    }

    void pastingAnEmptyClipboard()
    {
        TFormMain& w = *Window;
        w.Action("MenuNew")->trigger();
        w.Action("MenuHelpHyouji")->trigger();
        const auto paste = [](QWidget* Memo) { QTest::keyClick(Memo, Qt::Key_V, Qt::ControlModifier); };
        QGuiApplication::clipboard()->setMimeData(new QMimeData); // data of no format at all
        QTest::keyClicks(Find<TMemo>("MemoHyouhon"), "12");
        paste(Find<TMemo>("MemoHyouhon"));
        QCOMPARE(Find<TMemo>("MemoHyouhon")->toPlainText(), QStringLiteral("12"));
        const QString help = Find<THelpMemo>("MemoHyouji")->toPlainText();
        paste(Find<THelpMemo>("MemoHyouji"));
        QCOMPARE(Find<THelpMemo>("MemoHyouji")->toPlainText(), help);

        QGuiApplication::clipboard()->setText(QStringLiteral("5,6"));
        Find<TMemo>("MemoHyouhon")->selectAll();
        paste(Find<TMemo>("MemoHyouhon"));
        QCOMPARE(Find<TMemo>("MemoHyouhon")->toPlainText(), QStringLiteral("5,6"));
    }

    // The menu's shortcuts work whatever field has the focus, and no field
    // cuts text with Ctrl+X.
    void shortcutsFromEveryField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("spin edit") << "SpinEditLoadCol";
        QTest::newRow("usage help") << "MemoHyouji";
        QTest::newRow("method help") << "MemoHoushiki";
        QTest::newRow("grid") << "StringGridHyouhon";
        QTest::newRow("import button") << "ButtonTorikomu";
    }
    void shortcutsFromEveryField()
    {
        QFETCH(QString, field);
        TFormMain& w = *Window;
        QGuiApplication::clipboard()->clear();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* target = w.findChild<QWidget*>(field);
        QVERIFY(target);
        const auto press = [&](Qt::Key Key) {
            w.Action("MenuNyuuryoku")->trigger();
            if (target == Find<THelpMemo>("MemoHyouji"))
                w.Action("MenuHelpHyouji")->trigger();
            if (target == Find<THelpMemo>("MemoHoushiki"))
                w.Action("MenuHelpHoushiki")->trigger();
            target->setFocus();
            QMetaObject::invokeMethod(target, "selectAll");
            QTest::keyClick(QApplication::focusWidget(), Key, Qt::ControlModifier);
        };
        w.Action("MenuHelpHyouji")->trigger(); // its text, which no key may change
        const QString memo = Find<THelpMemo>("MemoHyouji")->toPlainText();
        press(Qt::Key_O);
        press(Qt::Key_B);
        QCOMPARE(Dialogs.Asked.size(), 2);
        QVERIFY(!Dialogs.Asked[0].Save && Dialogs.Asked[1].Save);
        press(Qt::Key_P);
        QCOMPARE(PrintDialog.Offered.size(), 1);
        press(Qt::Key_N);
        QVERIFY(Find<TMemo>("MemoHyouhon")->toPlainText().isEmpty());
        press(Qt::Key_X);
        QVERIFY(!w.isVisible());
        QCOMPARE(Find<TSpinEdit>("SpinEditLoadCol")->text(), QStringLiteral("1"));
        QCOMPARE(Find<THelpMemo>("MemoHyouji")->toPlainText(), memo);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    }

    void theMemoHasTheFocusForNewData()
    {
        TFormMain& w = *Window;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Action("MenuNew")->trigger();
        QCOMPARE(QApplication::focusWidget(), Find<TMemo>("MemoHyouhon"));

        QTemporaryDir dir;
        QFile file(dir.filePath("data.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("1\n2\n");
        file.close();
        Find<TSpinEdit>("SpinEditLoadCol")->setFocus();
        Dialogs.Answer = file.fileName();
        w.Action("MenuOpen")->trigger();
        QCOMPARE(QApplication::focusWidget(), Find<TMemo>("MemoHyouhon"));
    }

    // A start column typed out of range is brought to the nearest limit.
    void theStartColumnIsCorrected_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("column");
        QTest::newRow("above") << "7" << 4;
        QTest::newRow("far above") << "99" << 4;
        QTest::newRow("below") << "0" << 1;
        QTest::newRow("inside") << "3" << 3;
    }
    void theStartColumnIsCorrected()
    {
        QFETCH(QString, typed);
        QFETCH(int, column);
        TFormMain& w = *Window;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Action("MenuNyuuryoku")->trigger();
        Find<TSpinEdit>("SpinEditLoadCol")->setFocus();
        Find<TSpinEdit>("SpinEditLoadCol")->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::mouseClick(Find<QPushButton>("ButtonTorikomu"), Qt::LeftButton); // the field loses the focus first
        QCOMPARE(Find<TSpinEdit>("SpinEditLoadCol")->value(), column);
        QCOMPARE(int(w.ShownDocument().Columns()[column].ValidRows), 58); // the first field of every line
    }

    // Whatever lies beneath, the caption strip and the bottom bar of the
    // data entry panel look the same: the panel covers the lower level.
    void theDataEntryPanelCoversTheLowerLevel()
    {
        TFormMain& w = *Window;
        w.Action("MenuOpen")->trigger(); // cancelled: the panel over the figure
        Find<TMemo>("MemoHyouhon")->setFocus();
        const auto strips = [&] {
            QList<QImage> images;
            for (QWidget* strip : {static_cast<QWidget*>(Find<QLabel>("LabelHyouhon")),
                                   static_cast<QWidget*>(Find<QLabel>("PanelLoadCol"))})
                images << Find<QStackedWidget>("Area")
                              ->grab(QRect(strip->mapTo(Find<QStackedWidget>("Area"), QPoint()), strip->size()))
                              .toImage();
            return images;
        };
        const QList<QImage> overTheFigure = strips();
        w.Action("MenuDirection")->trigger();
        QCOMPARE(strips(), overTheFigure);
        w.Action("MenuHelpHoushiki")->trigger();
        QTest::mouseClick(Find<THelpMemo>("MemoHoushiki")->viewport(), Qt::LeftButton); // opens the reference picture
        QVERIFY(Shows(Find<QLabel>("PanelNyuuryoku")));
        QCOMPARE(strips(), overTheFigure);
    }

    // An enlarged window shows white beyond the figure's bitmap, which keeps
    // its first size.
    void anEnlargedWindowShowsWhiteBeyondTheFigure()
    {
        TFormMain& w = *Window;
        w.resize(1300, 900);
        QTRY_VERIFY(Find<QStackedWidget>("Area")->width() > 900 && Find<QStackedWidget>("Area")->height() > 800);
        const QImage shown = Find<QStackedWidget>("Area")->grab().toImage();
        QCOMPARE(shown.copy(0, 0, 705, 615), Figure(w).convertToFormat(shown.format()));
        QVERIFY(AllWhite(shown.copy(705, 0, shown.width() - 705, shown.height())));
        QVERIFY(AllWhite(shown.copy(0, 615, 705, shown.height() - 615)));
    }

    // Both help screens show every line: lines as tall as the font's pixel
    // size, and a scroll bar where the text is still taller than the area.
    void everyHelpLineCanBeRead()
    {
        TFormMain& w = *Window;
        for (const char* name : {"MemoHyouji", "MemoHoushiki"})
        {
            w.Action(name == std::string_view("MemoHyouji") ? "MenuHelpHyouji" : "MenuHelpHoushiki")->trigger();
            THelpMemo* memo = Find<THelpMemo>(name);
            const auto lineRect = [&](int Block) {
                return memo->cursorRect(QTextCursor(memo->document()->findBlockByNumber(Block)));
            };
            QCOMPARE(lineRect(1).top() - lineRect(0).top(), 16);
            const int last = memo->document()->blockCount() - 1;
            const bool fits = lineRect(last).bottom() < memo->viewport()->height();
            QCOMPARE(memo->verticalScrollBar()->isVisible(), !fits);
            memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
            QVERIFY(lineRect(last).bottom() < memo->viewport()->height());
        }
        // The method help's last words are in view without scrolling.
        Find<THelpMemo>("MemoHoushiki")->verticalScrollBar()->setValue(0);
        const QTextBlock close = Find<THelpMemo>("MemoHoushiki")->document()->findBlockByNumber(37);
        QCOMPARE(close.text().trimmed(), QStringLiteral("［閉じる］"));
        QVERIFY(Find<THelpMemo>("MemoHoushiki")->cursorRect(QTextCursor(close)).bottom() <
                Find<THelpMemo>("MemoHoushiki")->viewport()->height());
    }

    // The window's texts in the product's fonts, drawn with the IPA fonts.
    void theProductFontsAreTheIpaFonts()
    {
        QCOMPARE(QFontInfo(QFont(QString::fromUtf8(PGothicFontName))).family(), QStringLiteral("IPAPGothic"));
        QCOMPARE(QFontInfo(QFont(QString::fromUtf8(GothicFontName))).family(), QStringLiteral("IPAGothic"));
        QCOMPARE(QFontInfo(QFont(QString::fromUtf8(MinchoFontName))).family(), QStringLiteral("IPAexMincho"));
    }

    void dialogTitlesAreBare()
    {
        const QString title = QStringLiteral("標本を読み込む");
        QCOMPARE(TPlatformTitle::formatWindowTitle(title, QString::fromUtf8(" — ")), title);
    }

    // Every entry of the reference tables stands clear of the rules around
    // it: next to a horizontal rule there is only white and the vertical
    // rules. Stretched to the area, every rule is drawn equally strong.
    void theReferenceTablesAreSetClearOfTheirRules()
    {
        const QImage picture =
            QImage(QStringLiteral(":/reference-tables.png")).convertToFormat(QImage::Format_Grayscale8);
        const auto dark = [](const QImage& Image, int X, int Y) { return Image.pixelColor(X, Y).value() < 128; };
        const auto darkCount = [&](const QImage& Image, int Y) {
            int count = 0;
            for (int x = 0; x < Image.width(); ++x)
                count += dark(Image, x, Y);
            return count;
        };
        QList<int> rules;
        for (int y = 0; y < picture.height(); ++y)
            if (darkCount(picture, y) > picture.width() * 9 / 10)
                rules << y;
        QCOMPARE(rules.size(), 16); // 8 in each table
        QList<int> columnRules;
        for (int x = 0; x < picture.width(); ++x)
            if (dark(picture, x, rules[0] + 1) && dark(picture, x, rules[1] - 1))
                columnRules << x;
        QCOMPARE(columnRules.size(), 6);
        for (int rule : rules)
            for (int y : {rule - 1, rule + 1})
                for (int x = columnRules.first(); x <= columnRules.last(); ++x)
                    if (!columnRules.contains(x) && y > 0 && y < picture.height())
                        QVERIFY2(picture.pixelColor(x, y) == Qt::white,
                                 qPrintable(QStringLiteral("ink at %1, %2").arg(x).arg(y)));

        // The picture as the area shows it.
        TFormMain& w = *Window;
        w.Action("MenuHelpHoushiki")->trigger();
        QTest::mouseClick(Find<THelpMemo>("MemoHoushiki")->viewport(), Qt::LeftButton);
        const QImage shown =
            Find<TImageControl>("ImageHoushiki")->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
        const int x = (columnRules[0] + columnRules[1]) / 2 * shown.width() / picture.width();
        const double scale = double(shown.height()) / picture.height();
        QList<int> strengths;
        for (int rule : rules)
        {
            int ink = 0;
            for (int y = int((rule - 1) * scale); y <= int((rule + 2) * scale); ++y)
                ink += 255 - shown.pixelColor(x, y).value();
            strengths << ink;
        }
        const auto [weakest, strongest] = std::minmax_element(strengths.begin(), strengths.end());
        QVERIFY2(*strongest <= *weakest * 5 / 4,
                 qPrintable(QStringLiteral("rule strengths %1 to %2").arg(*weakest).arg(*strongest)));
    }

    // The method help is made of formulas: its "1" must not read as "l".
    void theHelpTellsOneFromEll()
    {
        const QFont font = Find<THelpMemo>("MemoHoushiki")->font();
        const auto glyph = [&](const QString& Text) {
            QImage image(16, 20, QImage::Format_Grayscale8);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setFont(font);
            painter.drawText(2, 16, Text);
            return image;
        };
        const QImage one = glyph("1"), ell = glyph("l");
        int differing = 0;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x)
                differing += std::abs(qGray(one.pixel(x, y)) - qGray(ell.pixel(x, y))) > 128;
        QVERIFY2(differing >= 20, qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
    }

    // quartaplot FILE: the file's text in place of the built-in data set,
    // imported and drawn at start-up; a file that cannot be read or imported
    // gives the error box over an empty figure.
    void startingWithAFile_data()
    {
        QTest::addColumn<QByteArray>("contents"); // empty: no such file
        QTest::addColumn<QString>("error");
        QTest::newRow("sample text") << QByteArray("1,5\r\n2,6\r\n3,7\r\n4,8\r\n") << QString();
        QTest::newRow("no such file") << QByteArray()
                                      << QStringLiteral("ファイル %1 は開けません\nそのようなファイルはありません.");
        QTest::newRow("not a number") << QByteArray("1\n2\n1.2.3\n")
                                      << QStringLiteral("'1.2.3' は浮動小数点数ではありません\n3 行目の 1 番目の欄.");
    }
    void startingWithAFile()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString name = dir.filePath("data.csv");
        if (!contents.isEmpty())
        {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size());
        }
        Window = std::make_unique<TFormMain>();
        Window->StartFile = name;
        const TErrorBox box = ErrorBoxOf([&] {
            Window->show();
            QTRY_VERIFY(Window->Surface() && !Find<QTimer>("TimerCreate")->isActive());
        });
        QCOMPARE(box.Text, error.contains("%1") ? error.arg(name) : error);
        QCOMPARE(AllWhite(Figure(*Window)), !error.isEmpty());
        QVERIFY(!Find<QLabel>("PanelNyuuryoku")->isVisible());
        QCOMPARE(Find<TMemo>("MemoHyouhon")->toPlainText(), QString::fromLatin1(contents).remove('\r'));
        QCOMPARE(int(Window->ShownDocument().Columns()[3].ValidRows), 0); // nothing of the built-in data set
        if (error.isEmpty())
            QCOMPARE(Window->ShownDocument().Columns()[2].Summary[spMax].Value, 8.0);
    }

    // A start file named relative to the folder the program started in:
    // the open dialog offers it by its whole path.
    void startingWithARelativeName()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("data.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("1,5\n2,6\n3,7\n4,8\n") == 16);
        file.close();
        const QString before = QDir::currentPath();
        QDir::setCurrent(dir.path());
        Window = std::make_unique<TFormMain>();
        Window->Dialogs = &Dialogs;
        Window->StartFile = QStringLiteral("data.csv");
        Window->show();
        QTRY_VERIFY(Window->Surface() && !Find<QTimer>("TimerCreate")->isActive());
        QDir::setCurrent(before);
        Window->Action("MenuOpen")->trigger(); // cancelled
        QCOMPARE(Dialogs.Asked.value(0).FileName, dir.filePath("data.csv"));
    }

    // A file dropped anywhere on the window, the data entry memo included,
    // is opened as by the open command.
    void droppingAFile()
    {
        TFormMain& w = *Window;
        QTemporaryDir dir;
        QFile file(dir.filePath("dropped.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("7\n8\n") == 4);
        file.close();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file.fileName())});
        for (QWidget* target :
             {static_cast<QWidget*>(Find<TImageControl>("PlotControl")), Find<TMemo>("MemoHyouhon")->viewport()})
        {
            w.Action("MenuHelpHyouji")->trigger(); // over the panel, if it is open
            QVERIFY(!Find<QLabel>("PanelNyuuryoku")->isVisible());
            Find<TMemo>("MemoHyouhon")->clear();
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(target, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(target, &drop);
            QCOMPARE(Find<TMemo>("MemoHyouhon")->toPlainText(), QStringLiteral("7\n8\n"));
            QVERIFY(Find<QLabel>("PanelNyuuryoku")->isVisible());
        }
        QCOMPARE(int(w.ShownDocument().Columns()[1].ValidRows), 58); // nothing imported yet
        w.Action("MenuOpen")->trigger();
        QCOMPARE(Dialogs.Asked.last().FileName, file.fileName()); // offered by the next open dialog
    }

    // Ended by SIGTERM in the middle of a save (at its first write, where the
    // file system has no unnamed files and the file has a hidden name), the
    // window removes that file, and the old one stays. The save runs in a
    // second process of these tests, which the signal ends.
    void aStoppedSaveLeavesNothing()
    {
        if (const QString stopped = qEnvironmentVariable("QUARTAPLOT_TEST_STOPPED_SAVE"); !stopped.isEmpty())
        {
            Dialogs.Answer = stopped;
            Window->Action("MenuBmp")->trigger();
            QFAIL("the save went on after its signal");
        }
        QTemporaryDir dir;
        const QString name = dir.filePath("figure.png");
        QFile old(name);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("earlier figure") == 14);
        old.close();
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_PRELOAD", SAVE_FAULTS);
        environment.insert("ASAN_OPTIONS", "verify_asan_link_order=0"); // the sanitizer's build
        environment.insert("QUARTAPLOT_FAULT_NO_UNNAMED", "1");
        environment.insert("QUARTAPLOT_FAULT_FILE", "/.quartaplot-");
        environment.insert("QUARTAPLOT_FAULT_STOP", "1");
        environment.insert("QUARTAPLOT_TEST_STOPPED_SAVE", name);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {"aStoppedSaveLeavesNothing"});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY2(child.readAllStandardError().contains("mode 0644\n"), "stopped at the hidden file's first write");
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"figure.png"});
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("earlier figure"));
    }

    // Ctrl+B on a full disk: the error box, and the old file as it was.
    void savingOnAFullDisk()
    {
        TSmallDisk disk;
        if (!disk.Mounted)
            QSKIP("mounting a tmpfs needs root");
        TFormMain& w = *Window;
        const QString name = disk.FilePath("figure.bmp");
        QFile old(name);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("earlier figure") == 14);
        old.close();
        QVERIFY(disk.LeaveFree((704 * 614 * 3 + 54 + 4095) / 4096 - 1)); // one page short
        Dialogs.Answer = name;
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const TErrorBox box = ErrorBoxOf([&] { QTest::keyClick(&w, Qt::Key_B, Qt::ControlModifier); });
        QCOMPARE(box.Text, QStringLiteral("ファイル %1 を作成できません\nディスクがいっぱいです.").arg(name));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("earlier figure"));
        QCOMPARE(QDir(disk.Folder.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"figure.bmp", "filler"}));
    }

    // The open command ends at once on endless or huge files: a device of
    // NULs is an empty text, more than 1 MiB of text an error box.
    // The window waits for no file: a FIFO or a device is refused at once,
    // with the reason, and the memo keeps its text.
    void openingAFifoOrADevice()
    {
        TFormMain& w = *Window;
        QTemporaryDir dir;
        const QByteArray fifo = QFile::encodeName(dir.filePath("f.txt"));
        QVERIFY(mkfifo(fifo, 0600) == 0);
        // Were the window to wait for a writer, this one would come after 3 s
        // and write nothing.
        const std::jthread writer([&] {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            const int fd = open(fifo, O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                close(fd);
        });
        Find<TMemo>("MemoHyouhon")->setPlainText(QStringLiteral("1,2"));
        for (const QString& name : {QFile::decodeName(fifo), QStringLiteral("/dev/zero")})
        {
            Dialogs.Answer = name;
            QElapsedTimer timer;
            timer.start();
            const TErrorBox box = ErrorBoxOf([&] { w.Action("MenuOpen")->trigger(); });
            QVERIFY(timer.elapsed() < 2000);
            QCOMPARE(box.Text, QStringLiteral("ファイル %1 は開けません\n通常のファイルではありません.").arg(name));
            QCOMPARE(Find<TMemo>("MemoHyouhon")->toPlainText(), QStringLiteral("1,2"));
        }
    }

    // A file too large or empty is refused, and the memo keeps its text.
    void openingHugeOrEmptyFiles()
    {
        TFormMain& w = *Window;
        QTemporaryDir dir;
        const std::pair<QByteArray, QString> files[] = {
            {"1\n" + QByteArray(1 << 20, 'x'), "%1 は 1 MiB を超えています"}, {"", "%1 は空です"}};
        for (const auto& [bytes, message] : files)
        {
            QFile file(dir.filePath(bytes.isEmpty() ? "empty.txt" : "huge.txt"));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
            file.close();
            Find<TMemo>("MemoHyouhon")->setPlainText(QStringLiteral("1,2"));
            Dialogs.Answer = file.fileName();
            const TErrorBox box = ErrorBoxOf([&] { w.Action("MenuOpen")->trigger(); });
            QCOMPARE(box.Text, "ファイル " + message.arg(file.fileName()) + ".");
            QCOMPARE(Find<TMemo>("MemoHyouhon")->toPlainText(), QStringLiteral("1,2"));
        }
    }

    // The save command writes the type that the name's extension names, a
    // bitmap otherwise; the dialog offers PNG, SVG and PDF after the bitmap.
    void savingOtherImageTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("png") << "figure.png" << QByteArray("\x89PNG");
        QTest::newRow("svg") << "figure.svg" << QByteArray("<?xml");
        QTest::newRow("pdf") << "figure.pdf" << QByteArray("%PDF");
        QTest::newRow("PNG in capitals") << "FIGURE.PNG" << QByteArray("\x89PNG");
        QTest::newRow("txt") << "figure.txt" << QByteArray("BM");
        QTest::newRow("bmp") << "figure.bmp" << QByteArray("BM");
    }
    void savingOtherImageTypes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, start);
        QTemporaryDir dir;
        Dialogs.Answer = dir.filePath(name);
        Window->Action("MenuBmp")->trigger();
        const TFileDialogSettings asked = Dialogs.Asked.value(0);
        QVERIFY(asked.Filter.startsWith(
            QStringLiteral("テキスト (*.txt)|*.txt|ビットマップ (*.bmp)|*.bmp|PNG (*.png)|*.png|"
                           "SVG (*.svg)|*.svg|PDF (*.pdf)|*.pdf|")));
        QCOMPARE(asked.FilterIndex, 2);
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(start.size()), start);
    }

    // The save command offers every image type of the figure's table, and
    // saves each by its extension.
    void theSaveDialogOffersEveryImageType()
    {
        TFormMain& w = *Window;
        QTemporaryDir dir;
        for (const TImageType& type : ImageTypes())
        {
            const QString extension = QString::fromUtf8(type.Extension);
            const QString name = dir.filePath("figure." + extension);
            Dialogs.Answer = name;
            w.Action("MenuBmp")->trigger();
            QVERIFY(Dialogs.Asked.last().Filter.contains(
                QStringLiteral("%1 (*.%2)|*.%2").arg(QString::fromUtf8(type.Label[0]), extension)));
            QCOMPARE(ImageFormatOf(QFile::encodeName(name).toStdString()), type.Format);
            QVERIFY(QFileInfo(name).size() > 0);
        }
    }

    // In Qt's save dialog a name typed without an extension gets the one of
    // the filter chosen; the bitmap's when the filter has several or none.
    void theSaveDialogGivesTheFiltersExtension_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("saved");
        QTest::newRow("bitmap, the default") << 0 << "saved-figure.bmp";
        QTest::newRow("PNG") << 3 << "saved-figure.png";
        QTest::newRow("PDF") << 5 << "saved-figure.pdf";
        QTest::newRow("all files") << 6 << "saved-figure.bmp";
    }
    void theSaveDialogGivesTheFiltersExtension()
    {
        QFETCH(int, filter);
        QFETCH(QString, saved);
        QTemporaryDir dir;
        TQtFileDialogs dialogs;
        QTimer::singleShot(100, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            if (filter > 0)
            {
                auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                types->setCurrentIndex(filter - 2);
                QTest::keyClick(types, Qt::Key_Down); // the user's choice
            }
            QLineEdit* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // No folder of the source tree has this name: Qt 6.4's dialog
            // enters a folder of the working directory that has the typed
            // name, wherever the dialog is.
            name->setText(QStringLiteral("saved-figure"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        const std::optional<QString> name = dialogs.Execute(
            Window.get(),
            {.Save = true,
             .Title = QStringLiteral("図を保存する"),
             .Filter = QStringLiteral("テキスト (*.txt)|*.txt|ビットマップ (*.bmp)|*.bmp|PNG (*.png)|*.png|"
                                      "SVG (*.svg)|*.svg|PDF (*.pdf)|*.pdf|すべて (*.*)|*.*"),
             .FilterIndex = 2,
             .DefaultExt = QStringLiteral("bmp"),
             .FileName = QStringLiteral("PanelHyouhon"),
             .Folder = dir.path()});
        QCOMPARE(name, std::optional(dir.filePath(saved)));
    }

private:
    // The numbers that the window's figure writes, from the summaries.
    QSet<QString> FigureNumbers() const
    {
        QSet<QString> numbers;
        for (int col = 1; col <= 4; ++col)
        {
            numbers << QString::fromStdString(
                FigureNumber(Window->ShownDocument().Columns()[col].Sum, Window->ShownDocument().Columns()[col].Total));
            for (const TSummaryPoint& point : Window->ShownDocument().Columns()[col].Summary)
                numbers << QString::fromStdString(FigureNumber(point.Exact));
        }
        return numbers;
    }

    // The comparison screen as the user reads it: each column's heading and,
    // for a column with a box, its rows by method: the mark, the five
    // values and their differences from method 1 (empty where none).
    struct TComparisonRow
    {
        int Method = 0;
        bool Current = false;     // marked ●
        bool Highlighted = false; // on a white row
        QStringList Values, Differences;
        QList<int> ValueEnds; // pixels: where each value ends on the screen
    };
    struct TComparisonColumn
    {
        QString Heading;
        QList<TComparisonRow> Rows;
    };
    QMap<int, TComparisonColumn> ReadComparison() const
    {
        const THelpMemo* memo = Find<THelpMemo>("MemoHikaku");
        static const QRegularExpression heading(QStringLiteral("^  (\\d)列目　(.*)$"));
        static const QRegularExpression row(QStringLiteral("^  (●|　) 方式(\\d)"));
        static const QRegularExpression number(QStringLiteral("(\\()?([-+]?\\d+\\.\\d\\d)\\)?"));
        QMap<int, TComparisonColumn> columns;
        int col = 0;
        for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        {
            const QString text = block.text();
            if (const QRegularExpressionMatch m = heading.match(text); m.hasMatch())
            {
                col = m.captured(1).toInt();
                columns[col].Heading = m.captured(2);
            }
            else if (const QRegularExpressionMatch m = row.match(text); m.hasMatch())
            {
                TComparisonRow read{m.captured(2).toInt(),
                                    m.captured(1) == "●",
                                    block.blockFormat().background() == QBrush(Qt::white),
                                    {},
                                    {},
                                    {}};
                for (auto it = number.globalMatch(text, m.capturedEnd()); it.hasNext();)
                {
                    const QRegularExpressionMatch n = it.next();
                    if (!n.captured(1).isEmpty() && !read.Differences.isEmpty())
                        read.Differences.last() = n.captured(2);
                    else
                    {
                        read.Values << n.captured(2);
                        read.Differences << QString();
                        QTextCursor end(block);
                        end.setPosition(block.position() + n.capturedEnd(2));
                        read.ValueEnds << memo->cursorRect(end).left();
                    }
                }
                columns[col].Rows << read;
            }
        }
        return columns;
    }

    // What the screen must show for the window's columns: each method on a
    // copy, the numbers with two decimals, the differences of the numbers
    // shown. The window keeps its own method's summaries.
    void CheckComparison()
    {
        const TFormMain& w = *Window;
        const QMap<int, TComparisonColumn> shown = ReadComparison();
        QCOMPARE(shown.keys(), (QList<int>{1, 2, 3, 4}));
        for (int col = 1; col <= 4; ++col)
        {
            const TSampleColumn& column = w.ShownDocument().Columns()[col];
            const TComparisonColumn& read = shown[col];
            if (!HasBox(column))
            {
                QCOMPARE(read.Heading, column.DistinctCount == 0 ? QStringLiteral("データなし")
                                                                 : QStringLiteral("箱なし（異なる値が 4 つ未満）"));
                QCOMPARE(read.Rows.size(), 0);
                continue;
            }
            const auto two = [](const TDecimal& Value) { return QString::fromStdString(FigureNumber(Value)); };
            QCOMPARE(read.Heading,
                     QStringLiteral("N = %1　平均 %2　最小 %3　最大 %4")
                         .arg(column.Total)
                         .arg(QString::fromStdString(FigureNumber(column.Sum, column.Total)),
                              two(column.Entries[1].Exact), two(column.Entries[column.DistinctCount].Exact)));
            QCOMPARE(read.Rows.size(), 6);
            QStringList first;
            for (int method = 1; method <= 6; ++method)
            {
                const TComparisonRow& row = read.Rows[method - 1];
                QCOMPARE(row.Method, method);
                QCOMPARE(row.Current, method == w.ShownDocument().Method());
                QCOMPARE(row.Highlighted, method == w.ShownDocument().Method());
                TSampleColumn expected = column;
                CalcSummary(expected, method);
                QStringList values, differences;
                for (TSummaryIndex point : {spLowWhisker, spQ1, spMedian, spQ3, spHighWhisker})
                    values << two(expected.Summary[point].Exact);
                if (method == 1)
                    first = values;
                for (int p = 0; p < 5; ++p)
                {
                    const TDecimal difference = TDecimal(DecimalOfNumeral(values[p].toStdString())) -
                                                TDecimal(DecimalOfNumeral(first[p].toStdString()));
                    differences << (values[p] == first[p] ? QString()
                                                          : (difference > TDecimal() ? "+" : "") +
                                                                QString::fromStdString(FigureNumber(difference)));
                }
                QCOMPARE(row.Values, values);
                QCOMPARE(row.Differences, differences);
            }
        }
        // The window's own summaries are its method's.
        for (int col = 1; col <= 4; ++col)
            if (HasBox(w.ShownDocument().Columns()[col]))
            {
                TSampleColumn expected = w.ShownDocument().Columns()[col];
                CalcSummary(expected, w.ShownDocument().Method());
                for (int point = spMin; point <= spMax; ++point)
                    QCOMPARE(w.ShownDocument().Columns()[col].Summary[point].Value, expected.Summary[point].Value);
            }
    }

private slots:
    // The built-in data set: the numbers of quartaplot-cli summary --method
    // all, the chosen method marked, the figure untouched; the screen fits
    // the area with its values in line.
    void theSixMethodsSideBySide()
    {
        TFormMain& w = *Window;
        const QImage figure = Figure(w);
        w.Action("MenuHikaku")->trigger();
        QVERIFY(Shows(Find<THelpMemo>("MemoHikaku")));
        CheckComparison();
        QCOMPARE(Figure(w), figure);

        QProcess cli;
        cli.start(QUARTAPLOT_CLI, {"summary", "--method", "all", "--json", BUILTIN_SAMPLES});
        QVERIFY(cli.waitForFinished());
        QCOMPARE(cli.exitCode(), 0);
        const QJsonObject methods = QJsonDocument::fromJson(cli.readAllStandardOutput())["methods"].toObject();
        const QMap<int, TComparisonColumn> shown = ReadComparison();
        for (int method = 1; method <= 6; ++method)
            for (int col = 1; col <= 4; ++col)
            {
                const QJsonObject summary = methods[QString::number(method)]["columns"][col - 1].toObject();
                QCOMPARE(summary["column"].toInt(), col);
                QStringList values;
                for (const char* key : {"low_whisker", "q1", "median", "q3", "high_whisker"})
                    values << FigureNumberOf(summary[key].toDouble());
                QCOMPARE(shown[col].Rows[method - 1].Values, values);
            }
        // Methods differ here in Q1 and Q3 of every column.
        for (int col = 1; col <= 4; ++col)
            QVERIFY(!shown[col].Rows[5].Differences[1].isEmpty() && !shown[col].Rows[5].Differences[3].isEmpty());

        // Four columns fit the area, and every value ends where the values
        // above it end, though the differences between them vary.
        QVERIFY(!Find<THelpMemo>("MemoHikaku")->verticalScrollBar()->isVisible());
        QVERIFY(!Find<THelpMemo>("MemoHikaku")->horizontalScrollBar()->isVisible());
        const QTextBlock last = Find<THelpMemo>("MemoHikaku")->document()->lastBlock();
        QVERIFY(Find<THelpMemo>("MemoHikaku")->cursorRect(QTextCursor(last)).bottom() <
                Find<THelpMemo>("MemoHikaku")->viewport()->height());
        for (int col = 1; col <= 4; ++col)
            for (const TComparisonRow& row : shown[col].Rows)
                QCOMPARE(row.ValueEnds, shown[1].Rows[0].ValueEnds);
    }

    // Other data, imported while the screen is shown: the screen follows.
    void theSixMethodsOfOtherData_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("whisker ends differ, negatives, ties, no box")
            << QStringLiteral("1,-14,5,1\n2,-8,5,1\n3,-7,6,2\n4,-6,6,3\n5,-5,7,\n6,-4,8,\n7,-3,,\n8,-2,,\n14,-1,,\n");
        QTest::newRow("the smallest box, the rest empty") << QStringLiteral("1\n2\n3\n4\n");
        QTest::newRow("numbers too wide for the area") << QStringLiteral("-123456,7\n-23456,8\n3456,9\n456789,10\n");
    }
    void theSixMethodsOfOtherData()
    {
        QFETCH(QString, text);
        TFormMain& w = *Window;
        w.Action("MenuNew")->trigger();
        w.Action("MenuHikaku")->trigger();
        QVERIFY(Shows(Find<THelpMemo>("MemoHikaku"))); // over the data entry panel
        Import(text);
        QVERIFY(Shows(Find<THelpMemo>("MemoHikaku")));
        CheckComparison();
        const QMap<int, TComparisonColumn> shown = ReadComparison();
        for (const TComparisonColumn& column : shown)
            for (const TComparisonRow& row : column.Rows)
                QCOMPARE(row.ValueEnds, shown.first().Rows[0].ValueEnds);
        const QByteArray tag = QTest::currentDataTag();
        QTRY_COMPARE(Find<THelpMemo>("MemoHikaku")->horizontalScrollBar()->isVisible(),
                     tag == "numbers too wide for the area");
        if (tag == "whisker ends differ, negatives, ties, no box")
        {
            QCOMPARE(shown[1].Rows[1].Differences[4], QStringLiteral("+6.00")); // 14 inside the fence
            QCOMPARE(shown[2].Rows[5].Differences[0], QStringLiteral("-6.00"));
        }
    }

    // The mark follows the method; new data empties the screen; the screen
    // is computed when it is shown, also after it was hidden.
    void theSixMethodsFollowTheWindow()
    {
        TFormMain& w = *Window;
        w.Action("MenuHikaku")->trigger();
        MethodItem(2)->trigger();
        CheckComparison();
        QVERIFY(ReadComparison()[3].Rows[1].Current);
        w.Action("MenuNew")->trigger(); // closes the screen, to show the data entry panel
        QVERIFY(!Find<THelpMemo>("MemoHikaku")->isVisible());
        w.Action("MenuHikaku")->trigger();
        CheckComparison();
        QCOMPARE(ReadComparison()[1].Heading, QStringLiteral("データなし"));
        QTest::mouseClick(Find<THelpMemo>("MemoHikaku")->viewport(), Qt::LeftButton, {}, OffTheRows);
        Import("1\n2\n3\n5\n");
        MethodItem(4)->trigger();
        w.Action("MenuHikaku")->trigger();
        CheckComparison();
        QVERIFY(ReadComparison()[1].Rows[3].Current);
    }

    // An upper-level screen: it covers the figure, the picture and the data
    // entry panel, takes the mouse, closes on a left click, and the help
    // screens cover it as it covers them.
    void theSixMethodsScreenCoversAsTheHelpDoes()
    {
        TFormMain& w = *Window;
        QVERIFY(!Find<THelpMemo>("MemoHikaku")->isVisible());
        QVERIFY(Find<THelpMemo>("MemoHikaku")->isReadOnly());
        w.Action("MenuHikaku")->trigger();
        QVERIFY(Shows(Find<THelpMemo>("MemoHikaku")));
        QTest::mouseClick(Find<THelpMemo>("MemoHikaku")->viewport(), Qt::RightButton);
        QVERIFY(Find<THelpMemo>("MemoHikaku")->isVisible() && w.ShownDocument().FenceWhiskers() &&
                !w.ShownDocument().Horizontal());

        // The method help over it; its picture beneath it.
        w.Action("MenuHelpHoushiki")->trigger();
        QVERIFY(Shows(Find<THelpMemo>("MemoHoushiki")));
        QTest::mouseClick(Find<THelpMemo>("MemoHoushiki")->viewport(), Qt::LeftButton);
        QVERIFY(Shows(Find<THelpMemo>("MemoHikaku")));
        // The usage help over it, and chosen again, the comparison on top.
        w.Action("MenuHelpHyouji")->trigger();
        QVERIFY(Shows(Find<THelpMemo>("MemoHyouji")));
        w.Action("MenuHikaku")->trigger();
        QVERIFY(Shows(Find<THelpMemo>("MemoHikaku")));
        QTest::mouseClick(Find<THelpMemo>("MemoHikaku")->viewport(), Qt::LeftButton, {}, OffTheRows);
        QVERIFY(!Find<THelpMemo>("MemoHikaku")->isVisible());
        QVERIFY(Shows(Find<THelpMemo>("MemoHyouji")));
        QTest::mouseClick(Find<THelpMemo>("MemoHyouji")->viewport(), Qt::LeftButton);
        QVERIFY(Shows(Find<TImageControl>("ImageHoushiki")));
        QTest::mouseClick(Find<TImageControl>("ImageHoushiki"), Qt::LeftButton);
        QVERIFY(Shows(Find<TImageControl>("PlotControl")));
        QVERIFY(w.ShownDocument().FenceWhiskers() && !w.ShownDocument().Horizontal());

        // A command that shows the data entry panel closes it.
        w.Action("MenuHikaku")->trigger();
        w.Action("MenuOpen")->trigger(); // cancelled
        QVERIFY(Shows(Find<QLabel>("PanelNyuuryoku")));
        QVERIFY(!Find<THelpMemo>("MemoHikaku")->isVisible());

        // The item sits behind the six methods, which keep their group.
        const QList<QAction*> items = w.Menu("MenuHoushiki")->actions();
        QCOMPARE(items.size(), 9);
        QVERIFY(items[6]->isSeparator());
        QCOMPARE(items[7], w.Action("MenuHikaku"));
        QCOMPARE(items[8]->menu(), w.Menu("MenuTejun"));
        QVERIFY(!w.Action("MenuHikaku")->isCheckable() && !w.Action("MenuHikaku")->actionGroup());
    }

    // The worked example from the menu: the columns that have a box, the
    // window's method; the numbers put in are summary's; it covers as the
    // help does, and follows the data and the method chosen.
    void theWorkedExampleFromTheMenu()
    {
        TFormMain& w = *Window;
        emit w.Menu("MenuTejun")->aboutToShow();
        for (QAction* item : w.Menu("MenuTejun")->actions())
            QVERIFY(item->isEnabled());
        MethodItem(2)->trigger();
        const QImage figure = Figure(w);
        w.Action("MenuTejun3")->trigger();
        QVERIFY(Shows(Find<THelpMemo>("MemoTejun")));
        QCOMPARE(Figure(w), figure);

        QProcess cli;
        cli.start(QUARTAPLOT_CLI, {"summary", "--method=2", "--json", BUILTIN_SAMPLES});
        QVERIFY(cli.waitForFinished());
        const QJsonObject summary = QJsonDocument::fromJson(cli.readAllStandardOutput())["columns"][2].toObject();
        // Column 3 holds 58 values, 4k-2 with k = 15; m1 = 58/4 lies between
        // x_14 = 127.37 and x_15 = 127.68.
        const QStringList lines = Find<THelpMemo>("MemoTejun")->toPlainText().split(QLatin1Char('\n'));
        for (const QString& line : {
                 QStringLiteral("  計算の手順　3列目　方式2"),
                 QStringLiteral("  n = 58 = 4k-2（k = 15）　平均 129.94"),
                 QStringLiteral("    m1 = n/4 = 58/4 = 29/2　→ x_14 と x_15 の間"),
                 QStringLiteral("    第1四分位数 = (x_(k-1) + x_k)/2 = (x_14 + x_15)/2"),
                 // As a student computes it, and as the figure writes it.
                 QStringLiteral("                = (127.37 + 127.68)/2 = %1（図では %2）")
                     .arg(QString::number(summary["q1"].toDouble(), 'g', QLocale::FloatingPointShortest))
                     .arg(FigureNumberOf(summary["q1"].toDouble())),
                 QStringLiteral("  　　　　　　［閉じる］"),
             })
            QVERIFY2(lines.contains(line), qPrintable(line));

        // A method chosen from the menu is the example's method too.
        MethodItem(4)->trigger();
        QVERIFY(Shows(Find<THelpMemo>("MemoTejun")));
        QVERIFY(Find<THelpMemo>("MemoTejun")->toPlainText().contains(QStringLiteral("計算の手順　3列目　方式4")));
        QTest::mouseClick(Find<THelpMemo>("MemoTejun")->viewport(), Qt::RightButton);
        QVERIFY(Shows(Find<THelpMemo>("MemoTejun")) && w.ShownDocument().FenceWhiskers() &&
                !w.ShownDocument().Horizontal());
        w.Action("MenuHelpHyouji")->trigger();
        QVERIFY(Shows(Find<THelpMemo>("MemoHyouji")));
        QTest::mouseClick(Find<THelpMemo>("MemoHyouji")->viewport(), Qt::LeftButton);
        QVERIFY(Shows(Find<THelpMemo>("MemoTejun")));

        // New data: the example follows, then closes when its column has
        // no box; only column 1 can be chosen then.
        w.Action("MenuTejun1")->trigger();
        Import(QStringLiteral("1\n2\n3\n5\n"));
        QVERIFY(Shows(Find<THelpMemo>("MemoTejun")));
        QVERIFY(Find<THelpMemo>("MemoTejun")->toPlainText().contains(QStringLiteral("n = 4 = 4k（k = 1）")));
        w.Action("MenuTejun1")->trigger();
        Import(QStringLiteral("1,1\n2,2\n3,3\n5,3\n"), 2);
        QVERIFY(Shows(Find<THelpMemo>("MemoTejun")));
        Import(QStringLiteral("1\n1\n"));
        QVERIFY(!Find<THelpMemo>("MemoTejun")->isVisible());
        emit w.Menu("MenuTejun")->aboutToShow();
        QVERIFY(!w.Action("MenuTejun1")->isEnabled() && w.Action("MenuTejun2")->isEnabled() &&
                !w.Action("MenuTejun3")->isEnabled());
    }

    // From the comparison: a click on a method's row works that column
    // through with that method, over the comparison, which a click on the
    // example brings back; the window's method stays.
    void theWorkedExampleFromTheComparison()
    {
        TFormMain& w = *Window;
        ClickComparisonRow(4, 5);
        QVERIFY(Shows(Find<THelpMemo>("MemoTejun")));
        QVERIFY(Find<THelpMemo>("MemoTejun")->toPlainText().contains(QStringLiteral("計算の手順　4列目　方式5")));
        QCOMPARE(w.ShownDocument().Method(), 6);
        QVERIFY(MethodItem(6)->isChecked());
        QTest::mouseClick(Find<THelpMemo>("MemoTejun")->viewport(), Qt::LeftButton);
        QVERIFY(Shows(Find<THelpMemo>("MemoHikaku")));
        QTest::mouseClick(Find<THelpMemo>("MemoHikaku")->viewport(), Qt::LeftButton, {}, OffTheRows);
        QVERIFY(Shows(Find<TImageControl>("PlotControl")));
    }

    // 図をコピー: on the clipboard the pixels that the save command writes,
    // whatever covers the figure; Ctrl+C stays the memo's copy, and the
    // figure pasted into the memo inserts nothing.
    void copyingTheFigure()
    {
        TFormMain& w = *Window;
        QTemporaryDir dir;
        w.Action("MenuDirection")->trigger();
        w.Action("MenuHelpHyouji")->trigger();
        w.Action("MenuCopy")->trigger();
        Dialogs.Answer = dir.filePath("figure.bmp");
        w.Action("MenuBmp")->trigger();
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(704, 614));
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
                 QImage(dir.filePath("figure.bmp")).convertToFormat(QImage::Format_RGB32));

        const QList<QAction*> items = w.Menu("MenuFile")->actions();
        QCOMPARE(items.indexOf(w.Action("MenuCopy")), items.indexOf(w.Action("MenuBmp")) + 1);
        QVERIFY(w.Action("MenuCopy")->shortcut().isEmpty());
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.Action("MenuNew")->trigger();
        QTest::keyClicks(Find<TMemo>("MemoHyouhon"), "12,34");
        Find<TMemo>("MemoHyouhon")->selectAll();
        QTest::keyClick(Find<TMemo>("MemoHyouhon"), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12,34"));
        QVERIFY(QGuiApplication::clipboard()->image().isNull());

        w.Action("MenuCopy")->trigger();
        QTest::keyClick(Find<TMemo>("MemoHyouhon"), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(Find<TMemo>("MemoHyouhon"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Find<TMemo>("MemoHyouhon")->toPlainText(), QStringLiteral("12,34"));
        QVERIFY(!QGuiApplication::clipboard()->image().isNull());
    }

    // 印刷: the figure that the save command saves, alone on one A4 page, as
    // wide as the printable area and at its top: its lines where the
    // bitmap has them, its numbers as text in the figure's font.
    void printingTheFigure_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("vertical") << false;
        QTest::newRow("horizontal") << true;
    }
    // The print's errors word themselves in both languages, the printer
    // named.
    void thePrintsErrorsHaveTheirMessages()
    {
        QCOMPARE(TPrintError(TPrintFailure::Printer, "lp0").Text(TLanguage::Japanese),
                 "プリンター lp0 で印刷できません");
        QCOMPARE(TPrintError(TPrintFailure::Printer, "lp0").Text(TLanguage::English),
                 "Cannot print on the printer lp0");
        QCOMPARE(ErrorBoxText(TPrintError(TPrintFailure::NothingToPrint), TLanguage::English),
                 "There is no figure to print.");
        QCOMPARE(TPrintError(TPrintFailure::Print).Text(TLanguage::Japanese), "印刷できません");
    }

    void printingTheFigure()
    {
        QFETCH(bool, horizontal);
        if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
            QSKIP("needs poppler-utils");
        TFormMain& w = *Window;
        if (horizontal)
            w.Action("MenuDirection")->trigger();
        QTemporaryDir dir;
        const QString pdf = dir.filePath("page.pdf");
        PrintDialog.Answer = pdf;
        w.Action("MenuPrint")->trigger();
        QCOMPARE(PrintDialog.Offered.size(), 1);
        QCOMPARE(PrintDialog.Offered[0].id(), QPageSize::A4);

        const QString info = QString::fromUtf8(Output("pdfinfo", {pdf}));
        QVERIFY2(info.contains(QRegularExpression("\\nPages: +1\\n")), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression("\\nPage size: .* pts \\(A4\\)\\n")), qPrintable(info));
        QVERIFY(Output("pdffonts", {pdf}).contains("IPAPGothic"));
        const QString text = QString::fromUtf8(Output("pdftotext", {pdf, "-"}));
        for (const QString& number : FigureNumbers())
            QVERIFY2(text.contains(number), qPrintable(number));

        // Rasterised at one pixel to a pixel of the figure, which the page
        // places at whole points: the lines within two pixels.
        const QRectF area = PrintableA4();
        const double dpi = 72 * 704 / area.width();
        QVERIFY(
            Output("pdftoppm", {"-r", QString::number(dpi, 'f', 6), "-png", "-singlefile", pdf, dir.filePath("page")})
                .isEmpty());
        const QImage page(dir.filePath("page.png"));
        const QRect figure(qRound(area.left() * dpi / 72), qRound(area.top() * dpi / 72), 704, 614);
        const QImage printed = page.copy(figure), bitmap = Figure(w).copy(0, 0, 704, 614);
        QRegion texts;
        for (const TDrawOp& op : w.Surface()->Canvas().Recording())
            if (op.Kind == TDrawOp::TKind::Text)
                texts += QRect(QPoint(op.Rect.Left, op.Rect.Top), QPoint(op.Rect.Right, op.Rect.Bottom))
                             .adjusted(-2, -2, 2, 2);
        QPoint missing;
        QVERIFY2(
            DarkNear(bitmap, printed, texts, 2, &missing),
            qPrintable(QStringLiteral("nothing printed near the bitmap's %1, %2").arg(missing.x()).arg(missing.y())));
        // Nothing else on the page, not even a seam at the figure's edge:
        // white away from the bitmap's lines and the texts.
        const auto nearLines = [&](QPoint OnPage) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (const QPoint p = OnPage - figure.topLeft() + QPoint(dx, dy);
                        bitmap.valid(p) && qGray(bitmap.pixel(p)) < 128)
                        return true;
            return false;
        };
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 250 && !texts.contains(QPoint(x, y) - figure.topLeft()) &&
                    !nearLines(QPoint(x, y)))
                    QFAIL(qPrintable(QStringLiteral("ink at %1, %2 of the page").arg(x).arg(y)));
    }

    // Text given to the page: its lines from the top in their order, whole
    // within the printable width, in the Gothic; below them the figure, as
    // large as the rest of the page takes, centred.
    // From the worked example: its text above the figure of its method (1
    // here, 6 in the window), on one page.
    void printingTheWorkedExample()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("needs poppler-utils");
        TFormMain& w = *Window;
        const QImage figure = Figure(w);
        ClickComparisonRow(2, 1);
        QVERIFY(Shows(Find<THelpMemo>("MemoTejun")));
        QTemporaryDir dir;
        const QString pdf = dir.filePath("handout.pdf");
        PrintDialog.Answer = pdf;
        w.Action("MenuPrint")->trigger();
        QVERIFY(QString::fromUtf8(Output("pdfinfo", {pdf})).contains(QRegularExpression("\\nPages: +1\\n")));
        const QString text = QString::fromUtf8(Output("pdftotext", {"-layout", pdf, "-"}));
        const QStringList expected = {
            QStringLiteral("計算の手順"), // pdftotext makes its ideographic spaces spaces
            QStringLiteral("2列目"),
            QStringLiteral("方式1"),
            QStringLiteral("m1 = (n+3)/4 = (47+3)/4 = 25/2"),
            QStringLiteral("= (126.73 + 126.82)/2 = 126.775（図では 126.78）"),
            QStringLiteral("x_46 = 135.24"),
            QStringLiteral("126.23"), // column 1's Q1 by method 1, written in the figure
        };
        // The figure says which box the handout explains.
        QVERIFY(text.contains(QStringLiteral("▲ 2列目")));
        QVERIFY(text.contains(QStringLiteral("1列目")));
        qsizetype at = 0;
        for (const QString& part : expected)
        {
            at = text.indexOf(part, at);
            QVERIFY2(at >= 0, qPrintable(part));
        }
        QVERIFY(!text.contains(QStringLiteral("126.10"))); // by method 6
        QCOMPARE(w.ShownDocument().Method(), 6);
        QCOMPARE(Figure(w), figure);
    }

    void printingTextAboveTheFigure_data()
    {
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::addColumn<QPageLayout::Orientation>("orientation");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("columns"); // half-width columns of each line
        QTest::newRow("one line") << QPageSize::A4 << QPageLayout::Portrait << 1 << 100;
        QTest::newRow("45 lines") << QPageSize::A4 << QPageLayout::Portrait << 45 << 100;
        QTest::newRow("60 lines") << QPageSize::A4 << QPageLayout::Portrait << 60 << 100;
        QTest::newRow("landscape") << QPageSize::A4 << QPageLayout::Landscape << 30 << 100;
        QTest::newRow("narrow paper") << QPageSize::EnvelopeDL << QPageLayout::Portrait << 45 << 100;
        QTest::newRow("lines wider than 100 columns") << QPageSize::A4 << QPageLayout::Portrait << 45 << 160;
    }
    void printingTextAboveTheFigure()
    {
        QFETCH(QPageSize::PageSizeId, paper);
        QFETCH(QPageLayout::Orientation, orientation);
        QFETCH(int, lines);
        QFETCH(int, columns);
        if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
            QSKIP("needs poppler-utils");
        TFormMain& w = *Window;
        QStringList text; // "第01行" takes 6 half-width columns
        for (int i = 1; i <= lines; ++i)
        {
            QString line = QStringLiteral("第%1行").arg(i, 2, 10, QLatin1Char('0'));
            while (line.size() < columns - 2)
                line += QChar(char16_t(u'0' + line.size() % 10));
            text << line;
        }
        QTemporaryDir dir;
        const QString pdf = dir.filePath("page.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(paper));
        printer.setPageOrientation(orientation);
        const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
        TMyImage drawn(FigureWidth, FigureHeight);
        w.ShownDocument().Draw(drawn);
        PrintPage(printer, drawn.Canvas(), FigurePixels(drawn), text);

        QVERIFY(QString::fromUtf8(Output("pdfinfo", {pdf})).contains(QRegularExpression("\\nPages: +1\\n")));
        const QByteArray fonts = Output("pdffonts", {pdf});
        QVERIFY2(fonts.contains("IPAGothic") && fonts.contains("IPAPGothic"), fonts.constData());
        QStringList read;
        QRectF textBox;
        QString figureText;
        for (const TPdfWord& word : PdfWords(pdf))
            if (word.Text.startsWith(u'第'))
            {
                read << word.Text;
                textBox |= word.Box;
            }
            else
                figureText += word.Text + ' ';
        QCOMPARE(read, text);
        QVERIFY(textBox.top() >= area.top() && textBox.top() < area.top() + 10);
        QVERIFY2(textBox.left() >= area.left() - 0.5 && textBox.right() <= area.right() + 0.5,
                 qPrintable(QStringLiteral("%1 to %2").arg(textBox.left()).arg(textBox.right())));
        for (const QString& number : FigureNumbers())
            QVERIFY2(figureText.contains(number), qPrintable(number));

        // Where the figure lies, in points, from its ink below the text and
        // the bitmap's ink.
        const double dpi = 144, point = 72 / dpi;
        QVERIFY(Output("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", pdf, dir.filePath("page")})
                    .isEmpty());
        const QRect printedInk = InkBox(QImage(dir.filePath("page.png")), int(textBox.bottom() / point) + 1);
        const QRect figureInk = InkBox(Figure(w).copy(0, 0, 704, 614), 0);
        const double scale = printedInk.width() * point / figureInk.width();
        const QRectF figure(printedInk.left() * point - figureInk.left() * scale,
                            printedInk.top() * point - figureInk.top() * scale, 704 * scale, 614 * scale);
        const QString where = QStringLiteral("figure %1, %2 to %3, %4 on %5, %6 to %7, %8")
                                  .arg(figure.left())
                                  .arg(figure.top())
                                  .arg(figure.right())
                                  .arg(figure.bottom())
                                  .arg(area.left())
                                  .arg(area.top())
                                  .arg(area.right())
                                  .arg(area.bottom());
        QVERIFY2(figure.top() > textBox.bottom() && figure.bottom() < area.bottom() + 2, qPrintable(where));
        QVERIFY2(std::abs(figure.left() - area.left() - (area.right() - figure.right())) < 2, qPrintable(where));
        QVERIFY2(figure.left() < area.left() + 2 || figure.bottom() > area.bottom() - 2, qPrintable(where));
    }

    // A cancelled dialog prints nothing, even with a file chosen; a file
    // that cannot be made or written whole is an error box, not a page lost
    // in silence.
    void printingCancelledOrFailing()
    {
        TFormMain& w = *Window;
        const QList<QAction*> items = w.Menu("MenuFile")->actions();
        QCOMPARE(items.indexOf(w.Action("MenuPrint")), items.indexOf(w.Action("MenuCopy")) + 1);
        QCOMPARE(w.Action("MenuPrint")->text(), QStringLiteral("印刷 (&Print)"));
        QCOMPARE(w.Action("MenuPrint")->shortcut(), QKeySequence(Qt::ControlModifier | Qt::Key_P));

        QTemporaryDir dir;
        PrintDialog.Answer = dir.filePath("page.pdf");
        PrintDialog.Cancel = true;
        TErrorBox box = ErrorBoxOf([&] { w.Action("MenuPrint")->trigger(); });
        QCOMPARE(box.Text, QString());
        QCOMPARE(PrintDialog.Offered.size(), 1);
        QVERIFY(QDir(dir.path()).isEmpty());

        PrintDialog.Answer = dir.filePath("gone/page.pdf");
        PrintDialog.Cancel = false;
        box = ErrorBoxOf([&] { w.Action("MenuPrint")->trigger(); });
        QCOMPARE(
            box.Text,
            QStringLiteral("ファイル %1 を作成できません\nフォルダーがありません.").arg(dir.filePath("gone/page.pdf")));
        QVERIFY(QDir(dir.path()).isEmpty());

        // A full disk: the error box, and an earlier file as it was (Qt's
        // own writer left half a page there and called it printed).
        TSmallDisk disk;
        if (!disk.Mounted)
            QSKIP("mounting a tmpfs needs root");
        const QString name = disk.FilePath("page.pdf");
        QFile old(name);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("earlier page") == 12);
        old.close();
        QVERIFY(disk.LeaveFree(1)); // the page takes more
        PrintDialog.Answer = name;
        box = ErrorBoxOf([&] { w.Action("MenuPrint")->trigger(); });
        QCOMPARE(box.Text, QStringLiteral("ファイル %1 を作成できません\nディスクがいっぱいです.").arg(name));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("earlier page"));
        QCOMPARE(QDir(disk.Folder.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"filler", "page.pdf"}));
    }

    // Data near a double's limit, whose fences (method 2's) lie beyond it:
    // every method takes it, for the fences are exact and never a double.
    void theSixMethodsOfDataNearADoublesLimit()
    {
        TFormMain& w = *Window;
        w.Action("MenuNew")->trigger();
        w.Action("MenuHikaku")->trigger();
        const TErrorBox box = ErrorBoxOf([&] { Import("-6e307\n-1\n1\n6e307\n"); });
        QCOMPARE(box.Text, QString());
        QVERIFY(Shows(Find<THelpMemo>("MemoHikaku")));
        CheckComparison();
    }
};

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    // Japanese, whatever the desktop's language: tests of English choose it.
    TApplication::SetLanguage(TLanguage::Japanese);
    TestApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app.moc"
