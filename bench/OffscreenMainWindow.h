#pragma once
// What the benchmarks of windows share: the program's main window, offscreen, in a scratch work
// folder, with the splash gone; and a counter of a widget's paints, to wait until a change has
// been painted.
#include "app/frmMain.h"
#include "bench/QuietPrompts.h"
#include "bench/RunFigures.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTemporaryDir>

#include <functional>

namespace workshop_bench {

using bench_timing::Clock;
using bench_timing::msSince;
// The times of several runs of one figure.
using Figures = bench_timing::RunFigures;

// Before the application starts: the offscreen platform, and `home` as the work folder.
inline void useOffscreenWorkFolder(const QTemporaryDir& home)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VARNIX_HOME", home.path().toUtf8());
}

// The main window at 1280 x 900, its splash gone.
inline void showAfterSplash(varnix::frmMain& window)
{
    window.resize(1280, 900);
    window.show();
    window.myTimer_Timer();
    QApplication::processEvents();
}

// Counts the paints of a widget; installed on the viewport that shows the change.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

    // `work`, then the pending events until the widget has painted again (at most 5 s).
    std::function<void()> painted(std::function<void()> work)
    {
        return [this, work = std::move(work)] {
            const int before = paints;
            work();
            const auto t0 = Clock::now();
            while (paints == before && msSince(t0) < 5000)
                QApplication::processEvents();
        };
    }
};

// The main window offscreen, the library's offers declined.
class OffscreenMainWindow {
public:
    OffscreenMainWindow(int& argc, char** argv) : application_(argc, argv) { showAfterSplash(window); }

private:
    static bool setEnvironment(const QTemporaryDir& home)
    {
        useOffscreenWorkFolder(home);
        return true;
    }

    QTemporaryDir home_;
    bool environment_ = setEnvironment(home_);
    QApplication application_;
    QuietPrompts quiet_;

public:
    varnix::frmMain window;
};

} // namespace workshop_bench
