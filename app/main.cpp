// Quartaplot: box-and-whisker plots of up to four samples.

#include "app/MainForm.h"
#include "framework/Application.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TFormMain window;
    FormMain = &window;
    window.show();
    return application.exec();
}
