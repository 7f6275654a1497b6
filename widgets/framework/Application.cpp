#include "widgets/framework/Application.h"

#include "core/files/SaveFile.h"
#include "reports/ErrorText.h"
#include "widgets/framework/Fonts.h"

#include <QLibraryInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QTranslator>

namespace
{

Core::TLanguage CurrentLanguage = Core::TLanguage::Japanese;
// The program's texts in English, or Qt's own dialogs and menus in Japanese.
QTranslator* Translator = nullptr;

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // No display name: Qt would append it to every dialog's title.
    setApplicationName(QStringLiteral("Quartaplot"));
    // Docks and task bars match the window to its menu entry and icon by this.
    setDesktopFileName(QStringLiteral("org.quartaplot.Quartaplot"));
    MapProductFonts();
    // Ended by the session or kill, the window takes an unfinished save's
    // file with it, as quartaplot-cli does.
    Core::RemoveUnfinishedSaveWhenStopped();
    CurrentLanguage = Core::DesktopLanguage(); // its translations come with the window
}

Core::TLanguage TApplication::Language() { return CurrentLanguage; }

void TApplication::SetLanguage(Core::TLanguage Language)
{
    CurrentLanguage = Language;
    if (Translator)
        removeTranslator(Translator);
    delete Translator;
    Translator = new QTranslator;
    // The program's texts are Japanese and Qt's English: each language has
    // the other's translated.
    if (Language == Core::TLanguage::English)
    {
        if (!Translator->load(QStringLiteral(":/i18n/quartaplot_en.qm")))
            qFatal("The English translation is missing from the resources");
        installTranslator(Translator);
    }
    // Without Debian's translations Qt's own texts stay English.
    else if (Translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(Translator);
    // Qt posts the windows their LanguageChange: they change now, before the
    // command that changed the language returns.
    sendPostedEvents(nullptr, QEvent::LanguageChange);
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

void TApplication::ShowException(const std::exception& Error)
{
    // Right after a dialog closes no window is active yet: the box still
    // belongs to the main window.
    QWidget* owner = activeWindow();
    for (QWidget* window : topLevelWidgets())
        if (!owner && window->isVisible() && qobject_cast<QMainWindow*>(window))
            owner = window;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quartaplot"),
                    QString::fromStdString(ErrorBoxText(Error, CurrentLanguage)), QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText); // the message may quote the user's data
    box.exec();
}
