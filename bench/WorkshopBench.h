#pragma once
// What the workshop benchmarks share besides the offscreen main window: the best of several
// runs, and plain std::stable_sorts of the same keys as the grid's sorts, for comparison.
#include "bench/OffscreenMainWindow.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace workshop_bench {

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
