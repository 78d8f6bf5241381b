#pragma once
// Runs a measurement in a child process of its own, so that its peak memory is its own.
#include <functional>

struct Measure {
    double seconds; // -1 when the measured work failed
    long peakKiB;
    double cpuSeconds = 0; // the processor time of the child's threads while `work` ran
};

// `work` returns the seconds it measured, or -1 on failure. With `processors` > 0 the child
// runs on the first that many processors it may use.
Measure inChild(const std::function<double()>& work, int processors = 0);

// From now on the calling process runs on the first `processors` processors it may use (all
// of them when `processors` <= 0).
void keepToProcessors(int processors);

// From now on the calling process runs only on the `index`-th (from 0) processor it may use.
void keepToProcessor(int index);
// How many processors this process may use.
int UsableProcessorCount();
