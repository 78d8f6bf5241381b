#pragma once
// Timing a benchmark: milliseconds or seconds since a moment, the times of several runs of one figure
// with their best and median, and a routine timed by turns with its bare loop.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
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

// The processor time read from `clock` (a thread's or the process's), in seconds.
inline double cpuSeconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The processor time the calling thread has used, in seconds. A routine and its bare loop, each on
// one thread, are compared in it: on a busy machine the time a thread waits for a processor is
// then counted on neither side.
inline double threadSeconds()
{
    return cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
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
// weighs on both alike: the runs of each (processor seconds of the thread), and the ratios of
// their bests and of their medians.
struct TurnFigures {
    RunFigures routine;
    RunFigures bare;
    double bestRatio() const { return routine.best() / bare.best(); }
    double medianRatio() const { return routine.median() / bare.median(); }
};

// `rounds` turns of the routine, then its bare loop, each timed whole in processor seconds.
template <class Routine, class Bare>
TurnFigures byTurns(int rounds, Routine&& routine, Bare&& bare)
{
    TurnFigures t;
    for (int r = 0; r < rounds; ++r) {
        double t0 = threadSeconds();
        routine();
        t.routine.runs.push_back(threadSeconds() - t0);
        t0 = threadSeconds();
        bare();
        t.bare.runs.push_back(threadSeconds() - t0);
    }
    return t;
}

// One line: the best and median processor seconds of each side, and both ratios beside the goal
// (the most the routine may take, in times its bare loop).
inline void printTurns(const char* what, const TurnFigures& t, double goal)
{
    std::printf("%-34s best %9.4f s  median %9.4f s   bare loop best %9.4f s  median %9.4f s   "
                "ratio best %.2fx  median %.2fx (goal at most %.1fx)\n",
                what, t.routine.best(), t.routine.median(), t.bare.best(), t.bare.median(), t.bestRatio(),
                t.medianRatio(), goal);
}

} // namespace bench_timing
