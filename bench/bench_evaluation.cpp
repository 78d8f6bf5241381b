// Evaluates every constraint of an MPS-sourced model through EvaluateFunction and compares
// with calling the library's RowBodyValue directly, so the cost of the dispatch shows; then
// evaluates gradients through EvaluateGradient into one reused buffer. At two sizes, to show
// that the value pass grows with the nonzeros.
#include "access/Evaluation.h"
#include "access/MpsModelCopy.h"
#include "core/ModelStore.h"
#include "lpmodel/LPModelFactory.h"

#include <algorithm>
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

void loadStore(int rows, int cols, int perRow)
{
    using namespace varnix;
    auto model = quillet::CreateObject(quillet::kLPModelClassId);
    std::mt19937 gen(11);
    std::uniform_int_distribution<int> anyCol(0, cols - 1);
    std::uniform_real_distribution<double> coef(-10, 10);
    model->MakeNewModel();
    for (int j = 0; j < cols; ++j)
        model->AddColumn("C" + std::to_string(j));
    for (int i = 0; i < rows; ++i)
        model->AddRow("R" + std::to_string(i));
    for (int i = 0; i < rows; ++i)
        for (int k = 0; k < perRow; ++k)
            model->AddElement(i, anyCol(gen), coef(gen));
    ResetModelStore();
    Vars.resize(static_cast<std::size_t>(cols));
    Cons.resize(static_cast<std::size_t>(rows));
    ModelStats.n_var = cols;
    ModelStats.n_con = rows;
    ConRowMap.resize(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i)
        ConRowMap[static_cast<std::size_t>(i)] = i;
    MpsModel = model;
    ModelingSys = kSysMps;
    for (int i = 0; i < rows; ++i)
        FillMpsConVars(i);
}

void run(int rows, int cols, int perRow, int gradients)
{
    using namespace varnix;
    loadStore(rows, cols, perRow);
    std::vector<double> point(static_cast<std::size_t>(cols), 1.5);

    // The two passes alternate, best of five each, so neither runs on caches the other warmed.
    double direct = 1e9, through = 1e9, sumDirect = 0, sum = 0;
    int failures = 0;
    for (int round = 0; round < 5; ++round) {
        auto t0 = Clock::now();
        double answer = 0;
        sumDirect = 0;
        for (int i = 0; i < rows; ++i) {
            MpsModel->RowBodyValue(i, point, answer);
            sumDirect += answer;
        }
        direct = std::min(direct, secondsSince(t0));

        t0 = Clock::now();
        double value = 0;
        sum = 0;
        failures = 0;
        for (int i = 0; i < rows; ++i) {
            if (EvaluateFunction(c_Const, i, point, value) >= 0)
                ++failures;
            sum += value;
        }
        through = std::min(through, secondsSince(t0));
    }

    std::vector<double> gradient;
    auto t0 = Clock::now();
    for (int i = 0; i < gradients; ++i)
        EvaluateGradient(c_Const, i % rows, point, gradient);
    const double grad = secondsSince(t0);

    std::printf("%7d rows %7d cols %9ld nonzeros: values direct %.4f s, through EvaluateFunction %.4f s "
                "(%.1f ns/call, %d failures, sums %s); %d gradients %.4f s (%.1f us each)\n",
                rows, cols, static_cast<long>(rows) * perRow, direct, through, 1e9 * through / rows, failures,
                sum == sumDirect ? "equal" : "DIFFER", gradients, grad, 1e6 * grad / gradients);
}

} // namespace

int main()
{
    run(10000, 10000, 10, 1000);
    run(100000, 100000, 10, 1000);
    return 0;
}
