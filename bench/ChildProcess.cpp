#include "bench/ChildProcess.h"

#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

Measure inChild(const std::function<double()>& work)
{
    int fd[2];
    if (pipe(fd) != 0)
        std::exit(1);
    pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        double seconds = work();
        (void)!write(fd[1], &seconds, sizeof seconds);
        std::_Exit(0);
    }
    close(fd[1]);
    double seconds = -1;
    (void)!::read(fd[0], &seconds, sizeof seconds);
    close(fd[0]);
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        seconds = -1;
    return Measure{seconds, usage.ru_maxrss};
}
