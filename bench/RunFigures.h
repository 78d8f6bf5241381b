#pragma once
// Timing a benchmark: milliseconds or seconds since a moment, the times of several runs of one figure
// with their best and median, and a routine timed by turns with its bare loop.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace bench_timing {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

inline double since(Clock::time_point t0)
{
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

struct RunFigures {
    std::vector<double> runs;
    double best() const { return *std::min_element(runs.begin(), runs.end()); }
    double median() const
    {
        std::vector<double> r = runs;
        std::sort(r.begin(), r.end());
        return r[r.size() / 2];
    }
};

// A routine and its bare loop timed by turns in one process, so that other work on the machine
// weighs on both alike: the runs of each, and the ratios of their bests and of their medians.
struct TurnFigures {
    RunFigures routine;
    RunFigures bare;
    double bestRatio() const { return routine.best() / bare.best(); }
    double medianRatio() const { return routine.median() / bare.median(); }
};

// `rounds` turns of the routine, then its bare loop, each timed whole in seconds.
template <class Routine, class Bare>
TurnFigures byTurns(int rounds, Routine&& routine, Bare&& bare)
{
    TurnFigures t;
    for (int r = 0; r < rounds; ++r) {
        auto t0 = Clock::now();
        routine();
        t.routine.runs.push_back(since(t0));
        t0 = Clock::now();
        bare();
        t.bare.runs.push_back(since(t0));
    }
    return t;
}

// One line: the best and median seconds of each side, and both ratios beside the goal (the most
// the routine may take, in times its bare loop).
inline void printTurns(const char* what, const TurnFigures& t, double goal)
{
    std::printf("%-34s best %9.4f s  median %9.4f s   bare loop best %9.4f s  median %9.4f s   "
                "ratio best %.2fx  median %.2fx (goal at most %.1fx)\n",
                what, t.routine.best(), t.routine.median(), t.bare.best(), t.bare.median(), t.bestRatio(),
                t.medianRatio(), goal);
}

} // namespace bench_timing
