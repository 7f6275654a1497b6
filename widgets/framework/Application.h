#pragma once

#include "core/text/Language.h"

#include <QApplication>

#include <exception>
#include <functional>

// The application object: the program's title, the font mapping, its
// language, and the one place where a command's error is caught and shown.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    // Runs one command of the user. An error stops it where it arose (what
    // it changed so far stays changed) and is shown in the error box; the
    // program goes on.
    static void Run(const std::function<void()>& Command);

    // The error box: error icon, the title, the message in the program's
    // language, one OK button.
    static void ShowException(const std::exception& Error);

    // The language of the program's texts and of Qt's own. Setting it
    // sends every window a LanguageChange event at once.
    static Core::TLanguage Language();
    static void SetLanguage(Core::TLanguage Language);
};
