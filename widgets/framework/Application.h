#pragma once

#include <QApplication>

#include <exception>
#include <functional>

// The application object: the program's title, the font mapping, and the
// one place where a command's error is caught and shown.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    // Runs one command of the user. An error stops it where it arose (what
    // it changed so far stays changed) and is shown in the error box; the
    // program goes on.
    static void Run(const std::function<void()>& Command);

    // The error box: error icon, the title, the message, one OK button.
    static void ShowException(const std::exception& Error);
};

// The message as the error box shows it: a full stop is added when its last
// character sorts after ".".
QString ErrorBoxText(const QString& Message);
