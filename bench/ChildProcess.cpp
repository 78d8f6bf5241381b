/*
 * Runs a piece of work in a forked child and brings its timings back through a pipe, while the
 * kernel's record of the ended child gives its peak memory. The affinity helpers read the current
 * mask each time, so limits only narrow: after keepToProcessors(2), a later keepToProcessors(4)
 * still has at most two.
 */
#include "bench/ChildProcess.h"
#include "bench/RunFigures.h"

#include <cstdlib>
#include <ctime>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The processors this process may run on, in order.
std::vector<int> usableProcessors()
{
    cpu_set_t all;
    std::vector<int> found;
    if (sched_getaffinity(0, sizeof all, &all) == 0)
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &all))
                found.push_back(c);
    return found;
}

void keepTo(const std::vector<int>& processors)
{
    cpu_set_t some;
    CPU_ZERO(&some);
    for (const int c : processors)
        CPU_SET(c, &some);
    if (!processors.empty())
        sched_setaffinity(0, sizeof some, &some);
}

} // namespace

void keepToProcessors(int processors)
{
    std::vector<int> usable = usableProcessors();
    // With processors 2, 3, 6 and 7 usable, a count of 2 keeps 2 and 3.
    if (processors > 0 && static_cast<size_t>(processors) < usable.size())
        usable.resize(static_cast<size_t>(processors));
    keepTo(usable);
}

void keepToProcessor(int index)
{
    const std::vector<int> usable = usableProcessors();
    if (index >= 0 && static_cast<size_t>(index) < usable.size())
        keepTo({usable[static_cast<size_t>(index)]});
}

int UsableProcessorCount()
{
    return static_cast<int>(usableProcessors().size());
}

Measure inChild(const std::function<double()>& work, int processors)
{
    int fd[2];
    if (pipe(fd) != 0)
        std::exit(1);
    pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        // Set before the work, so that threads it starts inherit the mask; the parent's own mask
        // stays as it was.
        keepToProcessors(processors);
        const double cpu0 = bench_timing::cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        double figures[2] = {work(), 0};
        figures[1] = bench_timing::cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
        (void)!write(fd[1], figures, sizeof figures);
        // Skips exit handlers and the flush of stdio buffers copied from the parent, whose text
        // would otherwise come out twice.
        std::_Exit(0);
    }
    // With this end closed, a child that dies before writing gives end of file, and seconds stays
    // at -1.
    close(fd[1]);
    double figures[2] = {-1, 0};
    (void)!::read(fd[0], figures, sizeof figures);
    close(fd[0]);
    double seconds = figures[0];
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        seconds = -1;
    return Measure{seconds, usage.ru_maxrss, figures[1]};
}
