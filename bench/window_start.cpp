// The window as the program starts it, ended when the figure is first
// painted (FirstPaint.h). Compared with bare_window by window-start.sh.

#include "FirstPaint.h"
#include "app/MainForm.h"
#include "widgets/framework/Application.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TFormMain window;
    TFirstPaint firstFigure([&] { return window.findChild<const QWidget*>(QStringLiteral("PlotControl")); });
    application.installEventFilter(&firstFigure);
    window.show();
    return application.exec();
}
