// The MPL road's reading of a model's structure, whose constraints pass asks the component for
// every constraint and variable pair, against a bare double loop over the same rows: each row
// scattered into a dense array, every column of it tested, the nonzero ones listed. Generated
// models of 1e4 rows and 1e4 columns (1e8 pairs) and, informatively, 3e3 by 3e3. The pass is
// the structure read less that of a model with the same columns and one constraint. The ratio
// (pass / bare loop) is the figure; nothing is asserted.
#include "bench/Scratch.h"
#include "bench/RunFigures.h"
#include "access/MplReading.h"
#include "bench/MpsGenerator.h"
#include "core/ModelStore.h"
#include "lpmodel/LPModel.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 5;

using bench_timing::since;

std::string scratchFile()
{
    return (benchScratch("varnix_bench_mpl") += ".mps").string();
}

// The bare loop: every row other than the objective, every column; the nonzeros found.
long bareLoop(const quillet::LPModel& lp)
{
    std::vector<double> dense(static_cast<std::size_t>(lp.NumberOfColumns()), 0.0);
    std::vector<std::int32_t> list;
    long found = 0;
    for (std::int32_t r = 1; r < lp.NumberOfRows(); ++r) {
        const auto columns = lp.rowColumns(r);
        const auto values = lp.rowValues(r);
        for (std::size_t k = 0; k < columns.size(); ++k)
            dense[static_cast<std::size_t>(columns[k])] = values[k];
        list.clear();
        for (std::size_t j = 0; j < dense.size(); ++j)
            if (dense[j] != 0.0)
                list.push_back(static_cast<std::int32_t>(j));
        found += static_cast<long>(list.size());
        for (std::int32_t c : columns)
            dense[static_cast<std::size_t>(c)] = 0.0;
    }
    return found;
}

// The best time of reading the structure of the model in `path` through the component.
double structureTime(const std::string& path)
{
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        varnix::ResetModelStore();
        varnix::MplRoot = optimax::CreateObject(optimax::kRootClassId);
        varnix::MplModel = varnix::MplRoot->Models()->Add();
        if (varnix::MplModel->Read(path) != 0) {
            std::fprintf(stderr, "bench_mpl: the component did not read the model\n");
            std::exit(1);
        }
        std::string reason;
        const auto t0 = Clock::now();
        if (varnix::ReadMplStructure(reason) != varnix::MplStructure::Read) {
            std::fprintf(stderr, "bench_mpl: %s\n", reason.c_str());
            std::exit(1);
        }
        best = std::min(best, since(t0));
        varnix::ReleaseMplObjects();
    }
    return best;
}

void benchSize(int constraints, int columns, long nonzeros)
{
    const std::string path = scratchFile();
    writeMpsModel(path, 2, columns, 2L * columns);
    const double rest = structureTime(path);

    writeMpsModel(path, constraints + 1, columns, nonzeros);
    quillet::LPModel lp;
    std::string refusal;
    if (!lp.ReadWithoutQuestions(path, refusal)) {
        std::fprintf(stderr, "bench_mpl: the generated model was not read: %s\n", refusal.c_str());
        std::exit(1);
    }
    double bare = 1e9;
    long found = 0;
    for (int run = 0; run < kRuns; ++run) {
        const auto t0 = Clock::now();
        found = bareLoop(lp);
        bare = std::min(bare, since(t0));
    }
    const double structure = structureTime(path);
    std::filesystem::remove(path);
    const double pass = structure - rest;
    std::printf("%6d x %-6d %9.2e pairs  structure %7.4f s (rest %6.4f s)  pass %7.4f s  bare loop %7.4f s  "
                "ratio %5.2f  (nzc %d, found %ld)\n",
                constraints, columns, static_cast<double>(constraints) * columns, structure, rest, pass, bare,
                pass / bare, varnix::ModelStats.nzc, found);
}

} // namespace

int main()
{
    benchSize(3000, 3000, 30000);
    benchSize(10000, 10000, 100000);
    return 0;
}
