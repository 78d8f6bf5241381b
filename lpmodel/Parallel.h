#pragma once
// How many processors the reader's threads may use, and how many of them are idle.
#include <vector>

namespace quillet {

// The processors this process may run on (not those of the machine: a container or a task set
// may allow fewer).
int UsableProcessors();

// How idle the usable processors are over a stretch of time, from the system's counters of
// each processor's time (/proc/stat): taken when made, compared when asked.
class IdleProcessors {
public:
    IdleProcessors();
    // How many usable processors were idle, on average, since this was made (the reading thread
    // itself keeps one busy); -1 when the counters could not be read or no time has passed.
    double since() const;

private:
    struct Times {
        long long idle = 0, total = 0;
    };
    // The usable processors' times, or none.
    static std::vector<Times> now();
    std::vector<Times> start_;
};

} // namespace quillet
