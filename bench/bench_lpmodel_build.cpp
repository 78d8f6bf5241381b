// Builds a model through AddRow, AddColumn and AddElement, then evaluates every row at
// one point with RowBodyValue; at several sizes, to show that both grow linearly. Then renames
// every column of a model of 1e5 columns, one by one, against as many look-ups of their names.
#include "bench/RunFigures.h"
#include "lpmodel/LPModelFactory.h"
#include "lpmodel/NameTable.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0)
{
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

struct Times {
    double build;
    double evaluate;
    double checksum;
};

Times run(int rows, int cols, long nonzeros)
{
    auto model = quillet::CreateObject(quillet::kLPModelClassId);
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> anyCol(0, cols - 1);
    std::uniform_real_distribution<double> coef(-10, 10);

    auto t0 = Clock::now();
    model->MakeNewModel();
    for (int j = 0; j < cols; ++j)
        model->AddColumn("C" + std::to_string(j));
    for (int i = 0; i < rows; ++i)
        model->AddRow("R" + std::to_string(i));
    long perRow = nonzeros / rows;
    for (int i = 0; i < rows; ++i)
        for (long k = 0; k < perRow; ++k)
            model->AddElement(i, anyCol(gen), coef(gen));
    double build = secondsSince(t0);

    std::vector<double> point(cols);
    for (double& x : point)
        x = coef(gen);
    t0 = Clock::now();
    double sum = 0, answer = 0;
    for (int i = 0; i < rows; ++i) {
        model->RowBodyValue(i, point, answer);
        sum += answer;
    }
    return Times{build, secondsSince(t0), sum};
}

// Renames every column of a model of `cols` columns through SetColName, and looks every
// column's name up in an index of the same names, by turns.
void renames(int cols, int rounds)
{
    auto model = quillet::CreateObject(quillet::kLPModelClassId);
    model->MakeNewModel();
    quillet::NameTable index;
    std::vector<std::string> names, others;
    for (int j = 0; j < cols; ++j) {
        names.push_back("C" + std::to_string(j));
        others.push_back("N" + std::to_string(j));
        model->AddColumn(names.back());
        index.add(names.back());
    }
    std::int64_t found = 0;
    int round = 0;
    const bench_timing::TurnFigures t = bench_timing::byTurns(
        rounds,
        [&] {
            const std::vector<std::string>& to = round++ % 2 == 0 ? others : names;
            for (int j = 0; j < cols; ++j)
                model->SetColName(j, to[static_cast<size_t>(j)]);
        },
        [&] {
            for (int j = 0; j < cols; ++j)
                found += index.find(names[static_cast<size_t>(j)]) == j ? 1 : 0;
        });
    std::printf("\nEvery one of %d columns renamed (SetColName), by turns with as many look-ups of names:\n", cols);
    bench_timing::printTurns("renames against look-ups", t, 2.0);
    if (found != static_cast<std::int64_t>(cols) * rounds)
        std::printf("  (look-ups failed!)\n");
}

} // namespace

int main()
{
    // 1e5 and 1e6 nonzeros as asked; 2e6 shows where the cost per nonzero settles once the
    // model no longer fits in the processor's caches.
    std::printf("%-10s %-10s %-12s %12s %14s %18s\n", "rows", "columns", "nonzeros", "build [s]", "evaluate [s]",
                "ns per nonzero");
    const struct { int rows, cols; long nnz; } sizes[] = {
        {10000, 10000, 100000}, {100000, 100000, 1000000}, {200000, 200000, 2000000}};
    for (const auto& size : sizes) {
        Times t = run(size.rows, size.cols, size.nnz);
        std::printf("%-10d %-10d %-12ld %12.4f %14.6f %18.1f   (checksum %.3g)\n", size.rows, size.cols, size.nnz,
                    t.build, t.evaluate, (t.build + t.evaluate) / size.nnz * 1e9, t.checksum);
    }
    renames(100000, 9);
    return 0;
}
