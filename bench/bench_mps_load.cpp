// Loading an MPS model into the model store, against reading the file itself, at two sizes:
// the copy must grow linearly and cost less than the read.
#include "bench/Scratch.h"
#include "bench/RunFigures.h"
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
        settleFile(path);
        // Best of three turns, each from a fresh model and an empty store: the machine may be
        // shared, and the ratio of two single runs would swing with its load.
        double read = -1, load = -1, copy = 0;
        for (int turn = 0; turn < 3; ++turn) {
            varnix::ResetModelStore();
            auto model = std::make_shared<quillet::LPModel>();
            model->put_strMPSFile(path);
            auto t0 = Clock::now();
            model->StartFileReding();
            const double readTurn = since(t0);
            varnix::MpsModel = model;
            model.reset();
            t0 = Clock::now();
            varnix::CopyMpsModel();
            const double copyTurn = since(t0);
            varnix::FinishMpsModelCopy();
            const double loadTurn = since(t0);
            if (read < 0 || readTurn < read)
                read = readTurn;
            if (load < 0 || loadTurn < load) {
                load = loadTurn;
                copy = copyTurn;
            }
        }
        std::filesystem::remove(path);
        std::printf("%-10d %-10d %-10ld %10.3f %10.3f %12.2f   (copy %.3f; counts, derived fields and links %.3f)\n",
                    s.rows, s.cols, s.nnz, read, load, load / read, copy, load - copy);
    }
    return 0;
}
