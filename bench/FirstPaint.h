#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

// Ends the program after the first paint of the widget that Target names
// (null until it exists), writing on standard output the milliseconds since
// the moment in $QUARTAPLOT_BENCH_START (nanoseconds since the epoch, as
// `date +%s%N` writes them): the time from start to the first picture,
// whatever the program does after it. The paint's pixels reach the screen
// in the same pass, before the queued quit.
class TFirstPaint : public QObject
{
public:
    explicit TFirstPaint(std::function<const QWidget*()> Target) : Target(std::move(Target)) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint && !Painted && Watched == Target())
        {
            Painted = true;
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            const char* start = std::getenv("QUARTAPLOT_BENCH_START");
            const long long elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now).count() -
                                      (start ? std::atoll(start) / 1000 : 0);
            std::printf("%.1f\n", elapsed / 1000.0);
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    std::function<const QWidget*()> Target;
    bool Painted = false;
};
