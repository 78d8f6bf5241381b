// Builds a model through AddRow, AddColumn and AddElement, then evaluates every row at
// one point with RowBodyValue; at two sizes, to show that both grow linearly.
#include "lpmodel/LPModelFactory.h"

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

} // namespace

int main()
{
    std::printf("%-10s %-10s %-12s %12s %14s\n", "rows", "columns", "nonzeros", "build [s]", "evaluate [s]");
    const struct { int rows, cols; long nnz; } sizes[] = {{10000, 10000, 100000}, {100000, 100000, 1000000}};
    double perNonzero[2];
    for (int s = 0; s < 2; ++s) {
        Times t = run(sizes[s].rows, sizes[s].cols, sizes[s].nnz);
        perNonzero[s] = (t.build + t.evaluate) / sizes[s].nnz;
        std::printf("%-10d %-10d %-12ld %12.4f %14.6f   (checksum %.3g)\n", sizes[s].rows, sizes[s].cols,
                    sizes[s].nnz, t.build, t.evaluate, t.checksum);
    }
    std::printf("time per nonzero grows by a factor of %.2f from 1e5 to 1e6 nonzeros (1.0 is linear)\n",
                perNonzero[1] / perNonzero[0]);
    return 0;
}
