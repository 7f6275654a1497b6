#include "widgets/framework/Application.h"

#include "widgets/framework/Fonts.h"

#include <QLibraryInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QTranslator>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // No display name: Qt would append it to every dialog's title.
    setApplicationName(QStringLiteral("Quartaplot"));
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
    // Right after a dialog closes no window is active yet: the box still
    // belongs to the main window.
    QWidget* owner = activeWindow();
    for (QWidget* window : topLevelWidgets())
        if (!owner && window->isVisible() && qobject_cast<QMainWindow*>(window))
            owner = window;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quartaplot"), ErrorBoxText(QString::fromUtf8(Error.what())),
                    QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText); // the message may quote the user's data
    box.exec();
}
