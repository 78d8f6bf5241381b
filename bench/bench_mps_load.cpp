// Loading an MPS model into the model store, against reading the file itself, at two sizes:
// the copy must grow linearly and cost less than the read.
#include "bench/Scratch.h"
#include "bench/RunFigures.h"
#include "access/ModelDerivations.h"
#include "access/MpsModelCopy.h"
#include "bench/MpsGenerator.h"
#include "bench/QuietPrompts.h"
#include "core/ModelStore.h"
#include "lpmodel/LPModel.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

using Clock = std::chrono::steady_clock;

using bench_timing::since;

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QuietPrompts quiet;
    std::printf("%-10s %-10s %-10s %10s %10s %12s\n", "rows", "columns", "nonzeros", "read [s]", "load [s]",
                "load / read");
    const struct {
        int rows, cols;
        long nnz;
    } sizes[] = {{10000, 20000, 100000}, {100000, 200000, 1000000}};
    for (const auto& s : sizes) {
        std::string path = (benchScratch("varnix_bench_load") += ".mps").string();
        writeMpsModel(path, s.rows, s.cols, s.nnz);
        auto model = std::make_shared<quillet::LPModel>();
        model->put_strMPSFile(path);
        auto t0 = Clock::now();
        model->StartFileReding();
        double read = since(t0);
        std::filesystem::remove(path);

        varnix::ResetModelStore();
        varnix::MpsModel = model;
        double step[4];
        t0 = Clock::now();
        varnix::CopyMpsModel();
        step[0] = since(t0);
        varnix::ModelStats.nzo = varnix::CountObjNonzeros();
        varnix::ModelStats.nzc = varnix::CountConNonzeros();
        step[1] = since(t0);
        varnix::InitDerivedModelFields();
        step[2] = since(t0);
        varnix::BuildVariableFunctionLinks();
        step[3] = since(t0);
        const double load = step[3];
        std::printf("%-10d %-10d %-10ld %10.3f %10.3f %12.2f   (copy %.3f, counts %.3f, fields %.3f, links %.3f)\n",
                    s.rows, s.cols, s.nnz, read, load, load / read, step[0], step[1] - step[0], step[2] - step[1],
                    step[3] - step[2]);
    }
    return 0;
}
