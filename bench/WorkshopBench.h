#pragma once
// What the workshop benchmarks share: a main window offscreen, a counter of the grid's paints,
// timings that end when the grid has painted again, the best of several runs, and plain
// std::stable_sorts of the same keys as the grid's sorts, for comparison.
#include "app/frmMain.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace workshop_bench {

using Clock = std::chrono::steady_clock;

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

inline double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Counts the paints of a widget; installed on the grid's viewport.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

    // `work`, then the pending events until the grid has painted again (at most 5 s).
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

// The fastest of `runs` runs of work(), each after prepare().
inline double best(int runs, const std::function<void()>& prepare, const std::function<void()>& work)
{
    double fastest = 1e300;
    for (int r = 0; r < runs; ++r) {
        prepare();
        const auto t0 = Clock::now();
        work();
        fastest = std::min(fastest, msSince(t0));
    }
    return fastest;
}

template <class Key, class Less>
double plainSort(const std::vector<Key>& keys, Less less)
{
    double fastest = 1e300;
    for (int r = 0; r < 5; ++r) {
        std::vector<Key> copy = keys;
        const auto t0 = Clock::now();
        std::stable_sort(copy.begin(), copy.end(), less);
        fastest = std::min(fastest, msSince(t0));
    }
    return fastest;
}

inline void row(const char* what, double ms, double plain = -1)
{
    if (plain < 0)
        std::printf("%-44s %9.1f ms\n", what, ms);
    else
        std::printf("%-44s %9.1f ms   plain std::stable_sort %6.1f ms\n", what, ms, plain);
}

} // namespace workshop_bench
