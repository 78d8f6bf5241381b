#pragma once
// The times of a benchmark's runs, in milliseconds, and their best and median.
#include <algorithm>
#include <vector>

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
