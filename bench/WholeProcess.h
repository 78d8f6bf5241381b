#pragma once
// Readers timed as a user meets them: each read is a process of its own that starts, reads one
// file and ends, timed from before it starts to after it ended. Quillet's and CoinUtils' reading
// programs take turns, pinned to one processor and on three, with the other processors idle
// and with two of the three kept busy by spinning processes.
#include "bench/RunFigures.h"

#include <string>
#include <vector>

// The figures of one file: per reader and turn, the seconds of each round.
struct WholeProcessFigures {
    bench_timing::RunFigures quillet[2], coin[2]; // [0] pinned to one, [1] on three
    bool failed = false;
};

// Runs `program` with `file` as its one argument on the first `processors` processors this
// process may use; the seconds from start to end, or -1 when it failed.
double timeProcess(const std::string& program, const std::string& file, int processors);

// While it lives, spinning processes keep processors busy: two of the first three this process
// may use, or every one but the first.
class SpinningLoad {
public:
    enum Kind { TwoOfThree, AllButFirst };
    explicit SpinningLoad(Kind kind = TwoOfThree);
    ~SpinningLoad();
    SpinningLoad(const SpinningLoad&) = delete;
    SpinningLoad& operator=(const SpinningLoad&) = delete;

private:
    std::vector<int> pids_;
};

// A warm-up round and `rounds` more, each round the four processes in turn: Quillet and
// CoinUtils pinned, Quillet and CoinUtils on three, in an order that changes from round to
// round. The reading programs lie in `folder`.
WholeProcessFigures timeWholeProcesses(const std::string& folder, const std::string& file, int rounds);

// Prints the figures: medians and bests of each reader and turn, the medians of the pair ratios
// CoinUtils / Quillet and of Quillet's pinned / three-processor ratios, and the best ratios.
void printWholeProcesses(const char* title, const WholeProcessFigures& f);

// Quillet's reading program pinned to one processor and on three, by turns: a warm-up round
// and `rounds` more, in an order that changes from round to round.
struct ThreeAgainstOne {
    bench_timing::RunFigures pinned, three;
    bool failed = false;
};
ThreeAgainstOne timeThreeAgainstOne(const std::string& folder, const std::string& file, int rounds);

// Prints the medians and bests, and the median of the pair ratios three / pinned.
void printThreeAgainstOne(const char* title, const ThreeAgainstOne& f);
