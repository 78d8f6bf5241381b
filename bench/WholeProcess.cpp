/*
 * Runs reading programs as child processes, times them by wall clock and prints how they compare.
 * Both timing loops go through timeProcess, drop round 0 as a warm-up and append one figure per
 * round, so equal positions in two series belong to the same round; the printed pair ratios rest
 * on that. A failed run counts as -1 and sets a flag that stays set, and the printers then give a
 * message instead of figures. SpinningLoad is separate: it loads processors for as long as the
 * object lives.
 */
#include "bench/WholeProcess.h"
#include "bench/ChildProcess.h"

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using bench_timing::RunFigures;

// The median of the ratios a[i] / b[i].
double medianRatio(const RunFigures& a, const RunFigures& b)
{
    RunFigures r;
    // Pairs by position, so b needs at least as many runs as a, and a at least one. Times 2, 9, 4
    // against 1, 3, 4 give 2, 3, 1 and the median 2.
    for (size_t i = 0; i < a.runs.size(); ++i)
        r.runs.push_back(a.runs[i] / b.runs[i]);
    return r.median();
}

} // namespace

double timeProcess(const std::string& program, const std::string& file, int processors)
{
    const auto t0 = bench_timing::Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // Set in the child, so the parent keeps its own processors; the limit survives execl and
        // holds for the reader from its start.
        keepToProcessors(processors);
        execl(program.c_str(), program.c_str(), file.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves the parent's copied stdio buffers unflushed,
        // and 127 becomes -1 below.
        _exit(127);
    }
    int status = 0;
    // The test of pid comes first because waitpid(-1) would wait for any child, a spinner
    // included.
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    const double seconds = bench_timing::since(t0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

SpinningLoad::SpinningLoad(Kind kind)
{
    // Two spinners on the first three processors: the scheduler may leave a reader on three one
    // processor of its own, as it would beside two other busy programs. Or one spinner on each
    // processor but the first, as on a machine busy with other work.
    const int spinners = kind == TwoOfThree ? 2 : UsableProcessorCount() - 1;
    for (int k = 0; k < spinners; ++k) {
        const pid_t pid = fork();
        if (pid == 0) {
            if (kind == TwoOfThree)
                keepToProcessors(3);
            else
                keepToProcessor(k + 1);
            for (;;)
                __asm__ volatile(""); // spins until killed
        }
        // A stored -1 would make the destructor's kill signal every process it may reach.
        if (pid > 0)
            pids_.push_back(pid);
    }
}

SpinningLoad::~SpinningLoad()
{
    for (const int pid : pids_) {
        kill(pid, SIGKILL);
        // Reaps the spinner, so it has really ended before the destructor returns.
        waitpid(pid, nullptr, 0);
    }
}

WholeProcessFigures timeWholeProcesses(const std::string& folder, const std::string& file, int rounds)
{
    const std::string quillet = folder + "/read_quillet", coin = folder + "/read_coin";
    WholeProcessFigures f;
    for (int r = 0; r <= rounds; ++r) {
        // The turns change places every round, the readers every second round: no process
        // always follows the same one.
        double seconds[2][2];
        for (int k = 0; k < 2; ++k) {
            // Rounds 0 and 1 run Quillet first, with t as 0, 1 and then 1, 0; rounds 2 and 3
            // repeat this with CoinUtils first. The order recurs after four rounds.
            const int t = r % 2 == 0 ? k : 1 - k;
            const int processors = t == 0 ? 1 : 3;
            for (int j = 0; j < 2; ++j) {
                const int reader = (r / 2) % 2 == 0 ? j : 1 - j;
                seconds[t][reader] = timeProcess(reader == 0 ? quillet : coin, file, processors);
            }
        }
        for (int t = 0; t < 2; ++t) {
            // A failure in the warm-up round counts too.
            f.failed = f.failed || seconds[t][0] < 0 || seconds[t][1] < 0;
            if (r == 0)
                continue; // the warm-up round
            f.quillet[t].runs.push_back(seconds[t][0]);
            f.coin[t].runs.push_back(seconds[t][1]);
        }
    }
    return f;
}

void printWholeProcesses(const char* title, const WholeProcessFigures& f)
{
    if (f.failed) {
        std::printf("  whole processes%s: a reader failed\n", title);
        return;
    }
    static const char* const turns[2] = {"pinned to one", "on three"};
    for (int t = 0; t < 2; ++t)
        std::printf("  whole processes%s, %-13s: Quillet median %.3f s best %.3f s, CoinUtils median %.3f s best "
                    "%.3f s; CoinUtils / Quillet %.2f (median of %zu pairs), %.2f (bests)\n",
                    title, turns[t], f.quillet[t].median(), f.quillet[t].best(), f.coin[t].median(), f.coin[t].best(),
                    medianRatio(f.coin[t], f.quillet[t]), f.quillet[t].runs.size(),
                    f.coin[t].best() / f.quillet[t].best());
    // Above 1 means three processors helped: 3.0 s pinned and 2.0 s on three give 1.50.
    const double pinnedOverThree = medianRatio(f.quillet[0], f.quillet[1]);
    std::printf("  whole processes%s, Quillet pinned / on three: %.2f (median of pairs), %.2f (bests)%s\n", title,
                pinnedOverThree, f.quillet[0].best() / f.quillet[1].best(), pinnedOverThree < 1 ? "  slower on three" : "");
}

ThreeAgainstOne timeThreeAgainstOne(const std::string& folder, const std::string& file, int rounds)
{
    const std::string quillet = folder + "/read_quillet";
    ThreeAgainstOne f;
    for (int r = 0; r <= rounds; ++r) {
        for (int k = 0; k < 2; ++k) {
            // Round 0 runs pinned then three, round 1 three then pinned.
            const bool pinned = (r % 2 == 0) == (k == 0);
            const double seconds = timeProcess(quillet, file, pinned ? 1 : 3);
            f.failed = f.failed || seconds < 0;
            if (r > 0)
                (pinned ? f.pinned : f.three).runs.push_back(seconds);
        }
    }
    return f;
}

void printThreeAgainstOne(const char* title, const ThreeAgainstOne& f)
{
    if (f.failed) {
        std::printf("  whole processes%s: the reader failed\n", title);
        return;
    }
    // The ratio is the inverse of the one in printWholeProcesses: here below 1 means faster on
    // three.
    std::printf("  whole processes%s: Quillet pinned to one median %.3f s best %.3f s, on three median %.3f s best "
                "%.3f s; on three / pinned %.2f (median of %zu pairs), %.2f (bests)\n",
                title, f.pinned.median(), f.pinned.best(), f.three.median(), f.three.best(),
                medianRatio(f.three, f.pinned), f.pinned.runs.size(), f.three.best() / f.pinned.best());
}
