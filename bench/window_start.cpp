// The window as the program starts it, ended as soon as the figure is
// painted for the first time: its run is the time from start to the first
// figure. Compared with bare_window by window-start.sh.

#include "app/MainForm.h"
#include "framework/Application.h"

#include <QTimer>

namespace
{

// Quits after the first paint of the figure's control, once the paint is
// on the screen.
class TFirstFigure : public QObject
{
public:
    explicit TFirstFigure(const TFormMain& Window) : Window(Window) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint && Watched == Window.PlotControl)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }

private:
    const TFormMain& Window;
};

} // namespace

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TFormMain window;
    FormMain = &window;
    TFirstFigure firstFigure(window);
    application.installEventFilter(&firstFigure);
    window.show();
    return application.exec();
}
