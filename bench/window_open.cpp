// The window opening a large sample file through データを読む, as a user
// does: from the command to the memo filled, the panel painted and the
// table's fields found (the pause in typing passed). Prints the time and
// the process's peak memory. One file per run, so that the peak is its own:
//   window_open FILE   (bench/window-open.sh runs it on the worst files)

#include "app/MainForm.h"
#include "widgets/framework/Application.h"

#include <QElapsedTimer>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

namespace
{

class TAnswer : public TFileDialogs
{
public:
    explicit TAnswer(QString Name) : Name(std::move(Name)) {}
    std::optional<QString> Execute(QWidget*, const TFileDialogSettings&) override { return Name; }
    std::optional<int> ChooseSheet(QWidget*, const QStringList&) override { return 0; }

private:
    QString Name;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fputs("Usage: window_open FILE\n", stderr);
        return 2;
    }
    TApplication application(argc, argv);
    TFormMain window;
    TAnswer answer(QString::fromLocal8Bit(argv[1]));
    window.Dialogs = &answer;
    window.show();
    // Once the first figure is drawn (the start-up timer has run), open.
    QTimer::singleShot(500, [&] {
        QElapsedTimer timer;
        timer.start();
        window.Action("MenuOpen")->trigger();
        const qint64 open = timer.restart();
        rusage opened{};
        getrusage(RUSAGE_SELF, &opened);
        window.repaint();
        const qint64 paint = timer.restart();
        // The table's fields, found once the typing pauses.
        QTimer* chooser = window.findChild<QTimer*>(QStringLiteral("ChooserTimer"));
        qint64 fields = 0;
        if (chooser && chooser->isActive())
        {
            chooser->setInterval(0);
            chooser->start();
            timer.restart();
            while (chooser->isActive())
                application.processEvents();
            fields = timer.elapsed();
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("open %lld ms, paint %lld ms, fields %lld ms, peak %ld MB (%ld MB before the fields)\n",
                    static_cast<long long>(open), static_cast<long long>(paint), static_cast<long long>(fields),
                    usage.ru_maxrss / 1024, opened.ru_maxrss / 1024);
        application.quit();
    });
    return application.exec();
}
