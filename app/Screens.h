#pragma once

#include <QStackedWidget>

#include <vector>

// The screens of the figure's area, in two stacks: the lower level holds the
// figure and the reference tables picture; the upper one the lower level,
// the data entry panel, the help screens, the comparison and the worked
// example. An opened screen comes into view over the others of its level;
// those stay open beneath it, and closing the one in view shows the one
// opened before it, down to the figure.
class TScreens
{
public:
    TScreens(QStackedWidget* Upper, QStackedWidget* Lower);

    // Screen (a page of either stack) in view over the others of its level.
    void Open(QWidget* Screen);
    // Screen out of view, closed; those beneath it come into view.
    void Close(QWidget* Screen);
    bool IsOpen(const QWidget* Screen) const;
    // The screen the user sees: the upper level's last opened, else the
    // lower level's; null when that is the figure.
    QWidget* InView() const;
    // The figure: the lower level's screen when nothing of it is open.
    void SetFigure(QWidget* Figure);

private:
    void Show();

    QStackedWidget* Upper;
    QStackedWidget* Lower;
    QWidget* Figure = nullptr;
    std::vector<QWidget*> Opened; // of both levels, the last opened last
};
