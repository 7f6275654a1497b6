/*
 * Keeps one list of the opened screens of both stacks, in order of opening, and derives from it
 * what each stack shows. Each change to the list or the figure ends in Show. A screen's level is
 * read from its parent, the stack that holds it.
 */
#include "app/Screens.h"

#include <algorithm>

TScreens::TScreens(QStackedWidget* Upper, QStackedWidget* Lower) : Upper(Upper), Lower(Lower) { Show(); }

void TScreens::Open(QWidget* Screen)
{
    // Reopening moves a screen to the end, so it is listed once.
    std::erase(Opened, Screen);
    Opened.push_back(Screen);
    Show();
}

void TScreens::Close(QWidget* Screen)
{
    std::erase(Opened, Screen);
    Show();
}

bool TScreens::IsOpen(const QWidget* Screen) const { return std::ranges::find(Opened, Screen) != Opened.end(); }

QWidget* TScreens::InView() const
{
    const auto last = [this](const QStackedWidget* Level) {
        const auto at = std::ranges::find_if(Opened.rbegin(), Opened.rend(),
                                             [Level](const QWidget* Screen) { return Screen->parent() == Level; });
        return at == Opened.rend() ? nullptr : *at;
    };
    QWidget* upper = last(Upper);
    return upper ? upper : last(Lower);
}

void TScreens::SetFigure(QWidget* Shown)
{
    Figure = Shown;
    Lower->addWidget(Figure);
    Show();
}

void TScreens::Show()
{
    QWidget* upper = nullptr;
    QWidget* lower = Figure;
    // Later screens overwrite earlier ones, so the last opened of each level wins.
    for (QWidget* screen : Opened)
        (screen->parent() == Upper ? upper : lower) = screen;
    Upper->setCurrentWidget(upper ? upper : Lower);
    if (lower)
        Lower->setCurrentWidget(lower);
}
