#include "framework/Application.h"

#include "framework/Fonts.h"

#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Quartaplot"));
    setApplicationDisplayName(QStringLiteral("Quartaplot"));
    // Docks and task bars match the window to its menu entry and icon by this.
    setDesktopFileName(QStringLiteral("org.quartaplot.Quartaplot"));
    MapProductFonts();
    // The program speaks Japanese, and so do Qt's own dialogs and menus.
    auto* translator = new QTranslator(this);
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}

void TApplication::Run(const std::function<void()>& Command)
{
    // Errors never travel through Qt's own frames: they stop here.
    try
    {
        Command();
    }
    catch (const std::exception& error)
    {
        ShowException(error);
    }
}

QString ErrorBoxText(const QString& Message)
{
    if (!Message.isEmpty() && Message.back() > QLatin1Char('.'))
        return Message + QLatin1Char('.');
    return Message;
}

void TApplication::ShowException(const std::exception& Error)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quartaplot"),
                    ErrorBoxText(QString::fromUtf8(Error.what())), QMessageBox::Ok,
                    activeWindow());
    box.exec();
}
