// Quartaplot: box-and-whisker plots of up to four samples.

#include "app/MainForm.h"
#include "widgets/framework/Application.h"

#include <cstdio>
#include <cstring>

namespace
{

constexpr const char* Usage =
    "Usage: quartaplot [FILE]\n"
    "Draws box-and-whisker plots of up to four samples. With FILE, starts with\n"
    "that file's sample text in place of the built-in data set.\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n";

bool Is(const char* Argument, const char* Short, const char* Long)
{
    return std::strcmp(Argument, Short) == 0 || std::strcmp(Argument, Long) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Answered before the application object, which needs a display.
    if (argc == 2 && Is(argv[1], "-h", "--help"))
        return std::fputs(Usage, stdout) < 0 ? 1 : 0;
    // Both options count only as the sole argument: "-h a.txt" passes on to the check below and
    // returns 2. A failed write returns 1.
    if (argc == 2 && Is(argv[1], "-V", "--version"))
        return std::printf("quartaplot %s\n", QUARTAPLOT_VERSION) < 0 ? 1 : 0;

    TApplication application(argc, argv); // takes Qt's own options out of the arguments
    QStringList files = QApplication::arguments().mid(1);
    // value(0) is an empty string when no argument is left, so a start without a file needs no
    // test of its own here or below.
    const bool endOfOptions = files.value(0) == QLatin1String("--");
    if (endOfOptions)
        files.removeFirst();
    // After "--" a leading dash belongs to the file's name: "-- -a.txt" starts with the file
    // -a.txt, while "-a.txt" alone gets the usage text.
    if (files.size() > 1 || (!endOfOptions && files.value(0).startsWith(QLatin1Char('-'))))
    {
        std::fputs(Usage, stderr);
        return 2;
    }

    TFormMain window;
    window.StartFile = files.value(0);
    window.show();
    return application.exec();
}
