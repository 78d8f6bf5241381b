#include "bench/ChildProcess.h"
#include "bench/RunFigures.h"

#include <cstdlib>
#include <ctime>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

void keepToProcessors(int processors)
{
    cpu_set_t all, some;
    if (processors <= 0 || sched_getaffinity(0, sizeof all, &all) != 0)
        return;
    CPU_ZERO(&some);
    for (int c = 0, kept = 0; c < CPU_SETSIZE && kept < processors; ++c)
        if (CPU_ISSET(c, &all)) {
            CPU_SET(c, &some);
            ++kept;
        }
    sched_setaffinity(0, sizeof some, &some);
}

Measure inChild(const std::function<double()>& work, int processors)
{
    int fd[2];
    if (pipe(fd) != 0)
        std::exit(1);
    pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        keepToProcessors(processors);
        const double cpu0 = bench_timing::cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        double figures[2] = {work(), 0};
        figures[1] = bench_timing::cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
        (void)!write(fd[1], figures, sizeof figures);
        std::_Exit(0);
    }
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
