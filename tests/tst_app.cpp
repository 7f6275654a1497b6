// The main window driven as a user drives it: menu commands, shortcuts,
// mouse presses on the figure, the import button and the dialogs.

#include "app/MainForm.h"
#include "framework/Application.h"
#include "stats/Summary.h"

#include <QMessageBox>
#include <QTextBlock>
#include <QtTest>

#include <functional>
#include <memory>

namespace
{

// Answers the window's file dialogs with a prepared name, or cancels.
class TAnsweredDialogs : public TFileDialogs
{
public:
    std::optional<QString> Answer;
    QList<TFileDialogSettings> Asked;
    std::optional<QString> Execute(QWidget*, const TFileDialogSettings& Settings) override
    {
        Asked << Settings;
        return Answer;
    }
};

struct TErrorBox
{
    QString Title, Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    int Buttons = 0;
};

// Runs Action and closes the error box it shows, if any.
TErrorBox ErrorBoxOf(const std::function<void()>& Action)
{
    TErrorBox seen;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        {
            seen = {box->windowTitle(), box->text(), box->icon(), int(box->buttons().size())};
            box->accept();
        }
    });
    timer.start(10);
    Action();
    return seen;
}

QImage Figure(const TFormMain& Window) { return Window.Plot->Bitmap(); }

bool AllWhite(const QImage& Image)
{
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (Image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

} // namespace

class TestApp : public QObject
{
    Q_OBJECT

    std::unique_ptr<TFormMain> Window;
    TAnsweredDialogs Dialogs;

    // What the user sees at the centre of the area.
    QWidget* OnTop() const
    {
        QWidget* area = Window->Area;
        return area->childAt(area->rect().center());
    }
    bool Shows(QWidget* Widget) const
    {
        for (QWidget* w = OnTop(); w; w = w->parentWidget())
            if (w == Widget)
                return true;
        return false;
    }
    void Import(const QString& Text, int StartCol = 1)
    {
        Window->MemoHyouhon->setPlainText(Text);
        Window->SpinEditLoadCol->setValue(StartCol);
        QTest::mouseClick(Window->ButtonTorikomu, Qt::LeftButton);
    }

private slots:
    void init()
    {
        Window = std::make_unique<TFormMain>();
        Window->Dialogs = &Dialogs;
        Dialogs = {};
        Window->show();
        QVERIFY(QTest::qWaitForWindowExposed(Window.get()));
        QTRY_VERIFY(Window->Plot);
    }
    void cleanup() { Window.reset(); }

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
        QCOMPARE(w.Area->size(), QSize(705, 615));
        QCOMPARE(Figure(w).size(), QSize(705, 615));
        QCOMPARE(w.Plot->OriginX, 352);
        QCOMPARE(w.Plot->OriginY, 307);
        QVERIFY(!w.TimerCreate->isActive());
        QCOMPARE(int(w.Method), 6);
        QVERIFY(w.FenceWhiskers && !w.Horizontal);
        QVERIFY(w.MenuH6->isChecked());
        const int rows[] = {58, 47, 58, 47};
        for (int col = 1; col <= 4; ++col)
            QCOMPARE(int(w.Columns[col].ValidRows), rows[col - 1]);
        QCOMPARE(w.StringGridHyouhon->item(0, 0)->text(), QStringLiteral("  129.07"));
        QVERIFY(!AllWhite(Figure(w)));
        // The reference picture is shown, but beneath the figure.
        QVERIFY(w.ImageHoushiki->isVisible());
        QVERIFY(Shows(w.Plot));
        QVERIFY(!w.PanelNyuuryoku->isVisible() && !w.MemoHoushiki->isVisible() && !w.MemoHyouji->isVisible());
    }

    void importingFromAStartColumn()
    {
        TFormMain& w = *Window;
        w.MemoHyouhon->clear();
        w.PanelNyuuryoku->show();
        Import("1,2\n3,4\n5,6\n7,8\n", 3);
        QVERIFY(!w.PanelNyuuryoku->isVisible());
        QCOMPARE(int(w.Columns[1].ValidRows), 58);
        QCOMPARE(int(w.Columns[2].ValidRows), 47);
        QCOMPARE(int(w.Columns[3].ValidRows), 4);
        QCOMPARE(w.Columns[3].Entries[4].Value, 7.0);
        QCOMPARE(w.Columns[4].Summary[spMax].Value, 8.0);
        QCOMPARE(w.StringGridHyouhon->item(3, 3)->text(), QStringLiteral("    8.00"));
        QCOMPARE(w.StringGridHyouhon->item(4, 2), nullptr); // the old rows are emptied
        QCOMPARE(w.StringGridHyouhon->item(50, 0)->text().trimmed().isEmpty(), false);
    }

    void aFailingImport()
    {
        TFormMain& w = *Window;
        w.PanelNyuuryoku->show();
        const TErrorBox box = ErrorBoxOf([&] { Import("1\n2\n1.2.3\n"); });
        QCOMPARE(box.Title, QStringLiteral("Quartaplot"));
        QCOMPARE(box.Text, QStringLiteral("'1.2.3' は浮動小数点数ではありません."));
        QCOMPARE(box.Icon, QMessageBox::Critical);
        QCOMPARE(box.Buttons, 1);
        QVERIFY(w.PanelNyuuryoku->isVisible());
        QCOMPARE(int(w.Columns[1].ValidRows), 3);
        QCOMPARE(int(w.Columns[1].DistinctCount), 2); // the rows read before the error, ordered
        // The window goes on: a change of method recomputes safely.
        w.MenuH1->trigger();
        QCOMPARE(w.Columns[1].Total, 2);
    }

    void methodItemsRecomputeAndRedraw()
    {
        TFormMain& w = *Window;
        const QImage before = Figure(w).copy();
        w.MenuH1->trigger();
        QCOMPARE(int(w.Method), 1);
        QVERIFY(w.MenuH1->isChecked() && !w.MenuH6->isChecked());
        TSampleColumn expected = w.Columns[1];
        CalcSummary(expected, 1);
        QCOMPARE(w.Columns[1].Summary[spQ1].Value, expected.Summary[spQ1].Value);
        QVERIFY(Figure(w) != before);

        // The checked item again still recomputes.
        w.Columns[2].Summary[spQ1].Value = -1;
        w.MenuH1->trigger();
        QVERIFY(w.MenuH1->isChecked());
        QVERIFY(w.Columns[2].Summary[spQ1].Value > 0);
    }

    void togglesByMenuAndMouse()
    {
        TFormMain& w = *Window;
        const QPoint centre = w.Plot->rect().center();
        QTest::mouseClick(w.Plot, Qt::LeftButton, {}, centre);
        QVERIFY(w.Horizontal);
        QTest::mouseClick(w.Plot, Qt::MiddleButton, {}, centre);
        QVERIFY(!w.Horizontal);
        QTest::mouseClick(w.Plot, Qt::RightButton, {}, centre);
        QVERIFY(!w.FenceWhiskers);
        // Both presses of a double click count: it arrives as a click and a
        // double-click press.
        QTest::mouseClick(w.Plot, Qt::LeftButton, {}, centre);
        QTest::mouseDClick(w.Plot, Qt::LeftButton, {}, centre);
        QVERIFY(!w.Horizontal);
        w.MenuDirection->trigger();
        QVERIFY(w.Horizontal);
        w.MenuHige->trigger();
        QVERIFY(w.FenceWhiskers);
    }

    void newDataLeavesAWhiteFigure()
    {
        TFormMain& w = *Window;
        w.MenuNew->trigger();
        QVERIFY(w.MemoHyouhon->toPlainText().isEmpty());
        QVERIFY(AllWhite(Figure(w)));
        QVERIFY(w.PanelNyuuryoku->isVisible());
        for (int col = 1; col <= 4; ++col)
            QCOMPARE(int(w.Columns[col].ValidRows) + int(w.Columns[col].DistinctCount), 0);
        QCOMPARE(w.StringGridHyouhon->item(0, 0), nullptr);
        w.MenuDirection->trigger(); // redraws nothing but white
        w.MenuH2->trigger();
        QVERIFY(AllWhite(Figure(w)));
    }

    void shortcutsWinOverTheMemo()
    {
        TFormMain& w = *Window;
        w.MenuNew->trigger();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.MemoHyouhon->setFocus();
        QTest::keyClicks(w.MemoHyouhon, "12");
        w.MemoHyouhon->selectAll();
        QTest::keyClick(w.MemoHyouhon, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(w.MemoHyouhon->toPlainText().isEmpty()); // new data, not a key of the memo
        QTest::keyClicks(w.MemoHyouhon, "34");
        w.MemoHyouhon->selectAll();
        QTest::keyClick(w.MemoHyouhon, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(w.MemoHyouhon->toPlainText(), QStringLiteral("34")); // nothing was cut
        QVERIFY(!w.isVisible());
        QCOMPARE(w.Plot, nullptr);
    }

    void openingAFile()
    {
        TFormMain& w = *Window;
        const QString original = w.MemoHyouhon->toPlainText();
        w.MenuOpen->trigger(); // cancelled
        QVERIFY(w.PanelNyuuryoku->isVisible());
        QCOMPARE(w.MemoHyouhon->toPlainText(), original);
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
        w.MenuOpen->trigger();
        QCOMPARE(w.MemoHyouhon->toPlainText(), QStringLiteral("標本\n1,2\n3,4\n"));
        QCOMPARE(int(w.Columns[1].ValidRows), 58); // nothing imported yet
        w.MenuOpen->trigger();
        QCOMPARE(Dialogs.Asked.last().FileName, file.fileName()); // offered again

        Dialogs.Answer = dir.filePath("gone.csv");
        const TErrorBox box = ErrorBoxOf([&] { w.MenuOpen->trigger(); });
        QCOMPARE(box.Text, QStringLiteral("ファイル %1 は開けません.").arg(dir.filePath("gone.csv")));
        QCOMPARE(w.MemoHyouhon->toPlainText(), QStringLiteral("標本\n1,2\n3,4\n"));
        QVERIFY(w.PanelNyuuryoku->isVisible());
    }

    // The saved figure is what quartaplot-cli render writes for the same
    // data and settings, even while a help screen covers the figure.
    void savingTheFigure()
    {
        TFormMain& w = *Window;
        QTemporaryDir dir;
        w.MenuDirection->trigger();
        w.MenuHelpHyouji->trigger();
        Dialogs.Answer = dir.filePath("figure");
        w.MenuBmp->trigger();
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
        w.MenuBmp->trigger(); // cancelled: nothing happens
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }

    void helpScreensCoverAsTheyShould()
    {
        TFormMain& w = *Window;
        QVERIFY(w.MemoHoushiki->isReadOnly());
        QVERIFY(!w.MemoHyouji->isReadOnly());
        QCOMPARE(w.MemoHyouji->document()->blockCount(), 30);
        QCOMPARE(w.MemoHoushiki->document()->blockCount(), 40);
        QCOMPARE(w.MemoHyouji->document()->findBlockByNumber(25).text(),
                 QStringLiteral("  　　　        　　　［閉じる］"));

        // Over the data entry panel: the method help, then the picture, which
        // stays beneath the panel until an import hides the panel.
        w.MenuNew->trigger();
        w.MenuHelpHoushiki->trigger();
        QVERIFY(Shows(w.MemoHoushiki));
        QTest::mouseClick(w.MemoHoushiki->viewport(), Qt::LeftButton);
        QVERIFY(!w.MemoHoushiki->isVisible() && w.ImageHoushiki->isVisible());
        QVERIFY(Shows(w.PanelNyuuryoku));
        Import("1\n2\n3\n4\n");
        QVERIFY(Shows(w.ImageHoushiki));

        // The usage help over the method help, and back.
        w.MenuHelpHoushiki->trigger();
        w.MenuHelpHyouji->trigger();
        QVERIFY(Shows(w.MemoHyouji));
        // A help screen takes the mouse: no toggle, a right press does nothing.
        QTest::mouseClick(w.MemoHyouji->viewport(), Qt::RightButton);
        QVERIFY(!w.Horizontal && w.FenceWhiskers && w.MemoHyouji->isVisible());
        QTest::mouseClick(w.MemoHyouji->viewport(), Qt::LeftButton);
        QVERIFY(Shows(w.MemoHoushiki));
        QTest::mouseClick(w.MemoHoushiki->viewport(), Qt::LeftButton);
        QVERIFY(Shows(w.ImageHoushiki));
        QTest::mouseClick(w.ImageHoushiki, Qt::LeftButton);
        QVERIFY(Shows(w.Plot));
        QVERIFY(!w.Horizontal);
    }
};

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TestApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app.moc"
