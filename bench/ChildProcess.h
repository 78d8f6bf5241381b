#pragma once
// Runs a measurement in a child process of its own, so that its peak memory is its own.
#include <functional>

struct Measure {
    double seconds; // -1 when the measured work failed
    long peakKiB;
};

// `work` returns the seconds it measured, or -1 on failure.
Measure inChild(const std::function<double()>& work);
